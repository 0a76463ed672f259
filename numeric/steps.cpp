/*
 * Loads held floats into working precision, calculates there and rounds back through hold, so a
 * fault leaves a step as an exception from hold or divide.
 */
#include "numeric.h"

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {

float sum(float a, float b) { return hold(working(a) + working(b)); }

float difference(float minuend, float subtrahend) { return hold(working(minuend) - working(subtrahend)); }

float product(float a, float b) { return hold(working(a) * working(b)); }

float quotient(float dividend, float divisor) { return hold(divide(working(dividend), working(divisor))); }

float perimeter(float width, float height)
{
    // After this rounding the doubling is exact, so the second hold can only fail by overflow.
    const float s = hold(working(width) + working(height));
    return hold(working(s) * working(2.0f));
}

float rectangleArea(float width, float height) { return product(width, height); }

float triangleArea(float base, float height)
{
    // The halving is exact except among subnormals: a base of 2^-149 halves to a tie, which goes
    // to 0.
    const float half = hold(divide(working(base), working(2.0f)));
    return hold(working(half) * working(height));
}

float parallelogramArea(float base, float height) { return product(base, height); }

float cuboidVolume(float width, float length, float height)
{
    // Sides of 1e30, 1e30 and 1e-30 give about 1e30, although their area alone is past the float
    // range.
    const Working area = working(width) * working(length);
    return hold(area * working(height));
}

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
