#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;

// The operands of the port and pin statements, as the parser cuts them
// and the checker leaves them.
struct IOOperands {
    std::string IOOperand1;   // the port letter, as typed
    std::string IOOperand2;   // value, pin or variable; a number is rewritten by the checker
    std::string IOOperand3;   // PinRd's target variable
    std::string IOValueKind;  // "NUM" or "VAR", set by a check that took the second operand
};

// The checker's modes.
enum class IOCheckMode {
    PortValue = 0,  // SetPort, PortOut: a value that fits the port, or a byte variable
    Pin = 1,        // PinHigh, PinLow: a pin number of the port
    PortRead = 2,   // PortRd: a byte variable
    PinRead = 3,    // PinRd: a pin number, then a byte variable
};

// Cuts the operand text at its first comma (and, with threeOperands, at its
// second); blanks are taken out first. A text without the commas it needs
// leaves the operands it could not cut empty.
IOOperands ParseIOOperands(std::string_view text, bool threeOperands = false);

// Checks the operands against the device's ports and the declared variables
// and gives the faults in the order found; a number operand is rewritten
// into the form the rows use ("B'101'", "0x1F", or decimal as typed).
std::vector<std::string> IOOperandFaults(const Workspace& ws, IOOperands& operands, IOCheckMode mode);
// The same check, reporting each fault through ReportError.
void CheckIOOperands(Workspace& ws, IOOperands& operands, IOCheckMode mode);

// The fault of a port letter the device lacks; the letter follows.
inline constexpr const char* kNoSuchPort = "Compiler Error - P1: the device has no port ";

// The pin count of a port letter (either case) in a port map such as
// "A6B8C8D8E3"; -1 when the map has no such port.
int PortPinCount(std::string_view portMap, char letter);

}  // namespace trell
