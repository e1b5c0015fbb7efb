// Comparator_Config, Comparator_Read and Comparator_Wait: the CMCON and
// VRCON values and rows, the reference readout with its Vdd range and the
// region's decimal sign, the loader and its faults, the variable list,
// labels and Edit Line; and the mode diagram's display list.
#include <gtest/gtest.h>

#include <set>

#include "core/device_database.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/ports_analog/comparator_diagram.h"
#include "statements/ports_analog/comparator_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/typed_entry.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

const Strings kAllTris = {"BSF    TRISA,0", "BSF    TRISA,3", "BSF    TRISA,1", "BSF    TRISA,2"};

Strings Concat(std::initializer_list<Strings> parts) {
    Strings r;
    for (const Strings& p : parts) r.insert(r.end(), p.begin(), p.end());
    return r;
}

struct ComparatorProgram : StatementTest {
    void SetUp() override { device("16F628"); }
    ComparatorConfigForm& config() {
        form = LoadComparatorConfigForm(ws);
        return *form;
    }
    void ok(ComparatorConfigForm& f) { ByKeyword("COMPARATOR_CONFIG").ok(ws, f); }
    std::unique_ptr<ComparatorConfigForm> form;
};

TEST_F(ComparatorProgram, TheDialogAsItOpens) {
    ComparatorConfigForm& f = config();
    EXPECT_EQ(f.mode, 1);
    EXPECT_FALSE(f.vrefFrameEnabled);
    EXPECT_EQ((Strings{f.high_bottom, f.high_top, f.low_bottom, f.low_top, f.vref_label}),
              (Strings{"1.25", "3.593", "0", "3.125", "2.5"}));
    ok(f);
    EXPECT_EQ(ws.ProgramLines[1].Kind, "Comparator_Config");
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Comparator_Config 1, 0, 0, 1, 0, 9, 5, 1");
    EXPECT_EQ(ws.ProgramLines[1].Op1, "1, 0, 0, 1, 0, 9, 5, 1");
    EXPECT_EQ(RowTexts(ws), Concat({{"MOVLW  0", "MOVWF  VRCON"}, kAllTris,
                                    {"MOVLW  0", "MOVWF  CMCON", "BCF    PIE1, CMIE"}}));
}

TEST_F(ComparatorProgram, FourInputsMultiplexedWithTheReference) {
    ComparatorConfigForm& f = config();
    f.clickMode(4);
    EXPECT_TRUE(f.vrefFrameEnabled);
    f.clickSwitch(false);
    f.clickC2(true);
    f.clickInterrupt(true);
    f.clickLevel(12);
    f.clickRange(false);
    EXPECT_EQ(f.vref_label, "2.291");
    EXPECT_EQ((Strings{f.high_bottom, f.high_top, f.low_bottom, f.low_top}), (Strings{"1.25", "3.593", "0", "3.125"}));
    ok(f);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Comparator_Config 4, 0, 1, 0, 1, 12, 5, 0");
    EXPECT_EQ(RowTexts(ws), Concat({{"MOVLW  171", "MOVWF  VRCON"}, kAllTris,
                                    {"MOVLW  42", "MOVWF  CMCON", "BSF    PIE1, CMIE"}}));
    // The same line replayed.
    Enter(ws, ByKeyword("COMPARATOR_CONFIG"), "4,0,1,0,1,12,5,0");
    EXPECT_EQ(ws.ProgramLines[2].Text, ws.ProgramLines[1].Text);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ComparatorProgram, ReferenceValuesAtTheEdges) {
    struct Case {
        int level;
        bool high;
        const char* vdd;
        int vrcon;
        const char* readout;
    };
    for (const Case& c : {Case{16, false, "5", 175, "3.125"}, Case{1, true, "5", 128, "1.25"},
                          Case{9, true, "5", 136, "2.5"}, Case{9, false, "5", 168, "1.666"},
                          Case{1, false, "5", 160, "0"}, Case{16, true, "3.3", 143, "2.371"}}) {
        ComparatorConfigForm& f = config();
        f.clickMode(4);
        f.clickLevel(c.level);
        f.clickRange(c.high);
        f.changeVdd(c.vdd);
        EXPECT_EQ(f.vrcon(), c.vrcon) << c.level << c.high;
        EXPECT_EQ(f.vref_label, c.readout) << c.level << c.high;
    }
    // Without the multiplexed mode the reference is off, but read out all the same.
    ComparatorConfigForm& f = config();
    f.clickMode(3);
    f.clickLevel(16);
    EXPECT_EQ(f.vrcon(), 0);
    EXPECT_EQ(f.vref_label, "3.593");
}

TEST_F(ComparatorProgram, ModesGiveTheirCMCONAndTRISARows) {
    struct Case {
        int mode;
        int cmcon;  // Top, both outputs not inverted
        Strings tris;
    };
    const std::vector<Case> cases = {
        {1, 0, kAllTris},
        {2, 7, {}},
        {3, 4, kAllTris},
        {4, 2, kAllTris},
        {5, 3, {"BSF    TRISA,0", "BSF    TRISA,1", "BSF    TRISA,2"}},
        {6, 6, {"BSF    TRISA,0", "BCF    TRISA,3", "BSF    TRISA,1", "BSF    TRISA,2", "BCF    TRISA,4"}},
        {7, 5, {"BSF    TRISA,1", "BSF    TRISA,2"}},
        {8, 1, kAllTris},
    };
    for (const Case& c : cases) {
        ComparatorConfigForm& f = config();
        f.clickMode(c.mode);
        EXPECT_EQ(f.vrefFrameEnabled, c.mode == 4);
        const std::string vrcon = c.mode == 4 ? "MOVLW  136" : "MOVLW  0";
        EXPECT_EQ(f.rows(), Concat({{vrcon, "MOVWF  VRCON"}, c.tris,
                                    {"MOVLW  " + std::to_string(c.cmcon), "MOVWF  CMCON", "BCF    PIE1, CMIE"}}))
            << c.mode;
        // Bottom, C1 and C2 inverted add CIS, C1INV and C2INV.
        f.clickSwitch(false);
        f.clickC1(true);
        f.clickC2(true);
        EXPECT_EQ(f.cmcon(), c.cmcon + 8 + 16 + 32) << c.mode;
    }
}

// A Vdd outside 0 to 5 V stays in the box as typed while the readout shows
// the nearer bound; OK refuses it (see VddOutsideZeroToFiveIsRefusedAsTyped).
TEST_F(ComparatorProgram, VddReadOutBetweenZeroAndFive) {
    ComparatorConfigForm& f = config();
    f.changeVdd("7");
    EXPECT_EQ(f.vdd_box, "7");
    EXPECT_EQ(f.VddValue, 5);
    EXPECT_EQ((Strings{f.high_bottom, f.high_top, f.low_top, f.vref_label}),
              (Strings{"1.25", "3.593", "3.125", "2.5"}));
    f.changeVdd("-1");
    EXPECT_EQ(f.vdd_box, "-1");
    EXPECT_EQ(f.VddValue, 0);
    EXPECT_EQ(f.vref_label, "0");
    // A text that is no number reads as 0, so the line always carries a Vdd.
    for (const char* t : {"", "-", "x", "3.3.3"}) {
        f.changeVdd(t);
        EXPECT_EQ(f.vdd_box, "0") << t;
    }
    f.changeVdd("3.3");
    EXPECT_EQ((Strings{f.high_bottom, f.high_top, f.low_top, f.vref_label}),
              (Strings{"0.825", "2.371", "2.062", "1.65"}));
}

// A Vdd outside 0 to 5 V, read from a line or confirmed with OK, is refused
// as typed: reported with the range, the line marked, no rows. The bounds
// and the numbers between are read.
TEST_F(ComparatorProgram, VddOutsideZeroToFiveIsRefusedAsTyped) {
    struct Case {
        const char* operands;  // as typed after the keyword
        const char* message;   // none: the line is read
        const char* recorded;  // the operands a line that is read records
    };
    const std::vector<Case> cases = {
        {"4, 0, 0, 1, 0, 9, 99999, 1", "Vdd must be 0 to 5 V: 99999", nullptr},
        {"4, 0, 0, 1, 0, 9, 5.9, 1", "Vdd must be 0 to 5 V: 5.9", nullptr},
        {"4, 0, 0, 1, 0, 9, 5.001, 1", "Vdd must be 0 to 5 V: 5.001", nullptr},
        {"4, 0, 0, 1, 0, 9, -3.3, 1", "Vdd must be 0 to 5 V: -3.3", nullptr},
        {"4, 0, 0, 1, 0, 9, 7, 1", "Vdd must be 0 to 5 V: 7", nullptr},
        {"4, 0, 0, 1, 0, 9, 5, 1", nullptr, "4, 0, 0, 1, 0, 9, 5, 1"},
        {"4, 0, 0, 1, 0, 9, 0, 1", nullptr, "4, 0, 0, 1, 0, 9, 0, 1"},
        {"4, 0, 0, 1, 0, 9, 5.0, 1", nullptr, "4, 0, 0, 1, 0, 9, 5, 1"},
        {"4, 0, 0, 1, 0, 9, +4.5e0, 1", nullptr, "4, 0, 0, 1, 0, 9, 4.5, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        const std::string line = std::string("Comparator_Config ") + c.operands;
        EnterTyped(w, ByKeyword("COMPARATOR_CONFIG"), Squeeze(c.operands), line);
        if (!c.message) {
            EXPECT_TRUE(u.messages.empty());
            EXPECT_EQ(w.ProgramLines[1].Text, "     Comparator_Config " + std::string(c.recorded));
            EXPECT_EQ(RowTexts(w).size(), 9u);
            continue;
        }
        ExpectRefusedAsTyped(w, u, "     " + line, c.message);
    }
    // The dialog's OK, the box as typed.
    for (const char* vdd : {"5.9", "99999", "-3.3"}) {
        SCOPED_TRACE(vdd);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        auto f = LoadComparatorConfigForm(w);
        f->changeVdd(vdd);
        ByKeyword("COMPARATOR_CONFIG").ok(w, *f);
        const std::string line = "     Comparator_Config 1, 0, 0, 1, 0, 9, " + std::string(vdd) + ", 1";
        EXPECT_EQ(Messages(u), Strings{"Vdd must be 0 to 5 V: " + std::string(vdd)});
        EXPECT_EQ(w.ProgramLines[1].Text, line + "      <<< Error in Basic line.");
        EXPECT_EQ(RowTexts(w), Strings{"; Error in Basic line : " + line});
    }
}

TEST_F(ComparatorProgram, ADecimalCommaRegion) {
    form = LoadComparatorConfigForm(ws, ',');
    ComparatorConfigForm& f = *form;
    LoadComparatorConfigDialog(f, "4,0,0,1,0,12,3.3,0");
    EXPECT_EQ(f.vdd_box, "3,3");
    EXPECT_EQ(f.vref_label, "1,512");
    EXPECT_EQ(f.high_bottom, "0,825");
    f.changeVdd("4,5");
    EXPECT_EQ(f.VddValue, 4.5);
    ok(f);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Comparator_Config 4, 0, 0, 1, 0, 12, 4.5, 0");
    // The dialog switching its region rewrites the box.
    ComparatorConfigForm& g = config();
    g.changeVdd("2.5");
    g.setDecimalSign(',');
    EXPECT_EQ(g.vdd_box, "2,5");
    EXPECT_EQ(g.vref_label, "1,25");
}

// An unreadable item: the line is kept as typed, marked, and each item that
// failed is named.
TEST_F(ComparatorProgram, UnreadableItemsAreReportedAndTheLineKeptAsTyped) {
    struct Case {
        const char* operands;  // as typed after the keyword
        Strings messages;
    };
    const std::vector<Case> cases = {
        {"9, 1, 1, 1, 1, 20, 3.3, 1", {"Comparator mode must be 1 to 8: 9", "Reference level must be 1 to 16: 20"}},
        {"4,0,0,1,0,012,7,1", {"Reference level must be 1 to 16: 012", "Vdd must be 0 to 5 V: 7"}},
        {"4, 96, 0, 1, 0, 9, 5, 1", {"C1 output must be 1 (inverted) or 0 (not inverted): 96"}},
        {"4, 0, x, 1, 0, 9, 5, 1", {"C2 output must be 1 (inverted) or 0 (not inverted): x"}},
        {"4, 0, 0, 2, 0, 9, 5, 1", {"Input switch must be 1 (top) or 0 (bottom): 2"}},
        {"4, 0, 0, 1, on, 9, 5, 1", {"Interrupt must be 1 (on) or 0 (off): on"}},
        {"4, 0, 0, 1, 0, 9, 4.5V, 1", {"Vdd must be a number: 4.5V"}},
        {"4, 0, 0, 1, 0, 9, , 1", {"Vdd must be a number: "}},
        {"4, 0, 0, 1, 0, 9, 5, high", {"Range must be 1 (high) or 0 (low): high"}},
        {"4, 0, 0, 1, 0, 9", {"Missing item: Vdd"}},
        {"4, 0, 0, 1, 0, 9, 5, 1, 1", {"Nothing may follow the range: 1"}},
        {"", {"Comparator mode must be 1 to 8: ", "Missing item: C1 output"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        Enter(w, ByKeyword("COMPARATOR_CONFIG"), "2,0,0,1,0,9,5,1");
        const std::string line = TrimRight(std::string("Comparator_Config ") + c.operands);
        EnterTyped(w, ByKeyword("COMPARATOR_CONFIG"), Squeeze(c.operands), line);
        ASSERT_EQ(w.LineCount, 2);
        EXPECT_EQ(w.ProgramLines[2].Text, "     " + line + "      <<< Error in Basic line.");
        EXPECT_EQ(RowTexts(w).back(), "; Error in Basic line :      " + line);
        EXPECT_EQ(RowTexts(w).size(), 6u);  // line 1 keeps its five rows
        EXPECT_EQ(Messages(u), c.messages);
        EXPECT_FALSE(w.LineErrorFlag);
    }
}

TEST_F(ComparatorProgram, LoaderSetsEveryControl) {
    ComparatorConfigForm& f = config();
    LoadComparatorConfigDialog(f, "9, 1, 1, 1, 1, 20, 3.3, 1");
    // The readable items are set all the same.
    EXPECT_EQ(f.mode, 1);
    EXPECT_TRUE(f.c1Inverted);
    EXPECT_TRUE(f.c2Inverted);
    EXPECT_TRUE(f.switchTop);
    EXPECT_TRUE(f.chkInt);
    EXPECT_EQ(f.level, 9);
    EXPECT_EQ(f.vdd_box, "3.3");
    EXPECT_TRUE(f.vrefHigh);
    EXPECT_TRUE(f.drawn.c1Inverted);
    // A change by the person drops what was given.
    f.touched();
    EXPECT_EQ(f.operandText(), "1, 1, 1, 1, 1, 9, 3.3, 1");
    EXPECT_TRUE(f.heldFaults.empty());

    ComparatorConfigForm& g = config();
    LoadComparatorConfigDialog(g, "6,0,1,0,0,3,2,0");
    EXPECT_EQ(g.operandText(), "6, 0, 1, 0, 0, 3, 2, 0");
    EXPECT_FALSE(g.switchTop);
    EXPECT_FALSE(g.vrefFrameEnabled);
    EXPECT_EQ(g.drawn.mode, 6);
    EXPECT_TRUE(g.heldFaults.empty());
}

TEST_F(ComparatorProgram, EditLineAndTextEditorMode) {
    Enter(ws, ByKeyword("COMPARATOR_CONFIG"), "4,0,1,0,1,12,5,0");
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    ASSERT_TRUE(s);
    auto& f = static_cast<ComparatorConfigForm&>(*s.form);
    EXPECT_EQ(f.mode, 4);
    EXPECT_TRUE(f.vrefFrameEnabled);
    EXPECT_EQ(f.vref_label, "2.291");
    f.clickMode(2);
    s.statement->ok(ws, f);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Comparator_Config 2, 0, 1, 0, 1, 12, 5, 0");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVLW  0", "MOVWF  VRCON", "MOVLW  47", "MOVWF  CMCON", "BSF    PIE1, CMIE"}));

    ws.MainTag = "EDIT";
    ComparatorConfigForm& g = config();
    ok(g);
    EXPECT_EQ(ui.editorText, "Comparator_Config 1, 0, 0, 1, 0, 9, 5, 1\r\n");
    EXPECT_EQ(ws.LineCount, 1);
}

// ---- Comparator_Read ----

TEST_F(ComparatorProgram, ReadListsTheVariableBytes) {
    DeclareVariable(ws, "flags", "BYTE");
    DeclareVariable(ws, "count", "WORD");
    DeclareVariable(ws, "s", "SBYTE");
    DeclareArray(ws, "Buf", "BYTE", 1);
    DeclareReal(ws, "R");
    auto f = LoadComparatorReadForm(ws);
    EXPECT_EQ(f->Combo1, (Strings{"Buf0", "Buf1", "count_H", "count_L", "flags", "R1", "R2", "R3", "R4", "s"}));
}

TEST_F(ComparatorProgram, ReadRowsAndFaults) {
    DeclareVariable(ws, "flags", "BYTE");
    DeclareVariable(ws, "count", "WORD");
    ws.LabelCounter = 6;
    Enter(ws, ByKeyword("COMPARATOR_READ"), "FLAGS");
    const ProgramLine& l = ws.ProgramLines[1];
    EXPECT_EQ(l.Kind, "Comparator_Read");
    EXPECT_EQ(l.Text, "     Comparator_Read flags");
    EXPECT_EQ((Strings{l.Op1, l.Op2, l.Op3, l.Op4}), (Strings{"flags", "", "", "6"}));
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVF   CMCON, W", "ANDLW  B'11000000'", "MOVWF  FLAGS"}));
    EXPECT_EQ(ws.LabelCounter, 6);
    Enter(ws, ByKeyword("COMPARATOR_READ"), "count_l");
    EXPECT_EQ(ws.ProgramLines[2].Text, "     Comparator_Read count_L");
    EXPECT_TRUE(ui.messages.empty());

    // A whole word, or a name not declared: reported, and the line keeps it.
    for (const char* name : {"count", "gone"}) {
        ui.messages.clear();
        Enter(ws, ByKeyword("COMPARATOR_READ"), name);
        EXPECT_EQ(ws.ProgramLines[ws.LineCount].Text,
                  std::string("     Comparator_Read ") + name + "      <<< Error in Basic line.");
        EXPECT_EQ(ws.ProgramLines[ws.LineCount].Op1, name);
        EXPECT_EQ(RowTexts(ws).back(), std::string("; Error in Basic line :      Comparator_Read ") + name);
        EXPECT_EQ(Messages(ui), (Strings{kComparatorReadFault}));
    }
}

// ---- Comparator_Wait ----

TEST_F(ComparatorProgram, WaitLoopLabels) {
    ws.LabelCounter = 6;
    Enter(ws, ByKeyword("COMPARATOR_WAIT"), "");
    Enter(ws, ByKeyword("COMPARATOR_WAIT"), "");
    EXPECT_EQ(ws.ProgramLines[1].Kind, "Comparator_Wait");
    EXPECT_EQ(Texts(ws), (Strings{"     Comparator_Wait", "     Comparator_Wait"}));
    EXPECT_EQ(ws.ProgramLines[1].Op4, "7");
    EXPECT_EQ(ws.ProgramLines[2].Op4, "8");
    // One page on the 16F628: no page selection.
    EXPECT_EQ(RowTexts(ws), (Strings{"COMP_POLL_WAIT7", "BTFSS  PIR1, CMIF", "GOTO   COMP_POLL_WAIT7",
                                     "COMP_POLL_WAIT8", "BTFSS  PIR1, CMIF", "GOTO   COMP_POLL_WAIT8"}));

    RecordingUi u;
    Workspace w = MakeWorkspace(u);  // the 16F877
    w.LabelCounter = 6;
    Enter(w, ByKeyword("COMPARATOR_WAIT"), "");
    EXPECT_EQ(RowTexts(w), (Strings{"PAGESEL (COMP_POLL_WAIT7)", "COMP_POLL_WAIT7", "BTFSS  PIR1, CMIF",
                                    "GOTO   COMP_POLL_WAIT7"}));
    // In an include file: a new number, no line.
    w.IncludeMode = true;
    Enter(w, ByKeyword("COMPARATOR_WAIT"), "");
    EXPECT_EQ(w.LineCount, 1);
    EXPECT_EQ(w.LabelCounter, 8);
    EXPECT_EQ(RowTexts(w)[5], "COMP_POLL_WAIT8");
}

// Replacing a line keeps its number when it holds one; otherwise a new
// number keeps the label unique.
TEST_F(ComparatorProgram, WaitLoopUnderEditLine) {
    DeclareVariable(ws, "flags", "BYTE");
    Enter(ws, ByKeyword("COMPARATOR_WAIT"), "");                       // label 1
    Enter(ws, ByKeyword("COMPARATOR_CONFIG"), "2,0,0,1,0,9,5,1");      // Op4 ""
    Enter(ws, ByKeyword("COMPARATOR_WAIT"), "");                       // label 2
    auto replace = [&](int line) {
        ws.SelectedLine = line;
        ws.EditLineMode = true;
        ws.ReplacePending = true;
        Enter(ws, ByKeyword("COMPARATOR_WAIT"), "");
    };
    replace(3);
    EXPECT_EQ(ws.ProgramLines[3].Op4, "2");
    EXPECT_EQ(ws.LabelCounter, 2);
    replace(2);
    EXPECT_EQ(ws.ProgramLines[2].Op4, "3");
    EXPECT_EQ(ws.LabelCounter, 3);
    std::set<std::string> labels;
    for (const std::string& row : RowTexts(ws))
        if (row.rfind("COMP_POLL_WAIT", 0) == 0) { EXPECT_TRUE(labels.insert(row).second) << row; }
    EXPECT_EQ(labels.size(), 3u);
}

// ---- The mode diagram ----

std::set<std::string> Parts(const std::vector<DiagramElement>& list) {
    std::set<std::string> parts;
    for (const DiagramElement& e : list) parts.insert(e.part);
    return parts;
}

const DiagramElement* Find(const std::vector<DiagramElement>& list, const std::string& part) {
    for (const DiagramElement& e : list)
        if (e.part == part) return &e;
    return nullptr;
}

std::string TextOf(const std::vector<DiagramElement>& list, const std::string& part) {
    const DiagramElement* e = Find(list, part);
    return e ? e->text : "<none>";
}

TEST(ComparatorDiagram, EachModeDrawsItsElements) {
    // The parts every mode draws: comparators, outputs, signs, pins and names.
    const std::set<std::string> common = {"triangle 1", "triangle 2", "output 1",    "output 2",    "sign - 1",
                                          "sign + 1",   "sign - 2",   "sign + 2",    "pin RA0",     "pin RA3",
                                          "pin RA1",    "pin RA2",    "mark RA0",    "mark RA3",    "mark RA1",
                                          "mark RA2",   "name output 1", "name output 2"};
    struct Case {
        int mode;
        std::set<std::string> parts;
        const char* marks;  // RA0, RA3, RA1, RA2
        const char* outputs;
    };
    const std::vector<Case> cases = {
        {1, {"wire y11", "wire y12", "wire y21", "wire y22"}, "AAAA", "Off Off"},
        {2,
         {"branch y11", "branch y12", "branch y21", "branch y22", "stub y11", "stub y12", "stub y21", "stub y22",
          "column y11-y12", "column y12-g1", "column g1-y21", "column y21-y22", "column y22-g2", "ground g2",
          "dot 0.3W y12", "dot 0.3W y21", "dot 0.3W y22"},
         "DDDD", "Off Off"},
        {3, {"wire y11", "wire y12", "wire y21", "wire y22"}, "AAAA", "C1out C2out"},
        {4,
         {"wire y11", "wire y21", "contact 1 top", "contact 1 bottom", "contact 2 top", "contact 2 bottom",
          "branch y11", "branch y12", "branch y21", "branch y22", "stub y11", "stub y21", "column y12-g1",
          "column g1-y21", "column y21-y22", "dot 0.3W y22", "dot 0.2W y11", "dot 0.2W y21", "line to Vref",
          "lever 1", "lever 2", "pin Vref"},
         "AAAA", "C1out C2out"},
        {5,
         {"wire y11", "wire y21", "wire y22", "stub y12", "branch y12", "column y12-g1", "column g1-y21",
          "column y21-y22", "dot 0.3W y22"},
         "ADAA", "C1out C2out"},
        {6,
         {"wire y11", "wire y21", "wire y22", "branch y12", "column y12-g1", "column g1-y21", "column y21-y22",
          "dot 0.3W y22", "dot 0.8W 0.3H", "dot 0.8W 0.7H", "output 2 to RA4", "output 1 to RA3", "pin RA4",
          "pin Open Drain"},
         "ADAA", "C1out C2out"},
        {7,
         {"wire y21", "wire y22", "stub y11", "stub y12", "branch y11", "branch y12", "column y11-y12",
          "column y12-g1", "ground g1", "dot 0.3W y12"},
         "DDAA", "Off C2out"},
        {8,
         {"wire y11", "wire y21", "wire y22", "contact 1 top", "contact 1 bottom", "branch y12", "stub y11",
          "column y12-g1", "column g1-y21", "column y21-y22", "dot 0.3W y22", "dot 0.2W y11", "lever 1"},
         "AAAA", "C1out C2out"},
    };
    for (const Case& c : cases) {
        ComparatorDiagramChoices choices;
        choices.mode = c.mode;
        const auto list = ComparatorDiagram(choices, 400, 300);
        std::set<std::string> expected = common;
        expected.insert(c.parts.begin(), c.parts.end());
        EXPECT_EQ(Parts(list), expected) << c.mode;
        const std::string marks = TextOf(list, "mark RA0") + TextOf(list, "mark RA3") + TextOf(list, "mark RA1") +
                                  TextOf(list, "mark RA2");
        EXPECT_EQ(marks, c.marks) << c.mode;
        EXPECT_EQ(TextOf(list, "name output 1") + " " + TextOf(list, "name output 2"), c.outputs) << c.mode;
        for (const DiagramElement& e : list) {
            const bool cyan = e.shape == DiagramElement::Shape::Text || e.part.rfind("lever", 0) == 0;
            const bool black = e.part.rfind("stub", 0) == 0 && (c.mode == 4 || c.mode == 8) &&
                               (e.part == "stub y11" || e.part == "stub y21");
            const DiagramColour want = cyan ? DiagramColour::Cyan : black ? DiagramColour::Black : DiagramColour::Green;
            EXPECT_EQ(e.colour, want) << c.mode << " " << e.part;
        }
    }
}

TEST(ComparatorDiagram, GeometryLeversAndBubbles) {
    ComparatorDiagramChoices choices;
    choices.mode = 4;
    auto list = ComparatorDiagram(choices, 500, 400);
    const DiagramElement* wire = Find(list, "wire y11");
    ASSERT_NE(wire, nullptr);
    EXPECT_NEAR(wire->x1, 50, 1e-9);
    EXPECT_NEAR(wire->x2, 250, 1e-9);
    EXPECT_NEAR(wire->y1, 80 + 0.333 * 80, 1e-9);
    // "Top": both levers point up from the pivot.
    for (const char* lever : {"lever 1", "lever 2"}) {
        const DiagramElement* l = Find(list, lever);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->x1, 100, 1e-9);
        EXPECT_NEAR(l->x2, 70, 1e-9);
        EXPECT_NEAR(l->y2, l->y1 - 20, 1e-9);
    }
    choices.switchTop = false;
    list = ComparatorDiagram(choices, 500, 400);
    EXPECT_NEAR(Find(list, "lever 2")->y2, Find(list, "lever 2")->y1 + 20, 1e-9);
    EXPECT_EQ(Find(list, "dot 0.2W y11")->width, 3);
    EXPECT_NEAR(Find(list, "contact 1 top")->y1, Find(list, "wire y11")->y1 - 12, 1e-9);

    // An inverted output: a bubble at the tip and the line from its centre.
    choices.c2Inverted = true;
    list = ComparatorDiagram(choices, 500, 400);
    const DiagramElement* bubble = Find(list, "bubble 2");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->shape, DiagramElement::Shape::Circle);
    EXPECT_NEAR(bubble->x1, 357.5, 1e-9);
    EXPECT_NEAR(bubble->y1, 280, 1e-9);
    EXPECT_NEAR(bubble->radius, 7.5, 1e-9);
    EXPECT_EQ(Find(list, "bubble 1"), nullptr);
    int outputs2 = 0;
    for (const DiagramElement& e : list)
        if (e.part == "output 2") {
            ++outputs2;
            EXPECT_NEAR(e.x1, 357.5, 1e-9);
            EXPECT_NEAR(e.x2, 407.5, 1e-9);
        }
    EXPECT_EQ(outputs2, 1);
}

TEST(ComparatorDiagram, OnlyModeOutputAndSwitchChoicesRedrawIt) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    auto f = LoadComparatorConfigForm(ws);
    EXPECT_EQ(f->drawn.mode, 1);
    f->clickMode(4);
    f->clickC1(true);
    f->clickSwitch(false);
    const ComparatorDiagramChoices before = f->drawn;
    EXPECT_EQ(before.mode, 4);
    EXPECT_TRUE(before.c1Inverted);
    EXPECT_FALSE(before.switchTop);
    f->clickLevel(3);
    f->clickRange(false);
    f->changeVdd("4");
    EXPECT_EQ(ComparatorDiagram(f->drawn, 300, 200).size(), ComparatorDiagram(before, 300, 200).size());
    EXPECT_EQ(f->drawn.mode, before.mode);
    EXPECT_EQ(ComparatorModeCaptions().size(), 8u);
    EXPECT_EQ(ComparatorModeCaptions()[5], "Two common ref/output");
}

}  // namespace
