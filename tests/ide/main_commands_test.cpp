// The main window's line and view commands, the pane split and the button colours.
#include <gtest/gtest.h>

#include "core/display.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/main_commands.h"
#include "ide/startup.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct MainCommands : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    RowsStatement plain{"Test"};
    void SetUp() override {
        InitDefaults(ws);
        for (int i = 1; i <= 5; ++i) Enter(ws, plain, "row" + std::to_string(i));
    }
};

TEST_F(MainCommands, HeaderRowAndPendingInsertStopLineCommands) {
    ws.BasicListIndex = 0;
    InsertLineCommand(ws);
    DeleteLineCommand(ws);
    EXPECT_EQ(ws.LineCount, 5);
    EXPECT_FALSE(ws.InsertLineMode);

    ws.BasicListIndex = 3;
    InsertLineCommand(ws);
    EXPECT_TRUE(ws.InsertLineMode);
    EXPECT_EQ(ws.LineCount, 6);
    const int selected = ws.BasicListIndex;
    InsertLineCommand(ws);  // a second placeholder is refused
    DeleteLineCommand(ws);
    EXPECT_EQ(ws.LineCount, 6);
    EXPECT_EQ(ws.BasicListIndex, selected);
    EXPECT_FALSE(ToggleDefinitionsView(ws));
    EXPECT_FALSE(ToggleAddressLayout(ws));
    EXPECT_FALSE(DeleteAllCommand(ws));
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(MainCommands, DeleteLineSelectsTheLineBefore) {
    ws.BasicListIndex = 5;
    DeleteLineCommand(ws);
    EXPECT_EQ(ws.LineCount, 4);
    EXPECT_EQ(ws.BasicListIndex, 4);
    EXPECT_EQ(Rows(ws), (std::vector<std::string>{"1:ROW1", "2:ROW2", "3:ROW3", "4:ROW4"}));
}

TEST_F(MainCommands, DeleteAllAsksWithNoAsDefault) {
    ws.ProgramFileName = "/p/blink.bsc";
    ws.PicType = "16F84";
    ws.RCOscillator = true;
    ws.ByteVarList = "X";
    ui.nextAnswer = Ui::Answer::No;
    EXPECT_FALSE(DeleteAllCommand(ws));
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].title, "Delete All");
    EXPECT_EQ(ui.asked[0].text, "Are you sure you want to delete all code ?");
    EXPECT_EQ(ui.asked[0].defaultAnswer, Ui::Answer::No);
    EXPECT_EQ(ui.asked[0].icon, Ui::Icon::Critical);
    EXPECT_EQ(ws.LineCount, 5);

    ui.nextAnswer = Ui::Answer::Yes;
    EXPECT_TRUE(DeleteAllCommand(ws));
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
    EXPECT_EQ(ws.ByteVarList, "");
    EXPECT_EQ(ws.PicType, "16F877");
    EXPECT_FALSE(ws.RCOscillator);
    EXPECT_EQ(ws.ProgramFileName, "/p/blink.bsc");
    EXPECT_TRUE(ws.ProgramSaved);  // Exit does not ask after it
    EXPECT_FALSE(ExitAsksToSave(ws));
    EXPECT_TRUE(ws.AsmPaneRows.empty());
    EXPECT_EQ(ws.BasicListIndex, -1);
}

TEST_F(MainCommands, StatusRowsSwitchTheRightPane) {
    int deviceDialogs = 0;
    auto device = [&] { ++deviceDialogs; };
    const size_t statusBefore = ui.statusTexts.size();
    // data-memory row: definitions view, also when clicked again
    StatusRowClicked(ws, 8, device);
    EXPECT_TRUE(ws.DefinitionsView);
    StatusRowClicked(ws, 8, device);
    EXPECT_TRUE(ws.DefinitionsView);
    // program-memory row: always the listing
    StatusRowClicked(ws, 7, device);
    EXPECT_FALSE(ws.DefinitionsView);
    StatusRowClicked(ws, 7, device);
    EXPECT_FALSE(ws.DefinitionsView);
    StatusRowClicked(ws, 3, device);
    EXPECT_FALSE(ws.DefinitionsView);
    EXPECT_EQ(deviceDialogs, 0);
    StatusRowClicked(ws, 0, device);
    EXPECT_EQ(deviceDialogs, 1);
    EXPECT_EQ(ui.statusTexts.size() - statusBefore, 6u);  // each click refills the status pane

    // while an inserted line is pending the view and its check mark stay together
    ws.BasicListIndex = 2;
    InsertLineCommand(ws);
    StatusRowClicked(ws, 8, device);
    EXPECT_FALSE(ws.DefinitionsView);
}

TEST_F(MainCommands, AddressLayoutRedrawsTheListing) {
    Enter(ws, plain, "sleep");
    EXPECT_EQ(ws.AsmPaneRows[1], "1    ROW1");
    EXPECT_EQ(ws.AsmPaneRows[6], "6    SLEEP");
    EXPECT_TRUE(ToggleAddressLayout(ws));
    EXPECT_EQ(ws.AsmPaneRows[1], "      \tROW1");
    EXPECT_EQ(ws.AsmPaneRows[6], "0x4\tSLEEP");  // after the reset vector's four words
    EXPECT_TRUE(ToggleAddressLayout(ws));
    EXPECT_EQ(ws.AsmPaneRows[6], "6    SLEEP");
}

TEST(PaneLayout, RatioWrapsRound) {
    EXPECT_DOUBLE_EQ(NormalisedPaneRatio(0.6), 0.6);
    EXPECT_DOUBLE_EQ(NormalisedPaneRatio(1.0), 1.0);
    EXPECT_DOUBLE_EQ(NormalisedPaneRatio(1.01), 0.1);
    EXPECT_DOUBLE_EQ(NormalisedPaneRatio(0.1), 0.1);
    EXPECT_DOUBLE_EQ(NormalisedPaneRatio(0.09), 1.0);
}

TEST(PaneLayout, PanesShareTheWidthAndStackOnTheRight) {
    // 1000 pixels right of a 120-pixel panel, 700 high, status 112 high.
    PaneGeometry g = ComputePaneGeometry(0.6, 120, 1000, 700, 112, 50, 17);
    EXPECT_EQ(g.basic, (PaneRect{120, 0, 600, 700}));
    EXPECT_EQ(g.status, (PaneRect{720, 0, 400, 112}));
    EXPECT_EQ(g.assembler, (PaneRect{720, 112, 400, 588}));
    EXPECT_EQ(g.progress, (PaneRect{720, 50, 400, 17}));

    g = ComputePaneGeometry(1.01, 120, 1000, 700, 112, 50, 17);  // wraps to 0.1
    EXPECT_EQ(g.basic.width, 100);
    EXPECT_EQ(g.status.width, 900);
    g = ComputePaneGeometry(0.09, 120, 1000, 700, 112, 50, 17);  // wraps to 1.0
    EXPECT_EQ(g.basic.width, 1000);
    EXPECT_EQ(g.status.width, 0);
    EXPECT_EQ(g.assembler.width, 0);
    // A window too small for the status pane gives the listing no height.
    g = ComputePaneGeometry(0.6, 120, 1000, 80, 112, 50, 17);
    EXPECT_EQ(g.assembler.height, 0);
    EXPECT_EQ(g.assembler.top + g.assembler.height, g.basic.top + g.basic.height);
}

TEST(ButtonColours, BasePlusFourTimesTheTag) {
    EXPECT_EQ(ButtonColourForTag(9548640, "3"), 9548652);
    EXPECT_EQ(ButtonColourForTag(9548640, "35"), 9548780);
    EXPECT_EQ(ButtonColourForTag(9548640, "0"), std::nullopt);
    EXPECT_EQ(ButtonColourForTag(9548640, "00"), std::nullopt);
    EXPECT_EQ(ButtonColourForTag(9548640, ""), std::nullopt);
    EXPECT_EQ(ButtonColourForTag(0, "35"), 140);
    EXPECT_EQ(ButtonColourForTag(16777215, "1"), std::nullopt);
}

}  // namespace
