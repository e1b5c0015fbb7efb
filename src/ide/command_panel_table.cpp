#include "ide/command_panel_table.h"

#include <algorithm>

#include "target/interrupt_blocks.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/panel_host.h"
#include "ide/standard_statements.h"

namespace trell {

namespace {

// The Variables item, then each submenu's items in their places: the
// statements' own menu entries.
std::vector<PanelItem> BuildItems() {
    std::vector<PanelItem> v;
    PanelItem var;
    var.item = "mnuVar";
    var.caption = "&Variables";
    var.menu = "mnuCommands";
    var.shape = PanelShape::Variables;
    var.built = true;
    var.shortcut = "F4";
    v.push_back(var);
    const StatementDescriptions& all = StandardStatements().descriptions();
    for (const PanelSubmenu& menu : PanelSubmenus()) {
        std::vector<const StatementDescription*> in;
        for (const StatementDescription& d : all)
            if (d.menu && d.menu->menu == menu.name) in.push_back(&d);
        std::stable_sort(in.begin(), in.end(), [](const StatementDescription* a, const StatementDescription* b) {
            return a->menu->position < b->menu->position;
        });
        for (const StatementDescription* d : in) {
            PanelItem i;
            i.item = d->menu->item;
            i.caption = d->menu->caption;
            i.menu = menu.name;
            i.kind = d->statement->kind();
            i.shape = d->menu->shape;
            i.built = true;
            i.separatorAfter = d->menu->separatorAfter;
            v.push_back(std::move(i));
        }
    }
    return v;
}

// Twips of the panel's columns and rows.
constexpr int kLeftWidth = 870, kRightWidth = 960, kRowHeight = 270;

std::vector<PanelButton> BuildButtons() {
    struct Cell {
        const char* name;
        const char* caption;
        int tag;
        const char* target;
        bool popup;
    };
    // Rows of a left and a right button; row 3 is laid out on its own.
    const std::vector<std::pair<Cell, Cell>> rows = {
        {{"cmdAsm", "Asm", 1, "mnuAsm", false}, {"cmdExp", "Expr", 2, "mnuExp", false}},
        {{"cmdFor", "For", 3, "mnuFor", false}, {"cmdNext", "Next", 4, "mnuNext", false}},
        {{}, {}},
        {{"cmdLabel", "Label", 8, "mnuLabel", false}, {"cmdGoto", "Goto", 9, "mnuGoto", false}},
        {{"cmdGosub", "GoSub", 10, "mnuGosub", false}, {"cmdReturn", "Return", 11, "mnuReturn", false}},
        {{"cmdProc", "Proc", 12, "mnuProc", false}, {"cmdEndProc", "EndProc", 13, "mnuEndProc", false}},
        {{"cmdCall", "Call  ", 14, "mnuCall", false}, {"cmdInclude", "Include", 15, "mnuInclude", false}},
        {{"cmdComment", "Comnt", 16, "mnuComment", false}, {"cmdShift", "Shift", 17, "mnuShift", false}},
        {{"cmdPeek", "Peek", 18, "mnuPeek", false}, {"cmdPoke", "Poke", 19, "mnuPoke", false}},
        {{"cmdPWM", "PWM", 20, "mnuPWM", true}, {"cmdIO", "I/O Port", 21, "mnuIO", true}},
        {{"cmdCapture", "Capture", 22, "mnuCapture", true}, {"cmdCompare", "Compare", 23, "mnuCompare", true}},
        {{"cmdTimer", "Timer", 24, "mnuTimer", true}, {"cmdCounter", "Counter", 25, "mnuCounter", true}},
        {{"cmdAD", "A/D", 26, "mnuAD", true}, {"cmdUSART", "USART", 27, "mnuUSART", true}},
        {{"cmdInt", "ISR", 28, "mnuInt", true}, {"cmdNov", "Int", 29, "mnuNov", true}},
        {{"cmdFloat", "Float", 30, "mnuFloat", false}, {"cmdEEPROM", "EEPROM", 31, "mnuEEPROM", true}},
        {{"cmdComparator", "Comp", 32, "mnuComparator", true}, {"cmdLCD", "LCD", 33, "mnuLCD", true}},
        {{"cmdSPI", "SPI", 34, "mnuSPI", true}, {"cmdDelay", "Delay", 33, "mnuDelay", false}},
    };
    std::vector<PanelButton> v;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = static_cast<int>(r) * kRowHeight;
        if (r == 2) {
            v.push_back({"cmdIf", "If", 5, 0, top, 555, kRowHeight, "mnuIf", false});
            v.push_back({"cmdElse", "Else", 6, 555, top, 645, kRowHeight, "mnuElse", false});
            v.push_back({"cmdEndIf", "EndIf", 7, 1200, top, 630, kRowHeight, "mnuEndIf", false});
            continue;
        }
        const Cell& l = rows[r].first;
        const Cell& rt = rows[r].second;
        v.push_back({l.name, l.caption, l.tag, 0, top, kLeftWidth, kRowHeight, l.target, l.popup});
        v.push_back({rt.name, rt.caption, rt.tag, kLeftWidth, top, kRightWidth, kRowHeight, rt.target, rt.popup});
    }
    v.push_back({"cmdVar", "Variables", 35, 0, 17 * kRowHeight, kLeftWidth + kRightWidth, 330, "mnuVar", false});
    return v;
}

}  // namespace

const std::vector<PanelItem>& PanelItems() {
    static const std::vector<PanelItem> items = BuildItems();
    return items;
}

const std::vector<PanelSubmenu>& PanelSubmenus() {
    static const std::vector<PanelSubmenu> menus = {
        {"mnuBasicCommands", "Basic commands", "mnuCommands"},
        {"mnuIO", "I/O Port", "mnuCommands"},
        {"mnuPWM", "PWM", "mnuCommands"},
        {"mnuCapture", "Capture", "mnuCommands"},
        {"mnuCompare", "Compare", "mnuCommands"},
        {"mnuTimer", "Timer", "mnuCommands"},
        {"mnuCounter", "Counter", "mnuCommands"},
        {"mnuAD", "A/D Converter", "mnuCommands"},
        {"mnuUSART", "USART", "mnuCommands"},
        {"mnuNov", "Int", "mnuCommands"},
        {"mnuEEPROM", "EEPROM", "mnuCommands"},
        {"mnuComparator", "Comparator", "mnuCommands"},
        {"mnuLCD", "LCD", "mnuCommands"},
        {"mnuSPI", "SPI", "mnuCommands"},
        {"mnuInt", "ISR", "mnuCommands"},
        {"mnuDovrin1commands", "Dovrin-1 Commands", "mnuTools"},
    };
    return menus;
}

const std::vector<std::string>& CommandsMenuLayout() {
    static const std::vector<std::string> layout = {
        "mnuVar", "-",         "mnuBasicCommands", "-",      "mnuIO",  "mnuPWM",        "mnuCapture",
        "mnuCompare", "mnuTimer", "mnuCounter",   "mnuAD",  "mnuUSART", "mnuNov",      "mnuEEPROM",
        "mnuComparator", "mnuLCD", "mnuSPI",      "-",      "mnuInt"};
    return layout;
}

const std::vector<PanelButton>& PanelButtons() {
    static const std::vector<PanelButton> buttons = BuildButtons();
    return buttons;
}

const PanelItem* FindPanelItem(std::string_view item) {
    for (const PanelItem& i : PanelItems())
        if (i.item == item) return &i;
    return nullptr;
}

const PanelSubmenu* FindPanelSubmenu(std::string_view name) {
    for (const PanelSubmenu& m : PanelSubmenus())
        if (m.name == name) return &m;
    return nullptr;
}

const PanelButton* FindPanelButton(std::string_view name) {
    for (const PanelButton& b : PanelButtons())
        if (b.name == name) return &b;
    return nullptr;
}

bool PanelItemAvailable(const PanelItem& item, const StatementRegistry& registry, const PanelHost& host) {
    if (!item.built) return false;
    if (item.shape == PanelShape::Variables) return true;
    const Statement* st = registry.byKind(item.kind);
    if (!st) return false;
    if (item.shape == PanelShape::Dialog || item.shape == PanelShape::Include)
        return st->hasDialog() && host.hasDialog(item.kind);
    return !st->hasDialog();
}

bool DeviceEnablesButton(const Workspace& ws, std::string_view button) {
    for (const PeripheralButton& b : ws.PeripheralButtons)
        if (b.Name == button) return b.Enabled;
    return button != "cmdAD";
}

bool PanelButtonEnabled(const Workspace& ws, const PanelButton& button, const StatementRegistry& registry,
                        const PanelHost& host) {
    if (!DeviceEnablesButton(ws, button.name)) return false;
    if (!button.popup) {
        const PanelItem* item = FindPanelItem(button.target);
        return item && PanelItemAvailable(*item, registry, host);
    }
    for (const PanelItem& item : PanelItems())
        if (item.menu == button.target && PanelItemAvailable(item, registry, host)) return true;
    return false;
}

void AfterStatement(Workspace& ws, PanelHost& host) {
    host.focusAfterStatement();
    if (ws.KeyboardInsertMode) host.insertLine();
}

void RunPanelItem(Workspace& ws, const StatementRegistry& registry, PanelHost& host, const PanelItem& item,
                  const std::string* prefill) {
    if (!PanelItemAvailable(item, registry, host)) return;
    switch (item.shape) {
    case PanelShape::Variables:
        if (!ws.InsertLineMode) host.showVariablesDialog();
        host.focusAfterStatement();
        return;
    case PanelShape::Include: {
        if (ws.KeyboardInsertMode || ws.EditLineMode) return;
        const Statement* st = registry.byKind(item.kind);
        auto form = st->newForm(ws);
        host.showStatementDialog(*st, *form);
        host.focusAfterStatement();
        return;
    }
    case PanelShape::InterruptBlock:
        if (!RunIsrMenuItem(ws, item.caption)) return;
        AfterStatement(ws, host);
        return;
    case PanelShape::Procedure: {
        const Statement* st = registry.byKind(item.kind);
        auto form = st->newForm(ws);
        st->ok(ws, *form);
        AfterStatement(ws, host);
        return;
    }
    case PanelShape::Dialog: {
        const Statement* st = registry.byKind(item.kind);
        auto form = st->newForm(ws);
        if (prefill)
            if (auto* text = dynamic_cast<TextForm*>(form.get())) text->txt1 = *prefill;
        host.showStatementDialog(*st, *form);
        AfterStatement(ws, host);
        return;
    }
    }
}

}  // namespace trell
