#include "core/device_database.h"

#include <charconv>

#include "core/register_tables.h"
#include "core/workspace.h"

namespace trell {

const std::vector<DeviceInfo>& DeviceTable() {
    // Two-bank devices carry 0 for banks 2 and 3: SetPicType leaves those
    // properties as they were. A bank without general-purpose RAM of its own
    // gives one address as its first and last (a placeholder, on some devices
    // a special-function register): no variable is placed there. The last
    // five columns are the families (see device_database.h): registers,
    // EEPROM routines, W_TEMP, CCP1's pin and whether its special event
    // starts the A/D.
    using R = RegisterFamily;
    using E = EepromRoutineFamily;
    using W = WTempPlace;
    static const std::vector<DeviceInfo> table = {
        // name     words pages RAM banks  bank 0     bank 1     bank 2     bank 3     ports          MHz  AD CCP USART T  EEPROM CMP MSSP  registers EEPROM W_TEMP CCP1 A/D
        {"16F627",  1024, 1, 224, 4, 32, 127, 160, 239, 288, 335, 336, 336, "A8B8",       20, 0, 1, 1, 3, 128, 2, 0, R::F62x, E::F62x, W::Top7F, "RB3", false},
        {"16F628",  2048, 1, 224, 4, 32, 127, 160, 239, 288, 335, 336, 336, "A8B8",       20, 0, 1, 1, 3, 128, 2, 0, R::F62x, E::F62x, W::Top7F, "RB3", false},
        {"16F73",   4096, 2, 192, 4, 32, 127, 160, 255, 288, 288, 416, 416, "A6B8C8",     20, 5, 2, 1, 3, 0,   0, 1, R::F7x, E::F87x, W::Top7FAndFF, "RC2", false},
        {"16F74",   4096, 2, 192, 4, 32, 127, 160, 255, 288, 288, 416, 416, "A6B8C8D8E3", 20, 8, 2, 1, 3, 0,   0, 1, R::F7x, E::F87x, W::Top7FAndFF, "RC2", false},
        {"16F76",   8192, 4, 368, 4, 32, 127, 160, 239, 288, 367, 416, 495, "A6B8C8",     20, 5, 2, 1, 3, 0,   0, 1, R::F7x, E::F87x, W::Top7F, "RC2", false},
        {"16F77",   8192, 4, 368, 4, 32, 127, 160, 239, 288, 367, 416, 495, "A6B8C8D8E3", 20, 8, 2, 1, 3, 0,   0, 1, R::F7x, E::F87x, W::Top7F, "RC2", false},
        {"16F870",  2048, 1, 128, 4, 32, 127, 160, 191, 255, 255, 256, 256, "A6B8C8",     20, 5, 1, 1, 3, 64,  0, 0, R::F870, E::F87x, W::Top7F, "RC2", true},
        {"16F871",  2048, 1, 128, 4, 32, 127, 160, 191, 255, 255, 256, 256, "A6B8C8D8E3", 20, 8, 1, 1, 3, 64,  0, 0, R::F871, E::F87x, W::Top7F, "RC2", true},
        {"16F872",  2048, 1, 128, 4, 32, 127, 160, 191, 255, 255, 256, 256, "A6B8C8",     20, 5, 1, 0, 3, 64,  0, 1, R::F872, E::F87x, W::Top7F, "RC2", false},
        {"16F873",  4096, 2, 192, 4, 32, 126, 160, 254, 256, 256, 257, 257, "A6B8C8",     20, 5, 2, 1, 3, 128, 0, 1, R::F87x, E::F87x, W::Top7FAndFF, "RC2", false},
        {"16F874",  4096, 2, 192, 4, 32, 126, 160, 254, 256, 256, 257, 257, "A6B8C8D8E3", 20, 8, 2, 1, 3, 128, 0, 1, R::F87x, E::F87x, W::Top7FAndFF, "RC2", false},
        {"16F876",  8192, 4, 368, 4, 32, 126, 160, 239, 272, 367, 400, 495, "A6B8C8",     20, 5, 2, 1, 3, 256, 0, 1, R::F87x, E::F87x, W::Top7F, "RC2", false},
        {"16F877",  8192, 4, 368, 4, 32, 126, 160, 239, 272, 367, 400, 495, "A6B8C8D8E3", 20, 8, 2, 1, 3, 256, 0, 1, R::F87x, E::F87x, W::Top7F, "RC2", false},
        {"16C84",   1024, 1, 36,  2, 12, 47,  48,  48,  0,   0,   0,   0,   "A5B8",       10, 0, 0, 0, 1, 64,  0, 0, R::F84, E::F84, W::Top2F, "", false},
        {"16F83",   512,  1, 36,  2, 12, 47,  48,  48,  0,   0,   0,   0,   "A5B8",       10, 0, 0, 0, 1, 64,  0, 0, R::F83, E::F84, W::Top2F, "", false},
        {"16F84",   1024, 1, 68,  2, 12, 79,  80,  80,  0,   0,   0,   0,   "A5B8",       10, 0, 0, 0, 1, 64,  0, 0, R::F84, E::F84, W::Top4F, "", false},
        {"16F84A",  1024, 1, 68,  2, 12, 79,  80,  80,  0,   0,   0,   0,   "A5B8",       20, 0, 0, 0, 1, 64,  0, 0, R::F84, E::F84, W::Top4F, "", false},
    };
    return table;
}

const DeviceInfo* FindDevice(const std::string& name) {
    for (const DeviceInfo& d : DeviceTable())
        if (name == d.Name) return &d;
    return nullptr;
}

const DeviceInfo& DeviceOrDefault(const std::string& name) {
    if (const DeviceInfo* d = FindDevice(name)) return *d;
    return *FindDevice(kDefaultPicType);
}

std::vector<PeripheralButton> PeripheralButtonStates(const DeviceState& d) {
    return {
        {"cmdAD", "A/D", d.ADChannelCount != 0},
        {"cmdPWM", "PWM", d.CCPCount != 0},
        {"cmdCapture", "Capture", d.CCPCount != 0},
        {"cmdCompare", "Compare", d.CCPCount != 0},
        {"cmdUSART", "USART", d.HasUSART != 0},
        {"cmdTimer", "Timer", d.TimerCount != 0},
        {"cmdCounter", "Counter", d.TimerCount != 0},
        {"cmdEEPROM", "EEPROM", d.EEPROMSize != 0},
        {"cmdComparator", "Comp", d.ComparatorCount != 0},
        {"cmdSPI", "SPI", d.HasMSSP != 0},
    };
}

void SetPicType(Workspace& ws) {
    const DeviceInfo* d = FindDevice(ws.PicType);
    if (d == nullptr) {
        ws.ui().messageBox("Error detected", "Wrong PIC type.", Ui::Icon::Warning);
        ws.PicType = kDefaultPicType;
        d = FindDevice(ws.PicType);
    }
    ws.ProgramWords = d->ProgramWords;
    ws.LastCodeAddress = d->ProgramWords - 1;
    ws.CodePages = d->CodePages;
    ws.CodeStartDefault = 0;
    ws.DataBytes = d->DataBytes;
    ws.RamBanks = d->RamBanks;
    ws.Bank0First = d->Bank0First;
    ws.Bank0Last = d->Bank0Last;
    ws.Bank1First = d->Bank1First;
    ws.Bank1Last = d->Bank1Last;
    if (d->RamBanks == 4) {
        ws.Bank2First = d->Bank2First;
        ws.Bank2Last = d->Bank2Last;
        ws.Bank3First = d->Bank3First;
        ws.Bank3Last = d->Bank3Last;
    }
    ws.PortMap = d->PortMap;
    ws.MaxClockMHz = d->MaxClockMHz;
    ws.CoreWidth = 14;
    ws.ADChannelCount = d->ADChannelCount;
    ws.CCPCount = d->CCPCount;
    ws.HasUSART = d->HasUSART;
    ws.TimerCount = d->TimerCount;
    ws.EEPROMSize = d->EEPROMSize;
    ws.ComparatorCount = d->ComparatorCount;
    ws.HasMSSP = d->HasMSSP;

    ws.ClockMHz = ws.MaxClockMHz;
    ws.PeripheralButtons = PeripheralButtonStates(ws);
    LoadDeviceTables(ws);
}

std::string FormatMHz(float mhz) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::fixed);
    if (r.ec != std::errc{}) return "0";
    return std::string(buf, r.ptr);
}

}  // namespace trell
