#pragma once
#include <string>

namespace trell {
struct Workspace;

// frmFreq: the clock frequency and the oscillator type of the device.
struct FreqForm {
    std::string txt1;     // the frequency in MHz, as typed
    bool optRC = false;   // optRC chosen; OptCrystal otherwise
    std::string Label1;   // the device's limit
};

// The dialog as it loads: the limit label and the oscillator choice of the
// program; txt1 empty (the recogniser fills it from a FREQ line).
FreqForm FreqFormLoad(const Workspace& ws);
// The dialog as the Options menu opens it: also the clock in txt1.
FreqForm FreqFormForMenu(const Workspace& ws);
// OK: stores the oscillator type, then the frequency when it is a number
// above 0 and not above the device's maximum; otherwise three beeps and
// "Number out of range." or "Incorrect number format." (title "Frequency
// error"). The clock is never 0: the statements divide by it.
void FreqOk(Workspace& ws, const FreqForm& form);
// Whether a clock suits the program's device: above 0 and, as a
// single-precision value, not above its maximum.
bool ClockInRange(const Workspace& ws, double mhz);
// Cancel: ends a pending Edit Line; nothing else changes.
void FreqCancel(Workspace& ws);

// A clock as project files, the editor text and the dialog write it: the
// shortest decimal form of the single-precision value with at most seven
// significant digits, "." as the decimal sign, no decimal part for a whole
// number.
std::string ClockText(float mhz);

inline constexpr const char* kFreqHelpKey = "Change frequency";
inline constexpr const char* kFreqErrorTitle = "Frequency error";
}  // namespace trell
