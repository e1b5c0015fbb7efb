#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trell {
// The 32-bit float format of the generated programs: byte 1 the exponent of
// two plus 127, byte 2 the sign in bit 7 and the top seven fraction bits,
// bytes 3 and 4 the rest of the 23 fraction bits; the leading 1 is not
// stored. Zero is 00 00 00 00. Pure computation on doubles, so the regional
// decimal sign never enters here; writing decimal text does, through the
// function at the end (ReadRegionalNumber of core/numbers reads it).

// Zero, or a magnitude strictly between 5.87747175411144E-39 and
// 6.80564693277058E+38.
bool FloatInRange(double x);
// The eight upper-case hexadecimal digits of x, the mantissa truncated
// toward zero. Precondition: FloatInRange(x).
std::string DecimalToFloatHex(double x);
// The number eight digits stand for; a character that is not an upper-case
// hexadecimal digit counts as 0, a missing one (t shorter than 8) as an empty text.
double FloatHexToDecimal(std::string_view t);
// "0" to "9", "A" to "F" for 0 to 15, "" otherwise.
std::string CalculateHex(int16_t value);
// 0 to 15 for exactly one of "0" to "9", "A" to "F"; 0 for any other text.
int16_t CalculateDecimal(std::string_view text);

// A double in the general form with up to 15 significant digits (an exponent
// form for very large and very small magnitudes), with the regional decimal sign.
std::string RegionalNumberText(double value, char decimalSign);
}  // namespace trell
