// The float format of the generated programs: encoding, decoding, the
// accepted range, the digit helpers, and the conversion calculator over them,
// with both decimal signs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "statements/core/float_calculator.h"
#include "statements/core/float_format.h"

namespace {

using namespace trell;

// The first two digits are the binary exponent plus 127, the top bit of the third digit is the
// sign, and the other 23 bits are the fraction without its leading 1. For 10 = 1.25 * 2^3 the
// exponent byte is 130 = 82 and the fraction is 0.25 * 2^23 = 200000, which gives 82200000; -1
// differs from 1 only in the sign bit.
TEST(FloatFormat, EncodesTheTableOfValues) {
    const struct {
        double x;
        const char* digits;
    } table[] = {
        {1, "7F000000"},
        {-1, "7F800000"},
        {0.5, "7E000000"},
        {10, "82200000"},
        {100, "85480000"},
        {255, "867F0000"},
        {65535, "8E7FFF00"},
        {123.456, "8576E978"},
        {0.1, "7B4CCCCC"},  // truncated, not rounded to ...CD
        {3.14, "8048F5C2"},
        {-3.14, "80C8F5C2"},
        {std::ldexp(1.5, -127), "00400000"},  // exponent byte below 16 keeps two digits
        {std::ldexp(1.0, -112), "0F000000"},
        {std::ldexp(1.0, -111), "10000000"},
        {1 - std::ldexp(1.0, -53), "7E7FFFFF"},
        {6.8e38, "FF7FC99E"},
        {-6.8e38, "FFFFC99E"},
        {6e-39, "0002AB1E"},
        {0, "00000000"},
    };
    // The row just below 1, 1 - 2^-53, pins truncation hardest: its fraction is cut to all ones,
    // while rounding would carry into the exponent and give 7F000000.
    for (const auto& row : table) {
        SCOPED_TRACE(row.x);
        ASSERT_TRUE(FloatInRange(row.x));
        EXPECT_EQ(DecimalToFloatHex(row.x), row.digits);
    }
}

TEST(FloatFormat, PowersOfTwoTakeTheirExponentAndNoFraction) {
    static const char* hex = "0123456789ABCDEF";
    // The exponent byte runs from 1 to 255 here. FF is an ordinary exponent, not a mark for
    // infinity, so 2^128 must give FF000000. Byte 0 is left out because 2^-127 is out of range.
    for (int k = -126; k <= 128; ++k) {
        const int e = k + 127;
        const std::string want = std::string{hex[e / 16], hex[e % 16]} + "000000";
        EXPECT_EQ(DecimalToFloatHex(std::ldexp(1.0, k)), want) << k;
    }
}

TEST(FloatFormat, RangeLimitsAreStrict) {
    // 2^-127 would have exponent byte 0 and an empty fraction, the same digits as zero, so it must
    // be refused. The two 15-digit values lie a hair outside what is accepted: 6.80564693277058e38
    // is just above the largest encodable number.
    for (double x : {std::ldexp(1.0, -127), 5.87747175411144e-39, 6.80564693277058e38, 1e-40, 1e39}) {
        EXPECT_FALSE(FloatInRange(x)) << x;
        EXPECT_FALSE(FloatInRange(-x)) << -x;
    }
    // Zero is accepted although it lies below the smallest magnitude. The last value is the
    // largest encodable one, FF7FFFFF.
    for (double x : {0.0, 6e-39, -6e-39, std::ldexp(2 - std::ldexp(1.0, -23), 127) * 2})
        EXPECT_TRUE(FloatInRange(x)) << x;
    EXPECT_FALSE(FloatInRange(std::nan("")));
    EXPECT_FALSE(FloatInRange(HUGE_VAL));
}

TEST(FloatFormat, DecodesDigits) {
    EXPECT_EQ(FloatHexToDecimal("7F800000"), -1);
    EXPECT_EQ(FloatHexToDecimal("8048F5C2"), 3.1399998664855957);
    EXPECT_EQ(FloatHexToDecimal("7B4CCCCC"), 0.09999999403953552);
    EXPECT_EQ(FloatHexToDecimal("00400000"), std::ldexp(1.5, -127));
    EXPECT_EQ(FloatHexToDecimal("00000000"), 0);
    // A lower-case letter counts as 0: E = 0x70, so 2^-15.
    EXPECT_EQ(FloatHexToDecimal("7f000000"), std::ldexp(1.0, -15));
    // A third character that is no digit: negative, first mantissa digit 0.
    const double minusZero = FloatHexToDecimal("00G00000");
    // Negative zero compares equal to 0, so this check cannot see the sign; the signbit check
    // after it does.
    EXPECT_EQ(minusZero, 0);
    EXPECT_TRUE(std::signbit(minusZero));
    // Exponent byte 82 stands for 2^3, and only the last fraction bit is set, worth 2^-23. The
    // expected 2^3 * 2^-23 = 2^-20 shows that no leading 1 is added when the third character is no
    // digit.
    EXPECT_EQ(FloatHexToDecimal("82X00001"), -std::ldexp(1.0, -20));
}

TEST(FloatFormat, EveryEncodingDecodesBackWithinTheTruncation) {
    for (double x : {1.0, -1.0, 0.1, 3.14, -123.456, 6e-39, 6.8e38, 65535.0, 1e-20, -7.5e12}) {
        const double back = FloatHexToDecimal(DecimalToFloatHex(x));
        EXPECT_LE(std::fabs(back), std::fabs(x)) << x;
        // For |x| from 2^k up to 2^(k+1) the last fraction bit is worth 2^(k-23), and truncation
        // loses less than that, so the loss stays under |x| * 2^-23. The comparison is strict, so
        // a 0 in the list would fail it.
        EXPECT_LT(std::fabs(x - back), std::fabs(x) * std::ldexp(1.0, -23)) << x;
        EXPECT_EQ(std::signbit(back), std::signbit(x)) << x;
    }
}

// A value with no single digit gives an empty text, and a text that is not one upper-case digit
// gives 0.
TEST(FloatFormat, DigitHelpers) {
    EXPECT_EQ(CalculateHex(0), "0");
    EXPECT_EQ(CalculateHex(9), "9");
    EXPECT_EQ(CalculateHex(10), "A");
    EXPECT_EQ(CalculateHex(15), "F");
    EXPECT_EQ(CalculateHex(16), "");
    EXPECT_EQ(CalculateHex(-1), "");
    EXPECT_EQ(CalculateDecimal("F"), 15);
    EXPECT_EQ(CalculateDecimal("7"), 7);
    EXPECT_EQ(CalculateDecimal("a"), 0);
    EXPECT_EQ(CalculateDecimal("AB"), 0);
    EXPECT_EQ(CalculateDecimal(""), 0);
}

// Numbers are shown with at most 15 significant digits and no trailing zeros: 3.1399998664855957
// rounds to 3.13999986648560 and loses its last 0. Negative zero shows no sign.
TEST(FloatFormat, RegionalNumbers) {
    EXPECT_EQ(RegionalNumberText(2.5, ','), "2,5");
    EXPECT_EQ(RegionalNumberText(3.1399998664855957, '.'), "3.1399998664856");
    EXPECT_EQ(RegionalNumberText(-0.0, '.'), "0");
}

// Both calculator tests share this: in goes into the box being converted, and out is expected in
// the other one.
struct CalculatorCase {
    char sign;
    const char* in;
    const char* out;
};

TEST(FloatCalculator, DecimalToFloat) {
    const CalculatorCase cases[] = {
        {'.', "1", "7F 00 00 00"},        {'.', "-1", "7F 80 00 00"},  {'.', "0", "00 00 00 00"},
        {'.', "0.1", "7B 4C CC CC"},      {'.', "3.14", "80 48 F5 C2"}, {'.', "6E-39", "00 02 AB 1E"},
        {',', "2,5", "80 20 00 00"},      {',', "6E-39", "00 02 AB 1E"},
        {'.', "", "Out of range"},        {'.', "abc", "Out of range"}, {'.', "1E-40", "Out of range"},
        {'.', "5.87747175411144E-39", "Out of range"},                  {'.', "7E38", "Out of range"},
        {'.', "1E400", "Out of range"},   {',', "2.5", "Out of range"},
    };
    for (const CalculatorCase& c : cases) {
        FloatCalculator calc;
        calc.decimalSign = c.sign;
        calc.decBox = c.in;
        // The box starts with a text that no case expects, so a conversion that left it alone,
        // even on a refused number, would fail.
        calc.floatBox = "kept?";
        calc.decimalToFloat();
        EXPECT_EQ(calc.floatBox, c.out) << c.in;
        EXPECT_EQ(calc.decBox, c.in);
    }
}

// The blanks between the bytes are optional on input, and a short text is filled up by repeating
// its last character.
TEST(FloatCalculator, FloatToDecimal) {
    const CalculatorCase cases[] = {
        {'.', "7F 80 00 00", "-1"},   {'.', "7F800000", "-1"},        {'.', "00 00 00 00", "0"},
        {'.', "82 20 00 00", "10"},   {'.', "80 48 F5 C2", "3.1399998664856"},
        {'.', "7f 00 00 00", "3.0517578125E-05"},  // lower case counts as 0: 2^-15
        {'.', "7F8", "-1.06666660308838"},         // read as 7F888888
        {',', "80 20 00 00", "2,5"},  {'.', "", "0"},
    };
    for (const CalculatorCase& c : cases) {
        FloatCalculator calc;
        calc.decimalSign = c.sign;
        calc.floatBox = c.in;
        calc.floatToDecimal();
        EXPECT_EQ(calc.decBox, c.out) << c.in;
        EXPECT_EQ(calc.floatBox, c.in);
    }
    // The short text's repetition, directly.
    EXPECT_EQ(FloatHexToDecimal("7F888888"), -1.06666660308837890625);
}

}  // namespace
