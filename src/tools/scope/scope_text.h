#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trell::scope {

// A number as the Scope's readouts and printout write it: up to 15
// significant digits, no trailing zeros, no leading blank, plain decimals
// also below 0.0001, with the given decimal sign.
std::string GeneralNumber(double value, char decimalSign = '.');

// A number as the data-window texts write it: a blank before a number that
// is not negative, a blank after every number.
std::string PrintNumber(double value, char decimalSign = '.');

// A number as the Scope's files write it: "." as the decimal sign, a blank
// before a number that is not negative and a blank after every number. The
// digits are the shortest that read back to the same double.
std::string FileNumber(double value);

// The items of a Scope file: each ends at a comma or a line end, the blanks
// around it dropped. An empty line gives one empty item.
std::vector<std::string> ReadItems(std::string_view text);

// A whole item read as a number ("." as the decimal sign, C locale); nothing
// when the item is not exactly a number.
std::optional<double> ItemNumber(std::string_view item);

// Rounds down to a multiple of 1 / scale, as the readouts cut their readings.
// A value a hair below a multiple through binary fractions counts as that
// multiple, so a reading of exactly 0.06 s is not shown as 0.05999.
double CutDown(double value, double scale);

}  // namespace trell::scope
