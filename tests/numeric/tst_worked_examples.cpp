// Whole calculations as a page runs them: each entry read and held, the step
// in working precision, the result held and shown. The worked examples under
// several separator settings, and the faults with their messages.
#include <functional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "numeric.h"
#include "numeric_test_support.h"

using zetrix::Separators;
using zetrix::test::floatBits;

namespace {

// Hold has no second operand: the first entry is read, held and shown.
enum class Step { Hold, Add, Subtract, Multiply, Divide };

struct Example {
    const char* name;
    const char* a;  // entry texts with "." as the decimal separator
    Step step;
    // Empty for Step::Hold. calculate returns before entering it, which matters because an empty
    // text is not a valid number.
    const char* b;
    float held;        // an exact decimal, compared by bit pattern
    const char* shown;  // with "." and ","
};

// Rounding to float happens here, before any step sees the number. An entry of "1e-50" is thus
// already zero when it is used as a divisor, and 1 / 1e-50 fails as a division by zero.
float entered(const std::string& text, const Separators& separators)
{
    return zetrix::hold(zetrix::enterNumber(zetrix::test::u16(text), separators));
}

float calculate(Step step, const std::string& a, const std::string& b, const Separators& separators)
{
    // The first entry is read and held before the second, so if both were bad, the failure of the
    // first would be the one reported.
    const float x = entered(a, separators);
    if (step == Step::Hold)
        return x;
    const float y = entered(b, separators);
    // Hold has already returned, so default stands for Divide alone. A new Step without a case of
    // its own would be divided without notice.
    switch (step) {
    case Step::Add: return zetrix::sum(x, y);
    case Step::Subtract: return zetrix::difference(x, y);
    case Step::Multiply: return zetrix::product(x, y);
    default: return zetrix::quotient(x, y);
    }
}

// The shown text follows from the held float, not from the typed one: 2.675 is held just below the
// tie and gives 2.67, while 0.125 is held exactly and its tie goes away from zero to 0.13. A
// negative value that rounds to zero loses its minus. Scientific texts have at most 18 significant
// digits without trailing zeros: 3.40282346638528859811... rounds to ...8860 and is shown as
// ...886. In the two_roundings case, one direct rounding of 12951527243685830852608 to 18 digits
// would end in 309; the expected text ends in 308.
const Example kExamples[] = {
    {"sum_0_1_plus_0_2", "0.1", Step::Add, "0.2", 0.300000011920928955078125f, "0.30"},
    {"held_123456789", "123456789", Step::Hold, "", 123456792.0f, "123,456,792.00"},
    {"quotient_2_by_3", "2", Step::Divide, "3", 0.666666686534881591796875f, "0.67"},
    {"quotient_minus_1_by_3", "-1", Step::Divide, "3", -0.3333333432674407958984375f, "-0.33"},
    {"quotient_100_by_7", "100", Step::Divide, "7", 14.28571414947509765625f, "14.29"},
    {"held_1234_5", "1234.5", Step::Hold, "", 1234.5f, "1,234.50"},
    {"tie_away_minus_1234567_891", "-1234567.891", Step::Hold, "", -1234567.875f, "-1,234,567.88"},
    {"tie_away_0_125", "0.125", Step::Hold, "", 0.125f, "0.13"},
    {"tie_away_minus_0_125", "-0.125", Step::Hold, "", -0.125f, "-0.13"},
    {"held_below_tie_2_675", "2.675", Step::Hold, "", 2.6749999523162841796875f, "2.67"},
    {"held_above_tie_0_045", "0.045", Step::Hold, "", 0.04500000178813934326171875f, "0.05"},
    {"held_below_999_995", "999.995", Step::Hold, "", 999.9949951171875f, "999.99"},
    {"carry_999_996", "999.996", Step::Hold, "", 999.9959716796875f, "1,000.00"},
    {"no_minus_minus_0_004", "-0.004", Step::Hold, "", -0.0040000001899898052215576171875f, "0.00"},
    {"minus_0_0051", "-0.0051", Step::Hold, "", -0.0051000001840293407440185546875f, "-0.01"},
    {"no_minus_0_5_minus_0_505", "0.5", Step::Subtract, "0.505", -0.00499999523162841796875f, "0.00"},
    {"subnormal_1e_minus_45", "1e-45", Step::Hold, "", 0x1p-149f, "0.00"},
    {"sum_tie_to_even_9999999_plus_0_5", "9999999", Step::Add, "0.5", 10000000.0f, "10,000,000.00"},
    {"held_tie_to_even_16777217", "16777217", Step::Hold, "", 16777216.0f, "16,777,216.00"},
    {"longest_1e18", "1e18", Step::Hold, "", 999999984306749440.0f, "999,999,984,306,749,440.00"},
    {"scientific_1_00000005e18", "1.00000005e18", Step::Hold, "", 1000000053026226176.0f, "1.00000005302622618E18"},
    {"scientific_1e20", "1e20", Step::Hold, "", 100000002004087734272.0f, "1.00000002004087734E20"},
    {"scientific_minus_1e20", "-1e20", Step::Hold, "", -100000002004087734272.0f, "-1.00000002004087734E20"},
    {"scientific_2p64", "18446744073709551616", Step::Hold, "", 18446744073709551616.0f, "1.84467440737095516E19"},
    {"scientific_two_roundings_1_295152724368583e22", "1.295152724368583e22", Step::Hold, "",
     12951527243685830852608.0f, "1.29515272436858308E22"},
    {"scientific_largest_3_4028235e38", "3.4028235e38", Step::Hold, "", 340282346638528859811704183484516925440.0f,
     "3.4028234663852886E38"},
};

struct Setting {
    const char* name;
    Separators separators;
};

// The decimal separator of a setting must be a nonzero ASCII character, since entryText narrows it
// to char and withSeparators adds it unchecked. The thousands separator may be wider, or 0 for no
// grouping: it never gets into an entry text, and the expected text is built in UTF-16.
const Setting kSettings[] = {
    {"point_comma", {u'.', u','}},
    {"comma_space", {u',', u' '}},
    {"tilde_question", {u'~', u'?'}},
    {"comma_no_break_space", {u',', u'\u00A0'}},
    {"point_no_grouping", {u'.', 0}},
};

// The same texts under other separators: "." becomes the decimal separator
// and "," the thousands separator (or nothing).
std::u16string withSeparators(const char* text, const Separators& separators)
{
    // The text is built in one pass because the separators can change places. Replacing "." and
    // then "," under comma_space would turn "1,234.50" into "1,234,50" and then into "1 234 50".
    std::u16string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '.')
            out += separators.decimal;
        else if (*c == ',') {
            // With no thousands separator the comma is dropped, so "1,234.50" is expected as
            // "1234.50".
            if (separators.thousands != 0)
                out += separators.thousands;
        } else
            out += char16_t(*c);
    }
    return out;
}

std::string entryText(const char* text, const Separators& separators)
{
    // Only "." needs replacing, as the entry texts in the table contain no grouping.
    std::string out = text;
    for (char& c : out)
        if (c == '.')
            c = char(separators.decimal);  // every setting here has an ASCII decimal separator
    return out;
}

// GoogleTest prints a tuple parameter element by element, so Example and Setting each need a
// PrintTo of their own.
void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }
void PrintTo(const Setting& s, std::ostream* os) { *os << s.name; }

class WorkedExample : public testing::TestWithParam<std::tuple<Example, Setting>> {};

TEST_P(WorkedExample, HeldAndShown)
{
    const auto& [example, setting] = GetParam();
    const Separators& separators = setting.separators;
    // The texts are translated to the setting first, so the entry reads them with the same
    // separators that the display uses afterwards.
    const float held = calculate(example.step, entryText(example.a, separators), entryText(example.b, separators),
                                 separators);
    // The held bits must be the same under every setting, as separators affect only reading and
    // showing. Checking them before the text tells an arithmetic error from a display error.
    EXPECT_EQ(floatBits(held), floatBits(example.held));
    EXPECT_EQ(zetrix::displayFormat(held, separators), withSeparators(example.shown, separators));
}

// Combine pairs each example with each setting, so a new row in either table is tested against the
// whole of the other.
INSTANTIATE_TEST_SUITE_P(Table, WorkedExample, testing::Combine(testing::ValuesIn(kExamples), testing::ValuesIn(kSettings)),
                         [](const auto& info) {
                             // Both names are joined because either one alone would occur several
                             // times, and GoogleTest requires unique names.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// Failures of whole calculations: the class, the message, and where it arises.
struct Fault {
    const char* name;
    const char* a;
    Step step;
    const char* b;
    // The concrete class, checked by name because the handler catches the common base Exception.
    const char* className;
    const char* message;
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class CalculationFault : public testing::TestWithParam<Fault> {};

TEST_P(CalculationFault, FailsWithClassAndMessage)
{
    const Fault& f = GetParam();
    // The defaults are "." and ",", which is why "1,5" is among the faults.
    const Separators separators;
    try {
        const float result = calculate(f.step, f.a, f.b, separators);
        ADD_FAILURE() << "gave " << result;
    } catch (const zetrix::Exception& error) {
        EXPECT_STREQ(error.className(), f.className);
        EXPECT_EQ(error.message(), zetrix::test::u16(f.message));
    }
}

// The numbers decide where each calculation fails. 1e20 x 1e20 is 1e40, fine in working precision
// but beyond the largest float, about 3.4028235e38. The overflow bound is about 3.40282357e38, so
// 3.4028235e38 is held and 3.4028236e38 is not. 1e-45 is held as 2^-149, about 1.4e-45, so 1
// divided by it is 2^149, too large to hold. 1e1000 is a working value and fails at the hold;
// 1e4999 is not, and fails as a conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationFault,
    testing::Values(
        Fault{"product_1e20_by_1e20_overflows_at_hold", "1e20", Step::Multiply, "1e20", "EOverflow",
              "Floating point overflow"},
        Fault{"entry_1e1000_overflows_at_hold", "1e1000", Step::Hold, "", "EOverflow", "Floating point overflow"},
        Fault{"entry_3_4028236e38_overflows_at_hold", "3.4028236e38", Step::Hold, "", "EOverflow",
              "Floating point overflow"},
        Fault{"sum_of_largest_overflows", "3.4028235e38", Step::Add, "3.4028235e38", "EOverflow",
              "Floating point overflow"},
        Fault{"quotient_5_by_0", "5", Step::Divide, "0", "EZeroDivide", "Floating point division by zero"},
        Fault{"quotient_5_by_minus_0", "5", Step::Divide, "-0", "EZeroDivide", "Floating point division by zero"},
        Fault{"quotient_subnormal_by_0", "1e-45", Step::Divide, "0", "EZeroDivide", "Floating point division by zero"},
        Fault{"quotient_0_by_0", "0", Step::Divide, "0", "EInvalidOp", "Invalid floating point operation"},
        Fault{"quotient_minus_0_by_0", "-0", Step::Divide, "0", "EInvalidOp", "Invalid floating point operation"},
        Fault{"divisor_1e_minus_50_held_as_zero", "1", Step::Divide, "1e-50", "EZeroDivide",
              "Floating point division by zero"},
        Fault{"quotient_1_by_1e_minus_45_overflows_at_hold", "1", Step::Divide, "1e-45", "EOverflow",
              "Floating point overflow"},
        Fault{"second_entry_invalid", "1", Step::Add, "abc", "EConvertError", "'abc' is not a valid floating point value"},
        Fault{"comma_under_point_setting", "1,5", Step::Hold, "", "EConvertError",
              "'1,5' is not a valid floating point value"},
        Fault{"entry_1e4999_leaves_working_range", "1e4999", Step::Hold, "", "EConvertError",
              "'1e4999' is not a valid floating point value"},
        Fault{"entry_1e5000_digit_left_over", "1e5000", Step::Hold, "", "EConvertError",
              "'1e5000' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calculations that work, from the edge cases of entry and display.
struct Success {
    const char* name;
    const char* a;
    Step step;
    const char* b;
    // Used both for reading the entries and for showing the result; {} gives the default point and
    // comma.
    Separators separators;
    const char16_t* shown;
};

void PrintTo(const Success& s, std::ostream* os) { *os << s.name; }

class CalculationShows : public testing::TestWithParam<Success> {};

TEST_P(CalculationShows, Text)
{
    const Success& s = GetParam();
    EXPECT_EQ(zetrix::displayFormat(calculate(s.step, s.a, s.b, s.separators), s.separators), s.shown);
}

// 1e-45 is not exact as a float, but both operands are held as the same 2^-149, so the quotient is
// exactly 1. -1e-10 is held as a nonzero negative number, and -0 divided by 5 keeps its sign, yet
// both are shown without a minus.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationShows,
    testing::Values(
        Success{"quotient_1e_minus_45_by_itself", "1e-45", Step::Divide, "1e-45", {}, u"1.00"},
        Success{"blanks_around_12", " 12 ", Step::Hold, "", {}, u"12.00"},
        Success{"separator_alone", ".", Step::Hold, "", {}, u"0.00"},
        Success{"minus_separator", "-.", Step::Hold, "", {}, u"0.00"},
        Success{"exponent_letter_alone_5e", "5e", Step::Hold, "", {}, u"5.00"},
        Success{"dot_e5_zero", ".e5", Step::Hold, "", {}, u"0.00"},
        Success{"minus_0", "-0", Step::Hold, "", {}, u"0.00"},
        Success{"minus_1e_minus_10", "-1e-10", Step::Hold, "", {}, u"0.00"},
        Success{"tiny_1e_minus_4999", "1e-4999", Step::Hold, "", {}, u"0.00"},
        Success{"comma_setting_1_5", "1,5", Step::Hold, "", {u',', u' '}, u"1,50"},
        Success{"product_2_5_by_4", "2.5", Step::Multiply, "4", {}, u"10.00"},
        Success{"quotient_by_negative_zero_sign", "-0", Step::Divide, "5", {}, u"0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The geometry steps, each at the value where what it holds, or does not
// hold, decides the result.
struct GeometryCase {
    const char* name;
    // Deferred so that the step runs inside the test. A throw while the table itself is being
    // built would not be reported as the failure of a single case.
    std::function<float()> step;
    std::uint32_t heldBits;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class GeometryStep : public testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryStep, HoldsWhatItNames)
{
    EXPECT_EQ(floatBits(GetParam().step()), GetParam().heldBits);
}

// The case 4097 x 4097 x 3 tells a held intermediate product from an unheld one. 4097 x 4097 is
// 16785409, which is odd and above 2^24, so holding it would give 16785408 and a volume of
// 50356224. Unheld, the volume is 50356227, and the nearest float is 50356228, since floats are 4
// apart there. The expected literal 50356227.0f is rounded to that same float.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryStep,
    testing::Values(
        GeometryCase{"perimeter_3_5_and_4", [] { return zetrix::perimeter(3.5f, 4.0f); }, floatBits(15.0f)},
        GeometryCase{"rectangle_2_5_by_4", [] { return zetrix::rectangleArea(2.5f, 4.0f); }, floatBits(10.0f)},
        GeometryCase{"parallelogram_1_5_by_3", [] { return zetrix::parallelogramArea(1.5f, 3.0f); }, floatBits(4.5f)},
        GeometryCase{"triangle_5_by_3", [] { return zetrix::triangleArea(5.0f, 3.0f); }, floatBits(7.5f)},
        // Half the smallest subnormal is held as 0 (ties to even), so the
        // area is 0; unheld it would be 2^-130.
        GeometryCase{"triangle_halved_base_held", [] { return zetrix::triangleArea(0x1p-149f, 0x1p19f); }, 0u},
        // 3 x 2^-149 halved is 1.5 x 2^-149, held as 2 x 2^-149.
        GeometryCase{"triangle_halved_base_rounds_to_even", [] { return zetrix::triangleArea(0x3p-149f, 0x1p20f); },
                     floatBits(0x1p-128f)},
        // 1e30 x 1e30 is no float, but it is not held, so the volume is.
        GeometryCase{"cuboid_width_times_length_not_held", [] { return zetrix::cuboidVolume(1e30f, 1e30f, 1e-30f); },
                     floatBits(1e30f * (1e30f * 1e-30f))},
        GeometryCase{"cuboid_4097_4097_3", [] { return zetrix::cuboidVolume(4097.0f, 4097.0f, 3.0f); },
                     floatBits(50356227.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeometryFaults, OverflowAtTheHoldThatOverflows)
{
    // The sum of the sides is held first: 2 x 2e38 fails there, before it is doubled.
    EXPECT_THROW(zetrix::perimeter(2e38f, 2e38f), zetrix::EOverflow);
    EXPECT_THROW(zetrix::perimeter(1e38f, 1e38f), zetrix::EOverflow);  // 2e38 held, 4e38 is not
    // The same width times length as in the table, but a height of 1 does not bring it back into
    // range: 1e60 reaches the hold and fails.
    EXPECT_THROW(zetrix::cuboidVolume(1e30f, 1e30f, 1.0f), zetrix::EOverflow);
    // The division faults pass through quotient unchanged.
    EXPECT_THROW(zetrix::quotient(1.0f, 0.0f), zetrix::EZeroDivide);
    EXPECT_THROW(zetrix::quotient(0.0f, -0.0f), zetrix::EInvalidOp);
}

}  // namespace
