#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/form_statement.h"
#include "core/statement.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/counter_statements.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// frmCompareWrite (with its module) and frmCompareTimer (without): a
// 16-bit number or a WORD or SWORD variable.
struct CompareWriteForm : NumberOrVariableForm {
    bool timer = false;          // Compare_Timer: no module choice
    int module = 1;              // OptCCP1 / optCCP2
    bool optCCP2Enabled = true;
};
WriteParameters ReadCompareWriteParameters(const CompareWriteForm& form);
void LoadCompareWriteDialog(CompareWriteForm& form, std::string_view operands);
void LoadCompareTimerDialog(CompareWriteForm& form, std::string_view operands);

// Compare_Write (module register) and Compare_Timer (TMR1).
class CompareWriteStatement : public FormStatement<CompareWriteForm> {
public:
    explicit CompareWriteStatement(bool timer) : timer_(timer) {}
    std::string kind() const override { return timer_ ? "Compare_Timer" : "Compare_Write"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CompareWriteForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CompareWriteForm& form) const override;
    void generate(Workspace& ws, CompareWriteForm& form) const override;

private:
    bool timer_;
};

// The statements of this file, described for the registry.
StatementDescriptions CompareDescriptions();

}  // namespace trell
