#include "statements/core/gui/block_opening_dialog.h"

#include <QFont>
#include <QHBoxLayout>

namespace trell::gui {

BlockOpeningDialog::BlockOpeningDialog(Workspace& ws, const Statement& statement, StatementForm& form,
                                       QString caption, QString prompt, std::string helpKey, QWidget* parent)
    : FormDialog(ws, statement, form, std::move(caption), std::move(helpKey), parent) {
    auto* row = new QHBoxLayout;
    lblPrompt = new QLabel(prompt, this);
    lblPrompt->setObjectName("lblPrompt");
    QFont bold = lblPrompt->font();
    bold.setBold(true);
    lblPrompt->setFont(bold);
    txt1 = new QLineEdit(this);
    txt1->setObjectName("txt1");
    txt1->setMinimumWidth(320);
    row->addWidget(lblPrompt);
    row->addWidget(txt1, 1);
    body_->addLayout(row);
    addClearButton();

    // Filled by the recogniser or Edit Line: the caret goes to the end.
    txt1->setText(QString::fromStdString(this->form().txt1));
}

void BlockOpeningDialog::writeForm() { form().txt1 = txt1->text().toStdString(); }

void BlockOpeningDialog::clearControls() {
    txt1->clear();
    txt1->setFocus();
}

}  // namespace trell::gui
