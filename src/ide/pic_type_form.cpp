#include "ide/pic_type_form.h"

#include <algorithm>

#include "core/device_database.h"
#include "core/display.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

std::string PicTypeForm::listText() const {
    if (listIndex < 0 || listIndex >= static_cast<int>(cmbPic.size())) return "";
    return cmbPic[static_cast<size_t>(listIndex)];
}

const std::array<const char*, 11>& PicTypeLabelNames() {
    static const std::array<const char*, 11> names = {"lblProgMem", "lblDataMem", "lblEEPROM",     "lblPort",
                                                      "lblFreq",    "lblADC",     "lblPWM",        "lblUSART",
                                                      "lblSSP",     "lblComparator", "lblTimer"};
    return names;
}

std::array<std::string, 11> PicResourceLines(const Workspace& ws) {
    const auto n = [](int v) { return std::to_string(v); };
    std::array<std::string, 11> l;
    l[0] = "Program Memory : " + n(ws.ProgramWords) + " lines, " + n(ws.CodePages) + " page(s)";
    l[1] = "Data Memory    : " + n(ws.DataBytes) + " bytes, " + n(ws.RamBanks) + " bank(s)";
    l[2] = "EEPROM Memory  : " + (ws.EEPROMSize == 0 ? std::string("---") : n(ws.EEPROMSize) + " bytes");
    l[3] = "Port [bits]    : " + ws.PortMap;
    l[4] = "Max Frequency  : " + FormatMHz(ws.MaxClockMHz) + " MHz";
    l[5] = "ADC            : " + (ws.ADChannelCount == 0 ? std::string("---") : n(ws.ADChannelCount) + " channels");
    l[6] = "CCP            : " + (ws.CCPCount == 0 ? std::string("---") : n(ws.CCPCount) + " module(s)");
    l[7] = std::string("USART          : ") + (ws.HasUSART != 0 ? "Yes" : "---");
    l[8] = std::string("SSP            : ") + (ws.HasMSSP != 0 ? "Yes" : "---");
    l[9] = "Comparator     : " + (ws.ComparatorCount == 0 ? std::string("---") : n(ws.ComparatorCount));
    static const char* const timers[] = {"---", "Timer0", "Timer0, Timer1", "Timer0, Timer1, Timer2"};
    l[10] = "TIMER          : ";
    if (ws.TimerCount >= 0 && ws.TimerCount <= 3) l[10] += timers[ws.TimerCount];
    return l;
}

std::vector<std::string> EveryPicResourceLine(const Workspace& ws) {
    Workspace scratch{ws.memoryMap(), ws.lineReaders(), ws.statements()};
    std::vector<std::string> lines;
    for (const DeviceInfo& d : DeviceTable()) {
        scratch.PicType = d.Name;
        SetPicType(scratch);
        for (const std::string& line : PicResourceLines(scratch)) lines.push_back(line);
    }
    return lines;
}

PicTypeForm PicTypeFormLoad(Workspace& ws) {
    PicTypeForm f;
    for (const DeviceInfo& d : DeviceTable()) f.cmbPic.emplace_back(d.Name);
    std::sort(f.cmbPic.begin(), f.cmbPic.end());
    const std::string wanted = UpperCase(ws.PicType);
    for (size_t i = 0; i < f.cmbPic.size(); ++i)
        if (UpperCase(f.cmbPic[i]) == wanted) {
            f.listIndex = static_cast<int>(i);
            break;
        }
    f.resourceLines = PicResourceLines(ws);
    f.openingType = ws.PicType;
    f.openingClockMHz = ws.ClockMHz;
    return f;
}

namespace {
// The dialog ends on `device`: the one of the opening gets its clock back,
// another one runs at its maximum.
void EndOn(Workspace& ws, const PicTypeForm& form, const std::string& device) {
    ws.PicType = device;
    SetPicType(ws);
    if (UpperCase(device) == UpperCase(form.openingType)) ws.ClockMHz = form.openingClockMHz;
    RefreshAssemblerList(ws);
}
}  // namespace

void PicTypeChoose(Workspace& ws, PicTypeForm& form, int index) {
    if (index < 0 || index >= static_cast<int>(form.cmbPic.size())) return;
    form.listIndex = index;
    ws.PicType = form.cmbPic[static_cast<size_t>(index)];
    SetPicType(ws);
    form.resourceLines = PicResourceLines(ws);
}

void PicTypeOk(Workspace& ws, const PicTypeForm& form) { EndOn(ws, form, form.listText()); }

void PicTypeCancel(Workspace& ws, const PicTypeForm& form) {
    EndOn(ws, form, form.openingType);
    ws.EditLineMode = false;
}

void MendUnlistedDevice(Workspace& ws) {
    if (FindDevice(ws.PicType) == nullptr) SetPicType(ws);
}

}  // namespace trell
