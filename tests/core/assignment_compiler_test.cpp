// The assignment compiler through the assignment statement: every form of
// right side and target, with the exact rows or messages worked by hand.
#include <gtest/gtest.h>

#include "core/listing.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Case {
    std::string text;
    Strings rows;      // the line's rows when it compiles
    Strings messages;  // the faults otherwise, in order
};

// Compiles one assignment as line 1 of a fresh program with the declarations
// below, and checks its rows or its faults and the marked line.
void Check(const Case& c) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.CodePages = 4;
    for (const char* n : {"X", "Y", "Z", "I"}) DeclareVariable(ws, n, "BYTE");
    DeclareVariable(ws, "SB", "SBYTE");
    DeclareVariable(ws, "CNT", "WORD");
    DeclareVariable(ws, "W2", "WORD");
    DeclareVariable(ws, "SW", "SWORD");
    DeclareVariable(ws, "SV", "SWORD");
    DeclareArray(ws, "A", "BYTE", 9);
    DeclareArray(ws, "T", "WORD", 4);
    DeclareArray(ws, "SA", "SBYTE", 3);
    DeclareArray(ws, "ST", "SWORD", 2);

    Enter(ws, ByKind("Exp"), c.text);

    const Strings messages = Messages(ui);
    const Strings rows = RowTexts(ws);
    ASSERT_EQ(ws.LineCount, 1) << c.text;
    if (c.messages.empty()) {
        EXPECT_EQ(messages, Strings{}) << c.text;
        EXPECT_EQ(rows, c.rows) << c.text;
    } else {
        EXPECT_EQ(messages, c.messages) << c.text;
        const std::string text = ws.ProgramLines[1].Text;
        EXPECT_EQ(rows, Strings{kErrorRowPrefix + text.substr(0, text.size() - std::string(kErrorLineMark).size())})
            << c.text;
        EXPECT_TRUE(text.ends_with(kErrorLineMark)) << c.text;
    }
}

const char* const kRange = "Variable out of range.";
const char* const kUndefined = "Variable name not defined.";
const char* const kIncorrect = "Incorrect expression.";

TEST(Assignments, Constants) {
    const std::vector<Case> cases = {
        {"X = 0", {"CLRF   X"}, {}},
        {"X = 1", {"MOVLW  1", "MOVWF  X"}, {}},
        {"X = 255", {"MOVLW  255", "MOVWF  X"}, {}},
        {"X = 256", {}, {kRange}},
        {"X = -1", {}, {kRange}},
        {"X = 40000", {}, {"Variable out of range.: 40000"}},
        {"X = 70000", {}, {"Number out of range : 70000"}},
        {"X = 007", {"MOVLW  007", "MOVWF  X"}, {}},
        {"X = %101", {"MOVLW  B'101'", "MOVWF  X"}, {}},
        {"X = $1f", {"MOVLW  0X1F", "MOVWF  X"}, {}},
        {"X = %102", {}, {"Incorrect binary format."}},
        {"X = $1G", {}, {"Incorrect hex format."}},
        {"X = 5-3", {}, {kIncorrect}},
        {"X = -", {}, {kIncorrect}},
        {"X = %", {}, {kIncorrect}},
        {"SB = 127", {"MOVLW  127", "MOVWF  SB"}, {}},
        {"SB = 128", {}, {kRange}},
        {"SB = 200", {}, {kRange}},
        {"SB = -1", {"MOVLW  0XFF   ; <0!", "MOVWF  SB"}, {}},
        {"SB = -128", {"MOVLW  0X80   ; <0!", "MOVWF  SB"}, {}},
        {"SB = -129", {}, {kRange}},
        {"SB = 40000", {}, {"Variable out of range.: 40000"}},
        {"SB = 70000", {}, {"Number out of range : 70000"}},
        {"CNT = 0", {"CLRF   CNT_L", "CLRF   CNT_H"}, {}},
        {"CNT = 200", {"MOVLW  200", "MOVWF  CNT_L", "CLRF   CNT_H"}, {}},
        {"CNT = 300", {"MOVLW  0X2C", "MOVWF  CNT_L", "MOVLW  0X1", "MOVWF  CNT_H"}, {}},
        {"CNT = 65535", {"MOVLW  0XFF", "MOVWF  CNT_L", "MOVLW  0XFF", "MOVWF  CNT_H"}, {}},
        {"CNT = $1234", {"MOVLW  0X34", "MOVWF  CNT_L", "MOVLW  0X12", "MOVWF  CNT_H"}, {}},
        {"CNT = 65536", {}, {"Number out of range : 65536"}},
        {"CNT = -1", {}, {kRange}},
        {"SW = 100", {"MOVLW  100", "MOVWF  SW_L", "CLRF   SW_H"}, {}},
        {"SW = 32767", {"MOVLW  0XFF", "MOVWF  SW_L", "MOVLW  0X7F", "MOVWF  SW_H"}, {}},
        {"SW = 32768", {}, {"Variable out of range.: 32768"}},
        {"SW = -1", {"MOVLW  0XFF   ; <0!", "MOVWF  SW_L", "MOVLW  0XFF  ; <0!", "MOVWF  SW_H"}, {}},
        {"SW = -32768", {"MOVLW  0X00   ; <0!", "MOVWF  SW_L", "MOVLW  0X80  ; <0!", "MOVWF  SW_H"}, {}},
        {"SW = -32769", {}, {"Number out of range : -32769"}},
        {"CNT_L = 5", {"MOVLW  5", "MOVWF  CNT_L"}, {}},
        {"cnt_h = 0", {"CLRF   CNT_H"}, {}},
        {"CNT_L = 300", {}, {kRange}},
        {"Q = 1", {}, {kUndefined}},
        {"X = Q", {}, {kIncorrect}},
        {"AB=", {}, {kIncorrect}},
        {"A = 5", {"MOVLW  5", "MOVWF  A"}, {}},
        // Past the 32-bit range: out of range, named by its value.
        {"X = 3000000000", {}, {"Number out of range : 3000000000"}},
        {"X = $FFFFFFFF", {}, {"Number out of range : 4294967295"}},
        {"X = %100000000000000000000000000000000", {}, {"Number out of range : 4294967296"}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(Assignments, MalformedTextsAreRecordedAndMarked) {
    for (const char* text : {"X=", "=5", "X 5", "   ", ""}) Check({text, {}, {"Incorrect expression in basic line 1"}});
}

TEST(Assignments, ComputedValues) {
    const std::vector<Case> cases = {
        {"X = Y", {"MOVF   Y, W", "MOVWF  X"}, {}},
        {"X = Y+Z", {"MOVF   Y, W", "MOVWF  S1", "MOVF   Z, W", "ADDWF  S1, W", "MOVWF  X"}, {}},
        {"X = Y-1", {"MOVF   Y, W", "MOVWF  S1", "MOVLW  1", "SUBWF  S1, W", "MOVWF  X"}, {}},
        {"X = CNT_L", {"MOVF   CNT_L, W", "MOVWF  X"}, {}},
        {"CNT = Y", {"MOVF   Y, W", "MOVWF  CNT_L", "CLRF   CNT_H"}, {}},
        {"SW = SB",
         {"MOVF   SB, W", "MOVWF  SW_L", "CLRW", "BTFSC  SW_L, 7", "MOVLW  0XFF", "MOVWF  SW_H"}, {}},
        {"CNT = W2",
         {"MOVF   W2_L, W", "MOVWF  AUX1_L", "MOVF   W2_H, W", "MOVWF  AUX1_H", "MOVF   AUX1_L, W", "MOVWF  CNT_L",
          "MOVF   AUX1_H, W", "MOVWF  CNT_H"},
         {}},
        {"SW = Y", {}, {"Incorrect data types: SWORD=BYTE"}},
        {"X = CNT", {}, {"Incorrect data types: BYTE=WORD"}},
        {"SB = X+1", {}, {"Incorrect data types: SBYTE=BYTE"}},
        {"Q = Y", {}, {kUndefined}},
        // The text splits at the first "=": the right side Y=3 has text after
        // its expression, which is never dropped.
        {"X = Y = 3", {}, {"Incorrect expression."}},
        {"X = Y ^ Z", {}, {"Incorrect expression."}},
        {"CNT = CNT * 2)", {}, {"Incorrect expression."}},
        {"SB = -128 + SB", {"MOVLW  128", "SUBLW  0    ; -W->W", "MOVWF  S1", "MOVF   SB, W", "ADDWF  S1, W", "MOVWF  SB"}, {}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(Assignments, IncrementAndDecrementShortcuts) {
    const Strings addOneToCnt = {"MOVLW  1", "ADDWF  CNT_L, F", "BTFSC  STATUS, C", "INCF   CNT_H, F"};
    auto withAddOne = [&](Strings rows) {
        rows.insert(rows.end(), addOneToCnt.begin(), addOneToCnt.end());
        return rows;
    };
    const std::vector<Case> cases = {
        {"X = X + 1", {"INCF   X, F"}, {}},
        {"x = x+1", {"INCF   X, F"}, {}},
        {"SB = SB+1", {"INCF   SB, F"}, {}},
        {"X = X-1", {"DECF   X, F"}, {}},
        {"X = Y+1", {"INCF   Y, W", "MOVWF  X"}, {}},
        {"CNT = CNT+1", addOneToCnt, {}},
        {"CNT = CNT-1", {"MOVF   CNT_L, F", "BTFSC  STATUS, Z", "DECF   CNT_H, F", "DECF   CNT_L, F"}, {}},
        {"CNT_L = CNT_L+1", {"INCF   CNT_L, F"}, {}},
        {"CNT = W2+1", withAddOne({"MOVF   W2_L, W", "MOVWF  CNT_L", "MOVF   W2_H, W", "MOVWF  CNT_H"}), {}},
        {"CNT = Y+1", withAddOne({"MOVF   Y, W", "MOVWF  CNT_L", "CLRF   CNT_H"}), {}},
        {"SW = SB+1",
         {"MOVF   SB, W", "MOVWF  SW_L", "CLRW", "BTFSC  SW_L, 7", "MOVLW  0XFF", "MOVWF  SW_H", "MOVLW  1",
          "ADDWF  SW_L, F", "BTFSC  STATUS, C", "INCF   SW_H, F"},
         {}},
        // Not shortcuts: the general path compiles or reports them.
        {"X = Y+11", {"MOVF   Y, W", "MOVWF  S1", "MOVLW  11", "ADDWF  S1, W", "MOVWF  X"}, {}},
        {"X = 5+1", {}, {kIncorrect}},
        {"Q = Y+1", {}, {kUndefined}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(Assignments, BitwiseForms) {
    // The 16-bit result stored into a word variable.
    auto thenStore = [](Strings rows, const std::string& target) {
        rows.insert(rows.end(),
                    {"MOVF   AUX1_L, W", "MOVWF  " + target + "_L", "MOVF   AUX1_H, W", "MOVWF  " + target + "_H"});
        return rows;
    };
    const std::vector<Case> cases = {
        {"X = Y & 15", {"MOVF   Y, W", "ANDLW  15", "MOVWF  X"}, {}},
        {"X = 15 | Y", {"MOVF   Y, W", "IORLW  15", "MOVWF  X"}, {}},
        {"X = !Y", {"COMF   Y, W", "MOVWF  X"}, {}},
        {"X = Y ~ %1010", {"MOVF   Y, W", "XORLW  B'1010'", "MOVWF  X"}, {}},
        {"X = Y & $0f", {"MOVF   Y, W", "ANDLW  0X0F", "MOVWF  X"}, {}},
        {"X = Y & Z", {"MOVF   Y, W", "ANDWF  Z, W", "MOVWF  X"}, {}},
        {"X = CNT_L & Y", {"MOVF   CNT_L, W", "ANDWF  Y, W", "MOVWF  X"}, {}},
        {"X = Y!Z", {"COMF   Z, W", "MOVWF  X"}, {}},
        {"SB = SB & 100", {"MOVF   SB, W", "ANDLW  100", "MOVWF  SB"}, {}},
        {"CNT = Y & 1", {"MOVF   Y, W", "ANDLW  1", "MOVWF  CNT_L", "CLRF   CNT_H"}, {}},
        {"CNT = CNT & $0F0F",
         thenStore({"MOVF   CNT_L, W", "ANDLW  0X0F", "MOVWF  AUX1_L", "MOVF   CNT_H, W", "ANDLW  0XF", "MOVWF  AUX1_H"},
                   "CNT"),
         {}},
        {"CNT = W2 | CNT",
         thenStore({"MOVF   W2_L, W", "IORWF  CNT_L, W", "MOVWF  AUX1_L", "MOVF   W2_H, W", "IORWF  CNT_H, W",
                    "MOVWF  AUX1_H"},
                   "CNT"),
         {}},
        {"CNT = !W2",
         thenStore({"COMF   W2_L, W", "MOVWF  AUX1_L", "COMF   W2_H, W", "MOVWF  AUX1_H"}, "CNT"), {}},
        {"SW = 5 ~ SV",
         thenStore({"MOVF   SV_L, W", "XORLW  5", "MOVWF  AUX1_L", "MOVF   SV_H, W", "XORLW  0", "MOVWF  AUX1_H"}, "SW"),
         {}},
        {"X = Y & 300", {}, {"Number out of range: 300"}},
        {"SB = SB & 200", {}, {"Number out of range: 200"}},
        {"X = Y & CNT", {}, {"Expression data types must be the same."}},
        {"X = 3 & 5", {}, {kIncorrect}},
        {"X = !5", {}, {kIncorrect}},
        {"X = Y & %12", {}, {"Incorrect binary format."}},
        {"X = Y & $FG", {}, {"Incorrect hex format."}},
        {"X = Y & Z & 1", {}, {kUndefined}},
        {"X = A(1) & 3", {}, {kUndefined}},
        {"A(1) = Y & 3", {}, {kUndefined}},
        {"Q = Y & 3", {}, {kUndefined}},
        {"X = CNT & 1", {}, {"Incorrect data types: BYTE=WORD"}},
        // An empty operand is refused rather than given an empty literal.
        {"X = Y &", {}, {kIncorrect}},
        {"X = & Y", {}, {kIncorrect}},
        {"X = !", {}, {kIncorrect}},
    };
    for (const Case& c : cases) Check(c);
}

TEST(Assignments, ArrayElements) {
    const Strings a3 = {"MOVF   A, W", "ADDLW  3", "MOVWF  FSR"};
    const Strings t2 = {"MOVLW  2", "MOVWF  AUX", "BCF    STATUS, C", "RLF    AUX, W", "ADDWF  T_H, W", "MOVWF  FSR"};
    const Strings readWord = {"MOVF   INDF, W", "MOVWF  AUX1_H", "INCF   FSR, F", "MOVF   INDF, W", "MOVWF  AUX1_L"};
    const Strings loadCnt = {"MOVF   CNT_L, W", "MOVWF  AUX1_L", "MOVF   CNT_H, W", "MOVWF  AUX1_H"};
    auto join = [](std::initializer_list<Strings> parts) {
        Strings r;
        for (const Strings& p : parts) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    const std::vector<Case> cases = {
        // Elements as the right side.
        {"X = A(3)", join({a3, {"MOVF   INDF, W", "MOVWF  X"}}), {}},
        {"X = a ( 3 )", join({a3, {"MOVF   INDF, W", "MOVWF  X"}}), {}},
        {"X = A(I)", {"MOVF   A, W", "ADDWF  I, W", "MOVWF  FSR", "MOVF   INDF, W", "MOVWF  X"}, {}},
        {"X = A(255)", {"MOVF   A, W", "ADDLW  255", "MOVWF  FSR", "MOVF   INDF, W", "MOVWF  X"}, {}},
        {"X = A(10)", {"MOVF   A, W", "ADDLW  10", "MOVWF  FSR", "MOVF   INDF, W", "MOVWF  X"}, {}},
        {"CNT = T(2)",
         join({t2, readWord, {"MOVF   AUX1_L, W", "MOVWF  CNT_L", "MOVF   AUX1_H, W", "MOVWF  CNT_H"}}), {}},
        {"CNT = T(I)",
         join({{"BCF    STATUS, C", "RLF    I, W", "ADDWF  T_H, W", "MOVWF  FSR"}, readWord,
               {"MOVF   AUX1_L, W", "MOVWF  CNT_L", "MOVF   AUX1_H, W", "MOVWF  CNT_H"}}),
         {}},
        {"CNT = A(3)", join({a3, {"MOVF   INDF, W", "MOVWF  CNT_L", "CLRF   CNT_H"}}), {}},
        {"SB = A(3)", {}, {"Incorrect data types: SBYTE=BYTE"}},
        // Texts that are no element.
        {"X = A(256)", {}, {kIncorrect}},
        {"X = A(-1)", {}, {kIncorrect}},
        {"X = A(CNT)", {}, {kIncorrect}},
        {"X = A(CNT_L)", {}, {kIncorrect}},
        {"X = A(J)", {}, {kIncorrect}},
        {"X = A()", {}, {kIncorrect}},
        {"X = Y(1)", {}, {kIncorrect}},
        // Elements as the target, constant right sides.
        {"A(3) = 5", join({a3, {"MOVLW  5", "MOVWF  INDF"}}), {}},
        {"A(3) = 0", join({a3, {"CLRW", "MOVWF  INDF"}}), {}},
        {"A(I) = 200", {"MOVF   A, W", "ADDWF  I, W", "MOVWF  FSR", "MOVLW  200", "MOVWF  INDF"}, {}},
        {"A(3) = 256", {}, {kRange}},
        {"SA(0) = -1", {"MOVF   SA, W", "ADDLW  0", "MOVWF  FSR", "MOVLW  0XFF   ; <0!", "MOVWF  INDF"}, {}},
        {"SA(0) = 128", {}, {kRange}},
        {"T(2) = 0", join({t2, {"CLRW", "MOVWF  INDF", "INCF   FSR, F", "CLRW", "MOVWF  INDF"}}), {}},
        {"T(2) = 5", join({t2, {"CLRW", "MOVWF  INDF", "INCF   FSR, F", "MOVLW  5", "MOVWF  INDF"}}), {}},
        {"T(2) = 300", join({t2, {"MOVLW  0X1", "MOVWF  INDF", "INCF   FSR, F", "MOVLW  0X2C", "MOVWF  INDF"}}), {}},
        {"T(2) = 40000",
         join({t2, {"MOVLW  0X9C", "MOVWF  INDF", "INCF   FSR, F", "MOVLW  0X40", "MOVWF  INDF"}}), {}},
        {"T(2) = -1", {}, {kRange}},
        {"ST(1) = -2",
         {"MOVLW  1", "MOVWF  AUX", "BCF    STATUS, C", "RLF    AUX, W", "ADDWF  ST_H, W", "MOVWF  FSR",
          "MOVLW  0XFF  ; <0!", "MOVWF  INDF", "INCF   FSR, F", "MOVLW  0XFE   ; <0!", "MOVWF  INDF"},
         {}},
        {"ST(1) = 40000", {}, {"Variable out of range.: 40000"}},
        {"A(256) = 1", {}, {kUndefined}},
        {"T(2) = 70000", {}, {"Number out of range : 70000"}},
        // Elements as the target, computed right sides.
        {"A(3) = Y", join({{"MOVF   Y, W", "MOVWF  AUX"}, a3, {"MOVF   AUX, W", "MOVWF  INDF"}}), {}},
        {"A(3) = A(4)",
         {"MOVF   A, W", "ADDLW  4", "MOVWF  FSR", "MOVF   INDF, W", "MOVWF  AUX", "MOVF   A, W", "ADDLW  3",
          "MOVWF  FSR", "MOVF   AUX, W", "MOVWF  INDF"},
         {}},
        // A word store with a numeric index writes three address rows wider.
        {"T(2) = CNT",
         join({loadCnt,
               {"MOVLW  2", "MOVWF   AUX", "BCF     STATUS, C", "RLF     AUX, W", "ADDWF  T_H, W", "MOVWF  FSR",
                "MOVF   AUX1_H, W", "MOVWF  INDF", "INCF   FSR, F", "MOVF   AUX1_L, W", "MOVWF  INDF"}}),
         {}},
        {"T(I) = CNT",
         join({loadCnt,
               {"BCF    STATUS, C", "RLF    I, W", "ADDWF  T_H, W", "MOVWF  FSR", "MOVF   AUX1_H, W", "MOVWF  INDF",
                "INCF   FSR, F", "MOVF   AUX1_L, W", "MOVWF  INDF"}}),
         {}},
        {"T(2) = Y",
         join({{"MOVF   Y, W", "MOVWF  AUX1_L"}, t2,
               {"CLRW", "MOVWF  INDF", "INCF   FSR, F", "MOVF   AUX1_L, W", "MOVWF  INDF"}}),
         {}},
        {"ST(1) = SB",
         {"MOVF   SB, W", "MOVWF  AUX1_L", "MOVLW  1", "MOVWF  AUX", "BCF    STATUS, C", "RLF    AUX, W",
          "ADDWF  ST_H, W", "MOVWF  FSR", "CLRW", "BTFSC  AUX1_L, 7", "MOVLW  0XFF", "MOVWF  INDF", "INCF   FSR, F",
          "MOVF   AUX1_L, W", "MOVWF  INDF"},
         {}},
        {"A(3) = CNT", {}, {"Incorrect data types: BYTE=WORD"}},
        {"ST(1) = Y", {}, {"Incorrect data types: SWORD=BYTE"}},
    };
    for (const Case& c : cases) Check(c);
}

}  // namespace
