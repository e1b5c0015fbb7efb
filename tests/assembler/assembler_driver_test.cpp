// The assembler driver: passes in order, error list and summary, memory checks,
// the hand-over to the programming window, and the label and address faults.
#include <gtest/gtest.h>

#include "assembler_test_support.h"
#include "app/workspace.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

class ProgressUi : public RecordingUi {
public:
    std::vector<std::pair<int, bool>> steps;
    void progress(int percent, bool visible) override { steps.emplace_back(percent, visible); }
};

struct AssemblerDriver : ::testing::Test {
    ProgressUi ui;
    Workspace ws = MakeWorkspace(ui);
    std::vector<std::string> windowSummaries;
    AssemblerHooks hooks;

    void SetUp() override {
        Select16F877(ws);
        hooks.loadDeviceTables = [](Workspace& w) { Fill16F877Tables(w); };
        hooks.runtimeFolder = ".";
        hooks.openProgrammingWindow = [this](Workspace&, const std::string& s) { windowSummaries.push_back(s); };
    }
    void Assemble(const Strings& rows) {
        SetSource(ws, rows);
        AssembleProgram(ws, hooks);
    }
    static Strings Nops(int n, Strings head = {}) {
        for (int i = 0; i < n; ++i) head.push_back("     NOP");
        return head;
    }
};

TEST_F(AssemblerDriver, ACleanProgramOpensTheWindowWithAnEmptySummary) {
    ws.BoardName = "Dovrin-1";
    Assemble({"     ORG 0x0004", "START", "     PAGESEL (START)", "     GOTO START", "     RETURN"});
    EXPECT_EQ(ws.AsmErrorCount, 0);
    EXPECT_EQ(ws.AsmWordCount, 4);  // two for the PAGESEL
    EXPECT_EQ(windowSummaries, Strings{""});
    EXPECT_EQ(FormatWordTable(ws), (Strings{"0004 120A", "0005 118A", "0006 2804", "0007 0008"}));
}

TEST_F(AssemblerDriver, ProgressRunsThroughThePassesAndHidesAtTheEnd) {
    ws.BoardName = "Kestrune";
    int shownWhileOpen = -1;
    hooks.openProgrammingWindow = [&](Workspace&, const std::string&) { shownWhileOpen = ui.steps.back().first; };
    Assemble({"     NOP"});
    std::vector<int> values;
    for (auto [p, visible] : ui.steps) {
        values.push_back(p);
        EXPECT_EQ(visible, p != 100);
    }
    EXPECT_EQ(values, (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 80, 88, 96, 98, 100}));
    EXPECT_EQ(shownWhileOpen, 98);
}

TEST_F(AssemblerDriver, ThreeFaultsMakeTheSummaryInPassOrder) {
    ws.BoardName = "Ombrel";
    Assemble({"     PAGESEL (NOWHERE)", "     MOVLW 300"});
    const std::string rule(85, '-');
    ASSERT_EQ(windowSummaries.size(), 1u);
    EXPECT_EQ(windowSummaries[0], "Errors: 3\r\n" + rule + "\r\n" +
                                      "PAGESEL(NOWHERE >> Label does not exist: NOWHERE\r\n"
                                      "PAGESEL (NOWHERE) >> Illegal instruction.\r\n"
                                      "MOVLW 300 >> Illegal first operand.\r\n");
}

TEST_F(AssemblerDriver, AnotherBoardNameOpensNothing) {
    for (const char* board : {"", "dovrin-1", "Other"}) {
        ws.BoardName = board;
        Assemble({"     MOVLW 300"});
        EXPECT_EQ(ws.AsmErrorCount, 1);
    }
    EXPECT_TRUE(windowSummaries.empty());
    EXPECT_TRUE(ui.errorReports.empty());
}

TEST_F(AssemblerDriver, TheBoardsWindowShowsTheSummary) {
    ws.BoardName = "Dovrin-1";
    hooks.openProgrammingWindow = nullptr;
    Assemble({"     MOVLW 300"});
    ASSERT_EQ(ui.programmingWindows.size(), 1u);
    EXPECT_EQ(ui.programmingWindows[0].summary,
              "Errors: 1\r\n" + std::string(85, '-') + "\r\nMOVLW 300 >> Illegal first operand.\r\n");
}

TEST_F(AssemblerDriver, MoreWordsThanTheMemoryHolds) {
    Assemble(Nops(8193));
    EXPECT_EQ(ws.AsmWordCount, 8193);
    ASSERT_EQ(ws.AsmErrorCount, 2);
    EXPECT_EQ(ws.AsmErrorLines[1], "NOP >> Address out of program memory: 0x2000");
    EXPECT_EQ(ws.AsmErrorLines[2], "Program memory full ! 8193 lines used (max: 8192)");
    EXPECT_EQ(AssemblySummary(ws).substr(0, 11), "Errors: 2\r\n");
}

TEST_F(AssemblerDriver, EveryWordPastTheLastAddressIsReported) {
    // A board program starts at 0x0004: 8190 words are fewer than 8192, yet two lie past the end.
    Assemble(Nops(8190, {"     ORG 0x0004"}));
    EXPECT_EQ(ws.AsmWordCount, 8190);
    EXPECT_EQ(AsmErrors(ws), (Strings{"NOP >> Address out of program memory: 0x2000",
                                      "NOP >> Address out of program memory: 0x2001"}));
    Assemble(Nops(8188, {"     ORG 0x0004"}));
    EXPECT_EQ(ws.AsmErrorCount, 0);
}

TEST_F(AssemblerDriver, ASmallerDeviceEndsEarlier) {
    ws.ProgramWords = 1024;
    ws.LastCodeAddress = 1023;
    Assemble({"     ORG 0x03FF", "     NOP", "     CLRW"});
    EXPECT_EQ(AsmErrors(ws), Strings{"CLRW >> Address out of program memory: 0x0400"});
}

TEST_F(AssemblerDriver, ALabelDefinedTwiceIsReported) {
    Assemble({"LOOP NOP", "     GOTO LOOP", "LOOP", "     CLRW", "loop NOP"});
    EXPECT_EQ(AsmErrors(ws), (Strings{"LOOP CLRW >> Label defined twice: LOOP",
                                      "LOOP NOP >> Label defined twice: LOOP"}));
}

TEST_F(AssemblerDriver, ABootCodeLabelIsRefusedAndJumpsStayOnTheBootLoader) {
    Assemble({"     ORG 0x0010", "BOOT_CODE NOP", "     PAGESEL (BOOT_CODE)", "     CALL BOOT_CODE"});
    EXPECT_EQ(AsmErrors(ws), Strings{"BOOT_CODE NOP >> Reserved label name: BOOT_CODE"});
    EXPECT_EQ(ws.WordTable[4].Text, "2700");  // where PAGESEL points: page 3, 0x700
}

TEST_F(AssemblerDriver, OverlappingOrgSectionsGiveOneMessage) {
    Assemble({"     ORG 0x0000", "     NOP", "     NOP", "     ORG 0x0000", "     CLRW", "     CLRW"});
    EXPECT_EQ(AsmErrors(ws), Strings{"Program overlap. Incorrect usage of ORG instruction."});
}

TEST_F(AssemblerDriver, JumpWordsCarryTheOffsetAndPageselThePage) {
    Assemble({"     PAGESEL (LOOP)", "     GOTO LOOP", "     CALL LOOP", "     ORG 0x0805", "LOOP RETURN"});
    EXPECT_EQ(ws.AsmErrorCount, 0);
    EXPECT_EQ(FormatWordTable(ws), (Strings{"0000 120A", "0001 158A", "0002 2805", "0003 2005", "0805 0008"}));
}

TEST_F(AssemblerDriver, EveryRunStartsFromEmptyTables) {
    Assemble({"     MOVLW 300", "X NOP"});
    EXPECT_EQ(ws.AsmErrorCount, 1);
    Assemble({"     NOP"});
    EXPECT_EQ(ws.AsmErrorCount, 0);
    EXPECT_EQ(ws.WordCount, 1);
    EXPECT_EQ(ws.LabelCount, 0);
    EXPECT_EQ(ws.BoardStreamCount, 8);
}

TEST_F(AssemblerDriver, ANegativeSymbolValueIsNoOperand) {
    Assemble({"NEG EQU 0x8000", "     MOVWF NEG", "     MOVLW NEG"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Compiler Error - HA1");
    EXPECT_EQ(AsmErrors(ws), (Strings{"MOVWF NEG >> Illegal first operand.", "MOVLW NEG >> Illegal first operand."}));
}

TEST_F(AssemblerDriver, AFullLabelTableSaysSoOnce) {
    Strings rows;
    for (int i = 0; i <= kMaxLabels + 1; ++i) rows.push_back("L" + std::to_string(i) + " NOP");
    Assemble(rows);
    EXPECT_EQ(ws.LabelCount, kMaxLabels);
    EXPECT_EQ(AsmErrors(ws), Strings{"Too many labels: the label table holds 5000."});
    EXPECT_EQ(ws.WordCount, kMaxLabels + 2);  // the rows themselves still assemble
}

TEST_F(AssemblerDriver, AFullErrorListSaysSo) {
    Strings rows;
    for (int i = 0; i < kMaxAsmErrors + 5; ++i) rows.push_back("     MOVLW 300");
    Assemble(rows);
    ASSERT_EQ(ws.AsmErrorCount, kMaxAsmErrors);
    EXPECT_EQ(ws.AsmErrorLines[kMaxAsmErrors - 1], "MOVLW 300 >> Illegal first operand.");
    EXPECT_EQ(ws.AsmErrorLines[kMaxAsmErrors], "Too many errors: only the first 9999 are listed.");
}

}  // namespace
