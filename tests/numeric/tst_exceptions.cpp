// The failure classes: their bases, class names and messages, and the UTF-8
// form that what() gives of a message quoting any text.
#include <functional>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "numeric.h"

using namespace std::string_literals;
using namespace zetrix;

namespace {

// A handler for std::exception therefore sees these failures too.
static_assert(std::is_base_of_v<std::exception, Exception>);
// Text that cannot be converted stays apart from the arithmetic failures. EMathError derives from
// EExternal, so denying that one base also rules out EMathError, and a handler for either of them
// does not catch an EConvertError.
static_assert(std::is_base_of_v<Exception, EConvertError> && !std::is_base_of_v<EExternal, EConvertError>);
static_assert(std::is_base_of_v<Exception, EExternal> && std::is_base_of_v<EExternal, EMathError>);
static_assert(std::is_base_of_v<EMathError, EInvalidOp> && std::is_base_of_v<EMathError, EZeroDivide> &&
              std::is_base_of_v<EMathError, EOverflow> && std::is_base_of_v<EMathError, EUnderflow>);
// The two bases stand for a kind of failure, never for one of their own.
static_assert(!std::is_constructible_v<EExternal, const char*, std::u16string>);
// The trait is also false for a constructor that exists but cannot be reached from here, so
// derived classes may still pass a name and message up through one.
static_assert(!std::is_constructible_v<EMathError, const char*, std::u16string>);

struct Failure {
    const char* name;
    // Throws the concrete class itself. A stored Exception value would be sliced to its base, and
    // the casts in the test would then fail.
    std::function<void()> raise;
    const char* className;
    std::u16string message;
    const char* what;
    // One flag serves for both EMathError and EExternal, so this table cannot describe a class
    // that has only EExternal as a base.
    bool isMathError;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class FailureClass : public testing::TestWithParam<Failure> {};

TEST_P(FailureClass, NameMessageAndBases)
{
    const Failure& f = GetParam();
    try {
        f.raise();
        // Reached only if raise returns. A throw of a type outside Exception passes the handler
        // below and is reported by GoogleTest as a failure of this test.
        ADD_FAILURE() << "nothing thrown";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.className(), f.className);
        // This compares whole strings with their lengths, so characters after an embedded NUL
        // count here, whereas the what() check ends at the first NUL.
        EXPECT_EQ(error.message(), f.message);
        EXPECT_STREQ(error.what(), f.what);
        EXPECT_EQ(dynamic_cast<const EMathError*>(&error) != nullptr, f.isMathError);
        EXPECT_EQ(dynamic_cast<const EExternal*>(&error) != nullptr, f.isMathError);
    }
}

// A hex escape takes in every hex digit that follows, so the d of "łódź" is written \x64; a plain
// d after \xB3 would be read as part of that escape. An octal escape ends after three digits, so
// "1\0002" is 1, NUL, 2, and the s suffix keeps the length that a plain literal would lose at the
// NUL. The lone surrogate has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Classes, FailureClass,
    testing::Values(
        Failure{"invalid_op", [] { throw EInvalidOp(); }, "EInvalidOp", u"Invalid floating point operation",
                "Invalid floating point operation", true},
        Failure{"zero_divide", [] { throw EZeroDivide(); }, "EZeroDivide", u"Floating point division by zero",
                "Floating point division by zero", true},
        Failure{"overflow", [] { throw EOverflow(); }, "EOverflow", u"Floating point overflow",
                "Floating point overflow", true},
        Failure{"underflow", [] { throw EUnderflow(); }, "EUnderflow", u"Floating point underflow",
                "Floating point underflow", true},
        Failure{"convert_ascii", [] { throw EConvertError(u"abc"); }, "EConvertError",
                u"'abc' is not a valid floating point value", "'abc' is not a valid floating point value", false},
        Failure{"convert_empty", [] { throw EConvertError(u""); }, "EConvertError",
                u"'' is not a valid floating point value", "'' is not a valid floating point value", false},
        Failure{"convert_blanks_kept", [] { throw EConvertError(u"  1 "); }, "EConvertError",
                u"'  1 ' is not a valid floating point value", "'  1 ' is not a valid floating point value", false},
        Failure{"convert_polish_two_byte_utf8", [] { throw EConvertError(u"łódź"); }, "EConvertError",
                u"'łódź' is not a valid floating point value", "'\xC5\x82\xC3\xB3\x64\xC5\xBA' is not a valid floating point value",
                false},
        Failure{"convert_three_byte_utf8", [] { throw EConvertError(u"\u20AC"); }, "EConvertError",
                u"'\u20AC' is not a valid floating point value", "'\xE2\x82\xAC' is not a valid floating point value",
                false},
        Failure{"convert_surrogate_pair_four_byte_utf8", [] { throw EConvertError(u"\U0001F600"); }, "EConvertError",
                u"'\U0001F600' is not a valid floating point value",
                "'\xF0\x9F\x98\x80' is not a valid floating point value", false},
        Failure{"convert_lone_surrogate_replaced_in_utf8", [] { throw EConvertError(std::u16string(1, char16_t(0xDBFF))); },
                "EConvertError", u"'" + std::u16string(1, char16_t(0xDBFF)) + u"' is not a valid floating point value",
                "'\xEF\xBF\xBD' is not a valid floating point value", false},
        // what() is a C string, so it ends at an embedded NUL; message() keeps it all.
        Failure{"convert_embedded_nul", [] { throw EConvertError(u"1\0002"s); }, "EConvertError",
                u"'1\0002' is not a valid floating point value"s, "'1", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
