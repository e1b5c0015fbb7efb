#include "statements/ports_analog/gui/io_dialog.h"

#include "statements/ports_analog/gui/ports_analog_dialogs.h"

#include "statements/ports_analog/gui/adc_dialogs.h"
#include "statements/ports_analog/gui/comparator_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {

QLabel* HelpLine(QWidget* parent, QVBoxLayout* to, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    to->addWidget(l);
    return l;
}

}  // namespace

IODialog::IODialog(Workspace& ws, const Statement& statement, StatementForm& f, QWidget* parent)
    : FormDialog(ws, statement, f, static_cast<IOForm&>(f).info().windowCaption,
                      static_cast<IOForm&>(f).info().helpKey, parent) {
    const IOStatementInfo& info = form().info();

    auto* top = new QHBoxLayout;
    Label1 = new QLabel(info.label1, this);
    Label1->setObjectName("Label1");
    txt1 = new QLineEdit(this);
    txt1->setObjectName("txt1");
    txt1->setMinimumWidth(260);
    Label1->setBuddy(txt1);
    top->addWidget(Label1);
    top->addWidget(txt1);
    body_->addLayout(top);

    auto* middle = new QHBoxLayout;
    Frame1 = new QGroupBox("PORT", this);
    Frame1->setObjectName("Frame1");
    auto* portsLayout = new QVBoxLayout(Frame1);
    for (int k = 1; k <= 5; ++k) {
        auto* b = new QRadioButton(QString(QChar('A' + k - 1)), Frame1);
        b->setObjectName(QString("OptPort%1").arg(k));
        portsLayout->addWidget(b);
        OptPort[static_cast<size_t>(k - 1)] = b;
        connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) handle([&] { form().clickPort(k); });
        });
    }
    // A device with few ports keeps its options at the top of the frame.
    portsLayout->addStretch();
    middle->addWidget(Frame1);

    if (info.pinBoxes || info.pinOptions) {
        const bool setPort = info.type == IOStatementType::SetPort;
        Frame2 = new QGroupBox(info.type == IOStatementType::PortOut ? "Pins or Variable" : "PIN", this);
        Frame2->setObjectName("Frame2");
        auto* pins = new QGridLayout(Frame2);
        for (int k = 1; k <= 8; ++k) {
            const size_t i = static_cast<size_t>(k - 1);
            const QString caption = QString::number(k - 1);
            if (info.pinBoxes) {
                auto* c = new QCheckBox(caption, Frame2);
                c->setObjectName(QString("CheckPin%1").arg(k));
                pins->addWidget(c, k - 1, 0);
                CheckPin[i] = c;
                KeepPlaceWhenHidden(c);
                connect(c, &QCheckBox::toggled, this, [this, k](bool on) { handle([&] { form().setPin(k, on); }); });
                if (setPort) {
                    auto* l = new QLabel(Frame2);
                    l->setObjectName(QString("lblInOut%1").arg(k));
                    RoomForTexts(l, {kPinInput, kPinOutput});
                    pins->addWidget(l, k - 1, 1);
                    lblInOut[i] = l;
                    KeepPlaceWhenHidden(l);
                }
            } else {
                auto* b = new QRadioButton(caption, Frame2);
                b->setObjectName(QString("OptBit%1").arg(k));
                pins->addWidget(b, k - 1, 0);
                OptBit[i] = b;
                KeepPlaceWhenHidden(b);
                connect(b, &QRadioButton::toggled, this, [this, k](bool on) {
                    if (on) handle([&] { form().clickBit(k); });
                });
            }
        }
        middle->addWidget(Frame2);
    }

    auto* help = new QVBoxLayout;
    Label6 = HelpLine(this, help, "Label6");
    Label5 = HelpLine(this, help, "Label5");
    Label4 = HelpLine(this, help, "Label4");
    Label2 = HelpLine(this, help, "Label2");
    Label3 = HelpLine(this, help, "Label3");
    if (*info.label10) Label10 = HelpLine(this, help, "Label10");
    if (info.variableList) {
        Label9 = new QLabel("Variable:", this);
        Label9->setObjectName("Label9");
        Combo1 = new QComboBox(this);
        Combo1->setObjectName("Combo1");
        Combo1->setEditable(false);
        Label9->setBuddy(Combo1);
        help->addWidget(Label9);
        help->addWidget(Combo1);
        connect(Combo1, &QComboBox::activated, this,
                [this](int index) { handle([&] { form().chooseVariable(index); }); });
    }
    help->addStretch();
    middle->addLayout(help);
    body_->addLayout(middle);

    addClearButton();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();
}

template <class F> void IODialog::handle(F f) {
    if (showing_) return;
    // What the person typed is the text the handlers start from.
    form().txt1 = txt1->text().toStdString();
    f();
    showForm();
}

void IODialog::showForm() {
    showing_ = true;
    const IOForm& f = form();
    Label6->setText(QString::fromStdString(f.label6));
    Label5->setText(QString::fromStdString(f.label5));
    Label4->setText(QString::fromStdString(f.label4));
    Label2->setText(QString::fromStdString(f.label2));
    Label3->setText(QString::fromStdString(f.label3));
    if (Label10) Label10->setText(QString::fromStdString(f.label10));
    for (int k = 1; k <= 5; ++k) {
        QRadioButton* b = OptPort[static_cast<size_t>(k - 1)];
        b->setVisible(k <= f.visiblePorts);
        SetChosen(b, f.selectedPort == k);
    }
    for (int k = 1; k <= 8; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const bool shown = k <= f.visiblePins;
        if (CheckPin[i]) {
            CheckPin[i]->setVisible(shown);
            CheckPin[i]->setChecked(f.pinTicked[i]);
        }
        if (lblInOut[i]) {
            lblInOut[i]->setVisible(shown);
            lblInOut[i]->setText(QString::fromStdString(f.lblInOut[i]));
        }
        if (OptBit[i]) {
            OptBit[i]->setVisible(shown);
            SetChosen(OptBit[i], f.selectedPin == k);
        }
    }
    if (Combo1) {
        Combo1->clear();
        for (const std::string& v : f.variables) Combo1->addItem(QString::fromStdString(v));
        Combo1->setCurrentIndex(f.selectedVariable);
    }
    // setText leaves the caret at the end, as Edit Line wants it.
    if (txt1->text().toStdString() != f.txt1) txt1->setText(QString::fromStdString(f.txt1));
    showing_ = false;
}

void IODialog::writeForm() { form().txt1 = txt1->text().toStdString(); }

void IODialog::clearControls() {
    form().clear(ws_);
    showForm();
    txt1->setFocus();
}

DialogDescriptions IODialogs() {
    DialogDescriptions dialogs;
    for (const IOStatementInfo& info : AllIOStatements())
        dialogs.add(info.kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new IODialog(ws, st, form, parent);
        });
    return dialogs;
}

}  // namespace trell::gui
