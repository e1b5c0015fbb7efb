// Compile && Check runs the assembler's passes also without a board: a program
// the assembler refuses never passes as compiled, and its errors reach the
// error report window as the programming window would list them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "runtime/basic_harness.h"
#include "support/temp_folder.h"
#include "assembler/assembler.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

struct CompileAssembles : ::testing::Test {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    int saves = 0;
    CompileServices services;

    void SetUp() override {
        NewProgram(ws);
        ws.AppPath = folder.path().string();  // where INCLUDE finds a bare file name
        services.runtimeFolder = InstalledRuntimeFolder().string();
        services.save = [this](Workspace&) { return ++saves, true; };
    }
    CompileOutcome compile(const Strings& lines) {
        NewProgram(ws);
        EXPECT_EQ(ReplayProjectText(ws, lines), "");
        ws.BatchMode = false;
        EXPECT_EQ(ws.BatchErrorCount, 0);
        return CompileAndCheck(ws, services, {folder.path()});
    }
};

bool HasEntry(const Strings& messages, const std::string& end) {
    return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.ends_with(end); });
}

TEST_F(CompileAssembles, ProgramsTheAssemblerRefusesFailWithoutABoard) {
    {
        std::ofstream lib(folder.file("lib.bsc"), std::ios::binary);
        lib << "PROC Blink()\nEND PROC\n";
    }
    struct Case {
        const char* what;
        Strings lines;
        std::string entry;  // how one of the assembler's entries ends
    };
    const std::vector<Case> cases = {
        {"two blocks of one interrupt source",
         {"PIC 16F877", "IR_ADC_Begin", "IR_ADC_End", "IR_ADC_Begin", "IR_ADC_End"},
         " >> Label defined twice: ADC_INTERRUPT_ROUTINE"},
        {"one file included twice",
         {"PIC 16F877", "INCLUDE lib.bsc", "INCLUDE lib.bsc", "CALL Blink()"},
         " >> Label defined twice: BLINK"},
        {"a label named like a procedure", {"PIC 16F877", "PROC Tick()", "END PROC", "Tick:", "CALL Tick()"},
         " >> Label defined twice: TICK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.errorReports.clear();
        const int savesBefore = saves;
        const CompileOutcome out = compile(c.lines);
        EXPECT_TRUE(out.ran);
        EXPECT_FALSE(out.succeeded);
        ASSERT_GE(out.messages.size(), 3u);
        EXPECT_EQ(out.messages[0], "Errors: " + std::to_string(ws.LastAssembly.errors.size()));
        EXPECT_EQ(out.messages[1], std::string(85, '-'));
        EXPECT_EQ(out.messages.size(), ws.LastAssembly.errors.size() + 2);
        EXPECT_TRUE(HasEntry(out.messages, c.entry)) << ::testing::PrintToString(out.messages);
        ASSERT_EQ(ui.errorReports.size(), 1u);
        EXPECT_EQ(ui.errorReports[0], out.messages);
        EXPECT_TRUE(ui.programmingWindows.empty());
        EXPECT_EQ(saves, savesBefore);
    }
}

// Success is what the compile found, not what the status line says once the
// program was saved: a save that leaves its own status text changes nothing.
TEST_F(CompileAssembles, SuccessDoesNotDependOnTheStatusTextAfterTheSave) {
    services.save = [this](Workspace& w) {
        w.StatusMessage = "Saved";
        return ++saves, true;
    };
    const CompileOutcome out = compile({"PIC 16F877", "BYTE A", "A = 1"});
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(compile({"PIC 16F877", "GOTO nowhere"}).succeeded);
}

TEST_F(CompileAssembles, ASoundProgramIsAssembledWithoutAWindow) {
    const CompileOutcome out = compile({"PIC 16F877", "BYTE A", "start:", "A = A * 3", "GOTO start"});
    EXPECT_TRUE(out.succeeded);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_TRUE(ws.LastAssembly.errors.empty());
    EXPECT_GT(ws.LastAssembly.wordCount, 0);  // the routine MULU8 was read and assembled too
    EXPECT_TRUE(ui.programmingWindows.empty());
    EXPECT_TRUE(ui.errorReports.empty());
    EXPECT_EQ(saves, 1);
}

}  // namespace
