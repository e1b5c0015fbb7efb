#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// frmInterrupt_Ext: enable or disable the interrupt on RB0/INT and its edge.
struct InterruptExtForm : StatementForm {
    bool enableChosen = true;   // enable_option; disable_option otherwise
    bool frame1Enabled = true;  // Frame1 "INT on pin RB0"
    bool risingChosen = true;   // rising_option
    bool fallingChosen = false; // falling_option

    // enable_option_Click: the edge frame opens with the rising edge chosen.
    void chooseEnable();
    // disable_option_Click: the edge frame closes and the rising edge is no
    // longer chosen; the falling edge keeps its state.
    void chooseDisable();
    void chooseRising();
    void chooseFalling();
    // "1" or "0", then ", rising", ", falling" or nothing.
    std::string operandText() const;
};

// frmInterrupt_PortB: the port B change interrupt and the port B pull-ups.
struct InterruptPortBForm : StatementForm {
    bool enableChosen = true;  // enable_option; disable_option otherwise
    bool puChecked = false;    // pu_check: pull-ups on
    // "1" or "0", then ", 1" or ", 0".
    std::string operandText() const;
    // The dialog's choices at OK; a change replaces what the loader could
    // not read.
    void choose(bool enable, bool pullUps);
};

// Fill a form from an operand text (recogniser, Edit Line); an item that
// matches nothing leaves its control as it is and holds a fault naming it.
// An omitted last item keeps the dialog's state.
void LoadInterruptExtDialog(InterruptExtForm& form, std::string_view operands);
void LoadInterruptPortBDialog(InterruptPortBForm& form, std::string_view operands);

class InterruptExtStatement : public FormStatement<InterruptExtForm> {
public:
    std::string kind() const override { return "Interrupt_Ext"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, InterruptExtForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const InterruptExtForm& form) const override;
    void generate(Workspace& ws, InterruptExtForm& form) const override;
};

class InterruptPortBStatement : public FormStatement<InterruptPortBForm> {
public:
    std::string kind() const override { return "Interrupt_PortB"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, InterruptPortBForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const InterruptPortBForm& form) const override;
    void generate(Workspace& ws, InterruptPortBForm& form) const override;
};

// Interrupt_Enable and Interrupt_Disable: GIE, and PEIE on the devices whose
// INTCON has it (all but the Timer0-only devices).
std::vector<std::string> GlobalInterruptRows(const Workspace& ws, bool enable);

class GlobalInterruptStatement : public Statement {
public:
    explicit GlobalInterruptStatement(bool enable) : enable_(enable) {}
    std::string kind() const override { return enable_ ? "Interrupt_Enable" : "Interrupt_Disable"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    LineRecord record(const Workspace&, const StatementForm&) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    bool enable_;
};

void AddInterruptEnable(Workspace& ws);
void AddInterruptDisable(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions InterruptStatementDescriptions();

}  // namespace trell
