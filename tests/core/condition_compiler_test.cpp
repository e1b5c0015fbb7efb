// The condition compiler of IF: relations, logical operators and the branch.
#include <gtest/gtest.h>

#include "core/condition_compiler.h"
#include "core/listing.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Checks, row by row, the PIC assembly that CompileIfCondition writes for an IF condition, and the
// messages it gives for faulty ones. The fixture declares variables of four types; compile()
// clears the state of the last line, runs the compiler and returns the listing rows. Expected
// listings are put together with Join from the rows of each relation, the rows that combine truth
// values, and the closing branch kBranch. One workspace serves a whole test, so temporaries or
// modes left behind by one condition would show in the next. The last test runs the same compiler
// inside a statement frame.
struct Conditions : StatementTest {
    void SetUp() override {
        ws.CodePages = 4;
        // This number ends up in the label ENDIFLAB7 of kBranch, so the two have to change
        // together.
        ws.CurrentLabel = 7;
        for (const char* n : {"A", "B", "C"}) DeclareVariable(ws, n, "BYTE");
        DeclareVariable(ws, "X", "SBYTE");
        DeclareVariable(ws, "Y", "SBYTE");
        DeclareVariable(ws, "V", "WORD");
        DeclareVariable(ws, "U", "WORD");
        DeclareVariable(ws, "P", "SWORD");
        DeclareVariable(ws, "Q", "SWORD");
    }

    Strings compile(const std::string& condition) {
        // A set error flag suppresses the rows of the next condition, so it is cleared here along
        // with the row count and the messages. TempDepth and ConditionMode are not reset, which
        // lets the tests see whether the compiler restored them itself.
        ws.AsmRowCount = 0;
        ws.LineErrorFlag = false;
        ui.messages.clear();
        CompileIfCondition(ws, condition);
        return rows();
    }
};

// The tail of a condition. The truth value is bit 0 of AUX: when it is 1, BTFSS skips the GOTO and
// the body of the IF runs; when it is 0, the GOTO leaves for the end label. PAGESEL has to stand
// before BTFSS, because the skip covers one instruction and must fall on the GOTO.
const Strings kBranch = {"PAGESEL (ENDIFLAB7)", "BTFSS  AUX, 0", "GOTO   ENDIFLAB7"};

// Appends the parts in the order given. An empty part adds nothing, which the relation table uses
// where no inversion is wanted.
Strings Join(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(Conditions, GreaterOrEqualOfTwoBytes) {
    // There is no routine of its own for >=; the result of "less" is flipped by XOR with 1. For A
    // = 5 and B = 5, LESU8 yields 0 and the flip makes it 1. The left value waits in S1 while the
    // right one is loaded, then goes to AUX1_L, with the right one in AUX.
    EXPECT_EQ(compile("A>=B"),
              Join({{"MOVF   A, W", "MOVWF  S1", "MOVF   B, W", "MOVWF  AUX", "MOVF   S1, W", "MOVWF  AUX1_L",
                     "PAGESEL (LESU8)", "CALL   LESU8", "MOVLW  1", "XORWF  AUX, F", "MOVF   AUX, W"},
                    kBranch}));
    // The temporary S1 has been given back and the condition mode is off again, so the next
    // statement starts from a clean state.
    EXPECT_EQ(ws.TempDepth, 0);
    EXPECT_FALSE(ws.ConditionMode);
    EXPECT_FALSE(ws.LineErrorFlag);
}

TEST_F(Conditions, WordRelationAgainstANumber) {
    // 1000 is 0x3E8: its bytes through the literal helpers, the listing upper-cased.
    EXPECT_EQ(compile("V<1000"),
              Join({{"MOVF   V_L, W", "MOVWF  AUX1_L", "MOVF   V_H, W", "MOVWF  AUX1_H", "MOVF   AUX1_L, W",
                     "MOVWF  S1", "MOVF   AUX1_H, W", "MOVWF  S2", "MOVLW  0XE8", "MOVWF  AUX1_L", "MOVLW  0X3",
                     "MOVWF  AUX1_H", "MOVF   S2, W", "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L",
                     "PAGESEL (LESU16)", "CALL   LESU16", "MOVF   AUX, W"},
                    kBranch}));
    EXPECT_EQ(ws.TempDepth, 0);
}

TEST_F(Conditions, EveryRelationOfEveryType) {
    // One operator with the routine expected for each of the four operand types, and whether the
    // result is flipped afterwards.
    struct Case {
        std::string op;
        std::string routine8u, routine8s, routine16u, routine16s;
        bool invert;
    };
    // Three comparisons per type cover all the spellings: "not equal" is a flipped EQU, ">=" a
    // flipped LES and "<=" a flipped GRE. Equality shares one routine between signed and unsigned,
    // since equal bit patterns mean equal values either way. Order does not: the byte 0xFF is
    // above 1 as 255 but below it as -1.
    const std::vector<Case> cases = {
        {"=", "EQU8", "EQU8", "EQU16", "EQU16", false},
        {"<>", "EQU8", "EQU8", "EQU16", "EQU16", true},
        {"><", "EQU8", "EQU8", "EQU16", "EQU16", true},
        {">", "GREU8", "GRES8", "GREU16", "GRES16", false},
        {"<", "LESU8", "LESS8", "LESU16", "LESS16", false},
        {">=", "LESU8", "LESS8", "LESU16", "LESS16", true},
        {"=>", "LESU8", "LESS8", "LESU16", "LESS16", true},
        {"<=", "GREU8", "GRES8", "GREU16", "GRES16", true},
        {"=<", "GREU8", "GRES8", "GREU16", "GRES16", true},
    };
    // Flips bit 0 of AUX in place. W is stale after that, so the MOVF AUX, W that follows is
    // needed in both the flipped and the plain case.
    const Strings invert = {"MOVLW  1", "XORWF  AUX, F"};
    for (const Case& c : cases) {
        // Builds the listing for two byte variables; only the names, the routine and the optional
        // flip vary with the case.
        const auto byteRows = [&](const std::string& l, const std::string& r, const std::string& routine) {
            return Join({{"MOVF   " + l + ", W", "MOVWF  S1", "MOVF   " + r + ", W", "MOVWF  AUX", "MOVF   S1, W",
                          "MOVWF  AUX1_L", "PAGESEL (" + routine + ")", "CALL   " + routine},
                         c.invert ? invert : Strings{}, {"MOVF   AUX, W"}, kBranch});
        };
        // The same for two words, where the left value takes two temporaries, S1 for the low byte
        // and S2 for the high one.
        const auto wordRows = [&](const std::string& l, const std::string& r, const std::string& routine) {
            return Join({{"MOVF   " + l + "_L, W", "MOVWF  AUX1_L", "MOVF   " + l + "_H, W", "MOVWF  AUX1_H",
                          "MOVF   AUX1_L, W", "MOVWF  S1", "MOVF   AUX1_H, W", "MOVWF  S2", "MOVF   " + r + "_L, W",
                          "MOVWF  AUX1_L", "MOVF   " + r + "_H, W", "MOVWF  AUX1_H", "MOVF   S2, W",
                          "MOVWF  AUX2_H", "MOVF   S1, W", "MOVWF  AUX2_L", "PAGESEL (" + routine + ")",
                          "CALL   " + routine},
                         c.invert ? invert : Strings{}, {"MOVF   AUX, W"}, kBranch});
        };
        EXPECT_EQ(compile("A" + c.op + "B"), byteRows("A", "B", c.routine8u)) << c.op;
        EXPECT_EQ(compile("X" + c.op + "Y"), byteRows("X", "Y", c.routine8s)) << c.op;
        EXPECT_EQ(compile("V" + c.op + "U"), wordRows("V", "U", c.routine16u)) << c.op;
        EXPECT_EQ(compile("P" + c.op + "Q"), wordRows("P", "Q", c.routine16s)) << c.op;
        EXPECT_EQ(messages(), Strings{}) << c.op;
        EXPECT_EQ(ws.TempDepth, 0) << c.op;
    }
    // Both calls use the same workspace, but compile() starts afresh and returns a copy of the
    // rows, so it does not matter which one runs first.
    EXPECT_EQ(compile("A<>B"), compile("A><B"));
    EXPECT_EQ(compile("A<=B"), compile("A=<B"));
    EXPECT_EQ(compile("A>=B"), compile("A=>B"));
}

// The same rows as Equal8("A", "1", 1), written out in full; the statement frame test at the end
// compares with them.
const Strings kA1 = {"MOVF   A, W", "MOVWF  S1", "MOVLW  1", "MOVWF  AUX", "MOVF   S1, W", "MOVWF  AUX1_L",
                     "PAGESEL (EQU8)", "CALL   EQU8", "MOVF   AUX, W"};

// A BYTE variable equal to a number, with the left value saved in S<n>.
Strings Equal8(const std::string& v, const std::string& n, int temp) {
    // The number of the temporary grows with the truth values already on hold: in A=1|B=2 the
    // second relation uses S2, because S1 keeps the result of the first.
    const std::string s = "S" + std::to_string(temp);
    return {"MOVF   " + v + ", W", "MOVWF  " + s, "MOVLW  " + n, "MOVWF  AUX", "MOVF   " + s + ", W",
            "MOVWF  AUX1_L", "PAGESEL (EQU8)", "CALL   EQU8", "MOVF   AUX, W"};
}

TEST_F(Conditions, LogicalOperators) {
    // The right-hand truth value is in AUX and the left-hand one in S1. The result goes back to
    // AUX for the branch and is then loaded into W, from where a following operator can save it
    // straight away with MOVWF S1.
    const Strings orWithS1 = {"MOVF   S1, W", "IORWF  AUX, F", "MOVF   AUX, W"};
    // Each "|" saves the truth value so far in S1.
    EXPECT_EQ(compile("A=1|B=2|C=3"), Join({Equal8("A", "1", 1), {"MOVWF  S1"}, Equal8("B", "2", 2), orWithS1,
                                            {"MOVWF  S1"}, Equal8("C", "3", 2), orWithS1, kBranch}));
    // (not (A = 1)) and (B = 2)
    EXPECT_EQ(compile("!A=1&B=2"),
              Join({Equal8("A", "1", 1), {"MOVLW  1", "XORWF  AUX, F", "MOVF   AUX, W"}, {"MOVWF  S1"},
                    Equal8("B", "2", 2), {"MOVF   S1, W", "ANDWF  AUX, F", "MOVF   AUX, W"}, kBranch}));
    // "~" is the exclusive or: the condition holds when exactly one of the two relations does.
    EXPECT_EQ(compile("A=1~B=2"), Join({Equal8("A", "1", 1), {"MOVWF  S1"}, Equal8("B", "2", 2),
                                        {"MOVF   S1, W", "XORWF  AUX, F", "MOVF   AUX, W"}, kBranch}));
    // "&" binds tighter than "|": A=1 | (B=2 & C=3).
    EXPECT_EQ(compile("A=1|B=2&C=3"),
              Join({Equal8("A", "1", 1), {"MOVWF  S1"}, Equal8("B", "2", 2), {"MOVWF  S2"}, Equal8("C", "3", 3),
                    {"MOVF   S2, W", "ANDWF  AUX, F", "MOVF   AUX, W"}, orWithS1, kBranch}));
    EXPECT_EQ(messages(), Strings{});
    EXPECT_EQ(ws.TempDepth, 0);
}

// Operand types have to agree within one relation, not across the condition: each relation is
// reduced to a truth value in AUX before "&" joins them. S1 holds the result of A=1 here, so the
// word relation moves on to S2 and S3.
TEST_F(Conditions, RelationsOfDifferentTypesMayBeJoined) {
    EXPECT_EQ(compile("A=1&V=1000"),
              Join({Equal8("A", "1", 1), {"MOVWF  S1"},
                    {"MOVF   V_L, W", "MOVWF  AUX1_L", "MOVF   V_H, W", "MOVWF  AUX1_H", "MOVF   AUX1_L, W",
                     "MOVWF  S2", "MOVF   AUX1_H, W", "MOVWF  S3", "MOVLW  0XE8", "MOVWF  AUX1_L", "MOVLW  0X3",
                     "MOVWF  AUX1_H", "MOVF   S3, W", "MOVWF  AUX2_H", "MOVF   S2, W", "MOVWF  AUX2_L",
                     "PAGESEL (EQU16)", "CALL   EQU16", "MOVF   AUX, W"},
                    {"MOVF   S1, W", "ANDWF  AUX, F", "MOVF   AUX, W"}, kBranch}));
    EXPECT_EQ(messages(), Strings{});
}

TEST_F(Conditions, BlanksOfAnIncludedLineAreSkipped) {
    EXPECT_EQ(compile(" A = 1 | B = 2 "), compile("A=1|B=2"));
    EXPECT_EQ(messages(), Strings{});
}

TEST_F(Conditions, ArithmeticOnBothSides) {
    // The sum is built in S1 itself, which then serves as the saved left operand, so no second
    // temporary is taken. Parentheses around a lone variable add no rows.
    EXPECT_EQ(compile("A+1<(B)"),
              Join({{"MOVF   A, W", "MOVWF  S1", "MOVLW  1", "ADDWF  S1, W", "MOVWF  S1", "MOVF   B, W",
                     "MOVWF  AUX", "MOVF   S1, W", "MOVWF  AUX1_L", "PAGESEL (LESU8)", "CALL   LESU8",
                     "MOVF   AUX, W"},
                    kBranch}));
    // SUBLW 0 computes 0 - W, which negates X. The text after the semicolon belongs to the row and
    // has to match too.
    EXPECT_EQ(compile("-X>Y"),
              Join({{"MOVF   X, W", "SUBLW  0    ; -W->W", "MOVWF  S1", "MOVF   Y, W", "MOVWF  AUX",
                     "MOVF   S1, W", "MOVWF  AUX1_L", "PAGESEL (GRES8)", "CALL   GRES8", "MOVF   AUX, W"},
                    kBranch}));
    EXPECT_EQ(messages(), Strings{});
}

// Faulty conditions: the messages, and no row of the condition (only the
// placeholder rows of the reports, which the error row replaces).
TEST_F(Conditions, Faults) {
    // "Undeclared" is also the answer when a relation such as 1=2 has no variable that could give
    // it a type.
    const std::string undeclared = "Variable has not been declared.";
    const std::string malformed = "Incorrect expression.";
    struct Case {
        std::string condition;
        Strings messages;
    };
    // The limits follow the type of the relation: 300 is too big for a BYTE, 128 for an SBYTE,
    // 70000 for a WORD. The message prints the digits without their sign, so -129 is reported as
    // 129. One condition can give several messages, as 300=A does with its range and its form.
    const std::vector<Case> cases = {
        {"A=X", {"Expression data types must be the same."}},
        {"V=V_L", {"Expression data types must be the same."}},
        {"A=300", {"Number out of range: 300"}},
        {"X<128", {"Number out of range: 128"}},
        {"X<-129", {"Number out of range: 129"}},
        {"P>-32769", {"Number out of range: 32769"}},
        {"V=70000", {"Number out of range: 70000"}},
        {"1=2", {undeclared}},
        {"Z=1", {undeclared}},  // Z is not declared
        {"A(1)=2", {undeclared}},
        // A relation whose first operand is a number has no type while it is read.
        {"A=1&2=B", {malformed}},
        {"2=B", {malformed}},
        {"1+A=B", {malformed}},
        {"300=A", {"Number out of range: 300", malformed}},
        // Not only the last relation is checked.
        {"1=2&A=1", {undeclared}},
        {"A=1|1=2|B=1", {undeclared}},
        // No relational operator: no truth value. The variables exist, so
        // the fault is the form of the relation, not a missing declaration.
        {"A", {malformed}},
        {"A=1&B", {malformed}},
        {"!A", {malformed}},
        {"A!=1", {malformed}},
        {"(A>B)", {malformed}},
        // A missing operand.
        {"A==1", {malformed}},
        {"A=", {malformed}},
        {"=A", {malformed}},
        {"A=1&", {malformed}},
        {"A=B+", {malformed}},
        {"A=1&=B|A=2", {malformed}},
        {"1=2&3=4", {undeclared, undeclared}},
    };
    for (const Case& c : cases) {
        // Each message leaves one "ERROR" row, so the expected listing is that word repeated as
        // often as there are messages: two rows for 300=A.
        const Strings r = compile(c.condition);
        EXPECT_EQ(messages(), c.messages) << c.condition;
        EXPECT_EQ(r, Strings(c.messages.size(), "ERROR")) << c.condition;
        EXPECT_TRUE(ws.LineErrorFlag) << c.condition;
        EXPECT_FALSE(ws.ConditionMode) << c.condition;
    }
}

// The most negative value of a signed type is written with a minus sign.
TEST_F(Conditions, MinusSignTakesTheLowestSignedValue) {
    // The number is emitted as 128 and then negated, so the range check has to accept 128 after a
    // minus sign although X<128 is refused. In a byte, 0 - 128 gives the pattern 128 again, which
    // is -128 when read as signed.
    EXPECT_EQ(compile("X>-128"),
              Join({{"MOVF   X, W", "MOVWF  S1", "MOVLW  128", "SUBLW  0    ; -W->W", "MOVWF  AUX", "MOVF   S1, W",
                     "MOVWF  AUX1_L", "PAGESEL (GRES8)", "CALL   GRES8", "MOVF   AUX, W"},
                    kBranch}));
    EXPECT_EQ(messages(), Strings{});
    compile("P<-32768");
    EXPECT_EQ(messages(), Strings{});
}

// These faults come up while rows are already being written. The pass carries on to the branch, so
// the listing keeps its rows, in contrast to the conditions in Faults, which leave only error
// rows.
TEST_F(Conditions, FaultsOfTheEmittingPass) {
    struct Case {
        std::string condition;
        Strings messages;
    };
    const std::vector<Case> cases = {
        {"A=Z", {"Variable name not defined."}},
        {"-A=1", {"The minus operator can be used on SBYTE or SWORD data types only."}},
        {"A=(B", {"Expected: )"}},
        {"A=$", {"Numerical value expected."}},
        {"A=B(1)", {"Expected: )", "Syntax error in expression."}},
        // Text after the condition is not dropped.
        {"A=1 AND B=2", {"Incorrect expression."}},
        {"A=1)", {"Incorrect expression."}},
    };
    for (const Case& c : cases) {
        const Strings r = compile(c.condition);
        EXPECT_EQ(messages(), c.messages) << c.condition;
        EXPECT_TRUE(ws.LineErrorFlag) << c.condition;
        // Stops the test if there are fewer than three rows; r.end() - 3 would otherwise point
        // before the start of the vector.
        ASSERT_GE(r.size(), 3u) << c.condition;
        EXPECT_EQ(Strings(r.end() - 3, r.end()), kBranch) << c.condition;  // the pass ran to its end
    }
}

TEST_F(Conditions, AnEarlierFaultIsKeptAndStopsTheRows) {
    // Calls the compiler directly, because compile() would clear the flag this test depends on.
    // The flag stays set, and neither a row nor a message is added.
    ws.LineErrorFlag = true;
    CompileIfCondition(ws, "A=1");
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_TRUE(ws.LineErrorFlag);
    EXPECT_EQ(messages(), Strings{});
}

// An IF-like statement through the recording frame: a faulty condition
// leaves only the error row; a sound one its rows and branch.
struct IfLike : RowsStatement {
    IfLike() : RowsStatement("If", true) {}
    // The cast is unchecked, so this statement may only be run with a form that really is a
    // TextForm.
    void generate(Workspace& w, StatementForm& f) const override {
        CompileIfCondition(w, static_cast<TextForm&>(f).txt1);
    }
};

TEST_F(Conditions, ThroughTheStatementFrame) {
    IfLike st;
    // Counting labels from zero gives the first statement ENDIFLAB1, the label expected below.
    ws.LabelCounter = 0;
    Enter(ws, st, "A=1");
    Enter(ws, st, "A=1&2=B");
    ASSERT_EQ(ws.LineCount, 2);
    Strings line1, line2;
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        (ws.AsmListing[k].Line == 1 ? line1 : line2).push_back(ws.AsmListing[k].Text);
    EXPECT_EQ(line1, Join({kA1, {"PAGESEL (ENDIFLAB1)", "BTFSS  AUX, 0", "GOTO   ENDIFLAB1"}}));
    // The frame has put the source line, as a comment row, in place of the rows of the faulty
    // condition.
    EXPECT_EQ(line2, Strings{"; Error in Basic line :         TEST A=1&2=B"});
    EXPECT_EQ(messages(), Strings{"Incorrect expression."});
    EXPECT_EQ(ws.TempDepth, 0);
    EXPECT_FALSE(ws.ConditionMode);
}

}  // namespace
