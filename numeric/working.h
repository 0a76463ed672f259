// Working values: 80-bit extended numbers (64-bit significand with its
// explicit leading bit, 15-bit exponent, sign), every operation rounded once
// to nearest with ties to even, subnormals kept. On x86 they are the x87's
// own long double; elsewhere, and with ZETRIX_SOFT_WORKING=1 on x86, a
// software type with the same bits. Each kind lives in an inline namespace of
// its own, so both can be linked into one test and compared.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#if !defined(ZETRIX_SOFT_WORKING)
#if defined(__x86_64__) || defined(__i386__)
#define ZETRIX_SOFT_WORKING 0
#else
#define ZETRIX_SOFT_WORKING 1
#endif
#endif

#if ZETRIX_SOFT_WORKING
#define ZETRIX_WORKING_NAMESPACE soft
#elif defined(__x86_64__) || defined(__i386__)
#define ZETRIX_WORKING_NAMESPACE x87
#else
#error "only x86 has the hardware working type; build with ZETRIX_SOFT_WORKING=1"
#endif

// What is constexpr in the software type only: the x87's classifications are
// builtins that not every compiler evaluates at compile time.
#if ZETRIX_SOFT_WORKING
#define ZETRIX_SOFT_CONSTEXPR constexpr
#else
#define ZETRIX_SOFT_CONSTEXPR inline
#endif

namespace zetrix {

// The x87 memory layout of an extended number: the significand with its
// leading bit at bit 63, and the sign in bit 15 above the biased exponent
// (16383 for 2^0; 0 for zero and subnormals, 0x7FFF for infinities and NaNs).
struct Extended80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    friend constexpr bool operator==(const Extended80&, const Extended80&) = default;
};

inline namespace ZETRIX_WORKING_NAMESPACE {

class Working;

namespace detail {
struct WorkingOps;
}

class Working {
public:
    constexpr Working() noexcept = default;  // +0

#if ZETRIX_SOFT_WORKING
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
        if (a.isZero() && b.isZero())
            return std::partial_ordering::equivalent;
        const bool negativeA = a.bits_.signExponent & 0x8000u, negativeB = b.bits_.signExponent & 0x8000u;
        if (negativeA != negativeB)
            return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
        const auto magnitude = [](Working w) {
            return std::pair{w.bits_.signExponent & 0x7FFFu, w.bits_.significand};
        };
        const std::partial_ordering order = magnitude(a) <=> magnitude(b);
        return negativeA ? 0 <=> order : order;
    }
    friend constexpr bool operator==(Working a, Working b) noexcept { return (a <=> b) == 0; }

private:
    explicit constexpr Working(Extended80 bits) noexcept : bits_(bits) {}
    constexpr bool isNaN() const noexcept
    {
        return (bits_.signExponent & 0x7FFFu) == 0x7FFFu && (bits_.significand << 1) != 0;
    }
    constexpr bool isZero() const noexcept { return (bits_.signExponent & 0x7FFFu) == 0 && bits_.significand == 0; }
    Extended80 bits_{};
#else
    friend constexpr Working operator+(Working a, Working b) noexcept { return Working(a.value_ + b.value_); }
    friend constexpr Working operator-(Working a, Working b) noexcept { return Working(a.value_ - b.value_); }
    friend constexpr Working operator*(Working a, Working b) noexcept { return Working(a.value_ * b.value_); }
    friend constexpr Working operator-(Working a) noexcept { return Working(-a.value_); }
    friend constexpr std::partial_ordering operator<=>(Working a, Working b) noexcept { return a.value_ <=> b.value_; }
    friend constexpr bool operator==(Working a, Working b) noexcept { return a.value_ == b.value_; }
    // Written out, so that each is one comparison of the unit.
    friend constexpr bool operator<(Working a, Working b) noexcept { return a.value_ < b.value_; }
    friend constexpr bool operator>(Working a, Working b) noexcept { return a.value_ > b.value_; }
    friend constexpr bool operator<=(Working a, Working b) noexcept { return a.value_ <= b.value_; }
    friend constexpr bool operator>=(Working a, Working b) noexcept { return a.value_ >= b.value_; }

private:
    explicit constexpr Working(long double value) noexcept : value_(value) {}
    long double value_ = 0.0L;
#endif
    friend struct detail::WorkingOps;
};

namespace detail {

// What the numeric core itself needs beyond the public operators.
struct WorkingOps {
#if ZETRIX_SOFT_WORKING
    static constexpr Extended80 bits(Working w) noexcept { return w.bits_; }
    static constexpr Working fromBits(Extended80 e) noexcept { return Working(e); }
#else
    // The ten significant bytes of the x87 format; the rest is padding.
    struct Memory {
        std::uint64_t significand;
        std::uint16_t signExponent;
        unsigned char padding[sizeof(long double) - 10];
    };
    static_assert(sizeof(Memory) == sizeof(long double));
    static constexpr Extended80 bits(Working w) noexcept
    {
        const Memory m = std::bit_cast<Memory>(w.value_);
        return {m.significand, m.signExponent};
    }
    static constexpr Working fromBits(Extended80 e) noexcept
    {
        return Working(std::bit_cast<long double>(Memory{e.significand, e.signExponent, {}}));
    }
#endif

    // The float exactly, as the x87 loads it.
    static constexpr Working fromFloat(float value) noexcept
    {
#if ZETRIX_SOFT_WORKING
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        const std::uint16_t sign = bits >> 31 ? 0x8000u : 0;
        int exponent = int(bits >> 23 & 0xFFu);
        std::uint32_t fraction = bits & 0x7FFFFFu;
        if (exponent == 0xFF) {
            const std::uint64_t quiet = fraction != 0 ? std::uint64_t(1) << 62 : 0;
            return Working(Extended80{std::uint64_t(1) << 63 | quiet | std::uint64_t(fraction) << 40,
                                      std::uint16_t(sign | 0x7FFFu)});
        }
        if (exponent == 0) {
            if (fraction == 0)
                return Working(Extended80{0, sign});
            const int shift = std::countl_zero(fraction) - 8;
            fraction = (fraction << shift) & 0x7FFFFFu;
            exponent = 1 - shift;
        }
        return Working(Extended80{std::uint64_t(0x800000u | fraction) << 40,
                                  std::uint16_t(sign | (exponent - 127 + 16383))});
#else
        return Working(static_cast<long double>(value));
#endif
    }

    static ZETRIX_SOFT_CONSTEXPR bool isNaN(Working w) noexcept
    {
#if ZETRIX_SOFT_WORKING
        return w.isNaN();
#else
        return __builtin_isnan(w.value_);
#endif
    }

    static ZETRIX_SOFT_CONSTEXPR bool isInfinite(Working w) noexcept
    {
#if ZETRIX_SOFT_WORKING
        return (w.bits_.signExponent & 0x7FFFu) == 0x7FFFu && (w.bits_.significand << 1) == 0;
#else
        return __builtin_isinf(w.value_);
#endif
    }

    static ZETRIX_SOFT_CONSTEXPR bool isNegative(Working w) noexcept  // the sign bit, -0 included
    {
#if ZETRIX_SOFT_WORKING
        return w.bits_.signExponent & 0x8000u;
#else
        return __builtin_signbit(w.value_);
#endif
    }

    static ZETRIX_SOFT_CONSTEXPR Working magnitude(Working w) noexcept
    {
#if ZETRIX_SOFT_WORKING
        return isNegative(w) ? -w : w;
#else
        return Working(__builtin_fabsl(w.value_));
#endif
    }

#if ZETRIX_SOFT_WORKING
    static Working quotient(Working dividend, Working divisor) noexcept;  // no fault checks
    static Working roundToInteger(Working w) noexcept;                    // ties to even
    static float toFloat(Working w) noexcept;                             // rounds once, ties to even
    // Requires an integer in [0, 2^64).
    static constexpr std::uint64_t toUnsigned(Working w) noexcept
    {
        const int biased = w.bits_.signExponent & 0x7FFF;
        if (w.bits_.significand == 0 || biased < 16383)
            return 0;
        return w.bits_.significand >> (63 - (biased - 16383));
    }
#else
    static Working quotient(Working dividend, Working divisor) noexcept
    {
        return Working(dividend.value_ / divisor.value_);
    }
    static Working roundToInteger(Working w) noexcept { return Working(__builtin_rintl(w.value_)); }
    static float toFloat(Working w) noexcept { return static_cast<float>(w.value_); }
    static constexpr std::uint64_t toUnsigned(Working w) noexcept { return static_cast<std::uint64_t>(w.value_); }
#endif
};

}  // namespace detail

// The bits of a working value and back, both exact; decode expects the
// encodings that encode gives (no unnormals). Found by argument-dependent
// lookup from either type.
constexpr Extended80 encode(Working value) noexcept { return detail::WorkingOps::bits(value); }
constexpr Working decode(Extended80 bits) noexcept { return detail::WorkingOps::fromBits(bits); }

// Loading a calculation value into working precision is exact.
constexpr Working working(float value) noexcept { return detail::WorkingOps::fromFloat(value); }

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
