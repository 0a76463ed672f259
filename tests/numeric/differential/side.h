// One working type seen from outside: each call runs a piece of the numeric
// core and reports what came out as bits, a text or the failure's class, so
// that the x87 and the software type can be compared in one program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numeric.h"

namespace zetrix::differential {

struct Outcome {
    std::string failure;  // the failure's class name, empty for a result
    Extended80 working;   // a working result
    std::uint32_t held = 0;  // a held result's bits
    std::u16string text;  // a caption, or the failure's message

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

enum class Operation { Add, Subtract, Multiply, Divide, Hold, Compare };

enum class Step { Sum, Difference, Product, Quotient, Perimeter, Rectangle, Triangle, Parallelogram, Cuboid };

struct Side {
    const char* name;
    // The text through the number entry; then held and shown when it is a number.
    Outcome (*enter)(std::u16string_view text, const Separators& separators);
    Outcome (*held)(std::u16string_view text, const Separators& separators);
    // One operation on working values: its result, or for Compare the order
    // (-1, 0, 1, 2 for unordered) in held.
    Outcome (*operate)(Operation operation, Extended80 a, Extended80 b);
    Outcome (*step)(Step step, float a, float b, float c);
    Outcome (*display)(float value, const Separators& separators);
    Outcome (*load)(float value);  // working(value)
};

extern const Side x87Side;
extern const Side softSide;

}  // namespace zetrix::differential
