#pragma once
#include <string>

namespace trell {

// The conversion calculator's two boxes and its two conversions. It stands
// apart from the program: it reads and changes nothing but its boxes.
struct FloatCalculator {
    std::string decBox;    // a decimal number in the regional format
    std::string floatBox;  // the float text, "7F 80 00 00"
    char decimalSign = '.';

    // decimal -> float: the four digit pairs, or "Out of range".
    void decimalToFloat();
    // float -> decimal: blanks removed, eight digits (a short text repeats its
    // last digit), the number in the regional format, or "Out of range".
    void floatToDecimal();
};

inline constexpr const char* kCalculatorOutOfRange = "Out of range";

}  // namespace trell
