#pragma once
#include <functional>
#include <optional>
#include <string_view>

namespace trell {
struct Workspace;

// The Edit and Options commands of the main window that act on whole lines or
// on the panes. None of them does anything while an inserted line is pending.

// Insert Line: a placeholder before the selected line (not on the header row).
void InsertLineCommand(Workspace& ws);
// Delete Line: the selected line with its rows (not the header row).
void DeleteLineCommand(Workspace& ws);
// Delete All: asks, with No as the default answer; Yes empties the program,
// its listing and declarations and selects the 16F877 again. The file name
// stays. Returns true when the program was emptied.
bool DeleteAllCommand(Workspace& ws);
// Show variables (F6): toggles between the listing and the definitions view.
// Returns false when it did nothing.
bool ToggleDefinitionsView(Workspace& ws);
// Show address (F5): toggles the address layout and redraws the listing.
bool ToggleAddressLayout(Workspace& ws);

// A click on a status pane row. Row 0 (the device line) opens the device
// dialog, row 7 (program memory) brings the listing back, row 8 (data memory)
// shows the definitions view; the status is then rebuilt.
void StatusRowClicked(Workspace& ws, int row, const std::function<void()>& openDeviceDialog);

// The pane split: above 1 it wraps to 0.1, below 0.1 to 1.0.
double NormalisedPaneRatio(double ratio);

// Where the panes right of the command panel go, in device pixels.
struct PaneRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const PaneRect&) const = default;
};
struct PaneGeometry {
    PaneRect basic, status, assembler, progress;
};
// areaLeft/areaWidth: the part of the window right of the command panel;
// height: its height. The program pane gets ratio of the width and the full
// height; the status pane the rest of the width at the top; the listing (or
// the definitions view) sits under it down to the program pane's bottom; the
// progress bar lies across the status pane.
PaneGeometry ComputePaneGeometry(double ratio, int areaLeft, int areaWidth, int height, int statusHeight,
                                 int progressTop, int progressHeight);

// The back colour of a statement button: the base colour plus four times its
// tag, on the plain colour value. Buttons whose tag is no number other than 0
// keep their colour (nullopt), and so do colours outside the RGB range.
std::optional<int> ButtonColourForTag(int buttonColour, std::string_view tag);

// Pane colours are kept as &H00BBGGRR values.
inline constexpr int RedOf(int colour) { return colour & 0xFF; }
inline constexpr int GreenOf(int colour) { return (colour >> 8) & 0xFF; }
inline constexpr int BlueOf(int colour) { return (colour >> 16) & 0xFF; }
inline constexpr int ColourValue(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
}  // namespace trell
