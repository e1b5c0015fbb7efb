// The statement panel's table and its handlers: shapes, guards and the
// keyboard-insert chain.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "compile/interrupt_blocks.h"
#include "core/device_database.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/command_panel_table.h"
#include "ide/standard_statements.h"
#include "ide/startup.h"
#include "panel_test_host.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

const char* const kDevices[] = {"16C84",  "16F83",  "16F84",  "16F84A", "16F627", "16F628", "16F73",  "16F74", "16F76",
                                "16F77",  "16F870", "16F871", "16F872", "16F873", "16F874", "16F876", "16F877"};

TEST(PanelTable, ButtonsCaptionsTagsAndPlaces) {
    struct Expect {
        const char* caption;
        int tag;
    };
    const std::map<std::string, Expect> expected = {
        {"cmdAsm", {"Asm", 1}},           {"cmdExp", {"Expr", 2}},           {"cmdFor", {"For", 3}},
        {"cmdNext", {"Next", 4}},         {"cmdIf", {"If", 5}},              {"cmdElse", {"Else", 6}},
        {"cmdEndIf", {"EndIf", 7}},       {"cmdLabel", {"Label", 8}},        {"cmdGoto", {"Goto", 9}},
        {"cmdGosub", {"GoSub", 10}},      {"cmdReturn", {"Return", 11}},     {"cmdProc", {"Proc", 12}},
        {"cmdEndProc", {"EndProc", 13}},  {"cmdCall", {"Call  ", 14}},       {"cmdInclude", {"Include", 15}},
        {"cmdComment", {"Comnt", 16}},    {"cmdShift", {"Shift", 17}},       {"cmdPeek", {"Peek", 18}},
        {"cmdPoke", {"Poke", 19}},        {"cmdPWM", {"PWM", 20}},           {"cmdIO", {"I/O Port", 21}},
        {"cmdCapture", {"Capture", 22}},  {"cmdCompare", {"Compare", 23}},   {"cmdTimer", {"Timer", 24}},
        {"cmdCounter", {"Counter", 25}},  {"cmdAD", {"A/D", 26}},            {"cmdUSART", {"USART", 27}},
        {"cmdInt", {"ISR", 28}},          {"cmdNov", {"Int", 29}},           {"cmdFloat", {"Float", 30}},
        {"cmdEEPROM", {"EEPROM", 31}},    {"cmdComparator", {"Comp", 32}},   {"cmdLCD", {"LCD", 33}},
        {"cmdSPI", {"SPI", 34}},          {"cmdDelay", {"Delay", 33}},       {"cmdVar", {"Variables", 35}},
    };
    for (const auto& [name, e] : expected) EXPECT_NE(FindPanelButton(name), nullptr) << "no button " << name;
    for (const PanelButton& b : PanelButtons()) {
        const auto it = expected.find(b.name);
        ASSERT_NE(it, expected.end()) << b.name;
        EXPECT_EQ(b.caption, it->second.caption) << b.name;
        EXPECT_EQ(b.tag, it->second.tag) << b.name;
        // Every button runs an item or pops up a submenu of the table.
        if (b.popup) EXPECT_NE(FindPanelSubmenu(b.target), nullptr) << b.name;
        else EXPECT_NE(FindPanelItem(b.target), nullptr) << b.name;
    }
    // Rows of 270 twips, 870 + 960 wide; row 3 holds three buttons.
    const PanelButton* io = FindPanelButton("cmdIO");
    EXPECT_EQ((std::vector<int>{io->left, io->top, io->width, io->height}), (std::vector<int>{870, 2430, 960, 270}));
    const PanelButton* endIf = FindPanelButton("cmdEndIf");
    EXPECT_EQ((std::vector<int>{endIf->left, endIf->top, endIf->width}), (std::vector<int>{1200, 540, 630}));
    const PanelButton* var = FindPanelButton("cmdVar");
    EXPECT_EQ((std::vector<int>{var->left, var->top, var->width, var->height}), (std::vector<int>{0, 4590, 1830, 330}));
    // The fourteen pop-up buttons.
    std::set<std::string> popups;
    for (const PanelButton& b : PanelButtons())
        if (b.popup) popups.insert(b.name);
    EXPECT_EQ(popups, (std::set<std::string>{"cmdIO", "cmdPWM", "cmdCapture", "cmdCompare", "cmdTimer", "cmdCounter",
                                             "cmdAD", "cmdUSART", "cmdNov", "cmdEEPROM", "cmdComparator", "cmdLCD",
                                             "cmdSPI", "cmdInt"}));
}

TEST(PanelTable, MenusInTheirOrder) {
    std::vector<std::string> top;
    for (const std::string& e : CommandsMenuLayout()) {
        if (e == "-") top.push_back("-");
        else if (const PanelSubmenu* m = FindPanelSubmenu(e)) top.push_back(m->caption);
        else top.push_back(FindPanelItem(e)->caption);
    }
    EXPECT_EQ(top, (std::vector<std::string>{"&Variables", "-", "Basic commands", "-", "I/O Port", "PWM", "Capture",
                                             "Compare", "Timer", "Counter", "A/D Converter", "USART", "Int", "EEPROM",
                                             "Comparator", "LCD", "SPI", "-", "ISR"}));
    auto captions = [](const std::string& menu) {
        std::vector<std::string> v;
        for (const PanelItem& i : PanelItems())
            if (i.menu == menu) v.push_back(i.caption);
        return v;
    };
    EXPECT_EQ(captions("mnuBasicCommands"),
              (std::vector<std::string>{"Expression", "Float", "For", "Next", "If", "Else", "End If", "Label", "Goto",
                                        "Gosub", "Return", "Proc", "EndProc", "Call", "Include", "Assembly", "Comment",
                                        "Clear", "Sleep", "Delay", "Peek", "Poke", "Shift"}));
    EXPECT_EQ(captions("mnuUSART"), (std::vector<std::string>{"USART_Config", "RX_Store", "TX_Load", "Wait_TX",
                                                              "Wait_RX", "RX_err_chk"}));
    EXPECT_EQ(captions("mnuTimer"), (std::vector<std::string>{"Timer_Config", "Timer_Read", "Timer_Write", "Timer_Start",
                                                              "Timer_Stop", "Timer_Countdown", "Timer_RT"}));
    EXPECT_EQ(captions("mnuDovrin1commands"), (std::vector<std::string>{"Mem_Init", "Mem_Read", "Mem_Write"}));
    // The ISR menu is the interrupt blocks' own menu, item names as the handlers have them.
    std::vector<std::string> isr;
    for (const IsrMenuItem& i : IsrMenuItems()) isr.push_back(i.caption);
    EXPECT_EQ(captions("mnuInt"), isr);
    EXPECT_EQ(FindPanelItem("mnuIRTIMERBegin")->caption, "IR_Timer_Begin");
    EXPECT_EQ(FindPanelItem("mnuIRPortBEnd")->caption, "IR_PortB_End");
    EXPECT_TRUE(FindPanelItem("mnuIRADCEnd")->separatorAfter);
    EXPECT_FALSE(FindPanelItem("mnuIRComparatorEnd")->separatorAfter);
    // Only Variables has a shortcut.
    for (const PanelItem& i : PanelItems()) EXPECT_EQ(i.shortcut.empty(), i.item != "mnuVar") << i.item;
}

// The "built" flag says exactly which statements exist: a later statement
// that is registered without its items being enabled, or an item enabled
// without its statement, fails here.
TEST(PanelTable, BuiltFlagMatchesTheRegistry) {
    const StatementRegistry& registry = StandardStatements();
    for (const PanelItem& i : PanelItems()) {
        if (i.shape == PanelShape::Variables) continue;
        const Statement* st = registry.byKind(i.kind);
        EXPECT_EQ(i.built, st != nullptr) << i.item << " " << i.kind;
        if (!st) continue;
        const bool dialogShape = i.shape == PanelShape::Dialog || i.shape == PanelShape::Include;
        EXPECT_EQ(st->hasDialog(), dialogShape) << i.item;
    }
}

struct PanelHandlers : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    const StatementRegistry& registry = StandardStatements();
    PanelTestHost host{ws, registry};
    void SetUp() override { InitDefaults(ws); }
    void run(const char* item) { RunPanelItem(ws, registry, host, *FindPanelItem(item)); }
    std::vector<std::string> kinds() const {
        std::vector<std::string> v;
        for (int i = 1; i <= ws.LineCount; ++i) v.push_back(ws.ProgramLines[i].Kind);
        return v;
    }
};

TEST_F(PanelHandlers, DeviceAndBuiltFlagEnableTheButtons) {
    for (const char* device : kDevices) {
        ws.PicType = device;
        SetPicType(ws);
        for (const PanelButton& b : PanelButtons()) {
            bool available = false;
            if (b.popup) {
                for (const PanelItem& i : PanelItems())
                    if (i.menu == b.target && PanelItemAvailable(i, registry, host)) available = true;
            } else {
                available = PanelItemAvailable(*FindPanelItem(b.target), registry, host);
            }
            EXPECT_EQ(PanelButtonEnabled(ws, b, registry, host), available && DeviceEnablesButton(ws, b.name))
                << device << " " << b.name;
        }
    }
    ws.PicType = "16F84";
    SetPicType(ws);
    EXPECT_FALSE(DeviceEnablesButton(ws, "cmdAD"));
    EXPECT_FALSE(DeviceEnablesButton(ws, "cmdUSART"));
    EXPECT_TRUE(DeviceEnablesButton(ws, "cmdEEPROM"));
    EXPECT_TRUE(DeviceEnablesButton(ws, "cmdFor"));
    EXPECT_TRUE(PanelButtonEnabled(ws, *FindPanelButton("cmdInt"), registry, host));
    EXPECT_TRUE(PanelButtonEnabled(ws, *FindPanelButton("cmdNov"), registry, host));
    ws.PicType = "16F877";
    SetPicType(ws);
    EXPECT_TRUE(DeviceEnablesButton(ws, "cmdAD"));
    EXPECT_TRUE(PanelButtonEnabled(ws, *FindPanelButton("cmdAD"), registry, host));
    EXPECT_TRUE(PanelButtonEnabled(ws, *FindPanelButton("cmdPeek"), registry, host));
    EXPECT_TRUE(DeviceEnablesButton(ws, "cmdEEPROM"));
    EXPECT_TRUE(PanelButtonEnabled(ws, *FindPanelButton("cmdEEPROM"), registry, host));
    EXPECT_TRUE(PanelButtonEnabled(ws, *FindPanelButton("cmdPWM"), registry, host));
    // A device with the peripheral enables no button whose statements have no dialog in the window.
    host.missingDialogs = {"PWM_Config", "PWM_Period", "PWM_Duty", "PWM_Reg", "PWM_Off"};
    EXPECT_FALSE(PanelButtonEnabled(ws, *FindPanelButton("cmdPWM"), registry, host));
    host.missingDialogs.clear();
    // Before any device is chosen the A/D button is off.
    Workspace fresh = MakeWorkspace();
    EXPECT_FALSE(DeviceEnablesButton(fresh, "cmdAD"));
    EXPECT_TRUE(DeviceEnablesButton(fresh, "cmdPWM"));
    // An item whose dialog the window lacks is not offered.
    host.missingDialogs = {"For"};
    EXPECT_FALSE(PanelItemAvailable(*FindPanelItem("mnuFor"), registry, host));
    EXPECT_FALSE(PanelButtonEnabled(ws, *FindPanelButton("cmdFor"), registry, host));
}

TEST_F(PanelHandlers, DialogAndProcedureShapes) {
    host.answer = [](const Statement&, const StatementForm&) { return std::string("I = 1 TO 3"); };
    run("mnuFor");
    run("mnuNext");
    EXPECT_EQ(kinds(), (std::vector<std::string>{"For", "Next"}));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].kind, "For");
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus list", "focus list"}));

    // Cancel records nothing; the focus still goes back.
    host.answer = nullptr;
    host.events.clear();
    run("mnuGoto");
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus list"}));

    // In text-editor mode the statement types itself into the editor and the
    // focus goes there.
    ws.MainTag = "EDIT";
    host.events.clear();
    run("mnuSleep");
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(ui.editorText, "SLEEP\r\n");
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus editor"}));
}

TEST_F(PanelHandlers, KeyboardInsertChain) {
    RowsStatement plain{"Test"};
    for (int i = 1; i <= 3; ++i) Enter(ws, plain, "nop");
    ws.KeyboardInsertMode = true;
    ws.BasicListIndex = 2;
    InsertLineCommand(ws);  // the placeholder before line 2
    ASSERT_TRUE(ws.InsertLineMode);
    ASSERT_EQ(ws.SelectedLine, 2);

    // OK fills the placeholder and opens the next one after it.
    host.answer = [](const Statement&, const StatementForm&) { return std::string("x = 1"); };
    run("mnuExp");
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Test", "Exp", "Comment", "Test", "Test"}));
    EXPECT_TRUE(ws.InsertLineMode);
    EXPECT_EQ(ws.SelectedLine, 3);
    // A procedure goes on the same way.
    run("mnuReturn");
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Test", "Exp", "Return", "Comment", "Test", "Test"}));
    EXPECT_EQ(ws.SelectedLine, 4);

    // Cancel keeps the pending placeholder and opens no second one.
    host.answer = nullptr;
    host.events.clear();
    run("mnuLabel");
    EXPECT_EQ(kinds(), (std::vector<std::string>{"Test", "Exp", "Return", "Comment", "Test", "Test"}));
    EXPECT_TRUE(ws.InsertLineMode);
    EXPECT_EQ(ws.SelectedLine, 4);
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus list", "insert"}));
}

TEST_F(PanelHandlers, VariablesNeverExtendsTheChain) {
    RowsStatement plain{"Test"};
    Enter(ws, plain, "nop");
    Enter(ws, plain, "nop");
    ws.KeyboardInsertMode = true;
    run("mnuVar");
    EXPECT_EQ(host.events, (std::vector<std::string>{"variables", "focus list"}));
    ws.BasicListIndex = 2;
    InsertLineCommand(ws);
    host.events.clear();
    run("mnuVar");  // an inserted line is pending: only the focus
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus list"}));
}

TEST_F(PanelHandlers, IncludeRefusedInKeyboardInsertModeAndDuringAnEdit) {
    StatementRegistry withInclude;
    withInclude.add(std::make_unique<RowsStatement>("Include"), {"INCLUDE"}, "Include");
    PanelItem include = *FindPanelItem("mnuInclude");
    include.built = true;
    PanelTestHost h{ws, withInclude};
    h.answer = [](const Statement&, const StatementForm&) { return std::string("lib.bsc"); };

    ws.KeyboardInsertMode = true;
    RunPanelItem(ws, withInclude, h, include);
    ws.KeyboardInsertMode = false;
    ws.EditLineMode = true;
    RunPanelItem(ws, withInclude, h, include);
    EXPECT_TRUE(h.dialogs.empty());
    EXPECT_TRUE(h.events.empty());
    ws.EditLineMode = false;
    RunPanelItem(ws, withInclude, h, include);
    ASSERT_EQ(h.dialogs.size(), 1u);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(h.events, (std::vector<std::string>{"focus list"}));

    // Not built: nothing at all.
    include.built = false;
    RunPanelItem(ws, withInclude, h, include);
    EXPECT_EQ(h.dialogs.size(), 1u);
}

TEST_F(PanelHandlers, InterruptBlockGuard) {
    ws.PicType = "16F84";
    SetPicType(ws);
    run("mnuIRADCBegin");  // no converter: nothing, not even the focus
    run("mnuIRTXBegin");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_TRUE(host.events.empty());
    run("mnuIRTIMERBegin");
    run("mnuIRTIMEREnd");
    EXPECT_EQ(kinds(), (std::vector<std::string>{"IR_Timer_Begin", "IR_Timer_End"}));
    EXPECT_EQ(host.events, (std::vector<std::string>{"focus list", "focus list"}));

    ws.PicType = "16F877";
    SetPicType(ws);
    run("mnuIRADCBegin");
    run("mnuIRADCEnd");
    host.events.clear();
    run("mnuIRADCBegin");  // the block is there already
    EXPECT_EQ(ws.LineCount, 4);
    EXPECT_TRUE(host.events.empty());
    run("mnuIRTIMERBegin");  // no guard on the timer
    EXPECT_EQ(ws.LineCount, 5);
}

TEST_F(PanelHandlers, ItemsNotBuiltDoNothing) {
    host.answer = [](const Statement&, const StatementForm&) { return std::string("x"); };
    for (const PanelItem& i : PanelItems())
        if (!i.built) RunPanelItem(ws, registry, host, i);
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_TRUE(host.events.empty());
}

}  // namespace
