/*
 * Builds the exceptions' fixed or quoted UTF-16 messages and converts each to UTF-8 once, at
 * construction, so that what() only hands out a stored string.
 */
#include "numeric.h"

namespace zetrix {
namespace {

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A surrogate pair takes two units, the inner ++i consuming the second: D83D DE00 gives
        // 0x10000 + 0xF400 + 0x200 = 0x1F600, four bytes below. A high surrogate ending the text
        // fails the bounds test and becomes U+FFFD.
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;  // a lone surrogate has no UTF-8 form
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// what_ is made from the member, since the parameter has been moved from by then; this needs
// message_ declared before what_. className is kept as a pointer, so it must outlive the
// exception, as string literals do.
Exception::Exception(const char* className, std::u16string message)
    : className_(className), message_(std::move(message)), what_(toUtf8(message_))
{
}

EConvertError::EConvertError(std::u16string_view text)
    : Exception("EConvertError", u"'" + std::u16string(text) + u"' is not a valid floating point value")
{
}

EInvalidOp::EInvalidOp() : EMathError("EInvalidOp", u"Invalid floating point operation") {}
EZeroDivide::EZeroDivide() : EMathError("EZeroDivide", u"Floating point division by zero") {}
EOverflow::EOverflow() : EMathError("EOverflow", u"Floating point overflow") {}
EUnderflow::EUnderflow() : EMathError("EUnderflow", u"Floating point underflow") {}

}  // namespace zetrix
