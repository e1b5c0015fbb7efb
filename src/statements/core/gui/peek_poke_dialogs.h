/*
 * Declares the PEEK and POKE dialogs, which keep no operand values themselves: those live in the
 * form, and the members here are the controls that showForm refreshes from it. The static create
 * functions wrap the constructors in one common signature that returns the base dialog type.
 */
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/core/peek_poke.h"

namespace trell::gui {

// frmPeek: a view over PeekForm.
class PeekDialog : public FormDialog<PeekForm> {
    Q_OBJECT
public:
    PeekDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PeekDialog(ws, st, form, parent);
    }

private:
    void showForm();
    // Runs a change on the form and shows the result.
    template <class F> void change(F&& f);

    // The control pointers have no initial value, so the constructor must assign each of them
    // before it first calls showForm.
    QRadioButton* optPICReg;
    QComboBox* cmbPICReg;
    QRadioButton* optVar1;
    QComboBox* cmbVar1;
    QRadioButton* optByte;
    QRadioButton* optVar2;
    QComboBox* cmbVar2;
    // Indexed by bit number, not by position on screen, where bit 7 comes first.
    std::array<QRadioButton*, 8> optBit{};
    QComboBox* cmbVar3;
    // True only while showForm runs; change returns at once when it is set.
    bool showing_ = false;
};

// frmPoke: a view over PokeForm.
class PokeDialog : public FormDialog<PokeForm> {
    Q_OBJECT
public:
    PokeDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);
    static StatementDialog* create(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PokeDialog(ws, st, form, parent);
    }

private:
    void showForm();
    template <class F> void change(F&& f);

    QRadioButton* optPICReg;
    QComboBox* cmbPICReg;
    QRadioButton* optVar1;
    QComboBox* cmbVar1;
    QRadioButton* optByte;
    QRadioButton* optOneBit;
    QRadioButton* optVar4;
    QComboBox* cmbVar4;
    QRadioButton* optVar5;
    // Any number of these may be checked, as they make up a byte, while optBit below picks a
    // single bit.
    std::array<QCheckBox*, 8> chkBit{};
    QRadioButton* optVar2;
    QComboBox* cmbVar2;
    std::array<QRadioButton*, 8> optBit{};
    QRadioButton* optVar3;
    QComboBox* cmbVar3;
    QRadioButton* optSet;
    QRadioButton* optReset;
    bool showing_ = false;
};

}  // namespace trell::gui
