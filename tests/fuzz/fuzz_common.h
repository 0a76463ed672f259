// What both fuzz targets share: the separator pairs they try and the report of
// a broken rule, which aborts so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "numeric.h"

namespace fuzz {

// The settings seen in practice, empty thousands separators among them, and an
// empty decimal separator. The number entry picks one of the first seven.
inline constexpr zetrix::Separators separatorPairs[] = {
    {u'.', u','}, {u',', u' '}, {u',', 0}, {u'.', 0}, {u',', u'\u00A0'}, {u'.', u'\''}, {0, u','}, {u',', u'.'},
};

inline void printText(const char* label, std::u16string_view text)
{
    std::fprintf(stderr, "  %s (%zu UTF-16 units):", label, text.size());
    const std::size_t shown = text.size() < 300 ? text.size() : 300;
    for (std::size_t i = 0; i < shown; ++i)
        std::fprintf(stderr, " %04X", unsigned(text[i]));
    std::fprintf(stderr, shown < text.size() ? " ...\n" : "\n");
    std::fprintf(stderr, "  %s as ASCII: \"", label);
    for (std::size_t i = 0; i < shown; ++i)
        std::fputc(text[i] >= 0x20 && text[i] < 0x7F ? char(text[i]) : '?', stderr);
    std::fprintf(stderr, "\"\n");
}

// Opens the report of a broken rule; the caller adds the input and aborts.
inline void broken(const char* rule, const zetrix::Separators& separators)
{
    std::fprintf(stderr, "BROKEN RULE: %s\n  separators: decimal U+%04X, thousands U+%04X\n", rule,
                 unsigned(separators.decimal), unsigned(separators.thousands));
}

}  // namespace fuzz
