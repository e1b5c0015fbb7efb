#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace trell {
// Number rules the statements compute with, in one place.

// The leading number of a text, as the BASIC runtime reads it: blanks and tabs
// are skipped anywhere, then an optional sign, digits, one "." and an exponent
// ("E" or "D"); "&H" and "&O" prefixes read hexadecimal and octal. No number gives 0.
double Val(std::string_view text);
// Rounds half to even, as the runtime's integer conversions do.
long long RoundHalfEven(double v);
// Floor, as the runtime's Int.
long long Int(double v);
// Adds one digit to a number being read, holding it at 2^40: a digit text of
// any length then reads as a value above every range, and nothing overflows.
long long AccumulateDigit(long long value, int base, int digit);
// A hexadecimal digit's value (either case), or -1 for any other character.
int HexDigitValue(char c);

// A number operand of a line: "%" and binary digits, "$" and hexadecimal
// digits (either case), or decimal digits alone (no sign). `literal` is its
// form in the rows: "B'0101'", "0x1F" (the digits in upper case) or the
// decimal digits as typed; `value` is held at 2^40 (AccumulateDigit).
struct OperandNumber {
    bool isNumber = false;
    long long value = 0;
    std::string literal;
    // A "%" or "$" operand with a digit of another base: "Incorrect binary
    // format." or "Incorrect hex format."; "" otherwise.
    std::string fault;
};
// Anything else (a name, a sign, "%" or "$" alone, "") is no number and no fault.
OperandNumber ReadOperandNumber(std::string_view text);
// Whether the text is a plain decimal integer (optional sign, digits only).
bool IsDecimalInteger(std::string_view text);
// Whether an item of a line's operand list is wholly a number: digits with
// one "." and an optional sign and exponent, nothing else, within a double's
// range (a larger one would be written back as no number). A comma never
// belongs to an item: it separates them.
bool IsNumberItem(std::string_view item);
// Whether a text begins with a number the runtime's Val would read.
bool HasLeadingNumber(std::string_view text);

// The readers of the numbers typed into dialog boxes. Each takes blanks
// around the number, an optional sign, digits with at most one decimal sign
// and an optional exponent ("E" or "e", an optional sign, digits), and
// nothing else; they differ in the decimal signs they take, in what counts
// as a blank and in a value beyond a double's range.

// "." or "," as the decimal sign; blanks and tabs around the number. A value
// beyond a double's range reads as infinity. The clock, the comparator's Vdd,
// the PWM and timer boxes.
std::optional<double> ParseDialogNumber(std::string_view text);
// A number item of a line, read as ParseDialogNumber reads the box it came
// from, so that a loader takes from a recorded line the value the dialog's OK
// took from the text it recorded. Nothing for an item that is not wholly a
// number (IsNumberItem).
std::optional<double> ReadNumberItem(std::string_view item);
// The Delay box: "." or "," as the decimal sign; blanks around the number,
// but no tabs. A value beyond a double's range reads as 0.
std::optional<double> ParseDelayNumber(std::string_view text);
// The Float boxes: the regional decimal sign only; blanks and tabs around the
// number. Nothing for a value beyond a double's range either way (1E+400,
// 1E-400), never 0.
std::optional<double> ReadRegionalNumber(std::string_view text, char decimalSign);
}  // namespace trell
