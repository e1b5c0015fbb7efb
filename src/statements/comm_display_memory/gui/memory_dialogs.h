#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/gui/statement_dialog.h"
#include "statements/comm_display_memory/memory_statements.h"

namespace trell::gui {

// frmMemRead and frmMemWrite: a view over MemForm.
class MemDialog : public FormDialog<MemForm> {
    Q_OBJECT
public:
    MemDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void showEnabling();
    QRadioButton* optNum;
    QLineEdit* txtNum;
    QRadioButton* optVar;
    QComboBox* Combo1;
    QComboBox* Combo2;
};

// The external-memory dialogs, by statement kind.
DialogDescriptions MemoryDialogs();

}  // namespace trell::gui
