// Every USART and SPI statement survives the round trip: recorded from its
// line, saved, opened again and replayed by Compile && Check, it gives the
// same line, operands and rows. Edit Line hands a line back unchanged.
#include <gtest/gtest.h>

#include "core/display.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/text_editor.h"
#include "support/program_round_trip.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// One typical line per kind.
const Strings kProgram = {
    "PIC 16F877",
    "FREQ 20",
    "BYTE x, st",
    "WORD cnt",
    "USART_Config RX, 9, 115.2, 1",
    "RX_Store cnt_H",
    "TX_Load %1010",
    "TX_Load x",
    "Wait_TX",
    "Wait_RX",
    "RX_err_chk st",
    "SPI_Config 1, 64, 1, 0, 1, 1",
    "SPI_Send $7f",
    "SPI_Send cnt_L",
    "SPI_Receive x",
    "SPI_err_chk st",
};

TEST(CommRoundTrip, SavedOpenedAndReplayed) {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ReplayAsNew(ws, kProgram);
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ASSERT_EQ(ws.LineCount, 12);
    const ProgramSnapshot recorded = TakeSnapshot(ws);
    EXPECT_EQ(recorded.lines[0], "USART_Config|0|     USART_Config RX, 9, 115.2, 1|RX, 9, 115.2, 1|||");
    EXPECT_EQ(recorded.lines[6], "RX_err_chk|0|     RX_err_chk st|st|||3");
    ExpectSaveOpenAndCompileKeepTheProgram(ws, folder.path());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(CommRoundTrip, EditLineGivesTheSameLineBack) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ReplayAsNew(ws, kProgram);
    ExpectEditLineKeepsEveryLine(ws, {"Wait_TX", "Wait_RX"});
}

}  // namespace
