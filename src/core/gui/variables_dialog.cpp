#include "core/gui/variables_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace trell::gui {

VariablesDialog::VariablesDialog(Workspace& ws, VariablesForm form, QWidget* parent)
    : QDialog(parent), ws_(ws), form_(std::move(form)) {
    setObjectName("frmVar");
    setWindowTitle(tr("Variables"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    static const char* const captions[5] = {"UNSIGNED BYTE          0..255", "UNSIGNED WORD       0..65535",
                                            "  SIGNED BYTE          -128..127", " SIGNED WORD     -32768..32767",
                                            "       REAL          (use only with         Float button)"};
    const std::string* texts[5] = {&form_.txt1, &form_.txt2, &form_.txt3, &form_.txt4, &form_.txt5};
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
        label->setFont(fixed);
        label->setWordWrap(i == 4);
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(QString("txt%1").arg(i + 1));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setTabChangesFocus(true);
        edit->setPlainText(QString::fromStdString(*texts[i]));
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1);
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
