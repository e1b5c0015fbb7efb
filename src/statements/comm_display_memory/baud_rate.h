#pragma once
#include <string>

namespace trell {

// The baud-rate generator setting for one clock and baud rate: SPBRG and
// BRGH with the smaller rate error, and the dialog's two readouts.
struct BaudRateResult {
    bool found = false;        // an SPBRG value 0 to 255 exists
    int spbrgLow = -1;         // SPBRG for BRGH = 0
    int spbrgHigh = -1;        // SPBRG for BRGH = 1
    int spbrg = 0;             // the value chosen
    bool highSpeed = false;    // BRGH = 1 chosen
    double errorLow = 0;       // |actual - wanted| in baud, BRGH = 0
    double errorHigh = 0;      // the same for BRGH = 1
    std::string clockReadout;  // "4 MHz"
    std::string errorReadout;  // "0.16 %" or "Out of bounds."
};

// clockMHz is the device clock as kept (single precision).
BaudRateResult CalculateBaudRate(float clockMHz, long baudRate);

inline constexpr const char* kOutOfBounds = "Out of bounds.";
}  // namespace trell
