// The arithmetic expression compiler: exact rows worked by hand, and its messages.
#include <gtest/gtest.h>

#include "core/expression_compiler.h"
#include "core/expression_scanner.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/declare_variables.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Expressions : StatementTest {
    void SetUp() override {
        ws.CodePages = 4;
        for (const char* n : {"A", "B", "C", "D"}) DeclareVariable(ws, n, "BYTE");
        DeclareVariable(ws, "X", "SBYTE");
        DeclareVariable(ws, "Y", "SBYTE");
        DeclareVariable(ws, "V", "WORD");
        DeclareVariable(ws, "U", "WORD");
        DeclareVariable(ws, "P", "SWORD");
        DeclareVariable(ws, "Q", "SWORD");
        DeclareArray(ws, "T", "BYTE", 3);
    }

    // As the assignment drives it: the type pass, then the emitting pass.
    void compile(const std::string& text) {
        StartScan(ws, text);
        ws.ExprType = "START";
        ScanExpression(ws);
        StartScan(ws, text);
        ws.TempDepth = 0;
        CompileExpression(ws);
    }

};

TEST_F(Expressions, GoldenRows) {
    struct Case {
        std::string text;
        std::string type;
        Strings rows;
    };
    const std::vector<Case> cases = {
        {"A+B*C", "BYTE",
         {"MOVF   A, W", "MOVWF  S1", "MOVF   B, W", "MOVWF  S2", "MOVF   C, W", "MOVWF  AUX", "MOVF   S2, W",
          "MOVWF  AUX1_L", "PAGESEL (MULU8)", "CALL   MULU8", "MOVF   AUX, W", "ADDWF  S1, W"}},
        // The saved left operand minus W, from the inside out.
        {"A-(B-(C-D))", "BYTE",
         {"MOVF   A, W", "MOVWF  S1", "MOVF   B, W", "MOVWF  S2", "MOVF   C, W", "MOVWF  S3", "MOVF   D, W",
          "SUBWF  S3, W", "SUBWF  S2, W", "SUBWF  S1, W"}},
        // The product waits in S1 and is divided by C.
        {"A*B/C", "BYTE",
         {"MOVF   A, W", "MOVWF  S1", "MOVF   B, W", "MOVWF  AUX", "MOVF   S1, W", "MOVWF  AUX1_L",
          "PAGESEL (MULU8)", "CALL   MULU8", "MOVF   AUX, W", "MOVWF  S1", "MOVF   C, W", "MOVWF  AUX",
          "MOVF   S1, W", "MOVWF  AUX1_L", "PAGESEL (DIVU8)", "CALL   DIVU8", "MOVF   AUX, W"}},
        {"-X", "SBYTE", {"MOVF   X, W", "SUBLW  0    ; -W->W"}},
        {"X*Y", "SBYTE",
         {"MOVF   X, W", "MOVWF  S1", "MOVF   Y, W", "MOVWF  AUX", "MOVF   S1, W", "MOVWF  AUX2_L",
          "PAGESEL (MULS8)", "CALL   MULS8", "MOVF   AUX, W"}},
        {"-P+Q", "SWORD",
         {"MOVF   P_L, W", "MOVWF  AUX1_L", "MOVF   P_H, W", "MOVWF  AUX1_H", "PAGESEL (CSIGN16)",
          "CALL   CSIGN16", "MOVF   AUX1_L, W", "MOVWF  S1", "MOVF   AUX1_H, W", "MOVWF  S2", "MOVF   Q_L, W",
          "MOVWF  AUX1_L", "MOVF   Q_H, W", "MOVWF  AUX1_H", "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W",
          "MOVWF  AUX2_L", "PAGESEL (ADD16)", "CALL   ADD16"}},
        // The first variable decides the type; the number goes through the byte literals.
        {"1+V", "WORD",
         {"MOVLW  1", "MOVWF  AUX1_L", "MOVLW  0", "MOVWF  AUX1_H", "MOVF   AUX1_L, W", "MOVWF  S1",
          "MOVF   AUX1_H, W", "MOVWF  S2", "MOVF   V_L, W", "MOVWF  AUX1_L", "MOVF   V_H, W", "MOVWF  AUX1_H",
          "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L", "PAGESEL (ADD16)", "CALL   ADD16"}},
        // The listing stores rows upper-cased, hexadecimal literals too.
        {"V-$1234", "WORD",
         {"MOVF   V_L, W", "MOVWF  AUX1_L", "MOVF   V_H, W", "MOVWF  AUX1_H", "MOVF   AUX1_L, W", "MOVWF  S1",
          "MOVF   AUX1_H, W", "MOVWF  S2", "MOVLW  0X34", "MOVWF  AUX1_L", "MOVLW  0X12", "MOVWF  AUX1_H",
          "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L", "PAGESEL (SUB16)", "CALL   SUB16"}},
        {"V*U", "WORD",
         {"MOVF   V_L, W", "MOVWF  AUX1_L", "MOVF   V_H, W", "MOVWF  AUX1_H", "MOVF   AUX1_L, W", "MOVWF  S1",
          "MOVF   AUX1_H, W", "MOVWF  S2", "MOVF   U_L, W", "MOVWF  AUX1_L", "MOVF   U_H, W", "MOVWF  AUX1_H",
          "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L", "PAGESEL (MULU16)", "CALL   MULU16"}},
        {"P/Q", "SWORD",
         {"MOVF   P_L, W", "MOVWF  AUX1_L", "MOVF   P_H, W", "MOVWF  AUX1_H", "MOVF   AUX1_L, W", "MOVWF  S1",
          "MOVF   AUX1_H, W", "MOVWF  S2", "MOVF   Q_L, W", "MOVWF  AUX1_L", "MOVF   Q_H, W", "MOVWF  AUX1_H",
          "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L", "PAGESEL (DIVS16)", "CALL   DIVS16"}},
        // A byte of a word variable is a BYTE operand.
        {"v_l+a", "BYTE", {"MOVF   V_L, W", "MOVWF  S1", "MOVF   A, W", "ADDWF  S1, W"}},
        {"A+$1f-%101", "BYTE",
         {"MOVF   A, W", "MOVWF  S1", "MOVLW  0X1F", "ADDWF  S1, W", "MOVWF  S1", "MOVLW  B'101'", "SUBWF  S1, W"}},
        // An element entry is a variable like any other.
        {"T2+B", "BYTE", {"MOVF   T2, W", "MOVWF  S1", "MOVF   B, W", "ADDWF  S1, W"}},
        // The lowest values of the signed types, written with a minus sign
        // before the first variable.
        {"-128+X", "SBYTE", {"MOVLW  128", "SUBLW  0    ; -W->W", "MOVWF  S1", "MOVF   X, W", "ADDWF  S1, W"}},
        {"-32768+P", "SWORD",
         {"MOVLW  0X00", "MOVWF  AUX1_L", "MOVLW  0X80", "MOVWF  AUX1_H", "PAGESEL (CSIGN16)", "CALL   CSIGN16",
          "MOVF   AUX1_L, W", "MOVWF  S1", "MOVF   AUX1_H, W", "MOVWF  S2", "MOVF   P_L, W", "MOVWF  AUX1_L",
          "MOVF   P_H, W", "MOVWF  AUX1_H", "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L",
          "PAGESEL (ADD16)", "CALL   ADD16"}},
        {"+(A)", "BYTE", {"MOVF   A, W"}},
    };
    for (const Case& c : cases) {
        ws.AsmRowCount = 0;
        ui.messages.clear();
        compile(c.text);
        EXPECT_EQ(ws.ExprType, c.type) << c.text;
        EXPECT_EQ(rows(), c.rows) << c.text;
        EXPECT_EQ(ws.TempDepth, 0) << c.text;
        EXPECT_EQ(messages(), Strings{}) << c.text;
    }
}

TEST_F(Expressions, RoutineCallsLoseTheirPageselOnAOnePageDevice) {
    ws.CodePages = 1;
    compile("A*B");
    EXPECT_EQ(rows(), (Strings{"MOVF   A, W", "MOVWF  S1", "MOVF   B, W", "MOVWF  AUX", "MOVF   S1, W",
                               "MOVWF  AUX1_L", "CALL   MULU8", "MOVF   AUX, W"}));
}

TEST_F(Expressions, TheTypeOfAnExpressionIsThatOfItsFirstVariable) {
    for (const char* t : {"5", "$FF", "(3)*2"}) {
        StartScan(ws, t);
        ws.ExprType = "START";
        ScanExpression(ws);
        EXPECT_EQ(ws.ExprType, "START") << t;
    }
    // The type pass reads a name up to a "%" or "$"; the emitting pass reads it whole.
    compile("A$");
    EXPECT_EQ(ws.ExprType, "BYTE");
    EXPECT_EQ(messages(), Strings{"Variable name not defined."});
}

TEST_F(Expressions, Messages) {
    struct Case {
        std::string text;
        Strings messages;
    };
    const std::vector<Case> cases = {
        {"A+X", {"Expression data types must be the same."}},
        {"P-V", {"Expression data types must be the same."}},
        // Both passes find a byte of a word variable in a WORD expression.
        {"V+V_L", {"Expression data types must be the same.", "Expression data types must be the same."}},
        {"A+300", {"Number out of range: 300"}},
        {"X+128", {"Number out of range: 128"}},
        {"V+65536", {"Number out of range: 65536", "Number out of range: 65536", "Number out of range: 65536"}},
        {"P+32768", {"Number out of range: 32768"}},
        // A number before the first variable is checked once the variable fixes the type.
        {"300+A", {"Number out of range: 300"}},
        {"$1FF*(A)", {"Number out of range: 511"}},
        {"2*%10000000+X", {"Number out of range: 128"}},
        {"A+Z", {"Variable name not defined."}},
        {"B+A(2)", {"Expected: )", "Syntax error in expression."}},
        {"-A", {"The minus operator can be used on SBYTE or SWORD data types only."}},
        {"-(V)", {"The minus operator can be used on SBYTE or SWORD data types only."}},
        {"(A+B", {"Expected: )"}},
        {"A+", {"Numerical value expected."}},
        {"A*$", {"Numerical value expected."}},
        {"A+%", {"Numerical value expected."}},
        // A minus sign makes room for one more only where the type has it.
        {"-129+X", {"Number out of range: 129"}},
        {"-32769+P", {"Number out of range: 32769"}},
        {"128+X", {"Number out of range: 128"}},
        {"-(128)+X", {"Number out of range: 128"}},
        {"X-128", {"Number out of range: 128"}},
        // Text after the end of the expression is not dropped.
        {"A^B", {"Incorrect expression."}},
        {"A+B)", {"Incorrect expression."}},
        {"T2+B)+C", {"Incorrect expression."}},
        {"A B", {"Incorrect expression."}},
        {"V*U=1", {"Incorrect expression."}},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        ws.LineErrorFlag = false;
        compile(c.text);
        EXPECT_EQ(messages(), c.messages) << c.text;
        EXPECT_TRUE(ws.LineErrorFlag) << c.text;
    }
}

TEST_F(Expressions, WithinRangeNumbersAreAccepted) {
    for (const char* t : {"A+255", "255+A", "X-127", "V+65535", "65535+V", "P*32767", "$FF+A"}) {
        ui.messages.clear();
        compile(t);
        EXPECT_EQ(messages(), Strings{}) << t;
    }
}

TEST_F(Expressions, DeepNestingIsRefusedWithOneMessagePerPass) {
    const int depth = 100;
    compile(std::string(depth, '(') + "A" + std::string(depth, ')'));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(rows(), Strings{"MOVF   A, W"});

    ws.AsmRowCount = 0;
    compile(std::string(depth + 1, '(') + "A" + std::string(depth + 1, ')') + "+B");
    EXPECT_EQ(messages(), (Strings{"Expression is nested too deeply.", "Expression is nested too deeply."}));

    // A garbled line of many thousand parentheses is just as safe.
    ui.messages.clear();
    compile(std::string(200000, '('));
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(Expressions, NumbersTooLargeForAnyFieldAreNamedAsTyped) {
    compile("A+99999999999999999999");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(messages().front(), "Number out of range: 99999999999999999999");
}

}  // namespace
