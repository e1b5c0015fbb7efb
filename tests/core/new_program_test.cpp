// New program: the start state after any earlier program.
#include <gtest/gtest.h>

#include "compile/memory_map.h"
#include "core/device_database.h"
#include "core/new_program.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

TEST(NewProgram, LeavesTheStartState) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.PicType = "16F84";
    SetPicType(ws);
    ws.ClockMHz = 4.0f;
    ws.RCOscillator = true;
    VariablesForm f{"a,t(2)", "cnt", "", "", "x"};
    VariablesOk(ws, f);
    RowsStatement loop{"Loop", true};
    Enter(ws, loop, "MOVWF  S2|CALL   MULS8|LAB");
    Enter(ws, loop, "NOP");
    ws.IRUsedAny = ws.IRUsedADC = ws.IRUsedTimer = ws.IRUsedCounter = ws.IRUsedPWM = ws.IRUsedCapture =
        ws.IRUsedCompare = ws.IRUsedTX = ws.IRUsedRX = ws.IRUsedPortB = ws.IRUsedExt = ws.IRUsedComparator = true;
    ws.NeedsStatusByte = ws.NeedsTimerByte1 = ws.NeedsTimerByte2 = ws.NeedsTimerByte3 = true;
    ws.RealTimeTimer = "1";
    ws.IncludedProcName = "P";
    ws.IncludeMode = ws.NoBankMark = true;
    ws.ProgramLines[0].Level = 3;
    ws.ProgramFileName = "blink.bsc";
    ws.BoardName = "Kestrune";
    ASSERT_EQ(ws.LabelCounter, 2);

    NewProgram(ws);

    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_EQ(ws.CurrentLine, 0);
    EXPECT_EQ(ws.ProgramLines[0].Level, 0);
    EXPECT_EQ(ws.LabelCounter, 0);  // the next label number is 1
    EXPECT_EQ(ws.VarCount, 0);
    EXPECT_TRUE(ws.VariableListRows.empty());
    EXPECT_EQ(ws.ByteVarList + ws.WordVarList + ws.SByteVarList + ws.SWordVarList + ws.RealVarList, "");
    EXPECT_EQ(ws.RealTimeTimer, "");
    EXPECT_FALSE(ws.IRUsedAny || ws.IRUsedADC || ws.IRUsedTimer || ws.IRUsedCounter || ws.IRUsedPWM ||
                 ws.IRUsedCapture || ws.IRUsedCompare || ws.IRUsedTX || ws.IRUsedRX || ws.IRUsedPortB ||
                 ws.IRUsedExt || ws.IRUsedComparator);
    EXPECT_FALSE(ws.NeedsStatusByte || ws.NeedsTimerByte1 || ws.NeedsTimerByte2 || ws.NeedsTimerByte3);
    EXPECT_EQ(ws.IncludedProcName, "");
    EXPECT_FALSE(ws.IncludeMode);
    EXPECT_FALSE(ws.NoBankMark);

    EXPECT_EQ(ws.PicType, "16F877");
    EXPECT_EQ(ws.ClockMHz, 20.0f);
    EXPECT_EQ(ws.MaxClockMHz, 20.0f);
    EXPECT_FALSE(ws.RCOscillator);
    EXPECT_EQ(ws.RamBanks, 4);
    EXPECT_EQ(ws.RegisterCount, 77);
    for (const PeripheralButton& b : ws.PeripheralButtons) EXPECT_EQ(b.Enabled, b.Name != "cmdComparator") << b.Name;

    // The memory map of the empty program, for the 16F877.
    EXPECT_EQ(ws.MaxTemp, 0);
    EXPECT_EQ(ws.LibraryFileCount, 0);
    EXPECT_EQ(ws.CompilerVarCount, 6);
    EXPECT_EQ(ws.DefinitionRows[1], ";==========  BANK 0 ==========");
    EXPECT_EQ(ws.DefinitionRows[2], "AUX1_H EQU  0x20");
    EXPECT_EQ(ws.HeaderLines[1], "LIST p= 16F877");
    EXPECT_EQ(ws.HeaderLines[4], "ORG  0x0004");  // the board stays selected
    EXPECT_EQ(ws.ProgramWordsUsed, 0);
    EXPECT_EQ(ws.StartAddress, 0);
    EXPECT_EQ(ws.StatusRows[0], "PIC 16F877       20 MHz (Crystal oscillator)");
    EXPECT_EQ(ws.StatusRows[6], "Basic lines            : 0");

    EXPECT_EQ(ws.ProgramFileName, "blink.bsc");
    EXPECT_EQ(ws.BoardName, "Kestrune");
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
