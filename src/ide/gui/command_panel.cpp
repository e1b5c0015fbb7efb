#include "ide/gui/command_panel.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <memory>

#include "core/gui/statement_dialog.h"
#include "core/gui/variables_dialog.h"
#include "core/statement.h"
#include "core/workspace.h"
#include "ide/command_panel_table.h"
#include "ide/gui/main_window.h"
#include "ide/gui/qt_text.h"
#include "ide/gui/quick_entry_keys.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/quick_entry.h"
#include "ide/standard_statements.h"

namespace trell::gui {

namespace {
// Twips to pixels at 96 dots per inch.
int Px(int twips) { return (twips + 7) / 15; }
}  // namespace

PopupButton::PopupButton(const QString& caption, QMenu* menu, QWidget* parent)
    : QPushButton(caption, parent), menu_(menu) {}

void PopupButton::mousePressEvent(QMouseEvent* event) {
    // A disabled button gets no press, so it cannot pop its submenu up.
    if (menu_) menu_->popup(event->globalPosition().toPoint());
    event->accept();
}

CommandPanel::CommandPanel(MainWindow& window, Workspace& ws)
    : QObject(&window),
      window_(window),
      ws_(ws),
      statements_(&StandardStatements()),
      dialogs_(&StandardDialogs()) {
    setObjectName("commandPanelHandlers");
    buildMenus();
    buildButtons();
    computeAvailability();
    applyState();
}

void CommandPanel::buildMenus() {
    auto addItems = [this](QMenu* menu, const std::string& menuName) {
        for (const PanelItem& item : PanelItems()) {
            if (item.menu != menuName) continue;
            QAction* a = menu->addAction(ToQString(item.caption));
            a->setObjectName(ToQString(item.item));
            if (!item.shortcut.empty()) a->setShortcut(QKeySequence(ToQString(item.shortcut)));
            const std::string name = item.item;
            connect(a, &QAction::triggered, this, [this, name] { runItem(name); });
            actions_[name] = a;
            if (item.separatorAfter) menu->addSeparator();
        }
    };
    QMenu* commands = window_.commandsMenu();
    for (const std::string& entry : CommandsMenuLayout()) {
        if (entry == "-") {
            commands->addSeparator();
        } else if (const PanelSubmenu* sub = FindPanelSubmenu(entry)) {
            QMenu* menu = commands->addMenu(ToQString(sub->caption));
            menu->setObjectName(ToQString(sub->name));
            submenus_[sub->name] = menu;
            addItems(menu, sub->name);
        } else {
            addItems(commands, "mnuCommands");
        }
    }
    for (const auto& [name, menu] : window_.boardCommandMenus()) {
        submenus_[name] = menu;
        addItems(menu, name);
    }
}

void CommandPanel::buildButtons() {
    QWidget* panel = window_.commandPanel();
    const QFont font = [] {
        QFont f("Verdana");
        f.setPointSizeF(8.25);
        return f;
    }();
    int bottom = 0;
    for (const PanelButton& b : PanelButtons()) {
        QPushButton* button = b.popup ? new PopupButton(ToQString(b.caption), submenus_.at(b.target), panel)
                                      : new QPushButton(ToQString(b.caption), panel);
        button->setObjectName(ToQString(b.name));
        button->setFont(font);
        button->setProperty("Tag", b.tag);
        button->setFocusPolicy(Qt::NoFocus);  // the keys stay with the program list
        button->setGeometry(Px(b.left), Px(b.top), Px(b.width), Px(b.height));
        if (!b.popup) {
            const std::string item = b.target;
            connect(button, &QPushButton::clicked, this, [this, item] { runItem(item); });
        }
        buttons_[b.name] = button;
        window_.registerStatementButton(button);
        bottom = std::max(bottom, Px(b.top + b.height));
    }
    panel->setFixedHeight(bottom);
}

void CommandPanel::setRegistries(const StatementRegistry* statements, const DialogRegistry* dialogs) {
    statements_ = statements;
    dialogs_ = dialogs;
    computeAvailability();
    applyState();
}

void CommandPanel::computeAvailability() {
    for (const PanelItem& item : PanelItems()) {
        const bool available = PanelItemAvailable(item, *statements_, *this);
        itemAvailable_[item.item] = available;
        if (QAction* a = action(item.item)) a->setEnabled(available);
    }
    for (const PanelButton& b : PanelButtons()) {
        bool available = false;
        if (b.popup) {
            for (const PanelItem& item : PanelItems())
                if (item.menu == b.target && itemAvailable_[item.item]) available = true;
        } else {
            available = itemAvailable_[b.target];
        }
        buttonAvailable_[b.name] = available;
    }
    applied_ = false;
}

void CommandPanel::applyState() {
    std::vector<bool> device;
    for (const PanelButton& b : PanelButtons()) device.push_back(DeviceEnablesButton(ws_, b.name));
    if (applied_ && device == appliedDevice_ && ws_.BoardName == appliedBoard_) return;
    size_t i = 0;
    for (const PanelButton& b : PanelButtons()) buttons_.at(b.name)->setEnabled(device[i++] && buttonAvailable_[b.name]);
    window_.enableBoardCommands(ws_.BoardName);
    appliedDevice_ = std::move(device);
    appliedBoard_ = ws_.BoardName;
    applied_ = true;
}

void CommandPanel::runItem(const std::string& item) {
    if (const PanelItem* i = FindPanelItem(item)) RunPanelItem(ws_, *statements_, *this, *i);
}

bool CommandPanel::keyPreview(QKeyEvent* event) {
    const HandlerKey key = ToHandlerKey(*event);
    if (key.code == 0) return false;
    int code = key.code;
    return FormKeyDown(ws_, *statements_, *this, code, key.shift);
}

void CommandPanel::formKeyDown(int keyCode, int shift) { FormKeyDown(ws_, *statements_, *this, keyCode, shift); }

bool CommandPanel::takesShortcut(const QKeyEvent* event) const {
    return ToHandlerKey(*event).code == keys::kDelete;
}

QAction* CommandPanel::action(const std::string& item) const {
    auto it = actions_.find(item);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* CommandPanel::submenu(const std::string& name) const {
    auto it = submenus_.find(name);
    return it == submenus_.end() ? nullptr : it->second;
}

// --- PanelHost ---------------------------------------------------------------

void CommandPanel::showStatementDialog(const Statement& statement, StatementForm& form) {
    std::unique_ptr<StatementDialog> dialog(dialogs_->create(statement.kind(), ws_, statement, form, &window_));
    if (dialog) dialog->exec();
    else CancelStatement(ws_);
}

bool CommandPanel::hasDialog(std::string_view kind) const { return dialogs_->has(std::string(kind)); }

void CommandPanel::showVariablesDialog() {
    VariablesDialog::run(ws_, &window_);
    // The status redraw inside OK comes before the list's rows are stored.
    window_.refreshVariablesList();
}

void CommandPanel::focusAfterStatement() { window_.focusAfterStatement(); }

void CommandPanel::focusProgramList() { window_.focusProgramList(); }

void CommandPanel::insertLine() { window_.mnuInsLine_Click(); }

void CommandPanel::deleteLine() { window_.mnuDelLine_Click(); }

void CommandPanel::editLine() { window_.lstBasic_DblClick(); }

void CommandPanel::setResolution() { window_.setResolution(); }

void CommandPanel::showQuickCommand(const std::string& command) {
    if (auto* label = window_.findChild<QLabel*>("lblCommand")) {
        label->setTextFormat(Qt::PlainText);
        label->setText(ToQString(command));
    }
}

}  // namespace trell::gui
