#include "core/gui/statement_dialog.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/gui/fixed_border.h"
#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {
// Every text box and list of a statement dialog: bold green on dark grey.
// A disabled one turns grey, since the dark look alone would hide that it
// takes no input. Read-only read-outs stay enabled and keep the dark look.
const char* const kBoxStyleSheet =
    "QLineEdit, QComboBox, QAbstractItemView, QAbstractSpinBox, QPlainTextEdit, QTextEdit"
    " { background-color: #404040; color: #00FF00; font-weight: bold; }"
    // A bordered drop-down list is drawn flat, in the colour given, not shaded as a button.
    " QComboBox { border: 1px solid #808080; padding: 1px 4px; }"
    " QLineEdit:disabled, QComboBox:disabled, QAbstractItemView:disabled, QAbstractSpinBox:disabled,"
    " QPlainTextEdit:disabled, QTextEdit:disabled { background-color: #808080; color: #C0C0C0; }";
}  // namespace

StatementDialog::StatementDialog(Workspace& ws, const Statement& statement, StatementForm& form, QString caption,
                                 std::string helpKey, QWidget* parent)
    : QDialog(parent), ws_(ws), statement_(statement), form_(form), helpKey_(std::move(helpKey)) {
    setObjectName(QString::fromStdString("frm" + statement.kind()));
    setWindowTitle(caption);
    SetFixedBorder(this);
    setModal(true);
    setStyleSheet(kBoxStyleSheet);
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

namespace {
// A control a person types into or chooses from: a text box or spin box that
// is not read-only, or a list.
bool TakesInput(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) return !t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

QWidget* FirstInputInTabOrder(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus) &&
            TakesInput(w))
            return w;
    return nullptr;
}
}  // namespace

void StatementDialog::setVisible(bool visible) {
    // The dialog opens ready for typing: a read-only read-out or an option
    // button ahead of the first box would swallow the first keys. A dialog
    // of options alone opens on the choice of its first group, where the
    // arrow keys change it and Space leaves it as it is.
    if (visible) {
        KeepTabOnChosenOptions(this);
        QWidget* first = FirstInputInTabOrder(this);
        if (!first) first = ChosenOptionOfFirstGroup(this);
        if (first) first->setFocus(Qt::OtherFocusReason);
    }
    // Showing a dialog hands its focus widget a tab focus, on which a line
    // edit selects all of its text.
    QDialog::setVisible(visible);
    if (!visible) return;
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
        box->deselect();
        box->end(false);
    }
}

bool StatementDialog::focusNextPrevChild(bool next) {
    KeepTabOnChosenOptions(this);
    return QDialog::focusNextPrevChild(next);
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

}  // namespace trell::gui
