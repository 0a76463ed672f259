// Fuzzes the display format. Input: four bytes, the bits of a held value
// (little-endian; infinities and NaNs are skipped, a held value is never one);
// four more bytes, when present, give one more separator pair of any two
// UTF-16 units. Each value is shown under every pair of fuzz::separatorPairs.
// Rules checked:
//   - below 10^18 the number layout, equal to the exact value rounded at the
//     second decimal with halves away from zero (an integer reference), grouped
//     by three, and at most 27 characters;
//   - from 10^18 on the scientific layout: [-]d[<decimal>digits]Edd, no trailing
//     zero, at most 23 characters, within one unit of the 18th significant digit
//     of the exact value plus its rounding;
//   - no "-" before a zero, and only digits, the two separators, "-" and "E".

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "display_reference.h"
#include "fuzz_common.h"

namespace {

using zetrix::Separators;
using zetrix::test::u128;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void report(float value, std::u16string_view shown, const char* rule, const Separators& separators,
                         std::u16string_view expected = {})
{
    fuzz::broken(rule, separators);
    std::fprintf(stderr, "  value: bits 0x%08X, %.9g\n", std::bit_cast<std::uint32_t>(value), double(value));
    fuzz::printText("shown", shown);
    if (!expected.empty())
        fuzz::printText("expected", expected);
    std::abort();
}

void checkScientific(float value, std::uint32_t m, int e, std::u16string_view shown, const Separators& separators)
{
    if (shown.size() > 23)
        report(value, shown, "the scientific layout is longer than 23 characters", separators);
    std::size_t i = 0;
    if (std::signbit(value)) {
        if (shown.empty() || shown[0] != u'-')
            report(value, shown, "a negative value lacks its \"-\"", separators);
        i = 1;
    }
    if (shown.size() < i + 4 || shown[shown.size() - 3] != u'E' || !isDigit(shown[shown.size() - 2]) ||
        !isDigit(shown[shown.size() - 1]))
        report(value, shown, "the scientific layout does not end in E and two digits", separators);
    const std::u16string_view mantissa = shown.substr(i, shown.size() - 3 - i);
    std::string digits;
    if (!isDigit(mantissa[0]) || mantissa[0] == u'0')
        report(value, shown, "the scientific layout does not start with a digit from 1 to 9", separators);
    digits += char(mantissa[0]);
    if (mantissa.size() > 1) {
        std::size_t j = 1;
        if (separators.decimal != 0) {
            if (mantissa[1] != separators.decimal || mantissa.size() < 3)
                report(value, shown, "the first digit is not followed by the decimal separator and digits",
                       separators);
            j = 2;
        }
        for (; j < mantissa.size(); ++j) {
            if (!isDigit(mantissa[j]))
                report(value, shown, "the scientific mantissa holds a character that is no digit", separators);
            digits += char(mantissa[j]);
        }
        if (digits.back() == '0')
            report(value, shown, "the scientific mantissa ends in a zero", separators);
    }
    if (digits.size() > 18)
        report(value, shown, "the scientific mantissa has more than 18 digits", separators);
    const int exponent = (shown[shown.size() - 2] - u'0') * 10 + (shown[shown.size() - 1] - u'0');
    if (exponent < 18 || exponent > 38)
        report(value, shown, "the scientific exponent is outside 18 to 38", separators);

    // The 18 digits times 10^(exponent - 17) against the exact value: the
    // rounding to 18 digits may be off by one in the last digit.
    digits.resize(18, '0');
    const u128 digits18 = std::stoull(digits);
    u128 unit = 1;
    for (int k = 0; k < exponent - 17; ++k)
        unit *= 10;
    u128 claimed = 0;
    if (__builtin_mul_overflow(digits18, unit, &claimed))
        report(value, shown, "the scientific text is far above the value", separators);
    const u128 exact = u128(m) << e;
    const u128 difference = claimed > exact ? claimed - exact : exact - claimed;
    if (difference > unit + unit / 2)
        report(value, shown, "the scientific digits are more than one unit of the 18th digit off", separators);
}

void check(float value, const Separators& separators)
{
    const std::u16string shown = zetrix::displayFormat(value, separators);
    for (char16_t c : shown) {
        if (!isDigit(c) && c != u'-' && c != u'E' && (c != separators.decimal || c == 0) &&
            (c != separators.thousands || c == 0))
            report(value, shown, "a character other than digits, the separators, \"-\" and \"E\"", separators);
    }
    std::uint32_t m = 0;
    int e = 0;
    zetrix::test::decompose(value, m, e);
    if (std::fabs(double(value)) >= 1e18) {
        checkScientific(value, m, e, shown, separators);
        return;
    }
    const u128 rounded = zetrix::test::hundredths(value);
    if (shown.size() > 27)
        report(value, shown, "the number layout is longer than 27 characters", separators);
    if (rounded == 0 && !shown.empty() && shown[0] == u'-')
        report(value, shown, "a \"-\" before a zero", separators);
    const std::u16string expected = zetrix::test::exactNumberLayout(value, separators);
    if (shown != expected)
        report(value, shown, "the number layout is not the exact value rounded at the second decimal", separators,
               expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value))
        return 0;
    for (const Separators& separators : fuzz::separatorPairs)
        check(value, separators);
    if (size >= 8)
        check(value, Separators{char16_t(data[4] | data[5] << 8), char16_t(data[6] | data[7] << 8)});
    return 0;
}
