#include "core/variable_choice.h"

#include "core/choice_lists.h"
#include "core/text.h"

namespace trell {

std::string VariableChoiceForm::variable() const {
    if (selected < 0 || selected >= static_cast<int>(Combo1.size())) return "";
    return Combo1[static_cast<size_t>(selected)];
}

std::string VariableChoiceForm::operandText() const { return typed ? *typed : variable(); }

void VariableChoiceForm::choose(int index) {
    if (index < 0 || index >= static_cast<int>(Combo1.size())) return;
    selected = index;
    typed.reset();
    heldFaults.clear();
}

void VariableChoiceForm::choose(std::string_view entry) { choose(FindChoiceIndex(Combo1, entry)); }

void VariableChoiceForm::load(std::string_view operand, const std::string& fault) {
    const std::string wanted = Trim(operand.substr(0, operand.find(',')));
    if (const int i = wanted.empty() ? -1 : FindChoiceIndex(Combo1, wanted); i >= 0) {
        choose(i);
    } else {
        selected = -1;
        typed = Trim(operand);
        heldFaults.push_back(fault);
    }
    HoldItemsLeftOver(*this, operand, {"variable"});
}

}  // namespace trell
