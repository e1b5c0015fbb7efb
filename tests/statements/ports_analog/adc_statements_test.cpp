// ADC_Config, ADC_On, ADC_Off, ADC_Start, ADC_Wait and ADC_Store: the
// conversion clock, the register values and rows, the loader's refusals and
// when they are reported, the port configuration table, the 8-bit converters
// of the 16F7x, the variable list, labels and the modes of the frame.
#include <gtest/gtest.h>

#include "core/device_database.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "statements/ports_analog/adc_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/typed_entry.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct ADCProgram : StatementTest {};

TEST(ConversionClock, ThresholdsAndTheRCOscillator) {
    struct Case {
        float mhz;
        bool rc;
        int bits;
    };
    for (const Case& c : {Case{0.5f, false, 0}, Case{1.25f, false, 0}, Case{1.3f, false, 64}, Case{5.0f, false, 64},
                          Case{5.5f, false, 128}, Case{20.0f, false, 128}, Case{1.0f, true, 192}, Case{20.0f, true, 192},
                          Case{4.0f, true, 192}})
        EXPECT_EQ(ConversionClockBits(c.mhz, c.rc), c.bits) << c.mhz << " " << c.rc;
}

TEST_F(ADCProgram, ConfigRowsOfTheWorkedCases) {
    struct Case {
        float mhz;
        bool rc;
        const char* operands;
        const char* text;
        Strings rows;
    };
    const std::vector<Case> cases = {
        {20.0f, false, "0,1,1,0,1", "     ADC_Config 0, 1, 1, 0, 1",
         {"MOVLW  129", "MOVWF  ADCON0", "MOVLW  128", "MOVWF  ADCON1", "BCF    PIR1, ADIF", "BSF    PIE1, ADIE",
          "BSF    INTCON, PEIE", "BSF    ADCON0, ADON"}},
        {4.0f, false, "2,1,0,14,0", "     ADC_Config 2, 1, 0, 14, 0",
         {"BCF    PIE1, ADIE", "MOVLW  81", "MOVWF  ADCON0", "MOVLW  14", "MOVWF  ADCON1", "BSF    ADCON0, ADON"}},
        {20.0f, true, "7,0,1,15,1", "     ADC_Config 7, 0, 1, 15, 1",
         {"MOVLW  248", "MOVWF  ADCON0", "MOVLW  143", "MOVWF  ADCON1", "BCF    PIR1, ADIF", "BSF    PIE1, ADIE",
          "BSF    INTCON, PEIE", "BCF    ADCON0, ADON"}},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        w.ClockMHz = c.mhz;
        w.RCOscillator = c.rc;
        Enter(w, ByKeyword("ADC_CONFIG"), c.operands);
        ASSERT_EQ(w.LineCount, 1);
        const ProgramLine& l = w.ProgramLines[1];
        EXPECT_EQ(l.Kind, "ADC_Config");
        EXPECT_EQ(l.Text, c.text);
        EXPECT_EQ((Strings{l.Op1, l.Op2, l.Op3, l.Op4}), (Strings{std::string(c.text).substr(16), "", "", ""}));
        EXPECT_EQ(RowTexts(w), c.rows) << c.operands;
        EXPECT_TRUE(u.messages.empty()) << c.operands;
    }
}

TEST_F(ADCProgram, TheInterruptEnableBitIsNamedByTheDevice) {
    device("16F84");
    Enter(ws, ByKeyword("ADC_CONFIG"), "0,1,1,0,1");
    EXPECT_EQ(RowTexts(ws)[6], "BSF    INTCON, EEIE");
}

// The loader's faults: reported once the line is recorded, which then reads
// as the dialog's options made it and is marked.
TEST_F(ADCProgram, RefusedConfigTextsAreKeptAsTypedAndMarked) {
    struct Case {
        const char* pic;
        const char* operands;  // as typed after the keyword
        const char* item;      // what the message says after the statement's sentence
    };
    const std::vector<Case> cases = {
        {"16F877", "0,1,1,7,1", "Port configuration must be one the device offers: 7"},
        {"16F877", "3, 0, 1, 16, 1", "Port configuration must be one the device offers: 16"},
        // Items are compared as texts.
        {"16F877", "0,1,01,0,1", "Result format must be 1 (right justified) or 0 (left justified): 01"},
        {"16F877", "0,x,1,0,1", "Power must be 1 (on) or 0 (off): x"},
        {"16F877", "0,1,1,0,2", "Interrupt must be 1 (on) or 0 (off): 2"},
        {"16F877", "0,1,1", "Port configuration must be one the device offers: "},
        {"16F877", "8,1,1,0,1", "Channel must be 0 to 7: 8"},
        {"16F876", "5, 1, 0, 14, 0", "Channel must be 0 to 4: 5"},  // five channels
        // The 8-bit converters have PCFG2:PCFG0 only.
        {"16F73", "0,1,0,8,1", "Port configuration must be one the device offers: 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        w.PicType = c.pic;
        SetPicType(w);
        Enter(w, ByKeyword("ADC_ON"), "");
        const std::string line = std::string("ADC_Config ") + c.operands;
        EnterTyped(w, ByKeyword("ADC_CONFIG"), Squeeze(c.operands), line);
        ASSERT_EQ(w.LineCount, 2);
        EXPECT_EQ(w.ProgramLines[2].Text, "     " + line + "      <<< Error in Basic line.");
        EXPECT_EQ(w.ProgramLines[2].Op1, c.operands);
        // The line before keeps its row; the faulty line has the error row only.
        EXPECT_EQ(Rows(w), (Strings{"1:BSF    ADCON0, ADON", "2:; Error in Basic line :      " + line}));
        EXPECT_EQ(Messages(u), (Strings{std::string(kADCConfigFault) + " " + c.item}));
        EXPECT_FALSE(w.LineErrorFlag);
    }
}

TEST_F(ADCProgram, ChannelRangeFollowsTheDevice) {
    device("16F877");
    Enter(ws, ByKeyword("ADC_CONFIG"), "5,1,1,0,1");
    EXPECT_EQ(ws.ProgramLines[1].Text, "     ADC_Config 5, 1, 1, 0, 1");
    // The 16F74 and the 16F77 have AN0 to AN7.
    for (const char* pic : {"16F74", "16F77"}) {
        device(pic);
        auto f = LoadADCConfigForm(ws);
        EXPECT_EQ(f->channelCount, 8) << pic;
        LoadADCConfigDialog(*f, "7,1,0,0,1");
        EXPECT_TRUE(f->heldFaults.empty()) << pic;
        EXPECT_EQ(f->channel, 7);
    }
    // Without a converter the channel item is not looked at.
    device("16F628");
    Enter(ws, ByKeyword("ADC_CONFIG"), "9,1,1,0,1");
    EXPECT_EQ(ws.ProgramLines[2].Text, "     ADC_Config 0, 1, 1, 0, 1");
    EXPECT_EQ(RowTexts(ws).size(), 16u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ADCProgram, PortConfigurationTableFollowsTheChannelCount) {
    auto f = LoadADCConfigForm(ws);  // 16F877
    EXPECT_EQ(f->Label4, "16F877");
    ASSERT_EQ(f->grid.columns, 11);
    ASSERT_EQ(f->grid.cells.size(), 16u);
    EXPECT_EQ(f->grid.cells[0], (Strings{"RA0 (AN0)", "RA1 (AN1)", "RA2 (AN2)", "RA3 (AN3)", "RA5 (AN4)", "RE0 (AN5)",
                                         "RE1 (AN6)", "RE2 (AN7)", "Vref+", "Vref-", ""}));
    EXPECT_EQ(f->grid.cells[8], (Strings{"Analog", "Analog", "Vref-", "Vref+", "Analog", "Analog", "Analog", "Analog",
                                         "RA3", "RA2", ""}));
    EXPECT_EQ(f->grid.cells[15], (Strings{"Analog", "Digital", "Vref-", "Vref+", "Digital", "Digital", "Digital",
                                          "Digital", "RA3", "RA2", ""}));
    EXPECT_EQ(f->grid.configs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    for (bool v : f->channelVisible) EXPECT_TRUE(v);
    EXPECT_TRUE(f->resultFormatEnabled);

    device("16F873");
    f = LoadADCConfigForm(ws);
    ASSERT_EQ(f->grid.columns, 7);
    EXPECT_EQ(f->grid.cells[0], (Strings{"RA0 (AN0)", "RA1 (AN1)", "RA2 (AN2)", "RA3 (AN3)", "RA5 (AN4)", "Vref+", "Vref-"}));
    EXPECT_EQ(f->grid.cells[4], (Strings{"Analog", "Analog", "Analog", "Vref+", "Analog", "RA3", "Vss"}));
    EXPECT_EQ(f->channelVisible, (std::array<bool, 8>{true, true, true, true, true, false, false, false}));

    device("16F628");
    f = LoadADCConfigForm(ws);
    EXPECT_EQ(f->grid.columns, 0);
    EXPECT_TRUE(f->grid.cells.empty());
    for (bool v : f->channelVisible) EXPECT_TRUE(v);
}

// The 16F73, 16F74, 16F76 and 16F77 convert to 8 bits in ADRES.
TEST_F(ADCProgram, EightBitConvertersGetRowsThatFitThem) {
    EXPECT_TRUE(HasEightBitConverter("16F74"));
    EXPECT_FALSE(HasEightBitConverter("16F874"));
    device("16F76");
    auto f = LoadADCConfigForm(ws);
    EXPECT_EQ(f->grid.configs, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(f->grid.cells.size(), 8u);
    EXPECT_FALSE(f->resultFormatEnabled);
    EXPECT_FALSE(f->rightJustified);
    EXPECT_EQ(f->operandText(), "0, 1, 0, 0, 1");
    DeclareVariable(ws, "Result", "WORD");
    ws.ClockMHz = 4.0f;
    Enter(ws, ByKeyword("ADC_CONFIG"), "4,1,1,4,0");
    Enter(ws, ByKeyword("ADC_STORE"), "Result");
    EXPECT_EQ(RowTexts(ws), (Strings{"BCF    PIE1, ADIE", "MOVLW  97", "MOVWF  ADCON0", "MOVLW  4", "MOVWF  ADCON1",
                                     "BSF    ADCON0, ADON", "MOVF   ADRES, W", "MOVWF  RESULT_L", "CLRF   RESULT_H"}));
}

TEST_F(ADCProgram, EightBitRowsAssembleOnTheirDevice) {
    BasicSession session("16F74", "Dovrin-1", {"", "Result", "", ""});
    Workspace& w = session.ws;
    w.BatchMode = true;
    Enter(w, ByKeyword("ADC_CONFIG"), "7,1,0,6,1");
    Enter(w, ByKeyword("ADC_START"), "");
    Enter(w, ByKeyword("ADC_WAIT"), "");
    Enter(w, ByKeyword("ADC_STORE"), "Result");
    w.BatchMode = false;
    ASSERT_EQ(w.BatchErrorCount, 0);
    const Strings faults = CompileForBoard(w, InstalledRuntimeFolder());
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(ADCProgram, EditLineOfAFaultyConfigAndCancel) {
    Enter(ws, ByKeyword("ADC_CONFIG"), "3,0,1,6,0");
    const Strings rows = Rows(ws);
    ws.ProgramLines[1].Op1 = "3, 1, 0, 7, 0";  // as a hand-edited file could leave it
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto& f = static_cast<ADCConfigForm&>(*s.form);
    // The options as far as the loader got, nothing reported yet.
    EXPECT_EQ(f.channel, 3);
    EXPECT_TRUE(f.powerOn);
    EXPECT_FALSE(f.rightJustified);
    EXPECT_EQ(f.pcfg, 0);
    EXPECT_TRUE(ui.messages.empty());
    CancelStatement(ws);
    EXPECT_FALSE(ws.LineErrorFlag);
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_EQ(Rows(ws), rows);
    EXPECT_TRUE(ui.messages.empty());

    // OK as loaded reports the fault on the edited line.
    s = EditLine(ws, StandardStatements());
    s.statement->ok(ws, *s.form);
    EXPECT_EQ(Messages(ui),
              (Strings{std::string(kADCConfigFault) + " Port configuration must be one the device offers: 7"}));
    EXPECT_EQ(ws.ProgramLines[1].Text, "     ADC_Config 3, 1, 0, 0, 1      <<< Error in Basic line.");
    EXPECT_EQ(ws.LineCount, 1);

    // A change in the dialog gives a valid line.
    ui.messages.clear();
    s = EditLine(ws, StandardStatements());
    auto& g = static_cast<ADCConfigForm&>(*s.form);
    EXPECT_EQ(g.heldFaults.size(), 0u);  // the recorded line now reads as its options made it
    g.touched();
    g.clickPortConfig(14);
    s.statement->ok(ws, g);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.ProgramLines[1].Text, "     ADC_Config 3, 1, 0, 14, 1");
    EXPECT_EQ(RowTexts(ws)[2], "MOVLW  14");
}

TEST_F(ADCProgram, TextEditorModeTypesTheLine) {
    ws.MainTag = "EDIT";
    const Statement& config = ByKeyword("ADC_CONFIG");
    auto f = config.newForm(ws);
    config.ok(ws, *f);
    Enter(ws, ByKeyword("ADC_WAIT"), "");
    Enter(ws, ByKeyword("ADC_ON"), "");
    EXPECT_EQ(ui.editorText, "ADC_Config 0, 1, 1, 0, 1\r\nADC_Wait\r\nADC_On\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
}

TEST_F(ADCProgram, ControlStatementsAndTheWaitLoop) {
    ws.LabelCounter = 4;
    for (const char* k : {"ADC_ON", "ADC_OFF", "ADC_START", "ADC_WAIT"}) Enter(ws, ByKeyword(k), "");
    EXPECT_EQ(Texts(ws), (Strings{"     ADC_On", "     ADC_Off", "     ADC_Start", "     ADC_Wait"}));
    EXPECT_EQ(ws.ProgramLines[4].Kind, "ADC_Wait");
    EXPECT_EQ(ws.ProgramLines[4].Op4, "5");
    EXPECT_EQ(RowTexts(ws), (Strings{"BSF    ADCON0, ADON", "BCF    ADCON0, ADON", "BSF    ADCON0, GO", "ADCLAB5",
                                     "PAGESEL (ADCLAB5)", "BTFSC  ADCON0, GO", "GOTO   ADCLAB5"}));
    Enter(ws, ByKeyword("ADC_WAIT"), "");
    EXPECT_EQ(ws.ProgramLines[5].Op4, "6");
    EXPECT_EQ(RowTexts(ws)[7], "ADCLAB6");

    // One code page: no page selection.
    RecordingUi u;
    Workspace w = MakeWorkspace(u);
    w.PicType = "16F870";
    SetPicType(w);
    Enter(w, ByKeyword("ADC_WAIT"), "");
    EXPECT_EQ(RowTexts(w), (Strings{"ADCLAB1", "BTFSC  ADCON0, GO", "GOTO   ADCLAB1"}));
}

TEST_F(ADCProgram, WaitLoopInIncludeModeAndUnderEditLine) {
    ws.IncludeMode = true;
    Enter(ws, ByKeyword("ADC_WAIT"), "");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.LabelCounter, 1);
    EXPECT_EQ(RowTexts(ws).front(), "ADCLAB1");
    ws.SkipStatement = true;
    Enter(ws, ByKeyword("ADC_WAIT"), "");
    EXPECT_EQ(ws.LabelCounter, 1);

    // ADC_Wait takes a new number also when it replaces a line.
    RecordingUi u;
    Workspace w = MakeWorkspace(u);
    Enter(w, ByKeyword("ADC_WAIT"), "");
    Enter(w, ByKeyword("ADC_WAIT"), "");
    w.SelectedLine = 1;
    w.EditLineMode = true;
    w.ReplacePending = true;
    Enter(w, ByKeyword("ADC_WAIT"), "");
    EXPECT_EQ(w.LineCount, 2);
    EXPECT_EQ(w.ProgramLines[1].Op4, "3");
    EXPECT_EQ(Rows(w), (Strings{"1:ADCLAB3", "1:PAGESEL (ADCLAB3)", "1:BTFSC  ADCON0, GO", "1:GOTO   ADCLAB3",
                                "2:ADCLAB2", "2:PAGESEL (ADCLAB2)", "2:BTFSC  ADCON0, GO", "2:GOTO   ADCLAB2"}));
}

TEST_F(ADCProgram, StoreListsTheWordVariables) {
    DeclareVariable(ws, "b", "BYTE");
    DeclareVariable(ws, "Result", "WORD");
    DeclareVariable(ws, "delta", "SWORD");
    DeclareArray(ws, "Buf", "WORD", 1);
    DeclareReal(ws, "R");
    auto f = LoadADCStoreForm(ws);
    EXPECT_EQ(f->Combo1, (Strings{"Buf0", "Buf1", "delta", "Result"}));
    EXPECT_EQ(f->selected, -1);
}

TEST_F(ADCProgram, StoreSelectsByNameWithoutRegardToCase) {
    DeclareVariable(ws, "Result", "WORD");
    Enter(ws, ByKeyword("ADC_STORE"), "RESULT");
    const ProgramLine& l = ws.ProgramLines[1];
    EXPECT_EQ(l.Kind, "ADC_Store");
    EXPECT_EQ(l.Text, "     ADC_Store Result");
    EXPECT_EQ((Strings{l.Op1, l.Op2, l.Op3, l.Op4}), (Strings{"Result", "", "", ""}));
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVF   ADRESL, W", "MOVWF  RESULT_L", "MOVF   ADRESH, W", "MOVWF  RESULT_H"}));
    EXPECT_TRUE(ui.messages.empty());
}

// A name that is not listed stays in the line as given, and the line is marked.
TEST_F(ADCProgram, StoreOfAVariableThatIsNotListedKeepsItsName) {
    DeclareVariable(ws, "Flag", "BYTE");
    DeclareVariable(ws, "Result", "WORD");
    DeclareReal(ws, "R");
    for (const char* name : {"Flag", "R", "Nowhere", "Result_L"}) {
        ui.messages.clear();
        Enter(ws, ByKeyword("ADC_STORE"), name);
        const ProgramLine& l = ws.ProgramLines[ws.LineCount];
        EXPECT_EQ(l.Text, std::string("     ADC_Store ") + name + "      <<< Error in Basic line.");
        EXPECT_EQ(l.Op1, name);
        EXPECT_EQ(RowTexts(ws).back(), std::string("; Error in Basic line :      ADC_Store ") + name);
        EXPECT_EQ(Messages(ui), (Strings{kADCStoreFault})) << name;
    }
    // Nothing given and nothing chosen.
    ui.messages.clear();
    const Statement& st = ByKeyword("ADC_STORE");
    auto f = st.newForm(ws);
    st.ok(ws, *f);
    EXPECT_EQ(ws.ProgramLines[ws.LineCount].Text, "     ADC_Store       <<< Error in Basic line.");
    EXPECT_EQ(Messages(ui), (Strings{kADCStoreFault}));
}

TEST_F(ADCProgram, EditLineOfAStoreWhoseVariableIsGone) {
    DeclareVariable(ws, "Result", "WORD");
    DeclareVariable(ws, "Other", "WORD");
    Enter(ws, ByKeyword("ADC_STORE"), "Gone");
    ui.messages.clear();
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto& f = static_cast<ADCStoreForm&>(*s.form);
    EXPECT_EQ(f.selected, -1);
    EXPECT_EQ(f.operandText(), "Gone");
    f.choose(0);
    s.statement->ok(ws, f);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.ProgramLines[1].Text, "     ADC_Store Other");
    EXPECT_EQ(RowTexts(ws)[1], "MOVWF  OTHER_L");
}

}  // namespace
