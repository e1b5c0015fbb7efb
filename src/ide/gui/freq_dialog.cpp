#include "ide/gui/freq_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/gui/fixed_border.h"

namespace trell::gui {

FreqDialog::FreqDialog(Workspace& ws, FreqForm form, QWidget* parent)
    : QDialog(parent), ws_(ws), form_(std::move(form)) {
    setObjectName("frmFreq");
    setWindowTitle("Frequency");
    setModal(true);
    SetFixedBorder(this);

    auto* outer = new QVBoxLayout(this);
    auto* entry = new QHBoxLayout;
    Label3 = new QLabel("Input frequency:", this);
    Label3->setObjectName("Label3");
    txt1 = new QLineEdit(QString::fromStdString(form_.txt1), this);
    txt1->setObjectName("txt1");
    txt1->setStyleSheet("QLineEdit { background-color: #404040; color: #00ff00; font-weight: bold; }");
    txt1->setCursorPosition(txt1->text().size());
    txt1->installEventFilter(this);
    Label3->setBuddy(txt1);
    Label2 = new QLabel("MHz", this);
    Label2->setObjectName("Label2");
    entry->addWidget(Label3);
    entry->addWidget(txt1);
    entry->addWidget(Label2);
    outer->addLayout(entry);

    Label1 = new QLabel(QString::fromStdString(form_.Label1), this);
    Label1->setObjectName("Label1");
    outer->addWidget(Label1);

    Frame1 = new QGroupBox("Oscillator Type", this);
    Frame1->setObjectName("Frame1");
    OptCrystal = new QRadioButton("Crystal", Frame1);
    OptCrystal->setObjectName("OptCrystal");
    optRC = new QRadioButton("RC", Frame1);
    optRC->setObjectName("optRC");
    (form_.optRC ? optRC : OptCrystal)->setChecked(true);
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(OptCrystal);
    options->addWidget(optRC);
    outer->addWidget(Frame1);

    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &FreqDialog::onOk);
    connect(cmdCancel, &QPushButton::clicked, this, &FreqDialog::onCancel);
}

bool FreqDialog::run(Workspace& ws, QWidget* parent) {
    if (ws.InsertLineMode) return false;
    FreqDialog dialog(ws, FreqFormForMenu(ws), parent);
    dialog.exec();
    return true;
}

void FreqDialog::onOk() {
    form_.txt1 = txt1->text().toStdString();
    form_.optRC = optRC->isChecked();
    FreqOk(ws_, form_);
    accept();
}

void FreqDialog::onCancel() {
    FreqCancel(ws_);
    reject();
}

bool FreqDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ws_.ui().openHelp(kFreqHelpKey);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FreqDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ws_.ui().openHelp(kFreqHelpKey);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        onCancel();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace trell::gui
