/*
 * Splits a decimal exponent into three table indices and applies the stored factor of each one
 * that is not zero, so one scaling rounds at most three times.
 */
#include "scaling.h"

#include <cassert>

#include "powers_of_ten.h"

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {
namespace detail {

Working scaleByPowerOfTen(Working x, std::int64_t p)
{
    assert(p > -5120 && p < 5120);
    // Negated as unsigned, which cannot overflow. For p = -600, a is 600 and the indices are 24, 2
    // and 1: x is divided by 10^24, 10^64 and 10^512.
    const std::uint64_t a = p < 0 ? 0 - static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(p);
    const std::uint64_t index[3] = {a % 32, (a / 32) % 16, a / 512};
    const Extended80* const tables[3] = {kPowersOfTenUnits, kPowersOfTenThirtyTwos, kPowersOfTenFiveTwelves};
    for (int i = 0; i < 3; ++i) {
        if (index[i] == 0)
            continue;
        const Working factor = decode(tables[i][index[i]]);
        x = p > 0 ? x * factor : Working::Ops::quotient(x, factor);
    }
    return x;
}

Working powerOfTen(int k)
{
    assert(k >= 0 && k < 32);
    return decode(kPowersOfTenUnits[k]);
}

}  // namespace detail
}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
