#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/numbers.h"

using namespace trell;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The readers of the dialog boxes side by side: the same text, and what each
// of them reads there (nothing when it is no number to that reader).
struct DialogCase {
    const char* text;
    std::optional<double> dialog;       // ParseDialogNumber
    std::optional<double> delay;        // ParseDelayNumber
    std::optional<double> dot, comma;   // ReadRegionalNumber with "." and with ","
};

TEST(DialogNumbers, EachReaderTakesItsOwnForm) {
    const std::optional<double> no;
    const DialogCase cases[] = {
        {"10", 10, 10, 10, 10},
        {" 10,5 ", 10.5, 10.5, no, 10.5},
        {"2.5", 2.5, 2.5, 2.5, no},
        {"-.5", -0.5, -0.5, -0.5, no},
        {"+5.", 5, 5, 5, no},
        {" -2.5E+3 ", -2500, -2500, -2500, no},
        {"2.5e1", 25, 25, 25, no},
        {"6E-39", 6e-39, 6e-39, 6e-39, 6e-39},
        // Tabs around the number: blanks to every reader but the Delay box's.
        {"\t4\t", 4, no, 4, 4},
        // Beyond a double's range: infinity, 0, or no number.
        {"1E400", kInf, 0, no, no},
        {"-1E400", -kInf, 0, no, no},
        {"", no, no, no, no},
        {" ", no, no, no, no},
        {"abc", no, no, no, no},
        {"10ms", no, no, no, no},
        {"1.2.3", no, no, no, no},
        {"1,2,3", no, no, no, no},
        {"1..2", no, no, no, no},
        {"1e", no, no, no, no},
        {"1E+", no, no, no, no},
        {",", no, no, no, no},
        {"-", no, no, no, no},
        {"2 5", no, no, no, no},
        {"&H10", no, no, no, no},
    };
    for (const DialogCase& c : cases) {
        EXPECT_EQ(ParseDialogNumber(c.text), c.dialog) << '"' << c.text << '"';
        EXPECT_EQ(ParseDelayNumber(c.text), c.delay) << '"' << c.text << '"';
        EXPECT_EQ(ReadRegionalNumber(c.text, '.'), c.dot) << '"' << c.text << '"';
        EXPECT_EQ(ReadRegionalNumber(c.text, ','), c.comma) << '"' << c.text << '"';
    }
    // Too small for a double is refused by the Float boxes, never read as 0.
    EXPECT_FALSE(ReadRegionalNumber("1E-400", '.'));
    EXPECT_TRUE(std::signbit(*ParseDialogNumber("-0")));
}

TEST(DialogNumbers, LeadingNumberAsValReadsIt) {
    struct Case {
        const char* text;
        bool leading;
    };
    for (const Case& c : {Case{"10abc", true}, Case{".5", true}, Case{" - 7", true}, Case{"&H1F", true},
                          Case{"&o", false}, Case{"abc", false}, Case{"", false}, Case{".", false},
                          Case{"+", false}})
        EXPECT_EQ(HasLeadingNumber(c.text), c.leading) << '"' << c.text << '"';
}

// The number operands of FOR bounds, port statements, byte operands and
// PROC arguments: "%" binary, "$" hexadecimal, decimal digits alone.
TEST(OperandNumbers, PrefixedAndDecimalForms) {
    struct Case {
        const char* text;
        bool isNumber;
        long long value;
        const char* literal;
        const char* fault;
    };
    const Case cases[] = {
        {"%0101", true, 5, "B'0101'", ""},
        {"$1f", true, 31, "0x1F", ""},
        {"$00FF", true, 255, "0x00FF", ""},
        {"0042", true, 42, "0042", ""},
        {"%012", false, 0, "", "Incorrect binary format."},
        {"$1G", false, 0, "", "Incorrect hex format."},
        {"%%1", false, 0, "", "Incorrect binary format."},
        {"%", false, 0, "", ""},
        {"$", false, 0, "", ""},
        {"", false, 0, "", ""},
        {"-5", false, 0, "", ""},
        {"1A", false, 0, "", ""},
        {"Count", false, 0, "", ""},
        // A digit text of any length reads as a value above every range.
        {"99999999999999999999", true, 1LL << 40, "99999999999999999999", ""},
        {"$FFFFFFFFFFFF", true, 1LL << 40, "0xFFFFFFFFFFFF", ""},
    };
    for (const Case& c : cases) {
        const OperandNumber n = ReadOperandNumber(c.text);
        EXPECT_EQ(n.isNumber, c.isNumber) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.literal, c.literal) << c.text;
        EXPECT_EQ(n.fault, c.fault) << c.text;
    }
}

}  // namespace
