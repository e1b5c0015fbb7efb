#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "statements/timers_ccp_pwm/timer_statements.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// ---- Counter_Config ----

// frmCounter_Config: edge and 1..256 prescaler on a TMR0 device, mode, pin
// and 1..8 prescaler on a TMR1 device, and "Interrupt".
struct CounterConfigForm : StatementForm {
    bool tmr1 = true;
    // Shown frames: "Edge" and the 1..256 "Prescaler" on TMR0, "Mode" and
    // the 1..8 "Prescaler" on TMR1; "Pin" never.
    bool highToLow = true;   // HL_opt / LH_opt
    int pr = 1;              // pr1 .. pr9 (1 x .. 256 x)
    bool sync = false;       // sync_opt / async_opt
    bool pinRC1 = false;     // Option2 "RC1" / Option1 "RC0"
    int prescale = 1;        // prescale_opt1 .. prescale_opt4 (1 x .. 8 x)
    bool int_check = false;
    std::string BuildParameters() const;
};
void LoadCounterConfigDialog(CounterConfigForm& form, std::string_view operands);
std::vector<std::string> CounterConfigRows(const Workspace& ws, const CounterConfigForm& form);

class CounterConfigStatement : public FormStatement<CounterConfigForm> {
public:
    std::string kind() const override { return "Counter_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CounterConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CounterConfigForm& form) const override;
    void generate(Workspace& ws, CounterConfigForm& form) const override;
};

// ---- Counter_Read and Counter_Write ----

// The counter is the timer counting pin edges: its read dialog is the timer's.
struct CounterReadForm : TimerReadForm {};
void LoadCounterReadDialog(CounterReadForm& form, std::string_view operands);

class CounterReadStatement : public FormStatement<CounterReadForm> {
public:
    std::string kind() const override { return "Counter_Read"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CounterReadForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CounterReadForm& form) const override;
    void generate(Workspace& ws, CounterReadForm& form) const override;
};

// frmCounter_Write, and the number-or-variable frame of frmCompareWrite and
// frmCompareTimer.
struct NumberOrVariableForm : StatementForm {
    bool optVar = false;     // optNum when false
    std::string txtNum;
    std::vector<std::string> Combo1;
    std::string selected;
    bool txtNumEnabled() const { return !optVar; }
    bool combo1Enabled() const { return optVar; }
};

struct CounterWriteForm : NumberOrVariableForm {
    bool tmr1 = true;
};

struct WriteParameters {
    std::string ParamText;
    bool ParamError = false;
    std::string NumberLiteral;
    long long value = 0;
};
WriteParameters ReadCounterWriteParameters(const CounterWriteForm& form);
// Puts a list entry (compared without regard to case) under "Variable",
// anything else into the number box.
void PlaceNumberOrVariable(NumberOrVariableForm& form, const std::string& operand);
void LoadCounterWriteDialog(CounterWriteForm& form, std::string_view operands);

class CounterWriteStatement : public FormStatement<CounterWriteForm> {
public:
    std::string kind() const override { return "Counter_Write"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CounterWriteForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CounterWriteForm& form) const override;
    void generate(Workspace& ws, CounterWriteForm& form) const override;
};

// ---- Counter_Start and Counter_Reset ----

std::vector<std::string> CounterStartRows(const Workspace& ws);
std::vector<std::string> CounterResetRows(const Workspace& ws);
void AddCounterStart(Workspace& ws);
void AddCounterReset(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions CounterDescriptions();

}  // namespace trell
