// Counter, capture and compare lines entered through their dialogs' forms,
// saved as a project file, opened again and replayed by Compile && Check:
// the same lines, operands, label numbers and rows come back. Lines whose
// operands the loaders cannot read come back as typed, reported again.
#include <gtest/gtest.h>

#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/compare_statements.h"
#include "statements/timers_ccp_pwm/counter_statements.h"
#include "support/temp_folder.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

void Load(Workspace& ws, const char* kind, const std::string& operands) {
    EnterTyped(ws, ByKind(kind), operands, std::string(kind) + " " + operands);
}

void ExpectRoundTrip(Workspace& ws, const Strings& expectedErrors) {
    TempFolder folder;
    NoFileDialogs dialogs;
    const Strings lines = LineFields(ws);
    const Strings rows = Rows(ws);
    ws.ProgramFileName = folder.file("ccp.bsc");
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    const std::string saved = ReadBytes(folder.file("ccp.bsc"));

    RecordingUi ui2;
    Workspace opened = MakeWorkspace(ui2);
    NewProgram(opened);
    opened.AppPath = folder.path().string();
    opened.OpenFromCommandLine = true;
    opened.CommandLineFile = folder.file("ccp.bsc");
    ASSERT_TRUE(OpenProgramFile(opened, dialogs));
    EXPECT_EQ(LineFields(opened), lines);
    EXPECT_EQ(Rows(opened), rows);
    EXPECT_EQ(BatchErrors(opened), expectedErrors);
    ASSERT_EQ(RebuildForCompile(opened, {folder.path()}), "");
    EXPECT_EQ(LineFields(opened), lines);
    EXPECT_EQ(BatchErrors(opened), expectedErrors);
    ASSERT_TRUE(SaveProgramFile(opened, dialogs, false));
    EXPECT_EQ(ReadBytes(folder.file("ccp.bsc")), saved);
}

struct Program : StatementSession {
    explicit Program(const char* pic) {
        newProgram(pic);
        ws.ClockMHz = 4;
        variables("Count", "Width,Total");
    }
};

TEST(CounterCcpRoundTrip, DialogLinesSurviveSaveOpenAndCompile) {
    Program p("16F877");
    Workspace& ws = p.ws;
    RecordForm<CounterConfigForm>(ws, "Counter_Config", [](CounterConfigForm& f) {
        f.sync = true;
        f.prescale = 2;
        f.int_check = true;
    });
    RecordForm<CounterReadForm>(ws, "Counter_Read", [](CounterReadForm& f) { f.choose("Total"); });
    RecordForm<CounterWriteForm>(ws, "Counter_Write", [](CounterWriteForm& f) { f.txtNum = "%1010"; });
    AddCounterStart(ws);
    AddCounterReset(ws);
    RecordForm<CcpConfigForm>(ws, "Capture_Config", [](CcpConfigForm& f) {
        f.optExternalClick();
        f.chkOE = true;
        f.cmbPrescaler = 2;
        f.selectModule(2);
        f.event = 3;
    });
    RecordForm<CcpReadForm>(ws, "Capture_Read", [](CcpReadForm& f) { f.choose("Width"); });
    RecordForm<CcpChannelForm>(ws, "Capture_Wait", [](CcpChannelForm& f) { f.chkCCP2 = true; });
    RecordForm<CcpChannelForm>(ws, "Capture_Off", [](CcpChannelForm& f) { f.chkCCP1 = false, f.chkCCP2 = true; });
    RecordForm<CcpConfigForm>(ws, "Compare_Config", [](CcpConfigForm& f) {
        f.cfgTmrCheckClick(false);
        f.event = 2;
        f.chkInterrupt = false;
    });
    RecordForm<CompareWriteForm>(ws, "Compare_Write", [](CompareWriteForm& f) {
        f.module = 2;
        f.optVar = true;
        f.selected = "Total";
    });
    RecordForm<CompareWriteForm>(ws, "Compare_Timer", [](CompareWriteForm& f) { f.txtNum = "$ff00"; });
    RecordForm<CcpChannelForm>(ws, "Compare_Wait", [](CcpChannelForm&) {});
    RecordForm<CcpReadForm>(ws, "Compare_Read", [](CcpReadForm& f) {
        f.module = 2;
        f.choose("Total");
    });
    RecordForm<CcpChannelForm>(ws, "Compare_Off", [](CcpChannelForm&) {});
    ASSERT_TRUE(p.ui.messages.empty());
    EXPECT_EQ(Trim(ws.ProgramLines[1].Text), "Counter_Config sync, 0, 2, 1");
    EXPECT_EQ(Trim(ws.ProgramLines[6].Text), "Capture_Config 1, 2, 1, 2, 3, 1, 1");
    EXPECT_EQ(ws.ProgramLines[8].Op4, "1");
    EXPECT_EQ(ws.ProgramLines[13].Op4, "2");
    ExpectRoundTrip(ws, {});
}

TEST(CounterCcpRoundTrip, UnreadableLinesComeBackAsTypedAndReported) {
    Program p("16F877");
    Workspace& ws = p.ws;
    ws.BatchMode = true;
    Load(ws, "Counter_Config", "falling,8,1");
    Load(ws, "Counter_Read", "Count");
    Load(ws, "Capture_Config", "0,0,0,3,0,1,1");
    Load(ws, "Compare_Write", "3,1000");
    Load(ws, "Compare_Off", "");
    Load(ws, "Capture_Wait", "both");
    ws.BatchMode = false;
    ASSERT_EQ(BatchErrors(ws).size(), 6u);
    EXPECT_EQ(Trim(ws.ProgramLines[1].Text).rfind("Counter_Config falling,8,1", 0), 0u);
    EXPECT_EQ(Trim(ws.ProgramLines[6].Text).rfind("Capture_Wait both", 0), 0u);
    // Each replayed line is reported again, with its text as it was typed.
    ExpectRoundTrip(
        ws, {"Counter_Config falling,8,1  > Error in Counter_Config parameters: the mode must be sync or async, not falling",
             "Counter_Read Count  > Must be an 16-bit variable.",
             "Capture_Config 0,0,0,3,0,1,1  > Error in Capture_Config parameters: the module must be 1 or 2, not 3",
             "Compare_Write 3,1000  > Error in Compare_Write parameters: the module must be 1 or 2, not 3",
             "Compare_Off  > A channel must be selected.",
             "Capture_Wait both  > A channel must be selected: the channel must be 1, 2 or All, not both"});
}

}  // namespace
