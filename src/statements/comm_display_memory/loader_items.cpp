/*
 * Splits a statement's operand text into comma-separated items and words the faults for the ones
 * that do not fit. A loader takes the items in order through one reader, then calls end to refuse
 * leftovers; the fault texts are shared with loaders that check an item themselves. The port
 * helpers read a port map held as character pairs.
 */
#include "statements/comm_display_memory/loader_items.h"

#include "core/text.h"

namespace trell {

ItemReader::ItemReader(StatementForm& form, std::string_view operands) : form_(form), rest_(Squeeze(operands)) {}

// From "A,B" the first call returns "A" and sets more_, the second returns "B" and clears it.
// After "A," the text is empty but more_ stays set, which is how end notices a trailing comma.
std::string ItemReader::take() {
    const size_t comma = rest_.find(',');
    std::string item;
    if (comma == std::string::npos) {
        item = std::move(rest_);
        rest_.clear();
        more_ = false;
    } else {
        item = rest_.substr(0, comma);
        rest_.erase(0, comma + 1);
        more_ = true;
    }
    return item;
}

void ItemReader::fault(const std::string& message) { HoldFault(form_, message); }

int ItemReader::choose(std::string_view item, std::initializer_list<std::string_view> choices, std::string_view rule) {
    const std::string typed = take();
    int i = 0;
    for (std::string_view c : choices) {
        if (typed == c) return i;
        ++i;
    }
    fault(typed.empty() ? ItemMissing(item) : ItemNotAllowed(item, rule, typed));
    return -1;
}

void ItemReader::end(std::string_view lastItem) {
    if (more_ || !rest_.empty()) fault(ItemsLeftOver(lastItem, rest_));
}

std::string ItemMissing(std::string_view item) { return std::string(item) + " is missing."; }

std::string ItemNotAllowed(std::string_view item, std::string_view rule, std::string_view typed) {
    return std::string(item) + " must be " + std::string(rule) + ": " + std::string(typed);
}

// The map is a run of port letter and digit pairs: in "A6B8", port B has 8 pins. A count that is
// not a digit reads as 0.
int PortPinCount(const std::string& portMap, char port) {
    for (size_t i = 0; i + 1 < portMap.size(); i += 2)
        if (portMap[i] == port) {
            const char c = portMap[i + 1];
            return c >= '0' && c <= '9' ? c - '0' : 0;
        }
    return 0;
}

std::string PortList(const std::string& portMap, int minPins) {
    std::string list;
    for (size_t i = 0; i + 1 < portMap.size(); i += 2)
        if (PortPinCount(portMap, portMap[i]) >= minPins) list += (list.empty() ? "" : ", ") + std::string(1, portMap[i]);
    return list;
}

}  // namespace trell
