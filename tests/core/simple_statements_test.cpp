// CLEAR, SLEEP and RETURN, and the registry rows of the block statements.
#include <gtest/gtest.h>

#include "core/for_next.h"
#include "core/simple_statements.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/for_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Simple : StatementTest {
    void compilerVars(const Strings& names) {
        ws.CompilerVarCount = 0;
        for (const std::string& n : names) {
            VarEntry& e = ws.CompilerVars[++ws.CompilerVarCount];
            e.Key = n;
            e.Name = n;
            e.Type = "BYTE";
        }
    }
};

TEST_F(Simple, ClearZeroesCompilerAndUserVariablesThenW) {
    compilerVars({"AUX", "AUX1_L"});
    DeclareVariable(ws, "a", "BYTE");
    DeclareVariable(ws, "cnt", "WORD");
    AddClear(ws);
    EXPECT_EQ(Rows(ws), (Strings{"1:CLRF   AUX", "1:CLRF   AUX1_L", "1:CLRF   A", "1:CLRF   CNT_H", "1:CLRF   CNT_L",
                                 "1:CLRW"}));
    const ProgramLine& l = ws.ProgramLines[1];
    EXPECT_EQ(l.Kind, "Clear");
    EXPECT_EQ(l.Text, "     CLEAR");
    EXPECT_EQ(l.Op1 + l.Op2 + l.Op3, "");
    EXPECT_TRUE(ui.messages.empty());
}

// The head of an array or a REAL holds its elements' address from program
// start: CLEAR leaves that byte and clears the rest.
TEST_F(Simple, ClearKeepsTheArrayPointers) {
    DeclareReal(ws, "x");
    DeclareArray(ws, "b", "BYTE", 1);
    DeclareArray(ws, "t", "SWORD", 1);
    DeclareVariable(ws, "s", "SBYTE");
    AddClear(ws);
    EXPECT_EQ(Rows(ws), (Strings{"1:CLRF   X1", "1:CLRF   X2", "1:CLRF   X3", "1:CLRF   X4", "1:CLRF   B0",
                                 "1:CLRF   B1", "1:CLRF   T_L", "1:CLRF   T0_H", "1:CLRF   T0_L", "1:CLRF   T1_H",
                                 "1:CLRF   T1_L", "1:CLRF   S", "1:CLRW"}));
}

// Without user variables the line is still recorded, so a replay or a saved
// project keeps it.
TEST_F(Simple, ClearWithoutUserVariablesIsRecorded) {
    compilerVars({"AUX"});
    AddClear(ws);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(Rows(ws), (Strings{"1:CLRF   AUX", "1:CLRW"}));
}

TEST_F(Simple, ClearInAnIncludedFileRecordsNothing) {
    const RowsStatement body{"Exp"};
    Enter(ws, body, "INCLUDE lib.bsc");
    ws.IncludeMode = true;
    ws.BatchMode = true;
    compilerVars({"AUX"});
    AddClear(ws);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(Rows(ws), (Strings{"1:INCLUDE LIB.BSC", "1:CLRF   AUX", "1:CLRW"}));
    ws.SkipStatement = true;
    AddClear(ws);
    EXPECT_EQ(ws.AsmRowCount, 3);
}

TEST_F(Simple, TextEditorModeTypesTheStatements) {
    ws.MainTag = "EDIT";
    DeclareVariable(ws, "a", "BYTE");
    AddClear(ws);
    AddSleep(ws);
    AddReturn(ws);
    EXPECT_EQ(ui.editorText, "CLEAR\r\nSLEEP\r\nRETURN\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
}

TEST_F(Simple, SleepAndReturnInsideALoopTakeItsInnerLevel) {
    DeclareVariable(ws, "I", "BYTE");
    Enter(ws, ForStatement{}, "I = 1 TO 2");
    AddSleep(ws);
    AddReturn(ws);
    AddClear(ws);
    AddNextStatement(ws);
    EXPECT_EQ(Texts(ws), (Strings{"     FOR I = 1 TO 2", "        SLEEP", "        RETURN", "        CLEAR",
                                  "     NEXT "}));
    EXPECT_EQ(ws.ProgramLines[2].Kind, "Sleep");
    EXPECT_EQ(ws.ProgramLines[3].Kind, "Return");
    EXPECT_EQ(Rows(ws)[3], "2:SLEEP");
    EXPECT_EQ(Rows(ws)[4], "3:RETURN");
}

TEST(Registry, BlockStatementsByKeywordAndKind) {
    const StatementRegistry& r = StandardStatements();
    struct Row {
        const char* keyword;
        const char* kind;
        const char* helpKey;
        bool dialog;
    };
    for (const Row& row : {Row{"FOR", "For", "For", true}, Row{"IF", "If", "If", true},
                           Row{"NEXT", "Next", "Next", false}, Row{"ELSE", "Else", "Else", false},
                           Row{"ENDIF", "EndIf", "EndIf", false}, Row{"CLEAR", "Clear", "Clear", false},
                           Row{"SLEEP", "Sleep", "Sleep", false}, Row{"RETURN", "Return", "Return", false}}) {
        const Statement* s = r.byKeyword(row.keyword);
        ASSERT_NE(s, nullptr) << row.keyword;
        EXPECT_EQ(s->kind(), row.kind);
        EXPECT_EQ(s->hasDialog(), row.dialog) << row.keyword;
        EXPECT_EQ(r.rowOfKind(row.kind)->helpKey, row.helpKey);
    }
}

// Replaying the operand-less statements through the registry records the
// same lines as their procedures.
TEST(Registry, ReplayThroughTheRegistry) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    DeclareVariable(ws, "I", "BYTE");
    const StatementRegistry& r = StandardStatements();
    for (auto [keyword, operands] : std::vector<std::pair<std::string, std::string>>{
             {"FOR", "I=1TO3"}, {"SLEEP", ""}, {"NEXT", ""}, {"RETURN", ""}}) {
        Enter(ws, RegisteredKeyword(r, keyword), operands);
    }
    EXPECT_EQ(Texts(ws), (Strings{"     FOR I = 1 TO 3", "        SLEEP", "     NEXT ", "     RETURN"}));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
