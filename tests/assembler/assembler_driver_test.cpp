// The assembler driver: passes in order, error list and summary, memory checks,
// the label and address faults; and the assembly step of Compile && Check:
// the progress, the hand-over to the programming window and the alerts.
#include <gtest/gtest.h>

#include "assembler_test_support.h"
#include "app/make_workspace.h"
#include "compile/program_assembly.h"
#include "core/device_database.h"
#include "core/workspace.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// Records the progress calls in order and, when the programming window opens, notes how far the
// bar had come. A test can so check the order of two different kinds of call.
class ProgressUi : public RecordingUi {
public:
    std::vector<std::pair<int, bool>> steps;
    int shownWhileOpen = -1;  // the progress last shown when the window opened
    void progress(int percent, bool visible) override { steps.emplace_back(percent, visible); }
    void showProgrammingWindow(const std::string& windowName, const std::string& summary) override {
        // Must be read before the base class takes over; -1 means that the window opened before
        // any progress was shown.
        shownWhileOpen = steps.empty() ? -1 : steps.back().first;
        RecordingUi::showProgrammingWindow(windowName, summary);
    }
};

// Appends n NOP rows to the given head. A NOP takes one word, so n sets the word count directly.
Strings Nops(int n, Strings head = {}) {
    for (int i = 0; i < n; ++i) head.push_back("     NOP");
    return head;
}

// The assembler on rows.
struct AssemblerDriver : ::testing::Test {
    // Keeps the input and the last result, so a test can change run.in before Assemble and read
    // run.result after it.
    AsmRun run;
    const AssemblyResult& Assemble(const Strings& rows) {
        run.source(rows);
        return run.assemble();
    }
};

// The assembly step of Compile && Check on a 16F877 workspace.
struct AssemblyStep : ::testing::Test {
    // Declared before ws, because members are built in this order and MakeWorkspace takes the ui.
    ProgressUi ui;
    Workspace ws = MakeWorkspace(ui);

    void SetUp() override {
        ws.PicType = "16F877";
        SetPicType(ws);
    }
    const AssemblyResult& Assemble(const Strings& rows) {
        // Row 0 is an empty filler that the count below leaves out: with one program row the
        // vector holds five strings and HeaderLineCount is 4.
        ws.HeaderLines = {"", "LIST p= 16F877", "INCLUDE \"p16F877.inc\"", "RADIX DEC"};
        ws.HeaderLines.insert(ws.HeaderLines.end(), rows.begin(), rows.end());
        ws.HeaderLineCount = static_cast<int>(ws.HeaderLines.size()) - 1;
        // With no compiled rows and no library files, the header rows are the whole program.
        ws.AsmRowCount = 0;
        ws.LibraryFileCount = 0;
        AssembleProgram(ws, CompileServices{nullptr, nullptr, "."});
        // A reference into the workspace: the next Assemble changes what it shows.
        return ws.LastAssembly;
    }
    Strings windowSummaries() const {
        Strings s;
        for (const auto& w : ui.programmingWindows) s.push_back(w.summary);
        return s;
    }
};

// A label alone on its row belongs to the next instruction, so START is 0x0004. PAGESEL gives BCF
// PCLATH,4 (120A) and BCF PCLATH,3 (118A), as address 4 lies in page 0, and GOTO adds the 4 to
// 2800.
TEST_F(AssemblyStep, ACleanProgramOpensTheWindowWithAnEmptySummary) {
    ws.BoardName = "Dovrin-1";
    Assemble({"     ORG 0x0004", "START", "     PAGESEL (START)", "     GOTO START", "     RETURN"});
    EXPECT_EQ(ws.LastAssembly.errors.size(), 0u);
    EXPECT_EQ(ws.LastAssembly.wordCount, 4);  // two for the PAGESEL
    EXPECT_EQ(windowSummaries(), Strings{""});
    EXPECT_EQ(ui.programmingWindows[0].windowName, "frmDovrin");
    EXPECT_EQ(FormatWordTable(ws.LastAssembly), (Strings{"0004 120A", "0005 118A", "0006 2804", "0007 0008"}));
}

TEST_F(AssemblyStep, ProgressRunsThroughThePassesAndHidesAtTheEnd) {
    ws.BoardName = "Kestrune";
    Assemble({"     NOP"});
    std::vector<int> values;
    for (auto [p, visible] : ui.steps) {
        values.push_back(p);
        // The bar stays visible up to 98 and is hidden by the same call that reports 100.
        EXPECT_EQ(visible, p != 100);
    }
    EXPECT_EQ(values, (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 80, 88, 96, 98, 100}));
    // The window opens while the bar still shows 98, before the closing call.
    EXPECT_EQ(ui.shownWhileOpen, 98);
}

// One missing label causes two entries: the label is reported first, and then the PAGESEL row,
// still unresolved, is refused as an instruction. MOVLW 300 adds the third, since a literal ends
// at 255.
TEST_F(AssemblyStep, ThreeFaultsMakeTheSummaryInPassOrder) {
    ws.BoardName = "Ombrel";
    Assemble({"     PAGESEL (NOWHERE)", "     MOVLW 300"});
    const std::string rule(85, '-');
    ASSERT_EQ(windowSummaries().size(), 1u);
    EXPECT_EQ(windowSummaries()[0], "Errors: 3\r\n" + rule + "\r\n" +
                                      "PAGESEL(NOWHERE >> Label does not exist: NOWHERE\r\n"
                                      "PAGESEL (NOWHERE) >> Illegal instruction.\r\n"
                                      "MOVLW 300 >> Illegal first operand.\r\n");
}

// The board name is compared with its case, so "dovrin-1" does not count as "Dovrin-1". The rows
// are assembled all the same and the error stays in the result, but neither a window nor an error
// report shows it.
TEST_F(AssemblyStep, AnotherBoardNameOpensNothing) {
    for (const char* board : {"", "dovrin-1", "Other"}) {
        ws.BoardName = board;
        EXPECT_EQ(Assemble({"     MOVLW 300"}).errors.size(), 1u);
    }
    EXPECT_TRUE(windowSummaries().empty());
    EXPECT_TRUE(ui.errorReports.empty());
}

// Errors do not keep the window from opening; it receives them as its summary.
TEST_F(AssemblyStep, TheBoardsWindowShowsTheSummary) {
    ws.BoardName = "Dovrin-1";
    Assemble({"     MOVLW 300"});
    ASSERT_EQ(ui.programmingWindows.size(), 1u);
    EXPECT_EQ(ui.programmingWindows[0].summary,
              "Errors: 1\r\n" + std::string(85, '-') + "\r\nMOVLW 300 >> Illegal first operand.\r\n");
}

// 8193 words from address 0 end at 0x2000, one past the last address 0x1FFF. The word outside and
// the total are two separate checks, so both report.
TEST_F(AssemblerDriver, MoreWordsThanTheMemoryHolds) {
    const AssemblyResult& r = Assemble(Nops(8193));
    EXPECT_EQ(r.wordCount, 8193);
    EXPECT_EQ(r.errors, (Strings{"NOP >> Address out of program memory: 0x2000",
                                 "Program memory full ! 8193 lines used (max: 8192)"}));
    EXPECT_EQ(AssemblySummary(r).substr(0, 11), "Errors: 2\r\n");
}

TEST_F(AssemblerDriver, EveryWordPastTheLastAddressIsReported) {
    // A board program starts at 0x0004: 8190 words are fewer than 8192, yet two lie past the end.
    EXPECT_EQ(Assemble(Nops(8190, {"     ORG 0x0004"})).wordCount, 8190);
    // 8190 words from address 4 end at 4 + 8189 = 8193, or 0x2001. The total stays below 8192, so
    // the message about a full memory does not appear.
    EXPECT_EQ(run.result.errors, (Strings{"NOP >> Address out of program memory: 0x2000",
                                      "NOP >> Address out of program memory: 0x2001"}));
    // 8188 words from address 4 end exactly at 0x1FFF, the last address allowed.
    EXPECT_TRUE(Assemble(Nops(8188, {"     ORG 0x0004"})).errors.empty());
}

TEST_F(AssemblerDriver, ASmallerDeviceEndsEarlier) {
    // Both limits belong together: 1024 words make 1023, or 0x03FF, the last address. The NOP
    // still fits there and CLRW falls on 0x0400.
    run.in.programWords = 1024;
    run.in.lastCodeAddress = 1023;
    EXPECT_EQ(Assemble({"     ORG 0x03FF", "     NOP", "     CLRW"}).errors, Strings{"CLRW >> Address out of program memory: 0x0400"});
}

// The first definition stands and each repeat gives one entry. The bare LOOP is joined to the CLRW
// below it, which is why the message names that row, and "loop" counts as a repeat because names
// are upper-cased.
TEST_F(AssemblerDriver, ALabelDefinedTwiceIsReported) {
    EXPECT_EQ(Assemble({"LOOP NOP", "     GOTO LOOP", "LOOP", "     CLRW", "loop NOP"}).errors, (Strings{"LOOP CLRW >> Label defined twice: LOOP",
                                      "LOOP NOP >> Label defined twice: LOOP"}));
}

TEST_F(AssemblerDriver, ABootCodeLabelIsRefusedAndJumpsStayOnTheBootLoader) {
    const AssemblyResult& r =
        Assemble({"     ORG 0x0010", "BOOT_CODE NOP", "     PAGESEL (BOOT_CODE)", "     CALL BOOT_CODE"});
    EXPECT_EQ(r.errors, Strings{"BOOT_CODE NOP >> Reserved label name: BOOT_CODE"});
    // Word 3 is the CALL, after the NOP and the two PAGESEL words. Had the refused label been
    // taken, its address 0x0010 would give 2010 instead.
    EXPECT_EQ(r.words[3].Text, "2700");  // where PAGESEL points: page 3, 0x700
}

// Addresses 0 and 1 are both filled twice, yet the overlap is reported once for the program.
TEST_F(AssemblerDriver, OverlappingOrgSectionsGiveOneMessage) {
    EXPECT_EQ(Assemble({"     ORG 0x0000", "     NOP", "     NOP", "     ORG 0x0000", "     CLRW", "     CLRW"}).errors,
              Strings{"Program overlap. Incorrect usage of ORG instruction."});
}

// LOOP at 0x0805 lies in page 1, so PAGESEL clears PCLATH bit 4 (120A) and sets bit 3 (158A). GOTO
// and CALL carry just the low 11 bits, 0x005, giving 2805 and 2005.
TEST_F(AssemblerDriver, JumpWordsCarryTheOffsetAndPageselThePage) {
    const AssemblyResult& r =
        Assemble({"     PAGESEL (LOOP)", "     GOTO LOOP", "     CALL LOOP", "     ORG 0x0805", "LOOP RETURN"});
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(FormatWordTable(r), (Strings{"0000 120A", "0001 158A", "0002 2805", "0003 2005", "0805 0008"}));
}

TEST_F(AssemblyStep, EveryRunStartsFromEmptyTables) {
    // Leaves an error, a label and a symbol behind for the next runs to trip over.
    EXPECT_EQ(Assemble({"     MOVLW 300", "X NOP", "Y EQU 0x20"}).errors.size(), 1u);
    Assemble({"     MOVWF Y"});
    EXPECT_EQ(ws.LastAssembly.errors, Strings{"MOVWF Y >> Illegal first operand."});  // the last run's symbol is gone
    Assemble({"     NOP"});
    EXPECT_TRUE(ws.LastAssembly.errors.empty());
    EXPECT_EQ(ws.LastAssembly.words.size(), 1u);
    EXPECT_EQ(ws.LastAssembly.labels.size(), 0u);
    EXPECT_EQ(ws.LastAssembly.boardStream.size(), 8u);
}

// The bank pass of the next compile reads the device's registers: the
// assembler's symbols and folded addresses stay its own.
TEST_F(AssemblyStep, TheDevicesTablesStayAsTheDeviceGivesThem) {
    // A copy, so that a change made in place during the run would show up.
    const std::vector<RegisterEntry> registers = ws.RegisterTable;
    const int count = ws.RegisterCount;
    // COUNT and TRISB lie above 0x7F and must be folded to their bank offsets, and both EQU rows
    // add symbols.
    Assemble({"W_TEMP EQU 0x7F", "COUNT EQU 0x0A2", "     MOVWF W_TEMP", "     BSF TRISB,0"});
    EXPECT_TRUE(ws.LastAssembly.errors.empty());
    EXPECT_EQ(ws.RegisterCount, count);
    EXPECT_EQ(ws.RegisterTable, registers);
}

// 0x8000 is -32768 as a signed 16-bit number. The alert appears once although two rows use the
// symbol, and the symbol then serves neither as a register nor as a literal.
TEST_F(AssemblyStep, ANegativeSymbolValueIsNoOperand) {
    Assemble({"NEG EQU 0x8000", "     MOVWF NEG", "     MOVLW NEG"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "TrellBasic");
    EXPECT_EQ(ui.messages[0].text, "Compiler Error - HA1");
    EXPECT_EQ(ws.LastAssembly.errors, (Strings{"MOVWF NEG >> Illegal first operand.", "MOVLW NEG >> Illegal first operand."}));
}

TEST_F(AssemblerDriver, AFullLabelTableSaysSoOnce) {
    Strings rows;
    // The bound is inclusive, so this makes 5002 labels, two more than fit, to show that the
    // message is not repeated.
    for (int i = 0; i <= kMaxLabels + 1; ++i) rows.push_back("L" + std::to_string(i) + " NOP");
    const AssemblyResult& r = Assemble(rows);
    EXPECT_EQ(r.labels.size(), static_cast<size_t>(kMaxLabels));
    EXPECT_EQ(r.errors, Strings{"Too many labels: the label table holds 5000."});
    EXPECT_EQ(r.words.size(), static_cast<size_t>(kMaxLabels + 2));  // the rows themselves still assemble
}

TEST_F(AssemblerDriver, AFullErrorListSaysSo) {
    Strings rows;
    // Five rows more than the list can hold.
    for (int i = 0; i < kMaxAsmErrors + 5; ++i) rows.push_back("     MOVLW 300");
    const AssemblyResult& r = Assemble(rows);
    ASSERT_EQ(r.errors.size(), static_cast<size_t>(kMaxAsmErrors));
    // The notice takes the last place of the full list, so the entry before it is the last real
    // error.
    EXPECT_EQ(r.errors[kMaxAsmErrors - 2], "MOVLW 300 >> Illegal first operand.");
    EXPECT_EQ(r.errors[kMaxAsmErrors - 1], "Too many errors: only the first 9999 are listed.");
}

}  // namespace
