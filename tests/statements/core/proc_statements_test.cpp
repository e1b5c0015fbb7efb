// Procedures, the include and procedure pre-scan, and include-file compilation.
#include <gtest/gtest.h>

#include <fstream>

#include "core/listing.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/include_prescan.h"
#include "statements/core/proc_statements.h"
#include "support/declare_variables.h"
#include "support/temp_folder.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct ProcStatements : StatementTest {
    void SetUp() override {
        ws.CodePages = 4;
        DeclareVariable(ws, "Level", "WORD");
        DeclareVariable(ws, "Limit", "BYTE");
        DeclareVariable(ws, "Depth", "WORD");
        DeclareVariable(ws, "B", "BYTE");
        DeclareVariable(ws, "SB", "SBYTE");
    }
    // Rows emitted by one more statement.
    Strings RowsOf(const char* kind, const std::string& text) {
        const size_t before = RowTexts(ws).size();
        Enter(ws, ByKind(kind), text);
        Strings all = RowTexts(ws);
        return Strings(all.begin() + static_cast<long>(before), all.end());
    }
    void Compile() {
        ScanIncludesAndProcs(ws);
        ws.Compiling = true;
        ws.BatchMode = true;
    }
};

TEST_F(ProcStatements, ProcCallAndEndProcRowsAndTheWorkedExample) {
    EXPECT_EQ(RowsOf("Proc", "Set(Level,Limit)"),
              (Strings{"PAGESEL (SKIPPROC_SET)", "GOTO SKIPPROC_SET", "SET"}));
    EXPECT_EQ(ws.ProgramLines[1].Op4, "Set");
    Enter(ws, ByKind("Exp"), "Limit=1");
    const size_t before = RowTexts(ws).size();
    AddEndProc(ws);
    const Strings after = RowTexts(ws);
    EXPECT_EQ(Strings(after.begin() + static_cast<long>(before), after.end()),
              (Strings{"RETURN", "SKIPPROC_SET"}));
    EXPECT_EQ(ws.ProgramLines[3].Level, 0);
    EXPECT_EQ(ws.ProgramLines[3].Text, "     END PROC");
    // Outside the compile a CALL emits the bare call.
    EXPECT_EQ(RowsOf("Call", "Set(Depth,$1F)"), (Strings{"PAGESEL (SET)", "CALL   SET"}));
    Compile();
    EXPECT_EQ(RowsOf("Call", "Set(Depth,$1F)"),
              (Strings{"MOVF   DEPTH_L, W", "MOVWF  LEVEL_L", "MOVF   DEPTH_H, W", "MOVWF  LEVEL_H", "MOVLW  0X1F",
                       "MOVWF   LIMIT", "PAGESEL (SET)", "CALL   SET", "MOVF   LEVEL_L, W", "MOVWF  DEPTH_L",
                       "MOVF   LEVEL_H, W", "MOVWF  DEPTH_H"}));
    EXPECT_EQ(ws.UsedProcCount, 1);
    EXPECT_EQ(ws.UsedProcSignatures[1], "Set (Level,Limit)");
}

TEST_F(ProcStatements, BadDefinitionsAndCalls) {
    Enter(ws, ByKind("Proc"), "Set(Level,7,Limit)");
    Enter(ws, ByKind("Proc"), "Put(B)");
    Enter(ws, ByKind("Call"), "Put(B)");  // only called procedures are kept
    Enter(ws, ByKind("Call"), "Set(Depth,B)");
    Compile();
    ws.BatchErrorCount = 0;
    struct Case {
        const char* kind;
        const char* text;
        bool fault;
    } cases[] = {
        {"Proc", "Tick", true},          {"Proc", "Tick(A", true},      {"Proc", "Ti-ck(A)", true},
        {"Proc", "Tick()", false},       {"Call", "Set(Depth)", true},  {"Call", "Put(SB)", true},
        {"Call", "Nope()", true},        {"Call", "Put(%102)", true},   {"Call", "Put($1G)", true},
        {"Call", "Put(-3)", false},      {"Call", "Put(300)", false},   {"Call", "Put(%101)", false},
        {"Call", "Put(Level_L)", false}, {"Call", "Put(Q)", true},      {"Call", "Set(Depth,B)", false},
        {"Call", "Put(B", true},
    };
    for (const Case& c : cases) {
        const int errors = ws.BatchErrorCount;
        const Strings rows = RowsOf(c.kind, c.text);
        EXPECT_EQ(ws.BatchErrorCount > errors, c.fault) << c.text;
    }
    EXPECT_EQ(RowsOf("Call", "Put(%101)").front(), "MOVLW  B'101'");
}

TEST_F(ProcStatements, IncludeFileKeepsOnlyCalledProcedures) {
    TempFolder folder;
    ws.AppPath = folder.path().string();
    {
        std::ofstream f(folder.file("lib.bsc"));
        f << "BYTE Cnt\n"
             "PROC Init()\n"
             "   Cnt = 1\n"
             "   CALL Show()\n"
             "END PROC\n"
             "\n"
             "PROC Spare()\n"
             "   Cnt = 2\n"
             "END PROC\n"
             "PROC Show()\n"
             "**\n"
             "   IF A=1\n"
             "**\n"
             "END PROC\n"
             "IF Cnt=1\n"
             "INCLUDE other.bsc\n";
    }
    Enter(ws, ByKind("Include"), "lib.bsc");
    EXPECT_EQ(ws.ProgramLines[1].Op1, folder.file("lib.bsc"));
    EXPECT_EQ(RowTexts(ws), (Strings{";INCLUDE   LIB.BSC"}));
    Enter(ws, ByKind("Call"), "Init()");
    Compile();
    EXPECT_EQ(ws.ProcCount, 2);
    EXPECT_EQ(ws.ProcTable[1].Name, "Init");
    EXPECT_EQ(ws.ProcTable[1].Scope, "EXTERNAL");
    ws.TrimmedLine = "INCLUDE lib.bsc";
    const Strings rows = RowsOf("Include", "lib.bsc");
    const std::string all = [&] {
        std::string s;
        for (const auto& r : rows) s += r + "\n";
        return s;
    }();
    EXPECT_NE(all.find("INIT\n"), std::string::npos);
    EXPECT_NE(all.find("SHOW\n"), std::string::npos);
    EXPECT_EQ(all.find("SPARE"), std::string::npos);
    EXPECT_NE(all.find("IF A=1"), std::string::npos);  // a "**" line goes to the assembly unchanged
    ASSERT_EQ(ws.BatchErrorCount, 1);  // IF without THEN
    EXPECT_EQ(ws.BatchErrorLines[1], "IF Cnt=1  > Error in Basic line");
    EXPECT_FALSE(ws.IncludeMode);
}

TEST_F(ProcStatements, MissingIncludeFileFailsTheCompile) {
    TempFolder folder;
    ws.AppPath = folder.path().string();
    Enter(ws, ByKind("Include"), "none.bsc");
    EXPECT_EQ(ws.BatchErrorCount, 0);  // outside the compile nothing is read
    Compile();
    ws.TrimmedLine = "INCLUDE none.bsc";
    Enter(ws, ByKind("Include"), "none.bsc");
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE none.bsc  > Error in include file.");
    EXPECT_FALSE(ws.IncludeMode);
}

TEST_F(ProcStatements, FullProcedureTableIsAnErrorAndRepeatedCallsDoNotFillIt) {
    for (int k = 0; k <= kMaxProcs; ++k) Enter(ws, ByKind("Proc"), "P" + std::to_string(k) + "()");
    for (int k = 0; k < 2000; ++k) Enter(ws, ByKind("Call"), k % 2 ? "P1()" : "p1()");
    Compile();
    EXPECT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.ProcCount, 1);
    EXPECT_EQ(ws.UsedProcCount, 1);
}

}  // namespace
