// The recording rules, the emitter and error reporting, driven through the
// statement frame with small test statements.
#include <gtest/gtest.h>

#include <set>

#include "core/display.h"
#include "core/listing.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "core/statement_description.h"
#include "app/make_workspace.h"
#include "compile/memory_map.h"
#include "ide/line_readers.h"
#include "ide/standard_statements.h"
#include "core/workspace.h"
#include "support/registered_statements.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

struct Recording : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    RowsStatement plain{"Test"};

    // A program of n one-row lines: line i emits "ROWi".
    void program(int n) {
        for (int i = 1; i <= n; ++i) Enter(ws, plain, "row" + std::to_string(i));
    }
};

TEST_F(Recording, LevelsFollowTheLineBefore) {
    struct Case { std::string prevKind; int prevLevel; int expected; };
    const std::vector<Case> cases = {
        {"For", 0, 1}, {"If", 2, 3}, {"Else", 1, 2}, {"Proc", 0, 1}, {"IR_ADC_Begin", 1, 2},
        {"Label", 2, 2}, {"Exp", 3, 3}, {"IR_ADC_End", 1, 1}, {"Begin", 0, 0}};
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        RowsStatement prev{c.prevKind};
        Enter(w, prev, "x");
        w.ProgramLines[1].Level = c.prevLevel;
        Enter(w, plain, "y");
        EXPECT_EQ(w.ProgramLines[2].Level, c.expected) << c.prevKind;
        EXPECT_EQ(w.ProgramLines[2].Text, std::string(5 + 3 * c.expected, ' ') + "TEST y") << c.prevKind;
    }
}

// The kinds that open a block, so the line after one stands a level deeper:
// FOR, IF, ELSE, PROC and the beginning of every interrupt block.
TEST_F(Recording, EveryOpeningKindOfTheLanguage) {
    const std::set<std::string> expected = {
        "For", "If", "Else", "Proc", "IR_ADC_Begin", "IR_TX_Begin", "IR_RX_Begin", "IR_Timer_Begin",
        "IR_Counter_Begin", "IR_PWM_Begin", "IR_Capture_Begin", "IR_Compare_Begin", "IR_Ext_Begin",
        "IR_PortB_Begin", "IR_Comparator_Begin"};
    std::set<std::string> opening;
    for (const StatementDescription& d : StandardStatements().descriptions()) {
        const std::string kind = d.statement->kind();
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        RowsStatement prev{kind};
        Enter(w, prev, "x");
        w.ProgramLines[1].Level = 2;
        Enter(w, plain, "y");
        if (w.ProgramLines[2].Level == 3) opening.insert(kind);
        else EXPECT_EQ(w.ProgramLines[2].Level, 2) << kind;
    }
    EXPECT_EQ(opening, expected);
}

// A statement that opens a block says so in its description row, and the
// frame reads it there: nothing else lists the openers.
TEST_F(Recording, ANewBlockStatementIsOneRow) {
    StatementRegistry trial;
    trial.add({.statement = std::make_shared<RowsStatement>("Repeat"), .keywords = {"REPEAT"}, .opensBlock = true});
    trial.add({.statement = std::make_shared<RowsStatement>("Test"), .keywords = {"TEST"}});
    RecordingUi u;
    Workspace w(u, CompilerMemoryMap(), RecogniserLineReaders(), trial);
    Enter(w, RegisteredKind(trial, "Repeat"), "x");
    Enter(w, RegisteredKind(trial, "Test"), "y");
    Enter(w, RegisteredKind(trial, "Test"), "z");
    EXPECT_EQ(w.ProgramLines[2].Level, 1);
    EXPECT_EQ(w.ProgramLines[3].Level, 1);
}

TEST_F(Recording, FirstLineAndLabelLines) {
    RowsStatement forSt{"For"};
    Enter(ws, forSt, "x");
    EXPECT_EQ(ws.ProgramLines[1].Level, 0);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     TEST x");
    // A label line is unindented whatever its level.
    struct LabelStatement : RowsStatement {
        LabelStatement() : RowsStatement("Label") {}
        LineRecord record(const Workspace& w, const StatementForm& f) const override {
            LineRecord r = RowsStatement::record(w, f);
            r.text = static_cast<const TextForm&>(f).txt1;
            r.isLabel = true;
            return r;
        }
    } label;
    Enter(ws, label, "Loop");
    EXPECT_EQ(ws.ProgramLines[2].Level, 1);
    EXPECT_EQ(ws.ProgramLines[2].Text, "Loop :");
    Enter(ws, plain, "z");
    EXPECT_EQ(ws.ProgramLines[3].Level, 1);
}

TEST_F(Recording, RowsAreUpperCasedAndGroupedByLine) {
    Enter(ws, plain, "movlw  5|movwf  a");
    Enter(ws, plain, "sleep");
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVLW  5", "1:MOVWF  A", "2:SLEEP"}));
    EXPECT_EQ(ws.CurrentLine, 2);
}

TEST_F(Recording, PageselDroppedOnOnePageDevice) {
    ws.CodePages = 1;
    Enter(ws, plain, "PAGESEL (x)|pagesel x| PAGESEL (y)|GOTO   x");
    EXPECT_EQ(Rows(ws), (Strings{"1: PAGESEL (Y)", "1:GOTO   X"}));
    ws.CodePages = 4;
    Enter(ws, plain, "PAGESEL (x)");
    EXPECT_EQ(ws.AsmListing[3].Text, "PAGESEL (X)");
}

TEST_F(Recording, NoBankMarkTagsRows) {
    ws.NoBankMark = true;
    EmitAsmLine(ws, "bsf    status, rp0");
    EXPECT_EQ(ws.AsmListing[1].Text, "BSF    STATUS, RP0;*");
}

TEST_F(Recording, InsertBeforeLineThreeRenumbersTheRest) {
    program(5);
    ws.BasicListIndex = 3;
    InsertLine(ws);
    EXPECT_TRUE(ws.InsertLineMode);
    EXPECT_EQ(ws.SelectedLine, 3);
    EXPECT_EQ(ws.LineCount, 6);
    EXPECT_EQ(ws.ProgramLines[3].Text, ">");
    EXPECT_EQ(ws.BasicListIndex, 4);  // the line the placeholder stands before
    Enter(ws, plain, "new");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:ROW2", "3:NEW", "4:ROW3", "5:ROW4", "6:ROW5"}));
    EXPECT_EQ(Texts(ws)[2], "     TEST new");
    EXPECT_FALSE(ws.InsertLineMode);
}

TEST_F(Recording, InsertAtLineOneAndKeyboardMarker) {
    program(2);
    ws.KeyboardInsertMode = true;
    ws.BasicListIndex = 1;
    InsertLine(ws);
    EXPECT_EQ(ws.ProgramLines[1].Text, std::string(1, static_cast<char>(187)));
    EXPECT_EQ(ws.ProgramLines[1].Level, 0);
    EXPECT_EQ(ws.ProgramLines[2].Text, "     TEST row1");
    EXPECT_EQ(ws.BasicListIndex, 2);
    // A second insert is refused while one is pending.
    InsertLine(ws);
    EXPECT_EQ(ws.LineCount, 3);
}

TEST_F(Recording, InsertWithLastLineSelectedGoesBeforeIt) {
    program(3);
    ws.BasicListIndex = 3;
    InsertLine(ws);
    EXPECT_EQ(ws.SelectedLine, 3);
    EXPECT_EQ(ws.ProgramLines[4].Text, "     TEST row3");
}

TEST_F(Recording, EditLineTwoFromOneRowToThree) {
    program(3);
    ws.BasicListIndex = 2;
    ws.SelectedLine = 2;
    ws.EditLineMode = true;
    ws.ReplacePending = true;
    Enter(ws, plain, "a|b|c");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:A", "2:B", "2:C", "3:ROW3"}));
    EXPECT_EQ(ws.LineCount, 3);
    EXPECT_EQ(ws.ProgramLines[2].Op1, "a|b|c");
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_EQ(ws.BasicListIndex, 2);
}

TEST_F(Recording, EditTheLastLineAndKeepItsLabelNumber) {
    RowsStatement labelled{"Loop", true};
    Enter(ws, labelled, "top");
    Enter(ws, labelled, "top");
    EXPECT_EQ(ws.ProgramLines[2].Op4, "2");
    ws.SelectedLine = 2;
    ws.EditLineMode = true;
    ws.ReplacePending = true;
    Enter(ws, labelled, "again|end");
    EXPECT_EQ(Rows(ws), (Strings{"1:TOP1", "2:AGAIN2", "2:END2"}));
    EXPECT_EQ(ws.ProgramLines[2].Op4, "2");
    EXPECT_EQ(ws.LabelCounter, 2);
}

TEST_F(Recording, EditToAStatementWithoutRowsDropsTheOldRows) {
    program(3);
    struct Silent : RowsStatement {
        void generate(Workspace&, StatementForm&) const override {}
    } silent;
    ws.SelectedLine = 2;
    ws.EditLineMode = true;
    ws.ReplacePending = true;
    Enter(ws, silent, "quiet");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "3:ROW3"}));
}

TEST_F(Recording, DeleteLines) {
    program(3);
    ws.BasicListIndex = 1;
    DeleteBasicLine(ws);
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW2", "2:ROW3"}));
    EXPECT_EQ(ws.BasicListIndex, 0);  // header row
    EXPECT_EQ(ws.DeletedLine, 0);
    ws.BasicListIndex = 2;
    DeleteBasicLine(ws);
    EXPECT_EQ(ws.BasicListIndex, 1);
    ws.BasicListIndex = 1;
    DeleteBasicLine(ws);
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_EQ(ws.CurrentLine, 0);
    ws.BasicListIndex = 0;
    DeleteBasicLine(ws);  // header row: nothing
    EXPECT_EQ(ws.LineCount, 0);
}

TEST_F(Recording, FaultsGiveOneReportEachAndOneErrorRow) {
    program(1);
    ws.ProgramLines[1].Kind = "For";
    Enter(ws, plain, "movlw 1|!First fault|!Second fault|movwf x");
    const std::string text = "        TEST movlw 1|!First fault|!Second fault|movwf x";
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].title, "Error detected");
    EXPECT_EQ(ui.messages[1].text, "Second fault");
    EXPECT_EQ(ui.beeps, 6);
    EXPECT_EQ(ws.ProgramLines[2].Text, text + "      <<< Error in Basic line.");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:; Error in Basic line : " + text}));
    EXPECT_FALSE(ws.LineErrorFlag);
}

TEST_F(Recording, ErrorRowOfAnInsertedLineKeepsLaterNumbers) {
    program(3);
    ws.BasicListIndex = 2;
    InsertLine(ws);
    Enter(ws, plain, "a|!bad");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:; Error in Basic line : " + std::string(5, ' ') + "TEST a|!bad", "3:ROW2", "4:ROW3"}));
}

TEST_F(Recording, BatchEntries) {
    ws.BatchMode = true;
    ws.TrimmedLine = "X = 300";
    ws.SqueezedLine = "X=300";
    Enter(ws, plain, "!Number out of range");
    ws.TrimmedLine = "";
    Enter(ws, plain, "!Other");
    ASSERT_EQ(ws.BatchErrorCount, 2);
    EXPECT_EQ(ws.BatchErrorLines[1], "X = 300  > Number out of range");
    EXPECT_EQ(ws.BatchErrorLines[2], "X=300  > Other");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(ui.listingPaneRedraws, 0);  // no redraws during a replay
}

TEST_F(Recording, BlankOperandRecordsNothing) {
    Enter(ws, plain, "   ");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
}

TEST_F(Recording, TextEditorModeTypesTheStatement) {
    program(1);
    ws.MainTag = "EDIT";
    Enter(ws, plain, "abc");
    EXPECT_EQ(ui.editorText, "TEST abc\r\n");
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.AsmRowCount, 1);
}

TEST_F(Recording, IncludeModeEmitsWithoutRecording) {
    program(2);
    ws.IncludeMode = true;
    ws.BatchMode = true;
    RowsStatement labelled{"Loop", true};
    Enter(ws, labelled, "inc");
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:ROW2", "2:INC1"}));
    EXPECT_EQ(ws.LabelCounter, 1);
    ws.SkipStatement = true;
    Enter(ws, plain, "skipped");
    EXPECT_EQ(ws.AsmRowCount, 3);
    // A fault in an included statement marks the last recorded line.
    ws.SkipStatement = false;
    ws.TrimmedLine = "INCLUDE lib.bsc";
    Enter(ws, plain, "!bad");
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE lib.bsc  > bad");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:; Error in Basic line : " + std::string(5, ' ') + "TEST row2"}));
}

TEST_F(Recording, FixedStatements) {
    RowsStatement forSt{"For"};
    Enter(ws, forSt, "x");
    ws.ProgramLines[1].Op4 = "7";
    AddFixedStatement(ws, "Sleep", "SLEEP", {"SLEEP"});
    EXPECT_EQ(ws.ProgramLines[2].Text, "        SLEEP");
    EXPECT_EQ(ws.ProgramLines[2].Kind, "Sleep");
    EXPECT_EQ(Rows(ws).back(), "2:SLEEP");
    ws.MainTag = "EDIT";
    AddFixedStatement(ws, "Return", "RETURN", {"RETURN"});
    EXPECT_EQ(ui.editorText, "RETURN\r\n");
    EXPECT_EQ(ws.LineCount, 2);
}

TEST_F(Recording, LoaderFaultLandsOnItsOwnLineInAReplay) {
    program(2);
    ws.BatchMode = true;
    ws.TrimmedLine = "TEST ?x";
    Enter(ws, plain, "?x");
    EXPECT_EQ(Rows(ws), (Strings{"1:ROW1", "2:ROW2", "3:; Error in Basic line : " + std::string(5, ' ') + "TEST ?x"}));
    EXPECT_EQ(ws.BatchErrorLines[1], "TEST ?x  > Loader fault: ?x");
}

TEST_F(Recording, EditLineCancelledChangesNothing) {
    StatementRegistry reg;
    const Statement* st = reg.add(std::make_unique<RowsStatement>("Test"), {"TEST"}, "Test");
    program(3);
    ws.ProgramLines[2].Op1 = "?broken";
    ws.BasicListIndex = 2;
    const Strings rowsBefore = Rows(ws), textsBefore = Texts(ws);
    EditSession s = EditLine(ws, reg);
    ASSERT_TRUE(s);
    EXPECT_EQ(s.statement, st);
    EXPECT_EQ(static_cast<TextForm&>(*s.form).txt1, "?broken");
    EXPECT_TRUE(ws.EditLineMode);
    EXPECT_EQ(Rows(ws), rowsBefore);  // loading changed nothing
    EXPECT_TRUE(ui.messages.empty());
    CancelStatement(ws);
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_FALSE(ws.ReplacePending);
    EXPECT_EQ(Rows(ws), rowsBefore);
    EXPECT_EQ(Texts(ws), textsBefore);
    Enter(ws, plain, "next");  // appended, not written over line 2
    EXPECT_EQ(ws.LineCount, 4);
}

TEST_F(Recording, EditLineOfAKindWithoutDialogOpensNothing) {
    StatementRegistry reg;
    reg.add(std::make_unique<FixedStatement>("Next", "NEXT", Strings{}), {"NEXT"}, "Next");
    AddFixedStatement(ws, "Next", "NEXT", {"GOTO x"});
    ws.BasicListIndex = 1;
    EXPECT_FALSE(EditLine(ws, reg));
    EXPECT_FALSE(ws.EditLineMode);
    ws.CurrentLine = 0;
    EXPECT_FALSE(EditLine(ws, reg));
}

}  // namespace
