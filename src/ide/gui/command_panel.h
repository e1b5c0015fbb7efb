#pragma once
#include <QObject>
#include <QPushButton>
#include <map>
#include <string>
#include <vector>

#include "ide/panel_host.h"

class QAction;
class QKeyEvent;
class QMenu;

namespace trell {
struct Workspace;
class StatementRegistry;
}  // namespace trell

namespace trell::gui {
class DialogRegistry;
class MainWindow;

// A statement button that pops a submenu up on any mouse-button press
// instead of being clicked.
class PopupButton : public QPushButton {
    Q_OBJECT
public:
    PopupButton(const QString& caption, QMenu* menu, QWidget* parent);
    QMenu* menu() const { return menu_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QMenu* menu_;
};

// The statement command panel of the main window with the Commands menu and
// the "Dovrin-1 Commands" submenu, built from the engine's table. A button
// and its menu item run one handler; the engine decides what the handler
// does, this class shows the dialogs and keeps the controls enabled as the
// device, the board and the built statements allow.
class CommandPanel : public QObject, public PanelHost {
    Q_OBJECT
public:
    CommandPanel(MainWindow& window, Workspace& ws);

    void setRegistries(const StatementRegistry* statements, const DialogRegistry* dialogs);
    const StatementRegistry& statements() const { return *statements_; }
    // Enables the buttons by the device and the items by what is built;
    // "Dovrin-1 Commands" follows the board. Cheap when nothing changed: the
    // window calls it after every status redraw.
    void applyState();
    // Runs an item's handler by its name ("mnuFor").
    void runItem(const std::string& item);

    // The window's key handler: the key preview and the handler itself.
    bool keyPreview(QKeyEvent* event);
    void formKeyDown(int keyCode, int shift);
    // Keys the handler takes before the window's shortcuts (Delete, which is
    // also Delete Line's shortcut: one press deletes one line).
    bool takesShortcut(const QKeyEvent* event) const;

    QAction* action(const std::string& item) const;
    QMenu* submenu(const std::string& name) const;

    // PanelHost.
    void showStatementDialog(const Statement& statement, StatementForm& form) override;
    bool hasDialog(std::string_view kind) const override;
    void showVariablesDialog() override;
    void focusAfterStatement() override;
    void focusProgramList() override;
    void insertLine() override;
    void deleteLine() override;
    void editLine() override;
    void setResolution() override;
    void showQuickCommand(const std::string& command) override;

private:
    void buildMenus();
    void buildButtons();
    // What is built and has its dialog, worked out once per registry.
    void computeAvailability();

    MainWindow& window_;
    Workspace& ws_;
    const StatementRegistry* statements_;
    const DialogRegistry* dialogs_;
    std::map<std::string, QAction*> actions_;
    std::map<std::string, QMenu*> submenus_;
    std::map<std::string, QPushButton*> buttons_;
    std::map<std::string, bool> itemAvailable_;
    std::map<std::string, bool> buttonAvailable_;
    // The device and board the controls were last set for.
    std::vector<bool> appliedDevice_;
    std::string appliedBoard_;
    bool applied_ = false;
};

}  // namespace trell::gui
