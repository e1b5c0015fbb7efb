#pragma once
#include "statements/core/gui/block_opening_dialog.h"

namespace trell::gui {

// frmFor: the loop text "<variable> = <start> TO <end>".
class ForDialog : public BlockOpeningDialog {
    Q_OBJECT
public:
    ForDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr)
        : BlockOpeningDialog(ws, statement, form, "For", "FOR", "For", parent) {}
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ForDialog(ws, st, form, parent);
    }
};

}  // namespace trell::gui
