#pragma once
#include <array>
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// frmPic: the device list and the resources of the device chosen. Every
// choice takes effect at once; OK keeps it, Cancel goes back to the device
// of the opening.
struct PicTypeForm {
    std::vector<std::string> cmbPic;  // the seventeen names, sorted
    int listIndex = -1;               // the chosen entry, -1 for none
    // lblProgMem, lblDataMem, lblEEPROM, lblPort, lblFreq, lblADC, lblPWM,
    // lblUSART, lblSSP, lblComparator, lblTimer, top to bottom.
    std::array<std::string, 11> resourceLines;
    std::string openingType;          // the device to return to on Cancel

    std::string listText() const;
};

// The names of the resource labels, in the order of resourceLines.
const std::array<const char*, 11>& PicTypeLabelNames();

// The resource lines of the selected device.
std::array<std::string, 11> PicResourceLines(const Workspace& ws);

// Form_Load: the names, the current device chosen (which selects it again
// and fills the lines), and the device remembered for Cancel.
PicTypeForm PicTypeFormLoad(Workspace& ws);
// A choice in the list: the device is selected at once.
void PicTypeChoose(Workspace& ws, PicTypeForm& form, int index);
// OK: the list's device stays selected and the listing is redrawn.
void PicTypeOk(Workspace& ws, const PicTypeForm& form);
// Cancel: the device of the opening is selected again, the listing redrawn,
// a pending Edit Line ended.
void PicTypeCancel(Workspace& ws, const PicTypeForm& form);
// What the Options menu does before it shows the dialog: the current device
// is selected again, which sets the clock back to its maximum.
void ReapplyDevice(Workspace& ws);

inline constexpr const char* kPicTypeHelpKey = "Change PIC type";
}  // namespace trell
