#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>

#include "core/gui/statement_dialog.h"
#include "statements/timers_ccp_pwm/timer_statements.h"

namespace trell::gui {
struct DialogDescriptions;

// The dialogs of the timer statements, by statement kind.
DialogDescriptions TimerDialogs();

// frmTimer_Config: the period box with its range label and "Interrupt".
class TimerConfigDialog : public FormDialog<TimerConfigForm> {
    Q_OBJECT
public:
    TimerConfigDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    QLineEdit* Text1;
    QLabel* lblRange;
    QCheckBox* timer_int;
};

// frmTimer_Read: the variable list.
class TimerReadDialog : public FormDialog<TimerReadForm> {
    Q_OBJECT
public:
    TimerReadDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    QComboBox* Combo1;
};

// frmTimer_Write: a number, a variable or a period in ms.
class TimerWriteDialog : public FormDialog<TimerWriteForm> {
    Q_OBJECT
public:
    TimerWriteDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

protected:
    void writeForm() override;

private:
    void choose(TimerWriteForm::Choice c);
    void showForm();
    QRadioButton* optNum;
    QRadioButton* optVar;
    QRadioButton* optms;
    QLineEdit* txtNum;
    QComboBox* Combo1;
    QLineEdit* txtms;
    bool showing_ = false;
};

// frmTimer_RealTime: the twelve periods with their times at the clock.
class TimerRTDialog : public FormDialog<TimerRTForm> {
    Q_OBJECT
public:
    TimerRTDialog(Workspace& ws, const Statement& statement, StatementForm& form, QWidget* parent = nullptr);

private:
    std::array<QRadioButton*, 13> time_opt{};
    QLabel* LblFreq;
};

}  // namespace trell::gui
