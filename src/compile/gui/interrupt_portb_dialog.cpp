#include "compile/gui/interrupt_portb_dialog.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace trell::gui {

InterruptPortBDialog::InterruptPortBDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                           QWidget* parent)
    : FormDialog(ws, statement, form, "Interrupt_PortB", "Interrupt_PortB", parent) {
    auto* heading = new QLabel("Port B Change Interrupt", this);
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
