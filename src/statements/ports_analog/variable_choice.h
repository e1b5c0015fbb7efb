#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"

namespace trell {

// A dialog whose one control is a sorted variable list (ADC_Store,
// Comparator_Read).
struct VariableChoiceForm : StatementForm {
    std::vector<std::string> variables;  // Combo1, sorted
    int selected = -1;
    // The operand as loaded when no listed variable matched it: Edit Line's
    // OK keeps it until a variable is chosen, and reports the held fault.
    std::optional<std::string> typed;

    std::string comboText() const;
    void choose(int index);
    std::string operandText() const;
};

// Selects the listed variable the operand names (case ignored); an operand
// naming none, or none given, is kept as typed and holds the fault.
void LoadVariableChoice(VariableChoiceForm& form, std::string_view operand, const std::string& fault);

}  // namespace trell
