#include "ide/gui/pic_type_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "core/gui/fixed_border.h"
#include "core/gui/form_controls.h"
#include "core/workspace.h"

namespace trell::gui {


PicTypeDialog::PicTypeDialog(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName("frmPic");
    setWindowTitle("PIC Type");
    setModal(true);
    SetFixedBorder(this);

    form_ = PicTypeFormLoad(ws_);

    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    Label1 = new QLabel("Choose PIC type :", this);
    Label1->setObjectName("Label1");
    cmbPic = new QComboBox(this);
    cmbPic->setObjectName("cmbPic");
    cmbPic->setEditable(false);
    // The open list takes the same dark ground as the box: the bright green
    // text cannot be read on the default light list.
    cmbPic->setStyleSheet(
        "QComboBox { background-color: #404040; color: #00ff00; font-weight: bold; }"
        "QComboBox QAbstractItemView { background-color: #404040; color: #00ff00; font-weight: bold;"
        " selection-background-color: #00ff00; selection-color: #404040; }");
    for (const std::string& name : form_.cmbPic) cmbPic->addItem(QString::fromStdString(name));
    cmbPic->setCurrentIndex(form_.listIndex);
    cmbPic->installEventFilter(this);
    Label1->setBuddy(cmbPic);
    left->addWidget(Label1);
    left->addWidget(cmbPic);
    left->addStretch();
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The lines get room for the widest of any device, so that a choice in
    // the list leaves the dialog's size alone.
    const std::vector<std::string> everyLine = EveryPicResourceLine(ws_);
    for (size_t i = 0; i < lines_.size(); ++i) {
        lines_[i] = new QLabel(this);
        lines_[i]->setObjectName(PicTypeLabelNames()[i]);
        lines_[i]->setFont(fixed);
        RoomForTexts(lines_[i], everyLine);
        right->addWidget(lines_[i]);
    }
    columns->addLayout(right);
    outer->addLayout(columns);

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
    showLines();

    connect(cmbPic, &QComboBox::activated, this, &PicTypeDialog::onChoice);
    connect(cmdOK, &QPushButton::clicked, this, &PicTypeDialog::onOk);
    connect(cmdCancel, &QPushButton::clicked, this, &PicTypeDialog::reject);
}

int PicTypeDialog::run(Workspace& ws, QWidget* parent, const std::function<void()>& followDevice) {
    MendUnlistedDevice(ws);
    PicTypeDialog dialog(ws, parent);
    if (followDevice) connect(&dialog, &PicTypeDialog::deviceChosen, &dialog, followDevice);
    return dialog.exec();
}

void PicTypeDialog::showLines() {
    for (size_t i = 0; i < lines_.size(); ++i) lines_[i]->setText(QString::fromStdString(form_.resourceLines[i]));
}

void PicTypeDialog::onChoice(int index) {
    PicTypeChoose(ws_, form_, index);
    showLines();
    emit deviceChosen();
}

void PicTypeDialog::onOk() {
    ended_ = true;
    PicTypeOk(ws_, form_);
    emit deviceChosen();
    accept();
}

void PicTypeDialog::reject() {
    // Once OK has ended the dialog, a late close changes nothing.
    if (!ended_) {
        ended_ = true;
        PicTypeCancel(ws_, form_);
        emit deviceChosen();
    }
    QDialog::reject();
}

bool PicTypeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F1) {
            ws_.ui().openHelp(kPicTypeHelpKey);
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PicTypeDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ws_.ui().openHelp(kPicTypeHelpKey);
        return;
    }
    QDialog::keyPressEvent(e);  // Esc rejects: Cancel
}

}  // namespace trell::gui
