/*
 * Converts between the two boxes through the functions of the float format: each direction reads
 * one box and overwrites the other, so a failed conversion puts its message where the result would
 * stand and leaves the input as it was typed.
 */
#include "statements/core/float_calculator.h"

#include <cmath>

#include "core/numbers.h"
#include "statements/core/float_format.h"

namespace trell {

void FloatCalculator::decimalToFloat() {
    const std::optional<double> v = ReadRegionalNumber(decBox, decimalSign);
    if (!v || !FloatInRange(*v)) {
        floatBox = kCalculatorOutOfRange;
        return;
    }
    const std::string t = DecimalToFloatHex(*v);
    floatBox = t.substr(0, 2) + " " + t.substr(2, 2) + " " + t.substr(4, 2) + " " + t.substr(6, 2);
}

void FloatCalculator::floatToDecimal() {
    std::string t;
    for (char c : floatBox)
        if (c != ' ') t += c;
    // Places beyond a short text repeat its last character; an empty text
    // leaves all eight empty.
    std::string eight;
    // "7F 8" becomes 7F888888 here.
    if (!t.empty())
        for (size_t k = 0; k < 8; ++k) eight += t[k < t.size() ? k : t.size() - 1];
    const double v = FloatHexToDecimal(eight);
    if (!std::isfinite(v)) {
        decBox = kCalculatorOutOfRange;
        return;
    }
    decBox = RegionalNumberText(v, decimalSign);
}

}  // namespace trell
