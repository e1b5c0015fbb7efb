// The Variables dialog's OK: the variable table from the five lists, its
// checks and messages, the stored lists and the variables list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/device_database.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

using namespace trell;
using Strings = std::vector<std::string>;

namespace {

struct Variables : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    Variables() { SetPicType(ws); }

    void ok(VariablesForm f) { VariablesOk(ws, f); }
    // Key:Type:Size of every entry.
    Strings table() const {
        Strings r;
        for (int i = 1; i <= ws.VarCount; ++i)
            r.push_back(ws.VarTable[i].Key + ":" + ws.VarTable[i].Type + ":" + std::to_string(ws.VarTable[i].Size));
        return r;
    }
    Strings messages() const {
        Strings r;
        for (const auto& m : ui.messages) r.push_back(m.text);
        return r;
    }
};

struct DeclarationCase {
    const char* what;
    VariablesForm boxes;
    Strings entries;
    Strings messages;
};

const DeclarationCase kCases[] = {
    {"blanks and empty items", {"a, b ,,c,"}, {"A:BYTE:0", "B:BYTE:0", "C:BYTE:0"}, {}},
    {"array", {"t(2)"}, {"T:BYTE:2", "T0:BYTE:0", "T1:BYTE:0", "T2:BYTE:0"}, {}},
    {"word array", {"", "w1(1)"}, {"W1:WORD:1", "W10:WORD:0", "W11:WORD:0"}, {}},
    {"real", {"", "", "", "", "x"}, {"X:BYTE:4", "X1:BYTE:0", "X2:BYTE:0", "X3:BYTE:0", "X4:BYTE:0"}, {}},
    {"box order", {"b", "w", "sb", "sw", "r"}, {"B:BYTE:0"}, {"Forbidden variable name: w"}},
    {"types by box", {"b", "wd", "sb", "sw", "r"},
     {"B:BYTE:0", "WD:WORD:0", "SB:SBYTE:0", "SW:SWORD:0", "R:BYTE:4", "R1:BYTE:0", "R2:BYTE:0", "R3:BYTE:0",
      "R4:BYTE:0"},
     {}},
    {"index 0", {"t(0)"}, {}, {"Incorrect index: t(0)"}},
    {"index not a number", {"t(n)"}, {}, {"Incorrect index: t(n)"}},
    {"index with a sign", {"t(-2)"}, {}, {"Incorrect index: t(-2)"}},
    {"index with a fraction", {"t(1.5)"}, {}, {"Incorrect index: t(1.5)"}},
    {"index beyond 16 bits", {"t(40000)"}, {}, {"Incorrect index: t(40000)"}},
    {"leading digit", {"1st"}, {}, {"Incorrect variable name: 1st"}},
    {"letters, digits and _ after the first letter", {"a_1,x$"}, {"A_1:BYTE:0"}, {"Incorrect variable name: x$"}},
    {"empty parentheses are a plain name, which holds no bracket", {"A()"}, {}, {"Incorrect variable name: A()"}},
    {"parenthesis first", {"(5)"}, {}, {"Incorrect variable name: (5)"}},
    {"W", {"w"}, {}, {"Forbidden variable name: w"}},
    {"W in the SWORD box", {"", "", "", "W"}, {}, {"Forbidden variable name: W"}},
    {"W as array head", {"w(5)"}, {}, {"Forbidden variable name: W(5)"}},
    {"word clashes with AUX1_L/_H", {"", "aux1"}, {}, {"Forbidden variable name: aux1"}},
    {"byte named like a compiler byte", {"AUX1_L"}, {}, {"Forbidden variable name: AUX1_L"}},
    {"array head named like a compiler byte", {"s0(3)"}, {}, {"Forbidden variable name: s0"}},
    {"array element named like a compiler byte", {"s(2)"}, {"S:BYTE:2"}, {"Forbidden variable name: s0"}},
    {"real byte named like a compiler byte", {"", "", "", "", "aux"}, {}, {"Forbidden variable name: aux"}},
    {"same name in two boxes", {"cnt", "CNT"}, {"CNT:BYTE:0"}, {"Duplicate variable name: CNT"}},
    {"real byte already declared", {"r2", "", "", "", "r"}, {"R2:BYTE:0", "R:BYTE:4", "R1:BYTE:0"},
     {"Duplicate variable name: r2"}},
    {"array element already declared", {"t1,t(2)"}, {"T1:BYTE:0", "T:BYTE:2", "T0:BYTE:0"},
     {"Duplicate variable name: t1"}},
    {"array head already declared", {"t,t(2)"}, {"T:BYTE:0"}, {"Duplicate variable name: t"}},
    // A byte variable named like a word variable's byte would share that byte.
    {"byte named like a word's high byte", {"V_H", "V"}, {"V_H:BYTE:0"}, {"Duplicate variable name: V"}},
    {"byte named like a word element's low byte", {"t0_L", "t(2)"}, {"T0_L:BYTE:0", "T:WORD:2"},
     {"Duplicate variable name: t0"}},
    {"byte named like a word array head's byte", {"t_h", "t(2)"}, {"T_H:BYTE:0"}, {"Duplicate variable name: t"}},
    {"sbyte after the word", {"", "cnt", "cnt_l"}, {"CNT:WORD:0"}, {"Duplicate variable name: cnt_l"}},
    {"sword named like a word's byte", {"", "v", "", "v_h"}, {"V:WORD:0"}, {"Duplicate variable name: v_h"}},
    {"array head named like a word's byte", {"", "v", "v_l(3)"}, {"V:WORD:0"}, {"Duplicate variable name: v_l"}},
    {"real named like a word's byte", {"", "v", "", "", "v_l"}, {"V:WORD:0"}, {"Duplicate variable name: v_l"}},
    // The bytes of a BYTE variable have no such names.
    {"byte beside byte", {"v,v_h"}, {"V:BYTE:0", "V_H:BYTE:0"}, {}},
    {"first fault ends every box", {"a,1b,c", "d"}, {"A:BYTE:0"}, {"Incorrect variable name: 1b"}},
    {"duplicate outside include mode", {"a,b,a"}, {"A:BYTE:0", "B:BYTE:0"}, {"Duplicate variable name: a"}},
    {"line breaks separate items", {"a\r\nb\nc\rd"}, {"A:BYTE:0", "B:BYTE:0", "C:BYTE:0", "D:BYTE:0"}, {}},
    {"a full table", {"a,t(498)"}, {"A:BYTE:0"}, {"Too many variables (the table holds 500 entries): t(498)"}},
};

TEST_F(Variables, Declarations) {
    for (const DeclarationCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        ok(c.boxes);
        EXPECT_EQ(table(), c.entries);
        EXPECT_EQ(messages(), c.messages);
        for (const auto& m : ui.messages) {
            EXPECT_EQ(m.title, "Error detected");
            EXPECT_EQ(m.icon, Ui::Icon::Warning);
        }
    }
}

// A comment typed after a declaration, or any other character than a letter,
// digit or _, would make a name no statement and no assembly row can use.
TEST_F(Variables, ANameHoldsLettersDigitsAndUnderscoresOnly) {
    const DeclarationCase cases[] = {
        {"a comment after the name", {"C ' counter"}, {}, {"Incorrect variable name: C'counter"}},
        {"after a declared name", {"a, C ' counter"}, {"A:BYTE:0"}, {"Incorrect variable name: C'counter"}},
        {"a dot in a WORD", {"", "w.1"}, {}, {"Incorrect variable name: w.1"}},
        {"a question mark in an SBYTE", {"", "", "s?"}, {}, {"Incorrect variable name: s?"}},
        {"a sign in an SWORD", {"", "", "", "q-1"}, {}, {"Incorrect variable name: q-1"}},
        {"a semicolon in a REAL", {"", "", "", "", "r;x"}, {}, {"Incorrect variable name: r;x"}},
        {"a REAL written as an array", {"", "", "", "", "r(2)"}, {}, {"Incorrect variable name: r(2)"}},
        {"an array head", {"t'x(3)"}, {}, {"Incorrect variable name: t'x"}},
        {"a letter beyond ASCII", {"t\xc3\xa9"}, {}, {"Incorrect variable name: t\xc3\xa9"}},
        {"a bracket inside", {"a(b"}, {}, {"Incorrect variable name: a(b"}},
        {"names that stay legal", {"a_1,B2,c_,Last_one(2)", "Cnt_H2"},
         {"A_1:BYTE:0", "B2:BYTE:0", "C_:BYTE:0", "LAST_ONE:BYTE:2", "LAST_ONE0:BYTE:0", "LAST_ONE1:BYTE:0",
          "LAST_ONE2:BYTE:0", "CNT_H2:WORD:0"},
         {}},
    };
    for (const DeclarationCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        ok(c.boxes);
        EXPECT_EQ(table(), c.entries);
        EXPECT_EQ(messages(), c.messages);
    }
    // Lines read from text refuse the faulty name alone, and the list keeps
    // it as typed (blanks dropped) to be corrected.
    ui.messages.clear();
    VariablesForm f{"a,C'counter,b"};
    VariablesOk(ws, f, DeclarationFaults::SkipItem);
    EXPECT_EQ(table(), (Strings{"A:BYTE:0", "B:BYTE:0"}));
    EXPECT_EQ(messages(), Strings{"Incorrect variable name: C'counter"});
    EXPECT_EQ(ws.ByteVarList, "a,C'counter,b");
}

TEST_F(Variables, TheFullTableIsReached) {
    ok({"t(498)"});
    EXPECT_EQ(ws.VarCount, 500);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Variables, ListsKeepTheWholeTextWithoutBlanks) {
    ok({"a, b ,,c,", " w 1", "", "\tq", "x\r\ny"});
    EXPECT_EQ(ws.ByteVarList, "a,b,,c,");
    EXPECT_EQ(ws.WordVarList, "w1");
    EXPECT_EQ(ws.SByteVarList, "");
    EXPECT_EQ(ws.SWordVarList, "q");
    EXPECT_EQ(ws.RealVarList, "x,y");

    // A fault keeps the faulty text: it comes back at the next OK.
    ok({"a,1b,c"});
    EXPECT_EQ(ws.ByteVarList, "a,1b,c");
    EXPECT_EQ(ws.WordVarList, "");
    ui.messages.clear();
    ok(VariablesFormFromLists(ws));
    EXPECT_EQ(messages(), Strings{"Incorrect variable name: 1b"});
}

TEST_F(Variables, EmptyBoxesEmptyEverything) {
    ok({"a", "b"});
    ok({});
    EXPECT_EQ(ws.VarCount, 0);
    EXPECT_TRUE(ws.VariableListRows.empty());
    EXPECT_EQ(ws.ByteVarList + ws.WordVarList + ws.SByteVarList + ws.SWordVarList + ws.RealVarList, "");
}

TEST_F(Variables, IncludeModeDropsRepeatedItems) {
    ws.IncludeMode = true;
    ok({"a,b,a"});
    EXPECT_EQ(table(), (Strings{"A:BYTE:0", "B:BYTE:0"}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.ByteVarList, "a,b");
}

TEST_F(Variables, CompilerNamesAreComparedWithoutCase) {
    ws.NeedsStatusByte = true;
    ws.NeedsTimerByte1 = true;
    ok({"qorvane_status1"});
    EXPECT_EQ(messages(), Strings{"Forbidden variable name: qorvane_status1"});
    ui.messages.clear();
    ok({"", "", "", "", "QORVANE_TIMER"});  // its byte 1 is the reload byte
    EXPECT_EQ(messages(), Strings{"Forbidden variable name: QORVANE_TIMER1"});
    ui.messages.clear();

    // The temporaries the listing uses are the program's at this moment.
    ws.MaxTemp = 3;
    ok({"s3"});
    EXPECT_EQ(messages(), Strings{"Forbidden variable name: s3"});
    ui.messages.clear();
    ws.MaxTemp = 0;
    ok({"s3"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Variables, VariablesListRows) {
    ok({"a,b,t(3)", "cnt", "", "", "x,y"});
    EXPECT_EQ(ws.VariableListRows,
              (Strings{"BYTE  a", "      b", "      t(3)", "WORD  cnt", "REAL  x", "      y"}));
    ok({"t(4),u", "", "sb,sc", "sw"});
    EXPECT_EQ(ws.VariableListRows, (Strings{"BYTE  t(4)", "      u", "SBYTE sb", "      sc", "SWORD sw"}));
    ok({"", "", "", "", "r"});
    EXPECT_EQ(ws.VariableListRows, (Strings{"REAL  r"}));
}

TEST_F(Variables, CompilingKeepsTheListRows) {
    ok({"a"});
    ws.Compiling = true;
    ok({"b,c"});
    EXPECT_EQ(ws.VariableListRows, Strings{"BYTE  a"});
    EXPECT_EQ(ws.VarCount, 2);
}

TEST_F(Variables, TextEditorModeTypesTheDeclarations) {
    ws.MainTag = "EDIT";
    ok({"a,b", "", "s", "", "x"});
    EXPECT_EQ(ui.editorText, "BYTE  a,b\r\nSBYTE s\r\nREAL  x\r\n");
    EXPECT_EQ(ws.VarCount, 8);
}

TEST_F(Variables, RepliesDuringReplaysToo) {
    ws.BatchMode = true;
    ok({"w"});
    EXPECT_EQ(messages(), Strings{"Forbidden variable name: w"});
    EXPECT_EQ(ws.BatchErrorCount, 0);
}

TEST_F(Variables, OkAllocatesRam) {
    ok({"a", "cnt"});
    EXPECT_EQ(ws.VarTable[1].Bank, 0);
    ASSERT_GE(ws.EquCount, 9);
    EXPECT_EQ(ws.EquList[7].Name, "A");
    EXPECT_EQ(ws.EquList[7].Address, "0x26");
    EXPECT_EQ(ws.EquList[8].Name, "CNT_H");
    EXPECT_EQ(ws.EquList[9].Address, "0x28");
}

TEST(VariablesForm, ClearAndFromLists) {
    Workspace ws = MakeWorkspace();
    ws.ByteVarList = "a";
    ws.RealVarList = "x";
    VariablesForm f = VariablesFormFromLists(ws);
    EXPECT_EQ(f.txt1, "a");
    EXPECT_EQ(f.txt5, "x");
    VariablesClear(f);
    EXPECT_EQ(f.txt1 + f.txt2 + f.txt3 + f.txt4 + f.txt5, "");
    EXPECT_EQ(ws.ByteVarList, "a");
}

}  // namespace
