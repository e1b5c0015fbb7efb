#include "statements/comm_display_memory/byte_operands.h"

#include <algorithm>

#include "core/choice_lists.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

namespace {
constexpr long long kInt32Max = 2147483647LL;
}  // namespace

NumberLiteral ReadNumberLiteral(std::string_view text) {
    NumberLiteral n;
    // A faulty "%" or "$" operand is no number here: its callers name it as typed.
    const OperandNumber read = ReadOperandNumber(text);
    if (!read.isNumber) return n;
    // Past the 32-bit range the value stays out of every range.
    n.isNumber = true;
    n.fitsInt32 = read.value <= kInt32Max;
    n.value = n.fitsInt32 ? read.value : kInt32Max + 1;
    n.literal = read.literal;
    return n;
}

void ByteOperandForm::load(std::string_view operands, const char* fault) {
    const std::string all = Squeeze(operands);
    std::string list = all;
    const std::string item = PopListItem(list);
    const int at = item.empty() ? -1 : FindChoiceIndex(items, item);
    if (at >= 0) {
        chosen = at;
        chooseVariable();
    } else {
        txtNum = item;
        chooseNumber();
    }
    // The statement takes one operand: one that is no listed variable and no
    // byte number, or a second item, is not read as typed.
    if (evaluate().paramError) heldFaults.push_back(fault);
    else if (!list.empty() || all.size() > item.size()) heldFaults.push_back(ItemsLeftOver("number or variable", list));
}

ByteOperandForm::Evaluation ByteOperandForm::evaluate() const {
    Evaluation e;
    if (!numberChosen) {
        e.paramText = chosen >= 0 ? items[static_cast<size_t>(chosen)] : "";
        e.paramError = chosen < 0;
        return e;
    }
    e.paramText = txtNum;
    const NumberLiteral n = ReadNumberLiteral(txtNum);
    // No form of number has a sign, so nothing below 0 reaches the range test.
    e.paramError = !n.isNumber || !n.fitsInt32 || n.value > 255;
    if (!e.paramError) e.dataLiteral = n.literal;
    return e;
}

std::string ByteOperandForm::loadRow(const Evaluation& e) const {
    if (numberChosen) return "MOVLW  " + e.dataLiteral;
    return "MOVF   " + e.paramText + ", W";
}

}  // namespace trell
