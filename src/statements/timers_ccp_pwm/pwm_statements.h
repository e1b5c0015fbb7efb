#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "statements/timers_ccp_pwm/pwm_calculator.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// ---- PWM_Config and PWM_Period: the calculator dialogs ----

// The statement runs the calculation twice on OK: once to bring the boxes up
// to date before the text is built from them, once more to emit the rows.
class PwmConfigStatement : public FormStatement<PwmConfigForm> {
public:
    std::string kind() const override { return "PWM_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, PwmConfigForm& form, std::string_view operands) const override;
    std::string editorText(const Workspace&, const PwmConfigForm& form) const override;
    bool prepare(Workspace&, PwmConfigForm& form) const override;
    LineRecord record(const Workspace&, const PwmConfigForm& form) const override;
    void generate(Workspace& ws, PwmConfigForm& form) const override;
};

class PwmPeriodStatement : public FormStatement<PwmPeriodForm> {
public:
    std::string kind() const override { return "PWM_Period"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, PwmPeriodForm& form, std::string_view operands) const override;
    std::string editorText(const Workspace&, const PwmPeriodForm& form) const override;
    bool prepare(Workspace&, PwmPeriodForm& form) const override;
    LineRecord record(const Workspace&, const PwmPeriodForm& form) const override;
    void generate(Workspace& ws, PwmPeriodForm& form) const override;
};

// ---- PWM_Duty ----

// frmPWM_Duty: the duty in percent and the channels.
struct PwmDutyForm : StatementForm {
    std::string Dc_box;
    bool Check1 = true, Check2 = false;
    bool check2Visible = true;
    void clear() {
        Dc_box.clear();
        Check1 = Check2 = false;
    }
};
void LoadPWMDutyDialog(PwmDutyForm& form, std::string_view operands);
// kPwmAccepted, kPwmOutOfRange, kPwmIncorrect or kPwmFractionalDuty.
constexpr int kPwmFractionalDuty = 4;
extern const char* const kPwmFractionalDutyMessage;
int CheckPWMDutyInput(const PwmDutyForm& form);
std::string BuildPWMDutyText(const PwmDutyForm& form);
// The rows for a whole duty 0 .. 100: the duty register of each ticked module
// gets Int(duty x PR2 / 100), computed on the chip.
std::vector<std::string> PWMDutyRows(int duty, bool check1, bool check2);

class PwmDutyStatement : public FormStatement<PwmDutyForm> {
public:
    std::string kind() const override { return "PWM_Duty"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, PwmDutyForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const PwmDutyForm& form) const override;
    void generate(Workspace& ws, PwmDutyForm& form) const override;
};

// ---- PWM_Reg ----

// frmPWM_Reg: the WORD and SWORD variables (no arrays), sorted, and the channels.
struct PwmRegForm : StatementForm {
    std::vector<std::string> Combo1;
    std::string selected;   // "" when nothing is selected
    bool Check1 = true, Check2 = false;
    bool check2Visible = true;
    // Combo1_Click: a variable chosen in the dialog replaces what the loader could not read.
    void choose(const std::string& entry) {
        selected = entry;
        heldFaults.clear();
    }
};
void LoadPWMRegDialog(PwmRegForm& form, std::string_view operands);
std::vector<std::string> PWMRegRows(const std::string& variable, bool check1, bool check2);

class PwmRegStatement : public FormStatement<PwmRegForm> {
public:
    std::string kind() const override { return "PWM_Reg"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, PwmRegForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const PwmRegForm& form) const override;
    void generate(Workspace& ws, PwmRegForm& form) const override;
};

// ---- PWM_Off ----

struct PwmOffForm : StatementForm {
    bool chkCCP1 = true, chkCCP2 = false;
    bool chkCCP2Visible = true;
    // "All", "CCP1", "CCP2" or "" for none.
    std::string channelWord() const {
        return chkCCP1 && chkCCP2 ? "All" : chkCCP1 ? "CCP1" : chkCCP2 ? "CCP2" : "";
    }
};
void LoadPWMOffDialog(PwmOffForm& form, std::string_view operands);

class PwmOffStatement : public FormStatement<PwmOffForm> {
public:
    std::string kind() const override { return "PWM_Off"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, PwmOffForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const PwmOffForm& form) const override;
    void generate(Workspace& ws, PwmOffForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions PwmDescriptions();

}  // namespace trell
