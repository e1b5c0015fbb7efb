/*
 * Supplies the dialogs for PROC, CALL and INCLUDE on top of the operand text dialog, giving the
 * text box an object name of its own in each. The include dialog adds a Browse button whose result
 * goes only into the text box, so a picked path reaches the form by the same writeForm as a typed
 * one.
 */
#include "statements/core/gui/proc_dialogs.h"

#include <QFileDialog>

#include "core/gui/file_dialog_columns.h"

namespace trell::gui {

IncludeDialog::IncludeDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : OperandTextDialog(ws, statement, form, "Include", "INCLUDE", parent) {
    txt1->setObjectName("txtInclude");
    auto* cmdBrowse = new QPushButton("Browse...", this);
    cmdBrowse->setObjectName("cmdBrowse");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the text box
    // could then press Browse.
    cmdBrowse->setAutoDefault(false);
    body_->addWidget(cmdBrowse);
    connect(cmdBrowse, &QPushButton::clicked, this, &IncludeDialog::browse);
}

void IncludeDialog::browse() {
    QFileDialog dialog(this, "Include", QString(), "All Files (*.*);;Trell Basic Files (*.bsc)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The text must match one of the filters given above exactly, or the selection has no effect.
    dialog.selectNameFilter("Trell Basic Files (*.bsc)");
    FitFileColumns(dialog);
    const QString path = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    if (!path.isEmpty()) txt1->setText(path);  // a cancelled dialog leaves the box as it was
}

StatementDialog* MakeProcDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    auto* d = new OperandTextDialog(ws, st, form, "Proc", "PROC", parent);
    // This replaces the name txt1 that the base constructor has already set.
    d->textBox()->setObjectName("txtProc");
    return d;
}
StatementDialog* MakeCallDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    auto* d = new OperandTextDialog(ws, st, form, "Call", "Call", parent);
    d->textBox()->setObjectName("txtCall");
    return d;
}
StatementDialog* MakeIncludeDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new IncludeDialog(ws, st, form, parent);
}

}  // namespace trell::gui
