// SetPort, PortOut, PinHigh, PinLow, PortRd and PinRd: recorded lines and
// rows, faulty lines, label numbers, the modes of the recording frame, the
// dialogs' forms and their loaders, and the round trip through a project file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/device_database.h"
#include "core/display.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/ports_analog/io_statements.h"
#include "support/declare_variables.h"
#include "support/temp_folder.h"
#include "support/test_statements.h"
#include "support/typed_entry.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Program : StatementTest {
    void SetUp() override {
        DeclareVariable(ws, "Flag", "BYTE");
        DeclareVariable(ws, "Count", "BYTE");
        DeclareVariable(ws, "Total", "WORD");
        DeclareVariable(ws, "w", "WORD");
    }
};

TEST_F(Program, LinesAndRowsOfEachStatement) {
    struct Case {
        const char* keyword;
        const char* operands;  // as the recogniser passes them: blanks out
        const char* text;
        Strings ops;           // Op1 .. Op3
        Strings rows;
    };
    const std::vector<Case> cases = {
        {"SETPORT", "A,%000000", "     SetPort A , %000000", {"A", "%000000", ""}, {"MOVLW  B'000000'", "MOVWF  TRISA"}},
        {"SETPORT", "b,$f0", "     SetPort b , $f0", {"b", "$f0", ""}, {"MOVLW  0XF0", "MOVWF  TRISB"}},
        {"SETPORT", "a,%00001111", "     SetPort a , %00001111", {"a", "%00001111", ""},
         {"MOVLW  B'00001111'", "MOVWF  TRISA"}},
        {"PORTOUT", "C,255", "     PortOut C , 255", {"C", "255", ""}, {"MOVLW  255", "MOVWF  PORTC"}},
        {"PORTOUT", "d,Count", "     PortOut d , Count", {"d", "Count", ""}, {"MOVF   COUNT, W", "MOVWF  PORTD"}},
        {"PORTOUT", "B,w_h", "     PortOut B , w_h", {"B", "w_h", ""}, {"MOVF   W_H, W", "MOVWF  PORTB"}},
        {"PINHIGH", "B,3", "     PinHigh B , 3", {"B", "3", ""}, {"BSF    PORTB, 3"}},
        {"PINHIGH", "b,%11", "     PinHigh b , %11", {"b", "%11", ""}, {"BSF    PORTB, B'11'"}},
        {"PINHIGH", "A,5", "     PinHigh A , 5", {"A", "5", ""}, {"BSF    PORTA, 5"}},
        {"PINLOW", "e,$2", "     PinLow e , $2", {"e", "$2", ""}, {"BCF    PORTE, 0X2"}},
        {"PORTRD", "A,Flag", "     PortRd A , Flag", {"A", "Flag", ""}, {"MOVF   PORTA, W", "MOVWF  FLAG"}},
        {"PORTRD", "A,total_l", "     PortRd A , total_l", {"A", "total_l", ""}, {"MOVF   PORTA, W", "MOVWF  TOTAL_L"}},
        {"PINRD", "C,7,Flag", "     PinRd C , 7 , Flag", {"C", "7", "Flag"},
         {"PAGESEL (IOLAB1)", "MOVLW  0", "BTFSS  PORTC, 7", "GOTO   IOLAB1", "MOVLW  1", "IOLAB1", "MOVWF  FLAG"}},
        {"PINRD", "b,%10,Total_H", "     PinRd b , %10 , Total_H", {"b", "%10", "Total_H"},
         {"PAGESEL (IOLAB1)", "MOVLW  0", "BTFSS  PORTB, B'10'", "GOTO   IOLAB1", "MOVLW  1", "IOLAB1",
          "MOVWF  TOTAL_H"}},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        DeclareVariable(w, "Flag", "BYTE");
        DeclareVariable(w, "Count", "BYTE");
        DeclareVariable(w, "Total", "WORD");
        DeclareVariable(w, "w", "WORD");
        EnterTyped(w, ByKeyword(c.keyword), c.operands);
        ASSERT_EQ(w.LineCount, 1) << c.operands;
        const ProgramLine& l = w.ProgramLines[1];
        EXPECT_EQ(l.Kind, ByKeyword(c.keyword).kind());
        EXPECT_EQ(l.Text, c.text);
        EXPECT_EQ((Strings{l.Op1, l.Op2, l.Op3}), c.ops) << c.text;
        EXPECT_EQ(l.Op4, std::string(c.keyword) == "PINRD" ? "1" : "") << c.text;
        EXPECT_EQ(RowTexts(w), c.rows) << c.text;
        EXPECT_TRUE(u.messages.empty()) << c.text;
    }
}

TEST_F(Program, PinRdWorkedExampleAndConsecutiveLabels) {
    ws.LabelCounter = 4;
    EnterTyped(ws, ByKeyword("PINRD"), "C,7,Flag");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "5");
    EXPECT_EQ(ws.LabelCounter, 5);
    EXPECT_EQ(ws.CurrentLabel, 5);
    EnterTyped(ws, ByKeyword("PINRD"), "C,6,Flag");
    EXPECT_EQ(ws.ProgramLines[2].Op4, "6");
    EXPECT_EQ(RowTexts(ws)[5], "IOLAB5");
    EXPECT_EQ(RowTexts(ws)[12], "IOLAB6");
}

TEST_F(Program, OnePageDeviceDropsThePageSelection) {
    device("16F628");
    EnterTyped(ws, ByKeyword("PINRD"), "B,0,Flag");
    EXPECT_EQ(RowTexts(ws),
              (Strings{"MOVLW  0", "BTFSS  PORTB, 0", "GOTO   IOLAB1", "MOVLW  1", "IOLAB1", "MOVWF  FLAG"}));
}

TEST_F(Program, FaultyLinesStayRecordedAsTyped) {
    struct Case {
        const char* keyword;
        const char* line;      // as typed
        const char* operands;  // as the recogniser passes them: blanks out
        Strings messages;
    };
    const std::vector<Case> cases = {
        {"SETPORT", "SetPort A, 64", "A,64", {"Number out of range. (0..63)"}},
        {"SETPORT", "SetPort  B ,99999999999", "B,99999999999", {"Number out of range. (0..255)"}},
        {"SETPORT", "SetPort F, 1", "F,1", {"Wrong Port: F"}},
        {"PORTOUT", "PortOut A, %102", "A,%102", {"Incorrect binary format."}},
        {"PORTOUT", "PortOut A, $fg", "A,$fg", {"Incorrect hex format."}},
        {"PORTOUT", "PortOut B, Nothing", "B,Nothing", {"Variable name not defined."}},
        {"PINHIGH", "PinHigh", "", {"Bad Port or bit parameters."}},
        {"PINHIGH", "PinHigh A, 3, 4", "A,3,4", {"Nothing may follow the pin: 4"}},
        {"PINLOW", "PinLow A, 6", "A,6", {"Incorrect number of pins. Port A has 6 pins"}},
        {"PORTRD", "PortRd A, 5", "A,5", {"Variable name not defined."}},
        {"PORTRD", "PortRd A, Total", "A,Total", {"Variable must be BYTE or SBYTE type."}},
        {"PINRD", "PinRd C, 7", "C,7", {"Bad Port or bit parameters."}},
        {"PINRD", "PinRd E, 3, Total", "E,3,Total",
         {"Incorrect number of pins. Port E has 3 pins", "Variable must be BYTE or SBYTE type."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        DeclareVariable(w, "Flag", "BYTE");
        DeclareVariable(w, "Total", "WORD");
        EnterTyped(w, ByKeyword(c.keyword), c.operands, c.line);
        ASSERT_EQ(w.LineCount, 1);
        EXPECT_EQ(w.ProgramLines[1].Text, "     " + std::string(c.line) + "      <<< Error in Basic line.");
        EXPECT_EQ(RowTexts(w), (Strings{std::string("; Error in Basic line :      ") + c.line}));
        EXPECT_EQ(Messages(u), c.messages);
    }
}

TEST_F(Program, PortRdRefusesAPortTheDeviceLacks) {
    device("16F876");  // ports A to C
    EnterTyped(ws, ByKeyword("PORTRD"), "E,Flag", "PortRd E, Flag");
    EXPECT_EQ(Messages(ui), (Strings{"Compiler Error - P1: the device has no port E"}));
    EXPECT_EQ(ws.ProgramLines[1].Text, "     PortRd E, Flag      <<< Error in Basic line.");
}

TEST_F(Program, AFailedPinRdStillUsesUpItsLabelNumber) {
    EnterTyped(ws, ByKeyword("PINRD"), "E,3,Flag");
    EnterTyped(ws, ByKeyword("PINRD"), "E,2,Flag");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "1");
    EXPECT_EQ(ws.ProgramLines[2].Op4, "2");
    EXPECT_EQ(RowTexts(ws).back(), "MOVWF  FLAG");
    EXPECT_EQ(RowTexts(ws)[RowTexts(ws).size() - 2], "IOLAB2");
}

TEST_F(Program, EditLineOfPinRdKeepsItsLabel) {
    ws.LabelCounter = 4;
    EnterTyped(ws, ByKeyword("PINRD"), "C,7,Flag");
    ws.LabelCounter = 17;
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto& f = static_cast<IOForm&>(*s.form);
    EXPECT_EQ(f.txt1, "C,7,Flag");
    EXPECT_EQ(f.selectedPort, 3);
    EXPECT_EQ(f.selectedPin, 8);
    EXPECT_EQ(f.variableText(), "Flag");
    f.txt1 = "C, 6, Count";
    s.statement->ok(ws, f);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     PinRd C , 6 , Count");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "5");
    EXPECT_EQ(ws.LabelCounter, 17);
    EXPECT_EQ(RowTexts(ws), (Strings{"PAGESEL (IOLAB5)", "MOVLW  0", "BTFSS  PORTC, 6", "GOTO   IOLAB5", "MOVLW  1",
                                     "IOLAB5", "MOVWF  COUNT"}));
}

TEST_F(Program, EditLineOfAVanishedVariableSelectsNothingAndOkReportsIt) {
    EnterTyped(ws, ByKeyword("PORTRD"), "A,Gone");
    ui.messages.clear();
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto& f = static_cast<IOForm&>(*s.form);
    EXPECT_EQ(f.selectedPort, 1);
    EXPECT_EQ(f.selectedVariable, -1);
    s.statement->ok(ws, f);
    EXPECT_EQ(Messages(ui), (Strings{"Variable name not defined."}));
}

TEST_F(Program, TextEditorModeTypesTheTextAndTakesNoLabel) {
    ws.MainTag = "EDIT";
    for (const char* k : {"PINRD", "SETPORT", "PINHIGH"}) {
        const Statement& st = ByKeyword(k);
        auto form = st.newForm(ws);
        static_cast<IOForm&>(*form).txt1 = "B, 3, Flag";
        st.ok(ws, *form);
    }
    EXPECT_EQ(ui.editorText, "PinRd B, 3, Flag\r\nSetPort B, 3, Flag\r\nPinHigh B, 3, Flag\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
}

TEST_F(Program, IncludeModeEmitsWithoutALine) {
    ws.IncludeMode = true;
    EnterTyped(ws, ByKeyword("PINLOW"), "B,2");
    EnterTyped(ws, ByKeyword("PINRD"), "B,2,Flag");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.LabelCounter, 1);
    EXPECT_EQ(RowTexts(ws).front(), "BCF    PORTB, 2");
    EXPECT_EQ(RowTexts(ws).size(), 8u);
    ws.SkipStatement = true;
    EnterTyped(ws, ByKeyword("PINRD"), "B,2,Flag");
    EXPECT_EQ(ws.LabelCounter, 1);
    EXPECT_EQ(RowTexts(ws).size(), 8u);
}

TEST_F(Program, InsertedLineGoesToTheSelectedLine) {
    EnterTyped(ws, ByKeyword("PINHIGH"), "B,1");
    EnterTyped(ws, ByKeyword("PINHIGH"), "B,3");
    ws.SelectedLine = 2;
    ws.BasicListIndex = 2;
    InsertLine(ws);
    EnterTyped(ws, ByKeyword("PINLOW"), "B,2");
    EXPECT_EQ(Texts(ws), (Strings{"     PinHigh B , 1", "     PinLow B , 2", "     PinHigh B , 3"}));
    EXPECT_EQ(Rows(ws), (Strings{"1:BSF    PORTB, 1", "2:BCF    PORTB, 2", "3:BSF    PORTB, 3"}));
}

// ---- The dialogs' forms ----

std::unique_ptr<IOForm> Load(const Workspace& ws, IOStatementType t) { return LoadIOForm(ws, t); }

TEST_F(Program, PortOptionsAndCaptionsFollowTheDevice) {
    auto f = Load(ws, IOStatementType::SetPort);
    EXPECT_EQ(f->visiblePorts, 5);
    EXPECT_EQ(f->label2, "Port={A,B,C,D,E}");
    EXPECT_EQ(f->label6, "Type: PIC16F877");
    EXPECT_EQ(f->label4, "SetPort  Port,Pin");
    EXPECT_EQ(f->label3, "Pin={value,variable}");
    device("16F84");
    f = Load(ws, IOStatementType::PinRd);
    EXPECT_EQ(f->visiblePorts, 2);
    EXPECT_EQ(f->label2, "Port={A,B}");
    EXPECT_EQ(f->label4, "PinRd  Port,Pin,Variable");
    EXPECT_EQ(f->label3, "Pin=value");
    EXPECT_EQ(f->label10, "Variable=variable");
    EXPECT_EQ(f->visiblePins, 8);
    f->clickPort(1);
    EXPECT_EQ(f->visiblePins, 5);
}

TEST_F(Program, PinPatternsOfSetPortAndPortOut) {
    auto s = Load(ws, IOStatementType::SetPort);
    s->clickPort(1);
    EXPECT_EQ(s->txt1, "A, %111111");
    EXPECT_EQ(s->visiblePins, 6);
    s->clickPort(2);
    s->setPin(1, true);
    s->setPin(2, true);
    EXPECT_EQ(s->txt1, "B, %11111100");
    EXPECT_EQ(s->lblInOut[0], "Output");
    EXPECT_EQ(s->lblInOut[2], "Input");
    s->clickPort(5);
    EXPECT_EQ(s->txt1, "E, %100");

    auto p = Load(ws, IOStatementType::PortOut);
    p->clickPort(2);
    p->setPin(1, true);
    p->setPin(2, true);
    EXPECT_EQ(p->txt1, "B, %00000011");
    EXPECT_EQ(p->lblInOut[0], "");
}

TEST_F(Program, VariableChoiceAndPinBoxesShareTheTextBox) {
    auto s = Load(ws, IOStatementType::SetPort);
    s->clickPort(1);
    s->setPin(3, true);
    const auto& items = s->variables;
    const auto count = std::find(items.begin(), items.end(), "Count") - items.begin();
    s->chooseVariable(static_cast<int>(count));
    EXPECT_EQ(s->txt1, "A, Count");
    EXPECT_FALSE(s->pinTicked[2]);
    EXPECT_EQ(s->lblInOut[2], "Input");
    s->setPin(1, true);
    EXPECT_EQ(s->txt1, "A, %111110");
    s->clickPort(1);
    EXPECT_EQ(s->txt1, "A, Count");
}

TEST_F(Program, VariableListAndClear) {
    Workspace w = MakeWorkspace();
    DeclareVariable(w, "Count", "BYTE");
    DeclareVariable(w, "Total", "WORD");
    DeclareArray(w, "Buf", "BYTE", 3);
    DeclareReal(w, "R");
    for (IOStatementType t : {IOStatementType::SetPort, IOStatementType::PortRd, IOStatementType::PinRd}) {
        auto f = Load(w, t);
        EXPECT_EQ(f->variables, (Strings{"Buf", "Buf0", "Buf1", "Buf2", "Buf3", "Count", "R", "R1", "R2", "R3", "R4",
                                         "Total_H", "Total_L"}));
        f->clickPort(2);
        f->chooseVariable(5);
        f->clear(w);
        EXPECT_EQ(f->variables, (Strings{"Buf0", "Buf1", "Buf2", "Buf3", "Count", "R1", "R2", "R3", "R4", "Total_H",
                                         "Total_L"}));
        EXPECT_EQ(f->selectedPort, 0);
        EXPECT_EQ(f->selectedVariable, -1);
        EXPECT_EQ(f->PortChoice, "");
        EXPECT_EQ(f->txt1, "");
    }
    EXPECT_TRUE(Load(w, IOStatementType::PinHigh)->variables.empty());
}

TEST_F(Program, PinHighClearKeepsTheRememberedPort) {
    auto f = Load(ws, IOStatementType::PinHigh);
    f->clickPort(2);
    f->clickBit(4);
    EXPECT_EQ(f->txt1, "B, 3");
    f->clear(ws);
    EXPECT_EQ(f->txt1, "");
    EXPECT_EQ(f->selectedPort, 0);
    f->clickBit(3);
    EXPECT_EQ(f->txt1, "B, 2");
}

TEST_F(Program, ReadDialogsBuildTheirText) {
    auto r = Load(ws, IOStatementType::PinRd);
    r->clickPort(3);
    r->clickBit(8);
    const auto& items = r->variables;
    r->chooseVariable(static_cast<int>(std::find(items.begin(), items.end(), "Flag") - items.begin()));
    EXPECT_EQ(r->txt1, "C, 7, Flag");
    auto p = Load(ws, IOStatementType::PortRd);
    p->clickPort(1);
    EXPECT_EQ(p->txt1, "A, ");
    p->chooseVariable(0);
    EXPECT_EQ(p->txt1, "A, " + p->variables[0]);
}

// Edit Line: the loader sets the controls, the text box keeps the stored operands.
TEST_F(Program, EditLineLoadsTheControls) {
    EnterTyped(ws, ByKeyword("SETPORT"), "A,%110000");
    EnterTyped(ws, ByKeyword("PORTOUT"), "B,$F0");
    EnterTyped(ws, ByKeyword("PINHIGH"), "A,7");
    EnterTyped(ws, ByKeyword("PORTOUT"), "B,%10");
    ui.messages.clear();

    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto* f = static_cast<IOForm*>(s.form.get());
    EXPECT_EQ(f->txt1, "A,%110000");
    EXPECT_EQ(f->selectedPort, 1);
    EXPECT_EQ(f->pinTicked, (std::array<bool, 8>{true, true, true, true, false, false, false, false}));
    EXPECT_EQ(f->lblInOut[3], "Output");
    EXPECT_EQ(f->lblInOut[4], "Input");
    CancelStatement(ws);

    ws.BasicListIndex = 2;
    s = EditLine(ws, StandardStatements());
    f = static_cast<IOForm*>(s.form.get());
    EXPECT_EQ(f->txt1, "B,$F0");
    EXPECT_EQ(f->selectedPort, 2);
    EXPECT_EQ(f->pinTicked, (std::array<bool, 8>{}));
    EXPECT_EQ(f->selectedVariable, -1);
    CancelStatement(ws);

    // A hidden pin option is selected all the same; OK then reports the pin.
    ws.BasicListIndex = 3;
    s = EditLine(ws, StandardStatements());
    f = static_cast<IOForm*>(s.form.get());
    EXPECT_EQ(f->visiblePins, 6);
    EXPECT_EQ(f->selectedPin, 8);
    s.statement->ok(ws, *f);
    EXPECT_EQ(Messages(ui), (Strings{"Incorrect number of pins. Port A has 6 pins"}));

    ws.BasicListIndex = 4;
    s = EditLine(ws, StandardStatements());
    f = static_cast<IOForm*>(s.form.get());
    EXPECT_EQ(f->pinTicked, (std::array<bool, 8>{false, true, false, false, false, false, false, false}));
    CancelStatement(ws);
}

// ---- Round trip ----

TEST_F(Program, EachLineSurvivesAProjectFile) {
    device("16F877");
    const std::vector<std::pair<const char*, const char*>> lines = {
        {"SETPORT", "b,%00001111"}, {"PORTOUT", "B,Count"}, {"PINHIGH", "b,$3"},  {"PINLOW", "B,3"},
        {"PORTRD", "B,total_l"},    {"PINRD", "B,%111,Flag"}, {"PINRD", "B,0,Flag"}, {"SETPORT", "A,64"},
    };
    ws.ByteVarList = "Flag,Count";
    ws.WordVarList = "Total,w";
    for (const auto& [k, ops] : lines) EnterTyped(ws, ByKeyword(k), ops);
    RefreshAssemblerList(ws);

    TempFolder folder;
    WriteBytes(folder.file("ports.bsc"), ProjectFileText(ws));
    RecordingUi ui2;
    Workspace again = MakeWorkspace(ui2);
    again.OpenFromCommandLine = true;
    again.CommandLineFile = folder.file("ports.bsc");
    NoFileDialogs dialogs;
    ASSERT_TRUE(OpenProgramFile(again, dialogs));
    ASSERT_EQ(again.LineCount, ws.LineCount);
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& a = ws.ProgramLines[i];
        const ProgramLine& b = again.ProgramLines[i];
        EXPECT_EQ(b.Kind, a.Kind) << i;
        EXPECT_EQ(b.Text, a.Text) << i;
        EXPECT_EQ((Strings{b.Op1, b.Op2, b.Op3, b.Op4}), (Strings{a.Op1, a.Op2, a.Op3, a.Op4})) << i;
    }
    EXPECT_EQ(Rows(again), Rows(ws));
}

}  // namespace

// The table is found by type, so a new statement may stand anywhere in it; each
// type has exactly one row.
// The types come from the statement table and the menu's descriptions, not
// from a list here: a port statement given a table row but no description (or
// the reverse) is named.
TEST(IOStatementTable, EachTypeHasOneRowFoundByItsType) {
    const std::vector<IOStatementInfo>& rows = AllIOStatements();
    std::set<std::string> described;
    for (const StatementDescription& d : IODescriptions()) {
        const auto* io = dynamic_cast<const IOStatement*>(d.statement.get());
        ASSERT_NE(io, nullptr) << d.keywords.front() << " is described with the port statements";
        EXPECT_TRUE(described.insert(io->kind()).second) << io->kind() << " is described twice";
    }
    for (const IOStatementInfo& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(&InfoOf(row.type), &row);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const IOStatementInfo& i) { return i.type == row.type; }),
                  1);
        EXPECT_EQ(described.count(row.kind), 1u) << row.kind << " has no row in IODescriptions()";
    }
    EXPECT_EQ(described.size(), rows.size());
}
