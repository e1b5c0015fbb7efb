// PEEK, POKE and SHIFT: loaders, recorded lines and rows, worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/peek_poke.h"
#include "statements/core/shift_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Result {
    std::string text, op1, op4;
    Strings rows, faults;
};

void Declare(Workspace& ws) {
    DeclareVariable(ws, "X", "BYTE");
    DeclareVariable(ws, "N", "BYTE");
    DeclareVariable(ws, "V", "BYTE");
    DeclareVariable(ws, "CNT", "BYTE");
    DeclareVariable(ws, "SB", "SBYTE");
    DeclareVariable(ws, "WD", "WORD");
    DeclareVariable(ws, "SW", "SWORD");
    DeclareArray(ws, "AR", "BYTE", 2);
}

// One statement in a fresh program on the 16F877, as a replay enters it.
Result Run(const char* keyword, const std::string& operands, int labelCounter = 0) {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    NewProgram(ws);
    Declare(ws);
    ws.LabelCounter = labelCounter;
    ws.BatchMode = true;
    Enter(ws, ByKeyword(keyword), operands);
    Result r;
    EXPECT_EQ(ws.LineCount, 1);
    r.text = ws.ProgramLines[1].Text;
    r.op1 = ws.ProgramLines[1].Op1;
    r.op4 = ws.ProgramLines[1].Op4;
    r.rows = RowTexts(ws);
    r.faults = BatchErrors(ws);
    EXPECT_FALSE(ws.NoBankMark);
    return r;
}

struct Case {
    std::string operands;
    std::string text;  // statement text
    std::string op1;
    Strings rows;      // empty with faults: the error row
    Strings faults;    // messages, in order
};

void Check(const char* keyword, const std::vector<Case>& cases, bool labels) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(keyword) + " " + c.operands);
        const Result r = Run(keyword, c.operands, labels ? 11 : 0);
        EXPECT_EQ(r.op1, c.op1);
        EXPECT_EQ(r.op4, labels ? "12" : "");
        if (c.faults.empty()) {
            EXPECT_EQ(r.text, "     " + c.text);
            EXPECT_EQ(r.rows, c.rows);
            EXPECT_TRUE(r.faults.empty()) << r.faults.front();
        } else {
            EXPECT_EQ(r.text, "     " + c.text + "      <<< Error in Basic line.");
            EXPECT_EQ(r.rows, Strings{"; Error in Basic line :      " + c.text});
            Strings messages;
            for (const std::string& f : r.faults) messages.push_back(f.substr(f.find("  > ") + 4));
            EXPECT_EQ(messages, c.faults);
        }
    }
}

// The rows that pass a variable's address to a bit routine: its address in
// the bank from the literal, bit 7 from RP0, the ninth bit from RP1.
Strings VariableAddressRows(const std::string& name) {
    return {"MOVLW  " + name,          "BTFSC  STATUS, RP0;*", "IORLW  128;*", "BCF    STATUS, IRP;*",
            "BTFSC  STATUS, RP1;*",    "BSF    STATUS, IRP;*", "MOVWF  AUX1_H"};
}

Strings Join(std::initializer_list<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Peek, RowsOfEachForm) {
    Check("PEEK",
          {
              {"PORTB,All,X", "Peek PORTB, All, X", "PORTB,All,X", {"MOVF   PORTB, W", "MOVWF  X"}, {}},
              {"portb,all,x", "Peek PORTB, All, X", "PORTB,All,X", {"MOVF   PORTB, W", "MOVWF  X"}, {}},
              {"PORTB,3,X", "Peek PORTB, 3, X", "PORTB,3,X", {"CLRF   X", "BTFSC  PORTB, 3", "INCF   X"}, {}},
              {"WD_H,7,WD_L", "Peek WD_H, 7, WD_L", "WD_H,7,WD_L", {"CLRF   WD_L", "BTFSC  WD_H, 7", "INCF   WD_L"}, {}},
              {"AR1,All,SB", "Peek AR1, All, SB", "AR1,All,SB", {"MOVF   AR1, W", "MOVWF  SB"}, {}},
              {"PORTB,N,X", "Peek PORTB, N, X", "PORTB,N,X",
               Join({{"MOVF   N, W", "MOVWF  AUX", "MOVF   PORTB, W", "MOVWF  AUX1_L"}, VariableAddressRows("X"),
                     {"PAGESEL (BIT_READ)", "CALL   BIT_READ"}}),
               {}},
              // The destination is a variable byte, never a register.
              {"X,N,TRISB", "Peek X, N, TRISB", "X,N,TRISB", {}, {"Unknown variable: TRISB"}},
          },
          false);
}

TEST(Peek, FaultsKeepTheOperandsAsTyped) {
    Check("PEEK",
          {
              {"FOO,All,X", "Peek FOO, All, X", "FOO,All,X", {}, {"Unknown register or variable: FOO"}},
              {"PORTB,9,X", "Peek PORTB, 9, X", "PORTB,9,X", {}, {"Bit must be All, 0 to 7 or a variable: 9"}},
              {"PORTB,Q,X", "Peek PORTB, Q, X", "PORTB,Q,X", {}, {"Bit must be All, 0 to 7 or a variable: Q"}},
              {"PORTB,3,Y", "Peek PORTB, 3, Y", "PORTB,3,Y", {}, {"Unknown variable: Y"}},
              {"AR,All,X", "Peek AR, All, X", "AR,All,X", {}, {"Unknown register or variable: AR"}},
              {"", "Peek , , ", ",,", {},
               {"Register or variable must be selected.", "Bit must be All, 0 to 7 or a variable: ",
                "Variable must be selected."}},
              {"PORTB,All,X,Y", "Peek PORTB, All, X, Y", "PORTB,All,X,Y", {}, {"Nothing may follow the destination: Y"}},
              {"PORTB,3", "Peek PORTB, 3, ", "PORTB,3,", {}, {"Variable must be selected."}},
          },
          false);
}

TEST(Poke, RowsOfEachForm) {
    const Strings varBit = {"PAGESEL (LAB_POKE12)", "BTFSS  V, 0",  "GOTO   LAB_POKE12",        "BSF    PORTB, 3",
                            "PAGESEL (LAB_POKE_END12)", "GOTO   LAB_POKE_END12", "LAB_POKE12", "BCF    PORTB, 3",
                            "LAB_POKE_END12"};
    Check("POKE",
          {
              {"PORTB,X", "Poke PORTB, X", "PORTB, X", {"MOVF   X, W", "MOVWF  PORTB"}, {}},
              {"PORTB,%10100000", "Poke PORTB, %10100000", "PORTB, %10100000", {"MOVLW  B'10100000'", "MOVWF  PORTB"}, {}},
              {"portb,10100000", "Poke PORTB, %10100000", "PORTB, %10100000", {"MOVLW  B'10100000'", "MOVWF  PORTB"}, {}},
              {"PORTB,3,1", "Poke PORTB, 3, 1", "PORTB, 3, 1", {"BSF    PORTB, 3"}, {}},
              {"PORTB,3,0", "Poke PORTB, 3, 0", "PORTB, 3, 0", {"BCF    PORTB, 3"}, {}},
              {"PORTB,3,V", "Poke PORTB, 3, V", "PORTB, 3, V", varBit, {}},
              {"X,N,1", "Poke X, N, 1", "X, N, 1",
               Join({{"MOVF   N, W", "MOVWF  AUX"}, VariableAddressRows("X"),
                     {"MOVLW  1", "MOVWF  AUX2_L", "PAGESEL (BIT_WRITE)", "CALL   BIT_WRITE"}}),
               {}},
              {"SW_H,N,V", "Poke SW_H, N, V", "SW_H, N, V",
               Join({{"MOVF   N, W", "MOVWF  AUX"}, VariableAddressRows("SW_H"),
                     {"MOVF   V, W", "MOVWF  AUX2_L", "PAGESEL (BIT_WRITE)", "CALL   BIT_WRITE"}}),
               {}},
              {"TRISB,N,0", "Poke TRISB, N, 0", "TRISB, N, 0",
               {"MOVF   N, W", "MOVWF  AUX", "BCF    STATUS, IRP;*", "MOVLW  B'10000110'", "MOVWF  AUX1_H", "CLRW",
                "MOVWF  AUX2_L", "PAGESEL (BIT_WRITE)", "CALL   BIT_WRITE"},
               {}},
              // EEDATA lies above 0xFF: IRP set, the low 8 bits in the literal.
              {"EEDATA,N,1", "Poke EEDATA, N, 1", "EEDATA, N, 1",
               {"MOVF   N, W", "MOVWF  AUX", "BSF    STATUS, IRP;*", "MOVLW  B'00001100'", "MOVWF  AUX1_H", "MOVLW  1",
                "MOVWF  AUX2_L", "PAGESEL (BIT_WRITE)", "CALL   BIT_WRITE"},
               {}},
          },
          true);
}

TEST(Poke, FaultsKeepTheOperandsAsTyped) {
    Check("POKE",
          {
              {"PORTB,%1012", "Poke PORTB, %1012", "PORTB, %1012", {}, {"Poke data must be a variable or eight binary digits: %1012"}},
              {"PORTB,1010101", "Poke PORTB, 1010101", "PORTB, 1010101", {}, {"Poke data must be a variable or eight binary digits: 1010101"}},
              {"PORTB,9,1", "Poke PORTB, 9, 1", "PORTB, 9, 1", {}, {"Bit must be 0 to 7 or a variable: 9"}},
              {"PORTB,3,Q", "Poke PORTB, 3, Q", "PORTB, 3, Q", {}, {"Unknown variable: Q"}},
              {"FOO,X", "Poke FOO, X", "FOO, X", {}, {"Unknown register or variable: FOO"}},
              {"PORTB", "Poke PORTB, ", "PORTB, ", {}, {"Poke data must be a variable or eight binary digits: "}},
              {"", "Poke , ", ", ", {},
               {"Register or variable must be selected.", "Poke data must be a variable or eight binary digits: "}},
              {"PORTB,3,1,1", "Poke PORTB, 3, 1, 1", "PORTB, 3, 1, 1", {}, {"Nothing may follow the value: 1"}},
          },
          true);
}

TEST(Shift, RowsOfEachForm) {
    const Strings leftByte = {"BCF    STATUS, C", "RLF    CNT, F"};
    Check("SHIFT",
          {
              {" CNT, Left, 3", "Shift CNT, Left, 3", "CNT, Left, 3", Join({leftByte, leftByte, leftByte}), {}},
              {"CNT,left,1", "Shift CNT, Left, 1", "CNT, Left, 1", leftByte, {}},
              {" CNT, Left, 4", "Shift CNT, Left, 4", "CNT, Left, 4",
               {"MOVLW  4", "MOVWF  AUX", "LABSHIFT12", "BCF    STATUS, C", "RLF    CNT, F", "PAGESEL (LABSHIFT12)",
                "DECFSZ AUX, F", "GOTO   LABSHIFT12"},
               {}},
              {" CNT, Right, 2", "Shift CNT, Right, 2", "CNT, Right, 2",
               {"BCF    STATUS, C", "RRF    CNT, F", "BCF    STATUS, C", "RRF    CNT, F"}, {}},
              {" SB, Right, 1", "Shift SB, Right, 1", "SB, Right, 1", {"RLF    SB, W", "RRF    SB, F"}, {}},
              {" SB, Left, 16", "Shift SB, Left, 16", "SB, Left, 16",
               {"MOVLW  16", "MOVWF  AUX", "LABSHIFT12", "BCF    STATUS, C", "RLF    SB, F", "PAGESEL (LABSHIFT12)",
                "DECFSZ AUX, F", "GOTO   LABSHIFT12"},
               {}},
              {" WD, Left, 2", "Shift WD, Left, 2", "WD, Left, 2",
               {"BCF    STATUS, C", "RLF    WD_L, F", "RLF    WD_H, F", "BCF    STATUS, C", "RLF    WD_L, F",
                "RLF    WD_H, F"},
               {}},
              {" WD, Right, 3", "Shift WD, Right, 3", "WD, Right, 3",
               {"MOVLW  3", "MOVWF  AUX", "LABSHIFT12", "BCF    STATUS, C", "RRF    WD_H, F", "RRF    WD_L, F",
                "PAGESEL (LABSHIFT12)", "DECFSZ AUX, F", "GOTO   LABSHIFT12"},
               {}},
              {" SW, Right, 2", "Shift SW, Right, 2", "SW, Right, 2",
               {"RLF    SW_H, W", "RRF    SW_H, F", "RRF    SW_L, F", "RLF    SW_H, W", "RRF    SW_H, F",
                "RRF    SW_L, F"},
               {}},
              {" SW, Right, 5", "Shift SW, Right, 5", "SW, Right, 5",
               {"MOVLW  5", "MOVWF  AUX", "LABSHIFT12", "RLF   SW_H, W", "RRF   SW_H, F", "RRF   SW_L, F",
                "PAGESEL (LABSHIFT12)", "DECFSZ AUX, F", "GOTO  LABSHIFT12"},
               {}},
              {" SW, Right, N", "Shift SW, Right, N", "SW, Right, N",
               {"MOVF   N, W", "MOVWF  AUX", "LABSHIFT12", "RLF    SW_H, W", "RRF    SW_H, F", "RRF    SW_L, F",
                "PAGESEL (LABSHIFT12)", "DECFSZ AUX, F", "GOTO   LABSHIFT12"},
               {}},
              {" SW, Left, WD_H", "Shift SW, Left, WD_H", "SW, Left, WD_H",
               {"MOVF   WD_H, W", "MOVWF  AUX", "LABSHIFT12", "BCF    STATUS, C", "RLF    SW_L, F", "RLF    SW_H, F",
                "PAGESEL (LABSHIFT12)", "DECFSZ AUX, F", "GOTO   LABSHIFT12"},
               {}},
          },
          true);
}

TEST(Shift, FaultsKeepTheOperandsAsTyped) {
    Check("SHIFT",
          {
              {" CNT, Up, 2", "Shift CNT, Up, 2", "CNT, Up, 2", {}, {"Direction must be Left or Right: Up"}},
              {" CNT, Left, 20", "Shift CNT, Left, 20", "CNT, Left, 20", {}, {"Shift count must be 1 to 16 or a variable: 20"}},
              {" CNT, Left, 0", "Shift CNT, Left, 0", "CNT, Left, 0", {}, {"Shift count must be 1 to 16 or a variable: 0"}},
              {" FOO, Right, 1", "Shift FOO, Right, 1", "FOO, Right, 1", {}, {"Unknown variable: FOO"}},
              {" AR, Right, 1", "Shift AR, Right, 1", "AR, Right, 1", {}, {"Unknown variable: AR"}},
              // WD is offered whole as the variable to shift, not as a count.
              {" CNT, Left, WD", "Shift CNT, Left, WD", "CNT, Left, WD", {}, {"Shift count must be 1 to 16 or a variable: WD"}},
              {"", "Shift , , ", ", , ", {}, {"Variable must be selected.", "Direction must be Left or Right: "}},
              {" CNT, Left, 2, 3", "Shift CNT, Left, 2, 3", "CNT, Left, 2, 3", {}, {"Nothing may follow the shift count: 3"}},
          },
          true);
}

TEST(PeekPokeLists, VariableAndRegisterChoices) {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    NewProgram(ws);
    Declare(ws);
    EXPECT_EQ(VariableByteChoices(ws),
              (Strings{"AR0", "AR1", "AR2", "CNT", "N", "SB", "SW_H", "SW_L", "V", "WD_H", "WD_L", "X"}));
    const Strings regs = RegisterChoices(ws);
    EXPECT_EQ(std::count(regs.begin(), regs.end(), "INDF"), 1);
    EXPECT_EQ(std::count(regs.begin(), regs.end(), "STATUS"), 1);
    EXPECT_EQ(AddressLiteral(416), "B'10100000'");
    EXPECT_EQ(AddressLiteral(0x20), "B'00100000'");
    EXPECT_EQ(BitCaptions(ws, "STATUS")[5], "RP0");
    EXPECT_EQ(BitCaptions(ws, "")[0], "---");
    auto form = RegisteredKeyword("SHIFT").newForm(ws);
    const auto& sf = static_cast<const ShiftForm&>(*form);
    EXPECT_EQ(sf.shiftVariables, (Strings{"AR0", "AR1", "AR2", "CNT", "N", "SB", "SW", "V", "WD", "X"}));
    EXPECT_EQ(sf.Combo2, "1");
    ws.EditLineMode = true;
    EXPECT_EQ(static_cast<const ShiftForm&>(*ByKeyword("SHIFT").newForm(ws)).Combo2, "");
}

// A register chosen by the loader shows its bit names; changing the source
// unselects a fixed bit, so OK reports it.
TEST(PeekForm, ChangingTheSourceUnselectsTheBit) {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    NewProgram(ws);
    Declare(ws);
    const Statement& peek = ByKeyword("PEEK");
    auto form = peek.newForm(ws);
    peek.load(ws, *form, "STATUS,2,X");
    auto& f = static_cast<PeekForm&>(*form);
    EXPECT_EQ(f.bitCaptions[2], "Z");
    f.chooseRegister("PORTB");
    f.touched();
    peek.ok(ws, *form);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Peek PORTB, , X      <<< Error in Basic line.");
    ASSERT_EQ(u.messages.size(), 1u);
    EXPECT_EQ(u.messages[0].text, "Options must be selected.");
}

}  // namespace
