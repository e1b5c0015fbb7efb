/*
 * Edits a shift statement: the variable, the direction, and a count that is either a number or a
 * variable. The constructor builds the controls, shows the form and then connects the signals.
 * Each user action runs through change, which updates the form and has showForm redraw everything
 * from it, with showing_ blocking the signals that the redraw itself causes.
 */
#include "statements/core/gui/shift_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

ShiftDialog::ShiftDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Shift", "Shift", parent) {
    ShiftForm& f = this->form();
    auto* variable = new QGroupBox("Shift Variable :", this);
    auto* vl = new QVBoxLayout(variable);
    Combo1 = Choices(variable, "Combo1", f.shiftVariables);
    vl->addWidget(Combo1);
    body_->addWidget(variable);

    // Direction and count are separate group boxes, so their radio buttons have different parents
    // and Qt does not treat them as one exclusive set.
    auto* direction = new QGroupBox("Direction", this);
    auto* dl = new QHBoxLayout(direction);
    optLeft = Option(direction, "optLeft", "Left");
    optRight = Option(direction, "optRight", "Right");
    dl->addWidget(optLeft);
    dl->addWidget(optRight);
    body_->addWidget(direction);

    auto* count = new QGroupBox("How many bit positions ? ", this);
    auto* cl = new QGridLayout(count);
    optNum = Option(count, "optNum", "Number");
    Combo2 = Choices(count, "Combo2", ShiftCounts());
    optVar = Option(count, "optVar", "Variable");
    Combo3 = Choices(count, "Combo3", f.countVariables);
    cl->addWidget(optNum, 0, 0);
    cl->addWidget(Combo2, 0, 1);
    cl->addWidget(optVar, 1, 0);
    cl->addWidget(Combo3, 1, 1);
    body_->addWidget(count);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();

    // Only the button going on acts; the one going off in the same click is ignored.
    auto onOption = [this](QRadioButton* b, auto action) {
        connect(b, &QRadioButton::toggled, this, [this, action](bool on) {
            if (on) change(action);
        });
    };
    onOption(optLeft, [](ShiftForm& f) { f.optLeft = true; });
    onOption(optRight, [](ShiftForm& f) { f.optLeft = false; });
    onOption(optNum, [](ShiftForm& f) { f.optNum = true; });
    onOption(optVar, [](ShiftForm& f) { f.optNum = false; });
    connect(Combo1, &QComboBox::activated, this, [this] { change([this](ShiftForm& f) { f.Combo1 = Chosen(Combo1); }); });
    connect(Combo2, &QComboBox::activated, this, [this] { change([this](ShiftForm& f) { f.Combo2 = Chosen(Combo2); }); });
    connect(Combo3, &QComboBox::activated, this, [this] { change([this](ShiftForm& f) { f.Combo3 = Chosen(Combo3); }); });
}

// touched is called before the edit and the redraw comes last, so the controls show the result of
// the edit.
template <class F> void ShiftDialog::change(F&& f) {
    if (showing_) return;
    form().touched();
    f(form());
    showForm();
}

void ShiftDialog::showForm() {
    showing_ = true;
    const ShiftForm& f = form();
    ShowChoice(Combo1, f.Combo1);
    // Qt does not let the checked button of an exclusive group be unchecked directly; checking its
    // partner does that. Setting both with opposite values therefore works in either direction.
    optLeft->setChecked(f.optLeft);
    optRight->setChecked(!f.optLeft);
    optNum->setChecked(f.optNum);
    optVar->setChecked(!f.optNum);
    // Just one count list is enabled at a time, and the other keeps showing its stored choice.
    Combo2->setEnabled(f.optNum);
    Combo3->setEnabled(!f.optNum);
    ShowChoice(Combo2, f.Combo2);
    ShowChoice(Combo3, f.Combo3);
    showing_ = false;
}

}  // namespace trell::gui
