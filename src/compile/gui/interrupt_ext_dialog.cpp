#include "compile/gui/interrupt_ext_dialog.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

InterruptExtDialog::InterruptExtDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                       QWidget* parent)
    : FormDialog(ws, statement, form, "Interrupt_Ext", "Interrupt_Ext", parent) {
    body_->addWidget(Heading(this, "External Interrupt"));

    auto* fraInterrupt = new QGroupBox("Interrupt", this);
    fraInterrupt->setObjectName("fraInterrupt");
    enable_option = Option(fraInterrupt, "enable_option", "Enable");
    disable_option = Option(fraInterrupt, "disable_option", "Disable");
    auto* l1 = new QVBoxLayout(fraInterrupt);
    l1->addWidget(enable_option);
    l1->addWidget(disable_option);
    body_->addWidget(fraInterrupt);

    Frame1 = new QGroupBox("INT on pin RB0", this);
    Frame1->setObjectName("Frame1");
    rising_option = Option(Frame1, "rising_option", "On Rising Edge");
    falling_option = Option(Frame1, "falling_option", "On Falling Edge");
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
