#pragma once
#include "statements/core/gui/operand_text_dialogs.h"

namespace trell::gui {

// frmInclude: the path box and Browse, which picks the file in a file dialog.
class IncludeDialog : public OperandTextDialog {
    Q_OBJECT
public:
    IncludeDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    void browse();
};

StatementDialog* MakeProcDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeCallDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeIncludeDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);

}  // namespace trell::gui
