#include "statements/comm_display_memory/gui/eeprom_dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {

QLineEdit* NumberBox(QWidget* parent, const char* name, const std::string& text) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setText(QString::fromStdString(text));
    return t;
}

}  // namespace

EepromDialog::EepromDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, QString::fromStdString(statement.kind()), HelpKeyOf(statement), parent) {
    ShowHeldFaults(ws, form);
    EepromForm& f = this->form();
    setObjectName(f.write ? "frmEEPROMWrite" : "frmEEPROMRead");
    auto* label1 = new QLabel(f.write ? "EEPROM Write" : "EEPROM Read", this);
    label1->setObjectName("Label1");
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    body_->addWidget(label1);

    auto* frame1 = new QGroupBox(f.write ? "To Address : " : "From Address : ", this);
    frame1->setObjectName("Frame1");
    optNum = new QRadioButton(QString::fromStdString(f.addressCaption()), frame1);
    optNum->setObjectName("optNum");
    txtNum = NumberBox(frame1, "txtNum", f.txtNum);
    optVar = new QRadioButton("Variable (8-bit)", frame1);
    optVar->setObjectName("optVar");
    Combo1 = VariableList(frame1, "Combo1", f.items, f.address);
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(optNum, 0, 0);
    g1->addWidget(txtNum, 0, 1);
    g1->addWidget(optVar, 1, 0);
    g1->addWidget(Combo1, 1, 1);
    body_->addWidget(frame1);

    auto* frame2 = new QGroupBox(f.write ? "Number or Variable" : "To Variable (8-bit) : ", this);
    frame2->setObjectName("Frame2");
    auto* g2 = new QGridLayout(frame2);
    Combo2 = VariableList(frame2, "Combo2", f.items, f.second);
    if (f.write) {
        optNum2 = new QRadioButton("Number (0..255)", frame2);
        optNum2->setObjectName("optNum2");
        txtNum2 = NumberBox(frame2, "txtNum2", f.txtNum2);
        optVar2 = new QRadioButton("Variable (8-bit)", frame2);
        optVar2->setObjectName("optVar2");
        g2->addWidget(optNum2, 0, 0);
        g2->addWidget(txtNum2, 0, 1);
        g2->addWidget(optVar2, 1, 0);
        g2->addWidget(Combo2, 1, 1);
    } else {
        g2->addWidget(Combo2, 0, 0);
    }
    body_->addWidget(frame2);

    SetChosen(optNum, f.addressNumber);
    SetChosen(optVar, !f.addressNumber);
    if (f.write) {
        SetChosen(optNum2, f.dataNumber);
        SetChosen(optVar2, !f.dataNumber);
    }
    showEnabling();
    auto chooser = [this](QRadioButton* b, auto apply) {
        connect(b, &QRadioButton::toggled, this, [this, apply](bool on) {
            if (!on) return;
            apply(this->form());
            showEnabling();
        });
    };
    chooser(optNum, [](EepromForm& x) { x.addressNumber = true; });
    chooser(optVar, [](EepromForm& x) { x.addressNumber = false; });
    if (f.write) {
        chooser(optNum2, [](EepromForm& x) { x.dataNumber = true; });
        chooser(optVar2, [](EepromForm& x) { x.dataNumber = false; });
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void EepromDialog::showEnabling() {
    txtNum->setEnabled(form().txtNumEnabled());
    Combo1->setEnabled(form().combo1Enabled());
    if (txtNum2) txtNum2->setEnabled(form().txtNum2Enabled());
    Combo2->setEnabled(form().combo2Enabled());
}

void EepromDialog::writeForm() {
    EepromForm& f = form();
    f.txtNum = txtNum->text().toStdString();
    f.address = Combo1->currentIndex();
    if (txtNum2) f.txtNum2 = txtNum2->text().toStdString();
    f.second = Combo2->currentIndex();
}

DialogDescriptions EepromDialogs() {
    DialogDescriptions dialogs;
    for (const char* kind : {"EEPROM_Read", "EEPROM_Write"})
        dialogs.add(kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new EepromDialog(ws, st, form, parent);
        });
    return dialogs;
}

}  // namespace trell::gui
