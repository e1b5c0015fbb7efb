// IF, ELSE and END IF: the IF line, the labels the closing statements find by
// level, and the include-file stack.
#include <gtest/gtest.h>

#include "core/for_next.h"
#include "core/if_blocks.h"
#include "core/listing.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/for_statement.h"
#include "statements/core/if_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

const std::string kMark = "      <<< Error in Basic line.";

void DeclareFixtureVariables(Workspace& w) {
    for (const char* n : {"a", "b", "I"}) DeclareVariable(w, n, "BYTE");
}

// Enters a program: "IF <cond>", "ELSE", "END IF", "FOR <text>", "NEXT",
// any other text as a one-row line.
void EnterProgram(Workspace& w, const Strings& lines) {
    const IfStatement ifSt;
    const ForStatement forSt;
    const RowsStatement body{"Exp"};
    for (const std::string& l : lines) {
        if (l.rfind("IF ", 0) == 0) Enter(w, ifSt, l.substr(3));
        else if (l.rfind("FOR ", 0) == 0) Enter(w, forSt, l.substr(4));
        else if (l == "ELSE") AddElse(w);
        else if (l == "END IF") AddEndIfStatement(w);
        else if (l == "NEXT") AddNextStatement(w);
        else Enter(w, body, l);
    }
}

struct IfBlocks : StatementTest {
    IfStatement ifSt;
    RowsStatement body{"Exp"};

    void SetUp() override { DeclareFixtureVariables(ws); }

    void enter(const Strings& lines) { EnterProgram(ws, lines); }

    // The last three rows of an IF line: the jump when the condition is false.
    Strings branchOf(int line) const {
        const Strings r = rowsOf(line);
        return r.size() < 3 ? r : Strings(r.end() - 3, r.end());
    }
};

Strings Branch(int n) {
    const std::string s = std::to_string(n);
    return {"PAGESEL (ENDIFLAB" + s + ")", "BTFSS  AUX, 0", "GOTO   ENDIFLAB" + s};
}

Strings ElseRows(int n) {
    const std::string s = std::to_string(n);
    return {"PAGESEL (ELSELAB" + s + ")", "GOTO   ELSELAB" + s, "ENDIFLAB" + s};
}

TEST_F(IfBlocks, IfElseEndIf) {
    ws.LabelCounter = 6;
    enter({"IF a=1", "b2", "ELSE", "b3", "END IF"});
    EXPECT_EQ(Texts(ws), (Strings{"     IF a=1 THEN", "        TEST b2", "     ELSE", "        TEST b3", "     END IF"}));
    EXPECT_EQ(levels(), (std::vector<int>{0, 1, 0, 1, 0}));
    EXPECT_EQ(branchOf(1), Branch(7));
    EXPECT_EQ(rowsOf(3), ElseRows(7));
    EXPECT_EQ(rowsOf(5), (Strings{"ELSELAB7"}));
    const ProgramLine& e = ws.ProgramLines[3];
    EXPECT_EQ(e.Kind, "Else");
    EXPECT_EQ(ws.ProgramLines[5].Kind, "EndIf");
    EXPECT_EQ(e.Op1 + e.Op2 + e.Op3 + e.Op4, "");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "7");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IfBlocks, WithoutElseEndIfPlacesTheEndLabel) {
    ws.LabelCounter = 6;
    enter({"IF a=1", "b2", "END IF"});
    EXPECT_EQ(rowsOf(3), (Strings{"ENDIFLAB7"}));
}

TEST_F(IfBlocks, NestedBlocksFindTheirIfByLevel) {
    enter({"IF a=1", "x", "ELSE", "IF b=2", "y", "ELSE", "z", "END IF", "END IF"});
    EXPECT_EQ(levels(), (std::vector<int>{0, 1, 0, 1, 2, 1, 2, 1, 0}));
    EXPECT_EQ(branchOf(4), Branch(2));
    EXPECT_EQ(rowsOf(3), ElseRows(1));
    EXPECT_EQ(rowsOf(6), ElseRows(2));
    EXPECT_EQ(rowsOf(8), (Strings{"ELSELAB2"}));
    // The outer END IF passes the inner block and takes the outer ELSE.
    EXPECT_EQ(rowsOf(9), (Strings{"ELSELAB1"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IfBlocks, InnerBlockWithElseInsideAnOuterBlockWithout) {
    enter({"IF a=1", "IF b=2", "x", "ELSE", "y", "END IF", "END IF"});
    EXPECT_EQ(rowsOf(6), (Strings{"ELSELAB2"}));
    EXPECT_EQ(rowsOf(7), (Strings{"ENDIFLAB1"}));
}

TEST_F(IfBlocks, EmptyPartsInsideALoop) {
    enter({"FOR I = 1 TO 3", "IF a=1", "ELSE", "END IF", "NEXT"});
    EXPECT_EQ(levels(), (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(Texts(ws), (Strings{"     FOR I = 1 TO 3", "        IF a=1 THEN", "        ELSE", "        END IF",
                                  "     NEXT "}));
    EXPECT_EQ(rowsOf(3), ElseRows(2));
    EXPECT_EQ(rowsOf(4), (Strings{"ELSELAB2"}));
    EXPECT_EQ(rowsOf(5).back(), "NEXTLAB1");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IfBlocks, ClosingWithoutAnIfIsRecordedAndMarked) {
    struct Case {
        Strings lines;
        std::vector<int> faultyLines;
    };
    const std::vector<Case> cases = {
        {{"x", "ELSE"}, {2}},
        {{"x", "END IF"}, {2}},
        // An ELSE with no IF of its level above it does not decide for END IF.
        {{"ELSE", "END IF"}, {1, 2}},
        // The IF above is one level deeper: not this END IF's.
        {{"FOR I = 1 TO 2", "IF a=1", "NEXT", "END IF"}, {4}},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        DeclareFixtureVariables(w);
        EnterProgram(w, c.lines);
        EXPECT_EQ(Messages(u), Strings(c.faultyLines.size(), kIfBlockError)) << c.lines.back();
        EXPECT_EQ(w.LineCount, static_cast<int>(c.lines.size()));
        for (int line : c.faultyLines) {
            const std::string& t = w.ProgramLines[line].Text;
            EXPECT_EQ(t.substr(t.size() - kMark.size()), kMark) << c.lines.back();
            EXPECT_EQ(RowTexts(w, line).size(), 1u);
        }
    }
}

TEST_F(IfBlocks, ConditionTextKeepsItsBlanksOnlyInTheDisplayText) {
    enter({"IF   a = 1"});
    const ProgramLine& l = ws.ProgramLines[1];
    EXPECT_EQ(l.Text, "     IF   a = 1 THEN");
    EXPECT_EQ(l.Op1, "a=1");
    EXPECT_EQ(l.Op2, "a = 1");
    EXPECT_EQ(l.Op3, "");
    EXPECT_EQ(branchOf(1), Branch(1));
}

TEST_F(IfBlocks, BlankConditionRecordsNothing) {
    Enter(ws, ifSt, "   ");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IfBlocks, TwoNumbersAreNoCondition) {
    Enter(ws, ifSt, "1=2");
    EXPECT_EQ(messages(), (Strings{"Variable has not been declared."}));
    EXPECT_EQ(ws.ProgramLines[1].Text, "     IF 1=2 THEN" + kMark);
    EXPECT_EQ(rowsOf(1), (Strings{"; Error in Basic line :      IF 1=2 THEN"}));
}

TEST_F(IfBlocks, EditedIfKeepsItsLabelNumber) {
    enter({"IF a=1", "x", "END IF"});
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto& form = static_cast<TextForm&>(*s.form);
    EXPECT_EQ(form.txt1, "a=1");
    form.txt1 = "b <> 2";
    s.statement->ok(ws, *s.form);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     IF b <> 2 THEN");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "1");
    EXPECT_EQ(ws.LabelCounter, 1);
    EXPECT_EQ(branchOf(1), Branch(1));
    EXPECT_EQ(ws.LineCount, 3);
}

TEST_F(IfBlocks, TextEditorModeTypesTheStatements) {
    ws.MainTag = "EDIT";
    enter({"IF a = 1", "ELSE", "END IF"});
    EXPECT_EQ(ui.editorText, "IF a = 1 THEN\r\nELSE\r\nEND IF\r\n");
    EXPECT_EQ(ws.LineCount, 0);
}

TEST_F(IfBlocks, OperandlessStatementsOpenNoDialog) {
    enter({"IF a=1", "ELSE", "END IF"});
    for (int line : {2, 3}) {
        ws.BasicListIndex = line;
        EXPECT_FALSE(EditLine(ws, StandardStatements()));
        EXPECT_FALSE(ws.EditLineMode);
    }
}

// ---- include files ----

struct IncludedIfs : IfBlocks {
    void SetUp() override {
        IfBlocks::SetUp();
        Enter(ws, body, "INCLUDE lib.bsc");
        ws.IncludeMode = true;
        ws.BatchMode = true;
        ws.TrimmedLine = "INCLUDE lib.bsc";
        ws.IfDepth = 0;
    }
    Strings newRows(int from) const {
        Strings r;
        for (int k = from + 1; k <= ws.AsmRowCount; ++k) r.push_back(ws.AsmListing[k].Text);
        return r;
    }
};

TEST_F(IncludedIfs, InnermostOpenBlockTakesTheClosingStatements) {
    enter({"IF a=1", "IF b=2"});
    EXPECT_EQ(ws.IfDepth, 2);
    int mark = ws.AsmRowCount;
    enter({"END IF"});
    EXPECT_EQ(newRows(mark), (Strings{"ENDIFLAB2"}));
    EXPECT_EQ(ws.IfStack[2].State, "ZATVOREN");
    mark = ws.AsmRowCount;
    enter({"ELSE"});
    EXPECT_EQ(newRows(mark), ElseRows(1));
    EXPECT_TRUE(ws.IfStack[1].HasElse);
    EXPECT_EQ(ws.IfStack[1].State, "OTVOREN");
    mark = ws.AsmRowCount;
    enter({"END IF"});
    EXPECT_EQ(newRows(mark), (Strings{"ELSELAB1"}));
    // Beyond the last open block END IF is ignored, ELSE is a fault.
    mark = ws.AsmRowCount;
    enter({"END IF"});
    EXPECT_EQ(ws.AsmRowCount, mark);
    EXPECT_EQ(ws.BatchErrorCount, 0);
    enter({"ELSE"});
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE lib.bsc  > Error in IF..ENDIF block.");
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.IfDepth, 2);
}

TEST_F(IncludedIfs, ConditionCompiledWithItsBlanks) {
    const int mark = ws.AsmRowCount;
    enter({"IF a = 1"});
    const Strings rows = newRows(mark);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(Strings(rows.end() - 3, rows.end()), Branch(1));
    EXPECT_EQ(ws.IfStack[1].LabelNo, 1);
    EXPECT_EQ(ws.BatchErrorCount, 0);
}

TEST_F(IncludedIfs, FiftyBlocksFitAndOneMoreIsRefused) {
    for (int i = 0; i < 50; ++i) enter({"IF a=1"});
    EXPECT_EQ(ws.BatchErrorCount, 0);
    enter({"IF b=1"});
    EXPECT_EQ(ws.IfDepth, 50);
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE lib.bsc  > Too many IF statements in the include file (50 at most).");
}

TEST_F(IncludedIfs, SkippedProcedureDoesNothing) {
    ws.SkipStatement = true;
    const int mark = ws.AsmRowCount;
    enter({"IF a=1", "ELSE", "END IF"});
    EXPECT_EQ(ws.AsmRowCount, mark);
    EXPECT_EQ(ws.IfDepth, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
}

}  // namespace
