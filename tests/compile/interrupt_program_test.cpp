// A program with an external-interrupt block: its header and interrupt
// routine, and the whole program through the compile driver and the assembler.
#include <gtest/gtest.h>

#include "compile/compile_driver.h"
#include "compile/interrupt_blocks.h"
#include "compile/interrupt_statements.h"
#include "core/display.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

using namespace trell;
using Strings = std::vector<std::string>;

namespace {

// Builds a small program with an external-interrupt block and checks it at two depths: the
// generated header rows with their word count, then a full compile for a board. SetUp runs before
// each test and leaves a new program holding the block, a SLEEP inside and after it, and the
// enable statement. Both tests work on that workspace and on the RecordingUi it was made with.
struct ExtInterruptProgram : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    void SetUp() override {
        NewProgram(ws);
        ASSERT_TRUE(AddInterruptBlock(ws, "IR_Ext_Begin"));
        AddFixedStatement(ws, "Sleep", "SLEEP", {"SLEEP"});
        ASSERT_TRUE(AddInterruptBlock(ws, "IR_Ext_End"));
        AddInterruptEnable(ws);
        AddFixedStatement(ws, "Sleep", "SLEEP", {"SLEEP"});
    }
};

TEST_F(ExtInterruptProgram, HeaderAndRoutine) {
    RefreshAssemblerList(ws);
    // The compiler variables the routine saves: FSR_TEMP, AUX1_H .. AUX, S0.
    const Strings saved = {"FSR_TEMP", "AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX", "S0"};
    // W is stored first because the later moves overwrite it. STATUS is read with SWAPF, which
    // leaves the flags alone where MOVF would change Z, and CLRF STATUS then selects bank 0 for
    // the remaining temporaries.
    Strings expected = {"LIST p= 16F877", "INCLUDE \"p16F877.inc\"", "RADIX DEC", "ORG  0x0000",
                        "    CLRF  STATUS", "    pagesel(Program_Start)", "    GOTO Program_Start", "ORG 0x0004",
                        "; save context (pic registers)", "MOVWF   W_TEMP", "SWAPF   STATUS, W", "CLRF    STATUS",
                        "MOVWF   STATUS_TEMP", "MOVF    PCLATH, W", "MOVWF   PCLATH_TEMP", "MOVF    FSR, W",
                        "MOVWF   FSR_TEMP", "CLRF    PCLATH", "BCF    STATUS, RP1", "BCF    STATUS, RP0",
                        "; save context (compiler's variables)"};
    for (const std::string& v : saved) {
        expected.push_back("MOVF   " + v + ", W");
        expected.push_back("MOVWF  TEMP_" + v);
    }
    for (const char* r : {"; check which interrupt occured", "PAGESEL(ext_interrupt_routine)", "btfsc   INTCON, INTF",
                          "goto    ext_interrupt_routine", "; restore context (compiler's variables)", "restore_context"})
        expected.push_back(r);
    for (const std::string& v : saved) {
        expected.push_back("MOVF   TEMP_" + v + ", W");
        expected.push_back("MOVWF  " + v);
    }
    // The swapped STATUS is swapped back before it is written. W comes last through two SWAPFs,
    // which restore its nibble order without touching the flags just restored.
    for (const char* r : {"; restore context (pic registers)", "MOVF    FSR_TEMP, W", "MOVWF   FSR",
                          "MOVF    PCLATH_TEMP, W", "MOVWF   PCLATH", "SWAPF   STATUS_TEMP, W", "MOVWF   STATUS",
                          "SWAPF   W_TEMP, F ", "SWAPF   W_TEMP, W", "RETFIE", "; header end", "W_TEMP  EQU 0x7F"})
        expected.push_back(r);
    // Guards the slice below, which would otherwise run into unused slots. HeaderLines starts at
    // index 1, and rows after the expected ones are left unchecked.
    ASSERT_GE(ws.HeaderLineCount, static_cast<int>(expected.size()));
    const Strings head(ws.HeaderLines.begin() + 1, ws.HeaderLines.begin() + 1 + static_cast<long>(expected.size()));
    EXPECT_EQ(head, expected);
    // 4 header + 9 save + 2 bank rows + 7 x 2 saved + 4 Ext + 7 x 2 restored + 9 restore.
    EXPECT_EQ(ws.HeaderWordCount, 56);
}

TEST_F(ExtInterruptProgram, CompilesAndAssemblesForABoard) {
    ws.BoardName = "Dovrin-1";
    EXPECT_TRUE(CompileProgram(ws, CompileServices{nullptr, [](Workspace&) { return true; }}).messages.empty());
    EXPECT_EQ(ws.LastAssembly.errors, std::vector<std::string>{});
    EXPECT_EQ(ws.StatusMessage, "Compiling was successful !");
    // Stops the test before the index below if no window was opened.
    ASSERT_EQ(ui.programmingWindows.size(), 1u);
    EXPECT_EQ(ui.programmingWindows[0].windowName, "frmDovrin");
    EXPECT_GT(ws.LastAssembly.boardStream.size(), 0u);
}

}  // namespace
