// FOR and NEXT: splitting and checking the loop text, the loop rows, pairing
// by level, the include-file stack and the regeneration of an edited loop.
#include <gtest/gtest.h>

#include "core/for_next.h"
#include "core/listing.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/for_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"
#include "core/text.h"

using namespace trell;
using namespace trell::testing;

namespace {

const std::string kMark = "      <<< Error in Basic line.";

struct Loops : StatementTest {
    ForStatement forSt;
    RowsStatement body{"Exp"};

    void SetUp() override {
        DeclareVariable(ws, "I", "BYTE");
        DeclareVariable(ws, "A", "BYTE");
        DeclareVariable(ws, "S", "SBYTE");
        DeclareVariable(ws, "V", "WORD");
        DeclareVariable(ws, "Cnt", "WORD");
        DeclareVariable(ws, "Lim", "WORD");
        DeclareVariable(ws, "X", "WORD");
    }

    void forLine(const std::string& text) { Enter(ws, forSt, text); }

    Strings takeMessages() {
        const Strings m = messages();
        ui.messages.clear();
        return m;
    }
};

const Strings kNext7 = {"PAGESEL (NEXTLAB7)", "MOVLW  10",         "SUBWF  I, W",
                        "BTFSC  STATUS, Z",   "GOTO   NEXTLAB7",   "INCF   I, F",
                        "PAGESEL (AUXLAB7)",  "GOTO   AUXLAB7",    "NEXTLAB7"};

TEST_F(Loops, ByteLoopOneToTenInAnySpelling) {
    for (const char* text : {"I = 1 TO 10", "i=1to10", "I=1To10", "  I =1 tO  10 "}) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        DeclareVariable(w, "I", "BYTE");
        w.LabelCounter = 6;
        Enter(w, forSt, text);
        AddNextStatement(w);
        EXPECT_EQ(Rows(w), (Strings{"1:MOVLW  1", "1:MOVWF  I", "1:AUXLAB7", "2:PAGESEL (NEXTLAB7)", "2:MOVLW  10",
                                    "2:SUBWF  I, W", "2:BTFSC  STATUS, Z", "2:GOTO   NEXTLAB7", "2:INCF   I, F",
                                    "2:PAGESEL (AUXLAB7)", "2:GOTO   AUXLAB7", "2:NEXTLAB7"}))
            << text;
        const ProgramLine& f = w.ProgramLines[1];
        EXPECT_EQ(f.Kind, "For");
        EXPECT_EQ(f.Text.substr(10), " = 1 TO 10") << text;
        EXPECT_EQ(f.Op2 + "|" + f.Op3 + "|" + f.Op4, "1|10|7");
        EXPECT_EQ(w.ProgramLines[2].Text, "     NEXT ");
        EXPECT_EQ(w.ProgramLines[2].Kind, "Next");
        EXPECT_EQ(w.ProgramLines[2].Level, 0);
        EXPECT_TRUE(u.messages.empty()) << text;
    }
}

TEST_F(Loops, LoopVariableKeepsItsCaseInTheText) {
    forLine("i=1to10");
    EXPECT_EQ(ws.ProgramLines[1].Text, "     FOR i = 1 TO 10");
    EXPECT_EQ(ws.ProgramLines[1].Op1, "i");
}

TEST_F(Loops, NumberFormsStayAsTypedInTheLineAndBecomeLiteralsInTheRows) {
    forLine("I = %101 TO $0a");
    AddNextStatement(ws);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     FOR I = %101 TO $0a");
    EXPECT_EQ(ws.ProgramLines[1].Op2, "%101");
    EXPECT_EQ(ws.ProgramLines[1].Op3, "$0a");
    EXPECT_EQ(rowsOf(1), (Strings{"MOVLW  B'101'", "MOVWF  I", "AUXLAB1"}));
    EXPECT_EQ(rowsOf(2)[1], "MOVLW  0X0A");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loops, WordLoopComparesThroughEqu16) {
    ws.LabelCounter = 2;
    forLine("V = 0 TO $FFFF");
    AddNextStatement(ws);
    EXPECT_EQ(rowsOf(1), (Strings{"MOVLW  0", "MOVWF  V_L", "MOVLW  0", "MOVWF  V_H", "AUXLAB3"}));
    EXPECT_EQ(rowsOf(2), (Strings{"MOVF   V_L, W",     "MOVWF  AUX1_L",   "MOVF   V_H, W",   "MOVWF  AUX1_H",
                                  "MOVLW  0XFF",       "MOVWF  AUX2_L",   "MOVLW  0XFF",     "MOVWF  AUX2_H",
                                  "PAGESEL (EQU16)",   "CALL   EQU16",    "PAGESEL (NEXTLAB3)", "BTFSC  AUX, 0",
                                  "GOTO   NEXTLAB3",   "MOVLW  1",        "ADDWF  V_L, F",   "BTFSC  STATUS, C",
                                  "INCF   V_H, F",     "PAGESEL (AUXLAB3)", "GOTO   AUXLAB3", "NEXTLAB3"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loops, WordLoopWithVariableBounds) {
    forLine("V = cnt TO lim");
    AddNextStatement(ws);
    EXPECT_EQ(rowsOf(1), (Strings{"MOVF   CNT_L, W", "MOVWF  V_L", "MOVF   CNT_H, W", "MOVWF  V_H", "AUXLAB1"}));
    const Strings next = rowsOf(2);
    ASSERT_EQ(next.size(), 20u);
    EXPECT_EQ(Strings(next.begin() + 4, next.begin() + 8),
              (Strings{"MOVF   LIM_L, W", "MOVWF  AUX2_L", "MOVF   LIM_H, W", "MOVWF  AUX2_H"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loops, SignedByteLoopLoadsTheStartAsItsLowByte) {
    forLine("S = -5 TO 5");
    AddNextStatement(ws);
    EXPECT_EQ(rowsOf(1), (Strings{"MOVLW  0XFB   ; <0!", "MOVWF  S", "AUXLAB1"}));
    const Strings next = rowsOf(2);
    EXPECT_EQ(Strings(next.begin(), next.begin() + 3), (Strings{"PAGESEL (NEXTLAB1)", "MOVLW  5", "SUBWF  S, W"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loops, ByteOfAWordAndVariableBounds) {
    forLine("X_H = 0 TO A");
    AddNextStatement(ws);
    EXPECT_EQ(rowsOf(1), (Strings{"MOVLW  0", "MOVWF  X_H", "AUXLAB1"}));
    const Strings next = rowsOf(2);
    EXPECT_EQ(Strings(next.begin(), next.begin() + 6),
              (Strings{"PAGESEL (NEXTLAB1)", "MOVF   A, W", "SUBWF  X_H, W", "BTFSC  STATUS, Z", "GOTO   NEXTLAB1",
                       "INCF   X_H, F"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loops, OnePageDeviceDropsThePageselRows) {
    ws.CodePages = 1;
    forLine("I = 1 TO 10");
    AddNextStatement(ws);
    EXPECT_EQ(rowsOf(2), (Strings{"MOVLW  10", "SUBWF  I, W", "BTFSC  STATUS, Z", "GOTO   NEXTLAB1", "INCF   I, F",
                                  "GOTO   AUXLAB1", "NEXTLAB1"}));
}

// Each FOR fault is reported on the FOR and, since NEXT checks the FOR's
// operands again, on its NEXT.
TEST_F(Loops, FaultsOnTheForAndAgainOnItsNext) {
    struct Case {
        std::string text;
        Strings forMessages, nextMessages;
    };
    const Strings incorrect = {"Incorrect For parameters."};
    const std::vector<Case> cases = {
        {"I = 1 TO 255", {}, {}},
        {"I = 5 TO 1", incorrect, incorrect},
        {"I = A TO 1", {}, {}},  // counts up through the wrap-around at run time
        {"V = $FFFF TO 0", incorrect, incorrect},
        {"I = 0 TO 256", {}, {"Variable out of range."}},
        {"I = -1 TO 5", {"Variable out of range."}, {}},
        {"S = -129 TO 0", {"Variable out of range."}, {}},
        {"I = %102 TO 5", {"Incorrect binary format."}, {"Incorrect binary format."}},
        {"I = $1G TO 5", {"Incorrect hex format."}, {"Incorrect hex format."}},
        {"I = 1 TO %2", {"Incorrect binary format."}, {"Incorrect binary format."}},
        {"J = 1 TO 10", {"Variable name not defined."}, {"Variable name not defined."}},
        {"I = 1 TO B", {"Variable name not defined."}, {"Variable name not defined."}},
        {"I = S TO 10", {"Data types must be the same in the FOR block."},
         {"Data types must be the same in the FOR block."}},
        {"V = 1 TO A", {"Data types must be the same in the FOR block."},
         {"Data types must be the same in the FOR block."}},
        // An empty or malformed bound has no value to load.
        {"I = TO 10", incorrect, incorrect},
        {"I = 10 TO", incorrect, incorrect},
        {"TOTAL = 1", {"Variable name not defined.", "Incorrect For parameters."},
         {"Variable name not defined.", "Incorrect For parameters."}},
        {"I = 1-2 TO 5", incorrect, incorrect},
        {"I = - TO 5", incorrect, incorrect},
        {"I = 1 TO 99999999999999999999999", {}, {"Variable out of range."}},
        {"V = 0 TO $123456789ABCDEF", {}, {"Number out of range: 0x123456789ABCDEF", "Number out of range: 0x123456789ABCDEF",
                                           "Variable out of range."}},
        // The text cannot be split: the FOR is recorded with empty parts.
        {"I = 1", incorrect, {"Variable name not defined.", "Incorrect For parameters."}},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        DeclareVariable(w, "I", "BYTE");
        DeclareVariable(w, "A", "BYTE");
        DeclareVariable(w, "S", "SBYTE");
        DeclareVariable(w, "V", "WORD");
        Enter(w, forSt, c.text);
        EXPECT_EQ(Messages(u), c.forMessages) << c.text;
        u.messages.clear();
        AddNextStatement(w);
        EXPECT_EQ(Messages(u), c.nextMessages) << c.text;
        // A faulty line keeps its place and shows one error row.
        EXPECT_EQ(w.LineCount, 2);
        for (int line = 1; line <= 2; ++line) {
            const bool faulty = !(line == 1 ? c.forMessages : c.nextMessages).empty();
            const ProgramLine& l = w.ProgramLines[line];
            EXPECT_EQ(l.Text.size() > kMark.size() && l.Text.substr(l.Text.size() - kMark.size()) == kMark, faulty)
                << c.text << " line " << line;
            int rows = 0;
            for (int k = 1; k <= w.AsmRowCount; ++k)
                if (w.AsmListing[k].Line == line) ++rows;
            if (faulty) {
                EXPECT_EQ(rows, 1) << c.text << " line " << line;
            }
        }
    }
}

// The loop counts in steps of one: the word STEP after the end value, a
// blank before it, refuses the FOR (and its NEXT) for it, whether the line
// comes from the dialog or from text. A name that holds STEP is a name.
TEST_F(Loops, StepAfterTheEndValueIsRefusedForIt) {
    struct Case {
        std::string text;
        bool refused;
        Strings otherwise;  // the FOR's and NEXT's messages when it is not refused for STEP
    };
    const Strings undefined = {"Variable name not defined.", "Variable name not defined."};
    const std::vector<Case> cases = {
        {"I = 1 TO 10 STEP 2", true, {}},
        {"i = 1 to 10 step 2", true, {}},
        {"I = 1 TO A STEP 2", true, {}},
        {"I = 1 TO 10 STEP", true, {}},
        {"I = 1 TO 10  Step2", true, {}},
        {"I = 1 TO MAXSTEP", false, {}},
        {"I = 1 TO MAX STEP", false, {}},  // MAXSTEP is declared
        {"I = STEP TO 10", false, undefined},
        {"I = 1 TO 10STEP2", false, undefined},
        {"I = 1 TO STEP 2", false, undefined},
    };
    for (const bool fromText : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text + (fromText ? " (text)" : " (dialog)"));
            RecordingUi u;
            Workspace w = MakeWorkspace(u);
            DeclareVariable(w, "I", "BYTE");
            DeclareVariable(w, "A", "BYTE");
            DeclareVariable(w, "MAXSTEP", "BYTE");
            auto form = forSt.newForm(w);
            if (fromText) LoadFromText(w, forSt, *form, Squeeze(c.text), "FOR " + c.text);
            else forSt.load(w, *form, c.text);
            static_cast<const Statement&>(forSt).ok(w, *form);
            AddNextStatement(w);
            const Strings step = {"FOR has no STEP: " + c.text, "FOR has no STEP: " + c.text};
            EXPECT_EQ(Messages(u), c.refused ? step : c.otherwise);
            if (c.refused) {
                EXPECT_EQ(w.ProgramLines[1].Text, "     FOR " + c.text + kMark);
                EXPECT_EQ(Rows(w), (Strings{"1:; Error in Basic line :      FOR " + c.text,
                                            "2:; Error in Basic line :      NEXT "}));
            }
        }
    }
}

TEST_F(Loops, UnsplittableTextIsRecordedWithEmptyParts) {
    forLine("I = 1");
    EXPECT_EQ(ws.ProgramLines[1].Text, "     FOR  =  TO " + kMark);
    EXPECT_EQ(ws.ProgramLines[1].Op1 + ws.ProgramLines[1].Op2 + ws.ProgramLines[1].Op3, "");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "1");
    EXPECT_EQ(Rows(ws), (Strings{"1:; Error in Basic line :      FOR  =  TO "}));
}

TEST_F(Loops, NestedLoopsPairByLevel) {
    forLine("I = 1 TO 3");
    forLine("A = 1 TO 3");
    Enter(ws, body, "x");
    AddNextStatement(ws);
    AddNextStatement(ws);
    EXPECT_EQ(Texts(ws), (Strings{"     FOR I = 1 TO 3", "        FOR A = 1 TO 3", "           TEST x",
                                  "        NEXT ", "     NEXT "}));
    EXPECT_EQ(rowsOf(4).back(), "NEXTLAB2");
    EXPECT_EQ(rowsOf(4)[2], "SUBWF  A, W");
    EXPECT_EQ(rowsOf(5).back(), "NEXTLAB1");
    EXPECT_EQ(rowsOf(5)[2], "SUBWF  I, W");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Loops, EmptyLoopNextTakesItsForsLevel) {
    forLine("I = 1 TO 3");
    forLine("A = 1 TO 3");
    AddNextStatement(ws);
    AddNextStatement(ws);
    EXPECT_EQ(levels(), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(rowsOf(3).back(), "NEXTLAB2");
    EXPECT_EQ(rowsOf(4).back(), "NEXTLAB1");
}

TEST_F(Loops, NextWithoutForIsRecordedAndMarked) {
    Enter(ws, body, "x");
    AddNextStatement(ws);
    EXPECT_EQ(takeMessages(), (Strings{"Error in FOR..NEXT block."}));
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(ws.ProgramLines[2].Text, "     NEXT " + kMark);
    EXPECT_EQ(rowsOf(2), (Strings{"; Error in Basic line :      NEXT "}));
}

TEST_F(Loops, TextEditorModeTypesTheStatements) {
    ws.MainTag = "EDIT";
    forLine("I = 1 TO 10");
    AddNextStatement(ws);
    EXPECT_EQ(ui.editorText, "FOR I = 1 TO 10\r\nNEXT\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
}

TEST_F(Loops, NextAtAnInsertPlaceholderWithoutATargetRecordsNothing) {
    forLine("I = 1 TO 3");
    ws.InsertLineMode = true;
    ws.SelectedLine = 0;
    AddNextStatement(ws);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_FALSE(ws.InsertLineMode);
    EXPECT_EQ(ws.ProgramLines[0].Kind, "");
    EXPECT_EQ(ws.AsmRowCount, 3);
}

// ---- include files ----

struct IncludedLoops : Loops {
    void SetUp() override {
        Loops::SetUp();
        Enter(ws, body, "INCLUDE lib.bsc");
        ws.IncludeMode = true;
        ws.BatchMode = true;
        ws.TrimmedLine = "INCLUDE lib.bsc";
        ws.ForDepth = 0;
    }
};

TEST_F(IncludedLoops, NestedLoopsCloseInnermostFirst) {
    forLine("I = 1 TO 3");
    forLine("A = 1 TO 2");
    const int before = ws.AsmRowCount;
    AddNextStatement(ws);
    EXPECT_EQ(ws.AsmListing[ws.AsmRowCount].Text, "NEXTLAB2");
    EXPECT_EQ(ws.AsmListing[before + 3].Text, "SUBWF  A, W");
    AddNextStatement(ws);
    EXPECT_EQ(ws.AsmListing[ws.AsmRowCount].Text, "NEXTLAB1");
    EXPECT_EQ(ws.ForStack[1].State, "ZATVOREN");
    EXPECT_EQ(ws.ForStack[2].State, "ZATVOREN");
    EXPECT_EQ(ws.ForStack[1].Variable + ws.ForStack[1].StartValue + ws.ForStack[1].EndValue, "I13");
    // A NEXT beyond the last open loop emits and reports nothing.
    const int rows = ws.AsmRowCount;
    AddNextStatement(ws);
    EXPECT_EQ(ws.AsmRowCount, rows);
    EXPECT_EQ(ws.BatchErrorCount, 0);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.ForDepth, 2);
    for (int k = 2; k <= ws.AsmRowCount; ++k) EXPECT_EQ(ws.AsmListing[k].Line, 1);
}

TEST_F(IncludedLoops, FaultyForStillPushesItsFrame) {
    forLine("I = 1");
    EXPECT_EQ(ws.ForDepth, 1);
    EXPECT_EQ(ws.ForStack[1].State, "OTVOREN");
    EXPECT_EQ(ws.ForStack[1].LabelNo, 1);
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE lib.bsc  > Incorrect For parameters.");
}

TEST_F(IncludedLoops, FiftyLoopsFitAndOneMoreIsRefused) {
    for (int i = 0; i < 50; ++i) forLine("I = 1 TO 3");
    EXPECT_EQ(ws.ForDepth, 50);
    EXPECT_EQ(ws.BatchErrorCount, 0);
    forLine("A = 1 TO 3");
    EXPECT_EQ(ws.ForDepth, 50);
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE lib.bsc  > Too many FOR statements in the include file (50 at most).");
    EXPECT_EQ(ws.ForStack[50].Variable, "I");
}

// ---- an edited FOR regenerates its NEXT ----

struct EditedLoop : Loops {
    // Edits line n as Edit Line leaves it pending.
    void edit(int n, const std::string& text) {
        ws.BasicListIndex = n;
        ws.SelectedLine = n;
        ws.EditLineMode = true;
        ws.ReplacePending = true;
        forLine(text);
    }
};

TEST_F(EditedLoop, EditLineShowsTheLoopText) {
    forLine("I = 1 TO 10");
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    EXPECT_EQ(static_cast<TextForm&>(*s.form).txt1, "I=1 TO 10");
    CancelStatement(ws);
}

TEST_F(EditedLoop, KeepsItsLabelAndRegeneratesTheNextInPlace) {
    Enter(ws, body, "before");
    forLine("I = 1 TO 10");
    Enter(ws, body, "inside");
    AddNextStatement(ws);
    Enter(ws, body, "after");
    edit(2, "A = 2 TO 20");
    EXPECT_EQ(ws.LabelCounter, 1);
    EXPECT_EQ(ws.ProgramLines[2].Op4, "1");
    EXPECT_EQ(Texts(ws), (Strings{"     TEST before", "     FOR A = 2 TO 20", "        TEST inside", "     NEXT ",
                                  "     TEST after"}));
    EXPECT_EQ(Rows(ws), (Strings{"1:BEFORE", "2:MOVLW  2", "2:MOVWF  A", "2:AUXLAB1", "3:INSIDE",
                                 "4:PAGESEL (NEXTLAB1)", "4:MOVLW  20", "4:SUBWF  A, W", "4:BTFSC  STATUS, Z",
                                 "4:GOTO   NEXTLAB1", "4:INCF   A, F", "4:PAGESEL (AUXLAB1)", "4:GOTO   AUXLAB1",
                                 "4:NEXTLAB1", "5:AFTER"}));
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_FALSE(ws.InsertLineMode);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EditedLoop, ToAWordLoopItsNextChangesShape) {
    forLine("I = 1 TO 10");
    AddNextStatement(ws);
    Enter(ws, body, "after");
    edit(1, "V = 0 TO 1000");
    EXPECT_EQ(ws.ProgramLines[2].Kind, "Next");
    EXPECT_EQ(rowsOf(2).size(), 20u);
    EXPECT_EQ(rowsOf(2)[4], "MOVLW  0XE8");
    EXPECT_EQ(rowsOf(2)[6], "MOVLW  0X3");
    EXPECT_EQ(rowsOf(3), (Strings{"AFTER"}));
}

TEST_F(EditedLoop, NextAsTheLastLineIsAppendedAgain) {
    forLine("I = 1 TO 10");
    Enter(ws, body, "inside");
    AddNextStatement(ws);
    edit(1, "I = 1 TO 5");
    EXPECT_EQ(ws.LineCount, 3);
    EXPECT_EQ(Texts(ws), (Strings{"     FOR I = 1 TO 5", "        TEST inside", "     NEXT "}));
    EXPECT_EQ(rowsOf(3)[1], "MOVLW  5");
    EXPECT_EQ(rowsOf(3).back(), "NEXTLAB1");
}

TEST_F(EditedLoop, InnerLoopsNextIsTheOneOfItsLevel) {
    forLine("I = 1 TO 10");
    forLine("A = 1 TO 3");
    AddNextStatement(ws);
    AddNextStatement(ws);
    edit(1, "I = 1 TO 4");
    EXPECT_EQ(rowsOf(3).back(), "NEXTLAB2");
    EXPECT_EQ(rowsOf(3)[1], "MOVLW  3");
    EXPECT_EQ(rowsOf(4)[1], "MOVLW  4");
}

TEST_F(EditedLoop, WithoutANextOnlyTheForChanges) {
    forLine("I = 1 TO 10");
    Enter(ws, body, "inside");
    edit(1, "A = 1 TO 10");
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVLW  1", "1:MOVWF  A", "1:AUXLAB1", "2:INSIDE"}));
}

TEST_F(EditedLoop, FullListingKeepsTheOldNext) {
    forLine("I = 1 TO 10");
    Enter(ws, body, "inside");
    AddNextStatement(ws);
    // Fill the listing with rows of the body line, keeping line order.
    std::vector<AsmRow> rows;
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        rows.push_back(ws.AsmListing[k]);
        if (ws.AsmListing[k].Text == "INSIDE")
            while (static_cast<int>(rows.size()) < kMaxAsmRows - 20) rows.push_back({2, "NOP"});
    }
    for (size_t k = 0; k < rows.size(); ++k) ws.AsmListing[k + 1] = rows[k];
    ws.AsmRowCount = static_cast<int>(rows.size());
    edit(1, "I = 1 TO 5");
    EXPECT_EQ(takeMessages(), (Strings{"The assembly listing is full (10000 rows): the loop's NEXT was not regenerated."}));
    EXPECT_EQ(ws.LineCount, 3);
    EXPECT_EQ(ws.ProgramLines[3].Kind, "Next");
    EXPECT_EQ(rowsOf(3)[1], "MOVLW  10");
}

}  // namespace
