#include <cmath>
#include <cstdint>

#include "numeric.h"
#include "scaling.h"

namespace zetrix {
namespace {

constexpr int kDigits = 18;  // the requested 32 significant digits, limited to 2 .. 18
constexpr int kDecimals = 2;

// Rounds down for negative numerators too (the decimal exponent of a value
// below 1 must not be one too large).
constexpr int floorDiv(int numerator, int denominator)
{
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

std::u16string zeroText(const Separators& separators)
{
    std::u16string text = u"0";
    if (separators.decimal != 0)
        text += separators.decimal;
    text.append(kDecimals, u'0');
    return text;
}

// |value| is about 0.d1 d2 ... d18 x 10^exponent.
struct DigitString {
    char16_t digits[kDigits];
    int count;
    int exponent;
};

DigitString decimalDigits(long double magnitude)
{
    // 19728 / 65536 is log10(2) taken slightly low, so the estimate of the
    // exponent is at most one too small and s has 18 or 19 digits.
    int exponent = floorDiv(std::ilogb(magnitude) * 19728, 65536) + 1;
    long double s = std::nearbyint(detail::scaleByPowerOfTen(magnitude, kDigits - exponent));
    if (s >= 1e18L) {
        s = std::nearbyint(s / 10.0L);
        ++exponent;
    }
    DigitString result{};
    auto whole = static_cast<std::uint64_t>(s);
    for (int i = kDigits - 1; i >= 0; --i) {
        result.digits[i] = char16_t(u'0' + whole % 10);
        whole /= 10;
    }
    result.count = kDigits;
    result.exponent = exponent;
    return result;
}

// Keeps the digits up to the second decimal, rounding halves away from zero
// on the digit string, and drops trailing zeros. Returns false when nothing
// is left, which shows as zero.
bool cut(DigitString& d)
{
    const int keep = d.exponent + kDecimals;
    if (keep < 0)
        return false;
    if (keep < kDigits) {
        const bool roundUp = d.digits[keep] >= u'5';
        d.count = keep;
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && d.digits[i] == u'9')
                --i;
            if (i < 0) {
                d.digits[0] = u'1';
                d.count = 1;
                ++d.exponent;
            } else {
                ++d.digits[i];
                d.count = i + 1;
            }
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == u'0')
        --d.count;
    return d.count > 0;
}

char16_t digitAt(const DigitString& d, int index)
{
    return index >= 0 && index < d.count ? d.digits[index] : u'0';
}

void appendNumberLayout(std::u16string& text, const DigitString& d, const Separators& separators)
{
    if (d.exponent <= 0) {
        text += u'0';
    } else {
        for (int i = 0; i < d.exponent; ++i) {
            if (i > 0 && (d.exponent - i) % 3 == 0 && separators.thousands != 0)
                text += separators.thousands;
            text += digitAt(d, i);
        }
    }
    if (separators.decimal != 0)
        text += separators.decimal;
    for (int i = 0; i < kDecimals; ++i)
        text += digitAt(d, d.exponent + i);  // negative indices are the zeros after the separator
}

void appendScientificLayout(std::u16string& text, const DigitString& d, const Separators& separators)
{
    text += d.digits[0];
    if (d.count > 1) {
        if (separators.decimal != 0)
            text += separators.decimal;
        text.append(d.digits + 1, d.digits + d.count);
    }
    text += u'E';
    int power = d.exponent - 1;
    if (power < 0) {
        text += u'-';
        power = -power;
    }
    std::u16string powerDigits;
    do {
        powerDigits.insert(powerDigits.begin(), char16_t(u'0' + power % 10));
        power /= 10;
    } while (power > 0);
    if (powerDigits.size() < 2)
        powerDigits.insert(powerDigits.begin(), u'0');
    text += powerDigits;
}

}  // namespace

std::u16string displayFormat(float value, const Separators& separators)
{
    if (std::isnan(value))
        return u"NAN";
    if (std::isinf(value))
        return value < 0 ? u"-INF" : u"INF";
    if (value == 0.0f)
        return zeroText(separators);

    DigitString d = decimalDigits(std::fabs(working(value)));
    if (!cut(d))
        return zeroText(separators);

    std::u16string text;
    if (std::signbit(value))
        text += u'-';
    if (d.exponent > kDigits)
        appendScientificLayout(text, d, separators);
    else
        appendNumberLayout(text, d, separators);
    return text;
}

}  // namespace zetrix
