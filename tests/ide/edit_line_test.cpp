// Edit Line: which kinds reopen, how their dialogs are filled, and that a
// dialog closed without OK changes nothing.
#include <gtest/gtest.h>

#include <set>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "core/program_store.h"
#include "ide/edit_line.h"
#include "ide/standard_statements.h"
#include "ide/startup.h"
#include "panel_test_host.h"
#include "statements/core/asm_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct EditLineFixture : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    const StatementRegistry& registry = StandardStatements();
    PanelTestHost host{ws, registry};
    void SetUp() override {
        InitDefaults(ws);
        DeclareVariable(ws, "I", "BYTE");
        DeclareVariable(ws, "X", "BYTE");
    }
    void enter(const char* kind, const std::string& operands) { Enter(ws, trell::testing::RegisteredKind(registry, kind), operands); }
    void add(const char* kind) {
        const Statement& st = RegisteredKind(registry, kind);
        auto form = st.newForm(ws);
        st.ok(ws, *form);
    }
    void editLine(int row) {
        ws.BasicListIndex = row;
        EditLineCommand(ws, registry, host);
    }
};

TEST_F(EditLineFixture, DialogsShowTheStoredOperands) {
    enter("For", "I = 1 TO 10");
    enter("Exp", "   x = x + 1");
    enter("If", "x = 1  &  i > 2");
    enter("Label", "top");
    enter("Goto", "top");
    enter("Comment", " a note");
    add("EndIf");
    add("Next");
    struct Case {
        int row;
        const char* kind;
        const char* text;
    };
    const Case cases[] = {
        {1, "For", "I=1 TO 10"}, {2, "Exp", "x = x + 1"}, {3, "If", "x = 1  &  i > 2"},
        {4, "Label", "top"},     {5, "Goto", "top"},      {6, "Comment", " a note"},
    };
    for (const Case& c : cases) {
        host.dialogs.clear();
        editLine(c.row);
        ASSERT_EQ(host.dialogs.size(), 1u) << c.row;
        EXPECT_EQ(host.dialogs[0].kind, c.kind);
        EXPECT_EQ(host.dialogs[0].text, c.text);
        EXPECT_FALSE(ws.EditLineMode);
    }
}

TEST_F(EditLineFixture, AsmBankHandlerBoxFollowsTheLine) {
    enter("Asm", "movlw  1");
    enter("Asm", "nop");
    bool ticked[2] = {};
    host.answer = [&](const Statement&, const StatementForm& f) {
        ticked[ws.SelectedLine - 1] = static_cast<const AsmForm&>(f).chkBanhHandler;
        return std::string();
    };
    ws.ProgramLines[1].Op2 = "RadiBankHandler";  // recorded with the bank handler
    editLine(1);
    editLine(2);
    EXPECT_TRUE(ticked[0]);
    EXPECT_FALSE(ticked[1]);
}

TEST_F(EditLineFixture, CancelChangesNothing) {
    enter("For", "I = 1 TO 10");
    enter("Exp", "x = 2");
    add("Next");
    enter("If", "x = 1");
    add("EndIf");
    const ProgramSnapshot before(ws);
    for (int row = 1; row <= ws.LineCount; ++row) {
        editLine(row);
        EXPECT_TRUE(ProgramSnapshot(ws) == before) << row;
    }
    EXPECT_EQ(ProgramSnapshot(ws).lines, before.lines);
    EXPECT_EQ(ProgramSnapshot(ws).rows, before.rows);
    EXPECT_EQ(host.dialogs.size(), 3u);  // FOR, the assignment and IF; NEXT and END IF open nothing
}

TEST_F(EditLineFixture, OkReplacesTheLineAndKeepsItsLabelNumber) {
    enter("For", "I = 1 TO 10");
    add("Next");
    const std::string label = ws.ProgramLines[1].Op4;
    host.answer = [](const Statement&, const StatementForm&) { return std::string("I = 2 TO 5"); };
    editLine(1);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     FOR I = 2 TO 5");
    EXPECT_EQ(ws.ProgramLines[1].Op4, label);
    EXPECT_EQ(ws.LineCount, 2);
}

TEST_F(EditLineFixture, KindsWithoutADialogOpenNothingAndTheNextStatementAppends) {
    add("Sleep");
    add("Return");
    enter("If", "x = 1");
    add("Else");
    add("EndIf");
    add("Clear");
    enter("For", "I = 1 TO 3");
    add("Next");
    for (int row = 1; row <= ws.LineCount; ++row) {
        const std::string kind = ws.ProgramLines[row].Kind;
        if (kind == "If" || kind == "For") continue;
        editLine(row);
        EXPECT_FALSE(ws.EditLineMode) << kind;
        EXPECT_FALSE(ws.ReplacePending) << kind;
    }
    EXPECT_TRUE(host.dialogs.empty());
    editLine(8);  // the NEXT
    enter("Exp", "x = 3");
    EXPECT_EQ(ws.LineCount, 9);
    EXPECT_EQ(ws.ProgramLines[8].Kind, "Next");
    EXPECT_EQ(ws.ProgramLines[9].Kind, "Exp");
}

TEST_F(EditLineFixture, NothingOnAnEmptyListingTheHeaderRowOrAPendingInsert) {
    editLine(1);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus list"}));

    enter("Exp", "x = 1");
    enter("Exp", "x = 2");
    editLine(0);
    EXPECT_TRUE(host.dialogs.empty());
    ws.BasicListIndex = 2;
    InsertLine(ws);
    host.events.clear();
    editLine(1);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(host.events.empty());  // nothing at all, not even the focus
}

TEST_F(EditLineFixture, AKindWithoutItsDialogStartsNoEdit) {
    enter("Exp", "x = 1");
    host.missingDialogs = {"Exp"};
    editLine(1);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_FALSE(ws.EditLineMode);
}

// A loader that finds a fault holds it; Cancel reports nothing and loses
// nothing, OK reports it on the line.
TEST_F(EditLineFixture, LoaderFaultIsHeldUntilOk) {
    StatementRegistry testRegistry;
    const Statement* test = testRegistry.add(std::make_unique<RowsStatement>("Test"), {"TEST"}, "Test");
    const std::vector<EditLineKind> kinds = {{"Test", "frmTest", false}};
    PanelTestHost h{ws, testRegistry};
    Enter(ws, *test, "movlw  1");
    Enter(ws, *test, "movlw  2");
    ws.ProgramLines[1].Op1 = "?movlw  1";  // the loader will find a fault in it
    const ProgramSnapshot before(ws);
    const size_t messages = ui.messages.size();
    ws.BasicListIndex = 1;
    EditLineCommand(ws, testRegistry, h, kinds);
    ASSERT_EQ(h.dialogs.size(), 1u);
    EXPECT_TRUE(ProgramSnapshot(ws) == before);
    EXPECT_EQ(ProgramSnapshot(ws).rows, before.rows);
    EXPECT_EQ(ui.messages.size(), messages);

    h.answer = [](const Statement&, const StatementForm& f) { return static_cast<const TextForm&>(f).txt1; };
    EditLineCommand(ws, testRegistry, h, kinds);
    EXPECT_EQ(ui.messages.size(), messages + 1);
    EXPECT_EQ(ui.messages.back().text, "Loader fault: ?movlw  1");
    EXPECT_EQ(ws.AsmListing[1].Text.rfind("; Error in Basic line : ", 0), 0u);
    EXPECT_EQ(ws.LineCount, 2);

    // A kind the table does not name is not reopened.
    EditLineCommand(ws, testRegistry, h, {});
    EXPECT_EQ(h.dialogs.size(), 2u);
}

// Every statement with a dialog can be reopened, except INCLUDE; every kind
// the table names that exists has a dialog.
TEST(EditLineTable, AgreesWithTheRegistry) {
    for (const StatementRegistry::Row& r : StandardStatements().rows()) {
        const bool listed = FindEditLineKind(r.kind) != nullptr;
        EXPECT_EQ(listed, r.statement->hasDialog() && r.kind != "Include") << r.kind;
    }
    EXPECT_EQ(FindEditLineKind("for"), nullptr);  // exact, with case
    EXPECT_EQ(FindEditLineKind("Timer_RT")->dialog, "frmTimer_RealTime");
    EXPECT_EQ(FindEditLineKind("Receive")->dialog, "frmUS_Receive");
    EXPECT_FALSE(FindEditLineKind("Print")->fromOperands);
    EXPECT_TRUE(FindEditLineKind("Delay")->fromOperands);
    // The kinds the Edit Line table names: a kind missing or extra is named.
    const std::set<std::string> expected = {
        "Exp", "For", "If", "Label", "Goto", "Gosub", "Asm", "Comment", "SetPort", "PortOut", "PinHigh", "PinLow",
        "PinRd", "PortRd", "Delay", "Call", "Proc",
        "ADC_Store", "ADC_Config", "Comparator_Config", "Comparator_Read", "PWM_Config", "PWM_Period", "PWM_Duty",
        "PWM_Reg", "PWM_Off", "Timer_Config", "Timer_Read", "Timer_Write", "Timer_RT", "Counter_Config",
        "Counter_Read", "Counter_Write", "Capture_Config", "Capture_Read", "Capture_Off", "Capture_Wait",
        "Compare_Config", "Compare_Read", "Compare_Off", "Compare_Write", "Compare_Wait", "Compare_Timer",
        "USART_Config", "Receive", "Transmit", "RX_err_chk", "Mem_Read", "Mem_Write", "EEPROM_Read", "EEPROM_Write",
        "LCD_Config", "LCD_Mode", "LCD_Control", "LCD_Shift", "Print", "SPI_Config", "SPI_Send", "SPI_err_chk",
        "SPI_Receive", "Interrupt_Ext", "Interrupt_PortB", "Peek", "Poke", "Float", "Shift"};
    std::set<std::string> listed;
    for (const EditLineKind& k : EditLineKinds()) listed.insert(k.kind);
    for (const std::string& k : expected) EXPECT_TRUE(listed.count(k)) << "Edit Line cannot reopen " << k;
    for (const std::string& k : listed) EXPECT_TRUE(expected.count(k)) << "Edit Line reopens " << k << ", which is not in its table";
    EXPECT_EQ(listed.size(), EditLineKinds().size()) << "a kind is listed twice";
}

}  // namespace
