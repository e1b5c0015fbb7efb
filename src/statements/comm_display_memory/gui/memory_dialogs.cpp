#include "statements/comm_display_memory/gui/memory_dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

MemDialog::MemDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, QString::fromStdString(statement.kind()), HelpKeyOf(statement), parent) {
    ShowHeldFaults(ws, form);
    const bool write = statement.kind() == "Mem_Write";
    setObjectName(write ? "frmMemWrite" : "frmMemRead");
    MemForm& f = this->form();
    auto* heading = new QLabel(write ? "Memory Write" : "Memory Read", this);
    heading->setObjectName("Label1");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    body_->addWidget(heading);

    auto* frame1 = new QGroupBox("From Address : ", this);
    frame1->setObjectName("Frame1");
    optNum = new QRadioButton("Number (0..32767)", frame1);
    optNum->setObjectName("optNum");
    txtNum = new QLineEdit(frame1);
    txtNum->setObjectName("txtNum");
    txtNum->setText(QString::fromStdString(f.txtNum));
    optVar = new QRadioButton("Variable (16-bit)", frame1);
    optVar->setObjectName("optVar");
    Combo1 = VariableList(frame1, "Combo1", f.wordItems, f.address);
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(optNum, 0, 0);
    g1->addWidget(txtNum, 0, 1);
    g1->addWidget(optVar, 1, 0);
    g1->addWidget(Combo1, 1, 1);
    body_->addWidget(frame1);

    auto* frame2 = new QGroupBox("To Variable (8-bit) : ", this);
    frame2->setObjectName("Frame2");
    Combo2 = VariableList(frame2, "Combo2", f.byteItems, f.variable);
    auto* g2 = new QGridLayout(frame2);
    g2->addWidget(Combo2, 0, 0);
    body_->addWidget(frame2);

    SetChosen(optNum, f.addressNumber);
    SetChosen(optVar, !f.addressNumber);
    showEnabling();
    connect(optNum, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().addressNumber = true;
        showEnabling();
    });
    connect(optVar, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().addressNumber = false;
        showEnabling();
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MemDialog::showEnabling() {
    txtNum->setEnabled(form().txtNumEnabled());
    Combo1->setEnabled(form().combo1Enabled());
}

void MemDialog::writeForm() {
    MemForm& f = form();
    f.txtNum = txtNum->text().toStdString();
    f.address = Combo1->currentIndex();
    f.variable = Combo2->currentIndex();
}

DialogDescriptions MemoryDialogs() {
    DialogDescriptions dialogs;
    for (const char* kind : {"Mem_Read", "Mem_Write"})
        dialogs.add(kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new MemDialog(ws, st, form, parent);
        });
    return dialogs;
}

}  // namespace trell::gui
