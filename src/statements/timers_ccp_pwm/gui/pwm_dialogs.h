/*
 * Declares five PWM dialogs, each bound to its form type through FormDialog, and the function that
 * returns their descriptions. All override writeForm to copy controls into the form. The
 * configuration and period dialogs also have showForm for the other direction, because a
 * calculation changes the form while the dialog is open.
 */
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/gui/statement_dialog.h"
#include "statements/timers_ccp_pwm/pwm_statements.h"

namespace trell::gui {
// Enough for the declaration below; code that calls PwmDialogs needs the full type.
struct DialogDescriptions;

// The dialogs of the PWM statements, by statement kind.
DialogDescriptions PwmDialogs();

// frmPWM_Config: the PWM calculator.
class PwmConfigDialog : public FormDialog<PwmConfigForm> {
    Q_OBJECT
public:
    PwmConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;
    void clearControls() override;
    // Catches the loss of focus on the duty and on time boxes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showForm();
    // With result true the box is read-only and takes no focus.
    QLineEdit* box(const char* name, bool result);
    // These pointers have no initial value, so nothing may read them before the constructor has
    // set them.
    QLineEdit *Pwmf_box, *Pwmp_box, *F_act, *Per_act, *Abs_err, *Rel_err, *txtPr2, *Text2;
    QLineEdit *Dc_box, *Onper_box, *Act_duty, *Act_on_time, *Duty_abs_arr, *Duty_rel_err, *Postscale_box;
    QLabel *lblFreqRange, *lblPerRange, *lblPostscale1, *lblPostscale2;
    QCheckBox *Check1, *Check2, *pwm_int_check;
    QPushButton* Update;
    // True only while showForm runs, so handlers can tell the dialog's own writes from the user's.
    bool showing_ = false;
};

// frmPWM_Period: the period half of the calculator.
class PwmPeriodDialog : public FormDialog<PwmPeriodForm> {
    Q_OBJECT
public:
    PwmPeriodDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;
    void clearControls() override;

private:
    void showForm();
    QLineEdit *Pwmf_box, *Pwmp_box;
    QPushButton* Update;
    bool showing_ = false;
};

// frmPWM_Duty: the duty in percent and the channels.
class PwmDutyDialog : public FormDialog<PwmDutyForm> {
    Q_OBJECT
public:
    PwmDutyDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;
    void clearControls() override;

private:
    QLineEdit* Dc_box;
    QCheckBox *Check1, *Check2;
};

// frmPWM_Reg: a WORD variable and the channels.
class PwmRegDialog : public FormDialog<PwmRegForm> {
    Q_OBJECT
public:
    PwmRegDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    // Copies the channel ticks; the variable goes to the form when it is picked.
    void writeForm() override;

private:
    QComboBox* Combo1;
    QCheckBox *Check1, *Check2;
};

// frmPWM_Off: the modules to switch off.
class PwmOffDialog : public FormDialog<PwmOffForm> {
    Q_OBJECT
public:
    PwmOffDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QCheckBox *chkCCP1, *chkCCP2;
};

}  // namespace trell::gui
