/*
 * Checks how a working-precision value is narrowed to a float and how a quotient is formed before
 * that narrowing. A table of long double values goes through W and hold, and the results are
 * compared as bit patterns, so the sign of zero and the last bit both count. Further tests cover
 * the values that hold refuses: those from the overflow bound on, infinity and NaN. The division
 * tests first check which failure a zero divisor raises, then the exact bits of rounded quotients,
 * and finally pass one quotient on to hold.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numeric.h"
#include "numeric_test_support.h"

using zetrix::hold;
using zetrix::Working;
using zetrix::test::W;

namespace {

// As floats, 0.0f and -0.0f compare equal, so a lost sign would go unnoticed without the bits.
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

struct HoldCase {
    const char* name;
    long double value;  // exact in the working precision
    std::uint32_t heldBits;
};

class Hold : public testing::TestWithParam<HoldCase> {};

TEST_P(Hold, RoundsOnceToNearestEven)
{
    // A detour through double would round twice: 1 + 2^-24 + 2^-60 would first lose its 2^-60,
    // become a tie, and end at 0x3F800000 instead of 0x3F800001.
    EXPECT_EQ(bits(hold(W(GetParam().value))), GetParam().heldBits) << GetParam().name;
}

// From 2^24 on, floats are 2 apart. 2^24 + 1 is a tie that goes down to 2^24, while 2^24 + 3 goes
// up to 2^24 + 4, the neighbour with the even significand. Below 2^-126 the unit is fixed at
// 2^-149, so 3 x 2^-150 and 5 x 2^-150 are 1.5 and 2.5 units, and both become 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hold,
    testing::Values(
        HoldCase{"tie_to_even_2p24_plus_1", 16777217.0L, 0x4B800000u},
        HoldCase{"tie_to_even_2p24_plus_3", 16777219.0L, 0x4B800002u},
        HoldCase{"negative_zero_kept", -0.0L, 0x80000000u},
        HoldCase{"smallest_subnormal", std::ldexp(1.0L, -149), 0x00000001u},
        HoldCase{"half_smallest_subnormal_to_zero", std::ldexp(1.0L, -150), 0x00000000u},
        HoldCase{"just_over_half_subnormal_rounds_up", std::ldexp(1.0L, -150) * (1.0L + 0x1p-60L), 0x00000001u},
        HoldCase{"negative_tiny_keeps_sign", -std::ldexp(1.0L, -200), 0x80000000u},
        HoldCase{"just_below_bound_is_largest", std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103) - std::ldexp(1.0L, 64),
                 0x7F7FFFFFu},
        HoldCase{"just_below_bound_negative_is_largest", -(0x1p128L - 0x1p103L - 0x1p64L), 0xFF7FFFFFu},
        HoldCase{"largest_exact", 0x1.fffffep127L, 0x7F7FFFFFu},
        HoldCase{"tie_to_even_one_plus_2p_minus_24", 1.0L + 0x1p-24L, 0x3F800000u},
        HoldCase{"just_above_tie_rounds_up_once", 1.0L + 0x1p-24L + 0x1p-60L, 0x3F800001u},
        HoldCase{"subnormal_tie_to_even_up_3p150", 3 * 0x1p-150L, 0x00000002u},
        HoldCase{"subnormal_tie_to_even_down_5p150", 5 * 0x1p-150L, 0x00000002u},
        HoldCase{"subnormal_rounds_up_to_smallest_normal", 0x1p-126L - 0x1p-151L, 0x00800000u},
        HoldCase{"working_subnormal_to_zero", 0x1p-16440L, 0x00000000u},
        HoldCase{"negative_working_subnormal_to_negative_zero", -0x1p-16440L, 0x80000000u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HoldOverflow, FromTheBoundOn)
{
    // The largest float is 2^128 - 2^104, and the next step would be 2^128. Their midpoint, 2^128
    // - 2^103, is a tie that goes to the even side, 2^128, so the bound itself already fails. The
    // table's value one working unit (2^64) lower still gives the largest float.
    const Working bound = W(0x1p128L - 0x1p103L);
    EXPECT_THROW(hold(bound), zetrix::EOverflow);
    EXPECT_THROW(hold(-bound), zetrix::EOverflow);
    EXPECT_THROW(hold(W(0x1p130L)), zetrix::EOverflow);
    EXPECT_THROW(hold(zetrix::decode({0xFFFFFFFFFFFFFFFFu, 0x7FFE})), zetrix::EOverflow);  // the largest working value
    EXPECT_THROW(hold(W(std::numeric_limits<long double>::infinity())), zetrix::EOverflow);
}

// No step makes a NaN (every invalid operation fails first); if one came, it
// is reported as the invalid operation it stems from.
TEST(HoldNaN, IsAnInvalidOperation)
{
    EXPECT_THROW(hold(W(std::numeric_limits<long double>::quiet_NaN())), zetrix::EInvalidOp);
}

struct DivideFaultCase {
    const char* name;
    long double dividend;
    long double divisor;
    const char* className;
};

class DivideFault : public testing::TestWithParam<DivideFaultCase> {};

TEST_P(DivideFault, BeforeAnyResult)
{
    const DivideFaultCase& c = GetParam();
    try {
        // No hold follows, so the failure has to come from divide itself; a returned infinity or
        // NaN ends in ADD_FAILURE.
        const Working quotient = zetrix::divide(W(c.dividend), W(c.divisor));
        ADD_FAILURE() << "gave " << zetrix::test::workingBits(quotient);
    } catch (const zetrix::EMathError& error) {
        EXPECT_STREQ(error.className(), c.className);
    }
}

// The dividend decides the class: zero by zero is an invalid operation, anything else here a
// division by zero, whatever the signs. Subnormals must count as nonzero, even 2^-16440, which is
// subnormal in the working format too.
INSTANTIATE_TEST_SUITE_P(
    Cases, DivideFault,
    testing::Values(DivideFaultCase{"nonzero_by_zero", 5.0L, 0.0L, "EZeroDivide"},
                    DivideFaultCase{"nonzero_by_negative_zero", 5.0L, -0.0L, "EZeroDivide"},
                    DivideFaultCase{"negative_by_zero", -5.0L, 0.0L, "EZeroDivide"},
                    DivideFaultCase{"float_subnormal_by_zero", 0x1p-149L, 0.0L, "EZeroDivide"},
                    DivideFaultCase{"working_subnormal_by_zero", 0x1p-16440L, 0.0L, "EZeroDivide"},
                    DivideFaultCase{"zero_by_zero", 0.0L, 0.0L, "EInvalidOp"},
                    DivideFaultCase{"negative_zero_by_zero", -0.0L, 0.0L, "EInvalidOp"},
                    DivideFaultCase{"zero_by_negative_zero", 0.0L, -0.0L, "EInvalidOp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Divide, RoundsOnceInWorkingPrecision)
{
    using zetrix::test::workingBits;
    // 1/3 and 2/3 share the bits 1010...: past the 64th they go on 1010...,
    // more than half a unit, so both round up; so does -1/10.
    EXPECT_EQ(workingBits(zetrix::divide(W(1.0L), W(3.0L))), "3ffd:aaaaaaaaaaaaaaab");
    EXPECT_EQ(workingBits(zetrix::divide(W(2.0L), W(3.0L))), "3ffe:aaaaaaaaaaaaaaab");
    // The part before the colon is sign and biased exponent: 1/10 is 1.6 x 2^-4, 16383 - 4 is
    // 0x3FFB, and the sign bit makes it 0xBFFB.
    EXPECT_EQ(workingBits(zetrix::divide(W(-1.0L), W(10.0L))), "bffb:cccccccccccccccd");
    EXPECT_EQ(workingBits(zetrix::divide(W(-0.0L), W(5.0L))), "8000:0000000000000000");
    EXPECT_EQ(zetrix::divide(W(0x1p-149L), W(0x1p-149L)), W(1.0L));
    // 1 / 2^-149 is about 7.1e44: fine as a working value, too large to hold.
    EXPECT_THROW(hold(zetrix::divide(W(1.0L), W(0x1p-149L))), zetrix::EOverflow);
}

}  // namespace
