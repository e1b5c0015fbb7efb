#include "statements/comm_display_memory/gui/lcd_dialogs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {

OptionPair Pair(QWidget* parent, QLayout* to, const char* frame, const char* first, const char* firstName,
                const char* second, const char* secondName) {
    OptionPair p;
    p.frame = new QGroupBox(frame, parent);
    auto* l = new QVBoxLayout(p.frame);
    p.first = new QRadioButton(first, p.frame);
    p.first->setObjectName(firstName);
    p.second = new QRadioButton(second, p.frame);
    p.second->setObjectName(secondName);
    l->addWidget(p.first);
    l->addWidget(p.second);
    to->addWidget(p.frame);
    return p;
}

void Choose(const OptionPair& p, bool first) { (first ? p.first : p.second)->setChecked(true); }

const char* const kLineNames[3] = {"RS", "RW", "E"};
const char* const kPortArrays[3] = {"OptRSPort", "OptRWPort", "OptEPort"};
const char* const kPinArrays[3] = {"OptRSBit", "OptRWbit", "OptEbit"};
const char* const kFrames[3] = {"RS", "R/W", "Enable"};

}  // namespace

// ---- frmLCD_Config ----

LcdConfigDialog::LcdConfigDialog(Workspace& ws, const Statement& statement, StatementForm& f, QWidget* parent)
    : FormDialog(ws, statement, f, "LCD_Config", "LCD_Config", parent) {
    ShowHeldFaults(ws, form());
    LcdConfigForm& c = form();

    auto* options = new QHBoxLayout;
    display_ = Pair(this, options, "Display", "On", "optDisplayOn", "Off", "optDisplayOff");
    cursor_ = Pair(this, options, "Cursor", "On", "optCursorOn", "Off", "optCursorOff");
    blink_ = Pair(this, options, "Cursor blink", "On", "optBlinkOn", "Off", "optBlinkOff");
    text_ = Pair(this, options, "Text", "1 Line", "optText1Line", "2 Lines", "optText2Line");
    font_ = Pair(this, options, "Font", "5 x 8", "optFont5x8", "5 x 10", "optFont5x10");
    body_->addLayout(options);

    auto* entry = new QGroupBox("Entry mode", this);
    auto* entryLayout = new QHBoxLayout(entry);
    direction_ = Pair(entry, entryLayout, "Cursor direction", "Left to right", "optDirectionLeft", "Right to left",
                      "optDirectionRight");
    chkMove = new QCheckBox("Move display", entry);
    chkMove->setObjectName("chkMove");
    entryLayout->addWidget(chkMove);
    body_->addWidget(entry);

    auto* lines = new QHBoxLayout;
    for (size_t g = 0; g < 3; ++g) {
        auto* frame = new QGroupBox(kFrames[g], this);
        frame->setObjectName(QString("fra") + kLineNames[g]);
        auto* fl = new QHBoxLayout(frame);
        auto* portFrame = new QGroupBox("PORT", frame);
        auto* pl = new QVBoxLayout(portFrame);
        auto* pinFrame = new QGroupBox("PIN", frame);
        auto* nl = new QGridLayout(pinFrame);
        for (int i = 1; i <= 5; ++i) {
            auto* b = new QRadioButton(QString(QChar('A' + i - 1)), portFrame);
            b->setObjectName(QString("%1%2").arg(kPortArrays[g]).arg(i));
            pl->addWidget(b);
            ports_[g][static_cast<size_t>(i - 1)] = b;
            connect(b, &QRadioButton::clicked, this, [this, g, i] {
                form().clickPort(static_cast<LcdLine>(g), i);
                showPins();
            });
        }
        for (int k = 1; k <= 8; ++k) {
            auto* b = new QRadioButton(QString::number(k - 1), pinFrame);
            b->setObjectName(QString("%1%2").arg(kPinArrays[g]).arg(k));
            nl->addWidget(b, (k - 1) % 4, (k - 1) / 4);
            pins_[g][static_cast<size_t>(k - 1)] = b;
            // A port with fewer pins hides some in place: the frame keeps its size.
            KeepPlaceWhenHidden(b);
            connect(b, &QRadioButton::clicked, this, [this, g, k] { form().clickPin(static_cast<LcdLine>(g), k); });
        }
        // On a device with few ports the options stay together at the top.
        pl->addStretch();
        nl->setRowStretch(4, 1);
        fl->addWidget(portFrame);
        fl->addWidget(pinFrame);
        lines->addWidget(frame);
    }
    auto* data = new QGroupBox("Data", this);
    auto* dl = new QVBoxLayout(data);
    for (int i = 1; i <= 5; ++i) {
        auto* b = new QRadioButton(QString(QChar('A' + i - 1)), data);
        b->setObjectName(QString("OptDataPort%1").arg(i));
        dl->addWidget(b);
        OptDataPort[static_cast<size_t>(i - 1)] = b;
        connect(b, &QRadioButton::clicked, this, [this, i] { form().clickDataPort(i); });
    }
    dl->addStretch();
    lines->addWidget(data);
    body_->addLayout(lines);

    Choose(display_, c.displayOn);
    Choose(cursor_, c.cursorOn);
    Choose(blink_, c.blinkOn);
    Choose(text_, c.oneLine);
    Choose(font_, c.font5x8);
    Choose(direction_, c.leftToRight);
    chkMove->setChecked(c.moveDisplay);
    for (size_t g = 0; g < 3; ++g) {
        for (int i = 1; i <= 5; ++i) ports_[g][static_cast<size_t>(i - 1)]->setVisible(i <= c.visiblePorts);
        ports_[g][static_cast<size_t>(c.portOption[g] - 1)]->setChecked(true);
        pins_[g][static_cast<size_t>(c.pinOption[g] - 1)]->setChecked(true);
    }
    for (int i = 1; i <= 5; ++i) OptDataPort[static_cast<size_t>(i - 1)]->setVisible(c.dataPortShown[static_cast<size_t>(i - 1)]);
    OptDataPort[static_cast<size_t>(c.dataPortOption - 1)]->setChecked(true);
    showPins();
}

void LcdConfigDialog::showPins() {
    const LcdConfigForm& c = form();
    for (size_t g = 0; g < 3; ++g)
        for (int k = 1; k <= 8; ++k) pins_[g][static_cast<size_t>(k - 1)]->setVisible(k <= c.visiblePins[g]);
}

void LcdConfigDialog::writeForm() {
    LcdConfigForm& c = form();
    c.displayOn = display_.first->isChecked();
    c.cursorOn = cursor_.first->isChecked();
    c.blinkOn = blink_.first->isChecked();
    c.oneLine = text_.first->isChecked();
    c.font5x8 = font_.first->isChecked();
    c.leftToRight = direction_.first->isChecked();
    c.moveDisplay = chkMove->isChecked();
}

// ---- frmLCD_Mode, frmLCD_Control, frmLCD_Shift ----

LcdFlagsDialog::LcdFlagsDialog(Workspace& ws, const Statement& statement, StatementForm& f, QWidget* parent)
    : FormDialog(ws, statement, f, QString::fromStdString(statement.kind()), statement.kind(), parent) {
    ShowHeldFaults(ws, f);
    LcdFlagsForm& c = form();
    auto* row = new QHBoxLayout;
    auto add = [&](const OptionPair& p, size_t field) {
        Choose(p, field < c.fields.size() && c.fields[field]);
        firsts_.push_back(p.first);
    };
    switch (c.type) {
    case LcdFlagsType::Mode: {
        auto* entry = new QGroupBox("Entry mode", this);
        auto* el = new QHBoxLayout(entry);
        add(Pair(entry, el, "Cursor direction", "Left to right", "optDirectionLeft", "Right to left",
                 "optDirectionRight"),
            0);
        chkMove = new QCheckBox("Move display", entry);
        chkMove->setObjectName("chkMove");
        chkMove->setChecked(c.fields.size() > 1 && c.fields[1]);
        el->addWidget(chkMove);
        row->addWidget(entry);
        break;
    }
    case LcdFlagsType::Control:
        add(Pair(this, row, "Display", "On", "optDisplayOn", "Off", "optDisplayOff"), 0);
        add(Pair(this, row, "Cursor", "On", "optCursorOn", "Off", "optCursorOff"), 1);
        add(Pair(this, row, "Cursor blink", "On", "optBlinkOn", "Off", "optBlinkOff"), 2);
        break;
    case LcdFlagsType::Shift:
        add(Pair(this, row, "Shift", "Display", "optShiftDisplay", "Cursor", "optShiftCursor"), 0);
        add(Pair(this, row, "Direction", "Right", "optDirectionRight", "Left", "optDirectionLeft"), 1);
        break;
    }
    body_->addLayout(row);
}

void LcdFlagsDialog::writeForm() {
    LcdFlagsForm& c = form();
    for (size_t i = 0; i < firsts_.size() && i < c.fields.size(); ++i) c.fields[i] = firsts_[i]->isChecked();
    if (chkMove && c.fields.size() > 1) c.fields[1] = chkMove->isChecked();
}

// ---- frmLCD_Print ----

PrintDialog::PrintDialog(Workspace& ws, const Statement& statement, StatementForm& f, QWidget* parent)
    : FormDialog(ws, statement, f, "Print", "Print", parent) {
    setObjectName("frmLCD_Print");
    ShowHeldFaults(ws, form());
    PrintForm& p = form();
    auto combo = [this](const char* name, const std::vector<std::string>& items, int chosen) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        for (const std::string& s : items) c->addItem(QString::fromStdString(s));
        c->setCurrentIndex(chosen);
        return c;
    };
    auto radio = [this](const char* caption, const char* name) {
        auto* r = new QRadioButton(caption, this);
        r->setObjectName(name);
        return r;
    };

    auto* frame = new QGroupBox("Print", this);
    auto* grid = new QGridLayout(frame);
    optText = radio("Text", "optText");
    optVar = radio("Variable", "optVar");
    OptChrNum = radio("Chr (num)", "OptChrNum");
    OptChrVar = radio("Chr (var)", "OptChrVar");
    // One line only: a line break would split the program line.
    txtText = new QLineEdit(QString::fromStdString(p.txtText), this);
    txtText->setObjectName("txtText");
    txtText->setMaxLength(1000);
    txtChrNum = new QLineEdit(QString::fromStdString(p.txtChrNum), this);
    txtChrNum->setObjectName("txtChrNum");
    cmbVar = combo("cmbVar", p.varItems, p.cmbVar);
    cmbChrVar = combo("cmbChrVar", p.chrVarItems, p.cmbChrVar);
    grid->addWidget(optText, 0, 0);
    grid->addWidget(new QLabel("\"", this), 0, 1);
    grid->addWidget(txtText, 0, 2);
    grid->addWidget(new QLabel("\"", this), 0, 3);
    grid->addWidget(optVar, 1, 0);
    grid->addWidget(cmbVar, 1, 2);
    grid->addWidget(OptChrNum, 2, 0);
    grid->addWidget(new QLabel("CHR(", this), 2, 1);
    grid->addWidget(txtChrNum, 2, 2);
    grid->addWidget(new QLabel(")", this), 2, 3);
    grid->addWidget(OptChrVar, 3, 0);
    grid->addWidget(new QLabel("CHR(", this), 3, 1);
    grid->addWidget(cmbChrVar, 3, 2);
    grid->addWidget(new QLabel(")", this), 3, 3);
    body_->addWidget(frame);

    const std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7"};
    auto* real = new QGroupBox("Real number format (example)", this);
    auto* rl = new QHBoxLayout(real);
    cmbLeft = combo("cmbLeft", digits, p.cmbLeft);
    cmbRight = combo("cmbRight", digits, p.cmbRight);
    lblFormat = new QLabel(real);
    lblFormat->setObjectName("lblFormat");
    rl->addWidget(new QLabel("Left side", real));
    rl->addWidget(cmbLeft);
    rl->addWidget(new QLabel("Right side", real));
    rl->addWidget(cmbRight);
    rl->addWidget(lblFormat);
    body_->addWidget(real);

    auto* at = new QGroupBox(this);
    auto* al = new QGridLayout(at);
    chkPrintAt = new QCheckBox("Print At", at);
    chkPrintAt->setObjectName("chkPrintAt");
    chkPrintAt->setChecked(p.printAt);
    optXvar = radio("Variable", "optXvar");
    optXnum = radio("Number", "optXnum");
    optYvar = radio("Variable", "optYvar");
    optYnum = radio("Number", "optYnum");
    auto* xGroup = new QButtonGroup(this);
    xGroup->addButton(optXvar);
    xGroup->addButton(optXnum);
    auto* yGroup = new QButtonGroup(this);
    yGroup->addButton(optYvar);
    yGroup->addButton(optYnum);
    cmbXvar = combo("cmbXvar", p.xItems, p.cmbXvar);
    cmbYvar = combo("cmbYvar", p.yItems, p.cmbYvar);
    txtXnum = new QLineEdit(QString::fromStdString(p.txtXnum), this);
    txtXnum->setObjectName("txtXnum");
    txtYnum = new QLineEdit(QString::fromStdString(p.txtYnum), this);
    txtYnum->setObjectName("txtYnum");
    lblX = new QLabel("X", at);
    lblY = new QLabel("Y", at);
    al->addWidget(chkPrintAt, 0, 0);
    al->addWidget(lblX, 1, 0);
    al->addWidget(optXvar, 1, 1);
    al->addWidget(cmbXvar, 1, 2);
    al->addWidget(optXnum, 1, 3);
    al->addWidget(txtXnum, 1, 4);
    al->addWidget(lblY, 2, 0);
    al->addWidget(optYvar, 2, 1);
    al->addWidget(cmbYvar, 2, 2);
    al->addWidget(optYnum, 2, 3);
    al->addWidget(txtYnum, 2, 4);
    body_->addWidget(at);

    auto* sourceGroup = new QButtonGroup(this);
    for (QRadioButton* r : {optText, optVar, OptChrNum, OptChrVar}) sourceGroup->addButton(r);
    switch (p.source) {
    case PrintSource::Text: optText->setChecked(true); break;
    case PrintSource::Var: optVar->setChecked(true); break;
    case PrintSource::ChrNum: OptChrNum->setChecked(true); break;
    case PrintSource::ChrVar: OptChrVar->setChecked(true); break;
    }
    (p.xVar ? optXvar : optXnum)->setChecked(true);
    (p.yVar ? optYvar : optYnum)->setChecked(true);

    for (QRadioButton* r : {optText, optVar, OptChrNum, OptChrVar, optXvar, optXnum, optYvar, optYnum})
        connect(r, &QRadioButton::toggled, this, [this] { touched(); });
    for (QComboBox* c : {cmbVar, cmbChrVar, cmbLeft, cmbRight, cmbXvar, cmbYvar})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { touched(); });
    for (QLineEdit* e : {txtText, txtChrNum, txtXnum, txtYnum})
        connect(e, &QLineEdit::textEdited, this, [this] { touched(); });
    connect(chkPrintAt, &QCheckBox::toggled, this, [this] { touched(); });
    showing_ = false;
    enableControls();
}

void PrintDialog::touched() {
    if (showing_) return;
    writeForm();
    // The person chose anew: the text a load could not read gives way.
    form().unread.clear();
    enableControls();
}

void PrintDialog::enableControls() {
    showing_ = true;
    const PrintForm& p = form();
    txtText->setEnabled(optText->isChecked());
    cmbVar->setEnabled(optVar->isChecked());
    txtChrNum->setEnabled(OptChrNum->isChecked());
    cmbChrVar->setEnabled(OptChrVar->isChecked());
    cmbLeft->setEnabled(p.digitsEnabled);
    cmbRight->setEnabled(p.digitsEnabled);
    lblFormat->setText(QString::fromStdString(p.preview()));
    const bool at = chkPrintAt->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(optXvar), static_cast<QWidget*>(optXnum), static_cast<QWidget*>(optYvar),
                       static_cast<QWidget*>(optYnum), static_cast<QWidget*>(lblX), static_cast<QWidget*>(lblY)})
        w->setEnabled(at);
    cmbXvar->setEnabled(at && optXvar->isChecked());
    txtXnum->setEnabled(at && optXnum->isChecked());
    cmbYvar->setEnabled(at && optYvar->isChecked());
    txtYnum->setEnabled(at && optYnum->isChecked());
    showing_ = false;
}

void PrintDialog::writeForm() {
    PrintForm& p = form();
    if (optText->isChecked()) p.source = PrintSource::Text;
    else if (optVar->isChecked()) p.source = PrintSource::Var;
    else if (OptChrNum->isChecked()) p.source = PrintSource::ChrNum;
    else p.source = PrintSource::ChrVar;
    p.txtText = txtText->text().toStdString();
    p.txtChrNum = txtChrNum->text().toStdString();
    if (cmbVar->currentIndex() != p.cmbVar) p.chooseVar(cmbVar->currentIndex());
    p.cmbChrVar = cmbChrVar->currentIndex();
    p.cmbLeft = cmbLeft->currentIndex();
    p.cmbRight = cmbRight->currentIndex();
    p.printAt = chkPrintAt->isChecked();
    p.xVar = optXvar->isChecked();
    p.yVar = optYvar->isChecked();
    p.cmbXvar = cmbXvar->currentIndex();
    p.cmbYvar = cmbYvar->currentIndex();
    p.txtXnum = txtXnum->text().toStdString();
    p.txtYnum = txtYnum->text().toStdString();
}

DialogDescriptions LcdDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("LCD_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new LcdConfigDialog(ws, st, form, parent);
    });
    for (const char* kind : {"LCD_Mode", "LCD_Control", "LCD_Shift"})
        dialogs.add(kind, [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
            return new LcdFlagsDialog(ws, st, form, parent);
        });
    dialogs.add("Print", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new PrintDialog(ws, st, form, parent);
    });
    return dialogs;
}

}  // namespace trell::gui
