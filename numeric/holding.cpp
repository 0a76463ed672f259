#include "numeric.h"

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {
namespace {

using Ops = Working::Ops;

// The midpoint between the largest float and 2^128, (2^25 - 1) 2^103: from
// here on rounding would give an infinity.
constexpr Working kOverflowBound = decode(Extended80{0xFFFFFF8000000000u, 0x407E});

// Out of line, so that holding itself stays a leaf without a frame.
[[noreturn, gnu::noinline, gnu::cold]] void failToHold(Working value)
{
    if (Ops::isNaN(value))
        throw EInvalidOp();
    throw EOverflow();
}

}  // namespace

float hold(Working value)
{
    // Tested before the conversion, which then rounds once, to nearest with
    // ties to even, subnormals included. A NaN can only come from an invalid
    // operation, so it is reported as one.
    if (!(Ops::magnitude(value) < kOverflowBound))
        failToHold(value);
    return Ops::toFloat(value);
}

Working divide(Working dividend, Working divisor)
{
    if (divisor == Working()) {
        if (dividend == Working())
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return Ops::quotient(dividend, divisor);
}

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
