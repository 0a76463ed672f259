// The number entry: which texts are numbers, their exact working values, the
// failure that quotes the text, and a differential check against glibc's
// correctly rounded strtold where the entry promises correct rounding.
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "numeric.h"
#include "numeric_test_support.h"

using namespace std::string_literals;
using zetrix::enterNumber;
using zetrix::EConvertError;
using zetrix::Extended80;
using zetrix::Separators;
using zetrix::test::W;
using zetrix::test::workingBits;
using zetrix::Working;

namespace {

// The decimal separator comes first, then the thousands separator. The second is not accepted in
// an entry: "1,000" fails under kPoint and "1?000" under kTilde.
constexpr Separators kPoint{u'.', u','};
constexpr Separators kComma{u',', u' '};
constexpr Separators kTilde{u'~', u'?'};
// A decimal separator of 0 means there is none: "15" is still read, but "1.5" and a lone "." are
// refused.
constexpr Separators kNoDecimal{0, u','};

std::u16string repeated(std::size_t count, char16_t c) { return std::u16string(count, c); }

struct ValidCase {
    const char* name;
    std::u16string text;
    Separators separators;
    long double value;  // exact in the working precision; compared by bit pattern, so the sign of zero counts
};

void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }

class ValidText : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidText, GivesExactWorkingValue)
{
    const ValidCase& c = GetParam();
    EXPECT_EQ(workingBits(enterNumber(c.text, c.separators)), workingBits(W(c.value)));
}

// Values that a decimal literal could not give exactly are written in hex. 0.1 repeats the digit C
// without end; what follows the 64th bit is more than half a unit, so the last digit becomes D.
// 2^64 + 1 and 2^64 + 3 need 65 bits, and both are ties that go to an even significand, 2^64 and
// 2^64 + 4. A separator without digits counts as zero, and an exponent letter without digits adds
// nothing. The decimal separator takes precedence over other meanings of its character: with e as
// separator, "1e5" is 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidText,
    testing::Values(
        ValidCase{"plain_12", u"12", kPoint, 12.0L},
        ValidCase{"blanks_around_12", u" 12 ", kPoint, 12.0L},
        ValidCase{"many_blanks_around_12", u"     12   ", kPoint, 12.0L},
        ValidCase{"separator_alone_is_zero", u".", kPoint, 0.0L},
        ValidCase{"plus_separator_is_zero", u"+.", kPoint, 0.0L},
        ValidCase{"minus_separator_is_negative_zero", u"-.", kPoint, -0.0L},
        ValidCase{"minus_0_is_negative_zero", u"-0", kPoint, -0.0L},
        ValidCase{"minus_point_0_is_negative_zero", u"-.0", kPoint, -0.0L},
        ValidCase{"plus_sign_12", u"+12", kPoint, 12.0L},
        ValidCase{"trailing_separator_5", u"5.", kPoint, 5.0L},
        ValidCase{"leading_separator_0_5", u".5", kPoint, 0.5L},
        ValidCase{"exponent_letter_alone_5e", u"5e", kPoint, 5.0L},
        ValidCase{"exponent_plus_alone_5E_plus", u"5E+", kPoint, 5.0L},
        ValidCase{"exponent_minus_alone_5e_minus", u"5e-", kPoint, 5.0L},
        ValidCase{"separator_exponent_dot_e7_zero", u".e7", kPoint, 0.0L},
        ValidCase{"separator_exponent_dot_e5_zero", u".e5", kPoint, 0.0L},
        ValidCase{"leading_zeros_007", u"007", kPoint, 7.0L},
        ValidCase{"exponent_leading_zeros_1e_plus_0000000001", u"1e+0000000001", kPoint, 10.0L},
        ValidCase{"exponent_upper_case_2E3", u"2E3", kPoint, 2000.0L},
        ValidCase{"exponent_negative_25e_minus_1", u"25e-1", kPoint, 2.5L},
        ValidCase{"fraction_and_exponent_1_5e2", u"1.5e2", kPoint, 150.0L},
        ValidCase{"correctly_rounded_0_1", u"0.1", kPoint, 0xCCCCCCCCCCCCCCCDp-67L},
        ValidCase{"correctly_rounded_0_3", u"0.3", kPoint, 0x999999999999999Ap-65L},
        ValidCase{"nineteen_nines_exact", u"9999999999999999999", kPoint, 9999999999999999999.0L},
        ValidCase{"accumulation_ties_to_even_2p64_plus_1", u"18446744073709551617", kPoint, 0x1p64L},
        ValidCase{"accumulation_ties_to_even_2p64_plus_3", u"18446744073709551619", kPoint, 0x1p64L + 4.0L},
        ValidCase{"exact_1e27", u"1e27", kPoint, 1e27L},
        ValidCase{"largest_float_text", u"3.4028235e38", kPoint, 0xFFFFFF2A6D7FC1BFp+64L},
        ValidCase{"tiny_1e_minus_4999_is_zero", u"1e-4999", kPoint, 0.0L},
        ValidCase{"tiny_negative_keeps_sign", u"-1e-4999", kPoint, -0.0L},
        ValidCase{"comma_setting_1_5", u"1,5", kComma, 1.5L},
        ValidCase{"comma_setting_exponent", u"-1,25e1", kComma, -12.5L},
        ValidCase{"tilde_setting_3_25", u"3~25", kTilde, 3.25L},
        ValidCase{"no_separator_setting_digits", u"15", kNoDecimal, 15.0L},
        ValidCase{"no_separator_setting_exponent", u"15e1", kNoDecimal, 150.0L},
        ValidCase{"blank_as_separator_setting", u" 1 5 ", Separators{u' ', u','}, 1.5L},
        ValidCase{"letter_e_as_separator_setting", u"1e5", Separators{u'e', u','}, 1.5L},
        ValidCase{"long_text_100000_zeros", repeated(100000, u'0'), kPoint, 0.0L},
        ValidCase{"long_text_12_and_blanks", u"12" + repeated(99998, u' '), kPoint, 12.0L},
        ValidCase{"long_text_fraction_power_below_minus_5120", u"0." + repeated(99997, u'0') + u"1", kPoint, 0.0L},
        ValidCase{"long_text_fraction_zeros_negative", u"-0." + repeated(99996, u'0') + u"1", kPoint, -0.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// Power p = -5120 with a mantissa whose value would be far from zero still
// gives zero: the factor tables end there.
TEST(PowerLimit, FromMinus5120ZeroOutright)
{
    const std::u16string nines = repeated(200, u'9');  // N about 1e200
    // The power p is the written exponent less the digits after the separator: -4920 - 200 =
    // -5120. The value itself, about 10^-4920, would still fit as a working subnormal, so the zero
    // comes from the limit on p and not from underflow.
    EXPECT_EQ(workingBits(enterNumber(u"0." + nines + u"e-4920", kPoint)), workingBits(Working()));  // p = -5120
    const Working justAbove = enterNumber(u"0." + nines + u"e-4919", kPoint);                  // p = -5119
    EXPECT_GT(justAbove, Working());
    // 2^-16000 is roughly 10^-4816, far above the entered 10^-4919. The two bounds show only that
    // the result is tiny and not zero.
    EXPECT_LT(justAbove, W(0x1p-16000L));
}

TEST(WorkingRange, LargeExponentsPassButCannotBeHeld)
{
    // Leading zeros do not use up the digits an exponent may have, so 0500 is read as 500.
    EXPECT_EQ(workingBits(enterNumber(u"1e0500", kPoint)), workingBits(enterNumber(u"1e500", kPoint)));
    // Each factor and product is rounded, so these are near, not exact.
    for (const char16_t* text : {u"1e500", u"1e1000", u"1e4932"}) {
        const long double expected = std::strtold(zetrix::test::ascii(text).c_str(), nullptr);
        const long double entered = zetrix::test::toLongDouble(enterNumber(text, kPoint));
        // The error is taken relative to the expected value, as the magnitudes run from 10^500 to
        // 10^4932. The limit of 1e-17 is about 92 times 2^-63, the spacing of working values just
        // above 1, which leaves room for several roundings.
        EXPECT_LT(std::fabs(entered / expected - 1.0L), 1e-17L) << zetrix::test::ascii(text);
    }
    // The entry has to succeed here: had it failed, the class would be EConvertError and not
    // EOverflow.
    EXPECT_THROW(zetrix::hold(enterNumber(u"1e1000", kPoint)), zetrix::EOverflow);
    // Below the working range a value becomes subnormal, then zero.
    const Extended80 subnormal = encode(enterNumber(u"1e-4940", kPoint));
    // A biased exponent of 0 with a nonzero significand marks a subnormal. The smallest normal
    // working value is 2^-16382, about 3.4e-4932, so 1e-4940 falls below it but well above the
    // smallest subnormal. Comparing the whole field with 0 also checks that the sign bit is clear.
    EXPECT_EQ(subnormal.signExponent, 0);
    EXPECT_NE(subnormal.significand, 0u);
}

struct InvalidCase {
    const char* name;
    std::u16string text;
    Separators separators;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class InvalidText : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidText, FailsQuotingTheWholeText)
{
    const InvalidCase& c = GetParam();
    try {
        // A value too large for the working range must arrive as EConvertError as well. An
        // EOverflow would pass the handler below and fail the test.
        const Working value = enterNumber(c.text, c.separators);
        ADD_FAILURE() << "accepted as " << workingBits(value);
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.className(), "EConvertError");
        // The text is quoted untrimmed and compared with its length, so blanks at the ends and
        // embedded NULs must all be in the message.
        EXPECT_EQ(error.message(), u"'" + c.text + u"' is not a valid floating point value");
    }
}

// The exponent stops at 4999: 1e-4999 is read as zero, but 1e-5000 is refused although its value
// is smaller still. The largest working value is about 1.19e4932, so 1e4932 is read and 1e4933 is
// not. Digits after the separator are gathered into the same large number as those before it, so
// "0." with 5000 nines overflows although its value is almost 1. Texts with a NUL need the s
// suffix; without it the string would end at the NUL, and "12\0" would become the valid "12".
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidText,
    testing::Values(
        InvalidCase{"empty", u"", kPoint},
        InvalidCase{"three_blanks", u"   ", kPoint},
        InvalidCase{"lone_plus", u"+", kPoint},
        InvalidCase{"lone_minus", u"-", kPoint},
        InvalidCase{"blanks_and_minus", u"  -  ", kPoint},
        InvalidCase{"tab_before", u"\t12", kPoint},
        InvalidCase{"tab_after", u"12\t", kPoint},
        InvalidCase{"no_break_space_before", u"\u00A012", kPoint},
        InvalidCase{"no_break_space_after", u"12\u00A0", kPoint},
        InvalidCase{"line_break_after", u"12\n", kPoint},
        InvalidCase{"carriage_return_after", u"12\r", kPoint},
        InvalidCase{"blank_inside_1_000", u"1 000", kPoint},
        InvalidCase{"thousands_separator_1,000", u"1,000", kPoint},
        InvalidCase{"grouped_display_text", u"1,234.50", kPoint},
        InvalidCase{"two_separators_1.2.3", u"1.2.3", kPoint},
        InvalidCase{"two_signs", u"+-5", kPoint},
        InvalidCase{"blank_after_sign", u"- 5", kPoint},
        InvalidCase{"blank_before_exponent", u"5 e3", kPoint},
        InvalidCase{"blank_after_exponent_letter", u"5e 3", kPoint},
        InvalidCase{"fractional_exponent", u"1e5.5", kPoint},
        InvalidCase{"exponent_without_mantissa", u"e5", kPoint},
        InvalidCase{"sign_and_exponent_only", u"-e5", kPoint},
        InvalidCase{"two_exponent_signs", u"1e+-5", kPoint},
        InvalidCase{"two_exponent_letters", u"1e5e5", kPoint},
        InvalidCase{"hexadecimal", u"0x1F", kPoint},
        InvalidCase{"infinity_word", u"INF", kPoint},
        InvalidCase{"nan_word", u"NAN", kPoint},
        InvalidCase{"letters", u"abc", kPoint},
        InvalidCase{"comma_under_point_setting", u"1,5", kPoint},
        InvalidCase{"point_under_comma_setting", u"1.5", kComma},
        InvalidCase{"point_under_tilde_setting", u"1.5", kTilde},
        InvalidCase{"thousands_under_tilde_setting", u"1?000", kTilde},
        InvalidCase{"separator_under_no_separator_setting", u"1.5", kNoDecimal},
        InvalidCase{"lone_point_under_no_separator_setting", u".", kNoDecimal},
        InvalidCase{"overflow_1e4999", u"1e4999", kPoint},
        InvalidCase{"overflow_1e4933", u"1e4933", kPoint},
        InvalidCase{"exponent_digit_left_over_1e5000", u"1e5000", kPoint},
        InvalidCase{"exponent_digit_left_over_1e_minus_5000", u"1e-5000", kPoint},
        InvalidCase{"exponent_digit_left_over_1e_plus_05000", u"1e+05000", kPoint},
        InvalidCase{"exponent_digits_left_over_1e99999", u"1e99999", kPoint},
        InvalidCase{"mantissa_overflow_5000_digits", repeated(5000, u'9'), kPoint},
        InvalidCase{"mantissa_overflow_after_separator", u"0." + repeated(5000, u'9'), kPoint},
        InvalidCase{"mantissa_overflow_100000_digits", repeated(100000, u'1'), kPoint},
        InvalidCase{"long_text_100000_letters", repeated(100000, u'a'), kPoint},
        InvalidCase{"long_text_blank_then_digit", u"1" + repeated(99998, u' ') + u"1", kPoint},
        InvalidCase{"embedded_nul_after", u"12\0"s, kPoint},
        InvalidCase{"embedded_nul_inside", u"1\0002"s, kPoint},
        InvalidCase{"nul_alone", u"\0"s, kPoint},
        InvalidCase{"surrogate_pair", u"1\U0001F600", kPoint},
        InvalidCase{"lone_high_surrogate", std::u16string(1, char16_t(0xD800)), kPoint},
        InvalidCase{"lone_low_surrogate_after_digits", u"12" + std::u16string(1, char16_t(0xDC00)), kPoint},
        InvalidCase{"polish_letters", u"zażółć", kPoint},
        InvalidCase{"polish_unit_after_number", u"5zł", kPoint},
        InvalidCase{"fullwidth_digits", u"\uFF11\uFF12", kPoint},
        InvalidCase{"arabic_indic_digit", u"\u0663", kPoint},
        InvalidCase{"unicode_minus_sign", u"\u22125", kPoint},
        InvalidCase{"superscript_two", u"2\u00B2", kPoint}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and some names
        // here hold "." or ",": two_separators_1.2.3 becomes two_separators_1_2_3. Names that
        // differ only in such characters would become duplicates, which GoogleTest rejects.
        std::string name = info.param.name;
        // The loop takes each character by reference, to change it in place. The cast to unsigned
        // char is needed because isalnum is undefined for negative values other than EOF.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(InvalidTextMessage, WhatIsTheMessageInUtf8)
{
    try {
        // Reading would skip the leading blank, yet the message must quote it. The letter ł is
        // U+0142, two bytes in UTF-8, C5 82; the tab stays one byte.
        enterNumber(u" zł\t", kPoint);
        ADD_FAILURE() << "accepted";
    } catch (const zetrix::Exception& error) {
        EXPECT_STREQ(error.what(), "' z\xC5\x82\t' is not a valid floating point value");
    }
}

// glibc's strtold rounds correctly; the entry must agree wherever N is exact
// (up to 19 significant digits) and one exact factor 10^|p| (|p| <= 27) is
// applied, since one rounded operation on exact operands is correctly rounded.
TEST(Differential, AgreesWithStrtoldUpTo19DigitsAndPower27)
{
    if (!zetrix::test::kLongDoubleIsExtended)
        GTEST_SKIP() << "strtold is no reference where long double is not the x87 format";
    // A fixed seed makes a failure repeatable, though only with the same standard library: the
    // engine's sequence is prescribed, but the algorithm of uniform_int_distribution is not.
    constexpr std::uint64_t seed = 20240611;
    std::cout << "seed " << seed << '\n';
    std::mt19937_64 random(seed);
    // strtold takes its decimal point from LC_NUMERIC. Under a locale with a comma it would stop
    // at the ".", and the check of end below would fail. The setting holds for the whole process
    // and is not put back afterwards.
    std::setlocale(LC_NUMERIC, "C");
    // Both bounds are included. Every call advances the one shared engine, so adding or removing a
    // draw changes all the texts that follow.
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    int mismatches = 0;
    // Stopping at 20 mismatches keeps a general error from printing hundreds of thousands of
    // failures.
    for (int n = 0; n < 300000 && mismatches < 20; ++n) {
        // The largest number of 19 digits, 10^19 - 1, is below 2^64 (about 1.8 x 10^19), so N fits
        // the 64-bit significand without rounding.
        const int digits = pick(1, 19);
        std::string mantissa;
        // The first digit is 1 to 9, so N is never zero and has exactly the drawn number of
        // significant digits.
        for (int i = 0; i < digits; ++i)
            mantissa += char('0' + pick(i == 0 ? 1 : 0, 9));
        // One text in four gets one to five zeros in front. They lengthen the text but leave N as
        // it was.
        const int leadingZeros = pick(0, 3) == 0 ? pick(1, 5) : 0;
        mantissa.insert(0, std::string(leadingZeros, '0'));
        // This may reach the whole length of the mantissa, which leaves nothing before the point,
        // as in ".123".
        const int fractionDigits = pick(0, 4) == 0 ? 0 : pick(0, int(mantissa.size()));
        // 10^27 is 5^27 x 2^27, and 5^27 is below 2^63, so the factor is exact in 64 bits; 5^28
        // would need 66.
        const int power = pick(-27, 27);
        // The written exponent makes up for the shifted point. With mantissa 1234, two fraction
        // digits and power 5 it is 7, and 12.34e7 is 1234 x 10^5.
        const int exponent = power + fractionDigits;

        std::string text = pick(0, 1) ? "-" : "";
        text += mantissa.substr(0, mantissa.size() - fractionDigits);
        // About one text in ten without fraction digits still ends its mantissa with a bare point;
        // substr at the full length gives an empty string there.
        if (fractionDigits > 0 || pick(0, 9) == 0)
            text += '.' + mantissa.substr(mantissa.size() - fractionDigits);
        // An exponent of zero is mostly left out but sometimes written as e0 or E0, so both forms
        // are tried.
        if (exponent != 0 || pick(0, 9) == 0)
            text += (pick(0, 1) ? "e" : "E") + std::to_string(exponent);

        errno = 0;
        char* end = nullptr;
        const long double expected = std::strtold(text.c_str(), &end);
        // strtold must have read the whole text, or its value would be no reference. ASSERT ends
        // the test here, as the comparison below would mean nothing.
        ASSERT_EQ(*end, '\0') << text;
        const Working actual = enterNumber(zetrix::test::u16(text), kPoint);
        if (workingBits(actual) != workingBits(W(expected))) {
            ++mismatches;
            ADD_FAILURE() << text << ": entry " << workingBits(actual) << ", strtold " << workingBits(W(expected));
        }
    }
}

}  // namespace
