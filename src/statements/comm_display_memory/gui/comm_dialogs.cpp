#include "statements/comm_display_memory/gui/comm_dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"
#include "statements/comm_display_memory/gui/eeprom_dialogs.h"
#include "statements/comm_display_memory/gui/memory_dialogs.h"

namespace trell::gui {

// ---- frmUS_Config ----

UsartConfigDialog::UsartConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "USART_Config", HelpKeyOf(statement), parent) {
    ShowHeldFaults(ws, form);
    setObjectName("frmUS_Config");
    UsartConfigForm& f = this->form();
    auto* label1 = Heading(this, "Configuration for asynchronous transmit and receive", "Label1");
    label1->setAlignment(Qt::AlignCenter);
    body_->addWidget(label1);

    auto* top = new QHBoxLayout;
    auto* direction = new QGroupBox(this);
    direction->setObjectName("Frame1");
    OptTX = new QRadioButton("Transmit", direction);
    OptTX->setObjectName("OptTX");
    OptRX = new QRadioButton("Receive", direction);
    OptRX->setObjectName("OptRX");
    auto* dl = new QVBoxLayout(direction);
    dl->addWidget(OptTX);
    dl->addWidget(OptRX);
    top->addWidget(direction);
    auto* interrupt = new QGroupBox(this);
    interrupt->setObjectName("Frame3");
    Int_Check = new QCheckBox("Interrupt mode ON", interrupt);
    Int_Check->setObjectName("Int_Check");
    auto* il = new QVBoxLayout(interrupt);
    il->addWidget(Int_Check);
    top->addWidget(interrupt);
    body_->addLayout(top);

    Frame4 = new QGroupBox("Baud Rate", this);
    Frame4->setObjectName("Frame4");
    auto* grid = new QGridLayout(Frame4);
    const auto& options = BaudOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        auto* b = new QRadioButton(options[i].caption, Frame4);
        b->setObjectName(options[i].control);
        grid->addWidget(b, static_cast<int>(i % 5), static_cast<int>(i / 5));
        baudButtons_.push_back(b);
        const int option = static_cast<int>(i);
        connect(b, &QRadioButton::toggled, this, [this, option](bool on) {
            if (!on) return;
            this->form().chooseBaud(option);
            showReadouts();
        });
    }
    body_->addWidget(Frame4);

    // The frame width is never shown: only a loaded line chooses 9 bits.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto* label2 = new QLabel("8/9 bits", Frame2);
    label2->setObjectName("Label2");
    Opt_8 = new QRadioButton("8 bits", Frame2);
    Opt_8->setObjectName("Opt_8");
    Opt_9 = new QRadioButton("9 bits", Frame2);
    Opt_9->setObjectName("Opt_9");
    auto* fl = new QHBoxLayout(Frame2);
    fl->addWidget(label2);
    fl->addWidget(Opt_8);
    fl->addWidget(Opt_9);
    Frame2->setVisible(false);
    body_->addWidget(Frame2);

    auto* readouts = new QGridLayout;
    auto* label4 = new QLabel("Frequency :", this);
    label4->setObjectName("Label4");
    Label6 = new QLineEdit(this);
    Label6->setObjectName("Label6");
    Label6->setReadOnly(true);
    auto* label8 = new QLabel("Error :", this);
    label8->setObjectName("Label8");
    LabErr = new QLineEdit(this);
    LabErr->setObjectName("LabErr");
    LabErr->setReadOnly(true);
    readouts->addWidget(label4, 0, 0);
    readouts->addWidget(Label6, 0, 1);
    readouts->addWidget(label8, 1, 0);
    readouts->addWidget(LabErr, 1, 1);
    body_->addLayout(readouts);

    SetChosen(OptTX, f.transmit);
    SetChosen(OptRX, !f.transmit);
    Int_Check->setChecked(f.interrupt);
    SetChosen(Opt_8, f.eightBits);
    SetChosen(Opt_9, !f.eightBits);
    for (size_t i = 0; i < baudButtons_.size(); ++i)
        SetChosen(baudButtons_[i], static_cast<int>(i) == f.baudOption);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void UsartConfigDialog::showReadouts() {
    Label6->setText(QString::fromStdString(form().baud.clockReadout));
    LabErr->setText(QString::fromStdString(form().baud.errorReadout));
}

void UsartConfigDialog::showEvent(QShowEvent* e) {
    // As the dialog becomes active the readouts follow the current clock.
    form().clockMHz = ws_.ClockMHz;
    form().calculate();
    showReadouts();
    StatementDialog::showEvent(e);
}

void UsartConfigDialog::writeForm() {
    UsartConfigForm& f = form();
    f.transmit = OptTX->isChecked();
    f.interrupt = Int_Check->isChecked();
    f.eightBits = Opt_8->isChecked();
}

// ---- one 8-bit variable ----

ByteVariableDialog::ByteVariableDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                       const Shape& shape, QWidget* parent)
    : FormDialog(ws, statement, form, shape.caption, HelpKeyOf(statement), parent) {
    ShowHeldFaults(ws, form);
    setObjectName(shape.objectName);
    auto& f = this->form();
    body_->addWidget(Heading(this, shape.heading, "Label18"));
    auto* row = new QHBoxLayout;
    auto* label1 = new QLabel(shape.listLabel, this);
    label1->setObjectName("Label1");
    Combo1 = VariableList(this, "Combo1", f.Combo1, f.selected);
    label1->setBuddy(Combo1);
    row->addWidget(label1);
    row->addWidget(Combo1);
    body_->addLayout(row);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ByteVariableDialog::writeForm() { form().choose(Combo1->currentIndex()); }

// ---- a number or an 8-bit variable ----

ByteOperandDialog::ByteOperandDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                     const char* objectName, const char* caption, const char* heading,
                                     QWidget* parent)
    : FormDialog(ws, statement, form, caption, HelpKeyOf(statement), parent) {
    ShowHeldFaults(ws, form);
    setObjectName(objectName);
    ByteOperandForm& f = this->form();
    body_->addWidget(Heading(this, heading, "Label18"));
    auto* frame = new QGroupBox("Send number or variable", this);
    frame->setObjectName("Frame1");
    optNum = new QRadioButton("Number", frame);
    optNum->setObjectName("optNum");
    txtNum = new QLineEdit(frame);
    txtNum->setObjectName("txtNum");
    txtNum->setText(QString::fromStdString(f.txtNum));
    optVar = new QRadioButton("Variable", frame);
    optVar->setObjectName("optVar");
    Combo1 = VariableList(frame, "Combo1", f.items, f.chosen);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(optNum, 0, 0);
    grid->addWidget(txtNum, 0, 1);
    grid->addWidget(optVar, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    body_->addWidget(frame);
    SetChosen(optNum, f.numberChosen);
    SetChosen(optVar, !f.numberChosen);
    showEnabling();
    connect(optNum, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().chooseNumber();
        showEnabling();
        txtNum->setFocus();
    });
    connect(optVar, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().chooseVariable();
        showEnabling();
    });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ByteOperandDialog::showEnabling() {
    txtNum->setEnabled(form().txtNumEnabled());
    Combo1->setEnabled(form().comboEnabled());
}

void ByteOperandDialog::writeForm() {
    form().txtNum = txtNum->text().toStdString();
    form().chosen = Combo1->currentIndex();
}

// ---- frmSPI_Config ----

QRadioButton* SpiConfigDialog::option(QGroupBox* frame, const char* name, const char* caption,
                                      void (SpiConfigForm::*handler)()) {
    auto* b = new QRadioButton(caption, frame);
    b->setObjectName(name);
    frame->layout()->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
        if (!on || showing_) return;
        (this->form().*handler)();
        showForm();
    });
    return b;
}

SpiConfigDialog::SpiConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "SPI_Config", HelpKeyOf(statement), parent) {
    ShowHeldFaults(ws, form);
    setObjectName("frmSPI_Config");
    body_->addWidget(Heading(this, "SPI Communications Setup", "Label1"));
    auto frame = [this](const char* name, const char* title) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(name);
        new QVBoxLayout(g);
        return g;
    };
    auto* grid = new QGridLayout;
    QGroupBox* mode = frame("Frame1", "SPI Mode");
    QGroupBox* freq = frame("Frame2", "SPI Frequency");
    QGroupBox* polarity = frame("Frame3", "SPI Clock Polarity");
    QGroupBox* sample = frame("Frame4", "Sample Bit");
    QGroupBox* ss = frame("Frame5", "SS Pin");
    QGroupBox* edge = frame("Frame6", "SPI Clock Edge");
    grid->addWidget(mode, 0, 0);
    grid->addWidget(freq, 0, 1);
    grid->addWidget(polarity, 1, 0);
    grid->addWidget(sample, 1, 1);
    grid->addWidget(ss, 2, 0);
    grid->addWidget(edge, 2, 1);
    body_->addLayout(grid);

    using F = SpiConfigForm;
    auto bind = [this](QRadioButton* b, SpiOption F::*o) { bindings_.push_back({b, o}); };
    bind(option(mode, "master_option", "Master Mode", &F::chooseMaster), &F::master_option);
    bind(option(mode, "slave_option", "Slave Mode", &F::chooseSlave), &F::slave_option);
    QRadioButton* f4 = new QRadioButton("Fosc/4", freq);
    QRadioButton* f16 = new QRadioButton("Fosc/16", freq);
    QRadioButton* f64 = new QRadioButton("Fosc/64", freq);
    const std::pair<QRadioButton*, int> dividers[] = {{f4, 4}, {f16, 16}, {f64, 64}};
    const char* names[] = {"fosc4_option", "fosc16_option", "fosc64_option"};
    SpiOption F::*members[] = {&F::fosc4_option, &F::fosc16_option, &F::fosc64_option};
    for (int i = 0; i < 3; ++i) {
        QRadioButton* b = dividers[i].first;
        const int divider = dividers[i].second;
        b->setObjectName(names[i]);
        freq->layout()->addWidget(b);
        connect(b, &QRadioButton::toggled, this, [this, divider](bool on) {
            if (!on || showing_) return;
            this->form().chooseDivider(divider);
            showForm();
        });
        bind(b, members[i]);
    }
    bind(option(polarity, "idle_high_option", "Idle state is high level", &F::chooseIdleHigh), &F::idle_high_option);
    bind(option(polarity, "idle_low_option", "Idle state is low level", &F::chooseIdleLow), &F::idle_low_option);
    bind(option(sample, "end_sample_option", "Input sampled at end of data output time", &F::chooseEndSample),
         &F::end_sample_option);
    bind(option(sample, "mid_sample_option", "Input sampled at middle of data output time", &F::chooseMidSample),
         &F::mid_sample_option);
    bind(option(ss, "SS_enabled_option", "SS pin enabled", &F::chooseSSEnabled), &F::SS_enabled_option);
    bind(option(ss, "SS_disabled_option", "SS pin disabled", &F::chooseSSDisabled), &F::SS_disabled_option);
    bind(option(edge, "falling_edge_option", "Transmit on idle to active transition", &F::chooseFallingEdge),
         &F::falling_edge_option);
    bind(option(edge, "rising_edge_option", "Transmit on active to idle transition", &F::chooseRisingEdge),
         &F::rising_edge_option);
    showForm();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void SpiConfigDialog::showForm() {
    showing_ = true;
    for (const Binding& b : bindings_) {
        const SpiOption& o = form().*(b.option);
        SetChosen(b.button, o.chosen);
        b.button->setEnabled(o.enabled);
    }
    showing_ = false;
}

// ---- registration ----

DialogDescriptions CommDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("USART_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new UsartConfigDialog(ws, st, form, parent);
    });
    dialogs.add("Receive", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ByteVariableDialog(ws, st, form,
                                      {"frmUS_Receive", "RX_Store", "Store received value into 8-bit variable",
                                       "RX_Store"},
                                      parent);
    });
    dialogs.add("RX_err_chk", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ByteVariableDialog(ws, st, form,
                                      {"frmUS_ErrChk", "USART_err_chk",
                                       "Place the returned error code into\n8-bit variable", "RX_err_chk"},
                                      parent);
    });
    dialogs.add("Transmit", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ByteOperandDialog(ws, st, form, "frmUS_Transmit", "TX_Load", "Transmit from 8-bit variable",
                                     parent);
    });
    dialogs.add("SPI_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new SpiConfigDialog(ws, st, form, parent);
    });
    dialogs.add("SPI_Send", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ByteOperandDialog(ws, st, form, "frmSPI_Send", "SPI_Send", "SPI Send", parent);
    });
    dialogs.add("SPI_Receive", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ByteVariableDialog(ws, st, form,
                                      {"frmSPI_Receive", "SPI_Receive", "Store received value into 8-bit variable",
                                       "SPI_Receive"},
                                      parent);
    });
    dialogs.add("SPI_err_chk", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ByteVariableDialog(ws, st, form,
                                      {"frmSPI_ErrChk", "SPI_err_chk",
                                       "Place the returned error code into\n8-bit variable", "SPI_err_chk"},
                                      parent);
    });
    return dialogs;
}

}  // namespace trell::gui
