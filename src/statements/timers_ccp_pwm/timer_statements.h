#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/variable_choice.h"
#include "statements/timers_ccp_pwm/timer_arithmetic.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// The timer every timer statement works on: the 16-bit TMR1 unless the device
// has Timer0 alone.
bool UsesTmr1(const Workspace& ws);

// Reported when the clock rounds to 0 Hz: no period can be computed.
extern const char* const kNoClockMessage;

// ---- Timer_Config ----

// frmTimer_Config: the period box, its range label and the "Interrupt" box.
struct TimerConfigForm : StatementForm {
    std::string Text1;       // the period as typed
    bool timer_int = true;   // "Interrupt"
    std::string lblRange;    // "Range : min - max"
    TimerClock clock;
    bool tmr1 = true;
};

// The period box as OK reads it: a number in the range is written with two
// decimals; a number outside it and any other text stay as they are.
struct PeriodReading {
    bool numeric = false;
    std::string fault;       // a number outside the range: what refuses it
    double periodMs = 0;     // the number on the range's bounds, unrounded
    std::string text;        // the box after OK
};
PeriodReading ReadPeriodBox(const std::string& text, const TimerClock& clock, double minimumMs);

void LoadTimerConfigDialog(TimerConfigForm& form, std::string_view operands);
// The rows that program the timer for a period (Timer_Config's rows).
std::vector<std::string> TimerConfigRows(const Workspace& ws, double periodMs, bool interrupt);

class TimerConfigStatement : public FormStatement<TimerConfigForm> {
public:
    std::string kind() const override { return "Timer_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, TimerConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const TimerConfigForm& form) const override;
    void generate(Workspace& ws, TimerConfigForm& form) const override;
};

// ---- Timer_Read and Timer_Write ----

// The dialogs' variable list: 8-bit bytes on a TMR0 device (WORD and SWORD
// as their _L and _H bytes), WORD and SWORD variables on a TMR1 device;
// array and REAL heads left out; sorted.
std::vector<std::string> TimerVariableList(const Workspace& ws);

// What the line records is the chosen variable only: an operand the list
// lacks is reported, and OK without a choice records none.
struct TimerReadForm : VariableChoiceForm {
    bool tmr1 = true;
};
void LoadTimerReadDialog(TimerReadForm& form, std::string_view operands);
// "Must be an 8-bit variable." on TMR0, "Must be an 16-bit variable." on TMR1.
std::string TimerVariableFault(bool tmr1);
// Timer_Read's rows, Counter_Read's as well: the timer into the variable.
void GenerateTimerRead(Workspace& ws, const std::string& variable);

class TimerReadStatement : public FormStatement<TimerReadForm> {
public:
    std::string kind() const override { return "Timer_Read"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, TimerReadForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const TimerReadForm& form) const override;
    void generate(Workspace& ws, TimerReadForm& form) const override;
};

struct TimerWriteForm : StatementForm {
    enum class Choice { Number, Variable, Ms };
    Choice choice = Choice::Number;   // optNum, optVar, optms
    std::string txtNum;
    std::vector<std::string> Combo1;
    std::string selected;
    std::string txtms;
    std::string optmsCaption;         // "ms (0.01 - max)"
    TimerClock clock;
    bool tmr1 = true;
    // The boxes each option enables.
    bool txtNumEnabled() const { return choice == Choice::Number; }
    bool combo1Enabled() const { return choice == Choice::Variable; }
    bool txtmsEnabled() const { return choice == Choice::Ms; }
};

// A number operand of the write statements ("%" binary, "$" hexadecimal as a
// 32-bit two's-complement number, or decimal digits): its literal and value;
// ok is false when it is malformed or too long to hold a value.
struct NumberReading {
    bool ok = false;
    std::string literal;
    long long value = 0;
};
NumberReading ReadNumberOperand(const std::string& t);
// A number the timer can be written with: ok only in -128..255 on TMR0,
// -32768..65535 on TMR1.
NumberReading ReadTimerNumber(const std::string& text, bool tmr1);

// What ReadParameters makes of the chosen operand.
struct TimerWriteParameters {
    std::string ParamText;
    bool ParamError = false;
    std::string NumberLiteral;
    long long value = 0;        // the number's value (Number)
    double periodMs = 0;        // the period on the range's bounds (ms)
    std::string txtms;          // the ms box after OK
    std::string fault;          // what is reported when not the statement's own message
};
// The least period Timer_Write's ms form takes.
inline constexpr double kTimerWriteMinimumMs = 0.01;
TimerWriteParameters ReadTimerWriteParameters(const TimerWriteForm& form);
void LoadTimerWriteDialog(TimerWriteForm& form, std::string_view operands);

class TimerWriteStatement : public FormStatement<TimerWriteForm> {
public:
    std::string kind() const override { return "Timer_Write"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, TimerWriteForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const TimerWriteForm& form) const override;
    void generate(Workspace& ws, TimerWriteForm& form) const override;
};

// ---- Timer_Start, Timer_Stop, Timer_Countdown ----

std::vector<std::string> TimerStartRows(const Workspace& ws);
std::vector<std::string> TimerStopRows(const Workspace& ws);
std::vector<std::string> TimerCountdownRows(const Workspace& ws, int label);

// A statement without operands whose rows follow the device.
class TimerFixedStatement : public Statement {
public:
    using RowsFn = std::vector<std::string> (*)(const Workspace&);
    TimerFixedStatement(std::string kind, RowsFn rows) : kind_(std::move(kind)), rows_(rows) {}
    std::string kind() const override { return kind_; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    LineRecord record(const Workspace&, const StatementForm&) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    std::string kind_;
    RowsFn rows_;
};

class TimerCountdownStatement : public Statement {
public:
    std::string kind() const override { return "Timer_Countdown"; }
    bool hasDialog() const override { return false; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    LineRecord record(const Workspace&, const StatementForm&) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};

void AddTimerStart(Workspace& ws);
void AddTimerStop(Workspace& ws);
void AddTimerCountdown(Workspace& ws);

// ---- Timer_RT ----

struct TimerRTForm : StatementForm {
    int selected = 1;                 // time_opt1 .. time_opt12; 0 when none
    std::string captions[13];         // [1] .. [12]
    bool enabled[13] = {};
    std::string LblFreq;
    bool timerCountOne = false;
    // time_optK_Click: a period chosen in the dialog replaces an unreadable operand.
    void choose(int k);
    std::string ParamText() const { return selected ? std::to_string(selected) : ""; }
};
void LoadTimerRTDialog(TimerRTForm& form, std::string_view operands);
// The rows of period 1 .. 12 (empty for another number).
std::vector<std::string> TimerRTRows(const Workspace& ws, int period);

class TimerRTStatement : public FormStatement<TimerRTForm> {
public:
    std::string kind() const override { return "Timer_RT"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, TimerRTForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const TimerRTForm& form) const override;
    void generate(Workspace& ws, TimerRTForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions TimerDescriptions();

}  // namespace trell
