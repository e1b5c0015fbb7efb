#pragma once
#include <array>
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// frmPic: the device list and the resources of the device chosen. Every
// choice takes effect at once (a device chosen runs at its maximum clock);
// OK keeps it, Cancel goes back to the device of the opening. Ending on the
// device of the opening gives back the clock of the opening, so that looking
// at the list changes nothing.
struct PicTypeForm {
    std::vector<std::string> cmbPic;  // every device name, sorted
    int listIndex = -1;               // the chosen entry, -1 for none
    // lblProgMem, lblDataMem, lblEEPROM, lblPort, lblFreq, lblADC, lblPWM,
    // lblUSART, lblSSP, lblComparator, lblTimer, top to bottom.
    std::array<std::string, 11> resourceLines;
    std::string openingType;          // the device to return to on Cancel
    float openingClockMHz = 0;        // its clock, given back when the dialog ends on it

    std::string listText() const;
};

// The names of the resource labels, in the order of resourceLines.
const std::array<const char*, 11>& PicTypeLabelNames();

// The resource lines of the selected device.
std::array<std::string, 11> PicResourceLines(const Workspace& ws);
// The resource lines of every device, for room that fits any choice; ws
// itself is left alone.
std::vector<std::string> EveryPicResourceLine(const Workspace& ws);

// Form_Load: the names, the current device shown in the list and its lines,
// and the device and clock remembered for Cancel. Nothing is selected again:
// opening the dialog changes nothing.
PicTypeForm PicTypeFormLoad(Workspace& ws);
// A choice in the list: the device is selected at once.
void PicTypeChoose(Workspace& ws, PicTypeForm& form, int index);
// OK: the list's device stays selected and the listing is redrawn; ended on
// the device of the opening, the clock of the opening comes back.
void PicTypeOk(Workspace& ws, const PicTypeForm& form);
// Cancel: the device and clock of the opening come back, the listing is
// redrawn, a pending Edit Line ended.
void PicTypeCancel(Workspace& ws, const PicTypeForm& form);
// What the Options menu does before it shows the dialog: a device name that
// is not in the list is replaced (with its message) by SetPicType, so the
// list never opens on it; a listed device is left as it is, clock and all.
void MendUnlistedDevice(Workspace& ws);

inline constexpr const char* kPicTypeHelpKey = "Change PIC type";
}  // namespace trell
