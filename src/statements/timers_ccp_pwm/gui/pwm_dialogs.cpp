/*
 * Builds the dialogs of five PWM statement kinds and registers a factory for each. A constructor
 * fills the controls from the form before it connects their signals, so the first fill sets off
 * none of the handlers here. The configuration and period dialogs pass typed text to the form at
 * once; Calculate copies the controls in, runs the calculation on the form and shows the outcome,
 * while showing_ keeps the dialog's own writes from being taken for typing. The duty, register and
 * off dialogs leave their ticks in the controls until writeForm copies them.
 */
#include "statements/timers_ccp_pwm/gui/pwm_dialogs.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"
#include "statements/timers_ccp_pwm/capture_statements.h"

namespace trell::gui {

namespace {

// The tick is set before the caller can connect anything, so it reaches no toggled handler. The
// parent owns the box.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption, bool ticked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(ticked);
    return box;
}

// Reads the bytes as UTF-8, which is also what toStdString writes, so text goes from form to
// control and back unchanged.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// "PWM 1 (RC2)": each channel named by the device's pin.
QString Channel(const Workspace& ws, int module) { return Q(PwmChannelCaption(ws, module)); }

}  // namespace

// ---- PWM_Config ----

QLineEdit* PwmConfigDialog::box(const char* name, bool result) {
    // Boxes are made in the order of the calls, and Qt's default Tab order follows creation, so
    // moving a call moves the Tab stop.
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    if (result) {
        // Results: read-only, borderless, right-aligned.
        b->setReadOnly(true);
        b->setFrame(false);
        b->setAlignment(Qt::AlignRight);
        // Takes the result boxes out of the Tab order, so Tab goes from one input to the next.
        b->setFocusPolicy(Qt::NoFocus);
    }
    return b;
}

PwmConfigDialog::PwmConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "PWM_Config", "PWM_Config", parent) {
    body_->addWidget(Heading(this, "Pulse Width Modulation Configuration"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Puts caption, box and unit in columns 0 to 2 and moves on one row. The range labels below
    // take a row of their own through row++: frequency is row 0, its range row 1, period row 2,
    // its range row 3, and the first result row 4.
    auto add = [&](QLineEdit* b, const char* caption, const char* unit) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(b, row, 1);
        grid->addWidget(new QLabel(unit, this), row, 2);
        ++row;
    };
    Pwmf_box = box("Pwmf_box", false);
    Pwmp_box = box("Pwmp_box", false);
    F_act = box("F_act", true);
    Per_act = box("Per_act", true);
    Abs_err = box("Abs_err", true);
    Rel_err = box("Rel_err", true);
    txtPr2 = box("txtPr2", true);
    Text2 = box("Text2", true);
    Dc_box = box("Dc_box", false);
    Onper_box = box("Onper_box", false);
    Act_duty = box("Act_duty", true);
    Act_on_time = box("Act_on_time", true);
    Duty_abs_arr = box("Duty_abs_arr", true);
    Duty_rel_err = box("Duty_rel_err", true);
    Postscale_box = box("Postscale_box", false);

    add(Pwmf_box, "Input Frequency", "kHz");
    // The constructor's parameter form hides the accessor form(), which gives the typed form, so
    // the accessor is reached through this-> here and in the other constructors.
    lblFreqRange = new QLabel(Q(this->form().lblFreqRange), this);
    lblFreqRange->setObjectName("lblFreqRange");
    grid->addWidget(lblFreqRange, row++, 1);
    add(Pwmp_box, "Input Period", "us");
    lblPerRange = new QLabel(Q(this->form().lblPerRange), this);
    lblPerRange->setObjectName("lblPerRange");
    grid->addWidget(lblPerRange, row++, 1);
    add(F_act, "Actual Frequency", "kHz");
    add(Per_act, "Actual Period", "us");
    add(Abs_err, "Absolute Error", "kHz");
    add(Rel_err, "Relative Error", "%");
    add(txtPr2, "PR2 * 4", "");
    add(Text2, "Resolution", "bits");
    add(Dc_box, "Duty Cycle ", "%");
    Dc_box->setPlaceholderText("0 - 100");
    add(Onper_box, "On Time", "us");
    Onper_box->setPlaceholderText("0 - Period");
    add(Act_duty, "Actual Duty", "%");
    add(Act_on_time, "Actual On Time", "us");
    add(Duty_abs_arr, "Absolute Error", "us");
    add(Duty_rel_err, "Relative Error", "%");
    body_->addLayout(grid);

    Check1 = CheckBox(this, "Check1", Channel(ws, 1), this->form().Check1);
    Check2 = CheckBox(this, "Check2", Channel(ws, 2), this->form().Check2);
    // A hidden Check2 still holds the tick it got from the form, and writeForm copies that same
    // value back.
    Check2->setVisible(this->form().check2Visible);
    pwm_int_check = CheckBox(this, "pwm_int_check", "Interrupt", this->form().pwm_int_check);
    body_->addWidget(Check1);
    body_->addWidget(Check2);
    body_->addWidget(pwm_int_check);
    auto* post = new QHBoxLayout;
    lblPostscale1 = new QLabel("Enter number of periods before interrupt", this);
    lblPostscale1->setObjectName("lblPostscale1");
    lblPostscale2 = new QLabel("(1..16)", this);
    lblPostscale2->setObjectName("lblPostscale2");
    post->addWidget(lblPostscale1);
    post->addWidget(Postscale_box);
    post->addWidget(lblPostscale2);
    // Interrupt shows the postscale row in a place kept for it.
    for (QWidget* w : {static_cast<QWidget*>(lblPostscale1), static_cast<QWidget*>(Postscale_box),
                       static_cast<QWidget*>(lblPostscale2)})
        KeepPlaceWhenHidden(w);
    body_->addLayout(post);

    Update = new QPushButton("Calculate", this);
    Update->setObjectName("Update");
    body_->addWidget(Update);
    // The dialogs that call this are the ones that override clearControls: configuration, period
    // and duty.
    addClearButton();
    // Holds the dialog at its size hint, so the user can't resize it. A postscale row that gave up
    // its place when hidden would make the window change size at each click on Interrupt.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
    // Runs before the connections below, and also sets whether the postscale row is visible at the
    // start.
    showForm();

    // Frequency and period go through setters, while duty, on time and postscale are stored as
    // plain text. Each handler stays quiet while showForm is writing, or text set by the program
    // would come back as if it had been typed.
    connect(Pwmf_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().setFrequencyText(t.toStdString());
    });
    connect(Pwmp_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().setPeriodText(t.toStdString());
    });
    connect(Dc_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().Dc_box = t.toStdString();
    });
    connect(Onper_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().Onper_box = t.toStdString();
    });
    connect(Postscale_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().Postscale_box = t.toStdString();
    });
    // The channel ticks need no showing_ test: when showForm changes one, the handler only stores
    // the value that was just read from the form.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { this->form().Check1 = on; });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { this->form().Check2 = on; });
    connect(pwm_int_check, &QCheckBox::toggled, this, [this](bool on) {
        // Without this test, showForm's own setChecked would call setInterrupt and showForm again,
        // and the inner call would drop showing_ while the outer one was still at work.
        if (showing_) return;
        this->form().setInterrupt(on);
        // Needed to show or hide the postscale row, whose visibility follows the form's interrupt
        // flag.
        showForm();
    });
    // The order matters: the calculation works on the form, not on the controls, so they are
    // copied in first, and the result boxes change only when showForm reads the form again.
    connect(Update, &QPushButton::clicked, this, [this] {
        writeForm();
        CalculatePWMConfig(this->form());
        showForm();
    });
    // Leaving a box is seen through an event filter, which needs no subclass of QLineEdit.
    // eventFilter compares against these two members, so the filters go in once both are set.
    Dc_box->installEventFilter(this);
    Onper_box->installEventFilter(this);
}

// Tells the form when the duty or on time box loses focus, which in Qt also happens when another
// window becomes active. The event is then passed to the base and not swallowed, so the line edit
// can still do its own focus handling.
bool PwmConfigDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == Dc_box) form().dutyLostFocus();
        if (watched == Onper_box) form().onTimeLostFocus();
    }
    return StatementDialog::eventFilter(watched, event);
}

// Copies the whole form into the controls. showing_ is raised for the duration, so the text and
// interrupt handlers ignore the signals that the copying sets off.
void PwmConfigDialog::showForm() {
    showing_ = true;
    const PwmConfigForm& f = form();
    // Pairs each line edit with its form field. The pointers refer to the live form and are used
    // only within this call. A new box needs an entry here, and an input box needs a line in
    // writeForm too.
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {Pwmf_box, &f.Pwmf_box},         {Pwmp_box, &f.Pwmp_box},       {F_act, &f.F_act},
        {Per_act, &f.Per_act},           {Abs_err, &f.Abs_err},         {Rel_err, &f.Rel_err},
        {txtPr2, &f.txtPr2},             {Text2, &f.Text2},             {Dc_box, &f.Dc_box},
        {Onper_box, &f.Onper_box},       {Act_duty, &f.Act_duty},       {Act_on_time, &f.Act_on_time},
        {Duty_abs_arr, &f.Duty_abs_arr}, {Duty_rel_err, &f.Duty_rel_err}, {Postscale_box, &f.Postscale_box}};
    // Unchanged text is skipped because setText would move the cursor to the end and drop the
    // selection and undo history, even with the same text.
    for (const auto& [b, text] : boxes)
        if (b->text() != Q(*text)) b->setText(Q(*text));
    Check1->setChecked(f.Check1);
    Check2->setChecked(f.Check2);
    pwm_int_check->setChecked(f.pwm_int_check);
    // Hiding the box leaves its text in place, so writeForm still copies the postscale when
    // Interrupt is off.
    Postscale_box->setVisible(f.pwm_int_check);
    lblPostscale1->setVisible(f.pwm_int_check);
    lblPostscale2->setVisible(f.pwm_int_check);
    showing_ = false;
}

// Copies the inputs but not the result boxes, which are filled from the form alone. The interrupt
// tick is left out because its handler has already given each change to setInterrupt. The period
// setter runs after the frequency setter, so if both touch a field, the period's value is the one
// that stays.
void PwmConfigDialog::writeForm() {
    PwmConfigForm& f = form();
    f.setFrequencyText(Pwmf_box->text().toStdString());
    f.setPeriodText(Pwmp_box->text().toStdString());
    f.Dc_box = Dc_box->text().toStdString();
    f.Onper_box = Onper_box->text().toStdString();
    f.Postscale_box = Postscale_box->text().toStdString();
    f.Check1 = Check1->isChecked();
    f.Check2 = Check2->isChecked();
}

// Clears the form first and then redraws from it, so the controls show whatever values clear()
// leaves, and the postscale row follows the interrupt flag.
void PwmConfigDialog::clearControls() {
    form().clear();
    showForm();
}

// ---- PWM_Period ----

PwmPeriodDialog::PwmPeriodDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "PWM_Period", "PWM_Period", parent) {
    body_->addWidget(Heading(this, "Pulse Width Modulation - Period"));
    const PwmPeriodForm& f = this->form();
    auto* grid = new QGridLayout;
    Pwmf_box = new QLineEdit(this);
    Pwmf_box->setObjectName("Pwmf_box");
    Pwmf_box->setToolTip(Q(f.freqToolTip));
    Pwmp_box = new QLineEdit(this);
    Pwmp_box->setObjectName("Pwmp_box");
    Pwmp_box->setToolTip(Q(f.perToolTip));
    // The two range labels are local because their text is set once, from the form, and not
    // touched again; the dialog owns them as their parent.
    auto* lblFreqRange = new QLabel(Q(f.lblFreqRange), this);
    lblFreqRange->setObjectName("lblFreqRange");
    auto* lblPerRange = new QLabel(Q(f.lblPerRange), this);
    lblPerRange->setObjectName("lblPerRange");
    grid->addWidget(new QLabel("Input Frequency", this), 0, 0);
    grid->addWidget(Pwmf_box, 0, 1);
    grid->addWidget(new QLabel("kHz", this), 0, 2);
    grid->addWidget(lblFreqRange, 1, 1);
    grid->addWidget(new QLabel("Input Period", this), 2, 0);
    grid->addWidget(Pwmp_box, 2, 1);
    grid->addWidget(new QLabel("us", this), 2, 2);
    grid->addWidget(lblPerRange, 3, 1);
    body_->addLayout(grid);
    Update = new QPushButton("Calculate", this);
    Update->setObjectName("Update");
    body_->addWidget(Update);
    addClearButton();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
    // Fills both boxes while nothing is connected yet, so the setters are not called for values
    // that came from the form.
    showForm();
    connect(Pwmf_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().setFrequencyText(t.toStdString());
    });
    connect(Pwmp_box, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!showing_) this->form().setPeriodText(t.toStdString());
    });
    // Same sequence as in the configuration dialog: controls to form, calculation on the form,
    // form to controls.
    connect(Update, &QPushButton::clicked, this, [this] {
        writeForm();
        CalculatePWMPeriod(this->form());
        showForm();
    });
}

// Touches just the two inputs, since this dialog has no result boxes. Equal text is skipped to
// keep the cursor where it is.
void PwmPeriodDialog::showForm() {
    showing_ = true;
    if (Pwmf_box->text() != Q(form().Pwmf_box)) Pwmf_box->setText(Q(form().Pwmf_box));
    if (Pwmp_box->text() != Q(form().Pwmp_box)) Pwmp_box->setText(Q(form().Pwmp_box));
    showing_ = false;
}

// Passes both texts through the setters again, frequency before period, although the handlers have
// already passed on each edit.
void PwmPeriodDialog::writeForm() {
    form().setFrequencyText(Pwmf_box->text().toStdString());
    form().setPeriodText(Pwmp_box->text().toStdString());
}

void PwmPeriodDialog::clearControls() {
    form().clear();
    showForm();
}

// ---- PWM_Duty ----

PwmDutyDialog::PwmDutyDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "PWM_Duty", "PWM_Duty", parent) {
    body_->addWidget(Heading(this, "Pulse Width Modulation - Duty Cycle"));
    const PwmDutyForm& f = this->form();
    auto* frame = new QGroupBox("Duty Cycle ", this);
    frame->setObjectName("Frame1");
    auto* row = new QHBoxLayout(frame);
    // No signal is connected in this dialog, so what the user types or ticks stays in the controls
    // until writeForm runs.
    Dc_box = new QLineEdit(Q(f.Dc_box), frame);
    Dc_box->setObjectName("Dc_box");
    row->addWidget(Dc_box);
    row->addWidget(new QLabel("%", frame));
    body_->addWidget(frame);
    Check1 = CheckBox(this, "Check1", Channel(ws, 1), f.Check1);
    Check2 = CheckBox(this, "Check2", Channel(ws, 2), f.Check2);
    Check2->setVisible(f.check2Visible);
    body_->addWidget(Check1);
    body_->addWidget(Check2);
    addClearButton();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
}

void PwmDutyDialog::writeForm() {
    form().Dc_box = Dc_box->text().toStdString();
    form().Check1 = Check1->isChecked();
    form().Check2 = Check2->isChecked();
}

// There is no showForm here, so the controls are emptied one by one next to the form. A control
// added to this dialog must be reset here as well.
void PwmDutyDialog::clearControls() {
    form().clear();
    Dc_box->clear();
    Check1->setChecked(false);
    Check2->setChecked(false);
}

// ---- PWM_Reg ----

PwmRegDialog::PwmRegDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "PWM_Reg", "PWM_Reg", parent) {
    body_->addWidget(Heading(this, "Pulse Width Modulation - Duty Reg"));
    const PwmRegForm& f = this->form();
    Check1 = CheckBox(this, "Check1", Channel(ws, 1), f.Check1);
    Check2 = CheckBox(this, "Check2", Channel(ws, 2), f.Check2);
    Check2->setVisible(f.check2Visible);
    body_->addWidget(Check1);
    body_->addWidget(Check2);
    auto* frame = new QGroupBox("Duty Register", this);
    frame->setObjectName("Frame1");
    auto* row = new QHBoxLayout(frame);
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName("Combo1");
    for (const std::string& item : f.Combo1) Combo1->addItem(Q(item));
    // The index has to be set even when nothing is selected, because a combo box makes its first
    // item current as soon as one is added. findText gives -1 for a name that is not in the list,
    // so that case also shows as no choice.
    Combo1->setCurrentIndex(f.selected.empty() ? -1 : Combo1->findText(Q(f.selected)));
    row->addWidget(Combo1);
    body_->addWidget(frame);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
    // activated comes from a choice by the user and not from setCurrentIndex, so no showing_ flag
    // is needed. The form gets the item's text, not its row.
    connect(Combo1, &QComboBox::activated, this,
            [this](int i) { this->form().choose(Combo1->itemText(i).toStdString()); });
}

// The variable is not copied here because choose() has already received it.
void PwmRegDialog::writeForm() {
    form().Check1 = Check1->isChecked();
    form().Check2 = Check2->isChecked();
}

// ---- PWM_Off ----

PwmOffDialog::PwmOffDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "PWM_Off", "PWM_Off", parent) {
    const PwmOffForm& f = this->form();
    auto* frame = new QGroupBox("PWM Off", this);
    frame->setObjectName("Frame1");
    auto* column = new QVBoxLayout(frame);
    // The captions are fixed, unlike the pin captions that Channel gives the other dialogs.
    chkCCP1 = CheckBox(frame, "chkCCP1", "PWM 1", f.chkCCP1);
    chkCCP2 = CheckBox(frame, "chkCCP2", "PWM 2", f.chkCCP2);
    chkCCP2->setVisible(f.chkCCP2Visible);
    column->addWidget(chkCCP1);
    column->addWidget(chkCCP2);
    body_->addWidget(frame);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ShowHeldFaults(ws, form);
}

// The ticks reach the form only here, as no handler is connected.
void PwmOffDialog::writeForm() {
    form().chkCCP1 = chkCCP1->isChecked();
    form().chkCCP2 = chkCCP2->isChecked();
}

// Each kind name must go with the dialog whose form type belongs to that kind, since the factory
// receives just the base StatementForm. The lambdas capture nothing, so the table depends on no
// local state after it is returned.
DialogDescriptions PwmDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("PWM_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PwmConfigDialog(ws, st, form, parent);
    });
    dialogs.add("PWM_Period", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PwmPeriodDialog(ws, st, form, parent);
    });
    dialogs.add("PWM_Duty", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PwmDutyDialog(ws, st, form, parent);
    });
    dialogs.add("PWM_Reg", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PwmRegDialog(ws, st, form, parent);
    });
    dialogs.add("PWM_Off", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PwmOffDialog(ws, st, form, parent);
    });
    return dialogs;
}

}  // namespace trell::gui
