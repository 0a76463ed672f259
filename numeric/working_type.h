// What every kind of working value is and offers: the x87 layout of an
// extended number, and the concept the numeric core writes its code against.
// Both kinds (working_x87.h, working_soft.h) are checked against it where
// they are defined, so a kind that lacks an operation, or has one of another
// shape, fails to compile at once.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace zetrix {

// The x87 memory layout of an extended number: the significand with its
// leading bit at bit 63, and the sign in bit 15 above the biased exponent
// (16383 for 2^0; 0 for zero and subnormals, 0x7FFF for infinities and NaNs).
struct Extended80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    friend constexpr bool operator==(const Extended80&, const Extended80&) = default;
};

// A working type W: 80-bit extended numbers (64-bit significand with its
// explicit leading bit, 15-bit exponent, sign), every operation rounded once
// to nearest with ties to even, subnormals kept. W() is +0. Beyond the public
// operators, W::Ops holds what only the core uses: the exact conversions,
// the classifications, and the operations its public functions build on,
// which check for faults before they call them.
template <class W>
concept WorkingType =
    std::semiregular<W> && std::is_trivially_copyable_v<W> &&
    requires(const W a, const W b, float f, Extended80 e) {
        { a + b } noexcept -> std::same_as<W>;
        { a - b } noexcept -> std::same_as<W>;
        { a * b } noexcept -> std::same_as<W>;
        { -a } noexcept -> std::same_as<W>;  // the sign bit flipped, of a NaN too

        // Numeric order: -0 equals +0, a NaN is unordered.
        { a <=> b } noexcept -> std::same_as<std::partial_ordering>;
        { a == b } noexcept -> std::same_as<bool>;
        { a != b } noexcept -> std::same_as<bool>;
        { a < b } noexcept -> std::same_as<bool>;
        { a <= b } noexcept -> std::same_as<bool>;
        { a > b } noexcept -> std::same_as<bool>;
        { a >= b } noexcept -> std::same_as<bool>;

        // Exact: the bits in the x87 layout and back (no unnormals), and a
        // float loaded as the x87 loads it.
        { W::Ops::bits(a) } noexcept -> std::same_as<Extended80>;
        { W::Ops::fromBits(e) } noexcept -> std::same_as<W>;
        { W::Ops::fromFloat(f) } noexcept -> std::same_as<W>;
        // The core's constants are made at compile time.
        typename std::bool_constant<(void(W::Ops::fromBits(Extended80{})), void(W::Ops::fromFloat(10.0f)), true)>;

        { W::Ops::isNaN(a) } noexcept -> std::same_as<bool>;
        { W::Ops::isInfinite(a) } noexcept -> std::same_as<bool>;
        { W::Ops::isNegative(a) } noexcept -> std::same_as<bool>;  // the sign bit, -0 included
        { W::Ops::magnitude(a) } noexcept -> std::same_as<W>;

        // Without fault checks.
        { W::Ops::quotient(a, b) } noexcept -> std::same_as<W>;
        { W::Ops::roundToInteger(a) } noexcept -> std::same_as<W>;  // ties to even
        { W::Ops::toFloat(a) } noexcept -> std::same_as<float>;  // rounded once, ties to even, subnormals kept
        { W::Ops::toUnsigned(a) } noexcept -> std::same_as<std::uint64_t>;  // of an integer in [0, 2^64)
    };

}  // namespace zetrix
