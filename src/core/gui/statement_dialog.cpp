#include "core/gui/statement_dialog.h"

#include "core/gui/all_dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace trell::gui {

StatementDialog::StatementDialog(Workspace& ws, const Statement& statement, StatementForm& form, QString caption,
                                 std::string helpKey, QWidget* parent)
    : QDialog(parent), ws_(ws), statement_(statement), form_(form), helpKey_(std::move(helpKey)) {
    setObjectName(QString::fromStdString("frm" + statement.kind()));
    setWindowTitle(caption);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &StatementDialog::onOk);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StatementDialog::addClearButton() {
    cmdClear = new QPushButton(tr("Clear"), this);
    cmdClear->setObjectName("cmdClear");
    if (auto* row = qobject_cast<QHBoxLayout*>(qobject_cast<QVBoxLayout*>(layout())->itemAt(1)->layout()))
        row->insertWidget(0, cmdClear);
    connect(cmdClear, &QPushButton::clicked, this, [this] { clearControls(); });
}

void StatementDialog::setVisible(bool visible) {
    // Showing a dialog hands its focus widget a tab focus, on which a line
    // edit selects all of its text.
    QDialog::setVisible(visible);
    if (!visible) return;
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
        box->deselect();
        box->end(false);
    }
}

void StatementDialog::onOk() {
    writeForm();
    okRan_ = true;
    statement_.ok(ws_, form_);
    accept();
}

void StatementDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ws_.ui().openHelp(helpKey_);
        return;
    }
    QDialog::keyPressEvent(e);
}

void StatementDialog::done(int r) {
    // Any close without OK ends a pending Edit Line and leaves the line as it was.
    if (!okRan_) CancelStatement(ws_);
    QDialog::done(r);
}

StatementDialog* DialogRegistry::create(const std::string& kind, Workspace& ws, const Statement& st,
                                        StatementForm& form, QWidget* parent) const {
    auto it = factories_.find(kind);
    return it == factories_.end() ? nullptr : it->second(ws, st, form, parent);
}

DialogRegistry& DialogRegistry::standard() {
    static DialogRegistry r = [] {
        DialogRegistry all;
        RegisterAllDialogs(all);
        return all;
    }();
    return r;
}

}  // namespace trell::gui
