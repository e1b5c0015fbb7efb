#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "core/gui/statement_dialog.h"

namespace trell::gui {

// A statement dialog whose one control is the operand text box txt1 under a
// prompt: the assignment, label, GOTO, GOSUB and comment dialogs.
class OperandTextDialog : public FormDialog<TextForm> {
    Q_OBJECT
public:
    OperandTextDialog(Workspace& ws, const Statement& statement, StatementForm& form, const QString& caption,
                      const QString& prompt, QWidget* parent = nullptr);
    QLineEdit* textBox() const { return txt1; }

protected:
    void writeForm() override;
    void clearControls() override;

    QLabel* lblPrompt;
    QLineEdit* txt1;
};

// frmAsm: the text box and the BankHandler check box.
class AsmDialog : public OperandTextDialog {
    Q_OBJECT
public:
    AsmDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QCheckBox* chkBanhHandler;
};

StatementDialog* MakeExpDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeLabelDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeGotoDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeGosubDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeAsmDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);
StatementDialog* MakeCommentDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent);

}  // namespace trell::gui
