#include "scaling.h"

#include <cassert>

#include "powers_of_ten.h"

namespace zetrix::detail {

long double scaleByPowerOfTen(long double x, std::int64_t p)
{
    assert(p > -5120 && p < 5120);
    const std::uint64_t a = p < 0 ? 0 - static_cast<std::uint64_t>(p) : static_cast<std::uint64_t>(p);
    const std::uint64_t index[3] = {a % 32, (a / 32) % 16, a / 512};
    const long double* const tables[3] = {kPowersOfTenUnits, kPowersOfTenThirtyTwos, kPowersOfTenFiveTwelves};
    for (int i = 0; i < 3; ++i) {
        if (index[i] == 0)
            continue;
        const long double factor = tables[i][index[i]];
        x = p > 0 ? x * factor : x / factor;
    }
    return x;
}

}  // namespace zetrix::detail
