/*
 * Builds the Qt dialogs for the counter, capture and compare statements and carries choices
 * between their controls and the statement's form. A constructor creates the controls, fills them
 * from the loaded form and then shows the held faults; writeForm takes the controls back into the
 * form. Some choices go into the form at once, when later controls depend on them. The capture and
 * compare configuration goes further and redraws itself from the form after a click that changes
 * other controls. CounterCcpDialogs ties each statement name to its dialog, which relies on being
 * given that statement's own form type.
 */
#include "statements/timers_ccp_pwm/gui/counter_ccp_dialogs.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"
#include "core/ui.h"

namespace trell::gui {

namespace {

// Qt makes radio buttons with the same parent exclude each other, so each group of options needs
// its own frame as parent. The parent also owns the button.
QRadioButton* Option(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// "Capture_Config" -> "frmCaptureConfig".
QString FormName(const Statement& st) {
    // Dropping the underscores gives the names used as editDialog in the statement descriptions,
    // such as "frmCompareOff" for Compare_Off.
    std::string name = "frm";
    for (char c : st.kind())
        if (c != '_') name += c;
    return QString::fromStdString(name);
}

QString ModuleCaption(const Workspace& ws, int module) {
    return QString::fromStdString(CcpModuleCaption(ws, module));
}

// The module frame of the capture and compare dialogs, each module named by
// the device's pin.
std::pair<QRadioButton*, QRadioButton*> ModuleFrame(const Workspace& ws, QWidget* parent, QVBoxLayout* to,
                                                    const char* caption, int module, bool secondEnabled) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName("Frame1");
    auto* l = new QVBoxLayout(frame);
    QRadioButton* one = Option(frame, l, "OptCCP1", ModuleCaption(ws, 1));
    QRadioButton* two = Option(frame, l, "optCCP2", ModuleCaption(ws, 2));
    // On a device without a second module the button is disabled but still visible, so a loaded
    // line that names module 2 still shows its choice.
    two->setEnabled(secondEnabled);
    // Any value other than 2 counts as module 1, the same test as in the code that reads the
    // buttons back.
    SetChosen(one, module != 2);
    SetChosen(two, module == 2);
    to->addWidget(frame);
    return {one, two};
}

}  // namespace

// ---- Counter_Config ----

CounterConfigDialog::CounterConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                         QWidget* parent)
    : FormDialog(ws, statement, form, "Counter_Config", "Counter_Config", parent) {
    // The parameter named form is the untyped base and hides the member function, so this-> is
    // needed to reach the typed form.
    const CounterConfigForm& f = this->form();
    auto* row = new QHBoxLayout;
    auto* FrameEdge = new QGroupBox("Edge", this);
    FrameEdge->setObjectName("FrameEdge");
    auto* edge = new QVBoxLayout(FrameEdge);
    HL_opt = Option(FrameEdge, edge, "HL_opt", "High to Low");
    LH_opt = Option(FrameEdge, edge, "LH_opt", "Low to High");
    SetChosen(HL_opt, f.highToLow);
    SetChosen(LH_opt, !f.highToLow);
    edge->addStretch();  // the options stay together at the top beside a taller frame
    auto* frameMode = new QGroupBox("Mode", this);
    frameMode->setObjectName("frameMode");
    auto* mode = new QVBoxLayout(frameMode);
    sync_opt = Option(frameMode, mode, "sync_opt", "Synchronous");
    async_opt = Option(frameMode, mode, "async_opt", "Asynchronous");
    SetChosen(sync_opt, f.sync);
    SetChosen(async_opt, !f.sync);
    mode->addStretch();
    auto* frameT0 = new QGroupBox("Prescaler", this);
    frameT0->setObjectName("frameT0_prescale");
    auto* t0 = new QGridLayout(frameT0);
    // The index runs from 1 to match f.pr, and the caption is 1 << (k - 1). The grid fills
    // downwards in columns of five: k = 5 (16 x) is in row 4 of the first column, k = 6 (32 x) at
    // the top of the second.
    for (int k = 1; k <= 9; ++k) {
        pr[k] = new QRadioButton(QString("%1 x").arg(1 << (k - 1)), frameT0);
        pr[k]->setObjectName(QString("pr%1").arg(k));
        SetChosen(pr[k], f.pr == k);
        t0->addWidget(pr[k], (k - 1) % 5, (k - 1) / 5);
    }
    auto* frameT1 = new QGroupBox("Prescaler", this);
    frameT1->setObjectName("frameT1_prescale");
    auto* t1 = new QVBoxLayout(frameT1);
    for (int k = 1; k <= 4; ++k) {
        // Created without a name, because the name depends on the index and is set on the next
        // line.
        prescale_opt[k] = Option(frameT1, t1, "", QString("%1 x").arg(1 << (k - 1)));
        prescale_opt[k]->setObjectName(QString("prescale_opt%1").arg(k));
        SetChosen(prescale_opt[k], f.prescale == k);
    }
    // The pin frame is never shown; its choice comes from a loaded line.
    auto* framePin = new QGroupBox("Pin", this);
    framePin->setObjectName("framePin");
    auto* pin = new QVBoxLayout(framePin);
    Option1 = Option(framePin, pin, "Option1", "RC0");
    Option2 = Option(framePin, pin, "Option2", "RC1");
    SetChosen(Option1, !f.pinRC1);
    SetChosen(Option2, f.pinRC1);
    framePin->setVisible(false);
    // The frames of both timers are built and only their visibility differs, since writeForm reads
    // the buttons of all of them.
    FrameEdge->setVisible(!f.tmr1);
    frameT0->setVisible(!f.tmr1);
    frameMode->setVisible(f.tmr1);
    frameT1->setVisible(f.tmr1);
    for (QWidget* w : {static_cast<QWidget*>(FrameEdge), static_cast<QWidget*>(frameMode),
                       static_cast<QWidget*>(frameT0), static_cast<QWidget*>(frameT1),
                       static_cast<QWidget*>(framePin)})
        row->addWidget(w);
    body_->addLayout(row);
    int_check = new QCheckBox("Interrupt", this);
    int_check->setObjectName("int_check");
    int_check->setChecked(f.int_check);
    body_->addWidget(int_check);
    // Holds the window at the size its layout asks for, so the hidden frames leave no gap and the
    // user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
}

// Hidden frames are read too; their buttons still show what was loaded, so the pin and the other
// timer's settings go back unchanged. LH_opt, async_opt and Option1 are not read, being the
// opposites of their partners.
void CounterConfigDialog::writeForm() {
    CounterConfigForm& f = form();
    f.highToLow = HL_opt->isChecked();
    f.sync = sync_opt->isChecked();
    f.pinRC1 = Option2->isChecked();
    // If no button of the group is checked, the form keeps the ratio it had.
    for (int k = 1; k <= 9; ++k)
        if (pr[k]->isChecked()) f.pr = k;
    for (int k = 1; k <= 4; ++k)
        if (prescale_opt[k]->isChecked()) f.prescale = k;
    f.int_check = int_check->isChecked();
}

// ---- Counter_Read ----

CounterReadDialog::CounterReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Counter_Read", "Counter_Read", parent) {
    body_->addWidget(Heading(this, "Counter Read"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Counter_Read", this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    FillList(Combo1, this->form().Combo1, this->form().variable());
    row->addWidget(Combo1);
    body_->addLayout(row);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The choice goes into the form at once. The activated signal comes only from the user, so
    // filling the list does not call choose. As choose takes a position, the box must keep the
    // order of the form's own list.
    connect(Combo1, &QComboBox::activated, this,
            [this](int i) { this->form().choose(i); });
    ShowHeldFaults(ws, form);
}

// ---- Counter_Write, Compare_Write, Compare_Timer ----

NumberOrVariableDialog::NumberOrVariableDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                               const char* objectName, const char* heading, bool withModule,
                                               QWidget* parent)
    : FormDialog(ws, statement, form, QString::fromStdString(statement.kind()), statement.kind(), parent) {
    // One dialog serves three statements; the name, the heading and the module frame are given by
    // the registrations at the end.
    setObjectName(objectName);
    body_->addWidget(Heading(this, heading));
    if (withModule) {
        // The cast is not checked, so withModule may be true only for a statement whose form is a
        // CompareWriteForm. Without the module frame the two buttons are not created.
        auto& cw = static_cast<CompareWriteForm&>(form);
        std::tie(OptCCP1, optCCP2) = ModuleFrame(ws, this, body_, "Module", cw.module, cw.optCCP2Enabled);
    }
    auto* frame = new QGroupBox("Write number or variable", this);
    frame->setObjectName("Frame2");
    auto* grid = new QGridLayout(frame);
    optNum = new QRadioButton("Number", frame);
    optNum->setObjectName("optNum");
    txtNum = new QLineEdit(QString::fromStdString(this->form().txtNum), frame);
    txtNum->setObjectName("txtNum");
    auto* line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    optVar = new QRadioButton("Variable", frame);
    optVar->setObjectName("optVar");
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName("Combo1");
    FillList(Combo1, this->form().Combo1, this->form().selected);
    grid->addWidget(optNum, 0, 0);
    grid->addWidget(txtNum, 0, 1);
    grid->addWidget(line, 1, 0, 1, 2);
    grid->addWidget(optVar, 2, 0);
    grid->addWidget(Combo1, 2, 1);
    body_->addWidget(frame);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The buttons get their state before the signals are connected, so building the dialog does
    // not run choose and does not move the focus.
    SetChosen(optNum, !this->form().optVar);
    SetChosen(optVar, this->form().optVar);
    // Only the control that belongs to the current choice can be edited; both states follow from
    // optVar in the form.
    txtNum->setEnabled(this->form().txtNumEnabled());
    Combo1->setEnabled(this->form().combo1Enabled());
    // A switch makes both buttons emit toggled, one going off and one going on. Testing on makes
    // choose run once for each switch.
    connect(optNum, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(false); });
    connect(optVar, &QRadioButton::toggled, this, [this](bool on) { if (on) choose(true); });
    ShowHeldFaults(ws, form);
}

void NumberOrVariableDialog::choose(bool variable) {
    // optVar must be stored first, because the two enabled states below are worked out from it.
    // This is also why writeForm does not have to read the radio buttons.
    form().optVar = variable;
    txtNum->setEnabled(form().txtNumEnabled());
    Combo1->setEnabled(form().combo1Enabled());
    if (!variable) txtNum->setFocus();
}

void NumberOrVariableDialog::writeForm() {
    // Number and variable are both stored, whichever is chosen; the statement reads only the one
    // optVar points to, and the other is kept for a later switch.
    form().txtNum = txtNum->text().toStdString();
    form().selected = Chosen(Combo1);
    // OptCCP1 exists only together with the module frame. The test keeps the cast away from a
    // Counter_Write form, which has no module field.
    if (OptCCP1) static_cast<CompareWriteForm&>(form_).module = optCCP2->isChecked() ? 2 : 1;
}

// ---- Capture_Config, Compare_Config ----

CcpConfigDialog::CcpConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, QString::fromStdString(statement.kind()), statement.kind(), parent) {
    setObjectName(FormName(statement));
    // Capture and compare share this dialog; the flag changes captions and the name of the event
    // box, while the controls and their handling stay the same.
    const bool compare = this->form().compare;
    body_->addWidget(Heading(this, compare ? "Compare configuration" : "Capture configuration"));
    Cfg_tmr_check = new QCheckBox("Configure Timer", this);
    Cfg_tmr_check->setObjectName("Cfg_tmr_check");
    body_->addWidget(Cfg_tmr_check);
    Frame2 = new QGroupBox(" Timer setup", this);
    Frame2->setObjectName("Frame2");
    auto* timer = new QHBoxLayout(Frame2);
    Frame3 = new QGroupBox("Clock", Frame2);
    Frame3->setObjectName("Frame3");
    auto* clock = new QVBoxLayout(Frame3);
    optInternal = Option(Frame3, clock, "optInternal", "Internal");
    optExternal = Option(Frame3, clock, "optExternal", "External");
    timer->addWidget(Frame3);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Prescaler", Frame2));
    cmbPrescaler = new QComboBox(Frame2);
    cmbPrescaler->setObjectName("cmbPrescaler");
    // The form stores the position in this list, so the order matters: position 3 is "/8", and
    // position k is the ratio 1 << k.
    cmbPrescaler->addItems({"/1", "/2", "/4", "/8"});
    right->addWidget(cmbPrescaler);
    chkOE = new QCheckBox("Oscillator enable", Frame2);
    chkOE->setObjectName("chkOE");
    right->addWidget(chkOE);
    timer->addLayout(right);
    body_->addWidget(Frame2);
    std::tie(OptCCP1, optCCP2) =
        ModuleFrame(ws, this, body_, compare ? "Pin/Module" : "Pin", this->form().module, this->form().optCCP2Enabled);
    chkInterrupt = new QCheckBox("Interrupt", this);
    chkInterrupt->setObjectName("chkInterrupt");
    body_->addWidget(chkInterrupt);
    auto* events = new QHBoxLayout;
    events->addWidget(new QLabel(compare ? "Event on match:" : "Event on", this));
    cmbEvent = new QComboBox(this);
    cmbEvent->setObjectName(compare ? "cmbEvent" : "cmbEdge");
    events->addWidget(cmbEvent);
    if (!compare) events->addWidget(new QLabel("edge", this));
    body_->addLayout(events);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();

    // Each handler first takes the other controls into the form, so the
    // redraw keeps them.
    connect(Cfg_tmr_check, &QCheckBox::clicked, this, [this](bool on) {
        writeForm();
        this->form().cfgTmrCheckClick(on);
        showForm();
    });
    connect(optExternal, &QRadioButton::clicked, this, [this] {
        writeForm();
        // By now writeForm has stored the new clock choice, so the form's handler works out the
        // consequences and showForm displays them.
        this->form().optExternalClick();
        showForm();
    });
    connect(optInternal, &QRadioButton::clicked, this, [this] {
        writeForm();
        this->form().optInternalClick();
        showForm();
    });
    connect(optCCP2, &QRadioButton::clicked, this, [this] {
        writeForm();
        // writeForm does not take the module, so selectModule here and in the next handler is the
        // only way a click on these buttons reaches the form.
        this->form().selectModule(2);
        showForm();
    });
    connect(OptCCP1, &QRadioButton::clicked, this, [this] {
        writeForm();
        this->form().selectModule(1);
        showForm();
    });
    ShowHeldFaults(ws, form);
}

void CcpConfigDialog::showForm() {
    showing_ = true;
    const CcpConfigForm& f = form();
    Cfg_tmr_check->setChecked(f.Cfg_tmr_check);
    // The clock and prescaler controls follow one flag of the form. The oscillator box is left out
    // because it has a flag of its own.
    for (QWidget* w : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame3),
                       static_cast<QWidget*>(cmbPrescaler), static_cast<QWidget*>(optInternal),
                       static_cast<QWidget*>(optExternal)})
        w->setEnabled(f.timerFrameEnabled);
    SetChosen(optInternal, !f.optExternal);
    SetChosen(optExternal, f.optExternal);
    cmbPrescaler->setCurrentIndex(f.cmbPrescaler);
    chkOE->setChecked(f.chkOE);
    // Being a child of Frame2, the box stays disabled while that frame is disabled, whatever its
    // own flag says.
    chkOE->setEnabled(f.chkOEEnabled);
    SetChosen(OptCCP1, f.module != 2);
    SetChosen(optCCP2, f.module == 2);
    chkInterrupt->setChecked(f.chkInterrupt);
    // Taken before the list is emptied, so that the choice can be set again once the new items are
    // in place.
    const int event = f.event;
    cmbEvent->clear();
    for (const std::string& e : f.events) cmbEvent->addItem(QString::fromStdString(e));
    // The position is set after filling, because a combo box takes no position that its list does
    // not have yet.
    cmbEvent->setCurrentIndex(event);
    showing_ = false;
}

void CcpConfigDialog::writeForm() {
    // The module is missing here on purpose of order: the click handlers call this first and then
    // hand the new module to selectModule.
    CcpConfigForm& f = form();
    f.Cfg_tmr_check = Cfg_tmr_check->isChecked();
    f.optExternal = optExternal->isChecked();
    // A box with nothing selected reports -1, which becomes 0, the first entry, so the form holds
    // a usable position.
    f.cmbPrescaler = std::max(0, cmbPrescaler->currentIndex());
    f.chkOE = chkOE->isChecked();
    f.chkInterrupt = chkInterrupt->isChecked();
    f.event = std::max(0, cmbEvent->currentIndex());
}

// ---- Capture_Read, Compare_Read ----

CcpReadDialog::CcpReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, QString::fromStdString(statement.kind()), statement.kind(), parent) {
    setObjectName(FormName(statement));
    // Only the captions depend on this test; any other kind is shown as a capture read.
    const bool compare = statement.kind() == "Compare_Read";
    body_->addWidget(Heading(this, compare ? "Compare Read" : "Capture Read"));
    std::tie(OptCCP1, optCCP2) = ModuleFrame(ws, this, body_, "Module", this->form().module, this->form().optCCP2Enabled);
    body_->addWidget(new QLabel(compare ? "Variable" : "Variable :", this));
    cmbVar = new QComboBox(this);
    cmbVar->setObjectName("cmbVar");
    FillList(cmbVar, this->form().cmbVar, this->form().selected);
    body_->addWidget(cmbVar);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Unlike the counter dialog, the form is given the text of the entry instead of its position.
    connect(cmbVar, &QComboBox::activated, this,
            [this](int i) { this->form().choose(cmbVar->itemText(i).toStdString()); });
    ShowHeldFaults(ws, form);
}

// The variable needs no copying, since the activated handler has already stored it; without a new
// choice the loaded one stays.
void CcpReadDialog::writeForm() { form().module = optCCP2->isChecked() ? 2 : 1; }

// ---- Capture_Off, Capture_Wait, Compare_Off, Compare_Wait ----

CcpChannelDialog::CcpChannelDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, QString::fromStdString(statement.kind()), statement.kind(), parent) {
    setObjectName(FormName(statement));
    std::string caption = statement.kind();
    // The kind must contain an underscore, or find gives no valid position to write to.
    // Compare_Off becomes "Compare Off".
    caption[caption.find('_')] = ' ';
    auto* frame = new QGroupBox(QString::fromStdString(caption), this);
    frame->setObjectName("Frame1");
    auto* l = new QVBoxLayout(frame);
    // Check boxes instead of radio buttons, because both modules can be chosen in one statement.
    chkCCP1 = new QCheckBox(ModuleCaption(ws, 1), frame);
    chkCCP1->setObjectName("chkCCP1");
    chkCCP2 = new QCheckBox(ModuleCaption(ws, 2), frame);
    chkCCP2->setObjectName("chkCCP2");
    l->addWidget(chkCCP1);
    l->addWidget(chkCCP2);
    chkCCP1->setChecked(this->form().chkCCP1);
    chkCCP2->setChecked(this->form().chkCCP2);
    // The second box is hidden here rather than disabled, but it keeps its loaded state.
    chkCCP2->setVisible(this->form().chkCCP2Visible);
    body_->addWidget(frame);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
}

void CcpChannelDialog::writeForm() {
    // Both boxes are read even when the second is hidden, so its value goes back to the form as it
    // was loaded.
    form().chkCCP1 = chkCCP1->isChecked();
    form().chkCCP2 = chkCCP2->isChecked();
}

DialogDescriptions CounterCcpDialogs() {
    // The names must be spelled exactly as the kind() of the statements.
    DialogDescriptions dialogs;
    dialogs.add("Counter_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new CounterConfigDialog(ws, st, form, parent);
    });
    dialogs.add("Counter_Read", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new CounterReadDialog(ws, st, form, parent);
    });
    dialogs.add("Counter_Write", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        // The false flag matters: a Counter_Write form has no module, and with true the
        // constructor would cast it to the wrong type.
        return new NumberOrVariableDialog(ws, st, form, "frmCounter_Write", "Counter Write", false, parent);
    });
    dialogs.add("Compare_Write", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new NumberOrVariableDialog(ws, st, form, "frmCompareWrite", "Compare Write", true, parent);
    });
    // Compare_Timer has a CompareWriteForm too, but its operands have no module item, so the frame
    // is left out.
    dialogs.add("Compare_Timer", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new NumberOrVariableDialog(ws, st, form, "frmCompareTimer", "Compare Timer", false, parent);
    });
    // The two kinds share one creator; the dialog tells them apart by the compare flag of the
    // form.
    for (const char* kind : {"Capture_Config", "Compare_Config"})
        dialogs.add(kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new CcpConfigDialog(ws, st, form, parent);
        });
    for (const char* kind : {"Capture_Read", "Compare_Read"})
        dialogs.add(kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new CcpReadDialog(ws, st, form, parent);
        });
    // The four kinds differ only in the caption and window name, which the dialog makes from
    // kind().
    for (const char* kind : {"Capture_Off", "Capture_Wait", "Compare_Off", "Compare_Wait"})
        dialogs.add(kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new CcpChannelDialog(ws, st, form, parent);
        });
    return dialogs;
}

}  // namespace trell::gui
