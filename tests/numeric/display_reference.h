// The number layout worked out the slow, obviously right way: the exact value
// of a float, times 100, rounded to a whole number with halves away from zero,
// in 128-bit integers. Shared by the unit tests and the fuzz target. Needs a
// 128-bit integer type (not on 32-bit targets).
#pragma once

#if defined(__SIZEOF_INT128__)
#define ZETRIX_HAS_DISPLAY_REFERENCE 1

#include <bit>
#include <cstdint>
#include <string>

#include "numeric.h"

namespace zetrix::test {

using u128 = unsigned __int128;

// The magnitude of a float as m 2^e with m < 2^24.
inline void decompose(float value, std::uint32_t& m, int& e)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t field = (bits >> 23) & 0xFF;
    m = bits & 0x7FFFFF;
    if (field == 0) {
        e = -149;
    } else {
        m |= 0x800000;
        e = int(field) - 150;
    }
}

// |value| x 100 rounded to a whole number, halves away from zero; requires
// |value| < 10^18.
inline u128 hundredths(float value)
{
    std::uint32_t m = 0;
    int e = 0;
    decompose(value, m, e);
    const u128 scaled = u128(m) * 100;
    if (e >= 0)
        return scaled << e;
    const int shift = -e;
    if (shift > 40)
        return 0;  // scaled < 2^31, so the value is below half a hundredth
    const u128 whole = scaled >> shift;
    const u128 rest = scaled & ((u128(1) << shift) - 1);
    return rest * 2 >= (u128(1) << shift) ? whole + 1 : whole;
}

// The caption of a value below 10^18: grouped by three, two decimals, no "-"
// before a zero.
inline std::u16string exactNumberLayout(float value, const Separators& separators)
{
    const u128 rounded = hundredths(value);
    std::u16string integer;
    u128 whole = rounded / 100;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0 && separators.thousands != 0)
            integer.insert(integer.begin(), separators.thousands);
        integer.insert(integer.begin(), char16_t(u'0' + unsigned(whole % 10)));
        whole /= 10;
        ++count;
    } while (whole != 0);
    std::u16string text = std::signbit(value) && rounded != 0 ? u"-" : u"";
    text += integer;
    if (separators.decimal != 0)
        text += separators.decimal;
    text += char16_t(u'0' + unsigned(rounded % 100 / 10));
    text += char16_t(u'0' + unsigned(rounded % 10));
    return text;
}

}  // namespace zetrix::test

#endif
