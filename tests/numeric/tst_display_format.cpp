// The display format: edge cases of the digits, the cut and both layouts, the
// separators, and a differential check of the number layout against an exact
// integer reference that rounds at the second decimal, halves away from zero.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "display_reference.h"
#include "numeric.h"
#include "numeric_test_support.h"

using zetrix::displayFormat;
using zetrix::Separators;
using zetrix::test::ascii;

namespace {

// Checks displayFormat in three ways: a table of floats with literal texts, a comparison of the
// number layout with an exact integer reference, and a check of the scientific layout that allows
// the last digit to be one off. kThresholdBits divides the floats between the last two, so both
// rest on the Threshold test. Those two need a 128-bit integer type and are left out without one;
// the sweeps over all floats also need ZETRIX_EXHAUSTIVE_TESTS.
constexpr Separators kPoint{u'.', u','};

struct FormatCase {
    // Also becomes the end of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    float value;
    Separators separators;
    std::u16string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in messages instead
// of the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class Format : public testing::TestWithParam<FormatCase> {};

TEST_P(Format, GivesText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(displayFormat(c.value, c.separators), c.text);
}

// Floats here are 2^36 = 68719476736 apart, so the next one is 1000000053026226176 and no float
// equals 10^18.
constexpr float kLargestBelowThreshold = 999999984306749440.0f;
constexpr float kLargest = 340282346638528859811704183484516925440.0f;

// A literal is first rounded to a float, and that float decides the text: 2.675f is about
// 2.67499995 and shows 2.67, while 0.125f is an exact tie and goes away from zero to 0.13.
INSTANTIATE_TEST_SUITE_P(
    Digits, Format,
    testing::Values(
        FormatCase{"zero", 0.0f, kPoint, u"0.00"},
        FormatCase{"negative_zero_no_minus", -0.0f, kPoint, u"0.00"},
        FormatCase{"one", 1.0f, kPoint, u"1.00"},
        FormatCase{"half", 0.5f, kPoint, u"0.50"},
        FormatCase{"second_decimal_0_05", 0.05f, kPoint, u"0.05"},
        FormatCase{"tie_away_0_125", 0.125f, kPoint, u"0.13"},
        FormatCase{"tie_away_minus_0_125", -0.125f, kPoint, u"-0.13"},
        FormatCase{"tie_away_0_375", 0.375f, kPoint, u"0.38"},
        FormatCase{"tie_away_2_625", 2.625f, kPoint, u"2.63"},
        FormatCase{"tie_away_1234567_875", 1234567.875f, kPoint, u"1,234,567.88"},
        FormatCase{"below_tie_2_675", 2.675f, kPoint, u"2.67"},
        FormatCase{"above_tie_0_045", 0.045f, kPoint, u"0.05"},
        FormatCase{"carry_999_996", 999.996f, kPoint, u"1,000.00"},
        FormatCase{"no_carry_999_995", 999.995f, kPoint, u"999.99"},
        FormatCase{"carry_9_999", 9.999f, kPoint, u"10.00"},
        FormatCase{"carry_0_999", 0.999f, kPoint, u"1.00"},
        FormatCase{"carry_0_995", 0.995f, kPoint, u"1.00"},
        FormatCase{"carry_99999_998", 99999.998f, kPoint, u"100,000.00"},
        FormatCase{"cut_at_first_digit_rounds_up_0_006", 0.006f, kPoint, u"0.01"},
        FormatCase{"cut_at_first_digit_rounds_up_minus_0_006", -0.006f, kPoint, u"-0.01"},
        FormatCase{"cut_at_first_digit_vanishes_0_0049", 0.0049f, kPoint, u"0.00"},
        FormatCase{"vanishing_negative_no_minus_0_004", -0.004f, kPoint, u"0.00"},
        FormatCase{"vanishing_negative_no_minus_1e_minus_10", -1e-10f, kPoint, u"0.00"},
        FormatCase{"negative_0_0051", -0.0051f, kPoint, u"-0.01"},
        FormatCase{"smallest_subnormal", 0x1p-149f, kPoint, u"0.00"},
        FormatCase{"negative_smallest_subnormal", -0x1p-149f, kPoint, u"0.00"},
        FormatCase{"largest_subnormal", 0x0.fffffep-126f, kPoint, u"0.00"},
        FormatCase{"smallest_normal", 0x1p-126f, kPoint, u"0.00"},
        FormatCase{"decimal_exponent_estimate_too_small_1000", 1000.0f, kPoint, u"1,000.00"},
        FormatCase{"group_none_123", 123.0f, kPoint, u"123.00"},
        FormatCase{"group_one_1234", 1234.0f, kPoint, u"1,234.00"},
        FormatCase{"group_two_digits_12345", 12345.0f, kPoint, u"12,345.00"},
        FormatCase{"group_three_digits_123456", 123456.0f, kPoint, u"123,456.00"},
        FormatCase{"integer_padded_with_zeros_1e10", 1e10f, kPoint, u"10,000,000,000.00"},
        FormatCase{"powers_of_two_2p24", 16777216.0f, kPoint, u"16,777,216.00"},
        FormatCase{"largest_below_threshold", kLargestBelowThreshold, kPoint, u"999,999,984,306,749,440.00"},
        FormatCase{"largest_below_threshold_negative_27_chars", -kLargestBelowThreshold, kPoint,
                   u"-999,999,984,306,749,440.00"},
        FormatCase{"scientific_smallest_above_threshold", 1000000053026226176.0f, kPoint, u"1.00000005302622618E18"},
        FormatCase{"scientific_2p64", 0x1p64f, kPoint, u"1.84467440737095516E19"},
        FormatCase{"scientific_trailing_zeros_dropped_2p100", 0x1p100f, kPoint, u"1.2676506002282294E30"},
        FormatCase{"scientific_divided_by_ten_1_295152724368583e22", 1.295152724368583e22f, kPoint,
                   u"1.29515272436858308E22"},
        FormatCase{"scientific_largest", kLargest, kPoint, u"3.4028234663852886E38"},
        FormatCase{"scientific_largest_negative", -kLargest, kPoint, u"-3.4028234663852886E38"},
        FormatCase{"infinity", INFINITY, kPoint, u"INF"},
        FormatCase{"negative_infinity", -INFINITY, kPoint, u"-INF"},
        FormatCase{"nan", NAN, kPoint, u"NAN"}),
    [](const auto& info) { return std::string(info.param.name); });

// A separator of 0 is left out, not replaced: 1234.5 without a decimal separator reads 1,23450,
// and zero reads 000. The scientific layout uses the decimal separator but does no grouping.
INSTANTIATE_TEST_SUITE_P(
    Separators, Format,
    testing::Values(
        FormatCase{"comma_space_0_3", 0.3f, Separators{u',', u' '}, u"0,30"},
        FormatCase{"comma_space_123456792", 123456792.0f, Separators{u',', u' '}, u"123 456 792,00"},
        FormatCase{"comma_space_carry_999_996", 999.996f, Separators{u',', u' '}, u"1 000,00"},
        FormatCase{"comma_space_scientific_1e20", 1e20f, Separators{u',', u' '}, u"1,00000002004087734E20"},
        FormatCase{"tilde_question_grouped", 1234567.875f, Separators{u'~', u'?'}, u"1?234?567~88"},
        FormatCase{"tilde_question_zero", -0.0f, Separators{u'~', u'?'}, u"0~00"},
        FormatCase{"tilde_question_scientific", -1e20f, Separators{u'~', u'?'}, u"-1~00000002004087734E20"},
        FormatCase{"no_break_space_thousands", 1234.5f, Separators{u',', u'\u00A0'}, u"1\u00A0234,50"},
        FormatCase{"empty_thousands_no_grouping", 1234567.875f, Separators{u'.', 0}, u"1234567.88"},
        FormatCase{"empty_thousands_longest", -kLargestBelowThreshold, Separators{u'.', 0}, u"-999999984306749440.00"},
        FormatCase{"empty_decimal_no_separator", 1234.5f, Separators{0, u','}, u"1,23450"},
        FormatCase{"empty_decimal_zero", 0.0f, Separators{0, u','}, u"000"},
        FormatCase{"empty_decimal_scientific", 1e20f, Separators{0, u','}, u"100000002004087734E20"},
        FormatCase{"empty_both", 1234.5f, Separators{0, 0}, u"123450"}),
    [](const auto& info) { return std::string(info.param.name); });

#if ZETRIX_HAS_DISPLAY_REFERENCE

// Only for magnitudes below 10^18, the limit of hundredths. Both of kPoint's separators are ASCII,
// so ascii loses nothing here.
std::string referenceText(float value) { return ascii(zetrix::test::exactNumberLayout(value, kPoint)); }

// Positive floats sort like their bit patterns, so every pattern below this one is a float under
// 10^18, and those from here to 0x7F7FFFFF are the finite floats above it. The exponent field is
// 186 and the full significand 0xDE0B6C, which gives 14551916 x 2^36.
constexpr std::uint32_t kThresholdBits = 0x5D5E0B6C;  // 1000000053026226176, the first float >= 1e18

// The sweeps below split the floats where the layout changes.
TEST(Threshold, LayoutChangesAtTheFirstFloatFrom1e18)
{
    EXPECT_EQ(ascii(displayFormat(std::bit_cast<float>(kThresholdBits - 1), kPoint)).find('E'), std::string::npos);
    EXPECT_NE(ascii(displayFormat(std::bit_cast<float>(kThresholdBits), kPoint)).find('E'), std::string::npos);
    EXPECT_NE(ascii(displayFormat(-std::bit_cast<float>(kThresholdBits), kPoint)).find('E'), std::string::npos);
}

// Checks one value and its negative; reports at most a few mismatches.
struct Checker {
    int mismatches = 0;
    void check(float v)
    {
        // For zero this covers -0.0 too, which must show no minus.
        for (float value : {v, -v}) {
            const std::string expected = referenceText(value);
            const std::string actual = ascii(displayFormat(value, kPoint));
            // The counter moves only on a mismatch and keeps counting after the tenth message, so
            // the caller's final check sees the full number.
            if (actual != expected && ++mismatches <= 10)
                ADD_FAILURE() << std::hexfloat << value << std::defaultfloat << " (" << value << "): shows " << actual
                              << ", exactly rounded " << expected;
        }
    }
    // Expects v to be positive and below the threshold, since v itself is checked without a guard.
    void checkWithNeighbours(float v)
    {
        check(v);
        check(std::nextafter(v, 0.0f));
        // Keeps the upper neighbour inside the reference's range: for kLargestBelowThreshold the
        // next pattern is kThresholdBits, so that step is skipped.
        if (std::bit_cast<std::uint32_t>(v) + 1 < kThresholdBits)
            check(std::nextafter(v, INFINITY));
    }
};

TEST(Differential, NumberLayoutIsExactlyRoundedOnRandomSample)
{
    // A fixed seed repeats the same engine output everywhere, but the standard leaves the
    // algorithm of uniform_int_distribution open, so the sample can differ between standard
    // libraries.
    constexpr std::uint64_t seed = 1295152724;
    std::cout << "seed " << seed << '\n';
    std::mt19937_64 random(seed);
    auto pick = [&](std::uint64_t low, std::uint64_t high) {
        return std::uniform_int_distribution<std::uint64_t>(low, high)(random);
    };
    Checker checker;

    // Every magnitude alike: a random exponent field, then a random fraction.
    for (int n = 0; n < 300000; ++n) {
        // Field 186 is the threshold's own, so some patterns drawn there lie above it and are
        // skipped. Fields 0 to 118 hold values below 2^-8, which show as 0.00; the loops further
        // down aim at the values where the decimals matter.
        const std::uint32_t bits = std::uint32_t(pick(0, 186) << 23 | pick(0, 0x7FFFFF));
        if (bits < kThresholdBits)
            checker.check(std::bit_cast<float>(bits));
    }
    // Subnormals, and the neighbourhood of zero.
    for (int n = 0; n < 20000; ++n)
        checker.check(std::bit_cast<float>(std::uint32_t(pick(0, 0x7FFFFF))));
    // Exact ties at the second decimal (x.125, x.375, x.625, x.875) and their
    // neighbours; below 2^21 those are floats.
    for (int n = 0; n < 100000; ++n) {
        // The whole part takes at most 21 bits and the eighths three more, so the sum fits a
        // float's 24 bits exactly. Picks of 5 and 2 give 5 + 5/8 = 5.625, a true tie at 562.5
        // hundredths.
        const float tie = float(pick(0, (1u << 21) - 1)) + float(2 * pick(0, 3) + 1) / 8.0f;
        checker.checkWithNeighbours(tie);
    }
    // Floats nearest to decimal halves that are not floats (x.xx5), and their
    // neighbours, at every magnitude where decimals still exist.
    for (int n = 0; n < 100000; ++n) {
        // Drawing the power of two first gives small and large whole parts an equal share.
        const std::uint64_t scale = std::uint64_t(1) << pick(0, 24);
        // An odd number of two-hundredths always ends on a half hundredth: 2 + 135/200 is 2.675.
        // The narrowing to float then moves most of these slightly to one side of the tie, and the
        // layout must follow the float.
        const long double half = (long double)(pick(0, scale)) + (long double)(2 * pick(0, 99) + 1) / 200.0L;
        checker.checkWithNeighbours(float(half));
    }
    // The top of the number layout.
    std::uint32_t top = kThresholdBits;
    // The decrement comes first, so the threshold itself, which has the scientific layout, is not
    // compared.
    for (int n = 0; n < 1000; ++n)
        checker.check(std::bit_cast<float>(--top));
    // Powers of two and ten.
    for (int e = -149; e < 60; ++e)
        checker.checkWithNeighbours(std::ldexp(1.0f, e));
    // Ends at 10^17, as the loop above ends at 2^59: the next powers, 10^18 and 2^60, are outside
    // the range the reference accepts.
    for (int e = -45; e < 18; ++e)
        checker.checkWithNeighbours(std::pow(10.0f, float(e)));
    EXPECT_EQ(checker.mismatches, 0);
}

#if ZETRIX_EXHAUSTIVE_TESTS
// Every float below the threshold; minutes, so only in the exhaustive build.
TEST(AllFloats, NumberLayoutIsExactlyRounded)
{
    // hardware_concurrency may return 0; without the max no worker would start and the test would
    // pass having checked nothing.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> mismatches{0};
    // Starts above every pattern checked, so the first mismatch found always lowers it.
    std::atomic<std::uint32_t> firstMismatch{kThresholdBits};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while the worker runs. The rest is
        // captured by reference, which holds because the workers are joined before those variables
        // go away.
        workers.emplace_back([&, t] {
            // Each worker strides through its own patterns: with 8 threads, worker 3 takes 3, 11,
            // 19 and so on. Every pattern is visited once and no work queue is needed.
            for (std::uint32_t bits = t; bits < kThresholdBits; bits += threads) {
                for (std::uint32_t sign : {0u, 0x80000000u}) {
                    const float value = std::bit_cast<float>(bits | sign);
                    if (ascii(displayFormat(value, kPoint)) != referenceText(value)) {
                        ++mismatches;
                        std::uint32_t seen = firstMismatch.load();
                        // An atomic minimum: a failed exchange reloads seen, and the loop ends
                        // once this pattern is stored or another worker has stored one no larger.
                        while (bits < seen && !firstMismatch.compare_exchange_weak(seen, bits)) {
                        }
                    }
                }
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(mismatches.load(), 0u) << "first at bits " << std::hex << firstMismatch.load();
}
#endif

// Above the threshold a float is a whole number below 2^128, so its exact
// value fits an unsigned __int128. The shown digits, completed to 18, must be
// within one unit of the 18th digit of the exactly rounded value (the two
// roundings of the scaling may move that digit by one). Returns whether the
// 18th digit differs from the exactly rounded one; fails on a worse text.
bool checkScientific(float value)
{
    using u128 = unsigned __int128;
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    // Needs a finite float from the threshold up: the implicit bit is set without a test for
    // subnormals, and the shift must not be negative. Fields 186 to 254 give shifts of 36 to 104,
    // and 24 bits shifted by 104 just fill the 128. The sign is dropped here and checked on the
    // text.
    const u128 exact = u128((bits & 0x7FFFFF) | 0x800000) << (((bits >> 23) & 0xFF) - 150);

    const std::string text = ascii(displayFormat(value, kPoint));
    const std::size_t e = text.find('E');
    const bool negative = text[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    EXPECT_EQ(negative, std::signbit(value)) << text;
    EXPECT_NE(e, std::string::npos) << text;
    // EXPECT_NE does not stop the function, and the positions below would be computed from npos.
    if (e == std::string::npos)
        return false;
    // A sign, 18 digits, a separator, the E and two exponent digits make 23. The exponent runs
    // from 18 to 38, so it has two digits.
    EXPECT_LE(text.size(), 23u) << text;
    EXPECT_EQ(text.size() - e - 1, 2u) << text;
    std::string digits = text.substr(first, 1);
    // A text with a single digit before the E has no separator to skip.
    if (e > first + 1) {
        EXPECT_EQ(text[first + 1], '.') << text;
        digits += text.substr(first + 2, e - first - 2);
    }
    EXPECT_NE(digits[0], '0') << text;
    EXPECT_TRUE(digits.size() <= 18 && digits.back() != '0') << text;
    // Padding must follow the check for dropped trailing zeros. 2^100 shows 17 digits,
    // 1.2676506002282294, and becomes 126765060022822940, so that its last place is the 18th
    // digit.
    digits.resize(18, '0');
    const int power = std::stoi(text.substr(e + 1));  // value = d.ddd x 10^power

    u128 unit = 1;  // 10^(power - 17), the place of the 18th digit
    for (int i = 0; i < power - 17; ++i)
        unit *= 10;
    const u128 shown = std::stoull(digits);
    // For 1000000053026226176 the power is 18 and the unit 10: the quotient 100000005302622617
    // with remainder 6 rounds up to ...618, as the table's text has it.
    const u128 rounded = exact / unit + (2 * (exact % unit) >= unit ? 1 : 0);
    // Written with additions because the values are unsigned and a difference could wrap around.
    EXPECT_TRUE(shown + 1 >= rounded && shown <= rounded + 1) << text;
    return shown != rounded;
}

TEST(ScientificLayout, EighteenDigitsWithinOneOfExactRounding)
{
    constexpr std::uint64_t seed = 3402823466;
    std::cout << "seed " << seed << '\n';
    std::mt19937_64 random(seed);
    int differing = 0, checked = 0;
    auto check = [&](std::uint32_t bits) {
        // The bool adds 0 or 1, so this counts the texts that are one digit off; they are printed
        // at the end and not asserted, while worse ones fail inside checkScientific.
        differing += checkScientific(std::bit_cast<float>(bits));
        differing += checkScientific(-std::bit_cast<float>(bits));
        checked += 2;
    };
    for (int n = 0; n < 200000; ++n)
        check(std::uniform_int_distribution<std::uint32_t>(kThresholdBits, 0x7F7FFFFF)(random));
    for (std::uint32_t bits = kThresholdBits; bits < kThresholdBits + 1000; ++bits)
        check(bits);
    // Walks down 1000 patterns from 0x7F7FFFFF, the largest finite float.
    for (std::uint32_t bits = 0x7F7FFFFF; bits > 0x7F7FFFFF - 1000; --bits)
        check(bits);
    // How often the two roundings move the last digit is no rule; the row
    // scientific_divided_by_ten_1_295152724368583e22 pins one such text.
    std::cout << differing << " of " << checked << " texts end one away from the exactly rounded digit\n";
}

#if ZETRIX_EXHAUSTIVE_TESTS
// Every float from the threshold up; about a minute.
TEST(AllFloats, ScientificEighteenDigitsWithinOneOfExactRounding)
{
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> differing{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Counted locally and added once at the end, so the workers do not contend for the
            // atomic on every float.
            std::uint64_t own = 0;
            // Stops before 0x7F800000, the pattern of infinity, whose text has no exponent.
            for (std::uint32_t bits = kThresholdBits + t; bits < 0x7F800000; bits += threads)
                own += checkScientific(std::bit_cast<float>(bits));
            differing += own;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::cout << differing.load() << " texts end one away from the exactly rounded digit\n";
}
#endif

#endif  // ZETRIX_HAS_DISPLAY_REFERENCE

}  // namespace
