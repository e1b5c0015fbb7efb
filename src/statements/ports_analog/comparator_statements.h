#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "statements/ports_analog/comparator_diagram.h"
#include "core/variable_choice.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// The comparator statements: Comparator_Config, Comparator_Read (and
// Comparator_Wait, a WaitLoopStatement).

inline constexpr const char* kComparatorReadFault = "Must be an 8-bit variable.";

// frmComparator_Config: the controls, the reference readout and what the
// mode diagram last drew.
struct ComparatorConfigForm : StatementForm {
    int mode = 1;                 // mode1 .. mode8
    bool c1Inverted = false;      // c1_inverted, else c1_non_inverted
    bool c2Inverted = false;      // c2_inverted, else c2_non_inverted
    bool switchTop = true;        // cis_switch1 ("Top"), else cis_switch2 ("Bottom")
    bool chkInt = false;
    int level = 9;                // level1 .. level16
    std::string vdd_box = "5";    // as shown, with the regional decimal sign
    bool vrefHigh = true;         // Vref_high, else Vref_low
    bool vrefFrameEnabled = false;
    // The readouts.
    std::string high_bottom = "0", high_top = "0", low_bottom = "0", low_top = "0", vref_label = "0";
    int VrefLevel = 9;
    double VddValue = 5;          // the box's Vdd, on 0 .. 5
    // The decimal sign the dialog shows numbers with; the line always has ".".
    char decimalSign = '.';
    // The choices as the diagram's last redraw took them.
    ComparatorDiagramChoices drawn;
    // The items as given when the loader could not read the mode or the
    // level: the line keeps them, and OK reports the fault.
    std::optional<std::vector<std::string>> typed;

    // The controls' events.
    void clickMode(int m);
    void clickC1(bool inverted);
    void clickC2(bool inverted);
    void clickSwitch(bool top);
    void clickInterrupt(bool checked);
    void clickLevel(int n);
    void changeVdd(const std::string& text);
    void clickRange(bool high);
    // A change by the person: the line is then built from the controls.
    void touched();
    // Shows numbers with another decimal sign (the dialog's region).
    void setDecimalSign(char sign);

    void DrawComparatorDiagram();
    void UpdateVrefReadout();
    std::string operandText() const;  // BuildComparatorConfigText
    // "Vdd must be 0 to 5 V: 5.9" when the box holds a number outside 0 .. 5
    // (the readout takes the nearer bound), "" otherwise.
    std::string vddFault() const;
    int cmcon() const;
    int vrcon() const;
    std::vector<std::string> rows() const;
};

// Form_Load: the diagram drawn, the reference frame disabled, the readout filled.
std::unique_ptr<ComparatorConfigForm> LoadComparatorConfigForm(const Workspace& ws, char decimalSign = '.');
// LoadComparatorConfigDialog.
void LoadComparatorConfigDialog(ComparatorConfigForm& form, std::string_view operands);

class ComparatorConfigStatement : public FormStatement<ComparatorConfigForm> {
public:
    std::string kind() const override { return "Comparator_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, ComparatorConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const ComparatorConfigForm& form) const override;
    void generate(Workspace& ws, ComparatorConfigForm& form) const override;
};

// frmComparator_Read: one choice among the variable bytes.
struct ComparatorReadForm : VariableChoiceForm {};

std::unique_ptr<ComparatorReadForm> LoadComparatorReadForm(const Workspace& ws);
void LoadComparatorReadDialog(ComparatorReadForm& form, std::string_view operand);

class ComparatorReadStatement : public FormStatement<ComparatorReadForm> {
public:
    std::string kind() const override { return "Comparator_Read"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, ComparatorReadForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const ComparatorReadForm& form) const override;
    void generate(Workspace& ws, ComparatorReadForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions ComparatorDescriptions();

}  // namespace trell
