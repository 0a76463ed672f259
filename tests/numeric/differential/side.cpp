// Compiled once for each working type, as x87Side or softSide.
#include "side.h"

#include <bit>

namespace zetrix::differential {
namespace {

// Runs pieces of the numeric core and packs what comes out into an Outcome, leaving the fields a
// call does not use empty or zero so that whole Outcomes can be compared with ==. In enter, held,
// operate and step an Exception becomes an Outcome through failed. The functions have internal
// linkage, so the copies compiled for two working types do not clash in one program; they are
// reached through the pointers in ZETRIX_SIDE.
Outcome failed(const Exception& e) { return Outcome{e.className(), {}, 0, e.message()}; }

Outcome enter(std::u16string_view text, const Separators& separators)
{
    try {
        return Outcome{{}, encode(enterNumber(text, separators)), 0, {}};
    } catch (const Exception& e) {
        return failed(e);
    }
}

Outcome held(std::u16string_view text, const Separators& separators)
{
    try {
        // The caption is made from the held float, not from the working value, so it shows the
        // rounding that hold did.
        const float value = hold(enterNumber(text, separators));
        return Outcome{{}, {}, std::bit_cast<std::uint32_t>(value), displayFormat(value, separators)};
    } catch (const Exception& e) {
        return failed(e);
    }
}

Outcome operate(Operation operation, Extended80 a, Extended80 b)
{
    const Working x = decode(a), y = decode(b);
    try {
        switch (operation) {
        case Operation::Add: return Outcome{{}, encode(x + y), 0, {}};
        case Operation::Subtract: return Outcome{{}, encode(x - y), 0, {}};
        case Operation::Multiply: return Outcome{{}, encode(x * y), 0, {}};
        case Operation::Divide: return Outcome{{}, encode(divide(x, y)), 0, {}};
        case Operation::Hold: return Outcome{{}, {}, std::bit_cast<std::uint32_t>(hold(x)), {}};
        case Operation::Compare: {
            const auto order = x <=> y;
            // Less gives 0, equal 1, greater 2, and unordered 3 because all three tests are then
            // false. A true == adds 8, so equal values give 9 and an == at odds with <=> shows as
            // well.
            const std::uint32_t code = order < 0 ? 0 : order == 0 ? 1 : order > 0 ? 2 : 3;
            return Outcome{{}, {}, code + (x == y ? 8 : 0), {}};
        }
        }
    } catch (const Exception& e) {
        return failed(e);
    }
    return {};
}

Outcome step(Step step, float a, float b, float c)
{
    try {
        float r = 0;
        switch (step) {
        case Step::Sum: r = sum(a, b); break;
        case Step::Difference: r = difference(a, b); break;
        case Step::Product: r = product(a, b); break;
        case Step::Quotient: r = quotient(a, b); break;
        case Step::Perimeter: r = perimeter(a, b); break;
        case Step::Rectangle: r = rectangleArea(a, b); break;
        case Step::Triangle: r = triangleArea(a, b); break;
        case Step::Parallelogram: r = parallelogramArea(a, b); break;
        case Step::Cuboid: r = cuboidVolume(a, b, c); break;
        }
        return Outcome{{}, {}, std::bit_cast<std::uint32_t>(r), {}};
    } catch (const Exception& e) {
        return failed(e);
    }
}

Outcome display(float value, const Separators& separators) { return Outcome{{}, {}, 0, displayFormat(value, separators)}; }

Outcome load(float value) { return Outcome{{}, encode(working(value)), 0, {}}; }

}  // namespace

// The initializer is positional: its order must be that of Side's members.
const Side ZETRIX_SIDE{ZETRIX_SIDE_NAME, enter, held, operate, step, display, load};

}  // namespace zetrix::differential
