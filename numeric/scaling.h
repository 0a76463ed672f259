// Scaling by a power of ten in working precision, shared by the number entry
// and the display format so that both round the same way.
#pragma once

#include <cstdint>

#include "working.h"

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {
namespace detail {

// x * 10^p for p > 0, x / 10^p for p < 0, by the factors 10^(|p| mod 32),
// 10^(32 ((|p| div 32) mod 16)) and 10^(512 (|p| div 512)) in that order, each
// rounded; a factor of 1 is skipped. Requires -5120 < p < 5120.
Working scaleByPowerOfTen(Working x, std::int64_t p);

// 10^k rounded to the working precision; requires 0 <= k < 32.
Working powerOfTen(int k);

}  // namespace detail
}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
