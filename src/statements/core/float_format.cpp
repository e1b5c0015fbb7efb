/*
 * Converts doubles to the eight hexadecimal digits of the float format and back, with frexp and
 * ldexp doing the scaling by powers of two exactly. FloatInRange has to be asked before encoding,
 * while decoding takes any text. Both directions work digit by digit through CalculateHex and
 * CalculateDecimal and keep no state.
 */
#include "statements/core/float_format.h"

#include <cmath>
#include <cstdio>

namespace trell {

namespace {
// The limits as the nearest doubles of these decimal numbers.
constexpr double kLowestAccepted = 5.87747175411144e-39;
constexpr double kHighestAccepted = 6.80564693277058e38;
}  // namespace

bool FloatInRange(double x) {
    if (x == 0) return true;
    const double m = std::fabs(x);
    // Within these limits the exponent plus 127 stays in 0 to 255 and fits two digits.
    return m > kLowestAccepted && m < kHighestAccepted;
}

std::string CalculateHex(int16_t value) {
    if (value < 0 || value > 15) return "";
    return std::string(1, "0123456789ABCDEF"[value]);
}

int16_t CalculateDecimal(std::string_view text) {
    if (text.size() != 1) return 0;
    const char c = text[0];
    if (c >= '0' && c <= '9') return int16_t(c - '0');
    if (c >= 'A' && c <= 'F') return int16_t(c - 'A' + 10);
    return 0;
}

std::string DecimalToFloatHex(double x) {
    const bool negative = x < 0;
    if (negative) x = -x;
    if (x == 0) return "00000000";
    // frexp is exact: x = f * 2^k with 0.5 <= f < 1, so 1 <= x / 2^(k-1) < 2.
    int k = 0;
    const double f = std::frexp(x, &k);
    const int e = k - 1;
    // The 24 mantissa bits, truncated: floor of an exact power-of-two scaling.
    const uint32_t bits = uint32_t(std::floor(std::ldexp(f, 24)));
    // 10 is 0.625 * 2^4, so e is 3, exponent 130 (82) and bits A00000; masking off the leading 1
    // leaves 200000, giving 82200000, or 82A00000 for -10.
    const int exponent = e + 127;
    const uint32_t withSign = (bits & 0x7FFFFF) | (negative ? 0x800000u : 0u);
    std::string t = CalculateHex(int16_t(exponent / 16)) + CalculateHex(int16_t(exponent % 16));
    for (int shift = 20; shift >= 0; shift -= 4) t += CalculateHex(int16_t((withSign >> shift) & 0xF));
    return t;
}

double FloatHexToDecimal(std::string_view t) {
    auto character = [&](size_t k) { return k < t.size() ? t.substr(k, 1) : std::string_view(); };
    bool allZero = true;
    int d[8];
    for (size_t k = 0; k < 8; ++k) {
        if (character(k) != "0") allZero = false;
        d[k] = CalculateDecimal(character(k));
    }
    // Without this case the implied leading 1 would turn zero into 2^-127.
    if (allZero) return 0;
    const int exponent = 16 * d[0] + d[1] - 127;
    const std::string_view third = character(2);
    const bool positive = third.size() == 1 && third[0] >= '0' && third[0] <= '7';
    // Puts back the leading 1 that the sign bit displaced: 82200000 gives 10 / 8 = 1.25, times 2^3
    // = 10.
    if (positive) d[2] += 8;
    const double l = d[2] / 8.0 + d[3] / 128.0 + d[4] / 2048.0 + d[5] / 32768.0 + d[6] / 524288.0 + d[7] / 8388608.0;
    const double v = std::ldexp(l, exponent);
    return positive ? v : -v;
}

std::string RegionalNumberText(double value, char decimalSign) {
    if (value == 0) return "0";  // never "-0"
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = decimalSign;
    return s;
}

}  // namespace trell
