// The FLOAT statement: its dialog's form (lists, options, operator buttons,
// "Assigment only"), the read-back of a line's operand text, the rows of
// every operand and result kind worked by hand, and its messages.
#include <gtest/gtest.h>

#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/float_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// X and Y are reals, A and T signed bytes, B and S signed words. C and W are unsigned, so they
// must stay out of the lists and be refused as operands. Four code pages are set, and the expected
// rows have a PAGESEL before each CALL.
struct FloatStatementTest : StatementTest {
    const Statement& flt = ByKind("Float");

    void SetUp() override {
        ws.CodePages = 4;
        DeclareReal(ws, "X");
        DeclareReal(ws, "Y");
        DeclareVariable(ws, "A", "SBYTE");
        DeclareVariable(ws, "B", "SWORD");
        DeclareVariable(ws, "S", "SWORD");
        DeclareVariable(ws, "T", "SBYTE");
        DeclareVariable(ws, "C", "BYTE");
        DeclareVariable(ws, "W", "WORD");
    }

    // Loaded as the recogniser loads a typed line.
    std::unique_ptr<FloatForm> form(const std::string& operands) {
        auto f = flt.newForm(ws);
        LoadFromText(ws, flt, *f, operands, "Float " + operands);
        // newForm hands back the base type. Releasing it into a new pointer passes the ownership
        // on, so the form is deleted once.
        return std::unique_ptr<FloatForm>(static_cast<FloatForm*>(f.release()));
    }
    // The rows of the one line entered, without the line numbers.
    Strings enter(const std::string& operands) {
        // rows() returns the whole listing, not just what this call added, so a test that enters
        // several lines sets AsmRowCount to 0 in between.
        auto f = form(operands);
        flt.ok(ws, *f);
        return rows();
    }
};

// The arithmetic routines leave their result in AUX5_H, AUX1_L, AUX1_H and AUX2_L, exponent byte
// first. These are also the registers of the first operand.
const Strings kStoreX = {"MOVF   AUX5_H, W", "MOVWF  X1", "MOVF   AUX1_L, W", "MOVWF  X2",
                         "MOVF   AUX1_H, W", "MOVWF  X3", "MOVF   AUX2_L, W", "MOVWF  X4"};

// The one row of a line that failed: the mark with the recorded text.
Strings ErrorRow(const Workspace& ws) {
    // The text comes from the last recorded line, so this can be called only after OK has recorded
    // one.
    return {"; Error in Basic line :      Float " + ws.ProgramLines[static_cast<size_t>(ws.LineCount)].Op1};
}

Strings Join(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// An array declared with 1 appears under its own name and as elements 0 and 1. The two blanks in
// lblIzraz are the separators around an empty operator, with empty operands on both sides.
TEST_F(FloatStatementTest, ListsHoldRealsAndSignedVariablesSorted) {
    DeclareArray(ws, "Arr", "SBYTE", 1);
    const auto f = form("");
    EXPECT_EQ(f->items, (Strings{"A", "Arr", "Arr0", "Arr1", "B", "S", "T", "X", "Y"}));
    EXPECT_EQ(f->operation, "");
    EXPECT_EQ(f->lblIzraz, "  ");
}

TEST_F(FloatStatementTest, RealTimesNumber) {
    // 2.5 is 1.25 * 2^1, encoded as 80200000, and its bytes go as literals into AUX7_L, AUX4_L,
    // AUX4_H and AUX5_L, the registers of the second operand.
    const Strings got = enter("X = Y * 2.5");
    const Strings want = Join({{"MOVF   Y1, W", "MOVWF  AUX5_H", "MOVF   Y2, W", "MOVWF  AUX1_L", "MOVF   Y3, W",
                                "MOVWF  AUX1_H", "MOVF   Y4, W", "MOVWF  AUX2_L", "MOVLW  0X80", "MOVWF  AUX7_L",
                                "MOVLW  0X20", "MOVWF  AUX4_L", "MOVLW  0X00", "MOVWF  AUX4_H", "MOVLW  0X00",
                                "MOVWF  AUX5_L", "PAGESEL (FP_MUL)", "CALL   FP_MUL"},
                               kStoreX});
    EXPECT_EQ(got, want);
    const ProgramLine& line = ws.ProgramLines[1];
    EXPECT_EQ(line.Kind, "Float");
    EXPECT_EQ(line.Text, "     Float X = Y * 2.5");
    EXPECT_EQ(line.Op1, "X = Y * 2.5");
    EXPECT_TRUE(messages().empty());
}

// The integer is widened to 24 bits in AUX3_L, AUX5_L and AUX6_L, high byte first. The first RLF
// puts the top bit into the carry, the second brings it into bit 0 of W, and subtracting that bit
// from a cleared register gives 00 or FF. For A = -2 (FE) both upper bytes become FF; a signed
// word fills AUX5_L itself and needs only AUX3_L extended.
TEST_F(FloatStatementTest, SignedByteAndSignedWordAreConvertedFirst) {
    // The first converted operand must be moved out before the second conversion, which reuses the
    // same registers. For the second operand the order of the copies matters too: AUX5_L is read
    // into AUX4_H before the last byte overwrites it.
    const Strings got = enter("X = A + B");
    const Strings want = Join({{"MOVF   A, W", "MOVWF  AUX6_L", "CLRF   AUX3_L", "CLRF   AUX5_L", "RLF    AUX6_L, W",
                                "RLF    AUX6_L, W", "ANDLW  1", "SUBWF  AUX5_L, F", "SUBWF  AUX3_L, F",
                                "PAGESEL (FP_I2F)", "CALL   FP_I2F", "MOVF   AUX2_H, W", "MOVWF  AUX5_H",
                                "MOVF   AUX3_L, W", "MOVWF  AUX1_L", "MOVF   AUX5_L, W", "MOVWF  AUX1_H",
                                "MOVF   AUX6_L, W", "MOVWF  AUX2_L"},
                               {"MOVF   B_L, W", "MOVWF  AUX6_L", "MOVF   B_H, W", "MOVWF  AUX5_L", "CLRF   AUX3_L",
                                "RLF    AUX5_L, W", "RLF    AUX5_L, W", "ANDLW  1", "SUBWF  AUX3_L, F",
                                "PAGESEL (FP_I2F)", "CALL   FP_I2F", "MOVF   AUX2_H, W", "MOVWF  AUX7_L",
                                "MOVF   AUX3_L, W", "MOVWF  AUX4_L", "MOVF   AUX5_L, W", "MOVWF  AUX4_H",
                                "MOVF   AUX6_L, W", "MOVWF  AUX5_L", "PAGESEL (FP_ADD)", "CALL   FP_ADD"},
                               kStoreX});
    EXPECT_EQ(got, want);
}

// FP_F2I takes its exponent byte in AUX2_H and the other three bytes where the operation left
// them, so only AUX5_H is copied. The integer comes back with its low byte in AUX2_L and its high
// byte in AUX1_H; a signed byte stores only the low one.
TEST_F(FloatStatementTest, ResultsOfEachKind) {
    // Operation into an SBYTE and an SWORD.
    EXPECT_EQ(enter("T = X / Y"),
              Join({{"MOVF   X1, W", "MOVWF  AUX5_H", "MOVF   X2, W", "MOVWF  AUX1_L", "MOVF   X3, W", "MOVWF  AUX1_H",
                     "MOVF   X4, W", "MOVWF  AUX2_L", "MOVF   Y1, W", "MOVWF  AUX7_L", "MOVF   Y2, W", "MOVWF  AUX4_L",
                     "MOVF   Y3, W", "MOVWF  AUX4_H", "MOVF   Y4, W", "MOVWF  AUX5_L", "PAGESEL (FP_DIV)",
                     "CALL   FP_DIV", "MOVF   AUX5_H, W", "MOVWF  AUX2_H", "PAGESEL (FP_F2I)", "CALL   FP_F2I",
                     "MOVF   AUX2_L, W", "MOVWF  T"}}));
    ws.AsmRowCount = 0;
    const Strings sub = enter("S = X - 1");
    // The first eight rows load X, two rows for each of its four bytes, and are skipped. The
    // number 1 follows as 7F 00 00 00.
    EXPECT_EQ(Strings(sub.begin() + 8, sub.end()),
              (Strings{"MOVLW  0X7F", "MOVWF  AUX7_L", "MOVLW  0X00", "MOVWF  AUX4_L", "MOVLW  0X00", "MOVWF  AUX4_H",
                       "MOVLW  0X00", "MOVWF  AUX5_L", "PAGESEL (FP_SUB)", "CALL   FP_SUB", "MOVF   AUX5_H, W",
                       "MOVWF  AUX2_H", "PAGESEL (FP_F2I)", "CALL   FP_F2I", "MOVF   AUX2_L, W", "MOVWF  S_L",
                       "MOVF   AUX1_H, W", "MOVWF  S_H"}));
    EXPECT_TRUE(messages().empty());
}

// A real or a number is copied straight into the result's four bytes, without the AUX registers:
// -3.14 is 80C8F5C2, so X1 gets 80 and X2 gets C8. Only an assignment between a real and a signed
// integer calls a conversion routine.
TEST_F(FloatStatementTest, Assignments) {
    const struct {
        const char* operands;
        Strings rows;
    } cases[] = {
        {"X = Y", {"MOVF   Y1, W", "MOVWF  X1", "MOVF   Y2, W", "MOVWF  X2", "MOVF   Y3, W", "MOVWF  X3",
                   "MOVF   Y4, W", "MOVWF  X4"}},
        {"X = -3.14", {"MOVLW  0X80", "MOVWF  X1", "MOVLW  0XC8", "MOVWF  X2", "MOVLW  0XF5", "MOVWF  X3",
                       "MOVLW  0XC2", "MOVWF  X4"}},
        {"X = 0", {"MOVLW  0X00", "MOVWF  X1", "MOVLW  0X00", "MOVWF  X2", "MOVLW  0X00", "MOVWF  X3",
                   "MOVLW  0X00", "MOVWF  X4"}},
        {"X = A", {"MOVF   A, W", "MOVWF  AUX6_L", "CLRF   AUX3_L", "CLRF   AUX5_L", "RLF    AUX6_L, W",
                   "RLF    AUX6_L, W", "ANDLW  1", "SUBWF  AUX5_L, F", "SUBWF  AUX3_L, F", "PAGESEL (FP_I2F)",
                   "CALL   FP_I2F", "MOVF   AUX2_H, W", "MOVWF  X1", "MOVF   AUX3_L, W", "MOVWF  X2",
                   "MOVF   AUX5_L, W", "MOVWF  X3", "MOVF   AUX6_L, W", "MOVWF  X4"}},
        {"S = X", {"MOVF   X1, W", "MOVWF  AUX2_H", "MOVF   X2, W", "MOVWF  AUX1_L", "MOVF   X3, W", "MOVWF  AUX1_H",
                   "MOVF   X4, W", "MOVWF  AUX2_L", "PAGESEL (FP_F2I)", "CALL   FP_F2I", "MOVF   AUX2_L, W",
                   "MOVWF  S_L", "MOVF   AUX1_H, W", "MOVWF  S_H"}},
        {"T = X", {"MOVF   X1, W", "MOVWF  AUX2_H", "MOVF   X2, W", "MOVWF  AUX1_L", "MOVF   X3, W", "MOVWF  AUX1_H",
                   "MOVF   X4, W", "MOVWF  AUX2_L", "PAGESEL (FP_F2I)", "CALL   FP_F2I", "MOVF   AUX2_L, W",
                   "MOVWF  T"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operands);
        ws.AsmRowCount = 0;
        auto f = form(c.operands);
        EXPECT_TRUE(f->chkSamoDodela);
        // A line without an operator is read as an assignment: the form stores EXPR as its
        // operation and hides the frame of the second operand.
        EXPECT_EQ(f->operation, "EXPR");
        EXPECT_FALSE(f->frameOp2Visible);
        flt.ok(ws, *f);
        EXPECT_EQ(rows(), c.rows);
    }
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Float X = Y ");  // the assignment keeps its trailing blank
    EXPECT_TRUE(messages().empty());
}

// An assignment to an integer needs a real on its right side. With a number or a signed variable
// there the line is refused, while S = X is accepted above.
TEST_F(FloatStatementTest, MessagesAndWhatStillComes) {
    const struct {
        const char* operands;
        Strings messages;
    } cases[] = {
        {"S = 3", {"Illegal Float operation"}},
        {"T = A", {"Illegal Float operation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operands);
        // The messages pile up in the shared UI, so each case clears them to see just its own.
        ui.messages.clear();
        ws.AsmRowCount = 0;
        const Strings got = enter(c.operands);
        // The refused line keeps its text as typed.
        EXPECT_EQ(got, Strings{"; Error in Basic line :      Float " + std::string(c.operands)});
        EXPECT_EQ(messages(), c.messages);
    }
}

TEST_F(FloatStatementTest, NumberBoxesOutOfRange) {
    // One number is below the range, one above it, one is no number and one is empty; the same
    // message must come for each.
    for (const char* number : {"1E-40", "1E+39", "abc", ""}) {
        SCOPED_TRACE(number);
        ui.messages.clear();
        ws.AsmRowCount = 0;
        // The dialog's boxes, changed before OK.
        auto f = flt.newForm(ws);
        flt.load(ws, *f, "X = Y * 2");
        // The loaded line is valid, so the refusal can come only from the number typed over the 2
        // afterwards.
        static_cast<FloatForm&>(*f).typeNumber2(number);
        flt.ok(ws, *f);
        EXPECT_EQ(rows(), ErrorRow(ws));
        EXPECT_EQ(messages(), (Strings{"Number out of range."}));
    }
    // "Number" for operand 2 with "Assigment only" ticked still tests its empty box.
    ui.messages.clear();
    auto f = form("X = Y");
    f->chooseNumber2();
    flt.ok(ws, *f);
    // A single message is expected, so the hidden box is tested once and nothing else is reported.
    EXPECT_EQ(messages(), (Strings{"Number out of range."}));
}

TEST_F(FloatStatementTest, NoOperatorStillStoresTheResult) {
    ws.IncludeMode = true;  // the rows stay beside the error row
    // In batch mode the fault is collected in BatchErrorLines, which counts from 1, so the test
    // reads it from there.
    ws.BatchMode = true;
    auto f = form("X = Y * 2");
    f->clickOperator("");
    EXPECT_EQ(f->lblIzraz, "Y  2");
    flt.ok(ws, *f);
    const Strings got = rows();
    // Eight rows load Y, eight load the number 2, one row is the error in place of the call, and
    // eight store the result. The error row is therefore at index 16 and the store starts at 17.
    ASSERT_EQ(got.size(), 8u + 8u + 1u + 8u);
    EXPECT_EQ(got[16], "ERROR");
    EXPECT_EQ(Strings(got.begin() + 17, got.end()), kStoreX);
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_NE(ws.BatchErrorLines[1].find("> Error in Float expression"), std::string::npos);
}

// With nothing declared, even the operands set to typed numbers are reported, and all three faults
// come from one OK, in the order operand 1, operand 2, result.
TEST_F(FloatStatementTest, WithoutVariablesEveryKindIsEmpty) {
    RecordingUi ui2;
    Workspace empty = MakeWorkspace(ui2);
    empty.CodePages = 4;
    auto f = flt.newForm(empty);
    auto& ff = static_cast<FloatForm&>(*f);
    ff.typeNumber1("2");
    ff.chooseNumber1();
    ff.typeNumber2("3");
    ff.chooseNumber2();
    ff.clickOperator("+");
    flt.ok(empty, ff);
    Strings m;
    // The messages go to ui2, so the fixture's messages(), which reads the UI of its own
    // workspace, would not show them.
    for (const auto& x : ui2.messages) m.push_back(x.text);
    EXPECT_EQ(m, (Strings{"Error in Float expression (Operand1)", "Error in Float expression (Operand2)",
                          "Error in Float expression (Result)"}));
}

TEST_F(FloatStatementTest, ReadsBackOperandTexts) {
    auto assign = form("X = Y");
    EXPECT_EQ(assign->cmbRes, "X");
    EXPECT_EQ(assign->cmbOP1, "Y");
    EXPECT_FALSE(assign->optNum1);
    EXPECT_TRUE(assign->chkSamoDodela);

    // Without blanks the first minus belongs to the number and the second is the operator. The
    // labels put the blanks back, whatever the typed spacing was.
    auto minus = form("X=-2.5-Y");
    EXPECT_TRUE(minus->optNum1);
    EXPECT_EQ(minus->txtNumOP1, "-2.5");
    EXPECT_EQ(minus->operation, "-");
    EXPECT_EQ(minus->cmbOP2, "Y");
    EXPECT_FALSE(minus->optNum2);
    EXPECT_EQ(minus->lblRes + minus->lblIzraz, "X = -2.5 - Y");

    auto exponent = form("x = 1E+5 + y");  // case ignored; the exponent's sign is no operator
    EXPECT_EQ(exponent->cmbRes, "X");
    EXPECT_EQ(exponent->txtNumOP1, "1E+5");
    EXPECT_EQ(exponent->operation, "+");
    EXPECT_EQ(exponent->cmbOP2, "Y");

    // The minus after the E must not be taken as the operator, or the line would split into 1E and
    // 5.
    auto minusExponent = form("X = 1E-5 - Y");
    EXPECT_EQ(minusExponent->txtNumOP1, "1E-5");
    EXPECT_EQ(minusExponent->operation, "-");
}

// A line no form reads is kept whole as typed, and the message names the
// item that failed.
TEST_F(FloatStatementTest, AnUnreadableItemKeepsTheLineAndIsNamed) {
    // The message names the first item that cannot be read. In X = Y ^ 2 both operands are good
    // and the operator is at fault, and with an empty line the missing result is named.
    const struct {
        const char* operands;
        const char* message;
    } cases[] = {
        {"X = C", "Error in Float expression (Operand1)"},  // a BYTE is no operand
        {"X = 1E+39", "Error in Float expression (Operand1)"},
        {"X = NOSUCH * Y", "Error in Float expression (Operand1)"},
        {"X =", "Error in Float expression (Operand1)"},
        // A number out of range is no operand either; what the "*" attempt
        // selected on its way is not kept, so the line does not become X = Y.
        {"X = Y * 1E-40", "Error in Float expression (Operand2)"},
        {"X = Y + NOSUCH", "Error in Float expression (Operand2)"},
        {"X = 1E+5 + C", "Error in Float expression (Operand2)"},
        {"X = -2.5 - ", "Error in Float expression (Operand2)"},
        {"X = Y ^ 2", "Error in Float expression (Operator)"},
        {"C = Y", "Error in Float expression (Result)"},
        {"= Y", "Error in Float expression (Result)"},
        {"", "Error in Float expression (Result)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operands);
        // Each case gets its own UI and workspace, so exactly one line, one row and one message
        // can be expected.
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        DeclareReal(w, "X");
        DeclareReal(w, "Y");
        DeclareVariable(w, "C", "BYTE");
        const std::string line = std::string("Float ") + c.operands;
        auto f = flt.newForm(w);
        // The loader gets the operand text to parse and also the whole typed line, which is what a
        // failed line shows instead of a text built from the form.
        LoadFromText(w, flt, *f, c.operands, line);
        flt.ok(w, *f);
        ASSERT_EQ(w.LineCount, 1);
        // One case ends in a blank and the empty one leaves a blank after the keyword; both lose
        // it before the mark is added. The listing row below is trimmed in the same way.
        EXPECT_EQ(w.ProgramLines[1].Text, "     " + TrimRight(line) + "      <<< Error in Basic line.");
        ASSERT_EQ(w.AsmRowCount, 1);
        EXPECT_EQ(w.AsmListing[1].Text, "; Error in Basic line :      " + TrimRight(line));
        ASSERT_EQ(u.messages.size(), 1u);
        EXPECT_EQ(u.messages[0].text, c.message);
    }
}

// Edit Line holds the loader's fault until OK; a change in the dialog
// replaces what could not be read.
TEST_F(FloatStatementTest, AChangeAfterTheLoadDropsTheHeldFault) {
    auto f = flt.newForm(ws);
    flt.load(ws, *f, "X = Y + NOSUCH");
    auto& ff = static_cast<FloatForm&>(*f);
    // Loading alone reports nothing: the fault waits in the form, and the message would come with
    // OK.
    EXPECT_EQ(ff.heldFaults, Strings{"Error in Float expression (Operand2)"});
    ff.clickOperand1("Y");
    ff.chooseNumber2();
    ff.typeNumber2("2");
    ff.clickOperator("+");
    EXPECT_TRUE(ff.heldFaults.empty());
    flt.ok(ws, ff);
    // The recorded text is built from the changed fields, with no trace of NOSUCH and no error
    // mark.
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Float X = Y + 2");
    EXPECT_TRUE(messages().empty());
}

// The comma appears only in the number box and in the sample label. The expression label and the
// recorded line keep the point, so a program's text does not depend on the desktop.
TEST_F(FloatStatementTest, DecimalComma) {
    ws.RegionalDecimalSign = ',';
    auto f = form("X = Y * 2.5");
    EXPECT_EQ(f->txtNumOP2, "2,5");
    EXPECT_EQ(f->lblRegional, "3,14");
    EXPECT_EQ(f->lblIzraz, "Y * 2.5");
    flt.ok(ws, *f);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Float X = Y * 2.5");
    const Strings got = rows();
    // The second literal shows that the comma text was read in full: 2.5 gives 80 20, while a
    // reading that stopped at the comma would give 2, which is 80 00.
    EXPECT_EQ(Strings(got.begin() + 8, got.begin() + 12), (Strings{"MOVLW  0X80", "MOVWF  AUX7_L", "MOVLW  0X20", "MOVWF  AUX4_L"}));
    EXPECT_TRUE(messages().empty());
}

// Each workspace reads numbers with its own desktop's sign: one set to the
// comma leaves another on the point.
TEST_F(FloatStatementTest, TheDecimalSignBelongsToItsWorkspace) {
    ws.RegionalDecimalSign = ',';
    Workspace other = MakeWorkspace();
    DeclareReal(other, "X");
    DeclareReal(other, "Y");
    auto pointForm = flt.newForm(other);
    flt.load(other, *pointForm, "X = Y * 2.5");
    // This workspace's form is loaded after the other one's, and both are checked afterwards, so a
    // sign shared between workspaces would make one of the boxes wrong.
    EXPECT_EQ(form("X = Y * 2.5")->txtNumOP2, "2,5");
    EXPECT_EQ(static_cast<const FloatForm&>(*pointForm).txtNumOP2, "2.5");
    EXPECT_EQ(static_cast<const FloatForm&>(*pointForm).lblRegional, "3.14");
}

}  // namespace
