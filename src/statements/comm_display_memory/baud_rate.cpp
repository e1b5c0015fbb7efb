#include "statements/comm_display_memory/baud_rate.h"

#include <charconv>
#include <cmath>

#include "core/numbers.h"

namespace trell {

namespace {

// A number as plain shortest text: 4, 3.6864, 0.16, 50.
template <class T> std::string PlainNumber(T v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Int(x - 1 + 0.5) of a divided clock, or nothing when it cannot be a
// 32-bit value.
bool SpbrgFor(double divided, int& out) {
    const double v = std::floor(divided - 1 + 0.5);
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return false;
    out = static_cast<int>(v);
    return true;
}

bool InRange(int v) { return v >= 0 && v <= 255; }

}  // namespace

BaudRateResult CalculateBaudRate(float clockMHz, long baudRate) {
    BaudRateResult r;
    r.clockReadout = PlainNumber(clockMHz) + " MHz";
    r.errorReadout = kOutOfBounds;
    if (baudRate <= 0) return r;
    // The single-precision clock is widened before it is scaled.
    const double oscHz = static_cast<double>(clockMHz) * 1000000.0;
    const double baud = static_cast<double>(baudRate);
    const bool lowOk = SpbrgFor(oscHz / (64 * baud), r.spbrgLow) && InRange(r.spbrgLow);
    const bool highOk = SpbrgFor(oscHz / (16 * baud), r.spbrgHigh) && InRange(r.spbrgHigh);
    if (!lowOk && !highOk) return r;
    if (lowOk) r.errorLow = std::fabs(oscHz / (64 * (r.spbrgLow + 1.0)) - baud);
    if (highOk) r.errorHigh = std::fabs(oscHz / (16 * (r.spbrgHigh + 1.0)) - baud);
    // Equal errors keep the low-speed mode.
    r.highSpeed = highOk && (!lowOk || r.errorLow > r.errorHigh);
    r.spbrg = r.highSpeed ? r.spbrgHigh : r.spbrgLow;
    const double error = r.highSpeed ? r.errorHigh : r.errorLow;
    const double hundredths = std::floor(error / baud * 100 * 100 + 0.5);
    if (!std::isfinite(hundredths)) return r;
    r.found = true;
    r.errorReadout = PlainNumber(hundredths / 100) + " %";
    return r;
}

}  // namespace trell
