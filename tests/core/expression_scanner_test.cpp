// The scanner under the expression and condition compilers: its two copies.
#include <gtest/gtest.h>

#include "core/expression_scanner.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

using namespace trell;

namespace {

struct Scanner : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    std::vector<std::string> messages() const {
        std::vector<std::string> m;
        for (const auto& x : ui.messages) m.push_back(x.text);
        return m;
    }
};

TEST_F(Scanner, ReadsUpperCasedAndEndsEmpty) {
    StartScan(ws, "ab");
    EXPECT_EQ(ws.ExprPos, 1);
    EXPECT_EQ(ws.LookAhead, "A");
    GetChar(ws);
    EXPECT_EQ(ws.LookAhead, "B");
    GetChar(ws);
    EXPECT_EQ(ws.LookAhead, "");
    GetChar(ws);
    EXPECT_EQ(ws.LookAhead, "");
}

TEST_F(Scanner, TokensOfBothCopies) {
    struct Case {
        std::string text;
        bool number;
        ScanCopy copy;
        std::string token, lookAhead;
    };
    const std::vector<Case> cases = {
        {"$1f", true, ScanCopy::Emitting, "$1F", ""},
        {"%1012", true, ScanCopy::Emitting, "%101", "2"},
        {"%1012", true, ScanCopy::PreScan, "%101", "2"},
        {"12$", true, ScanCopy::Emitting, "12", "$"},
        {"007+", true, ScanCopy::Emitting, "007", "+"},
        {"A%B", false, ScanCopy::Emitting, "A%B", ""},
        {"A%B", false, ScanCopy::PreScan, "A", "%"},
        {"x_1 +", false, ScanCopy::Emitting, "X_1", "+"},
        {"*", true, ScanCopy::PreScan, "", "*"},
    };
    for (const Case& c : cases) {
        StartScan(ws, c.text);
        if (c.number) GetNum(ws, c.copy);
        else GetName(ws, c.copy);
        EXPECT_EQ(ws.Token, c.token) << c.text;
        EXPECT_EQ(ws.LookAhead, c.lookAhead) << c.text;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Scanner, DigitsOfTheTwoCopies) {
    for (const char* c : {"0", "9", "%", "$"}) EXPECT_TRUE(IsDigit(c, ScanCopy::Emitting)) << c;
    for (const char* c : {"%", "$", "A", ""}) EXPECT_FALSE(IsDigit(c, ScanCopy::PreScan)) << c;
    EXPECT_TRUE(IsAlNum("$", ScanCopy::Emitting));
    EXPECT_FALSE(IsAlNum("$", ScanCopy::PreScan));
    EXPECT_TRUE(IsAlNum("_", ScanCopy::PreScan));
}

TEST_F(Scanner, MatchReportsOnlyInTheEmittingCopy) {
    StartScan(ws, "X)");
    Match(ws, "(", ScanCopy::Emitting);
    EXPECT_EQ(messages(), std::vector<std::string>{"Expected: ("});
    EXPECT_EQ(ws.LookAhead, ")");  // the X was skipped
    EXPECT_TRUE(ws.LineErrorFlag);

    ui.messages.clear();
    StartScan(ws, "X)");
    Match(ws, "(", ScanCopy::PreScan);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.LookAhead, ")");

    // At the end of the text Match still reports and advances.
    StartScan(ws, "");
    Match(ws, ")", ScanCopy::Emitting);
    EXPECT_EQ(messages(), std::vector<std::string>{"Expected: )"});
    EXPECT_EQ(ws.ExprPos, 2);
}

TEST_F(Scanner, MissingNumberIsReportedOutsideConditionMode) {
    StartScan(ws, "+");
    GetNum(ws, ScanCopy::Emitting);
    EXPECT_EQ(messages(), std::vector<std::string>{"Numerical value expected."});
    EXPECT_EQ(ws.Token, "");

    ui.messages.clear();
    ws.ConditionMode = true;
    StartScan(ws, "+");
    GetNum(ws, ScanCopy::Emitting);
    ws.ConditionMode = false;
    StartScan(ws, "+");
    GetNum(ws, ScanCopy::PreScan);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Scanner, BlanksAreSkippedAfterTokensAndAtTheStart) {
    StartScan(ws, "  a  + 1");
    EXPECT_EQ(ws.LookAhead, "A");
    GetName(ws);
    EXPECT_EQ(ws.LookAhead, "+");
    Match(ws, "+");
    GetNum(ws);
    EXPECT_EQ(ws.Token, "1");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Scanner, NumberValuesAndAssemblyForms) {
    struct Case {
        std::string token;
        long long value;
        std::string asmForm;
        bool hasDigits;
    };
    const std::vector<Case> cases = {
        {"$1F", 31, "0x1F", true}, {"%101", 5, "B'101'", true}, {"007", 7, "007", true},
        {"$FFFFFFFF", 4294967295LL, "0xFFFFFFFF", true}, {"$", 0, "0x", false}, {"%", 0, "B''", false},
    };
    for (const Case& c : cases) {
        const NumberValue n = ConvertNumber(c.token);
        EXPECT_EQ(n.value, c.value) << c.token;
        EXPECT_EQ(n.asmForm, c.asmForm) << c.token;
        EXPECT_EQ(n.hasDigits, c.hasDigits) << c.token;
        EXPECT_FALSE(n.tooLarge) << c.token;
    }
    const NumberValue huge = ConvertNumber("99999999999999999999999");
    EXPECT_TRUE(huge.tooLarge);
    EXPECT_EQ(huge.text, "99999999999999999999999");
}

}  // namespace
