#include "ide/command_panel_table.h"

#include <algorithm>
#include <tuple>

#include "compile/interrupt_blocks.h"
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

// Twips of the panel's columns and rows; the IF row holds three buttons.
constexpr int kLeftWidth = 870, kRightWidth = 960, kRowHeight = 270;
constexpr int kThreeLefts[] = {0, 555, 1200}, kThreeWidths[] = {555, 645, 630};

// The statements' own buttons, where they place themselves, and between them
// the buttons that pop up a submenu; then Variables across the bottom.
std::vector<PanelButton> BuildButtons() {
    struct Cell {
        int row, column;
        PanelButton button;
    };
    std::vector<Cell> cells;
    for (const StatementDescription& d : StandardStatements().descriptions())
        if (d.button && d.menu)
            cells.push_back({d.button->row, d.button->column,
                             {d.button->name, d.button->caption, d.button->tag, 0, 0, 0, 0, d.menu->item, false}});
    struct Popup {
        int row, column;
        const char *name, *caption;
        int tag;
        const char* submenu;
    };
    const Popup popups[] = {
        {9, 0, "cmdPWM", "PWM", 20, "mnuPWM"},          {9, 1, "cmdIO", "I/O Port", 21, "mnuIO"},
        {10, 0, "cmdCapture", "Capture", 22, "mnuCapture"}, {10, 1, "cmdCompare", "Compare", 23, "mnuCompare"},
        {11, 0, "cmdTimer", "Timer", 24, "mnuTimer"},    {11, 1, "cmdCounter", "Counter", 25, "mnuCounter"},
        {12, 0, "cmdAD", "A/D", 26, "mnuAD"},            {12, 1, "cmdUSART", "USART", 27, "mnuUSART"},
        {13, 0, "cmdInt", "ISR", 28, "mnuInt"},          {13, 1, "cmdNov", "Int", 29, "mnuNov"},
        {14, 1, "cmdEEPROM", "EEPROM", 31, "mnuEEPROM"}, {15, 0, "cmdComparator", "Comp", 32, "mnuComparator"},
        {15, 1, "cmdLCD", "LCD", 33, "mnuLCD"},          {16, 0, "cmdSPI", "SPI", 34, "mnuSPI"},
    };
    for (const Popup& p : popups)
        cells.push_back({p.row, p.column, {p.name, p.caption, p.tag, 0, 0, 0, 0, p.submenu, true}});
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return std::tie(a.row, a.column) < std::tie(b.row, b.column); });

    std::vector<PanelButton> v;
    int rows = 0;
    for (const Cell& c : cells) {
        const bool three = std::count_if(cells.begin(), cells.end(), [&](const Cell& o) { return o.row == c.row; }) == 3;
        PanelButton b = c.button;
        b.top = c.row * kRowHeight;
        b.height = kRowHeight;
        const size_t k = static_cast<size_t>(c.column);
        b.left = three ? kThreeLefts[k] : (c.column == 0 ? 0 : kLeftWidth);
        b.width = three ? kThreeWidths[k] : (c.column == 0 ? kLeftWidth : kRightWidth);
        v.push_back(std::move(b));
        rows = std::max(rows, c.row + 1);
    }
    v.push_back({"cmdVar", "Variables", 35, 0, rows * kRowHeight, kLeftWidth + kRightWidth, 330, "mnuVar", false});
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
