// The software kind of working value: the bits of the x87 layout themselves,
// ordered, classified and loaded here and computed by MPFR
// (working_soft.cpp) with the x87's bits. For any architecture; included
// through working.h.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#include "working_type.h"

namespace zetrix {
inline namespace soft {

// Keeps the encoding itself as its only state. The constructor from raw bits is private, so other
// code goes through Ops::fromBits, which checks nothing.
class Working {
public:
    constexpr Working() noexcept = default;  // +0

    friend Working operator+(Working a, Working b) noexcept;
    friend Working operator-(Working a, Working b) noexcept;
    friend Working operator*(Working a, Working b) noexcept;
    friend constexpr Working operator-(Working a) noexcept
    {
        return Working(Extended80{a.bits_.significand, std::uint16_t(a.bits_.signExponent ^ 0x8000u)});
    }
    // Numeric comparison: -0 equals +0, a NaN is unordered.
    friend constexpr std::partial_ordering operator<=>(Working a, Working b) noexcept
    {
        if (a.isNaN() || b.isNaN())
            return std::partial_ordering::unordered;
        // Must come before the sign test, which would order -0 below +0.
        if (a.isZero() && b.isZero())
            return std::partial_ordering::equivalent;
        const bool negativeA = a.bits_.signExponent & 0x8000u, negativeB = b.bits_.signExponent & 0x8000u;
        if (negativeA != negativeB)
            return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
        const auto magnitude = [](Working w) {
            // The exponent decides first and the significand breaks ties. This is numeric order
            // because normal numbers have their leading bit set; infinities hold the largest
            // exponent and come out above every finite number.
            return std::pair{w.bits_.signExponent & 0x7FFFu, w.bits_.significand};
        };
        const std::partial_ordering order = magnitude(a) <=> magnitude(b);
        // Among negative numbers the larger magnitude is the smaller value: for -3 and -2 the
        // magnitudes compare as greater, and the reversal gives less.
        return negativeA ? 0 <=> order : order;
    }
    // Goes through the ordering, not the bits, so the two zeros are equal and a NaN differs even
    // from itself.
    friend constexpr bool operator==(Working a, Working b) noexcept { return (a <=> b) == 0; }

    struct Ops;  // what the numeric core uses beyond these (working_type.h)

private:
    explicit constexpr Working(Extended80 bits) noexcept : bits_(bits) {}
    constexpr bool isNaN() const noexcept
    {
        // The shift drops the explicit leading bit, which an infinity has set too; bits left below
        // it mark a NaN.
        return (bits_.signExponent & 0x7FFFu) == 0x7FFFu && (bits_.significand << 1) != 0;
    }
    constexpr bool isZero() const noexcept { return (bits_.signExponent & 0x7FFFu) == 0 && bits_.significand == 0; }
    Extended80 bits_{};
};

struct Working::Ops {
    static constexpr Extended80 bits(Working w) noexcept { return w.bits_; }
    static constexpr Working fromBits(Extended80 e) noexcept { return Working(e); }

    // The float exactly, as the x87 loads it.
    static constexpr Working fromFloat(float value) noexcept
    {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        const std::uint16_t sign = bits >> 31 ? 0x8000u : 0;
        int exponent = int(bits >> 23 & 0xFFu);
        std::uint32_t fraction = bits & 0x7FFFFFu;
        if (exponent == 0xFF) {
            // Sets the top fraction bit of a NaN, so a signalling one becomes quiet while its
            // other fraction bits are kept.
            const std::uint64_t quiet = fraction != 0 ? std::uint64_t(1) << 62 : 0;
            return Working(Extended80{std::uint64_t(1) << 63 | quiet | std::uint64_t(fraction) << 40,
                                      std::uint16_t(sign | 0x7FFFu)});
        }
        if (exponent == 0) {
            if (fraction == 0)
                return Working(Extended80{0, sign});
            // Moves the highest set bit to bit 23, where the mask removes it, and lowers the
            // exponent to match. The smallest subnormal has fraction 1: shift is 23, the fraction
            // becomes 0 and the exponent -22, which stands for 2^-149.
            const int shift = std::countl_zero(fraction) - 8;
            fraction = (fraction << shift) & 0x7FFFFFu;
            exponent = 1 - shift;
        }
        // Puts the leading bit at bit 63 and changes the bias. 1.0f has exponent 127 and fraction
        // 0, giving significand 2^63 and exponent 16383.
        return Working(Extended80{std::uint64_t(0x800000u | fraction) << 40,
                                  std::uint16_t(sign | (exponent - 127 + 16383))});
    }

    static constexpr bool isNaN(Working w) noexcept { return w.isNaN(); }
    static constexpr bool isInfinite(Working w) noexcept
    {
        return (w.bits_.signExponent & 0x7FFFu) == 0x7FFFu && (w.bits_.significand << 1) == 0;
    }
    static constexpr bool isNegative(Working w) noexcept { return w.bits_.signExponent & 0x8000u; }
    // Tests the sign bit instead of comparing with zero, so -0 becomes +0 and a NaN loses its
    // sign.
    static constexpr Working magnitude(Working w) noexcept { return isNegative(w) ? -w : w; }

    // By MPFR, in working_soft.cpp.
    static Working quotient(Working dividend, Working divisor) noexcept;
    static Working roundToInteger(Working w) noexcept;
    static float toFloat(Working w) noexcept;

    static constexpr std::uint64_t toUnsigned(Working w) noexcept
    {
        const int biased = w.bits_.signExponent & 0x7FFF;
        if (w.bits_.significand == 0 || biased < 16383)
            return 0;
        // Moves the units bit down to bit 0. For 5 the biased exponent is 16385, so the shift is
        // 61 and leaves binary 101. The value must be below 2^64, or the shift count would be
        // negative; the sign is ignored.
        return w.bits_.significand >> (63 - (biased - 16383));
    }
};

static_assert(WorkingType<Working>);

}  // namespace soft
}  // namespace zetrix
