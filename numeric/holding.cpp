#include <cmath>

#include "numeric.h"

namespace zetrix {

float hold(long double value)
{
    // The conversion rounds once, to nearest with ties to even, and gives an
    // infinity exactly from 2^128 - 2^103 on.
    const float held = static_cast<float>(value);
    if (std::isinf(held))
        throw EOverflow();
    return held;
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
