#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric.h"
#include "scaling.h"

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {
namespace {

using Ops = Working::Ops;

constexpr int kDigits = 18;  // significant digits taken before the cut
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
    return separators.decimal != 0 ? u"0" + std::u16string(1, separators.decimal) + u"00" : u"000";
}

// |value| is about 0.d1 d2 ... d18 x 10^exponent.
struct DigitString {
    char16_t digits[kDigits];
    int count;
    int exponent;
};

// e with 2^e <= |value| < 2^(e+1), subnormals included; value is finite and
// not zero.
int binaryExponent(float value)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const int biased = int(bits >> 23 & 0xFF);
    if (biased != 0)
        return biased - 127;
    return (31 - std::countl_zero(bits & 0x7FFFFFu)) - 149;
}

DigitString decimalDigits(float value)
{
    const Working magnitude = Ops::magnitude(working(value));
    // 19728 / 65536 is log10(2) taken slightly low, so the estimate of the
    // exponent is at most one too small and s has 18 or 19 digits, rounded
    // to a whole number with ties to even.
    int exponent = floorDiv(binaryExponent(value) * 19728, 65536) + 1;
    Working s = Ops::roundToInteger(detail::scaleByPowerOfTen(magnitude, kDigits - exponent));
    if (s >= detail::powerOfTen(kDigits)) {
        s = Ops::roundToInteger(Ops::quotient(s, detail::powerOfTen(1)));
        ++exponent;
    }
    DigitString result{};
    std::uint64_t whole = Ops::toUnsigned(s);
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

// The caption is built in place: at most 27 characters in the number layout
// and 23 in the scientific one.
struct Caption {
    char16_t text[32];
    int length = 0;
    void add(char16_t c) { text[length++] = c; }
    void addSeparator(char16_t c)
    {
        if (c != 0)
            add(c);
    }
};

void addNumberLayout(Caption& caption, const DigitString& d, const Separators& separators)
{
    if (d.exponent <= 0) {
        caption.add(u'0');
    } else {
        for (int i = 0; i < d.exponent; ++i) {
            if (i > 0 && (d.exponent - i) % 3 == 0)
                caption.addSeparator(separators.thousands);
            caption.add(digitAt(d, i));
        }
    }
    caption.addSeparator(separators.decimal);
    for (int i = 0; i < kDecimals; ++i)
        caption.add(digitAt(d, d.exponent + i));  // negative indices are the zeros after the separator
}

void addScientificLayout(Caption& caption, const DigitString& d, const Separators& separators)
{
    caption.add(d.digits[0]);
    if (d.count > 1) {
        caption.addSeparator(separators.decimal);
        for (int i = 1; i < d.count; ++i)
            caption.add(d.digits[i]);
    }
    caption.add(u'E');
    int power = d.exponent - 1;
    if (power < 0) {
        caption.add(u'-');
        power = -power;
    }
    // A decimal exponent here has at most four digits, at least two shown.
    char16_t digits[4];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + power % 10);
        power /= 10;
    } while (power > 0 && count < 4);
    if (count < 2)
        digits[count++] = u'0';
    while (count > 0)
        caption.add(digits[--count]);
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

    DigitString d = decimalDigits(value);
    if (!cut(d))
        return zeroText(separators);

    Caption caption;
    if (std::signbit(value))
        caption.add(u'-');
    if (d.exponent > kDigits)
        addScientificLayout(caption, d, separators);
    else
        addNumberLayout(caption, d, separators);
    return std::u16string(caption.text, std::size_t(caption.length));
}

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
