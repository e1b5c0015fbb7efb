/*
 * Keeps a list selection and an unreadable operand apart, so that text matching no listed variable
 * survives until choose() replaces it.
 */
#include "statements/ports_analog/variable_choice.h"

#include "core/choice_lists.h"
#include "core/text.h"

namespace trell {

std::string VariableChoiceForm::comboText() const {
    if (selected < 0 || selected >= static_cast<int>(variables.size())) return "";
    return variables[static_cast<size_t>(selected)];
}

void VariableChoiceForm::choose(int index) {
    if (index < 0 || index >= static_cast<int>(variables.size())) return;
    selected = index;
    // A chosen variable replaces the operand that could not be read.
    typed.reset();
    heldFaults.clear();
}

// typed wins even when it holds an empty text, so a missing operand stays missing and does not
// turn into a list entry.
std::string VariableChoiceForm::operandText() const { return typed ? *typed : comboText(); }

void LoadVariableChoice(VariableChoiceForm& f, std::string_view operand, const std::string& fault) {
    if (const int i = FindChoiceIndex(f.variables, Trim(operand)); i >= 0 && !Trim(operand).empty()) {
        f.choose(i);
        return;
    }
    f.selected = -1;
    f.typed = Trim(operand);
    f.heldFaults.push_back(fault);
}

}  // namespace trell
