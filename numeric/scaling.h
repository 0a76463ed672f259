// Scaling by a power of ten in working precision, shared by the number entry
// and the display format so that both round the same way.
#pragma once

#include <cstdint>

namespace zetrix::detail {

// x * 10^p for p > 0, x / 10^p for p < 0, by the factors 10^(|p| mod 32),
// 10^(32 ((|p| div 32) mod 16)) and 10^(512 (|p| div 512)) in that order, each
// rounded; a factor of 1 is skipped. Requires -5120 < p < 5120.
long double scaleByPowerOfTen(long double x, std::int64_t p);

}  // namespace zetrix::detail
