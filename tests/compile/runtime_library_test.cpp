// The usage scan and the run-time routine selection.
#include "memory_map_fixture.h"
#include "app/make_workspace.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

using RuntimeLibrary = MemoryMap;

const Strings kAlways = {"AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX"};

Strings Concat(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(RuntimeLibrary, EmptyProgram) {
    listing({});
    ScanRuntimeUsage(ws);
    EXPECT_TRUE(libraryFiles().empty());
    EXPECT_EQ(ws.LibraryWordCount, 0);
    EXPECT_EQ(compilerVars(), Concat(kAlways, {"S0"}));
    EXPECT_EQ(ws.MaxTemp, 0);
}

TEST_F(RuntimeLibrary, SignedMultiplyBringsItsTwinAndCountsPageselByDevice) {
    device("16F84");
    listing({"PAGESEL (MULS8)", "CALL   MULS8"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), (Strings{"mulu8.asm", "muls8.asm"}));
    EXPECT_EQ(ws.LibraryWordCount, 46);
    EXPECT_EQ(compilerVars(), Concat(Concat({"ASM_FLAGS"}, kAlways), {"S0"}));

    device("16F877");
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.LibraryWordCount, 58);
    // The program starts after the library and the four header words.
    EXPECT_EQ(ws.ProgramStart, 58 + 4);
}

TEST_F(RuntimeLibrary, NumberOutputBringsTheWholeChainInTableOrder) {
    listing({"CALL   VAR_BYTE_OUT"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), (Strings{"char_out.asm", "check_busy_flag.asm", "var_byte_out.asm", "var_word_out.asm",
                                       "var_real_out.asm", "var_common_out.asm"}));
    // (9+2) + (22+2) + (5+2) + (44+26) + (172+76) + (105+20) on four pages
    EXPECT_EQ(ws.LibraryWordCount, 485);
}

// var_real_out prints the whole part through var_word_out: a program that
// prints only REALs needs that file too, or its CALL has no label.
TEST_F(RuntimeLibrary, RealOutputAloneBringsTheWordOutput) {
    listing({"PAGESEL (VAR_REAL_OUT)", "CALL   VAR_REAL_OUT"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), (Strings{"char_out.asm", "check_busy_flag.asm", "var_word_out.asm", "var_real_out.asm",
                                       "var_common_out.asm"}));
    // (9+2) + (22+2) + (44+26) + (172+76) + (105+20) on four pages
    EXPECT_EQ(ws.LibraryWordCount, 478);
    device("16F84");
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.LibraryWordCount, 9 + 22 + 44 + 172 + 105);
}

// A second scan of an unchanged listing reuses the first one's findings; any
// change of a row, even one that keeps the rows' count and their joined text,
// makes it scan again.
TEST_F(RuntimeLibrary, RescanFollowsEveryChangeOfTheListing) {
    listing({"CALL   FP_SUB", "MOVWF  S3"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), Strings{"fp_add.asm"});
    EXPECT_EQ(ws.MaxTemp, 3);
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), Strings{"fp_add.asm"});
    EXPECT_EQ(ws.MaxTemp, 3);

    ws.AsmListing[1].Text = "CALL   FP_I2F";  // changed in place, same row count
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), Strings{"fp_i2f.asm"});
    EXPECT_EQ(ws.MaxTemp, 3);

    // The same characters split between the rows another way.
    ws.AsmListing[1].Text = "CALL   FP_I2FM";
    ws.AsmListing[2].Text = "OVWF  S3";
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.MaxTemp, 0);

    listing({"CALL   FP_SUB", "MOVWF  S3", "NOP"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), Strings{"fp_add.asm"});
    EXPECT_EQ(ws.MaxTemp, 3);
    listing({});
    ScanRuntimeUsage(ws);
    EXPECT_TRUE(libraryFiles().empty());
    EXPECT_EQ(ws.MaxTemp, 0);

    // What one workspace scanned last is its own: another's scan of other
    // rows in between changes nothing.
    listing({"CALL   FP_SUB", "MOVWF  S3"});
    ScanRuntimeUsage(ws);
    RecordingUi otherUi;
    Workspace other = MakeWorkspace(otherUi);
    other.AsmListing[1] = AsmRow{1, "CALL   FP_I2F"};
    other.AsmRowCount = 1;
    ScanRuntimeUsage(other);
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), Strings{"fp_add.asm"});
    EXPECT_EQ(ws.MaxTemp, 3);
    EXPECT_EQ(other.MaxTemp, 0);
}

TEST_F(RuntimeLibrary, FloatingSubtractUsesTheAddFile) {
    listing({"CALL   FP_SUB"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), Strings{"fp_add.asm"});
    EXPECT_EQ(ws.LibraryWordCount, 282 + 62);
    EXPECT_EQ(compilerVars(), Concat(Concat({"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_H",
                                             "AUX6_L", "AUX7_H", "AUX7_L"},
                                            kAlways),
                                     {"S0"}));
}

TEST_F(RuntimeLibrary, FirstPatternOfARowDecides) {
    // ADD16 comes before DIVU16 in the pattern list.
    listing({"; ADD16 DIVU16", "CALL   DIVS16", "CALL   FP_DIV"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(libraryFiles(), (Strings{"add16.asm", "divu16.asm", "divs16.asm", "fp_div.asm"}));
    // Variables in file order, each once: divu16's, divs16's ASM_FLAGS, then
    // fp_div's new ones.
    EXPECT_EQ(compilerVars(),
              Concat(Concat({"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_L", "AUX6_H", "AUX7_L",
                             "ASM_FLAGS", "AUX7_H", "AUX8_L"},
                            kAlways),
                     {"S0"}));
}

TEST_F(RuntimeLibrary, HighestTemporary) {
    listing({"MOVWF  S3", "MOVWF  S12X", "MOVF   S20, W", "MOVWF  STATUS", "BSF    S5, 0"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.MaxTemp, 12);
    listing({"MOVWF  S" "3"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.MaxTemp, 3);
    EXPECT_EQ(compilerVars(), Concat(kAlways, {"S0", "S1", "S2", "S3"}));
    // A huge number does not overrun the table.
    listing({"MOVWF  S99999999999999"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.CompilerVarCount, kMaxVariables);
    EXPECT_TRUE(ws.DataMemoryFull);
}

TEST_F(RuntimeLibrary, StatusAndReloadBytes) {
    ws.NeedsStatusByte = true;
    ws.NeedsTimerByte3 = true;
    ScanRuntimeUsage(ws);
    EXPECT_EQ(compilerVars(), Concat(kAlways, {"Qorvane_STATUS1", "Qorvane_TIMER3", "S0"}));
    ws.NeedsStatusByte = ws.NeedsTimerByte3 = false;
    ws.IRUsedTimer = true;
    SelectRuntimeLibrary(ws);
    EXPECT_EQ(compilerVars(), Concat(kAlways, {"Qorvane_STATUS1", "Qorvane_TIMER1", "Qorvane_TIMER2", "Qorvane_TIMER3", "S0"}));
}

TEST_F(RuntimeLibrary, InterruptSaveBytesComeLast) {
    ws.IRUsedAny = ws.IRUsedExt = true;
    listing({"CALL   ADD16", "MOVWF  S1"});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(compilerVars(),
              (Strings{"STATUS_TEMP", "PCLATH_TEMP", "FSR_TEMP", "AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX", "S0",
                       "S1", "TEMP_FSR_TEMP", "TEMP_AUX1_H", "TEMP_AUX1_L", "TEMP_AUX2_H", "TEMP_AUX2_L", "TEMP_AUX",
                       "TEMP_S0", "TEMP_S1"}));
}

TEST_F(RuntimeLibrary, CompilerVariablesCarryTheBankOfTheirPosition) {
    ws.MaxTemp = 94;  // S0..S94 after the five AUX bytes: the 95th lands on 0xA0
    SelectRuntimeLibrary(ws);
    EXPECT_EQ(ws.CompilerVars[94].Bank, 0);
    EXPECT_EQ(ws.CompilerVars[95].Key, "S89");
    EXPECT_EQ(ws.CompilerVars[95].Bank, 1);
}

TEST_F(RuntimeLibrary, CompilerVariableNamesIgnoreCase) {
    ws.NeedsStatusByte = true;
    SelectRuntimeLibrary(ws);
    EXPECT_TRUE(IsCompilerVariableName(ws, "QORVANE_STATUS1"));
    EXPECT_TRUE(IsCompilerVariableName(ws, "aux1_h"));
    EXPECT_FALSE(IsCompilerVariableName(ws, "S1"));
}

TEST(PageselWords, ByPages) {
    Workspace ws = MakeWorkspace();
    ws.CodePages = 1;
    EXPECT_EQ(PageselWords(ws, 3), 0);
    ws.CodePages = 2;
    EXPECT_EQ(PageselWords(ws, 3), 6);
}

}  // namespace
