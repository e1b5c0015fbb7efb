/*
 * Builds the Comparator_Config and Comparator_Read dialogs and paints the comparator mode diagram.
 * In the configuration dialog an event goes through handle() to the form, which works out the
 * readouts and the diagram's choices, and showForm() then writes the result to the controls and
 * asks for a repaint. The diagram view paints from the form's drawn choices, not from the buttons.
 * The flag showing_ separates changes made by the program from those made by the person. The read
 * dialog only passes a list position to its form, and ComparatorDialogs() ties both to their
 * statement kinds.
 */
#include "statements/ports_analog/gui/comparator_dialogs.h"

#include <QButtonGroup>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"
#include "core/gui/regional_sign.h"
#include "statements/ports_analog/gui/adc_dialogs.h"

namespace trell::gui {

namespace {

// Buttons under one parent exclude one another, which is why each pair below gets a frame of its
// own.
QRadioButton* Option(const QString& caption, const char* name, QWidget* parent, QBoxLayout* to) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    to->addWidget(b);
    return b;
}

// The "0" stands only until showForm() puts in the form's text. The minimum width keeps the
// columns from shifting as the numbers grow and shrink.
QLabel* Readout(const char* name, QWidget* parent) {
    auto* l = new QLabel("0", parent);
    l->setObjectName(name);
    l->setMinimumWidth(40);
    return l;
}

// Black leaves the switch and meets the final return, which also covers a value outside the
// enumerators. With no default label, a compiler can warn when a new colour is not handled here.
QColor ColourOf(DiagramColour c) {
    switch (c) {
    case DiagramColour::Green:
        return QColor(0, 255, 0);
    case DiagramColour::Cyan:
        return QColor(0, 255, 255);
    case DiagramColour::Black:
        break;
    }
    return QColor(0, 0, 0);
}

}  // namespace

// ---- Picture1 ----

ComparatorDiagramView::ComparatorDiagramView(const ComparatorConfigForm& form, QWidget* parent)
    : QWidget(parent), form_(form) {
    setObjectName("Picture1");
    setMinimumSize(360, 260);
    // Tells Qt not to clear the background before painting, which avoids flicker. In return
    // paintEvent() has to cover every pixel, and its first fillRect() does so.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ComparatorDiagramView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // The elements are computed anew at each paint for the current size, so nothing has to be
    // rescaled after a resize. They are painted in the order given, and a later one covers an
    // earlier one where they overlap.
    for (const DiagramElement& e : ComparatorDiagram(form_.drawn, width(), height())) {
        const QColor colour = ColourOf(e.colour);
        switch (e.shape) {
        case DiagramElement::Shape::Line:
            p.setPen(QPen(colour, 1));
            p.drawLine(QPointF(e.x1, e.y1), QPointF(e.x2, e.y2));
            break;
        case DiagramElement::Shape::Dot:
            // A point drawn with a round cap is a filled disc as wide as the pen, so a width of 6
            // gives a dot 6 pixels across.
            p.setPen(QPen(colour, e.width, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(QPointF(e.x1, e.y1));
            break;
        case DiagramElement::Shape::Circle:
            p.setPen(QPen(colour, 1));
            // An unfilled circle leaves the lines already painted inside it visible.
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(e.x1, e.y1), e.radius, e.radius);
            break;
        case DiagramElement::Shape::Text:
            p.setPen(colour);
            // Only the top left corner of this rectangle places the text. Taking the whole
            // widget's size avoids measuring: at x1 = 300 in a 360 pixel view the rectangle ends
            // at 660, and the widget's edge does the clipping.
            p.drawText(QRectF(e.x1, e.y1, width(), height()), Qt::AlignLeft | Qt::AlignTop,
                       QString::fromStdString(e.text));
            break;
        }
    }
}

// ---- frmComparator_Config ----

ComparatorConfigDialog::ComparatorConfigDialog(Workspace& ws, const Statement& statement, StatementForm& f,
                                               QWidget* parent)
    : FormDialog(ws, statement, f, "Comparator_Config", "Comparator_Config", parent) {
    setObjectName("frmComparator_Config");
    // Comes before the first showForm(), which copies the form's numbers as ready-made text. It
    // goes straight to the form and not through handle(), since opening the dialog is not a change
    // by the person.
    form().setDecimalSign(LocaleDecimalSign());

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* Frame1 = new QGroupBox("Comparator Mode", this);
    Frame1->setObjectName("Frame1");
    auto* modes = new QVBoxLayout(Frame1);
    for (int m = 1; m <= 8; ++m) {
        // Modes count from 1 and the arrays from 0, so mode 3 uses caption and button 2. The
        // caption list must hold at least eight entries, as the index is not checked.
        auto* b = new QRadioButton(QString::fromStdString(ComparatorModeCaptions()[static_cast<size_t>(m - 1)]), Frame1);
        b->setObjectName(QString("mode%1").arg(m));
        modes->addWidget(b);
        mode[static_cast<size_t>(m - 1)] = b;
        connect(b, &QRadioButton::toggled, this, [this, m](bool on) {
            // The button losing the choice fires as well; acting only on true gives one
            // clickMode() for each change of mode.
            if (on) handle([&] { form().clickMode(m); });
        });
    }
    left->addWidget(Frame1);

    // The two button pointers are taken by reference because the helper fills in the dialog's
    // members. They must be set before the connections further down use them.
    auto pair = [this](const char* caption, const char* frameName, QRadioButton*& a, const char* aCaption,
                       const char* aName, QRadioButton*& b, const char* bCaption, const char* bName) {
        auto* frame = new QGroupBox(caption, this);
        frame->setObjectName(frameName);
        auto* l = new QHBoxLayout(frame);
        a = Option(aCaption, aName, frame, l);
        b = Option(bCaption, bName, frame, l);
        return frame;
    };
    left->addWidget(pair("C1 Output", "Frame2", c1_inverted, "Inverted", "c1_inverted", c1_non_inverted,
                         "Not inverted", "c1_non_inverted"));
    left->addWidget(pair("C2 Output", "Frame3", c2_inverted, "Inverted", "c2_inverted", c2_non_inverted,
                         "Not inverted", "c2_non_inverted"));
    left->addWidget(pair("Input switch", "Frame4", cis_switch1, "Top", "cis_switch1", cis_switch2, "Bottom",
                         "cis_switch2"));
    chkInt = new QCheckBox("Interrupt", this);
    chkInt->setObjectName("chkInt");
    left->addWidget(chkInt);
    left->addStretch();
    columns->addLayout(left);
    // Only the first button of each pair is connected. Choosing "Not inverted" switches
    // c1_inverted off, so clickC1(false) arrives through the same signal. The C2 and input switch
    // pairs rely on this too.
    connect(c1_inverted, &QRadioButton::toggled, this, [this](bool on) { handle([&] { form().clickC1(on); }); });
    connect(c2_inverted, &QRadioButton::toggled, this, [this](bool on) { handle([&] { form().clickC2(on); }); });
    connect(cis_switch1, &QRadioButton::toggled, this, [this](bool on) { handle([&] { form().clickSwitch(on); }); });
    connect(chkInt, &QCheckBox::toggled, this, [this](bool on) { handle([&] { form().clickInterrupt(on); }); });

    // The voltage reference.
    Frame5 = new QGroupBox("Voltage Reference", this);
    Frame5->setObjectName("Frame5");
    auto* refLayout = new QHBoxLayout(Frame5);
    auto* Frame7 = new QGroupBox("Level", Frame5);
    Frame7->setObjectName("Frame7");
    auto* levels = new QGridLayout(Frame7);
    levels->setVerticalSpacing(0);
    // Groups of their own: the range options share Frame5 with the levels.
    auto* levelGroup = new QButtonGroup(this);
    auto* rangeGroup = new QButtonGroup(this);
    for (int n = 16; n >= 1; --n) {
        auto* b = new QRadioButton(QString::number(n), Frame7);
        b->setObjectName(QString("level%1").arg(n));
        const int place = 16 - n;  // "16" at the top
        // Fills two columns of eight from the top down: level 16 has place 0 and goes to row 0,
        // column 0; level 9 has place 7 and ends that column; level 8 has place 8 and starts the
        // second; level 1 is at its foot.
        levels->addWidget(b, place % 8, place / 8);
        levelGroup->addButton(b);
        // Stored by level and not by place, so showForm() can find level n at n - 1 although the
        // buttons are made in descending order.
        level[static_cast<size_t>(n - 1)] = b;
        connect(b, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on) handle([&] { form().clickLevel(n); });
        });
    }
    refLayout->addWidget(Frame7);
    auto* values = new QGridLayout;
    auto* Label1 = new QLabel("Vdd", Frame5);
    Label1->setObjectName("Label1");
    vdd_box = new QLineEdit(Frame5);
    vdd_box->setObjectName("vdd_box");
    vdd_box->setAlignment(Qt::AlignCenter);
    vdd_box->setMaximumWidth(70);
    // Black, unlike the other boxes; greyed with its frame, so a disabled box
    // does not look ready for typing.
    vdd_box->setStyleSheet("QLineEdit { color: rgb(0, 255, 0); background-color: black; }"
                           " QLineEdit:disabled { color: #C0C0C0; background-color: #808080; }");
    auto* Label2 = new QLabel("V", Frame5);
    Label2->setObjectName("Label2");
    values->addWidget(Label1, 0, 0);
    values->addWidget(vdd_box, 0, 1);
    values->addWidget(Label2, 0, 2);
    Vref_high = new QRadioButton("High Range", Frame5);
    Vref_high->setObjectName("Vref_high");
    high_bottom = Readout("high_bottom", Frame5);
    high_top = Readout("high_top", Frame5);
    auto* Label3 = new QLabel("-", Frame5);
    Label3->setObjectName("Label3");
    values->addWidget(Vref_high, 1, 0, 1, 3);
    values->addWidget(high_bottom, 2, 0);
    values->addWidget(Label3, 2, 1, Qt::AlignCenter);
    values->addWidget(high_top, 2, 2);
    Vref_low = new QRadioButton("Low Range", Frame5);
    Vref_low->setObjectName("Vref_low");
    low_bottom = Readout("low_bottom", Frame5);
    low_top = Readout("low_top", Frame5);
    auto* Label6 = new QLabel("-", Frame5);
    Label6->setObjectName("Label6");
    values->addWidget(Vref_low, 3, 0, 1, 3);
    rangeGroup->addButton(Vref_high);
    rangeGroup->addButton(Vref_low);
    values->addWidget(low_bottom, 4, 0);
    values->addWidget(Label6, 4, 1, Qt::AlignCenter);
    values->addWidget(low_top, 4, 2);
    auto* Label4 = new QLabel("Vref Value:", Frame5);
    Label4->setObjectName("Label4");
    vref_label = Readout("vref_label", Frame5);
    auto* Label5 = new QLabel("V", Frame5);
    Label5->setObjectName("Label5");
    values->addWidget(Label4, 5, 0);
    values->addWidget(vref_label, 5, 1);
    values->addWidget(Label5, 5, 2);
    values->setRowStretch(6, 1);
    refLayout->addLayout(values);
    // textEdited fires for typing but not for setText(), so the form gets the text at each
    // keystroke and not when showForm() writes it back. Unfinished input such as an empty box
    // reaches changeVdd() too.
    connect(vdd_box, &QLineEdit::textEdited, this, [this](const QString& text) {
        handle([&] { form().changeVdd(text.toStdString()); });
    });
    // The range group makes the two options exclusive, so choosing Low Range arrives here as
    // false.
    connect(Vref_high, &QRadioButton::toggled, this, [this](bool on) { handle([&] { form().clickRange(on); }); });

    auto* right = new QVBoxLayout;
    right->addWidget(Frame5);
    // Made after setDecimalSign() and before showForm(), which calls update() on it and so needs
    // the pointer set.
    Picture1 = new ComparatorDiagramView(form(), this);
    right->addWidget(Picture1);
    columns->addLayout(right);
    body_->addLayout(columns);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();
}

// touched() comes first because the form may still hold items the loader could not read; from then
// on the line is built from the controls. A signal that arrives while showForm() is filling the
// controls is dropped, so merely showing such a line does not replace its items.
template <class F> void ComparatorConfigDialog::handle(F f) {
    if (showing_) return;
    form().touched();
    f();
    showForm();
}

// Copies every choice and readout, not just the one that changed, because an event can affect
// others: a new Vdd changes the range limits as well as the Vref value.
void ComparatorConfigDialog::showForm() {
    showing_ = true;
    const ComparatorConfigForm& f = form();
    for (int m = 1; m <= 8; ++m) SetChosen(mode[static_cast<size_t>(m - 1)], f.mode == m);
    SetChosen(c1_inverted, f.c1Inverted);
    SetChosen(c1_non_inverted, !f.c1Inverted);
    SetChosen(c2_inverted, f.c2Inverted);
    SetChosen(c2_non_inverted, !f.c2Inverted);
    SetChosen(cis_switch1, f.switchTop);
    SetChosen(cis_switch2, !f.switchTop);
    chkInt->setChecked(f.chkInt);
    // Disabling the frame disables everything inside it, so the levels, the Vdd box and the range
    // options need no handling of their own.
    Frame5->setEnabled(f.vrefFrameEnabled);
    for (int n = 1; n <= 16; ++n) SetChosen(level[static_cast<size_t>(n - 1)], f.level == n);
    const QString vdd = QString::fromStdString(f.vdd_box);
    // Each keystroke comes back through here, and setText() moves the cursor to the end. Without
    // the comparison, typing a digit in front of ".5" would throw the cursor behind the 5.
    if (vdd_box->text() != vdd) vdd_box->setText(vdd);
    SetChosen(Vref_high, f.vrefHigh);
    SetChosen(Vref_low, !f.vrefHigh);
    high_bottom->setText(QString::fromStdString(f.high_bottom));
    high_top->setText(QString::fromStdString(f.high_top));
    low_bottom->setText(QString::fromStdString(f.low_bottom));
    low_top->setText(QString::fromStdString(f.low_top));
    vref_label->setText(QString::fromStdString(f.vref_label));
    // Only schedules a paint. It happens later from the event loop, when the form is already up to
    // date, and several requests can merge into one.
    Picture1->update();
    showing_ = false;
}

// ---- frmComparator_Read ----

ComparatorReadDialog::ComparatorReadDialog(Workspace& ws, const Statement& statement, StatementForm& f,
                                           QWidget* parent)
    : FormDialog(ws, statement, f, "Comparator_Read", "Comparator_Read", parent) {
    setObjectName("frmComparator_Read");
    auto& fm = form();
    auto* Label1 = new QLabel("Comparator Read", this);
    Label1->setObjectName("Label1");
    body_->addWidget(Label1);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    for (const std::string& v : fm.Combo1) Combo1->addItem(QString::fromStdString(v));
    // Set before the connection is made, and activated would not fire for it anyway. An index of
    // -1 shows the list with nothing chosen.
    Combo1->setCurrentIndex(fm.selected);
    Combo1->setMinimumWidth(160);
    body_->addWidget(Combo1);
    auto* Label2 = new QLabel("Bit 7: Comparator 2 Output", this);
    Label2->setObjectName("Label2");
    auto* Label3 = new QLabel("Bit 6: Comparator 1 Output", this);
    Label3->setObjectName("Label3");
    body_->addWidget(Label2);
    body_->addWidget(Label3);
    // The position is passed on, not the name, so the list must keep the order of fm.Combo1. No
    // touched() or redisplay follows, as no other control depends on the choice.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { form().choose(index); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The kind given here must belong to a statement whose form has the type the dialog expects,
// because the factories receive it as a plain StatementForm. Ownership of the new dialog goes to
// the parent, or to the caller when that is null.
DialogDescriptions ComparatorDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("Comparator_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ComparatorConfigDialog(ws, st, form, parent);
    });
    dialogs.add("Comparator_Read", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ComparatorReadDialog(ws, st, form, parent);
    });
    return dialogs;
}

}  // namespace trell::gui
