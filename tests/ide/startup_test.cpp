// Start-up defaults, the command line and Exit.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/settings_file.h"
#include "ide/startup.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
namespace fs = std::filesystem;

namespace {

TEST(Startup, DefaultsGiveAnEmptyProgramForThe16F877) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    // These fields are first moved away from the expected values, so the checks show that
    // InitDefaults resets them and does not merely find them right.
    ws.PicType = "16F84";
    ws.ClockMHz = 4;
    ws.MaxClockMHz = 10;
    ws.RCOscillator = true;
    ws.ByteVarList = "A,B";
    ws.RealVarList = "R";
    ws.BasicPaneRatio = 0.3;
    ws.ProgramFileName = "/x/y.bsc";
    ws.KeyboardInsertMode = true;
    ws.StartAddress = 5;
    InitDefaults(ws);
    EXPECT_EQ(ws.PicType, "16F877");
    EXPECT_EQ(ws.MaxClockMHz, 20.0f);
    // The clock goes to the device's maximum, not back to the 4 MHz set above.
    EXPECT_EQ(ws.ClockMHz, 20.0f);
    EXPECT_FALSE(ws.RCOscillator);
    EXPECT_EQ(ws.ProgramWords, 8192);
    EXPECT_EQ(ws.ByteVarList, "");
    EXPECT_EQ(ws.RealVarList, "");
    EXPECT_EQ(ws.StartAddress, 0);
    EXPECT_DOUBLE_EQ(ws.BasicPaneRatio, 0.6);
    EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
    EXPECT_EQ(WindowCaption(ws), "Qorvane Basic - Trell Edition     Noname.bsc");
    EXPECT_FALSE(ws.KeyboardInsertMode);
    EXPECT_FALSE(ws.BatchMode);
    EXPECT_TRUE(ws.ProgramSaved);
    EXPECT_TRUE(ws.AsmPaneRows.empty());
    // Exactly one redraw, however many fields were reset.
    EXPECT_EQ(ui.listingPaneRedraws, 1);
}

TEST(Startup, CommandLineNamesOneFile) {
    EXPECT_EQ(CommandLineFromArgs({}), "");
    // The arguments are joined with one blank, so an unquoted path with a blank in it comes back
    // whole.
    EXPECT_EQ(CommandLineFromArgs({"/home/ann/my", "project.bsc"}), "/home/ann/my project.bsc");
    EXPECT_EQ(CommandLineFileName("\"/home/ann/my project.bsc\""), "/home/ann/my project.bsc");
    // Both steps in a row: the quotes go, the backslashes and the blank stay.
    EXPECT_EQ(CommandLineFileName(CommandLineFromArgs({"\"C:\\a b\\c.bsc\""})), "C:\\a b\\c.bsc");
}

struct Exit : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    RowsStatement plain{"Test"};
    // One folder per test: ctest runs the tests side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("trell_exit_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    int saves = 0;
    bool saveSucceeds = true;
    // The lambda holds this and reads saveSucceeds at the time of the call, so a test can still
    // change the result after the fixture is built.
    SaveWithoutDialog save = [this](Workspace&) {
        ++saves;
        return saveSucceeds;
    };

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ws.AppPath = dir.string();
        ws.SettingsFilePath = (dir / kSettingsFileName).string();
        InitDefaults(ws);
    }
    void TearDown() override { fs::remove_all(dir); }
    bool settingsWritten() const { return fs::exists(ws.SettingsFilePath); }
};

TEST_F(Exit, EmptyOrUnchangedProgramsAreNotQuestioned) {
    EXPECT_TRUE(RunExit(ws, save));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(settingsWritten());

    Enter(ws, plain, "sleep");
    // Entering the line has left ProgramSaved false, so this flag alone must hold back the
    // question.
    ws.ProgramJustLoaded = true;  // opened and not changed since
    EXPECT_TRUE(RunExit(ws, save));
    // Cleared so that the next exit depends on ProgramSaved alone.
    ws.ProgramJustLoaded = false;
    ws.ProgramSaved = true;  // saved and not changed since
    EXPECT_TRUE(RunExit(ws, save));
    // The list of questions grows over the whole test, so this covers the three exits together.
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(Exit, ChangedProgramIsQuestionedAndSavedOnYes) {
    Enter(ws, plain, "sleep");
    EXPECT_FALSE(ws.ProgramSaved);
    ui.nextAnswer = Ui::Answer::No;
    // No means leaving without saving: the exit still succeeds and the settings are still written.
    EXPECT_TRUE(RunExit(ws, save));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].title, "File exist");
    EXPECT_EQ(ui.asked[0].text, "Do you wish to save the existing program first ?");
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Question);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(settingsWritten());

    ui.nextAnswer = Ui::Answer::Yes;
    // The answer No left the program unsaved, so the question comes again and this time the save
    // runs once.
    EXPECT_TRUE(RunExit(ws, save));
    EXPECT_EQ(saves, 1);
}

TEST_F(Exit, FailedSaveLetsTheUserStay) {
    Enter(ws, plain, "sleep");
    saveSucceeds = false;
    // Yes to saving, the save fails, No to leaving without it: the program stays.
    ui.answerQueue = {Ui::Answer::Yes, Ui::Answer::No};
    EXPECT_FALSE(RunExit(ws, save));
    ASSERT_EQ(ui.asked.size(), 2u);
    EXPECT_EQ(ui.asked[1].text, "The program could not be saved as Noname.bsc.\r\nExit without saving ?");
    // No is the default, so a hasty key press keeps the program.
    EXPECT_EQ(ui.asked[1].defaultAnswer, Ui::Answer::No);
    // An exit that is called off must leave no settings file, which is why the settings may be
    // written only after the last question.
    EXPECT_FALSE(settingsWritten());
    EXPECT_EQ(ws.LineCount, 1);

    // Yes to leaving without it: the exit goes on and the settings are written.
    ui.answerQueue = {Ui::Answer::Yes, Ui::Answer::Yes};
    // The save fails again, but the second Yes accepts the loss.
    EXPECT_TRUE(RunExit(ws, save));
    EXPECT_TRUE(settingsWritten());

    // With no way to save at all, the same question comes.
    ui.answerQueue = {Ui::Answer::Yes, Ui::Answer::No};
    // A null save function counts as a failed save and must not be called. The settings file
    // exists by now from the exit before, so just the result is checked.
    EXPECT_FALSE(RunExit(ws, nullptr));
}

}  // namespace
