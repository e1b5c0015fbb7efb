#pragma once
#include <string>
#include <string_view>

namespace trell {
class Statement;
struct StatementForm;

// What the statement panel, the quick entry and Edit Line need of the main
// window. The window implements it with its dialogs and controls; tests
// implement it with a recorder that confirms or cancels each dialog.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    // Shows the statement's dialog modally over the form; returns once it has
    // closed, by OK or otherwise.
    virtual void showStatementDialog(const Statement& statement, StatementForm& form) = 0;
    // Whether a dialog exists for the kind.
    virtual bool hasDialog(std::string_view kind) const = 0;
    // Shows the Variables dialog modally with the program's declaration lists.
    virtual void showVariablesDialog() = 0;
    // The focus back after a statement: the editor's text box in text-editor
    // mode, otherwise the program list.
    virtual void focusAfterStatement() = 0;
    virtual void focusProgramList() = 0;
    // The main window's commands: Insert Line, Delete Line, Edit Line of the
    // selected line, and the pane layout.
    virtual void insertLine() = 0;
    virtual void deleteLine() = 0;
    virtual void editLine() = 0;
    virtual void setResolution() = 0;
    // Shows the quick command being typed.
    virtual void showQuickCommand(const std::string& command) = 0;
};

}  // namespace trell
