/*
 * Builds the dialogs that edit a statement through one line of operand text, and the assembly
 * variant that adds a check box. The constructor fills the controls from the form, and writeForm
 * copies them back into it; between the two, these classes leave the form alone. The Make
 * functions share one signature and differ in the caption and prompt they pass, apart from the
 * assembly one, which builds the derived class.
 */
#include "statements/core/gui/operand_text_dialogs.h"

#include <QLayout>

#include "core/gui/form_controls.h"
#include "statements/core/asm_statement.h"

namespace trell::gui {

OperandTextDialog::OperandTextDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                     const QString& caption, const QString& prompt, QWidget* parent)
    : FormDialog(ws, statement, form, caption, HelpKeyOf(statement), parent) {
    lblPrompt = new QLabel(prompt, this);
    lblPrompt->setObjectName("lblPrompt");
    body_->addWidget(lblPrompt);
    txt1 = new QLineEdit(this);
    txt1->setObjectName("txt1");
    txt1->setMinimumWidth(360);
    // setText leaves the caret at the end of the text, as Edit Line wants it.
    txt1->setText(QString::fromStdString(this->form().txt1));
    body_->addWidget(txt1);
    lblPrompt->setBuddy(txt1);
    addClearButton();
    // The dialog is held at the size its contents ask for and cannot be resized by hand, so the
    // 360 pixel minimum of the text box sets the least width.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void OperandTextDialog::writeForm() { form().txt1 = txt1->text().toStdString(); }

// AsmDialog does not override this, so its check box keeps its state when the text is cleared.
void OperandTextDialog::clearControls() {
    txt1->clear();
    txt1->setFocus();
}

AsmDialog::AsmDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent)
    : OperandTextDialog(ws, statement, form, "Assembly Code", "Input Assembly Code", parent) {
    chkBanhHandler = new QCheckBox("BankHandler ", this);
    chkBanhHandler->setObjectName("chkBanhHandler");
    // The cast is unchecked: the base class works with a TextForm, so whoever opens this dialog
    // must pass an AsmForm.
    chkBanhHandler->setChecked(static_cast<AsmForm&>(form).chkBanhHandler);
    body_->addWidget(chkBanhHandler);
}

// The base call stores the text and the next line adds the check box to the same form. Without the
// base call, edits to the text would be lost.
void AsmDialog::writeForm() {
    OperandTextDialog::writeForm();
    static_cast<AsmForm&>(form_).chkBanhHandler = chkBanhHandler->isChecked();
}

StatementDialog* MakeExpDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new OperandTextDialog(ws, st, form, "Expression", "Input expression", parent);
}
StatementDialog* MakeLabelDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new OperandTextDialog(ws, st, form, "Label", "Input label name", parent);
}
StatementDialog* MakeGotoDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new OperandTextDialog(ws, st, form, "Goto", "GOTO", parent);
}
StatementDialog* MakeGosubDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new OperandTextDialog(ws, st, form, "Gosub", "GOSUB", parent);
}
StatementDialog* MakeAsmDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new AsmDialog(ws, st, form, parent);
}
StatementDialog* MakeCommentDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
    return new OperandTextDialog(ws, st, form, "Comment", "Input Comment", parent);
}

}  // namespace trell::gui
