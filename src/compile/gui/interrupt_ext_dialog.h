#pragma once
#include <QGroupBox>
#include <QRadioButton>

#include "compile/interrupt_statements.h"
#include "core/gui/statement_dialog.h"

namespace trell::gui {

// frmInterrupt_Ext: a view over InterruptExtForm.
class InterruptExtDialog : public FormDialog<InterruptExtForm> {
    Q_OBJECT
public:
    InterruptExtDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    void showForm();
    // Runs a selection handler of the form for a button the user chose.
    void onChosen(bool checked, void (InterruptExtForm::*handler)());

    QRadioButton* enable_option;
    QRadioButton* disable_option;
    QGroupBox* Frame1;
    QRadioButton* rising_option;
    QRadioButton* falling_option;
    bool showing_ = false;
};

}  // namespace trell::gui
