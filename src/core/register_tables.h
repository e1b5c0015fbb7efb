#pragma once
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// One special-function register as a device family lists it.
struct RegisterDef {
    std::string Name;
    int Address;
};

// The registers of a device in ascending address order, with their bank
// codes; empty for an unknown name.
struct DeviceRegister {
    std::string Name;
    int Address;
    int BankCode;
};
std::vector<DeviceRegister> DeviceRegisters(const std::string& picType);
// The device's name for the option register: "OPTION" where its register
// family names it so, "OPTION_REG" elsewhere.
std::string OptionRegisterName(const std::string& picType);

// Rebuild RegisterTable and BitNameTable for PicType.
void LoadRegisterTable(Workspace& ws);
void LoadBitNameTable(Workspace& ws);
void LoadDeviceTables(Workspace& ws);

inline constexpr int kBitNameCount = 180;
}  // namespace trell
