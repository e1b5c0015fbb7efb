// The program and listing panes' rows, word counts and selection, as the
// redraws compute them for the views.
#include <gtest/gtest.h>

#include "core/display.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// Checks the pane rows, word counts and selections that RefreshBasicList and RefreshAssemblerList
// compute from the program lines and the assembler listing. Tests fill the workspace directly
// through program() or enter statements with Enter, refresh, and then read the results from the
// workspace. Pane row 0 is a header, while lines and listing rows count from 1. Some listing rows
// are not shown, so AsmPaneRowSource records the listing row behind each pane row. The two Sync
// functions carry a selection from one pane to the other.
struct Display : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    // Lines given as (kind, rows); the listing is filled directly.
    void program(const std::vector<std::pair<std::string, Strings>>& lines) {
        // Only the counts are reset; the arrays are then refilled from entry 1, since each count
        // is raised before it is used. The first member of AsmRow is the line the row belongs to,
        // which ties the listing to the program.
        ws.LineCount = 0;
        ws.AsmRowCount = 0;
        for (const auto& [kind, rows] : lines) {
            const int n = ++ws.LineCount;
            ws.ProgramLines[n].Kind = kind;
            ws.ProgramLines[n].Text = "     " + kind;
            for (const std::string& r : rows) ws.AsmListing[++ws.AsmRowCount] = AsmRow{n, r};
        }
        ws.CurrentLine = ws.LineCount;
    }
};

TEST_F(Display, EmptyProgram) {
    // The values set here are deliberately stale, so the zeros and false flags below can only come
    // from the refresh of an empty program.
    ws.MaxTemp = 4;
    ws.CurrentLine = 3;
    ws.ProgramSaved = true;
    ws.ProgramJustLoaded = true;
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    EXPECT_EQ(ProgramPaneRow(ws, 0), "'Trell Basic");
    // -1 means that no row is selected, not even the header.
    EXPECT_EQ(ws.BasicListIndex, -1);
    EXPECT_TRUE(ws.AsmPaneRows.empty());
    EXPECT_EQ(ws.MaxTemp, 0);
    EXPECT_EQ(ws.CurrentLine, 0);
    EXPECT_EQ(ws.ProgramWordsUsed, 0);
    EXPECT_FALSE(ws.ProgramSaved);
    EXPECT_FALSE(ws.ProgramJustLoaded);
    EXPECT_EQ(ui.listingPaneRedraws, 1);
}

TEST_F(Display, LineNumberLayout) {
    program({{"Exp", {"MOVLW  5", "MOVWF  A"}}, {"Comment", {"; HELLO"}}, {"Return", {"RETURN"}}});
    for (int i = 4; i <= 7; ++i) {
        ws.ProgramLines[i].Kind = "Return";
        ws.AsmListing[++ws.AsmRowCount] = AsmRow{i, "RETURN"};
        ws.LineCount = i;
    }
    RefreshAssemblerList(ws);
    // The reset vector's four words stand before the program.
    EXPECT_EQ(ws.AsmPaneRows, (Strings{"; 0x0 - 0x3 = occupied by compiler", "1    MOVLW  5", "1    MOVWF  A",
                                       "2    ; HELLO", "3    RETURN", "4    RETURN", "5    RETURN", "6    RETURN",
                                       "7    RETURN"}));
    EXPECT_EQ(ws.ProgramWordsUsed, 7);  // the comment counts nothing
    EXPECT_EQ(ProgramPaneRow(ws, 2), "       Comment");
}

TEST_F(Display, LineTenThousandTouchesItsRow) {
    RowsStatement plain{"Test"};
    // The lines are entered in batch mode; the refresh after it builds the pane rows checked here.
    ws.BatchMode = true;
    for (int i = 1; i <= 10000; ++i) Enter(ws, plain, "return");
    ws.BatchMode = false;
    RefreshAssemblerList(ws);
    // The line number fills a field of five characters: 9999 still leaves one blank before the
    // row, 10000 leaves none.
    EXPECT_EQ(ws.AsmPaneRows.back(), "10000RETURN");
    EXPECT_EQ(ws.AsmPaneRows[9999], "9999 RETURN");
    EXPECT_EQ(ws.ProgramWordsUsed, 10000);
}

TEST_F(Display, AddressLayout) {
    ws.StartAddress = 0x1C;  // the program then starts at 0x20, after the four header words
    ws.AddressLayout = true;
    // The addresses run on from 0x20. PAGESEL takes two words, 0x21 and 0x22, and its row shows
    // the second, so the GOTO is at 0x23. Labels, comments and ERROR take no word and get blanks
    // in place of an address. CALLBACK counts as an instruction because it begins with CALL. That
    // makes 1 + 2 + 1 + 1 + 2 + 1 = 8 words.
    program({{"Exp", {"MOVLW  5"}},
             {"Gosub", {"PAGESEL (SUB)", "GOTO   X"}},
             {"If", {"BTFSS  STATUS, Z", "IFLAB1", "ERROR"}},
             {"Label", {"LOOP", "BSF    STATUS, RP0", "BCF    STATUS, RP1"}},
             {"Comment", {"; MOVLW  1"}},
             {"Exp", {"CALLBACK", "; NOTE"}}});
    RefreshAssemblerList(ws);
    EXPECT_EQ(ws.AsmPaneRows, (Strings{"; 0x1C - 0x1F = occupied by compiler", "0x20\tMOVLW  5", "0x22\tPAGESEL (SUB)",
                                       "0x23\tGOTO   X", "0x24\tBTFSS  STATUS, Z", "      \tIFLAB1", "      \tERROR",
                                       "     \tLOOP", "0x25\tBSF    STATUS, RP0", "0x26\tBCF    STATUS, RP1",
                                       "      \t; MOVLW  1", "0x27\tCALLBACK", "      \t; NOTE"}));
    EXPECT_EQ(ws.ProgramWordsUsed, 8);
    EXPECT_EQ(ws.AsmPaneRowSource[2], 2);  // the row behind each pane row
    EXPECT_EQ(ws.AsmPaneRowSource[12], 12);
}

// A runner without a window gets the same word count, without the rows.
TEST(DisplayWithoutPanes, CountsTheWordsAsTheRedrawDoes) {
    // Reports that no listing pane is shown, which leaves AsmPaneRows empty while the words are
    // still counted.
    struct NoPanes : RecordingUi {
        bool showsListingPane() const override { return false; }
    };
    for (const int pages : {1, 4}) {
        RecordingUi shownUi;
        NoPanes hiddenUi;
        Workspace shown = MakeWorkspace(shownUi), hidden = MakeWorkspace(hiddenUi);
        for (Workspace* ws : {&shown, &hidden}) {
            ws->CodePages = pages;
            ws->LineCount = 2;
            ws->ProgramLines[1].Kind = "Gosub";
            ws->ProgramLines[2].Kind = "Label";
            for (const char* r : {"PAGESEL (SUB)", "CALL   SUB", "; NOTE"}) ws->AsmListing[++ws->AsmRowCount] = AsmRow{1, r};
            for (const char* r : {"LOOP", "BSF    STATUS, RP0"}) ws->AsmListing[++ws->AsmRowCount] = AsmRow{2, r};
            ws->CurrentLine = 2;
            RefreshAssemblerList(*ws);
        }
        EXPECT_EQ(hidden.ProgramWordsUsed, shown.ProgramWordsUsed);
        // CALL and BSF take one word each, the label and the note none. PAGESEL adds two words
        // with four pages and nothing with one page, hence 4 and 2.
        EXPECT_EQ(hidden.ProgramWordsUsed, pages == 1 ? 2 : 4);
        EXPECT_TRUE(hidden.AsmPaneRows.empty());
        EXPECT_FALSE(shown.AsmPaneRows.empty());
    }
}

TEST_F(Display, PageselOnAOnePageDeviceIsNotShown) {
    ws.CodePages = 1;
    program({{"Gosub", {"PAGESEL (SUB)", "CALL   SUB"}}});
    RefreshAssemblerList(ws);
    EXPECT_EQ(ws.AsmPaneRows, (Strings{"; 0x0 - 0x3 = occupied by compiler", "1    CALL   SUB"}));
    EXPECT_EQ(ws.ProgramWordsUsed, 1);
    // The hidden PAGESEL is listing row 1, so the first row after the header stands for listing
    // row 2.
    EXPECT_EQ(ws.AsmPaneRowSource[1], 2);
}

TEST_F(Display, InstructionRowsByPrefix) {
    struct Case {
        const char* row;
        bool notInstruction;
    };
    // A row counts as an instruction when it begins with a mnemonic, after leading blanks and in
    // either case: NOPE passes through NOP, while MOVL is too short for MOVLW. The bytes 0xEF and
    // 0xCC are the letters o and L with the top bit set, and the brace and the backquote lie just
    // outside a to z, so folding the case must not turn them into letters.
    for (const Case& c : std::vector<Case>{{"MOVLW  5", false},
                                           {"  movlw 5  ", false},
                                           {"CALLBACK", false},
                                           {"NOPE", false},
                                           {"SLEEP", false},
                                           {"LOOP", true},
                                           {"ERROR", true},
                                           {"; MOVLW", true},
                                           {"#DEFINE X", true},
                                           {"", true},
                                           {"   ", true},
                                           {"MOVL", true},
                                           // Eight characters and more are compared eight at a time.
                                           {"PAGESEL (X)", false},
                                           {"pAgEsEl (X)", false},
                                           {"xorwf   X, F", false},
                                           {"BTFSS   STATUS, Z", false},
                                           {"MOVLWMOVLW", false},
                                           {"M\xEFVLW  55", true},
                                           {"MOV\xCCWF  55", true},
                                           {"MOV{WF  55", true},
                                           {"MOV`WF  55", true},
                                           {"LOOPLOOP", true},
                                           {"ZZZZZZZZ", true}})
        EXPECT_EQ(IsNotInstructionRow(c.row), c.notInstruction) << c.row;
}

TEST_F(Display, SelectionOfTheProgramPane) {
    RowsStatement plain{"Test"};
    for (int i = 1; i <= 6; ++i) Enter(ws, plain, "nop|nop");
    EXPECT_EQ(ws.BasicListIndex, 6);
    EXPECT_TRUE(ws.BasicListScrollToSelection);
    EXPECT_EQ(ws.AsmListIndex, 11);  // header row, two rows a line: line 6 starts at 11

    ws.SelectedLine = 3;
    ws.EditLineMode = true;
    RefreshBasicList(ws);
    EXPECT_EQ(ws.BasicListIndex, 3);
    EXPECT_FALSE(ws.BasicListScrollToSelection);
    ws.EditLineMode = false;
    ws.InsertLineMode = true;
    RefreshBasicList(ws);
    EXPECT_EQ(ws.BasicListIndex, 4);
    // Each mode is switched off before the next is set, so every case is tested alone.
    ws.InsertLineMode = false;
    ws.DeletedLine = 1;
    RefreshBasicList(ws);
    EXPECT_EQ(ws.BasicListIndex, 0);
    ws.DeletedLine = 0;

    // Panes follow each other.
    ws.BasicListIndex = 2;
    SyncAssemblerSelection(ws);
    EXPECT_EQ(ws.AsmListIndex, 3);
    ws.BasicListIndex = 0;  // the header row matches no row: the listing keeps its selection
    SyncAssemblerSelection(ws);
    EXPECT_EQ(ws.AsmListIndex, 3);
    ws.AsmListIndex = 10;
    SyncBasicSelection(ws);
    EXPECT_EQ(ws.BasicListIndex, 5);
    // In this direction the header does count: the listing's header selects the header of the
    // program pane.
    ws.AsmListIndex = 0;
    SyncBasicSelection(ws);
    EXPECT_EQ(ws.BasicListIndex, 0);
}

}  // namespace
