#pragma once
#include <QLabel>
#include <QLineEdit>

#include "core/gui/statement_dialog.h"

namespace trell::gui {

// The shape of the FOR and IF dialogs: a prompt, the operand text box txt1
// and Clear. A view over the statement's TextForm.
class BlockOpeningDialog : public FormDialog<TextForm> {
    Q_OBJECT
public:
    BlockOpeningDialog(Workspace& ws, const Statement& statement, StatementForm& form, QString caption,
                       QString prompt, std::string helpKey, QWidget* parent = nullptr);

    QLineEdit* textBox() const { return txt1; }

protected:
    void writeForm() override;
    void clearControls() override;

    QLabel* lblPrompt;
    QLineEdit* txt1;
};

}  // namespace trell::gui
