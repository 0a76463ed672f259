// The working type itself: its bits in the x87 layout, exact loading of
// floats, the order of values, and one rounding per operation at the edges of
// the range (run against both types on x86).
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "numeric.h"
#include "numeric_test_support.h"

using zetrix::decode;
using zetrix::encode;
using zetrix::Extended80;
using zetrix::Working;
using zetrix::test::W;
using zetrix::test::workingBits;

namespace {

struct LoadCase {
    const char* name;
    float value;
    const char* bits;
};

class Load : public testing::TestWithParam<LoadCase> {};

TEST_P(Load, IsExactInTheX87Layout)
{
    EXPECT_EQ(workingBits(zetrix::working(GetParam().value)), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    testing::Values(LoadCase{"zero", 0.0f, "0000:0000000000000000"},
                    LoadCase{"negative_zero", -0.0f, "8000:0000000000000000"},
                    LoadCase{"one", 1.0f, "3fff:8000000000000000"},
                    LoadCase{"minus_two_and_a_half", -2.5f, "c000:a000000000000000"},
                    LoadCase{"largest_float", 0x1.fffffep127f, "407e:ffffff0000000000"},
                    LoadCase{"smallest_normal_float", 0x1p-126f, "3f81:8000000000000000"},
                    LoadCase{"smallest_subnormal_float_is_normal_here", 0x1p-149f, "3f6a:8000000000000000"},
                    LoadCase{"largest_subnormal_float", 0x0.fffffep-126f, "3f80:fffffe0000000000"},
                    LoadCase{"infinity", std::numeric_limits<float>::infinity(), "7fff:8000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Encoding, RoundTripsEveryKindOfValue)
{
    const Extended80 values[] = {
        {0, 0},                              // +0
        {0, 0x8000},                         // -0
        {1, 0},                              // the smallest subnormal, 2^-16445
        {0x7FFFFFFFFFFFFFFFu, 0x8000},       // the largest negative subnormal
        {0x8000000000000000u, 0x0001},       // the smallest normal
        {0xFFFFFFFFFFFFFFFFu, 0x7FFE},       // the largest finite
        {0x8000000000000000u, 0xFFFF},       // -infinity
        {0xC90FDAA22168C235u, 0x4000},       // pi, rounded
    };
    for (const Extended80& e : values)
        EXPECT_EQ(encode(decode(e)), e) << workingBits(decode(e));
}

TEST(Order, SignedZerosEqualAndSubnormalsInPlace)
{
    const Working negativeZero = W(-0.0L), zero = Working();
    EXPECT_TRUE(negativeZero == zero);
    EXPECT_FALSE(negativeZero < zero);
    const Working subnormal = decode({1, 0}), normal = decode({0x8000000000000000u, 0x0001});
    EXPECT_LT(zero, subnormal);
    EXPECT_LT(subnormal, normal);
    EXPECT_LT(-normal, -subnormal);
    EXPECT_LT(W(-3.0L), W(-2.0L));
    EXPECT_LT(W(2.0L), W(std::numeric_limits<long double>::infinity()));
    const Working nan = W(std::numeric_limits<long double>::quiet_NaN());
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < zero || nan > zero);
}

struct OperationCase {
    const char* name;
    char operation;
    Extended80 a;
    Extended80 b;
    const char* result;
};

class Operation : public testing::TestWithParam<OperationCase> {};

TEST_P(Operation, RoundsOnceToNearestEven)
{
    const OperationCase& c = GetParam();
    const Working a = decode(c.a), b = decode(c.b);
    const Working r = c.operation == '+' ? a + b : c.operation == '-' ? a - b : c.operation == '*' ? a * b
                                                                                                   : zetrix::divide(a, b);
    EXPECT_EQ(workingBits(r), c.result);
}

constexpr Extended80 kOne{0x8000000000000000u, 0x3FFF};

INSTANTIATE_TEST_SUITE_P(
    Cases, Operation,
    testing::Values(
        // 1 + 2^-64 is half a unit above 1: a tie, to the even 1.
        OperationCase{"tie_to_even_down", '+', kOne, {0x8000000000000000u, 0x3FBF}, "3fff:8000000000000000"},
        // (1 + 2^-63) + 2^-64 is a tie too, to the even 1 + 2^-62.
        OperationCase{"tie_to_even_up", '+', {0x8000000000000001u, 0x3FFF}, {0x8000000000000000u, 0x3FBF},
                      "3fff:8000000000000002"},
        // Far apart: 1 + 2^-200 and 1 - 2^-200 both round back to 1.
        OperationCase{"far_apart_sum_keeps_the_larger", '+', kOne, {0x8000000000000000u, 0x3F37},
                      "3fff:8000000000000000"},
        OperationCase{"far_apart_difference_back_to_one", '-', kOne, {0x8000000000000000u, 0x3F37},
                      "3fff:8000000000000000"},
        // 1 - (2^-65 + 2^-128) lies just below the midpoint 1 - 2^-65: only
        // the bits far below tell it from a tie, which would go to 1.
        OperationCase{"sticky_bits_decide", '-', kOne, {0x8000000000000001u, 0x3FBE}, "3ffe:ffffffffffffffff"},
        OperationCase{"cancellation_is_positive_zero", '-', kOne, kOne, "0000:0000000000000000"},
        // The smallest normal halved is a subnormal, exactly.
        OperationCase{"into_the_subnormals", '*', {0x8000000000000000u, 0x0001}, {0x8000000000000000u, 0x3FFE},
                      "0000:4000000000000000"},
        // 1.5 x 2^-16445 is half way between two subnormals: to the even one.
        OperationCase{"subnormal_tie_to_even", '*', {0xC000000000000000u, 0x0001}, {0x8000000000000000u, 0x3FC0},
                      "0000:0000000000000002"},
        OperationCase{"below_the_smallest_subnormal_to_zero", '*', {1, 0}, {0x8000000000000000u, 0x3FFE},
                      "0000:0000000000000000"},
        OperationCase{"overflow_to_infinity", '*', {0xFFFFFFFFFFFFFFFFu, 0x7FFE}, {0x8000000000000000u, 0x4000},
                      "7fff:8000000000000000"},
        OperationCase{"subnormal_by_subnormal_quotient", '/', {3, 0}, {1, 0}, "4000:c000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
