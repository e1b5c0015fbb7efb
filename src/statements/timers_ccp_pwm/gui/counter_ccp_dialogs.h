/*
 * Declares six dialogs, each tied to its own form type through FormDialog, and the function that
 * returns their descriptions. The constructors share a pattern: workspace, statement, and the form
 * by non-const reference so that edits can be written into it. Five of the classes override
 * writeForm, the hook for copying controls into the form; the counter read dialog does not.
 */
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/compare_statements.h"
#include "statements/timers_ccp_pwm/counter_statements.h"

namespace trell::gui {
// A forward declaration is enough to declare a function that returns this type by value; a caller
// needs the full definition.
struct DialogDescriptions;

// The dialogs of the counter, capture and compare statements, by statement kind.
DialogDescriptions CounterCcpDialogs();

// frmCounter_Config: edge and 1..256 prescaler (TMR0) or mode and 1..8
// prescaler (TMR1), and "Interrupt".
class CounterConfigDialog : public FormDialog<CounterConfigForm> {
    Q_OBJECT
public:
    CounterConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QRadioButton* HL_opt;
    QRadioButton* LH_opt;
    // The powers of two from 1 to 256 are nine values and the array has ten slots. The braces
    // start each slot as null, so one that gets no button stays null instead of holding a stray
    // pointer.
    std::array<QRadioButton*, 10> pr{};
    QRadioButton* sync_opt;
    QRadioButton* async_opt;
    std::array<QRadioButton*, 5> prescale_opt{};
    QRadioButton* Option1;
    QRadioButton* Option2;
    QCheckBox* int_check;
};

// frmCounter_Read: the variable list.
class CounterReadDialog : public FormDialog<CounterReadForm> {
    Q_OBJECT
public:
    CounterReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    QComboBox* Combo1;
};

// frmCounter_Write, frmCompareWrite, frmCompareTimer: a number or a variable,
// with the module of Compare_Write.
class NumberOrVariableDialog : public FormDialog<NumberOrVariableForm> {
    Q_OBJECT
public:
    // One class serves several statement kinds, so the object name and heading come from the
    // caller, and withModule says whether the module choice belongs to the dialog.
    NumberOrVariableDialog(Workspace& ws, const Statement& statement, StatementForm& form, const char* objectName,
                           const char* heading, bool withModule, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void choose(bool variable);
    QRadioButton* optNum;
    QRadioButton* optVar;
    QLineEdit* txtNum;
    QComboBox* Combo1;
    // These two start as null, unlike the pointers above, so code that reads them must allow for a
    // dialog built without the module choice.
    QRadioButton* OptCCP1 = nullptr;
    QRadioButton* optCCP2 = nullptr;
};

// frmCaptureConfig, frmCompareConfig.
class CcpConfigDialog : public FormDialog<CcpConfigForm> {
    Q_OBJECT
public:
    CcpConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void showForm();
    QCheckBox* Cfg_tmr_check;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QRadioButton* optInternal;
    QRadioButton* optExternal;
    QComboBox* cmbPrescaler;
    QCheckBox* chkOE;
    QRadioButton* OptCCP1;
    QRadioButton* optCCP2;
    QCheckBox* chkInterrupt;
    QComboBox* cmbEvent;
    // In the PWM and timer dialogs a flag of this name is true while showForm sets controls, so
    // that handlers ignore the signals this causes.
    bool showing_ = false;
};

// frmCaptureRead, frmCompareRead.
class CcpReadDialog : public FormDialog<CcpReadForm> {
    Q_OBJECT
public:
    CcpReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QRadioButton* OptCCP1;
    QRadioButton* optCCP2;
    QComboBox* cmbVar;
};

// frmCaptureOff, frmCaptureWait, frmCompareOff, frmCompareWait.
class CcpChannelDialog : public FormDialog<CcpChannelForm> {
    Q_OBJECT
public:
    CcpChannelDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QCheckBox* chkCCP1;
    QCheckBox* chkCCP2;
};

}  // namespace trell::gui
