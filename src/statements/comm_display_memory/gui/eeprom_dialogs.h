#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/gui/statement_dialog.h"
#include "statements/comm_display_memory/eeprom_statements.h"

namespace trell::gui {

// frmEEPROMRead and frmEEPROMWrite: a view over EepromForm.
class EepromDialog : public FormDialog<EepromForm> {
    Q_OBJECT
public:
    EepromDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void showEnabling();
    QRadioButton* optNum;
    QLineEdit* txtNum;
    QRadioButton* optVar;
    QComboBox* Combo1;
    QRadioButton* optNum2 = nullptr;
    QLineEdit* txtNum2 = nullptr;
    QRadioButton* optVar2 = nullptr;
    QComboBox* Combo2;
};

// The EEPROM dialogs, by statement kind.
DialogDescriptions EepromDialogs();

}  // namespace trell::gui
