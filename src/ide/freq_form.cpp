#include "ide/freq_form.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "compile/status_figures.h"
#include "core/device_database.h"
#include "core/numbers.h"
#include "core/workspace.h"

namespace trell {

FreqForm FreqFormLoad(const Workspace& ws) {
    FreqForm f;
    f.Label1 = "Maximum frequency for PIC" + ws.PicType + " is: " + FormatMHz(ws.MaxClockMHz) + " MHz";
    f.optRC = ws.RCOscillator;
    return f;
}

FreqForm FreqFormForMenu(const Workspace& ws) {
    FreqForm f = FreqFormLoad(ws);
    f.txt1 = ClockText(ws.ClockMHz);
    return f;
}

std::string ClockText(float mhz) {
    if (!std::isfinite(mhz)) return "0";
    char buf[64];
    // The fewest significant digits, up to seven, that give the value back.
    for (int digits = 1; digits <= 7; ++digits) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(mhz), std::chars_format::scientific,
                                     digits - 1);
        double d = 0;
        std::from_chars(buf, r.ptr, d);
        if (static_cast<float>(d) == mhz || digits == 7) {
            char out[400];
            const auto w = std::to_chars(out, out + sizeof out, d, std::chars_format::fixed);
            if (w.ec != std::errc{}) return "0";
            return std::string(out, w.ptr);
        }
    }
    return "0";
}

namespace {
void FrequencyError(Workspace& ws, const char* message) {
    ws.ui().beep(3);
    ws.ui().messageBox(kFreqErrorTitle, message, Ui::Icon::Warning);
}
}  // namespace

bool ClockInRange(const Workspace& ws, double mhz) {
    // 0 passes no statement's division by the clock, so it is out of range too.
    const float single = static_cast<float>(mhz);
    return mhz > 0 && single > 0.0f && single <= ws.MaxClockMHz;
}

void FreqOk(Workspace& ws, const FreqForm& form) {
    ws.RCOscillator = form.optRC;
    const std::optional<double> f = ParseDialogNumber(form.txt1);
    if (!f) return FrequencyError(ws, "Incorrect number format.");
    if (!ClockInRange(ws, *f)) return FrequencyError(ws, "Number out of range.");
    ws.ClockMHz = static_cast<float>(*f);
    UpdateStatus(ws);
}

void FreqCancel(Workspace& ws) { ws.EditLineMode = false; }

}  // namespace trell
