#include "core/gui/variables_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/gui/fixed_border.h"

namespace trell::gui {

VariablesDialog::VariablesDialog(Workspace& ws, VariablesForm form, QWidget* parent)
    : QDialog(parent), ws_(ws), form_(std::move(form)) {
    setObjectName("frmVar");
    setWindowTitle(tr("Variables"));
    setModal(true);
    SetFixedBorder(this);

    // Each caption in two columns, the type right-aligned and its range (or
    // note) left-aligned, one line each: padding blanks only line up in the
    // font they were counted in.
    static const char* const types[5] = {"UNSIGNED BYTE", "UNSIGNED WORD", "SIGNED BYTE", "SIGNED WORD", "REAL"};
    static const char* const ranges[5] = {"0..255", "0..65535", "-128..127", "-32768..32767",
                                          "(use only with Float button)"};
    const std::string* texts[5] = {&form_.txt1, &form_.txt2, &form_.txt3, &form_.txt4, &form_.txt5};
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < 5; ++i) {
        auto* type = new QLabel(QString::fromLatin1(types[i]), this);
        type->setObjectName(QString("lblType%1").arg(i + 1));
        type->setFont(fixed);
        type->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* range = new QLabel(QString::fromLatin1(ranges[i]), this);
        range->setObjectName(QString("lblRange%1").arg(i + 1));
        range->setFont(fixed);
        range->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QString("txt%1").arg(i + 1));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setTabChangesFocus(true);
        edit->setPlainText(QString::fromStdString(*texts[i]));
        edit->moveCursor(QTextCursor::End);  // typing adds to the list
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
        edit->installEventFilter(this);
        type->setBuddy(edit);
        grid->addWidget(type, i, 0);
        grid->addWidget(range, i, 1);
        grid->addWidget(edit, i, 2);
        boxes_[static_cast<size_t>(i)] = edit;
    }
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdClear = new QPushButton(tr("Clear"), this);
    cmdClear->setObjectName("cmdClear");
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdClear);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border

    connect(cmdOK, &QPushButton::clicked, this, &VariablesDialog::onOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdClear, &QPushButton::clicked, this, &VariablesDialog::onClear);
}

int VariablesDialog::run(Workspace& ws, QWidget* parent) {
    VariablesDialog dialog(ws, VariablesFormFromLists(ws), parent);
    return dialog.exec();
}

void VariablesDialog::onOk() {
    std::string* texts[5] = {&form_.txt1, &form_.txt2, &form_.txt3, &form_.txt4, &form_.txt5};
    for (size_t i = 0; i < 5; ++i) *texts[i] = boxes_[i]->toPlainText().toStdString();
    VariablesOk(ws_, form_);
    accept();
}

void VariablesDialog::onClear() {
    VariablesClear(form_);
    for (QPlainTextEdit* b : boxes_) b->clear();
}

bool VariablesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        ws_.ui().openHelp(kVariablesHelpKey);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void VariablesDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ws_.ui().openHelp(kVariablesHelpKey);
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace trell::gui
