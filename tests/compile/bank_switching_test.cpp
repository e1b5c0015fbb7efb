// The bank-switching pass over hand-made listings.
#include <gtest/gtest.h>

#include "compile/bank_switching.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

using namespace trell;
using Strings = std::vector<std::string>;

namespace {

struct BankPass : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    BankPass() {
        int n = 0;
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
        addVar(ws.VarTable, ws.VarCount, "W1", 1, 0, "WORD");  // W1_H and W1_L
        addVar(ws.VarTable, ws.VarCount, "ARR", 2, 3);  // array head in bank 2
        ws.LineCount = 1;
        ws.ProgramLines[1].Kind = "Exp";
    }
    static void addVar(std::vector<VarEntry>& t, int& count, const char* key, int bank, int size,
                       const char* type = "BYTE") {
        VarEntry e;
        e.Key = e.Name = key;
        e.Type = type;
        e.Bank = bank;
        e.Size = size;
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
    ws.AsmListing[2].Line = 2;
    ws.LineCount = 2;
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", "LOOP", "BSF    STATUS, RP1",
                               "BCF    STATUS, RP0", "CALL   MULU8", "BSF    STATUS, RP1", "BCF    STATUS, RP0", "NOP"}));
    EXPECT_EQ(ws.AsmListing[5].Line, 2);  // switch rows take the label's line
}

TEST_F(BankPass, TwoBankDevice) {
    ws.RamBanks = 2;
    listing({"MOVWF  B", "CALL   MULU8", "MOVWF  C"});
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP0", "MOVWF  B", "CALL   MULU8", "BSF    STATUS, RP0",
                               "Wrong Bank (compiler's error", "MOVWF  C"}));
}

TEST_F(BankPass, MarkedAndHashRowsAreLeftAlone) {
    listing({"MOVWF  B;*", "#include x", "MOVWF  A", "  movwf  b  "});
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"MOVWF  B;*", "#INCLUDE X", "MOVWF  A", "BSF    STATUS, RP0", "MOVWF  B"}));
}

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
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", "BCF    STATUS, RP1",
                               "BSF    STATUS, RP0", "MOVWF  TRISB"}));
    listing({"MOVWF  B", "MOVWF  X1", "MOVWF  X2"});  // 10 from 1: stay; 32 from 1: bank 2
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP0", "MOVWF  B", "MOVWF  X1", "BSF    STATUS, RP1",
                               "BCF    STATUS, RP0", "MOVWF  X2"}));
    EXPECT_EQ(RegisterBankCode(ws, "MOVF   PORTB, W"), 20);
    EXPECT_EQ(RegisterBankCode(ws, "MOVF   PORTBX, W"), 999);
    EXPECT_EQ(RegisterBankCode(ws, "MOVWF  TRISB"), 31);
}

TEST_F(BankPass, NoSwitchBetweenASkipAndTheRowItGuards) {
    // STATUS answers everywhere: the switch moves in front of the skip.
    listing({"BTFSC  STATUS, Z", "MOVWF  B"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP0", "BTFSC  STATUS, Z", "MOVWF  B"}));
    // A variable of bank 0 does not answer in bank 1: the skip is turned
    // around a jump.
    ws.CodePages = 1;
    listing({"BTFSC  A, 0", "MOVWF  B"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BTFSS  A, 0", "GOTO   BANKLAB1", "BSF    STATUS, RP0", "MOVWF  B", "BANKLAB1",
                               "BSF    STATUS, RP0"}));
    // A skip guarding a skip cannot be turned around: the line is reported.
    for (const Strings& chain : {Strings{"BTFSC  A, 0", "BTFSS  A, 1", "MOVWF  B"},
                                 Strings{"BTFSC  A, 0", "BTFSS  B, 1", "MOVWF  A"}}) {
        listing(chain);
        const auto faults = InsertBankSwitches(ws);
        ASSERT_EQ(faults.size(), 1u) << chain[1];
        EXPECT_NE(faults[0].find("Line 1"), std::string::npos);
    }
    // An IRP row always goes before the skip.
    listing({"MOVLW  ARR", "DECFSZ AUX, F", "MOVWF  INDF"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVLW  ARR", "BCF    STATUS, RP1", "BSF    STATUS, IRP",
                               "DECFSZ AUX, F", "MOVWF  INDF"}));
}

TEST_F(BankPass, EmptyAfterDroppingSwitches) {
    listing({"BSF    STATUS, RP0", "; Bank handler"});
    InsertBankSwitches(ws);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_TRUE(IsLabelRow("LOOP1"));
    EXPECT_TRUE(IsLabelRow("ORG 0x04"));
    EXPECT_FALSE(IsLabelRow("  goto x"));
    EXPECT_FALSE(IsLabelRow("; comment"));
    EXPECT_TRUE(IsLabelRow("CALLBACK"));
}

// The switch rows from bank 0 on four banks.
Strings FromBank0(int bank) {
    switch (bank) {
        case 1: return {"BSF    STATUS, RP0"};
        case 2: return {"BSF    STATUS, RP1"};
        case 3: return {"BSF    STATUS, RP1", "BSF    STATUS, RP0"};
        default: return {};
    }
}

TEST_F(BankPass, FindsTheVariableTheOperandNames) {
    // Names that a pattern over the whole row mistakes for one another. A
    // variable listed early wins any such mistake, so the decoys come first.
    ws.VarCount = 0;
    addVar(ws.VarTable, ws.VarCount, "F", 2, 0);
    addVar(ws.VarTable, ws.VarCount, "T", 0, 0);
    addVar(ws.VarTable, ws.VarCount, "T_1", 1, 0);
    addVar(ws.VarTable, ws.VarCount, "AUX_A", 3, 0);
    addVar(ws.VarTable, ws.VarCount, "K", 1, 0);  // a BYTE: K_H is not its byte
    addVar(ws.VarTable, ws.VarCount, "V", 2, 0);
    addVar(ws.VarTable, ws.VarCount, "N", 1, 0);
    addVar(ws.VarTable, ws.VarCount, "A", 0, 0);
    addVar(ws.VarTable, ws.VarCount, "W1", 1, 0, "WORD");
    addVar(ws.CompilerVars, ws.CompilerVarCount, "Qorvane_STATUS1", 1, 0);  // registered in mixed case
    const struct {
        const char* row;
        int bank;  // 0: no switch
    } cases[] = {
        {"INCF   A, F", 0},        // the destination is not the variable F
        {"MOVWF  T_1", 1},         // not T
        {"MOVWF  AUX_A", 3},       // not the compiler's AUX
        {"MOVWF  K_H", 0},         // no variable of that name
        {"MOVWF  W1_L", 1},        // the low byte of a word
        {"BTFSS  V ,0", 2},        // a blank before the comma
        {"MOVF   N , W", 1},
        {"BSF    QORVANE_STATUS1, 3", 1},
        {"movwf  aux_a", 3},
        {"MOVWF  T_1 ; the counter", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        listing({c.row});
        EXPECT_TRUE(InsertBankSwitches(ws).empty());
        Strings want = FromBank0(c.bank);
        want.push_back(rows().back());
        EXPECT_EQ(rows(), want);
    }
    EXPECT_EQ(RegisterBankCode(ws, "MOVF   TRISB , W"), 31);
    EXPECT_EQ(RegisterBankCode(ws, "BCF    PORTB_1, 0"), 999);
}

TEST_F(BankPass, LabelsNamedLikeInstructionsRestateTheBank) {
    for (const char* label : {"CLRFLAGS", "COMFY", "CALLME", "NOPE", "GOTOEND", "RETURNED", "Btfscx", "MOVF_OK"}) {
        SCOPED_TRACE(label);
        EXPECT_TRUE(IsLabelRow(label));
        listing({"MOVWF  C", label, "MOVWF  C"});
        InsertBankSwitches(ws);
        EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", UpperCase(label), "BSF    STATUS, RP1",
                                   "BCF    STATUS, RP0", "MOVWF  C"}));
    }
    for (const char* row : {"CLRF   X", "CALL   ME", "nop", "RETURN", "  goto x", "PAGESEL (X)", "; CALLME", "RETFIE"})
        EXPECT_FALSE(IsLabelRow(row)) << row;
}

TEST_F(BankPass, AProcedureEntryRestatesTheBank) {
    ws.LineCount = 3;
    ws.ProgramLines[2].Kind = "Proc";
    ws.ProgramLines[2].Op4 = "Comfy";
    ws.ProgramLines[3].Kind = "Exp";
    listing({"MOVWF  C", "PAGESEL (SkipProc_Comfy)", "GOTO SkipProc_Comfy", "Comfy", "MOVWF  C"});
    for (int k : {2, 3, 4}) ws.AsmListing[k].Line = 2;
    ws.AsmListing[5].Line = 3;
    InsertBankSwitches(ws);
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", "PAGESEL (SKIPPROC_COMFY)", "GOTO SKIPPROC_COMFY",
                               "COMFY", "BSF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  C"}));
}

// Each skip instruction guarding a row of another bank whose register does
// not answer there: the skip inverted, a jump past the switch and the row,
// and a label after which the bits that differ are written again.
TEST_F(BankPass, SkipsAreTurnedAroundAJump) {
    ws.CodePages = 4;
    const struct {
        Strings in, out;
    } cases[] = {
        {{"BTFSC  A, 0", "MOVWF  B"},
         {"PAGESEL (BANKLAB1)", "BTFSS  A, 0", "GOTO   BANKLAB1", "BSF    STATUS, RP0", "MOVWF  B", "BANKLAB1",
          "BSF    STATUS, RP0"}},
        {{"BTFSS  A, 7", "INCF   C, F"},
         {"PAGESEL (BANKLAB1)", "BTFSC  A, 7", "GOTO   BANKLAB1", "BSF    STATUS, RP1", "INCF   C, F", "BANKLAB1",
          "BSF    STATUS, RP1"}},
        // INCFSZ and DECFSZ keep their form; RP0 is clear in bank 0, so the
        // BTFSC after them always skips the jump.
        {{"INCFSZ A, F", "MOVWF  C"},
         {"PAGESEL (BANKLAB1)", "INCFSZ A, F", "BTFSC  STATUS, RP0", "GOTO   BANKLAB1", "BSF    STATUS, RP1",
          "MOVWF  C", "BANKLAB1", "BSF    STATUS, RP1"}},
        // From bank 1 to bank 2 both bits change, and RP0 is set.
        {{"MOVWF  B", "DECFSZ B, W", "MOVWF  C"},
         {"BSF    STATUS, RP0", "MOVWF  B", "PAGESEL (BANKLAB1)", "DECFSZ B, W", "BTFSS  STATUS, RP0",
          "GOTO   BANKLAB1", "BSF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  C", "BANKLAB1",
          "BSF    STATUS, RP1", "BCF    STATUS, RP0"}},
        // Timer_Start on TMR1: the status byte in bank 0, PIE1 in bank 1.
        {{"BTFSC  Qorvane_STATUS1, 0", "BSF    PIE1, TMR1IE"},
         {"PAGESEL (BANKLAB1)", "BTFSS  QORVANE_STATUS1, 0", "GOTO   BANKLAB1", "BSF    STATUS, RP0",
          "BSF    PIE1, TMR1IE", "BANKLAB1", "BSF    STATUS, RP0"}},
        // PEEK's fixed-bit rows: the source bit in bank 0, the destination in bank 2.
        {{"CLRF   C", "BTFSC  A, 3", "INCF   C, F"},
         {"BSF    STATUS, RP1", "CLRF   C", "BCF    STATUS, RP1", "PAGESEL (BANKLAB1)", "BTFSS  A, 3",
          "GOTO   BANKLAB1", "BSF    STATUS, RP1", "INCF   C, F", "BANKLAB1", "BSF    STATUS, RP1"}},
        // A page selection waiting for its jump is selected again after the label.
        {{"PAGESEL (ENDIFLAB4)", "BTFSC  A, 0", "MOVWF  B", "GOTO   ENDIFLAB4"},
         {"PAGESEL (ENDIFLAB4)", "PAGESEL (BANKLAB1)", "BTFSS  A, 0", "GOTO   BANKLAB1", "BSF    STATUS, RP0",
          "MOVWF  B", "BANKLAB1", "BSF    STATUS, RP0", "PAGESEL (ENDIFLAB4)", "GOTO   ENDIFLAB4"}},
        // ... but not once its jump has come.
        {{"PAGESEL (ENDIFLAB4)", "GOTO   ENDIFLAB4", "BTFSC  A, 0", "MOVWF  B"},
         {"PAGESEL (ENDIFLAB4)", "GOTO   ENDIFLAB4", "PAGESEL (BANKLAB1)", "BTFSS  A, 0", "GOTO   BANKLAB1",
          "BSF    STATUS, RP0", "MOVWF  B", "BANKLAB1", "BSF    STATUS, RP0"}},
    };
    addVar(ws.CompilerVars, ws.CompilerVarCount, "Qorvane_STATUS1", 0, 0);
    ws.RegisterTable[++ws.RegisterCount] = {"PIE1", 0x8C, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in[0]);
        listing(c.in);
        EXPECT_TRUE(InsertBankSwitches(ws).empty());
        EXPECT_EQ(rows(), c.out);
    }
}

TEST_F(BankPass, JumpLabelsAreNumberedAfterThoseInTheListing) {
    ws.CodePages = 1;  // no page selection on a one-page device
    ws.RamBanks = 2;
    listing({"BTFSC  A, 0", "MOVWF  B", "BANKLAB7", "BTFSS  A, 0", "MOVWF  B"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BTFSS  A, 0", "GOTO   BANKLAB8", "BSF    STATUS, RP0", "MOVWF  B", "BANKLAB8",
                               "BSF    STATUS, RP0", "BANKLAB7", "BSF    STATUS, RP0", "BCF    STATUS, RP0",
                               "BTFSC  A, 0", "GOTO   BANKLAB9", "BSF    STATUS, RP0", "MOVWF  B", "BANKLAB9",
                               "BSF    STATUS, RP0"}));
}

// A listing the pass has switched before (a second compile without a replay)
// keeps its jump and only has its switches written again.
TEST_F(BankPass, ASwitchedListingPassesAgain) {
    ws.CodePages = 4;
    listing({"MOVWF  C", "INCFSZ A, F", "MOVWF  B"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    const Strings once = {"BSF    STATUS, RP1", "MOVWF  C", "BCF    STATUS, RP1", "PAGESEL (BANKLAB1)",
                          "INCFSZ A, F", "BTFSC  STATUS, RP0", "GOTO   BANKLAB1", "BSF    STATUS, RP0", "MOVWF  B",
                          "BANKLAB1", "BSF    STATUS, RP0"};
    EXPECT_EQ(rows(), once);
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BSF    STATUS, RP1", "MOVWF  C", "PAGESEL (BANKLAB1)", "BCF    STATUS, RP1",
                               "INCFSZ A, F", "BTFSC  STATUS, RP0", "GOTO   BANKLAB1", "BSF    STATUS, RP0",
                               "MOVWF  B", "BANKLAB1", "BCF    STATUS, RP1", "BSF    STATUS, RP0"}));
}

// Rows of the program's own that select a bank: the pass assumes the bank
// they leave, and where it cannot know it, the next row that needs a bank
// gets both bits.
TEST_F(BankPass, FollowsTheProgramsOwnBankRows) {
    ws.CodePages = 1;
    const struct {
        int banks;
        Strings in, out;
    } cases[] = {
        // The data sheets' way: bank 1 for a register, back to bank 0.
        {4,
         {"BSF STATUS,RP0", "MOVWF  TRISA", "BCF STATUS,RP0", "CLRF   TRISB"},
         {"BSF STATUS,RP0", "MOVWF  TRISA", "BCF STATUS,RP0", "BSF    STATUS, RP0", "CLRF   TRISB"}},
        // Any spacing and letter case; the bits by number.
        {4,
         {"  bsf   Status , 5 ", "MOVWF  B", "bcf status,rp0", "MOVWF  B"},
         {"BSF   STATUS , 5", "MOVWF  B", "BCF STATUS,RP0", "BSF    STATUS, RP0", "MOVWF  B"}},
        {4,
         {"BSF STATUS, 0x06", "MOVWF  C", "MOVWF  A"},
         {"BSF STATUS, 0X06", "MOVWF  C", "BCF    STATUS, RP1", "MOVWF  A"}},
        // STATUS written as a whole: the bank is not known.
        {4,
         {"MOVWF  STATUS", "MOVWF  A"},
         {"MOVWF  STATUS", "BCF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  A"}},
        {4,
         {"CLRF   STATUS", "MOVF   STATUS, W", "MOVWF  PORTB"},
         {"CLRF   STATUS", "MOVF   STATUS, W", "BCF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  PORTB"}},
        {4,
         {"SWAPF  STATUS, 1", "MOVWF  B"},
         {"SWAPF  STATUS, 1", "BCF    STATUS, RP1", "BSF    STATUS, RP0", "MOVWF  B"}},
        {4,
         {"INCF   STATUS, F", "CLRF   TRISB"},
         {"INCF   STATUS, F", "BCF    STATUS, RP1", "BSF    STATUS, RP0", "CLRF   TRISB"}},
        {4,  // without a destination the result goes to the register
         {"DECF   STATUS", "MOVWF  C"},
         {"DECF   STATUS", "BSF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  C"}},
        // Reads of STATUS and its other bits change nothing.
        {4,
         {"BSF    STATUS, RP0 ; bank 1", "MOVF   STATUS, W", "BTFSC  STATUS, Z", "BSF STATUS,IRP", "BCF    STATUS, C",
          "BCF STATUS,7", "MOVWF  B"},
         {"BSF    STATUS, RP0 ; BANK 1", "MOVF   STATUS, W", "BTFSC  STATUS, Z", "BSF STATUS,IRP", "BCF    STATUS, C",
          "BCF STATUS,7", "MOVWF  B"}},
        // A bank row that a skip may pass over.
        {4,
         {"BTFSC  A, 0", "BSF STATUS,RP0", "MOVWF  B"},
         {"BTFSC  A, 0", "BSF STATUS,RP0", "BCF    STATUS, RP1", "BSF    STATUS, RP0", "MOVWF  B"}},
        // A label or CALL writes no bank while it is not known.
        {4,
         {"MOVWF  STATUS", "LOOP", "CALL   MULU8", "MOVWF  C"},
         {"MOVWF  STATUS", "LOOP", "CALL   MULU8", "BSF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  C"}},
        // Rows with the bank handler off: their bank rows are followed and
        // nothing is written among them.
        {4,
         {"BSF STATUS,RP1;*", "MOVWF  A;*", "MOVWF  C"},
         {"BSF STATUS,RP1;*", "MOVWF  A;*", "MOVWF  C"}},
        {4,
         {"SWAPF  A, W;*", "MOVWF  STATUS;*", "MOVWF  A"},
         {"SWAPF  A, W;*", "MOVWF  STATUS;*", "BCF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  A"}},
        {4,
         {"BTFSS  A, 1;*", "BCF STATUS,RP0;*", "MOVWF  A"},
         {"BTFSS  A, 1;*", "BCF STATUS,RP0;*", "BCF    STATUS, RP1", "BCF    STATUS, RP0", "MOVWF  A"}},
        // Bits set one by one after STATUS was written make the bank known.
        {4,
         {"MOVWF  STATUS", "BSF STATUS,RP1", "BSF STATUS,RP0", "MOVWF  C"},
         {"MOVWF  STATUS", "BSF STATUS,RP1", "BSF STATUS,RP0", "BCF    STATUS, RP0", "MOVWF  C"}},
        // RP0 known alone: TRISB answers in bank 1 and in bank 3.
        {4,
         {"MOVWF  STATUS", "BSF STATUS,RP0", "CLRF   TRISB", "MOVWF  B"},
         {"MOVWF  STATUS", "BSF STATUS,RP0", "CLRF   TRISB", "BCF    STATUS, RP1", "BSF    STATUS, RP0", "MOVWF  B"}},
        // A skip turned around a jump from a bank not known: both bits on
        // both ways.
        {4,
         {"MOVWF  STATUS", "BTFSC  PORTZ, 0", "MOVWF  B"},
         {"MOVWF  STATUS", "BTFSS  PORTZ, 0", "GOTO   BANKLAB1", "BCF    STATUS, RP1", "BSF    STATUS, RP0", "MOVWF  B",
          "BANKLAB1", "BCF    STATUS, RP1", "BSF    STATUS, RP0"}},
        // Two banks: RP0 alone selects the bank.
        {2,
         {"BSF STATUS,RP0", "BSF STATUS,RP1", "MOVWF  B", "MOVWF  STATUS", "MOVWF  A"},
         {"BSF STATUS,RP0", "BSF STATUS,RP1", "MOVWF  B", "MOVWF  STATUS", "BCF    STATUS, RP0", "MOVWF  A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.front() + " / " + c.in.back());
        ws.RamBanks = c.banks;
        listing(c.in);
        EXPECT_TRUE(InsertBankSwitches(ws).empty());
        EXPECT_EQ(rows(), c.out);
    }
    // INCFSZ and DECFSZ are turned around a jump by testing RP0: not while
    // RP0 is not known.
    ws.RamBanks = 4;
    listing({"MOVWF  STATUS", "INCFSZ PORTZ, F", "MOVWF  B"});
    const auto faults = InsertBankSwitches(ws);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("\"INCFSZ PORTZ, F\""), std::string::npos) << faults[0];
}

// The switch rows the pass writes, by name.
const std::string kRp0On = "BSF    STATUS, RP0", kRp0Off = "BCF    STATUS, RP0", kRp1On = "BSF    STATUS, RP1",
                  kRp1Off = "BCF    STATUS, RP1";

// The rows in `in` with `between` put in place of the row "|".
Strings With(const Strings& in, const Strings& between) {
    Strings out;
    for (const std::string& r : in) {
        if (r == "|") out.insert(out.end(), between.begin(), between.end());
        else out.push_back(r);
    }
    return out;
}

// A skip guards the next instruction word: comments and empty rows between
// them change nothing of what the pass writes, and nothing it writes lands
// among them.
TEST_F(BankPass, RowsWithoutWordsAfterASkipStandAsIfTheSkipWereAdjacent) {
    ws.CodePages = 1;
    const struct {
        Strings in, out;
    } cases[] = {
        // STATUS answers in bank 0 too: the switch goes before the skip.
        {{"BSF STATUS,RP0", "BTFSS  STATUS, C", "|", "BSF    PORTB, 0"},
         {"BSF STATUS,RP0", kRp0Off, "BTFSS  STATUS, C", "|", "BSF    PORTB, 0"}},
        // A variable of bank 0 does not answer in bank 1: a jump around.
        {{"BTFSC  A, 0", "|", "MOVWF  B"},
         {"BTFSS  A, 0", "GOTO   BANKLAB1", "|", kRp0On, "MOVWF  B", "BANKLAB1", kRp0On}},
        {{"INCFSZ A, F", "|", "MOVWF  C"},
         {"INCFSZ A, F", "BTFSC  STATUS, RP0", "GOTO   BANKLAB1", "|", kRp1On, "MOVWF  C", "BANKLAB1", kRp1On}},
        // Skips in a chain, a skip guarding a skip: the switch before both.
        {{"BTFSC  STATUS, Z", "|", "BTFSS  STATUS, C", "|", "MOVWF  B"},
         {kRp0On, "BTFSC  STATUS, Z", "|", "BTFSS  STATUS, C", "|", "MOVWF  B"}},
        // The IRP row goes before the skip.
        {{"MOVLW  ARR", "DECFSZ AUX, F", "|", "MOVWF  INDF"},
         {kRp1On, "MOVLW  ARR", kRp1Off, "BSF    STATUS, IRP", "DECFSZ AUX, F", "|", "MOVWF  INDF"}},
        // A bank row of the program's own that the skip may pass over.
        {{"BTFSC  A, 0", "|", "BSF STATUS,RP0", "MOVWF  B"},
         {"BTFSC  A, 0", "|", "BSF STATUS,RP0", kRp1Off, kRp0On, "MOVWF  B"}},
    };
    const Strings betweens[] = {{"; NOTE"}, {""}, {";*"}, {"; NOTE", "", "#DEFINE LED PORTB,3"}};
    for (const Strings& between : betweens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.in[1] + " with " + between.front());
            listing(With(c.in, between));
            EXPECT_TRUE(InsertBankSwitches(ws).empty());
            EXPECT_EQ(rows(), With(c.out, between));
        }
        // A skip guarding a skip whose row needs a switch is still refused.
        listing(With({"BTFSC  A, 0", "|", "BTFSS  A, 1", "MOVWF  B"}, between));
        const auto faults = InsertBankSwitches(ws);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].rfind("Line 1  > A bank switch would stand between \"BTFSS  A, 1\"", 0), 0u) << faults[0];
    }
}

// A label between a skip and the word it guards is a jump target: a jump
// there may come from any bank, so the row's bank (or, for a row that needs
// none, the bank written again as after any label) is selected after the
// label, and the skip is turned around a jump past the label and the row.
TEST_F(BankPass, ALabelAfterASkipGetsItsBankRowsOutsideTheSkip) {
    ws.CodePages = 1;
    ws.LineCount = 2;
    ws.ProgramLines[2].Kind = "Label";
    const struct {
        Strings in, out;
    } cases[] = {
        {{"BTFSC  A, 0", "HERE", "INCF   B, F"},
         {"BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0On, "INCF   B, F", "BANKLAB1", kRp0On}},
        // The row of the skip's own bank, and a row that needs no bank: the
        // bank is written again after the label; both ways leave it selected.
        {{"BTFSC  A, 0", "HERE", "INCF   A, F", "MOVWF  A"},
         {"BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0Off, "INCF   A, F", "BANKLAB1", "MOVWF  A"}},
        {{"BTFSC  A, 0", "; NOTE", "HERE", "", "MOVLW  5"},
         {"BTFSS  A, 0", "GOTO   BANKLAB1", "; NOTE", "HERE", "", kRp1Off, kRp0Off, "MOVLW  5", "BANKLAB1"}},
        // INCFSZ keeps its form; the jump's test of RP0 is made before the label.
        {{"INCFSZ A, F", "HERE", "MOVWF  B"},
         {"INCFSZ A, F", "BTFSC  STATUS, RP0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0On, "MOVWF  B", "BANKLAB1",
          kRp0On}},
        // A call: after the label both ways write the bank again.
        {{"BTFSC  A, 0", "HERE", "CALL   MULU8", "MOVWF  A"},
         {"BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0Off, "CALL   MULU8", "BANKLAB1", kRp1Off, kRp0Off,
          "MOVWF  A"}},
        // A bank row of the program's own keeps what it wrote.
        {{"BTFSC  A, 0", "HERE", "BSF STATUS,RP0", "MOVWF  B"},
         {"BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0Off, "BSF STATUS,RP0", "BANKLAB1", kRp1Off, kRp0On,
          "MOVWF  B"}},
        // With the bank not known nothing is written for a row that needs
        // none; a row that needs a bank gets both bits after the label.
        {{"MOVWF  STATUS", "BTFSC  STATUS, Z", "HERE", "MOVLW  5", "MOVWF  A"},
         {"MOVWF  STATUS", "BTFSC  STATUS, Z", "HERE", "MOVLW  5", kRp1Off, kRp0Off, "MOVWF  A"}},
        {{"MOVWF  STATUS", "BTFSC  STATUS, Z", "HERE", "MOVWF  B"},
         {"MOVWF  STATUS", "BTFSS  STATUS, Z", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0On, "MOVWF  B", "BANKLAB1",
          kRp1Off, kRp0On}},
        // A label with the bank handler off is left to the program, as
        // everywhere: no jump target for the pass.
        {{"BTFSC  STATUS, Z", "HERE;*", "MOVWF  B"}, {kRp0On, "BTFSC  STATUS, Z", "HERE;*", "MOVWF  B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in[0] + " / " + c.in[c.in.size() - 2] + " / " + c.in.back());
        listing(c.in);
        for (int k = 1; k <= ws.AsmRowCount; ++k)
            if (ws.AsmListing[k].Text == "HERE") ws.AsmListing[k].Line = 2;
        const auto faults = InsertBankSwitches(ws);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_EQ(rows(), c.out);
    }
    // Two banks: RP0 alone.
    ws.RamBanks = 2;
    listing({"BTFSC  A, 0", "HERE", "MOVWF  B", "MOVLW  5"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp0On, "MOVWF  B", "BANKLAB1", kRp0On,
                               "MOVLW  5"}));
    ws.RamBanks = 4;
    // A label before a skip that a skip guards: no place for the bank rows.
    for (const Strings& in : {Strings{"BTFSC  A, 0", "HERE", "BTFSS  STATUS, C", "MOVLW  5"},
                              Strings{"MOVWF  STATUS", "BTFSC  A, 0", "HERE", "BTFSS  STATUS, C", "MOVWF  B"}}) {
        SCOPED_TRACE(in.back());
        listing(in);
        const auto faults = InsertBankSwitches(ws);
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("A bank switch would stand between \"BTFS"), std::string::npos) << faults[0];
    }
}

// A page selection is two words: a skip guards it with its jump or not at all.
TEST_F(BankPass, ASkipGuardsAPageSelectionWithItsJump) {
    ws.CodePages = 4;
    const struct {
        Strings in, out;
    } cases[] = {
        // The selection goes before the skip, which then guards the jump.
        {{"BTFSC  A, 0", "PAGESEL (DONE)", "GOTO   DONE"}, {"PAGESEL (DONE)", "BTFSC  A, 0", "GOTO   DONE"}},
        {{"BTFSS  A, 0", "PAGESEL (SUB)", "CALL   SUB", "MOVWF  A"},
         {"PAGESEL (SUB)", "BTFSS  A, 0", "CALL   SUB", kRp1Off, kRp0Off, "MOVWF  A"}},
        {{"BTFSC  A, 0", "; NOTE", "PAGESEL (DONE)", "", "; NOTE 2", "GOTO   DONE"},
         {"PAGESEL (DONE)", "BTFSC  A, 0", "; NOTE", "", "; NOTE 2", "GOTO   DONE"}},
        {{"DECFSZ A, F", "BTFSS  STATUS, Z", "PAGESEL(LOOP);*", "GOTO   LOOP;*"},
         {"PAGESEL(LOOP);*", "DECFSZ A, F", "BTFSS  STATUS, Z", "GOTO   LOOP;*"}},
        // Turned around a jump when a label stands after the skip.
        {{"BTFSC  A, 0", "HERE", "PAGESEL (DONE)", "GOTO   DONE"},
         {"PAGESEL (BANKLAB1)", "BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0Off, "PAGESEL (DONE)",
          "GOTO   DONE", "BANKLAB1"}},
        {{"BTFSC  A, 0", "HERE", "PAGESEL (SUB)", "CALL   SUB", "MOVWF  A"},
         {"PAGESEL (BANKLAB1)", "BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0Off, "PAGESEL (SUB)",
          "CALL   SUB", "BANKLAB1", kRp1Off, kRp0Off, "MOVWF  A"}},
        // A selection waiting for its jump before the skip is restored after
        // the label; the guarded one has had its jump.
        {{"PAGESEL (ENDIFLAB4)", "BTFSC  A, 0", "HERE", "PAGESEL (DONE)", "GOTO   DONE", "GOTO   ENDIFLAB4"},
         {"PAGESEL (ENDIFLAB4)", "PAGESEL (BANKLAB1)", "BTFSS  A, 0", "GOTO   BANKLAB1", "HERE", kRp1Off, kRp0Off,
          "PAGESEL (DONE)", "GOTO   DONE", "BANKLAB1", "PAGESEL (ENDIFLAB4)", "GOTO   ENDIFLAB4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in[0] + " / " + c.in[c.in.size() - 2] + " / " + c.in.back());
        listing(c.in);
        EXPECT_TRUE(InsertBankSwitches(ws).empty());
        EXPECT_EQ(rows(), c.out);
        // A selection before its skip stays there when the pass runs again.
        if (c.out[1] != c.in[0]) continue;
        EXPECT_TRUE(InsertBankSwitches(ws).empty());
        EXPECT_EQ(rows(), c.out);
    }
    // A selection whose jump is not the next word, a skip that reads the
    // page bits, a label between two skips: refused.
    for (const Strings& in : {Strings{"BTFSC  A, 0", "PAGESEL (IOLAB1)", "MOVLW  0", "GOTO   IOLAB1"},
                              Strings{"BTFSC  A, 0", "PAGESEL(DELAYLAB11);*", "MOVLW  5;*"},
                              Strings{"BTFSC  A, 0", "PAGESEL (DONE)", "GOTO   ELSEWHERE"},
                              Strings{"BTFSC  A, 0", "PAGESEL (DONE)", "HERE", "GOTO   DONE"},
                              Strings{"BTFSC  A, 0", "PAGESEL (DONE)"},
                              Strings{"BTFSC  PCLATH, 3", "PAGESEL (DONE)", "GOTO   DONE"},
                              Strings{"MOVWF  STATUS", "BTFSC  STATUS, Z", "HERE", "BTFSS  STATUS, C", "PAGESEL (DONE)",
                                      "GOTO   DONE"}}) {
        std::string trace;
        for (const std::string& row : in) trace += (trace.empty() ? "" : " / ") + row;
        SCOPED_TRACE(trace);
        listing(in);
        const auto faults = InsertBankSwitches(ws);
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.back().find("A page selection would stand between \"BTFS"), std::string::npos)
            << faults.back();
    }
    // On a one-page device there is no page selection to guard.
    ws.CodePages = 1;
    listing({"BTFSC  A, 0", "GOTO   DONE"});
    EXPECT_TRUE(InsertBankSwitches(ws).empty());
    EXPECT_EQ(rows(), (Strings{"BTFSC  A, 0", "GOTO   DONE"}));
}

// A callee may leave any bank: with both bits known before a call, both are
// written after it; with either not known, neither is assumed after it. The
// same holds for a label, where a jump may come from any bank.
TEST_F(BankPass, NothingOfABankPartlyKnownHoldsAfterACallOrALabel) {
    ws.CodePages = 1;
    ws.RegisterTable[++ws.RegisterCount] = {"TMR0", 1, 20};
    const struct {
        Strings in, out;
    } cases[] = {
        // RP1 not known, RP0 known: TMR0 answers in banks 0 and 2, but the
        // callee may return in bank 1.
        {{"BTFSC  A, 0", "BSF STATUS, RP1", "CALL   SUB", "MOVF   TMR0, W"},
         {"BTFSC  A, 0", "BSF STATUS, RP1", "CALL   SUB", kRp1Off, kRp0Off, "MOVF   TMR0, W"}},
        {{"BTFSC  A, 0", "BSF STATUS, RP1", "LOOP", "MOVF   TMR0, W"},
         {"BTFSC  A, 0", "BSF STATUS, RP1", "LOOP", kRp1Off, kRp0Off, "MOVF   TMR0, W"}},
        {{"BTFSC  A, 0", "BCF STATUS, RP0", "CALL   SUB", "MOVWF  C"},
         {"BTFSC  A, 0", "BCF STATUS, RP0", "CALL   SUB", kRp1On, kRp0Off, "MOVWF  C"}},
        // Both bits known: both written again, as before.
        {{"MOVWF  B", "CALL   SUB", "MOVF   TMR0, W"},
         {kRp0On, "MOVWF  B", "CALL   SUB", kRp1Off, kRp0On, kRp0Off, "MOVF   TMR0, W"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in[1] + " / " + c.in[2]);
        listing(c.in);
        EXPECT_TRUE(InsertBankSwitches(ws).empty());
        EXPECT_EQ(rows(), c.out);
    }
}

}  // namespace
