#include "compile/gui/interrupt_portb_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

InterruptPortBDialog::InterruptPortBDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                           QWidget* parent)
    : FormDialog(ws, statement, form, "Interrupt_PortB", "Interrupt_PortB", parent) {
    body_->addWidget(Heading(this, "Port B Change Interrupt"));

    auto* fraInterrupt = new QGroupBox("Interrupt", this);
    fraInterrupt->setObjectName("fraInterrupt");
    enable_option = Option(fraInterrupt, "enable_option", "Enable");
    disable_option = Option(fraInterrupt, "disable_option", "Disable");
    auto* l1 = new QVBoxLayout(fraInterrupt);
    l1->addWidget(enable_option);
    l1->addWidget(disable_option);
    body_->addWidget(fraInterrupt);

    auto* fraPullUp = new QGroupBox("Port B Pull-up", this);
    fraPullUp->setObjectName("fraPullUp");
    pu_check = new QCheckBox("Enable", fraPullUp);
    pu_check->setObjectName("pu_check");
    auto* l2 = new QVBoxLayout(fraPullUp);
    l2->addWidget(pu_check);
    body_->addWidget(fraPullUp);

    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The two groups are independent: the controls are the form's state.
    const InterruptPortBForm& fm = this->form();
    (fm.enableChosen ? enable_option : disable_option)->setChecked(true);
    pu_check->setChecked(fm.puChecked);
}

void InterruptPortBDialog::writeForm() {
    form().choose(enable_option->isChecked(), pu_check->isChecked());
}

}  // namespace trell::gui
