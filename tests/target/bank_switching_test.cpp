// The bank-switching pass over hand-made listings.
#include <gtest/gtest.h>

#include "target/bank_switching.h"
#include "core/workspace.h"

using namespace trell;
using Strings = std::vector<std::string>;

namespace {

// Fixture that builds a small workspace by hand, so each test can feed rows through listing(), run
// the pass on ws and compare rows() with the expected text. GoogleTest constructs a new fixture
// for each test, so a changed RamBanks or an added register does not leak into the next one. ui
// comes before ws because ws is constructed from it.
struct BankPass : ::testing::Test {
    RecordingUi ui;
    Workspace ws{ui};

    BankPass() {
        int n = 0;
        // The last field holds bank numbers as decimal digits: with 20, PORTB needs no switch from
        // bank 2, and with 31, TRISB is reached in bank 1. Slots count from 1.
        auto reg = [&](const char* name, int address, int code) { ws.RegisterTable[++n] = {name, address, code}; };
        reg("INDF", 0, 3210);
        reg("STATUS", 3, 3210);
        reg("PORTB", 6, 20);
        reg("TRISB", 0x86, 31);
        reg("TRISA", 0x85, 1);
        reg("EEDATA", 0x10C, 2);
        ws.RegisterCount = n;
        ws.RamBanks = 4;
        addVar(ws.CompilerVars, ws.CompilerVarCount, "AUX", 0, 0);
        addVar(ws.VarTable, ws.VarCount, "A", 0, 0);
        addVar(ws.VarTable, ws.VarCount, "B", 1, 0);
        addVar(ws.VarTable, ws.VarCount, "C", 2, 0);
        addVar(ws.VarTable, ws.VarCount, "W1", 1, 0);  // a word: W1_H and W1_L
        addVar(ws.VarTable, ws.VarCount, "ARR", 2, 3);  // array head in bank 2
        ws.LineCount = 1;
        ws.ProgramLines[1].Kind = "Exp";
    }
    static void addVar(std::vector<VarEntry>& t, int& count, const char* key, int bank, int size) {
        VarEntry e;
        e.Key = e.Name = key;
        e.Type = "BYTE";
        e.Bank = bank;
        e.Size = size;
        // Writes slot count + 1 without growing the vector, so the table must already reach that
        // far.
        t[++count] = e;
    }
    void listing(const Strings& rows) {
        ws.AsmRowCount = 0;
        for (const std::string& r : rows) ws.AsmListing[++ws.AsmRowCount] = AsmRow{1, r};
    }
    Strings rows() const {
        Strings r;
        for (int k = 1; k <= ws.AsmRowCount; ++k) r.push_back(ws.AsmListing[k].Text);
        return r;
    }
};

// RP1 and RP0 are the high and low bit of the bank number, and a row appears just for a bit that
// changes. Going from bank 1 to C in bank 2 changes both. The listing's own RP0 row is dropped,
// since the pass places its own.
TEST_F(BankPass, SwitchesBeforeVariablesAndRegisters) {
    listing({"MOVF   A, W", "MOVWF  B", "BSF    STATUS, RP0", "MOVWF  W1_L", "MOVWF  C", "MOVLW  0", "MOVWF  TRISB"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"MOVF   A, W", "BSF    STATUS, RP0", "MOVWF  B", "MOVWF  W1_L",
                               "BSF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  C", "MOVLW  0",
                               "BCF    STATUS, RP1", "BSF    STATUS, RP0", "MOVWF  TRISB"}));
}

TEST_F(BankPass, LabelsAndCallsRestateTheBank) {
    ws.ProgramLines[2].Kind = "Label";
    listing({"MOVWF  C", "LOOP", "CALL   MULU8", "NOP"});
    // Ties the LOOP row to the line whose Kind is Label.
    ws.AsmListing[2].Line = 2;
    ws.LineCount = 2;
    InsertBankSwitches(ws);
    // The first switch needs RP1 alone, as RP0 is still clear. After the label and the call both
    // bits are written although the bank is still 2.
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", "LOOP", "BSF    STATUS, RP1",
                               "BCF    STATUS, RP0", "CALL   MULU8", "BSF    STATUS, RP1", "BCF    STATUS, RP0", "NOP"}));
    EXPECT_EQ(ws.AsmListing[5].Line, 2);  // switch rows take the label's line
}

// With two banks RP0 is enough, so the call is followed by one row. C lies in bank 2, out of
// reach, and gets a marker row in place of a switch.
TEST_F(BankPass, TwoBankDevice) {
    ws.RamBanks = 2;
    listing({"MOVWF  B", "CALL   MULU8", "MOVWF  C"});
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP0", "MOVWF  B", "CALL   MULU8", "BSF    STATUS, RP0",
                               "Wrong Bank (compiler's error", "MOVWF  C"}));
}

// The row ending in ;* gets no switch and does not move the tracked bank: MOVWF A still counts as
// bank 0, and the last row needs its own RP0 switch. Rows without the mark come out trimmed and in
// upper case.
TEST_F(BankPass, MarkedAndHashRowsAreLeftAlone) {
    listing({"MOVWF  B;*", "#include x", "MOVWF  A", "  movwf  b  "});
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"MOVWF  B;*", "#INCLUDE X", "MOVWF  A", "BSF    STATUS, RP0", "MOVWF  B"}));
}

// Naming ARR selects its bank 2 through RP1, even in a MOVLW. INDF is reached through IRP instead,
// which is set for bank 2 and written again before each access.
TEST_F(BankPass, IndirectAccessFollowsTheLastArray) {
    listing({"MOVLW  ARR", "MOVWF  FSR", "MOVF   INDF, W", "MOVWF  INDF"});
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVLW  ARR", "MOVWF  FSR",
                               "BSF    STATUS, IRP", "MOVF   INDF, W", "BSF    STATUS, IRP", "MOVWF  INDF"}));
}

TEST_F(BankPass, DefinesAreExpanded) {
    listing({"#DEFINE LED PORTB,3", "MOVWF  C", "BSF    LED"});
    ws.AsmListing[3].Text = "BSF    led";
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"#DEFINE LED PORTB,3", "BSF    STATUS, RP1", "MOVWF  C",
                               "BSF    PORTB,3"}));  // PORTB answers in bank 2
}

TEST_F(BankPass, RegisterBankCodes) {
    ws.RegisterTable[7] = {"X1", 0x100, 10};
    ws.RegisterTable[8] = {"X2", 0x100, 32};
    ws.RegisterCount = 8;
    listing({"MOVWF  C", "MOVWF  TRISB"});  // code 31 from bank 2: bank 1
    InsertBankSwitches(ws);
    // Bank 3 would also serve code 31 and need one row, but the expected choice is bank 1, with
    // two.
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", "BCF    STATUS, RP1",
                               "BSF    STATUS, RP0", "MOVWF  TRISB"}));
    listing({"MOVWF  B", "MOVWF  X1", "MOVWF  X2"});  // 10 from 1: stay; 32 from 1: bank 2
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP0", "MOVWF  B", "MOVWF  X1", "BSF    STATUS, RP1",
                               "BCF    STATUS, RP0", "MOVWF  X2"}));
    EXPECT_EQ(RegisterBankCode(ws, "MOVF   PORTB, W"), 20);
    // A register matches by its whole name; 999 is the result when none does.
    EXPECT_EQ(RegisterBankCode(ws, "MOVF   PORTBX, W"), 999);
    EXPECT_EQ(RegisterBankCode(ws, "MOVWF  TRISB"), 31);
}

// A skip instruction passes over just the next instruction. A switch placed between the two would
// be skipped in place of the guarded row, which would then always run.
TEST_F(BankPass, NoSwitchBetweenASkipAndTheRowItGuards) {
    // STATUS answers everywhere: the switch moves in front of the skip.
    listing({"BTFSC  STATUS, Z", "MOVWF  B"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP0", "BTFSC  STATUS, Z", "MOVWF  B"}));
    // A variable of bank 0 does not answer in bank 1: the line is reported.
    listing({"BTFSC  A, 0", "MOVWF  B"});
    const auto faults = InsertBankSwitches(ws);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("Line 1"), std::string::npos);
    // An IRP row always goes before the skip.
    listing({"MOVLW  ARR", "DECFSZ AUX, F", "MOVWF  INDF"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    // AUX is in bank 0, so RP1 is cleared ahead of DECFSZ. IRP can go there too, because it does
    // not affect the direct access to AUX.
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVLW  ARR", "BCF    STATUS, RP1", "BSF    STATUS, IRP",
                               "DECFSZ AUX, F", "MOVWF  INDF"}));
}

// Both rows are removed and nothing replaces them, so the count must reach 0.
TEST_F(BankPass, EmptyAfterDroppingSwitches) {
    listing({"BSF    STATUS, RP0", "; Bank handler"});
    InsertBankSwitches(ws);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_TRUE(IsLabelRow("LOOP1"));
    EXPECT_TRUE(IsLabelRow("ORG 0x04"));
    EXPECT_FALSE(IsLabelRow("  goto x"));
    EXPECT_FALSE(IsLabelRow("; comment"));
    EXPECT_FALSE(IsLabelRow("CALLBACK"));
}

}  // namespace
