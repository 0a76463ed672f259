// Small helpers shared by the numeric tests: ASCII to UTF-16 and back, and
// exact bit patterns of floats and working values for comparisons and output.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace zetrix::test {

inline std::u16string u16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Non-ASCII characters become '?', which no expected text contains.
inline std::string ascii(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

inline std::uint32_t floatBits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The ten significant bytes of an x87 extended value as sign/exponent and
// significand in hex, e.g. "3fff:8000000000000000" for 1; padding is ignored.
inline std::string workingBits(long double v)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signExponent, bytes + 8, 2);
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", unsigned(signExponent), static_cast<unsigned long long>(significand));
    return text;
}

}  // namespace zetrix::test
