#pragma once
#include <QCheckBox>
#include <QRadioButton>

#include "compile/interrupt_statements.h"
#include "core/gui/statement_dialog.h"

namespace trell::gui {

// frmInterrupt_PortB: a view over InterruptPortBForm.
class InterruptPortBDialog : public FormDialog<InterruptPortBForm> {
    Q_OBJECT
public:
    InterruptPortBDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                         QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QRadioButton* enable_option;
    QRadioButton* disable_option;
    QCheckBox* pu_check;
};

}  // namespace trell::gui
