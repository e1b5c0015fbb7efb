/*
 * Builds the dialogs of four timer statement kinds and registers a factory for each. Constructors
 * fill the controls from the form and differ in when edits go back: the configuration dialog waits
 * for writeForm, the read and real time dialogs report each choice as it is made, and the write
 * dialog stores its choice at once but its texts and variable in writeForm. In the write dialog a
 * choice runs through choose to the form and on to showForm, with showing_ stopping the loop back
 * from the buttons.
 */
#include "statements/timers_ccp_pwm/gui/timer_dialogs.h"

#include "statements/timers_ccp_pwm/gui/counter_ccp_dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

// ---- Timer_Config ----

TimerConfigDialog::TimerConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Timer_Config", "Timer_Config", parent) {
    body_->addWidget(Heading(this, "Timer Interrupt Configuration"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Time:", this));
    Text1 = new QLineEdit(QString::fromStdString(this->form().Text1), this);
    Text1->setObjectName("Text1");
    row->addWidget(Text1);
    row->addWidget(new QLabel("ms", this));
    body_->addLayout(row);
    lblRange = new QLabel(QString::fromStdString(this->form().lblRange), this);
    lblRange->setObjectName("lblRange");
    body_->addWidget(lblRange);
    timer_int = new QCheckBox("Interrupt", this);
    timer_int->setObjectName("timer_int");
    timer_int->setChecked(this->form().timer_int);
    body_->addWidget(timer_int);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
    // Puts the cursor behind the last character, position 3 for a text of three, so typing
    // continues the number.
    Text1->setCursorPosition(Text1->text().size());
}

// Nothing is connected in this dialog, so this is where edits reach the form.
void TimerConfigDialog::writeForm() {
    form().Text1 = Text1->text().toStdString();
    form().timer_int = timer_int->isChecked();
}

// ---- Timer_Read ----

TimerReadDialog::TimerReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Timer_Read", "Timer_Read", parent) {
    body_->addWidget(Heading(this, "Timer Read"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Timer_Read", this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    FillList(Combo1, this->form().Combo1, this->form().variable());
    row->addWidget(Combo1);
    body_->addLayout(row);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
    // The form is given the row number, not the name, so the rows must mean the same in the combo
    // box as in the form's Combo1. Sorting the box or adding a row to it would pick another
    // variable.
    connect(Combo1, &QComboBox::activated, this,
            [this](int i) { this->form().choose(i); });
}

// ---- Timer_Write ----

TimerWriteDialog::TimerWriteDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Timer_Write", "Timer_Write", parent) {
    body_->addWidget(Heading(this, "Timer Write"));
    auto* frame = new QGroupBox("Write number, variable or ms", this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    optNum = new QRadioButton("Number", frame);
    optNum->setObjectName("optNum");
    txtNum = new QLineEdit(frame);
    txtNum->setObjectName("txtNum");
    optVar = new QRadioButton("Variable", frame);
    optVar->setObjectName("optVar");
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName("Combo1");
    optms = new QRadioButton(QString::fromStdString(this->form().optmsCaption), frame);
    optms->setObjectName("optms");
    txtms = new QLineEdit(frame);
    txtms->setObjectName("txtms");
    grid->addWidget(optNum, 0, 0);
    grid->addWidget(txtNum, 0, 1);
    grid->addWidget(optVar, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(optms, 2, 0);
    grid->addWidget(txtms, 2, 1);
    body_->addWidget(frame);
    txtNum->setText(QString::fromStdString(this->form().txtNum));
    txtms->setText(QString::fromStdString(this->form().txtms));
    FillList(Combo1, this->form().Combo1, this->form().selected);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
    // Sets the buttons and the enabled state before the toggled handlers exist, so opening the
    // dialog does not run choose and moves no focus.
    showForm();

    using C = TimerWriteForm::Choice;
    // A change of choice makes two buttons emit toggled: going from Number to Ms, optNum sends
    // false and optms sends true. Acting on true alone gives one call of choose for each change.
    connect(optNum, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(C::Number); });
    connect(optVar, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(C::Variable); });
    connect(optms, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(C::Ms); });
}

// Stores the choice and redraws. Returning early while showForm runs matters, because choose calls
// showForm, and a nested run would clear showing_ before the outer one had finished.
void TimerWriteDialog::choose(TimerWriteForm::Choice c) {
    if (showing_) return;
    form().choice = c;
    showForm();
    // Focus moves after showForm, since a disabled box can't take it and showForm is what enables
    // the box. The Variable choice leaves the focus where it is.
    if (c == TimerWriteForm::Choice::Number) txtNum->setFocus();
    if (c == TimerWriteForm::Choice::Ms) txtms->setFocus();
}

// Brings buttons and enabled states into line with the form's choice. The texts and the selected
// variable are left alone, as they may hold edits that writeForm has not copied yet.
void TimerWriteDialog::showForm() {
    showing_ = true;
    const TimerWriteForm& f = form();
    SetChosen(optNum, f.choice == TimerWriteForm::Choice::Number);
    SetChosen(optVar, f.choice == TimerWriteForm::Choice::Variable);
    SetChosen(optms, f.choice == TimerWriteForm::Choice::Ms);
    txtNum->setEnabled(f.txtNumEnabled());
    Combo1->setEnabled(f.combo1Enabled());
    txtms->setEnabled(f.txtmsEnabled());
    showing_ = false;
}

// Copies all three values whichever button is chosen, so an entry in a disabled field is kept too.
// The choice itself is already in the form through choose.
void TimerWriteDialog::writeForm() {
    form().txtNum = txtNum->text().toStdString();
    form().txtms = txtms->text().toStdString();
    // Index -1 means that no row is selected and is stored as an empty name.
    form().selected = Combo1->currentIndex() < 0 ? "" : Combo1->currentText().toStdString();
}

// ---- Timer_RT ----

TimerRTDialog::TimerRTDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Timer_RT", "Timer_RT", parent) {
    // Runs after the base constructor, so it replaces any object name set there.
    setObjectName("frmTimer_RealTime");
    body_->addWidget(Heading(this, "Real Time Interrupt Configuration"));
    auto* frame = new QGroupBox("Select Interrupt Period", this);
    frame->setObjectName("Frame1");
    auto* column = new QVBoxLayout(frame);
    const TimerRTForm& f = this->form();
    // Options are numbered from 1, so slot 0 is not used by this loop and time_opt needs room for
    // index 12. The same number picks the caption, the enabled flag and the object name: k = 3
    // gives time_opt3.
    for (int k = 1; k <= 12; ++k) {
        time_opt[k] = new QRadioButton(QString::fromStdString(f.captions[k]), frame);
        time_opt[k]->setObjectName(QString("time_opt%1").arg(k));
        // A period that is not enabled still shows its caption but can't be clicked.
        time_opt[k]->setEnabled(f.enabled[k]);
        SetChosen(time_opt[k], f.selected == k);
        column->addWidget(time_opt[k]);
        // clicked is not emitted by setChecked, so no showing_ flag is needed. k is captured by
        // value because the loop variable is gone when the click comes.
        connect(time_opt[k], &QRadioButton::clicked, this, [this, k] { this->form().choose(k); });
    }
    body_->addWidget(frame);
    LblFreq = new QLabel(QString::fromStdString(f.LblFreq), this);
    LblFreq->setObjectName("LblFreq");
    body_->addWidget(LblFreq);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
}

// A timer dialog is reachable through this table only if it is added here, under the kind whose
// form type it expects.
DialogDescriptions TimerDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("Timer_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new TimerConfigDialog(ws, st, form, parent);
    });
    dialogs.add("Timer_Read", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new TimerReadDialog(ws, st, form, parent);
    });
    dialogs.add("Timer_Write", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new TimerWriteDialog(ws, st, form, parent);
    });
    dialogs.add("Timer_RT", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new TimerRTDialog(ws, st, form, parent);
    });
    return dialogs;
}

}  // namespace trell::gui
