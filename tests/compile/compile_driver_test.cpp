// The compile driver's whole-program checks and its build stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "compile/compile_driver.h"
#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/statement_description.h"
#include "core/text.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "compile/memory_map.h"
#include "ide/line_readers.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using Strings = std::vector<std::string>;

namespace {

struct CompileDriver : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    int saves = 0, assemblies = 0;
    CompileServices services{[this](const AssemblyInput&) {
                                 ++assemblies;
                                 AssemblyResult r;
                                 r.errors.assign(static_cast<size_t>(assemblerErrors), "A NOP >> Illegal instruction.");
                                 return r;
                             },
                             [this](Workspace&) { ++saves; return true; }};
    int assemblerErrors = 0;

    // Lines as "Kind:Op1"; each owns one row "NOP".
    void program(const Strings& lines) {
        ws.LineCount = 0;
        ws.AsmRowCount = 0;
        for (const std::string& l : lines) {
            const size_t c = l.find(':');
            ProgramLine& pl = ws.ProgramLines[++ws.LineCount];
            pl = ProgramLine{};
            pl.Kind = l.substr(0, c);
            if (c != std::string::npos) pl.Op1 = l.substr(c + 1);
            ws.AsmListing[++ws.AsmRowCount] = AsmRow{ws.LineCount, "NOP"};
        }
    }
};

TEST_F(CompileDriver, Messages) {
    struct Case { Strings lines; Strings messages; };
    const std::vector<Case> cases = {
        {{"For", "Exp"}, {"Missing NEXT statement."}},
        {{"Next", "For"}, {"Missing FOR statement."}},
        {{"Next"}, {"Missing FOR statement."}},
        {{"If", "Else"}, {"Missing END IF statement."}},
        {{"EndIf", "If"}, {"Missing IF statement."}},
        {{"For", "If", "Next", "EndIf"}, {}},
        {{"Goto:loop", "Label:LOOP"}, {}},
        {{"Goto:nowhere", "Gosub:Sub"}, {"Non existing label : nowhere", "Non existing label : Sub"}},
        {{"Label:A", "Label:a", "Label:A"},
         {"Duplicate label name: a", "Duplicate label name: A", "Duplicate label name: A"}},
        {{"Label:mulu8_loop"},
         {"You are trying to use a reserved name for a label: mulu8_loop. Use a different name."}},
        // The listing is upper case: the name in capitals is the routine's label too.
        {{"Label:MULU8_LOOP"},
         {"You are trying to use a reserved name for a label: MULU8_LOOP. Use a different name."}},
        {{"Label:Less16_Set_W"},
         {"You are trying to use a reserved name for a label: Less16_Set_W. Use a different name."}},
        {{"Label:mulu8_loops"}, {}},
        {{"Proc:Tick()", "Exp"}, {"Missing END PROC statement."}},
        {{"Proc:Tick()", "EndProc", "EndProc"}, {"Missing PROC statement."}},
        {{"EndProc", "Proc:Tick()"}, {"Missing PROC statement."}},
        {{"Proc:Tick()", "For", "Next", "EndProc", "Proc:Tock()", "EndProc"}, {}},
        // One balance message at most, FOR/NEXT and IF/END IF first.
        {{"If", "Proc:Tick()"}, {"Missing END IF statement."}},
        {{"For", "Goto:x"}, {"Missing NEXT statement.", "Non existing label : x"}},
    };
    for (const Case& c : cases) {
        program(c.lines);
        const int savesBefore = saves;
        EXPECT_EQ(CompileProgram(ws, services).messages, c.messages) << c.lines[0];
        EXPECT_EQ(saves - savesBefore, c.messages.empty() ? 1 : 0) << c.lines[0];
    }
}

TEST_F(CompileDriver, FaultyRowsAndFailureReport) {
    program({"Exp", "Exp"});
    ws.AsmListing[2].Text = "; Error in Basic line :      X=";
    EXPECT_EQ(CompileProgram(ws, services).messages, Strings{"Error in Basic line No 2"});
    EXPECT_EQ(ws.StatusMessage, "Compile failed.");
    ASSERT_EQ(ui.errorReports.size(), 1u);
    EXPECT_EQ(ws.BasicListIndex, 2);
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(CompileDriver, SuccessWithoutBoardSaves) {
    program({"Exp", "Timer_Config"});
    EXPECT_TRUE(CompileProgram(ws, services).messages.empty());
    EXPECT_EQ(ws.StatusMessage, "Compiling was successful !");
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(assemblies, 1);  // the assembler's passes run without a board too
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(ws.NeedsStatusByte && ws.NeedsTimerByte1 && ws.NeedsTimerByte2 && ws.NeedsTimerByte3);
}

TEST_F(CompileDriver, StatusByteFlagsFollowTheKinds) {
    program({"Counter_Reset"});
    CompileProgram(ws, services).messages;
    EXPECT_TRUE(ws.NeedsStatusByte && ws.NeedsTimerByte3);
    EXPECT_FALSE(ws.NeedsTimerByte1 || ws.NeedsTimerByte2);
    program({"Capture_Config", "Goto:none"});  // flags are set even when the compile fails
    CompileProgram(ws, services).messages;
    EXPECT_TRUE(ws.NeedsStatusByte);
    EXPECT_FALSE(ws.NeedsTimerByte3);
}

// The kinds whose lines make the program carry the status byte and the
// reload bytes, as the driver's table gives them; every other kind of the
// language needs none. A line of each kind alone shows what it needs.
TEST_F(CompileDriver, EveryKindNeedsTheBytesOfTheTable) {
    const std::map<std::string, std::string> expected = {
        {"Timer_Config", "status timer1 timer2 timer3"},
        {"Timer_Write", "status timer1 timer2 timer3"},
        {"Timer_Start", "status"},
        {"Timer_Countdown", "status"},
        {"Timer_RT", "status"},
        {"Counter_Config", "status timer3"},
        {"Counter_Reset", "status timer3"},
        {"Counter_Write", "status timer3"},
        {"Counter_Start", "status"},
        {"Capture_Config", "status"},
        {"Compare_Config", "status"},
    };
    std::map<std::string, std::string> needed;
    for (const StatementDescription& d : StandardStatements().descriptions()) {
        const std::string kind = d.statement->kind();
        program({kind});
        CompileProgram(ws, services);
        std::string bytes;
        for (const auto& [flag, name] : {std::pair{ws.NeedsStatusByte, "status"}, {ws.NeedsTimerByte1, "timer1"},
                                         {ws.NeedsTimerByte2, "timer2"}, {ws.NeedsTimerByte3, "timer3"}})
            if (flag) bytes += (bytes.empty() ? "" : " ") + std::string(name);
        if (!bytes.empty()) needed[kind] = bytes;
    }
    EXPECT_EQ(needed, expected);
    // A program needs what any of its lines needs.
    program({"Counter_Start", "Timer_RT", "Counter_Write"});
    CompileProgram(ws, services);
    EXPECT_TRUE(ws.NeedsStatusByte && ws.NeedsTimerByte3);
    EXPECT_FALSE(ws.NeedsTimerByte1 || ws.NeedsTimerByte2);
}

// A new statement that uses a shared byte names it in its description row,
// and the driver reads it there: nothing else lists the kinds.
TEST_F(CompileDriver, ANewTimerStatementIsOneRow) {
    StatementRegistry trial;
    trial.add({.statement = std::make_shared<trell::testing::RowsStatement>("Timer_Trial"), .keywords = {"TIMER_TRIAL"},
               .needs = {.status = true, .timer2 = true}});
    Workspace w(ui, CompilerMemoryMap(), RecogniserLineReaders(), trial);
    w.LineCount = 1;
    w.ProgramLines[1].Kind = "Timer_Trial";
    CompileProgram(w, services);
    EXPECT_TRUE(w.NeedsStatusByte && w.NeedsTimerByte2);
    EXPECT_FALSE(w.NeedsTimerByte1 || w.NeedsTimerByte3);
}

TEST_F(CompileDriver, BoardWithAssemblerErrorsFailsQuietly) {
    program({"Exp"});
    ws.BoardName = "Dovrin-1";
    assemblerErrors = 2;
    CompileProgram(ws, services).messages;
    EXPECT_EQ(assemblies, 1);
    EXPECT_EQ(ws.StatusMessage, "Compile failed.");
    EXPECT_TRUE(ui.errorReports.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(CompileDriver, WithoutABoardAssemblerErrorsGoToTheReport) {
    program({"Exp"});
    services.assemble = [this](const AssemblyInput&) {
        ++assemblies;
        AssemblyResult r;
        r.errors = {"A NOP >> Label defined twice: A", "Program memory full ! 9000 lines used (max: 8192)"};
        return r;
    };
    const Strings summary = {"Errors: 2", std::string(85, '-'), "A NOP >> Label defined twice: A",
                             "Program memory full ! 9000 lines used (max: 8192)"};
    EXPECT_EQ(CompileProgram(ws, services).messages, summary);
    EXPECT_EQ(assemblies, 1);
    EXPECT_EQ(ws.StatusMessage, "Compile failed.");
    ASSERT_EQ(ui.errorReports.size(), 1u);
    EXPECT_EQ(ui.errorReports[0], summary);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(CompileDriver, BuildStageFaults) {
    program({"Exp"});
    ws.VarTable[1] = VarEntry{"AUX", "aux", "BYTE", 0, 0};
    ws.VarCount = 1;
    ws.CompilerVars[1] = VarEntry{"AUX", "AUX", "BYTE", 0, 0};
    ws.CompilerVarCount = 1;
    EXPECT_EQ(CompileProgram(ws, services).messages, Strings{"Variable name used by the compiler: aux"});
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(ws.StatusMessage, "Compile failed.");

    program({"Exp"});
    ws.VarCount = 0;
    ws.CompilerVarCount = 0;
    ws.VarTable[1] = VarEntry{"PORTB", "PortB", "BYTE", 0, 0};
    ws.VarCount = 1;
    const Strings messages = CompileProgram(ws, services).messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(UpperCase(messages[0]), "VARIABLE NAME USED BY A REGISTER OF THE PIC: PORTB");

    // The variable that finds no room is named.
    program({"Exp"});
    ws.PicType = "16F84";
    SetPicType(ws);
    VariablesForm f = VariablesFormFromLists(ws);
    f.txt1 = "t(20),u(40)";
    VariablesOk(ws, f);
    EXPECT_EQ(CompileProgram(ws, services).messages, Strings{"Data memory full ! No room for u."});
    EXPECT_EQ(ws.StatusMessage, "Compile failed.");

    program({"Exp"});
    ws.VarCount = 0;
    ws.LineErrorFlag = true;  // a check that stopped without a message
    EXPECT_TRUE(CompileProgram(ws, services).messages.empty());
    EXPECT_EQ(ws.StatusMessage, "Compile failed.");
    EXPECT_EQ(saves, 0);
}

// A timer statement's status byte becomes a compiler variable at the first
// compile and moves every user variable up by one byte; the bank switches
// must be those of the variables' new places.
TEST(CompileDriverBanks, SwitchesForTheRamMapTheCompileBuilds) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    VariablesForm f = VariablesFormFromLists(ws);
    for (int i = 1; i <= 100; ++i) f.txt1 += (i > 1 ? ", V" : "V") + std::to_string(i);
    VariablesOk(ws, f);
    // The last variable in bank 0.
    std::string last;
    for (int i = 1; i < ws.VarCount; ++i)
        if (ws.VarTable[i].Bank == 0 && ws.VarTable[i + 1].Bank == 1) last = ws.VarTable[i].Key;
    ASSERT_FALSE(last.empty());

    trell::testing::Enter(ws, trell::testing::RowsStatement{"Timer_Start"}, "NOP");
    trell::testing::Enter(ws, trell::testing::RegisteredKind("Exp"), last + " = 5");
    ASSERT_TRUE(CompileProgram(ws, CompileServices{nullptr, [](Workspace&) { return true; }}).messages.empty());

    int bank = -1;
    for (int i = 1; i <= ws.VarCount; ++i)
        if (ws.VarTable[i].Key == last) bank = ws.VarTable[i].Bank;
    EXPECT_EQ(bank, 1);
    Strings rows;
    for (int k = 1; k <= ws.AsmRowCount; ++k) rows.push_back(ws.AsmListing[k].Text);
    const auto store = std::find(rows.begin(), rows.end(), "MOVWF  " + last);
    ASSERT_NE(store, rows.end());
    ASSERT_NE(store, rows.begin());
    EXPECT_EQ(*(store - 1), "BSF    STATUS, RP0") << "rows: " << ::testing::PrintToString(rows);
}

}  // namespace
