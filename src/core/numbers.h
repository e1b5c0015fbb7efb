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
// Whether the text is a plain decimal integer (optional sign, digits only).
bool IsDecimalInteger(std::string_view text);
// A number as a dialog's box takes it: optional blanks and sign, digits with
// one "." or "," (the regional decimal sign) and an optional exponent, nothing
// else. A value beyond a double's range reads as infinity.
std::optional<double> ParseDialogNumber(std::string_view text);
}  // namespace trell
