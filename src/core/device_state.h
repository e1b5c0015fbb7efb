#pragma once
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One special-function register at one data-memory address.
struct RegisterEntry {
    std::string Name;
    int Address = 0;
    int BankCode = 0;
    bool operator==(const RegisterEntry&) const = default;
};

// The name of one register bit.
struct BitNameEntry {
    std::string BitName;
    int BitNo = 0;
    std::string Register;
    bool operator==(const BitNameEntry&) const = default;
};

// One of the main window's peripheral statement buttons and whether the
// selected device enables it.
struct PeripheralButton {
    std::string Name;     // the button's control name ("cmdAD", ...)
    std::string Caption;  // "A/D", ...
    bool Enabled = false;
};

// The device a new workspace, a new program and an unknown name select.
inline constexpr const char* kDefaultPicType = "16F877";

// The properties of the selected device, all set together by SetPicType.
struct DeviceState {
    std::string PicType = kDefaultPicType;
    float ClockMHz = 20.0f;
    bool RCOscillator = false;
    int ProgramWords = 8192;
    int LastCodeAddress = 8191;
    int CodePages = 4;
    int CodeStartDefault = 0;
    int DataBytes = 368;
    int RamBanks = 4;
    int Bank0First = 0x20, Bank0Last = 0x7E;
    int Bank1First = 0xA0, Bank1Last = 0xEF;
    int Bank2First = 0x110, Bank2Last = 0x16F;
    int Bank3First = 0x190, Bank3Last = 0x1EF;
    std::string PortMap = "A6B8C8D8E3";
    float MaxClockMHz = 20.0f;
    int CoreWidth = 14;
    int ADChannelCount = 8;
    int CCPCount = 2;
    int HasUSART = 1;
    int HasMSSP = 1;
    int TimerCount = 3;
    int EEPROMSize = 256;
    int ComparatorCount = 0;
    std::vector<RegisterEntry> RegisterTable = std::vector<RegisterEntry>(kMaxRegisters + 1);
    int RegisterCount = 0;
    std::vector<BitNameEntry> BitNameTable = std::vector<BitNameEntry>(kMaxBitNames + 1);
    int BitNameCount = 0;
    double CycleTime = 0.0;
    // The peripheral buttons in the order SetPicType sets them; the main
    // window enables its buttons from this list.
    std::vector<PeripheralButton> PeripheralButtons;
};

}  // namespace trell
