#include "statements/core/gui/delay_dialog.h"

#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace trell::gui {

namespace {
QLineEdit* ReadOnly(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QWidget* WithUnit(QWidget* parent, QWidget* field, const char* unit) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(field);
    l->addWidget(new QLabel(unit, w));
    return w;
}
}  // namespace

DelayDialog::DelayDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : FormDialog(ws, statement, form, "Delay", "Delay", parent) {
    auto* heading = new QLabel("Time Delay", this);
    heading->setObjectName("lblHeading");
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    body_->addWidget(heading);

    auto* grid = new QFormLayout;
    Text1 = ReadOnly(this, "Text1");
    Text2 = ReadOnly(this, "Text2");
    Text3 = new QLineEdit(this);
    Text3->setObjectName("Text3");
    rangebox1 = ReadOnly(this, "rangebox1");
    grid->addRow("Oscillator Frequency:", Text1);
    grid->addRow("Cycle Time:", Text2);
    grid->addRow("Input Time", WithUnit(this, Text3, "ms"));
    grid->addRow("Range :", WithUnit(this, rangebox1, "ms"));
    body_->addLayout(grid);

    optim1 = new QRadioButton("Optimised for saving memory, gives lower precision.", this);
    optim1->setObjectName("optim1");
    optim2 = new QRadioButton("Optimised for precision, uses more memory.", this);
    optim2->setObjectName("optim2");
    body_->addWidget(optim1);
    body_->addWidget(optim2);

    auto* results = new QFormLayout;
    Text4 = ReadOnly(this, "Text4");
    Text5 = ReadOnly(this, "Text5");
    results->addRow("Actual Time:", Text4);
    results->addRow("Absolute Error:", Text5);
    body_->addLayout(results);
    Calc_delay = new QPushButton("Calculate", this);
    Calc_delay->setObjectName("Calc_delay");
    body_->addWidget(Calc_delay);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();
    showLiveResult();

    connect(Text3, &QLineEdit::textEdited, this, [this](const QString& t) {
        this->form().touched();
        this->form().Text3 = t.toStdString();
        showLiveResult();
    });
    connect(optim1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().touched();
        this->form().chooseMemory();
        showLiveResult();
    });
    connect(optim2, &QRadioButton::toggled, this, [this](bool on) {
        if (!on) return;
        this->form().touched();
        this->form().choosePrecision();
        showLiveResult();
    });
    connect(Calc_delay, &QPushButton::clicked, this, [this] {
        this->form().calculate();
        showForm();
    });
}

void DelayDialog::showForm() {
    const DelayForm& f = form();
    Text1->setText(QString::fromStdString(f.Text1));
    Text2->setText(QString::fromStdString(f.Text2));
    if (Text3->text().toStdString() != f.Text3) Text3->setText(QString::fromStdString(f.Text3));
    rangebox1->setText(QString::fromStdString(f.rangebox1));
    optim1->setChecked(f.optim1);
    optim2->setChecked(f.optim2);
    Text4->setText(QString::fromStdString(f.Text4));
    Text5->setText(QString::fromStdString(f.Text5));
}

// The result of the input as typed, without writing a clamped value into the
// box while the person types.
void DelayDialog::showLiveResult() {
    form().calculateAsTyped();
    Text4->setText(QString::fromStdString(form().Text4));
    Text5->setText(QString::fromStdString(form().Text5));
}

}  // namespace trell::gui
