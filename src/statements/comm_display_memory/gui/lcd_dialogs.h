#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/comm_display_memory/lcd_print.h"
#include "statements/comm_display_memory/lcd_statements.h"

namespace trell::gui {
struct DialogDescriptions;

// The dialogs of LCD_Config, LCD_Mode, LCD_Control, LCD_Shift and Print, by statement kind.
DialogDescriptions LcdDialogs();

// A frame of two option buttons: the first stands for "1".
struct OptionPair {
    QGroupBox* frame = nullptr;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
};

// frmLCD_Config: a view over LcdConfigForm.
class LcdConfigDialog : public FormDialog<LcdConfigForm> {
    Q_OBJECT
public:
    LcdConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void showPins();

    OptionPair display_, cursor_, blink_, text_, font_, direction_;
    QCheckBox* chkMove;
    std::array<std::array<QRadioButton*, 5>, 3> ports_{};  // OptRSPort, OptRWPort, OptEPort
    std::array<std::array<QRadioButton*, 8>, 3> pins_{};   // OptRSBit, OptRWbit, OptEbit
    std::array<QRadioButton*, 5> OptDataPort{};
};

// frmLCD_Mode, frmLCD_Control, frmLCD_Shift: a view over LcdFlagsForm.
class LcdFlagsDialog : public FormDialog<LcdFlagsForm> {
    Q_OBJECT
public:
    LcdFlagsDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    std::vector<QRadioButton*> firsts_;  // the "1" option of each field (or null for chkMove)
    QCheckBox* chkMove = nullptr;
};

// frmLCD_Print: a view over PrintForm, with the REAL format's preview.
class PrintDialog : public FormDialog<PrintForm> {
    Q_OBJECT
public:
    PrintDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void enableControls();
    void touched();

    QRadioButton *optText, *optVar, *OptChrNum, *OptChrVar;
    QLineEdit *txtText, *txtChrNum;
    QComboBox *cmbVar, *cmbChrVar, *cmbLeft, *cmbRight;
    QLabel* lblFormat;
    QCheckBox* chkPrintAt;
    QRadioButton *optXvar, *optXnum, *optYvar, *optYnum;
    QComboBox *cmbXvar, *cmbYvar;
    QLineEdit *txtXnum, *txtYnum;
    QLabel *lblX, *lblY;
    bool showing_ = true;
};

}  // namespace trell::gui
