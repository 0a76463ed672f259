#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "numeric.h"

using zetrix::hold;

namespace {

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

struct HoldCase {
    const char* name;
    long double value;
    std::uint32_t heldBits;
};

class Hold : public testing::TestWithParam<HoldCase> {};

TEST_P(Hold, RoundsOnceToNearestEven)
{
    EXPECT_EQ(bits(hold(GetParam().value)), GetParam().heldBits) << GetParam().name;
}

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
                 0x7F7FFFFFu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HoldOverflow, FromTheBoundOn)
{
    const long double bound = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);
    EXPECT_THROW(hold(bound), zetrix::EOverflow);
    EXPECT_THROW(hold(-bound), zetrix::EOverflow);
    EXPECT_THROW(hold(1e39L), zetrix::EOverflow);
}

}  // namespace
