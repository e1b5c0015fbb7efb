#pragma once
#include "statements/core/gui/block_opening_dialog.h"

namespace trell::gui {

// frmIf: the condition of "IF <condition> THEN".
class IfDialog : public BlockOpeningDialog {
    Q_OBJECT
public:
    IfDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr)
        : BlockOpeningDialog(ws, statement, form, "If", "IF", "If", parent) {}
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new IfDialog(ws, st, form, parent);
    }
};

}  // namespace trell::gui
