#pragma once
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "core/statement.h"

namespace trell {

// What a loader says about an item it cannot read: the statement's own
// message, then which item, what it must be and what the line holds there,
// e.g. "Error in Counter_Config parameters: the mode must be sync or async,
// not falling".
std::string ItemFault(std::string_view message, std::string_view item, std::string_view expected,
                      std::string_view found);

}  // namespace trell
