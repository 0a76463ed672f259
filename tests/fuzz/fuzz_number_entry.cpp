// Fuzzes the number entry. Input: one control byte, then the text.
//   control bits 0-2: the separator pair (7: two UTF-16LE units follow, any
//                     characters at all);
//   control bit 3:    the text is UTF-16LE (surrogates, NULs, anything);
//                     otherwise each byte is one character (Latin-1).
// Rules checked on every text:
//   - it gives a finite number or an EConvertError whose message is exactly
//     "'" + text + "' is not a valid floating point value"; nothing else escapes;
//   - where the separators are ordinary, a small independent reader decides:
//     a text off the grammar must fail, a text on it whose value stays inside
//     the working range must be a number with the sign it was written with, and
//     one with up to 19 significant digits and |power| <= 27 must be the
//     correctly rounded value (glibc's strtold);
//   - holding the number fails with EOverflow exactly from 2^128 - 2^103 on;
//   - the software working type gives the same outcome as the x87, bit for
//     bit: the working value or the failure, then the held value and caption.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_common.h"
#include "numeric_test_support.h"
#include "side.h"

namespace {

using zetrix::Separators;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// What the grammar says about a text, and what it implies for the value.
struct Expectation {
    bool grammatical = false;
    bool negative = false;
    bool zero = false;        // every mantissa digit is 0, or the power is -5120 or less
    bool inRange = false;     // no step comes near the top of the working range
    bool outOfRange = false;  // some step passes it
    std::string correctlyRounded;  // for strtold, when the value must be correctly rounded
};

Expectation readGrammar(std::u16string_view text, char16_t decimal)
{
    Expectation out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        out.negative = text[i++] == u'-';
    std::string digits;  // significant digits only
    long long fractionDigits = 0;
    bool mantissa = false;
    bool afterSeparator = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            if (!digits.empty() || text[i] != u'0')
                digits += char(text[i]);
            if (afterSeparator)
                ++fractionDigits;
            mantissa = true;
        } else if (decimal != 0 && text[i] == decimal && !afterSeparator) {
            afterSeparator = true;
            mantissa = true;
        } else {
            break;
        }
    }
    if (!mantissa)
        return out;
    long long exponent = 0;
    bool exponentNegative = false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            exponentNegative = text[i++] == u'-';
        while (i < n && isDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - u'0');
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return out;
    out.grammatical = true;
    const long long power = (exponentNegative ? -exponent : exponent) - fractionDigits;
    const long long significant = static_cast<long long>(digits.size());
    out.zero = significant == 0 || power <= -5120;
    // The mantissa is accumulated whole before any scaling, so a long one
    // overflows even where the power would bring it down again.
    const long long top = significant - 1 + (power > 0 ? power : 0);
    out.inRange = significant == 0 || top <= 4930;
    out.outOfRange = significant > 0 && top >= 4933;
    if (significant > 0 && significant <= 19 && power >= -27 && power <= 27)
        out.correctlyRounded = (out.negative ? "-" : "") + digits + "e" + std::to_string(power);
    return out;
}

// Separators that could stand for a blank, a sign, a digit or the exponent
// letter make the grammar ambiguous; the reader then only checks the message.
bool ordinary(char16_t decimal)
{
    return decimal != u' ' && decimal != u'+' && decimal != u'-' && decimal != u'e' && decimal != u'E' &&
           !isDigit(decimal);
}

// 2^128 - 2^103, exact in the working format.
const long double holdBound = std::ldexp(static_cast<long double>((1 << 25) - 1), 103);

void compareTypes(std::u16string_view text, const Separators& separators)
{
    using zetrix::differential::softSide;
    using zetrix::differential::x87Side;
    if (x87Side.enter(text, separators) != softSide.enter(text, separators) ||
        x87Side.held(text, separators) != softSide.held(text, separators)) {
        fuzz::broken("the software working type differs from the x87", separators);
        fuzz::printText("text", text);
        std::abort();
    }
}

void check(std::u16string_view text, const Separators& separators)
{
    const auto fail = [&](const char* rule) {
        if (rule)
            fuzz::broken(rule, separators);
        fuzz::printText("text", text);
        std::abort();
    };
    const bool judged = ordinary(separators.decimal);
    const Expectation expected = judged ? readGrammar(text, separators.decimal) : Expectation{};

    compareTypes(text, separators);
    long double value = 0;
    try {
        value = zetrix::test::toLongDouble(zetrix::enterNumber(text, separators));
    } catch (const zetrix::EConvertError& error) {
        if (error.message() != u"'" + std::u16string(text) + u"' is not a valid floating point value") {
            fuzz::broken("the conversion message does not quote the text exactly", separators);
            fuzz::printText("message", error.message());
            fail(nullptr);
        }
        if (std::strcmp(error.className(), "EConvertError") != 0)
            fail("the conversion failure does not name its class EConvertError");
        if (judged && expected.grammatical && expected.inRange)
            fail("a number well inside the working range was refused");
        return;
    } catch (...) {
        fail("the number entry threw something other than EConvertError");
    }

    if (!std::isfinite(value))
        fail("the number entry gave an infinity or a NaN");
    if (judged) {
        if (!expected.grammatical)
            fail("a text off the grammar was read as a number");
        if (expected.outOfRange)
            fail("a value beyond the working range was read as a number");
        if (std::signbit(value) != expected.negative)
            fail("the number has the wrong sign");
        if (expected.zero && value != 0)
            fail("a zero mantissa or a power of -5120 or less gave a non-zero number");
        if (!expected.correctlyRounded.empty()) {
            const long double reference = std::strtold(expected.correctlyRounded.c_str(), nullptr);
            if (value != reference) {
                fuzz::broken("up to 19 digits and |power| <= 27 must be rounded correctly", separators);
                std::fprintf(stderr, "  got %.21Lg, correctly rounded %.21Lg (%s)\n", value, reference,
                             expected.correctlyRounded.c_str());
                fail(nullptr);
            }
        }
    }

    try {
        const float held = zetrix::hold(zetrix::test::W(value));
        if (std::fabs(value) >= holdBound || !std::isfinite(held))
            fail("hold kept a magnitude of 2^128 - 2^103 or more");
    } catch (const zetrix::EOverflow&) {
        if (std::fabs(value) < holdBound)
            fail("hold failed below 2^128 - 2^103");
    } catch (...) {
        fail("hold threw something other than EOverflow");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    ++data;
    --size;
    Separators separators = fuzz::separatorPairs[control & 7];
    if ((control & 7) == 7) {
        if (size < 4)
            return 0;
        separators.decimal = char16_t(data[0] | data[1] << 8);
        separators.thousands = char16_t(data[2] | data[3] << 8);
        data += 4;
        size -= 4;
    }
    std::u16string text;
    if (control & 8) {
        for (std::size_t i = 0; i + 1 < size; i += 2)
            text += char16_t(data[i] | data[i + 1] << 8);
    } else {
        for (std::size_t i = 0; i < size; ++i)
            text += char16_t(data[i]);
    }
    check(text, separators);
    return 0;
}
