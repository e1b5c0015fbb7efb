// The EEPROM and external-memory statements survive the round trip:
// recorded from their lines, saved, opened again and replayed by Compile &&
// Check, they give the same lines, operands and rows; Edit Line hands each
// line back unchanged; and a line whose variable names nothing keeps its
// operand through saving and opening.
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

const Strings kProgram = {
    "PIC 16F877",
    "FREQ 20",
    "BYTE x, Count",
    "WORD adr",
    "SWORD sw",
    "EEPROM_Read $ff, x",
    "EEPROM_Read count, adr_h",
    "EEPROM_Write %1, Count",
    "EEPROM_Write x, 007",
    "Mem_Init",
    "Mem_Read 32767, sw_L",
    "Mem_Read ADR, x",
    "Mem_Write $1234, x",
    "Mem_Write sw, Count",
};

TEST(EepromMemoryRoundTrip, SavedOpenedAndReplayed) {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ReplayAsNew(ws, kProgram);
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ASSERT_EQ(ws.LineCount, 9);
    const ProgramSnapshot recorded = TakeSnapshot(ws);
    EXPECT_EQ(recorded.lines[1], "EEPROM_Read|0|     EEPROM_Read Count, adr_H|Count, adr_H|||");
    EXPECT_EQ(recorded.lines[4], "Mem_Init|0|     Mem_Init||||");
    EXPECT_EQ(recorded.lines[6], "Mem_Read|0|     Mem_Read adr, x|adr, x|||");

    ExpectSaveOpenAndCompileKeepTheProgram(ws, folder.path());
    EXPECT_TRUE(ui.messages.empty());
}

TEST(EepromMemoryRoundTrip, EditLineGivesTheSameLineBack) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ReplayAsNew(ws, kProgram);
    ExpectEditLineKeepsEveryLine(ws, {"Mem_Init"});
}

// A variable that names nothing is reported, and the line keeps it: saved
// and opened again, the program still says what was typed.
TEST(EepromMemoryRoundTrip, UnmatchedVariableIsKeptAsTyped) {
    const Strings program = {"PIC 16F877", "BYTE x", "EEPROM_Read 5, nosuch", "Mem_Read 5, nosuch",
                             "Mem_Write 7"};
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ReplayProjectText(ws, program);
    ws.BatchMode = false;
    ASSERT_EQ(ws.BatchErrorCount, 3);
    EXPECT_EQ(ws.ProgramLines[1].Op1, "5, nosuch");
    EXPECT_EQ(ws.ProgramLines[2].Op1, "5, nosuch");
    EXPECT_EQ(ws.ProgramLines[3].Op1, "7");
    const std::string saved = ProjectFileText(ws);
    EXPECT_NE(saved.find("EEPROM_Read 5, nosuch"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Mem_Read 5, nosuch"), std::string::npos) << saved;
    NewProgram(ws);
    ReplayProjectText(ws, SplitTextLines(saved));
    ws.BatchMode = false;
    EXPECT_EQ(ws.ProgramLines[1].Op1, "5, nosuch");
    EXPECT_EQ(ws.ProgramLines[2].Op1, "5, nosuch");
    EXPECT_EQ(ws.ProgramLines[3].Op1, "7");
}

}  // namespace
