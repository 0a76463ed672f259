// The numeric core of Zetrix: number entry (text to working value), holding in
// single precision, the arithmetic faults, the display format (value to
// caption) and the calculation steps of the pages. Working values are 80-bit
// extended numbers (working.h); every entered number and every result is held
// as a float before it is used or shown.
#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "working.h"

namespace zetrix {

static_assert(std::numeric_limits<float>::is_iec559, "calculation values must be IEEE single precision");

// The two characters of the regional settings. 0 means the item is empty:
// thousands == 0 writes no grouping character; decimal == 0 writes no decimal
// separator and makes the number entry accept none.
struct Separators {
    char16_t decimal = u'.';
    char16_t thousands = u',';
};

// Separators from the two locale items as the regional settings give them: an
// item of one character is taken as it is, an empty item gives 0, and an item
// longer than one character cannot be read and gives the default.
Separators separatorsFromItems(std::u16string_view decimalItem, std::u16string_view thousandsItem);

// Every failure of the program: a class name and a message.
class Exception : public std::exception {
public:
    Exception(const char* className, std::u16string message);
    const char* className() const noexcept { return className_; }
    const std::u16string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }  // the message in UTF-8

private:
    const char* className_;
    std::u16string message_;
    std::string what_;
};

// Bases only: an inherited constructor would keep Exception's public access,
// so these are written out to stay protected.
class EExternal : public Exception {
protected:
    EExternal(const char* className, std::u16string message) : Exception(className, std::move(message)) {}
};

class EMathError : public EExternal {
protected:
    EMathError(const char* className, std::u16string message) : EExternal(className, std::move(message)) {}
};

// "'<text>' is not a valid floating point value", quoting the whole text.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::u16string_view text);
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp();  // "Invalid floating point operation"
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide();  // "Floating point division by zero"
};

class EOverflow : public EMathError {
public:
    EOverflow();  // "Floating point overflow"
};

// Never raised: underflow is silent. Kept so every fault code has its class.
class EUnderflow : public EMathError {
public:
    EUnderflow();  // "Floating point underflow"
};

inline namespace ZETRIX_WORKING_NAMESPACE {

// Reads the whole text of an entry field as a working value. Blanks are spaces
// only; the decimal separator is the one given; the exponent stops taking
// digits at 500. Throws EConvertError quoting the text when it is no number or
// its value leaves the working range. Never throws an arithmetic fault.
Working enterNumber(std::u16string_view text, const Separators& separators);

// Rounds to single precision, ties to even, subnormals kept; throws EOverflow
// when the magnitude reaches 2^128 - 2^103, and EInvalidOp for a NaN (which
// only an invalid operation could have made).
float hold(Working value);

// dividend / divisor in working precision; throws EZeroDivide for a zero
// divisor (either sign) and a non-zero dividend, EInvalidOp for 0 / 0.
Working divide(Working dividend, Working divisor);

// The caption of a held value: two decimals, halves away from zero, thousands
// grouped by three, never "-" before zero; 10^18 and more in the scientific
// layout ("1.00000002004087734E20"). Never throws.
std::u16string displayFormat(float value, const Separators& separators);

// The calculation steps of the pages, one for each result: the held entries
// in, the held result out. Each throws what hold and divide throw.

float sum(float a, float b);                    // a + b, held
float difference(float minuend, float subtrahend);  // minuend - subtrahend, held
float product(float a, float b);                // a * b, held
float quotient(float dividend, float divisor);  // dividend / divisor, held
float perimeter(float width, float height);     // the sum held, then doubled and held
float rectangleArea(float width, float height);  // width * height, held
float triangleArea(float base, float height);   // the halved base held, then times height, held
float parallelogramArea(float base, float height);  // base * height, held
// width * length is not held: it may leave the float range, and the volume is
// held once, after the second product.
float cuboidVolume(float width, float length, float height);

}  // namespace ZETRIX_WORKING_NAMESPACE
}  // namespace zetrix
