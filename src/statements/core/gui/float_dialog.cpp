#include "statements/core/gui/float_dialog.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {

QComboBox* List(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumWidth(120);
    for (const std::string& i : items) c->addItem(QString::fromStdString(i));
    c->setCurrentIndex(-1);
    return c;
}

QLineEdit* NumberBox(QWidget* parent, const char* name) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(name);
    return t;
}

void Choose(QComboBox* c, const std::string& item) {
    const QSignalBlocker block(c);
    c->setCurrentIndex(item.empty() ? -1 : c->findText(QString::fromStdString(item)));
}

void SetChecked(QAbstractButton* b, bool on) {
    const QSignalBlocker block(b);
    b->setChecked(on);
}

void SetText(QLineEdit* t, const std::string& text) {
    if (t->text().toStdString() == text) return;
    const QSignalBlocker block(t);
    t->setText(QString::fromStdString(text));
}

}  // namespace

FloatDialog::FloatDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Float", "Float", parent) {
    setObjectName("frmFloat");
    FloatForm& f = this->form();

    auto* label1 = new QLabel("Floating Point Operations", this);
    label1->setObjectName("Label1");
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    label1->setAlignment(Qt::AlignCenter);
    body_->addWidget(label1);

    // The result and the expression read as one line: lblRes ends in its
    // own blank, so nothing may stand between the two labels.
    auto* expression = new QHBoxLayout;
    expression->setSpacing(0);
    lblRes = new QLabel(this);
    lblRes->setObjectName("lblRes");
    lblRes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblIzraz = new QLabel(this);
    lblIzraz->setObjectName("lblIzraz");
    // An empty label is a line's spacing high, a line of text in some fonts
    // only its glyphs' height: the line keeps the taller, so that choosing a
    // result leaves the dialog's size alone.
    const QFontMetrics boldMetrics(bold);
    for (QLabel* l : {lblRes, lblIzraz}) {
        l->setFont(bold);
        l->setMinimumHeight(std::max(boldMetrics.height(), boldMetrics.lineSpacing()));
    }
    expression->addWidget(lblRes, 1);
    expression->addWidget(lblIzraz, 1);
    body_->addLayout(expression);

    auto* resultRow = new QHBoxLayout;
    cmbRes = List(this, "cmbRes", f.items);
    auto* label3 = new QLabel("=", this);
    label3->setObjectName("Label3");
    chkSamoDodela = new QCheckBox("Assigment only", this);
    chkSamoDodela->setObjectName("chkSamoDodela");
    resultRow->addWidget(cmbRes);
    resultRow->addWidget(label3);
    resultRow->addStretch();
    resultRow->addWidget(chkSamoDodela);
    body_->addLayout(resultRow);

    auto operandFrame = [&](const char* name, const char* caption, const char* list, const char* var,
                            const char* num, const char* box, QComboBox*& cmb, QRadioButton*& optVar,
                            QRadioButton*& optNum, QLineEdit*& txt) {
        auto* frame = new QGroupBox(caption, this);
        frame->setObjectName(name);
        cmb = List(frame, list, f.items);
        optVar = Option(frame, var, "Variable");
        optNum = Option(frame, num, "Number");
        txt = NumberBox(frame, box);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(optVar, 0, 0);
        grid->addWidget(cmb, 0, 1);
        grid->addWidget(optNum, 1, 0);
        grid->addWidget(txt, 1, 1);
        return frame;
    };
    auto* operands = new QHBoxLayout;
    FrameOp1 = operandFrame("FrameOp1", "Operand 1", "cmbOP1", "optVar1", "optNum1", "txtNumOP1", cmbOP1, optVar1,
                            optNum1, txtNumOP1);
    FrameOper = new QWidget(this);
    FrameOper->setObjectName("FrameOper");
    auto* buttons = new QVBoxLayout(FrameOper);
    const std::pair<const char*, const char*> ops[] = {{"cmdAdd", "+"}, {"cmdSub", "-"}, {"cmdMul", "x"}, {"cmdDiv", "/"}};
    for (const auto& [name, caption] : ops) {
        auto* b = new QPushButton(caption, FrameOper);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFixedWidth(32);
        buttons->addWidget(b);
        const std::string op = std::string(caption) == "x" ? "*" : caption;
        connect(b, &QPushButton::clicked, this, [this, op] {
            this->form().clickOperator(op);
            showForm();
        });
    }
    FrameOp2 = operandFrame("FrameOp2", "Operand 2", "cmbOP2", "optVar2", "optNum2", "txtNumOP2", cmbOP2, optVar2,
                            optNum2, txtNumOP2);
    // "Assigment only" hides the operator and operand 2 in their places.
    KeepPlaceWhenHidden(FrameOper);
    KeepPlaceWhenHidden(FrameOp2);
    operands->addWidget(FrameOp1);
    operands->addWidget(FrameOper);
    operands->addWidget(FrameOp2);
    body_->addLayout(operands);

    connect(cmbRes, &QComboBox::activated, this, [this](int i) {
        this->form().clickResult(cmbRes->itemText(i).toStdString());
        showForm();
    });
    connect(cmbOP1, &QComboBox::activated, this, [this](int i) {
        this->form().clickOperand1(cmbOP1->itemText(i).toStdString());
        showForm();
    });
    connect(cmbOP2, &QComboBox::activated, this, [this](int i) {
        this->form().clickOperand2(cmbOP2->itemText(i).toStdString());
        showForm();
    });
    connect(txtNumOP1, &QLineEdit::textEdited, this, [this](const QString& t) {
        this->form().typeNumber1(t.toStdString());
        showForm();
    });
    connect(txtNumOP2, &QLineEdit::textEdited, this, [this](const QString& t) {
        this->form().typeNumber2(t.toStdString());
        showForm();
    });
    connect(optVar1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().chooseVariable1();
        showForm();
    });
    connect(optNum1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().chooseNumber1();
        showForm();
        txtNumOP1->setFocus();
    });
    connect(optVar2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().chooseVariable2();
        showForm();
    });
    connect(optNum2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().chooseNumber2();
        showForm();
        txtNumOP2->setFocus();
    });
    connect(chkSamoDodela, &QCheckBox::toggled, this, [this](bool on) {
        this->form().tickAssignmentOnly(on);
        showForm();
    });

    showForm();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void FloatDialog::showForm() {
    const FloatForm& f = form();
    lblRes->setText(QString::fromStdString(f.lblRes));
    lblIzraz->setText(QString::fromStdString(f.lblIzraz));
    Choose(cmbRes, f.cmbRes);
    Choose(cmbOP1, f.cmbOP1);
    Choose(cmbOP2, f.cmbOP2);
    SetChecked(optVar1, !f.optNum1);
    SetChecked(optNum1, f.optNum1);
    SetChecked(optVar2, !f.optNum2);
    SetChecked(optNum2, f.optNum2);
    SetText(txtNumOP1, f.txtNumOP1);
    SetText(txtNumOP2, f.txtNumOP2);
    cmbOP1->setEnabled(!f.optNum1);
    txtNumOP1->setEnabled(f.optNum1);
    cmbOP2->setEnabled(!f.optNum2);
    txtNumOP2->setEnabled(f.optNum2);
    SetChecked(chkSamoDodela, f.chkSamoDodela);
    FrameOp2->setVisible(f.frameOp2Visible);
    FrameOper->setVisible(f.frameOperVisible);
}

DialogDescriptions FloatDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("Float", &FloatDialog::create);
    return dialogs;
}

}  // namespace trell::gui
