/*
 * Declares the shift dialog, whose values live in a ShiftForm while the members here are only its
 * controls.
 */
#pragma once
#include <QComboBox>
#include <QRadioButton>

#include "core/gui/statement_dialog.h"
#include "statements/core/shift_statement.h"

namespace trell::gui {

// frmShift: a view over ShiftForm.
class ShiftDialog : public FormDialog<ShiftForm> {
    Q_OBJECT
public:
    ShiftDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ShiftDialog(ws, st, form, parent);
    }

private:
    void showForm();
    template <class F> void change(F&& f);

    // The constructor must assign all these pointers before calling showForm, which uses them
    // without a check.
    QComboBox* Combo1;
    QRadioButton* optLeft;
    QRadioButton* optRight;
    QRadioButton* optNum;
    QComboBox* Combo2;
    QRadioButton* optVar;
    QComboBox* Combo3;
    // Set for the length of showForm, so that change ignores signals from its own redraw.
    bool showing_ = false;
};

}  // namespace trell::gui
