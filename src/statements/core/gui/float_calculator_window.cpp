#include "statements/core/gui/float_calculator_window.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/gui/fixed_border.h"
#include "core/gui/regional_sign.h"

namespace trell::gui {

namespace {
const char* const kBoxStyle = "background-color: #000000; color: #00FF00; font-weight: bold;";
QPointer<FloatCalculatorWindow> g_open;
}  // namespace

FloatCalculatorWindow::FloatCalculatorWindow(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName("frmFloat_Calc");
    setWindowTitle("Conversion Calculator");
    SetFixedBorder(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    model_.decimalSign = LocaleDecimalSign();

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Conversion Calculator", this);
    title->setObjectName("Label4");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* grid = new QGridLayout;
    auto* label1 = new QLabel("Decimal :", this);
    label1->setObjectName("Label1");
    auto* label2 = new QLabel("Float :", this);
    label2->setObjectName("Label2");
    dec_box = new QLineEdit(this);
    dec_box->setObjectName("dec_box");
    float_box = new QLineEdit(this);
    float_box->setObjectName("float_box");
    for (QLineEdit* box : {dec_box, float_box}) {
        box->setStyleSheet(QString("QLineEdit { %1 }").arg(kBoxStyle));
        box->setMinimumWidth(200);
    }
    grid->addWidget(label1, 0, 0);
    grid->addWidget(dec_box, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(float_box, 1, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    dec2f = new QPushButton("decimal -> float", this);
    dec2f->setObjectName("dec2f");
    dec2f->setDefault(true);
    f2dec = new QPushButton("float -> decimal", this);
    f2dec->setObjectName("f2dec");
    f2dec->setAutoDefault(false);
    cmdExit = new QPushButton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setAutoDefault(false);
    buttons->addWidget(dec2f);
    buttons->addWidget(f2dec);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(dec2f, &QPushButton::clicked, this, [this] { convert(&FloatCalculator::decimalToFloat); });
    connect(f2dec, &QPushButton::clicked, this, [this] { convert(&FloatCalculator::floatToDecimal); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        ws_.EditLineMode = false;
        close();
    });
}

void FloatCalculatorWindow::convert(void (FloatCalculator::*conversion)()) {
    model_.decBox = dec_box->text().toStdString();
    model_.floatBox = float_box->text().toStdString();
    (model_.*conversion)();
    dec_box->setText(QString::fromStdString(model_.decBox));
    float_box->setText(QString::fromStdString(model_.floatBox));
}

void FloatCalculatorWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ws_.ui().openHelp("Calculator");
        return;
    }
    if (e->key() == Qt::Key_Escape) {  // Esc presses Exit
        cmdExit->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

FloatCalculatorWindow* FloatCalculatorWindow::open(Workspace& ws, QWidget* parent) {
    if (!g_open) {
        g_open = new FloatCalculatorWindow(ws, parent);
        g_open->show();
    }
    g_open->raise();
    g_open->activateWindow();
    return g_open;
}

}  // namespace trell::gui
