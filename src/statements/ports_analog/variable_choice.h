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
    // The operand as given when no listed variable matched it: the line
    // keeps it, and OK reports the fault.
    std::optional<std::string> typed;

    std::string comboText() const;
    void choose(int index);
    std::string operandText() const;
};

// Selects the listed variable the operand names (case ignored); an operand
// naming none is kept as typed.
void LoadVariableChoice(VariableChoiceForm& form, std::string_view operand);

}  // namespace trell
