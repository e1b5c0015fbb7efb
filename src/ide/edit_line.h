#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;
class StatementRegistry;
class PanelHost;

// A kind of line that Edit Line reopens, with the dialog it reopens in.
// fromOperands: the dialog's boxes are filled from the line's operands;
// otherwise the statement's loader is given Op1.
struct EditLineKind {
    std::string kind;
    std::string dialog;
    bool fromOperands = true;
};

// The kinds that can be reopened: those whose description names a dialog
// for Edit Line. Every other kind (NEXT, ELSE, END IF,
// RETURN, CLEAR, SLEEP, END PROC, INCLUDE, the interrupt blocks and the other
// statements without operands) has no dialog to reopen.
const std::vector<EditLineKind>& EditLineKinds();
const EditLineKind* FindEditLineKind(std::string_view kind, const std::vector<EditLineKind>& kinds = EditLineKinds());

// Double click on a program line, and the Edit Line menu item: nothing at all
// while an inserted line is pending; otherwise, unless the header row is
// selected, the selected line is reopened in its dialog, filled from its
// operands (a kind without a dialog starts no edit, and the next statement
// is appended as usual); then the focus goes to the program list. A dialog
// closed without OK leaves the line, its rows and the flags as they were.
void EditLineCommand(Workspace& ws, const StatementRegistry& registry, PanelHost& host,
                     const std::vector<EditLineKind>& kinds = EditLineKinds());

}  // namespace trell
