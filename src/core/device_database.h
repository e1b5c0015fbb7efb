#pragma once
#include <string>
#include <vector>

#include "core/device_state.h"

namespace trell {
struct Workspace;

// Everything the system knows about one device.
struct DeviceInfo {
    const char* Name;
    int ProgramWords;
    int CodePages;
    int DataBytes;
    int RamBanks;
    // First and last general-purpose RAM address of each bank; two-bank
    // devices give banks 0 and 1 only.
    int Bank0First, Bank0Last, Bank1First, Bank1Last;
    int Bank2First, Bank2Last, Bank3First, Bank3Last;
    const char* PortMap;
    float MaxClockMHz;
    int ADChannelCount;
    int CCPCount;
    int HasUSART;
    int TimerCount;
    int EEPROMSize;
    int ComparatorCount;
    int HasMSSP;
};

// The seventeen devices, in the order SetPicType compares their names.
const std::vector<DeviceInfo>& DeviceTable();
// The device of that exact name (case counts), or nullptr.
const DeviceInfo* FindDevice(const std::string& name);

// Sets every property of the device named by PicType, the clock to its
// maximum, the peripheral buttons, and reloads the register tables. An
// unknown name shows "Wrong PIC type." and selects the 16F877.
void SetPicType(Workspace& ws);

// The ten peripheral buttons with the state the device gives them.
std::vector<PeripheralButton> PeripheralButtonStates(const DeviceState& device);

// A clock frequency as the status pane and the device dialogs write it:
// the shortest decimal form of the single-precision value, "." as the sign.
std::string FormatMHz(float mhz);

}  // namespace trell
