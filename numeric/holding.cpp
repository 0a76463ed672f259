#include <cmath>

#include "numeric.h"

namespace zetrix {
namespace {

// The midpoint between the largest float and 2^128: from here on rounding
// would give an infinity.
constexpr long double kOverflowBound = 0x1p128L - 0x1p103L;

// Out of line, so that holding itself stays a leaf without a frame.
[[noreturn, gnu::noinline, gnu::cold]] void failToHold(long double value)
{
    if (std::isnan(value))
        throw EInvalidOp();
    throw EOverflow();
}

}  // namespace

float hold(long double value)
{
    // Tested before the conversion, which then rounds once, to nearest with
    // ties to even, subnormals included. A NaN can only come from an invalid
    // operation, so it is reported as one.
    if (!(std::fabs(value) < kOverflowBound))
        failToHold(value);
    return static_cast<float>(value);
}

long double divide(long double dividend, long double divisor)
{
    if (divisor == 0.0L) {
        if (dividend == 0.0L)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return dividend / divisor;
}

}  // namespace zetrix
