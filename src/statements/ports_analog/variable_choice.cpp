#include "statements/ports_analog/variable_choice.h"

#include "core/text.h"

namespace trell {

std::string VariableChoiceForm::comboText() const {
    if (selected < 0 || selected >= static_cast<int>(variables.size())) return "";
    return variables[static_cast<size_t>(selected)];
}

void VariableChoiceForm::choose(int index) {
    if (index < 0 || index >= static_cast<int>(variables.size())) return;
    selected = index;
    typed.reset();
}

std::string VariableChoiceForm::operandText() const { return typed ? *typed : comboText(); }

void LoadVariableChoice(VariableChoiceForm& f, std::string_view operand) {
    if (operand.empty()) return;
    const std::string wanted = UpperCase(Trim(operand));
    for (size_t i = 0; i < f.variables.size(); ++i) {
        if (UpperCase(f.variables[i]) == wanted) {
            f.choose(static_cast<int>(i));
            return;
        }
    }
    f.selected = -1;
    f.typed = Trim(operand);
}

}  // namespace trell
