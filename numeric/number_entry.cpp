#include <cstdint>

#include "numeric.h"
#include "scaling.h"

namespace zetrix {
inline namespace ZETRIX_WORKING_NAMESPACE {
namespace {

using Ops = Working::Ops;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The factor tables reach 10^(5120 - 1); a power at or below this gives zero
// outright, whatever the mantissa.
constexpr std::int64_t kZeroPower = -5120;

constexpr Working kTen = working(10.0f);

Working digitValue(char16_t c) { return working(float(c - u'0')); }

}  // namespace

Working enterNumber(std::u16string_view text, const Separators& separators)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    while (i < end && text[i] == u' ')
        ++i;

    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Every digit goes into one whole number, rounded at each step as the
    // working precision does; an infinity here makes the text invalid below.
    Working mantissa;
    std::int64_t fractionDigits = 0;
    bool hasMantissa = false;
    while (i < end && isDigit(text[i])) {
        mantissa = mantissa * kTen + digitValue(text[i]);
        hasMantissa = true;
        ++i;
    }
    if (separators.decimal != 0 && i < end && text[i] == separators.decimal) {
        hasMantissa = true;
        ++i;
        while (i < end && isDigit(text[i])) {
            mantissa = mantissa * kTen + digitValue(text[i]);
            ++fractionDigits;
            ++i;
        }
    }
    if (!hasMantissa)
        throw EConvertError(text);

    int exponent = 0;
    if (i < end && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        // Reading stops at 500, so a digit after that is left over and the
        // text fails below.
        while (i < end && isDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - u'0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    while (i < end && text[i] == u' ')
        ++i;
    if (i != end || Ops::isInfinite(mantissa))
        throw EConvertError(text);

    const std::int64_t power = exponent - fractionDigits;
    Working value;
    if (power > kZeroPower) {
        value = detail::scaleByPowerOfTen(mantissa, power);
        if (Ops::isInfinite(value))
            throw EConvertError(text);
    }
    return negative ? -value : value;
}

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
