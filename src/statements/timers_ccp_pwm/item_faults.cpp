#include "statements/timers_ccp_pwm/item_faults.h"


namespace trell {

std::string ItemFault(std::string_view message, std::string_view item, std::string_view expected,
                      std::string_view found) {
    std::string text = std::string(message) + ": the " + std::string(item);
    if (found.empty()) return text + " is missing (" + std::string(expected) + ")";
    return text + " must be " + std::string(expected) + ", not " + std::string(found);
}


}  // namespace trell
