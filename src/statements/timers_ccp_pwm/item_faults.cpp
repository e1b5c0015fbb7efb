#include "statements/timers_ccp_pwm/item_faults.h"

#include <cmath>
#include <optional>

#include "core/numbers.h"

namespace trell {

std::string ItemFault(std::string_view message, std::string_view item, std::string_view expected,
                      std::string_view found) {
    std::string text = std::string(message) + ": the " + std::string(item);
    if (found.empty()) return text + " is missing (" + std::string(expected) + ")";
    return text + " must be " + std::string(expected) + ", not " + std::string(found);
}

void HoldFault(StatementForm& form, std::string fault) {
    if (form.heldFaults.empty()) form.heldFaults.push_back(std::move(fault));
}

bool IsNumberItem(std::string_view item) {
    // The decimal comma of a dialog's box never reaches here: it separates items.
    if (item.find(',') != std::string_view::npos) return false;
    // A number past a double's range would be written back as no number.
    const std::optional<double> v = ParseDialogNumber(item);
    return v && std::isfinite(*v);
}

}  // namespace trell
