#pragma once
#include <string>
#include <string_view>

#include "core/statement.h"

namespace trell {

// What a loader says about an item it cannot read: the statement's own
// message, then which item, what it must be and what the line holds there,
// e.g. "Error in Counter_Config parameters: the mode must be sync or async,
// not falling".
std::string ItemFault(std::string_view message, std::string_view item, std::string_view expected,
                      std::string_view found);

// Holds a loader's fault unless one is held already: a line reports its first
// unreadable item, while the loader goes on filling the other controls for
// Edit Line.
void HoldFault(StatementForm& form, std::string fault);

// A number item as a line carries it: digits with one "." and an optional
// sign and exponent, nothing else, within a double's range.
bool IsNumberItem(std::string_view item);

}  // namespace trell
