#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// frmDelay: the delay in milliseconds, the mode, and the calculator's
// read-outs.
struct DelayForm : StatementForm {
    float clockMHz = 20.0f;
    int pageselCycles = 2;     // what one page select costs on the device
    std::string Text1;         // "4 MHz"
    std::string Text2;         // "1000.000 ns"
    std::string Text3;         // the delay as typed
    std::string rangebox1;     // "0.005 - 50000.00"
    bool optim1 = false;       // optimised for saving memory
    bool optim2 = true;        // optimised for precision
    std::string Text4;         // actual time
    std::string Text5;         // absolute error

    // A change in the dialog replaces what the loader could not read.
    void touched() { heldFaults.clear(); }
    void chooseMemory() { optim1 = true; optim2 = false; }
    void choosePrecision() { optim1 = false; optim2 = true; }
    // Calc_delay_Click: shows the result (a clamped input included); a text
    // that is no number changes nothing.
    void calculate();
    // The read-outs of the time as typed, the box left as it is: Actual
    // Time and Absolute Error stay empty beside a time OK refuses.
    void calculateAsTyped();
    // The time as recorded: the text box with "," turned into ".".
    std::string timeText() const;
    std::string modeText() const { return optim1 ? "1" : "0"; }
};

inline constexpr const char* kDelayNumberFault = "Incorrect number format for Delay.";

class DelayStatement : public FormStatement<DelayForm> {
public:
    std::string kind() const override { return "Delay"; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, DelayForm& form, std::string_view operands) const override;
    void loadForEdit(const Workspace& ws, DelayForm& form, const ProgramLine& line) const override;
    LineRecord record(const Workspace& ws, const DelayForm& form) const override;
    void generate(Workspace& ws, DelayForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions DelayDescriptions();

}  // namespace trell
