#pragma once
#include <string>

namespace trell {
struct Workspace;

// The selected device's own name for the option register: "OPTION" on the
// 16F627, 16F628 and 16F83, "OPTION_REG" on the others.
std::string OptionRegisterName(const Workspace& ws);
}  // namespace trell
