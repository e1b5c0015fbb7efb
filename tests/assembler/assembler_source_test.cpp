// Source preparation: comments, symbols, lone labels, locations and PAGESEL.
#include <gtest/gtest.h>

#include "assembler_test_support.h"
#include "assembler/assembler_source.h"
#include "assembler/assembly_work.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// Holds the assembler's working state, so that a test can stop after a chosen pass and look at the
// rows, or assemble the rows whole. run is declared before w because w is initialised from run.in.
struct Preparation : ::testing::Test {
    AsmRun run;
    Strings alerts;
    AssemblyWork w{run.in};
    void SetUp() override {
        run.in.alert = [this](const std::string& text) { alerts.push_back(text); };
        // The device's registers as symbols, as the driver starts.
        w.symbols.assign(run.in.registers.begin(), run.in.registers.end());
    }

    // Loads the rows behind three directive rows, as the driver does.
    void Load(const Strings& rows) {
        Strings all{"LIST", "INCLUDE", "RADIX DEC"};
        all.insert(all.end(), rows.begin(), rows.end());
        LoadAsmSource(w, std::move(all));
    }
    void PrepareThrough(void (*last)(AssemblyWork&), const Strings& rows) {
        Load(rows);
        // The order matters: stripping a comment can leave a blank row, EQU rows must be gone and
        // lone labels completed before words are counted, and PAGESEL needs the pages of labels
        // further down. The pass given as last is run too, then the loop ends.
        void (*passes[])(AssemblyWork&) = {StripComments,   DropBlankRows, CollectEquSymbols, CompleteLoneLabels,
                                           AssignLocations, ExpandPagesel, NormaliseRows};
        for (auto pass : passes) {
            pass(w);
            if (pass == last) break;
        }
    }
    // The rows behind the directive rows, assembled whole.
    const AssemblyResult& AssembleRows(const Strings& rows) {
        // Goes through run: the outcome is in run.result, not in w.out.
        run.source(rows);
        return run.assemble();
    }
    Strings Rows() const { return w.rows; }
    const LabelEntry* Label(const std::string& name) const {
        for (const LabelEntry& l : w.out.labels)
            if (l.Name == name) return &l;
        return nullptr;
    }
};

TEST_F(Preparation, SkipsDirectiveRowsAndTurnsTabsIntoBlanks) {
    Load({"\tMOVLW\t5"});
    EXPECT_EQ(Rows(), Strings{" MOVLW 5"});
}

TEST_F(Preparation, CommentsAndBlankRowsGo) {
    PrepareThrough(DropBlankRows, {"     MOVLW 5 ;five", "; only a comment", "   ", "     NOP"});
    // The cut starts at the semicolon, so the blank in front of it stays.
    EXPECT_EQ(Rows(), (Strings{"     MOVLW 5 ", "     NOP"}));
}

// The #DEFINE row disappears without adding a symbol. Index 37 is TRISA's place in
// Registers16F877, so a register put in before it moves the index; its 0x85 folds to 133 - 128 =
// 5.
TEST_F(Preparation, SymbolsJoinTheRegisterTableFolded) {
    const size_t devices = w.symbols.size();
    PrepareThrough(CollectEquSymbols, {"COUNT EQU 0x0A2", "   #DEFINE FAST 1", "     NOP"});
    EXPECT_EQ(Rows(), Strings{"     NOP"});
    ASSERT_EQ(w.symbols.size(), devices + 1);
    EXPECT_EQ(w.symbols[devices].Name, "COUNT");
    EXPECT_EQ(w.symbols[devices].Address, 34);  // 162 folded into its bank
    EXPECT_EQ(w.symbols[37].Name, "TRISA");
    EXPECT_EQ(w.symbols[37].Address, 5);
    EXPECT_TRUE(alerts.empty());
}

// A value without the 0x prefix is refused: the row yields a message and no symbol.
TEST_F(Preparation, AnUnreadableSymbolValueIsReported) {
    const size_t devices = w.symbols.size();
    PrepareThrough(CollectEquSymbols, {"TEN EQU 10", "     NOP"});
    EXPECT_EQ(w.symbols.size(), devices);
    EXPECT_EQ(w.out.errors, Strings{"TEN EQU 10 >> Incorrect symbol value."});
}

// 0x0200 is the first address past four banks of 128, so it keeps its ten binary digits,
// 1000000000, behind the seven of MOVWF, 0000001.
TEST_F(Preparation, AnAddressPastTheBanksStaysUnfoldedWithAMessage) {
    AssembleRows({"HIGHVAR EQU 0x0200", "     MOVWF HIGHVAR"});
    EXPECT_EQ(alerts, Strings{"Compiler Error - HA1"});
    // Ten address digits make a word of 17: the encoder's length check catches it.
    EXPECT_EQ(run.result.errors, Strings{"00000011000000000 >> Compiler Error - H4"});
}

// One blank joins the two rows, and the second keeps its own indent.
TEST_F(Preparation, ALoneLabelTakesTheNextRow) {
    PrepareThrough(CompleteLoneLabels, {"LOOP", "     DECFSZ COUNT,F", "     GOTO LOOP"});
    EXPECT_EQ(Rows(), (Strings{"LOOP      DECFSZ COUNT,F", "     GOTO LOOP"}));
}

// FIRST, BEFORE_ORG and LAST have no instruction to take and get a NOP each, at 1, 3 and 0x11;
// SECOND takes the NOP below it, at 2.
TEST_F(Preparation, ALoneLabelMarksANopBeforeAnOrgALabelOrTheEnd) {
    PrepareThrough(AssignLocations, {"     NOP", "FIRST", "SECOND", "     NOP", "BEFORE_ORG", "     ORG 0X0010",
                                     "     NOP", "LAST"});
    // The label is taken off its row: what stays is the instruction.
    EXPECT_EQ(Rows(), (Strings{"     NOP", "NOP", "     NOP", "NOP", "     ORG 0X0010", "     NOP", "NOP"}));
    ASSERT_EQ(w.out.labels.size(), 4u);
    EXPECT_EQ(Label("FIRST")->Offset, 1);
    EXPECT_EQ(Label("SECOND")->Offset, 2);
    EXPECT_EQ(Label("BEFORE_ORG")->Offset, 3);
    EXPECT_EQ(Label("LAST")->Offset, 0x11);
}

// A page has 2048 words: 0x0800 is page 1, offset 0, and 0x1FFF is 3 * 2048 + 2047.
TEST_F(Preparation, LocationsGivePageAndOffset) {
    PrepareThrough(AssignLocations, {" ORG 0X0004", "START NOP", "     PAGESEL (FAR)", "NEXT NOP", "     ORG 0X0800",
                                     "FAR NOP", "     ORG 0X1FFF", "TOP NOP"});
    EXPECT_EQ(Label("START")->Page, 0);
    EXPECT_EQ(Label("START")->Offset, 4);
    EXPECT_EQ(Label("NEXT")->Offset, 7);  // PAGESEL counts two words
    EXPECT_EQ(Label("FAR")->Page, 1);
    EXPECT_EQ(Label("FAR")->Offset, 0);
    EXPECT_EQ(Label("TOP")->Page, 3);
    EXPECT_EQ(Label("TOP")->Offset, 0x7FF);
}

// PCLATH bit 4 takes the high bit of the page number and bit 3 the low one, so FAR on page 1 gives
// clear, then set. BOOT_CODE is no label of these rows, yet it gives page 3 without an error.
TEST_F(Preparation, PageselBecomesTwoPclathRows) {
    PrepareThrough(ExpandPagesel, {"     PAGESEL (FAR)", "     PAGESEL (BOOT_CODE)", "     PAGESEL(NEAR)",
                                   "NEAR NOP", "     ORG 0X0800", "FAR NOP"});
    EXPECT_EQ(Rows(), (Strings{"     BCF   PCLATH, 4", "     BSF   PCLATH, 3", "     BSF   PCLATH, 4",
                               "     BSF   PCLATH, 3", "     BCF   PCLATH, 4", "     BCF   PCLATH, 3", "NOP",
                               "     ORG 0X0800", "NOP"}));
    EXPECT_TRUE(w.out.errors.empty());
}

// The row is not expanded and stays as it is, so it is refused a second time as an instruction.
TEST_F(Preparation, PageselOfAnUnknownLabel) {
    EXPECT_EQ(AssembleRows({"     PAGESEL (NOWHERE)"}).errors, (Strings{"PAGESEL(NOWHERE >> Label does not exist: NOWHERE",
                                      "PAGESEL (NOWHERE) >> Illegal instruction."}));
}

TEST_F(Preparation, RowsAreNormalised) {
    PrepareThrough(NormaliseRows, {"  movf   count ,  w  ", "LOOP   bcf  status,  rp0"});
    EXPECT_EQ(Rows(), (Strings{"MOVF COUNT,W", "BCF STATUS,RP0"}));
}

// Positions count from 1. A refused call leaves the rows alone and records its own message; 0 is
// refused for an insert too, so nothing can go in before the first row this way.
TEST_F(Preparation, RowOperationsRefusePositionsOutsideTheRows) {
    Load({"     NOP"});
    InsertRowAfter(w, 0, "X");
    ReplaceRow(w, 2, "X");
    DeleteRow(w, -1);
    EXPECT_EQ(Rows(), Strings{"     NOP"});
    EXPECT_EQ(w.out.errors, (Strings{"Compiler Error - H1", "Compiler Error - H2", "Compiler Error - H3"}));
    InsertRowAfter(w, 1, "     CLRW");
    ReplaceRow(w, 1, "     SLEEP");
    EXPECT_EQ(Rows(), (Strings{"     SLEEP", "     CLRW"}));
    DeleteRow(w, 1);
    EXPECT_EQ(Rows(), Strings{"     CLRW"});
}

}  // namespace
