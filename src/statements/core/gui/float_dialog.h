#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/gui/statement_dialog.h"
#include "statements/core/float_statement.h"

namespace trell::gui {

// frmFloat: a view over FloatForm; every control runs the form's handler at
// once, so the expression label follows each click and key.
class FloatDialog : public FormDialog<FloatForm> {
    Q_OBJECT
public:
    FloatDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new FloatDialog(ws, st, form, parent);
    }

private:
    // Shows the form's labels, options, enabled states and frames.
    void showForm();
    QLabel* lblRes;
    QLabel* lblIzraz;
    QComboBox* cmbRes;
    QCheckBox* chkSamoDodela;
    QGroupBox* FrameOp1;
    QComboBox* cmbOP1;
    QRadioButton* optVar1;
    QRadioButton* optNum1;
    QLineEdit* txtNumOP1;
    QWidget* FrameOper;
    QGroupBox* FrameOp2;
    QComboBox* cmbOP2;
    QRadioButton* optVar2;
    QRadioButton* optNum2;
    QLineEdit* txtNumOP2;
};

// frmFloat by its statement kind.
DialogDescriptions FloatDialogs();

}  // namespace trell::gui
