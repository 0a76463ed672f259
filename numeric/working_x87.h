// The x87 kind of working value: the unit's own 80-bit long double, each
// operation one instruction of the unit. x86 only; included through
// working.h.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "working_type.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "only x86 has the x87 working type; build with ZETRIX_SOFT_WORKING=1"
#endif

namespace zetrix {
inline namespace x87 {

class Working {
public:
    constexpr Working() noexcept = default;  // +0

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

    struct Ops;  // what the numeric core uses beyond these (working_type.h)

private:
    explicit constexpr Working(long double value) noexcept : value_(value) {}
    long double value_ = 0.0L;
};

struct Working::Ops {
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
    static constexpr Working fromFloat(float value) noexcept { return Working(static_cast<long double>(value)); }

    // Not constexpr: not every compiler evaluates these builtins at compile
    // time.
    static bool isNaN(Working w) noexcept { return __builtin_isnan(w.value_); }
    static bool isInfinite(Working w) noexcept { return __builtin_isinf(w.value_); }
    static bool isNegative(Working w) noexcept { return __builtin_signbit(w.value_); }
    static Working magnitude(Working w) noexcept { return Working(__builtin_fabsl(w.value_)); }

    static Working quotient(Working dividend, Working divisor) noexcept
    {
        return Working(dividend.value_ / divisor.value_);
    }
    static Working roundToInteger(Working w) noexcept { return Working(__builtin_rintl(w.value_)); }
    static float toFloat(Working w) noexcept { return static_cast<float>(w.value_); }
    static constexpr std::uint64_t toUnsigned(Working w) noexcept { return static_cast<std::uint64_t>(w.value_); }
};

static_assert(WorkingType<Working>);

}  // namespace x87
}  // namespace zetrix
