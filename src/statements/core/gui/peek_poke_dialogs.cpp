/*
 * Shows and edits the operands of PEEK and POKE, with a form object holding the state and the
 * controls only mirroring it. Each constructor builds its controls, fills them with showForm and
 * then connects their signals. A user action goes through change, which marks the form as touched,
 * alters it and calls showForm to redraw every control from it. Since redrawing makes the buttons
 * signal again, the showing_ flag makes change ignore whatever arrives during a redraw.
 */
#include "statements/core/gui/peek_poke_dialogs.h"

#include <algorithm>
#include <type_traits>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {

// The row of eight bits, 7 on the left, each with its number under its
// mark. The row is as wide as the names of the widest register offered, so
// choosing a register shares the room out anew but leaves the dialog's size
// alone.
template <class Button>
QWidget* BitRow(QWidget* parent, std::array<Button*, 8>& buttons, const char* prefix, int labelBase, const Workspace& ws,
                const std::vector<std::string>& registers) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    // With no registers offered this stays 0, and the row then has no minimum width beyond its own
    // layout.
    int widest = 0;
    for (const std::string& r : registers) {
        // Eight buttons have seven gaps between them. With a spacing of 6 and eight names of 50
        // pixels each, the row comes to 7 * 6 + 8 * 50 = 442.
        int row = 7 * grid->horizontalSpacing();
        // A temporary button of the row's own kind does the measuring, because its size hint
        // counts the mark and padding as well as the text.
        for (const std::string& name : BitCaptions(ws, r)) row += Button(QString::fromStdString(name)).sizeHint().width();
        widest = std::max(widest, row);
    }
    w->setMinimumWidth(widest);
    const bool radio = std::is_same_v<Button, QRadioButton>;
    // Styles may draw radio marks and check marks at different widths, so the width is asked for
    // by button kind.
    const int mark = w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth);
    for (int bit = 7; bit >= 0; --bit) {
        auto* b = new Button("---", w);
        b->setObjectName(QString("%1%2").arg(prefix).arg(bit));
        // The array is indexed by bit number while the grid column is 7 - bit: bit 7 goes to
        // column 0 and bit 0 to column 7. Callers can therefore use buttons[bit] without knowing
        // the screen order.
        buttons[static_cast<size_t>(bit)] = b;
        auto* label = new QLabel(QString::number(bit), w);
        // Base 0 names each label after its bit, labBit7 down to labBit0. Any other base counts
        // from left to right: with base 8, bit 7 gets labBit8 and bit 0 gets labBit15.
        label->setObjectName(QString("labBit%1").arg(labelBase + (labelBase ? 7 - bit : bit)));
        // Centres the digit under the mark: a mark of 13 and a digit of 7 give an indent of 3. The
        // floor of 0 matters because QLabel takes a negative indent as a request to choose one
        // itself.
        label->setIndent(std::max(0, (mark - label->fontMetrics().horizontalAdvance(label->text())) / 2));
        grid->addWidget(b, 0, 7 - bit);
        grid->addWidget(label, 1, 7 - bit, Qt::AlignLeft);
        // Equal stretch in all columns spreads any width left over evenly among the bits.
        grid->setColumnStretch(7 - bit, 1);
    }
    return w;
}

}  // namespace

// ---- PEEK ----

PeekDialog::PeekDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Peek", "Peek", parent) {
    // The constructor's parameter hides the method form(), so this-> is needed to reach the
    // PeekForm instead of the plain StatementForm.
    PeekForm& f = this->form();
    auto* from = new QGroupBox("Read from :", this);
    auto* fl = new QGridLayout(from);
    optPICReg = Option(from, "optPICReg", "PIC register");
    cmbPICReg = Choices(from, "cmbPICReg", f.registers);
    optVar1 = Option(from, "optVar1", "Variable");
    cmbVar1 = Choices(from, "cmbVar1", f.variables);
    fl->addWidget(optPICReg, 0, 0);
    fl->addWidget(cmbPICReg, 0, 1);
    fl->addWidget(optVar1, 1, 0);
    fl->addWidget(cmbVar1, 1, 1);
    body_->addWidget(from);

    auto* bits = new QGroupBox(this);
    auto* bl = new QVBoxLayout(bits);
    optByte = Option(bits, "optByte", "Read whole byte");
    optVar2 = Option(bits, "optVar2", "Variable contains which bit is selected");
    cmbVar2 = Choices(bits, "cmbVar2", f.variables);
    bl->addWidget(optByte);
    bl->addWidget(optVar2);
    bl->addWidget(cmbVar2);
    bl->addWidget(new QLabel("Read one bit only", bits));
    bl->addWidget(new QLabel("... or choose one bit :", bits));
    // The row's buttons are children of a widget of their own, so Qt's automatic grouping by
    // parent does not join them with optByte and optVar2. showForm keeps the whole set consistent
    // from the form instead.
    bl->addWidget(BitRow(bits, optBit, "optBit", 0, ws, f.registers));
    body_->addWidget(bits);

    auto* to = new QGroupBox("and store to variable :", this);
    auto* tl = new QVBoxLayout(to);
    cmbVar3 = Choices(to, "cmbVar3", f.variables);
    tl->addWidget(cmbVar3);
    body_->addWidget(to);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The first fill comes before the connections below, so opening the dialog does not count as
    // an edit.
    showForm();

    // A radio button emits toggled both when it goes on and when it goes off. Acting only on the
    // first keeps one click from running the action of the option being left as well.
    auto onOption = [this](QRadioButton* b, auto action) {
        connect(b, &QRadioButton::toggled, this, [this, action](bool on) {
            if (on) change(action);
        });
    };
    onOption(optPICReg, [](PeekForm& f) { f.chooseRegisterSource(); });
    onOption(optVar1, [](PeekForm& f) { f.chooseVariableSource(); });
    onOption(optByte, [](PeekForm& f) { f.chooseWholeByte(); });
    onOption(optVar2, [](PeekForm& f) { f.chooseBitVariable(); });
    // The bit number is captured by value, so each button keeps its own number after the loop
    // ends.
    for (int bit = 0; bit < 8; ++bit)
        onOption(optBit[static_cast<size_t>(bit)], [bit](PeekForm& f) { f.chooseBit(bit); });
    // QComboBox emits activated only for a choice made by the user, so selections set by the
    // program while redrawing do not come back through here.
    connect(cmbPICReg, &QComboBox::activated, this, [this] { change([this](PeekForm& f) { f.chooseRegister(Chosen(cmbPICReg)); }); });
    connect(cmbVar1, &QComboBox::activated, this, [this] { change([this](PeekForm& f) { f.cmbVar1 = Chosen(cmbVar1); }); });
    connect(cmbVar2, &QComboBox::activated, this, [this] { change([this](PeekForm& f) { f.cmbVar2 = Chosen(cmbVar2); }); });
    connect(cmbVar3, &QComboBox::activated, this, [this] { change([this](PeekForm& f) { f.cmbVar3 = Chosen(cmbVar3); }); });
}

// Every edit passes through here. Calls made while showForm is running are dropped; otherwise the
// buttons it sets would start further edits and redraws. The full redraw afterwards is what lets
// one choice enable, disable or relabel other controls.
template <class F> void PeekDialog::change(F&& f) {
    if (showing_) return;
    form().touched();
    f(form());
    showForm();
}

// Copies the whole form into the controls. showing_ must be set back to false at the end: a return
// added in between would leave it true, and change would then ignore all later input.
void PeekDialog::showForm() {
    showing_ = true;
    const PeekForm& f = form();
    SetChosen(optPICReg, f.optPICReg);
    SetChosen(optVar1, !f.optPICReg);
    // Of the two source lists, only the one belonging to the checked option can be used; the other
    // still shows its stored choice.
    cmbPICReg->setEnabled(f.optPICReg);
    cmbVar1->setEnabled(!f.optPICReg);
    ShowChoice(cmbPICReg, f.cmbPICReg);
    ShowChoice(cmbVar1, f.cmbVar1);
    SetChosen(optByte, f.bit == PeekForm::Bit::All);
    SetChosen(optVar2, f.bit == PeekForm::Bit::Variable);
    cmbVar2->setEnabled(f.bit == PeekForm::Bit::Variable);
    ShowChoice(cmbVar2, f.cmbVar2);
    for (int bit = 0; bit < 8; ++bit) {
        QRadioButton* b = optBit[static_cast<size_t>(bit)];
        b->setText(QString::fromStdString(f.bitCaptions[static_cast<size_t>(bit)]));
        // The test for Fixed keeps a stored bitNo from showing as checked in the other two modes.
        // Fixed with bitNo 3 checks optBit[3], the fifth button from the left.
        SetChosen(b, f.bit == PeekForm::Bit::Fixed && f.bitNo == bit);
    }
    ShowChoice(cmbVar3, f.cmbVar3);
    showing_ = false;
}

// ---- POKE ----

PokeDialog::PokeDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Poke", "Poke", parent) {
    PokeForm& f = this->form();
    auto* target = new QGroupBox("target", this);
    auto* tl = new QGridLayout(target);
    optPICReg = Option(target, "optPICReg", "PIC register");
    cmbPICReg = Choices(target, "cmbPICReg", f.registers);
    optVar1 = Option(target, "optVar1", "Variable");
    cmbVar1 = Choices(target, "cmbVar1", f.variables);
    tl->addWidget(optPICReg, 0, 0);
    tl->addWidget(cmbPICReg, 0, 1);
    tl->addWidget(optVar1, 1, 0);
    tl->addWidget(cmbVar1, 1, 1);
    body_->addWidget(target);

    auto* modes = new QWidget(this);
    auto* ml = new QHBoxLayout(modes);
    optByte = Option(modes, "optByte", "Poke whole byte");
    optOneBit = Option(modes, "optOneBit", "Poke single bit");
    ml->addWidget(optByte);
    ml->addWidget(optOneBit);
    body_->addWidget(modes);

    // Both data groups stay visible in either mode. showForm disables the controls that do not
    // apply instead of hiding them, so changing the mode does not rearrange the dialog.
    auto* whole = new QGroupBox("data", this);
    auto* wl = new QVBoxLayout(whole);
    optVar4 = Option(whole, "optVar4", "Variable with poke data");
    cmbVar4 = Choices(whole, "cmbVar4", f.variables);
    optVar5 = Option(whole, "optVar5", "Set/Reset bits directly :");
    wl->addWidget(optVar4);
    wl->addWidget(cmbVar4);
    wl->addWidget(optVar5);
    wl->addWidget(BitRow(whole, chkBit, "chkBit", 0, ws, f.registers));
    body_->addWidget(whole);

    auto* single = new QGroupBox("data", this);
    auto* sl = new QVBoxLayout(single);
    optVar2 = Option(single, "optVar2", "Variable which points to the bit");
    cmbVar2 = Choices(single, "cmbVar2", f.variables);
    sl->addWidget(optVar2);
    sl->addWidget(cmbVar2);
    sl->addWidget(new QLabel("... or choose one bit :", single));
    // This dialog has two bit rows. Base 8 gives the second one labels labBit8 to labBit15, which
    // keeps them apart from labBit0 to labBit7 in the first.
    sl->addWidget(BitRow(single, optBit, "optBit", 8, ws, f.registers));
    body_->addWidget(single);

    auto* value = new QGroupBox("bit_value", this);
    auto* vl = new QGridLayout(value);
    optVar3 = Option(value, "optVar3", "Variable which contains 1 or 0:");
    cmbVar3 = Choices(value, "cmbVar3", f.variables);
    optSet = Option(value, "optSet", "Set");
    optReset = Option(value, "optReset", "Clear");
    vl->addWidget(optVar3, 0, 0);
    vl->addWidget(cmbVar3, 0, 1);
    vl->addWidget(optSet, 1, 0);
    vl->addWidget(optReset, 1, 1);
    body_->addWidget(value);

    auto* help = new QLabel(
        "Format: POKE target, data [, bit_value]\n"
        "target: The register to write to.\n"
        "data: What to write into the register.\n"
        "bit_value: (Optional - used when writing a single bit). Sets the bit value.",
        this);
    help->setObjectName("lblHelp");
    body_->addWidget(help);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // As in PeekDialog, the controls are filled before any signal is connected.
    showForm();

    auto onOption = [this](QRadioButton* b, auto action) {
        connect(b, &QRadioButton::toggled, this, [this, action](bool on) {
            if (on) change(action);
        });
    };
    onOption(optPICReg, [](PokeForm& f) { f.chooseRegisterTarget(); });
    onOption(optVar1, [](PokeForm& f) { f.chooseVariableTarget(); });
    onOption(optByte, [](PokeForm& f) { f.chooseWholeByte(); });
    onOption(optOneBit, [](PokeForm& f) { f.chooseOneBit(); });
    onOption(optVar4, [](PokeForm& f) { f.chooseDataVariable(); });
    onOption(optVar5, [](PokeForm& f) { f.chooseDataBits(); });
    onOption(optVar2, [](PokeForm& f) { f.chooseBitVariable(); });
    // These three options write the enum directly; the redraw in change then enables cmbVar3 for
    // Variable and disables it for Set and Reset.
    onOption(optVar3, [](PokeForm& f) { f.value = PokeForm::Value::Variable; });
    onOption(optSet, [](PokeForm& f) { f.value = PokeForm::Value::Set; });
    onOption(optReset, [](PokeForm& f) { f.value = PokeForm::Value::Reset; });
    for (int bit = 0; bit < 8; ++bit) {
        onOption(optBit[static_cast<size_t>(bit)], [bit](PokeForm& f) { f.chooseBit(bit); });
        // Check boxes are independent of each other, so going off is an edit too. Both states are
        // passed on, unlike with the radio buttons above.
        connect(chkBit[static_cast<size_t>(bit)], &QCheckBox::toggled, this,
                [this, bit](bool on) { change([bit, on](PokeForm& f) { f.chkBit[static_cast<size_t>(bit)] = on; }); });
    }
    connect(cmbPICReg, &QComboBox::activated, this, [this] { change([this](PokeForm& f) { f.chooseRegister(Chosen(cmbPICReg)); }); });
    connect(cmbVar1, &QComboBox::activated, this, [this] { change([this](PokeForm& f) { f.cmbVar1 = Chosen(cmbVar1); }); });
    connect(cmbVar2, &QComboBox::activated, this, [this] { change([this](PokeForm& f) { f.cmbVar2 = Chosen(cmbVar2); }); });
    connect(cmbVar3, &QComboBox::activated, this, [this] { change([this](PokeForm& f) { f.cmbVar3 = Chosen(cmbVar3); }); });
    connect(cmbVar4, &QComboBox::activated, this, [this] { change([this](PokeForm& f) { f.cmbVar4 = Chosen(cmbVar4); }); });
}

// The guard also covers the eight check boxes: setChecked emits toggled whenever the state
// changes, in either direction, and each signal would otherwise start a nested edit in the middle
// of a redraw.
template <class F> void PokeDialog::change(F&& f) {
    if (showing_) return;
    form().touched();
    f(form());
    showForm();
}

// Controls of the unused mode are disabled but still filled from the form, so their stored
// settings remain visible and return to use when the mode is switched back. showing_ has to span
// the whole method, as in PeekDialog.
void PokeDialog::showForm() {
    showing_ = true;
    const PokeForm& f = form();
    SetChosen(optPICReg, f.optPICReg);
    SetChosen(optVar1, !f.optPICReg);
    cmbPICReg->setEnabled(f.optPICReg);
    cmbVar1->setEnabled(!f.optPICReg);
    ShowChoice(cmbPICReg, f.cmbPICReg);
    ShowChoice(cmbVar1, f.cmbVar1);
    SetChosen(optByte, f.optByte);
    SetChosen(optOneBit, !f.optByte);
    // Whole-byte group.
    optVar4->setEnabled(f.optByte);
    optVar5->setEnabled(f.optByte);
    SetChosen(optVar4, f.optVar4);
    SetChosen(optVar5, !f.optVar4);
    // Two conditions must hold: whole-byte mode, and the data coming from a variable. The check
    // boxes below need the same mode with the opposite data source, so the list and the boxes are
    // not enabled together.
    cmbVar4->setEnabled(f.optByte && f.optVar4);
    ShowChoice(cmbVar4, f.cmbVar4);
    for (int bit = 0; bit < 8; ++bit) {
        const auto k = static_cast<size_t>(bit);
        // Both rows describe the bits of the same register, so one caption serves the check box
        // and the radio button.
        const QString caption = QString::fromStdString(f.bitCaptions[k]);
        chkBit[k]->setText(caption);
        chkBit[k]->setChecked(f.chkBit[k]);
        chkBit[k]->setEnabled(f.optByte && !f.optVar4);
        optBit[k]->setText(caption);
        optBit[k]->setEnabled(!f.optByte);
        // The mode is not tested here. With optByte on, optVar2 off and bitNo 5, button 5 is shown
        // checked but disabled.
        SetChosen(optBit[k], !f.optVar2 && f.bitNo == bit);
    }
    // Single-bit group.
    optVar2->setEnabled(!f.optByte);
    SetChosen(optVar2, f.optVar2);
    cmbVar2->setEnabled(!f.optByte && f.optVar2);
    ShowChoice(cmbVar2, f.cmbVar2);
    optVar3->setEnabled(!f.optByte);
    optSet->setEnabled(!f.optByte);
    optReset->setEnabled(!f.optByte);
    // The options are compared with a single enum value, so at most one of the three is asked to
    // be checked.
    SetChosen(optVar3, f.value == PokeForm::Value::Variable);
    SetChosen(optSet, f.value == PokeForm::Value::Set);
    SetChosen(optReset, f.value == PokeForm::Value::Reset);
    cmbVar3->setEnabled(!f.optByte && f.value == PokeForm::Value::Variable);
    ShowChoice(cmbVar3, f.cmbVar3);
    showing_ = false;
}

}  // namespace trell::gui
