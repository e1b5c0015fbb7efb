#pragma once
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/gui/statement_dialog.h"
#include "statements/core/delay_statement.h"

namespace trell::gui {

// frmDelay: a view over DelayForm. The actual time and the error follow the
// input as it is typed; Calculate also shows a clamped input.
class DelayDialog : public FormDialog<DelayForm> {
    Q_OBJECT
public:
    DelayDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new DelayDialog(ws, st, form, parent);
    }

private:
    void showForm();
    void showLiveResult();

    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* rangebox1;
    QRadioButton* optim1;
    QRadioButton* optim2;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QPushButton* Calc_delay;
};

}  // namespace trell::gui
