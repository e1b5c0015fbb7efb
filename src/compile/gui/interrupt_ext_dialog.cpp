#include "compile/gui/interrupt_ext_dialog.h"

#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

InterruptExtDialog::InterruptExtDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                       QWidget* parent)
    : FormDialog(ws, statement, form, "Interrupt_Ext", "Interrupt_Ext", parent) {
    auto* heading = new QLabel("External Interrupt", this);
    heading->setObjectName("lblHeading");
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    body_->addWidget(heading);

    auto* fraInterrupt = new QGroupBox("Interrupt", this);
    fraInterrupt->setObjectName("fraInterrupt");
    enable_option = new QRadioButton("Enable", fraInterrupt);
    enable_option->setObjectName("enable_option");
    disable_option = new QRadioButton("Disable", fraInterrupt);
    disable_option->setObjectName("disable_option");
    auto* l1 = new QVBoxLayout(fraInterrupt);
    l1->addWidget(enable_option);
    l1->addWidget(disable_option);
    body_->addWidget(fraInterrupt);

    Frame1 = new QGroupBox("INT on pin RB0", this);
    Frame1->setObjectName("Frame1");
    rising_option = new QRadioButton("On Rising Edge", Frame1);
    rising_option->setObjectName("rising_option");
    falling_option = new QRadioButton("On Falling Edge", Frame1);
    falling_option->setObjectName("falling_option");
    auto* l2 = new QVBoxLayout(Frame1);
    l2->addWidget(rising_option);
    l2->addWidget(falling_option);
    body_->addWidget(Frame1);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();

    connect(enable_option, &QRadioButton::toggled, this,
            [this](bool on) { onChosen(on, &InterruptExtForm::chooseEnable); });
    connect(disable_option, &QRadioButton::toggled, this,
            [this](bool on) { onChosen(on, &InterruptExtForm::chooseDisable); });
    connect(rising_option, &QRadioButton::toggled, this,
            [this](bool on) { onChosen(on, &InterruptExtForm::chooseRising); });
    connect(falling_option, &QRadioButton::toggled, this,
            [this](bool on) { onChosen(on, &InterruptExtForm::chooseFalling); });
}

void InterruptExtDialog::onChosen(bool checked, void (InterruptExtForm::*handler)()) {
    if (!checked || showing_) return;
    (form().*handler)();
    showForm();
}

void InterruptExtDialog::showForm() {
    showing_ = true;
    const InterruptExtForm& f = form();
    SetChosen(enable_option, f.enableChosen);
    SetChosen(disable_option, !f.enableChosen);
    Frame1->setEnabled(f.frame1Enabled);
    SetChosen(rising_option, f.risingChosen);
    SetChosen(falling_option, f.fallingChosen);
    showing_ = false;
}

}  // namespace trell::gui
