#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/statement.h"

namespace trell {

// Reads a comma-separated operand text item by item (blanks removed) and
// holds the first item it cannot read on the form (HoldFault), with a message that names
// the item. Later items are still taken, so the form gets every readable one.
class ItemReader {
public:
    ItemReader(StatementForm& form, std::string_view operands);
    // The next item, "" when it is missing.
    std::string take();
    // Holds a fault unless one is held already.
    void fault(const std::string& message);
    bool failed() const { return !form_.heldFaults.empty(); }
    // Takes the next item, which must be one of the choices: its index, or
    // -1 with a fault held. rule says what is allowed ("1 or 0").
    int choose(std::string_view item, std::initializer_list<std::string_view> choices, std::string_view rule);
    // Nothing may follow the last item.
    void end(std::string_view lastItem);

private:
    StatementForm& form_;
    std::string rest_;
    bool more_ = false;  // a comma followed the last item taken
};

// "Baud rate is missing."
std::string ItemMissing(std::string_view item);
// "Baud rate must be one of the listed rates: 9600"
std::string ItemNotAllowed(std::string_view item, std::string_view rule, std::string_view typed);

// The pin count of a port in the device's port map, 0 when it lacks the port.
int PortPinCount(const std::string& portMap, char port);
// The device's ports with at least minPins pins, as a list: "A, B, C".
std::string PortList(const std::string& portMap, int minPins = 1);

}  // namespace trell
