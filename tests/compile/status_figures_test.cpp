// The status pane rows and the program-memory-full flag.
#include "memory_map_fixture.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

using StatusFigures = MemoryMap;

TEST_F(StatusFigures, EmptyProgramOn16F877) {
    listing({});
    ScanRuntimeUsage(ws);
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows, (Strings{"PIC 16F877       20 MHz (Crystal oscillator)", "Max 8192 Lines of Program Memory",
                                      "Max 368 Bytes of Data Memory", "", "", "", "Basic lines            : 0",
                                      "Program Memory  : 4  (100.0% free)", "Data Memory        : 6  (98.4% free)"}));
    EXPECT_FALSE(ws.ProgramMemoryFull);
    EXPECT_FALSE(ui.statusTexts.empty());
}

TEST_F(StatusFigures, DeviceLine) {
    device("16F84");
    ws.ClockMHz = 3.579545f;
    ws.RCOscillator = true;
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows[0], "PIC 16F84       3.579545 MHz (RC oscillator)");
    EXPECT_EQ(ws.StatusRows[1], "Max 1024 Lines of Program Memory");
    EXPECT_EQ(ws.StatusRows[2], "Max 68 Bytes of Data Memory");
}

TEST_F(StatusFigures, MessageRows) {
    ws.StatusMessage = ">>>> Compiling...";
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows[3], ">>>> Compiling...");
    EXPECT_EQ(ws.StatusRows[4], ">>>> >>>> Compiling...");
    ws.StatusMessage = "Compiling was successful !";
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows[3], "");
    EXPECT_EQ(ws.StatusRows[4], ">>>> Compiling was successful !");
    EXPECT_EQ(ws.StatusRows[5], "");
}

TEST_F(StatusFigures, ProgramMemoryFullFromTheLastAddress) {
    device("16F84");
    listing({});
    ScanRuntimeUsage(ws);  // ProgramStart 4
    ws.ProgramWordsUsed = 1019;
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows[7], "Program Memory  : 1023  (0.1% free)");
    EXPECT_FALSE(ws.ProgramMemoryFull);
    ws.ProgramWordsUsed = 1020;
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows[7], "Program Memory  : 1024  (0.0% free)");
    EXPECT_TRUE(ws.ProgramMemoryFull);
    ws.ProgramWordsUsed = 1120;
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows[7], "Program Memory  : 1124  (-9.8% free)");
    // The flag is only ever set here.
    ws.ProgramWordsUsed = 0;
    UpdateStatus(ws);
    EXPECT_TRUE(ws.ProgramMemoryFull);
}

TEST_F(StatusFigures, DataRowCountsUserBytes) {
    ws.LineCount = 12;
    declare({"a", "cnt"});
    EXPECT_EQ(ws.StatusRows[6], "Basic lines            : 12");
    // 6 compiler bytes + 3 user bytes of 368
    EXPECT_EQ(ws.StatusRows[8], "Data Memory        : 9  (97.6% free)");
}

TEST_F(StatusFigures, BatchModeKeepsTheOldRows) {
    UpdateStatus(ws);
    const Strings before = ws.StatusRows;
    const size_t notices = ui.statusTexts.size();
    ws.BatchMode = true;
    ws.LineCount = 5;
    UpdateStatus(ws);
    EXPECT_EQ(ws.StatusRows, before);
    EXPECT_EQ(ui.statusTexts.size(), notices);
}

TEST(FreeShare, Rounding) {
    EXPECT_EQ(FreeShare(6, 368), "98.4%");
    EXPECT_EQ(FreeShare(0, 100), "100.0%");
    EXPECT_EQ(FreeShare(1025, 1024), "-0.1%");
    EXPECT_EQ(FreeShare(8193, 8192), "-0.0%");
    EXPECT_EQ(FreeShare(1, 8), "87.5%");
}

}  // namespace
