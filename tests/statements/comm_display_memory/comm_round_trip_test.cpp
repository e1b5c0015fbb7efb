// Every USART and SPI statement survives the round trip: recorded from its
// line, saved, opened again and replayed by Compile && Check, it gives the
// same line, operands and rows. Edit Line hands a line back unchanged.
#include <gtest/gtest.h>

#include "core/display.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/text_editor.h"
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
    "SPI_Config 1, 64, 1, 0, 0, 1",
    "SPI_Send $7f",
    "SPI_Send cnt_L",
    "SPI_Receive x",
    "SPI_err_chk st",
};

struct Snapshot {
    Strings lines, rows;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const Workspace& ws) {
    Snapshot s;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
        s.lines.push_back(l.Kind + "|" + std::to_string(l.Level) + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" +
                          l.Op3 + "|" + l.Op4);
    }
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        s.rows.push_back(std::to_string(ws.AsmListing[k].Line) + ":" + ws.AsmListing[k].Text);
    return s;
}

TEST(CommRoundTrip, SavedOpenedAndReplayed) {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws{ui};
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, kProgram), "");
    ws.BatchMode = false;
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ASSERT_EQ(ws.LineCount, 12);
    const Snapshot recorded = Take(ws);
    EXPECT_EQ(recorded.lines[0], "USART_Config|0|     USART_Config RX, 9, 115.2, 1|RX, 9, 115.2, 1|||");
    EXPECT_EQ(recorded.lines[6], "RX_err_chk|0|     RX_err_chk st|st|||3");

    // Saved and opened again.
    const std::string saved = ProjectFileText(ws);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, SplitTextLines(saved)), "");
    ws.BatchMode = false;
    EXPECT_EQ(Take(ws), recorded);

    // Compile && Check's replay of the program's own text.
    ASSERT_EQ(EditorRoundTrip(ws, StatementRegistry::standard(), {folder.path()}), "");
    EXPECT_EQ(ws.BatchErrorCount, 0);
    EXPECT_EQ(Take(ws), recorded);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(CommRoundTrip, EditLineGivesTheSameLineBack) {
    RecordingUi ui;
    Workspace ws{ui};
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, kProgram), "");
    ws.BatchMode = false;
    const Snapshot before = Take(ws);
    for (int i = 1; i <= ws.LineCount; ++i) {
        ws.CurrentLine = ws.LineCount;
        ws.BasicListIndex = i;
        EditSession session = EditLine(ws, StatementRegistry::standard());
        const std::string& kind = ws.ProgramLines[static_cast<size_t>(i)].Kind;
        if (kind == "Wait_TX" || kind == "Wait_RX") {
            EXPECT_FALSE(session) << kind;  // no dialog to edit
            continue;
        }
        ASSERT_TRUE(session) << kind;
        session.statement->ok(ws, *session.form);  // OK without a change
    }
    EXPECT_EQ(Take(ws), before);
}

}  // namespace
