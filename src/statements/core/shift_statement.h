#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// frmShift.
struct ShiftForm : StatementForm {
    std::vector<std::string> shiftVariables;  // Combo1: every variable that is no array head or REAL
    std::vector<std::string> countVariables;  // Combo3: variable bytes
    std::string Combo1;
    bool optLeft = true;   // else optRight
    bool optNum = true;    // else optVar
    std::string Combo2 = "1";
    std::string Combo3;
    // Operands as typed when the loader could not match one of them.
    std::optional<std::vector<std::string>> typed;

    void touched();
    std::string operandText() const;
};

// The numbers "1" to "16" of Combo2, in rising order.
const std::vector<std::string>& ShiftCounts();

class ShiftStatement : public FormStatement<ShiftForm> {
public:
    std::string kind() const override { return "Shift"; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, ShiftForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const ShiftForm& form) const override;
    void generate(Workspace& ws, ShiftForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions ShiftDescriptions();

}  // namespace trell
