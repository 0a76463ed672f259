// Small helpers shared by the numeric tests: ASCII to UTF-16 and back, exact
// bit patterns of floats and working values, and working values written as
// long double literals.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "numeric.h"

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

// Sign/exponent and significand in hex, e.g. "3fff:8000000000000000" for 1.
inline std::string extendedBits(Extended80 e)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", unsigned(e.signExponent),
                  static_cast<unsigned long long>(e.significand));
    return text;
}

inline std::string workingBits(Working v) { return extendedBits(encode(v)); }

// Whether long double is the x87 format here, so that glibc's strtold can
// serve as a reference for the working precision.
inline constexpr bool kLongDoubleIsExtended =
    std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384;

// A test written wrongly stops the test program rather than pass unseen.
inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "test support: %s\n", what);
        std::abort();
    }
}

// The working value of a long double that the extended format holds exactly
// (any x87 value; where long double is wider, one of at most 64 significant
// bits, as the hex literals of the tests are).
inline Working W(long double v)
{
    if (std::isnan(v))
        return decode(Extended80{0xC000000000000000u, 0xFFFF});
    const std::uint16_t sign = std::signbit(v) ? 0x8000u : 0;
    v = std::fabs(v);
    if (std::isinf(v))
        return decode(Extended80{std::uint64_t(1) << 63, std::uint16_t(sign | 0x7FFFu)});
    if (v == 0)
        return decode(Extended80{0, sign});
    int e = 0;
    const long double m = std::frexp(v, &e);  // v = m 2^e, 1/2 <= m < 1
    const long double scaled = std::ldexp(m, 64);
    std::uint64_t significand = static_cast<std::uint64_t>(scaled);
    require(static_cast<long double>(significand) == scaled, "a literal not exact in 64 bits");
    int biased = e + 16382;
    if (biased <= 0) {
        require(1 - biased < 64 && (significand & ((std::uint64_t(1) << (1 - biased)) - 1)) == 0,
                "a literal below the working range");
        significand >>= 1 - biased;
        biased = 0;
    }
    require(biased < 0x7FFF, "a literal above the working range");
    return decode(Extended80{significand, std::uint16_t(sign | biased)});
}

// The long double nearest to a working value (exact where long double is the
// x87 format or wider), for messages and relative comparisons.
inline long double toLongDouble(Working v)
{
    const Extended80 e = encode(v);
    const int biased = e.signExponent & 0x7FFF;
    const bool negative = e.signExponent & 0x8000u;
    long double x;
    if (biased == 0x7FFF)
        x = (e.significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                      : std::numeric_limits<long double>::quiet_NaN();
    else
        x = std::ldexp(static_cast<long double>(e.significand), (biased == 0 ? 1 : biased) - 16383 - 63);
    return negative ? -x : x;
}

}  // namespace zetrix::test

namespace zetrix {
inline void PrintTo(const Extended80& e, std::ostream* os) { *os << zetrix::test::extendedBits(e); }
inline namespace ZETRIX_WORKING_NAMESPACE {
inline void PrintTo(Working v, std::ostream* os) { *os << zetrix::test::workingBits(v); }
}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
