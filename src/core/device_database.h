#pragma once
#include <string>
#include <vector>

#include "core/device_state.h"

namespace trell {
struct Workspace;

// The family a device shares facts with. A new device of a known family is a
// row of DeviceTable naming its families; nothing else compares device names.
enum class RegisterFamily {
    F87x,  // 16F873/874/876/877: the full 16F87x register list
    F870,  // the 16F87x list without ports D and E, the MSSP and CCP2
    F871,  // the 16F87x list without the MSSP and CCP2
    F872,  // the 16F87x list without ports D and E, the USART and CCP2
    F7x,   // the 16F87x list with ADRES and the program-memory registers
    F62x,  // 16F627/628
    F84,   // 16C84, 16F84, 16F84A
    F83,   // the 16F84 list, with OPTION for OPTION_REG
};
// Which files of the data EEPROM routines the device's program calls.
enum class EepromRoutineFamily { F84, F62x, F87x };
// Where the interrupt handler keeps W (W_TEMP) in the header.
enum class WTempPlace {
    Top7F,          // 0x7F, the top of bank 0's general RAM
    Top7FAndFF,     // 0x7F and its bank 1 image 0xFF (no shared RAM there)
    Top4F,          // 0x4F (16F84)
    Top2F,          // 0x2F (16F83, 16C84)
};

// Everything the system knows about one device.
struct DeviceInfo {
    const char* Name;
    int ProgramWords;
    int CodePages;
    int DataBytes;
    int RamBanks;
    // First and last general-purpose RAM address of each bank; two-bank
    // devices give banks 0 and 1 only. A bank without RAM of its own gives
    // one placeholder address as both.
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
    RegisterFamily Registers;
    EepromRoutineFamily EepromRoutines;
    WTempPlace WTemp;
    // The pin CCP1 drives ("RC2", "RB3"), empty without a CCP module.
    const char* Ccp1Pin;
    // Whether CCP1's special event trigger also starts an A/D conversion.
    bool Ccp1EventStartsAD;
};

// The devices, in the order SetPicType compares their names.
const std::vector<DeviceInfo>& DeviceTable();
// The device of that exact name (case counts), or nullptr.
const DeviceInfo* FindDevice(const std::string& name);
// The device of that name, or the start-up default's for an unknown name.
const DeviceInfo& DeviceOrDefault(const std::string& name);

// Sets every property of the device named by PicType, the clock to its
// maximum, the peripheral buttons, and reloads the register tables. An
// unknown name shows "Wrong PIC type." and selects kDefaultPicType.
void SetPicType(Workspace& ws);

// The ten peripheral buttons with the state the device gives them.
std::vector<PeripheralButton> PeripheralButtonStates(const DeviceState& device);

// A clock frequency as the status pane and the device dialogs write it:
// the shortest decimal form of the single-precision value, "." as the sign.
std::string FormatMHz(float mhz);

}  // namespace trell
