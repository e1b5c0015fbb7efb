#include "statements/timers_ccp_pwm/timer_arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/numbers.h"

namespace trell {

TimerClock TimerClockOf(float clockMHz, bool tmr1) {
    TimerClock c;
    c.clockMHz = clockMHz;
    const double mhz = static_cast<double>(clockMHz);
    const double hz = mhz * 1000000.0;
    c.freqHz = std::isfinite(hz) ? RoundHalfEven(hz) : 0;
    if (!c.valid()) return c;
    c.cycleTime = 4.0 / static_cast<double>(c.freqHz) * 1000.0;
    c.minimumMs = 0.2 / mhz;
    c.maximumMs = c.cycleTime * (tmr1 ? 524288.0 : 65536.0);
    return c;
}

bool TimerPeriodRange::holds(double ms) const {
    const double low = std::min(minimumMs, ParseDialogNumber(minimumText).value_or(minimumMs));
    const double high = std::max(maximumMs, ParseDialogNumber(maximumText).value_or(maximumMs));
    return ms >= low && ms <= high;
}

double TimerPeriodRange::onBounds(double ms) const { return std::clamp(ms, minimumMs, maximumMs); }

TimerPeriodRange TimerPeriodRangeOf(const TimerClock& clock, double minimumMs) {
    TimerPeriodRange r;
    r.minimumMs = minimumMs;
    r.maximumMs = clock.maximumMs;
    r.minimumText = FormatFixed(r.minimumMs, 2);
    r.maximumText = FormatFixed(r.maximumMs, 2);
    return r;
}

std::string TimerPeriodFault(const TimerClock& clock, const TimerPeriodRange& range, std::string_view typed) {
    return "Timer period must be " + range.minimumText + " to " + range.maximumText + " ms at " +
           ShortestNumberText(clock.clockMHz) + " MHz: " + std::string(typed);
}

PrescalerChoice SearchPrescaler(double cycleTime, double periodMs, bool tmr1) {
    static const char* const kTmr0Bits[] = {"B'00001000'", "B'00000000'", "B'00000001'",
                                            "B'00000010'", "B'00000011'", "B'00000100'",
                                            "B'00000101'", "B'00000110'", "B'00000111'"};
    static const char* const kTmr1Bits[] = {"B'00000000'", "B'00010000'", "B'00100000'", "B'00110000'"};
    const int steps = tmr1 ? 4 : 9;
    const double counts = tmr1 ? 65536.0 : 256.0;
    int k = 0;
    // The last ratio takes whatever is left: the period never passes the maximum.
    while (k < steps - 1 && cycleTime * static_cast<double>(1 << k) * counts < periodMs) ++k;
    PrescalerChoice p;
    p.ratio = 1 << k;
    p.bits = tmr1 ? kTmr1Bits[k] : kTmr0Bits[k];
    p.prescalerToWatchdog = !tmr1 && k == 0;
    return p;
}

long long ReloadValue(double cycleTime, double periodMs, int ratio, bool tmr1) {
    const long long n = Int(periodMs / cycleTime);
    if (tmr1) return (65536LL * ratio - n) / ratio;
    return Int(static_cast<double>(256LL * ratio - n) / ratio);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    const bool negative = value < 0;
    char buf[64];
    // Fifteen significant digits, as the runtime's number formatting keeps.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    const int keep = exponent + 1 + decimals;  // digits of `digits` the result keeps
    std::string kept;
    bool roundUp = false;
    if (keep >= static_cast<int>(digits.size())) {
        kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    } else if (keep >= 0) {
        kept = digits.substr(0, static_cast<size_t>(keep));
        roundUp = digits[static_cast<size_t>(keep)] >= '5';
    }
    if (kept.empty()) kept = "0";
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[static_cast<size_t>(i)];
    }
    if (static_cast<int>(kept.size()) < decimals + 1)
        kept.insert(0, static_cast<size_t>(decimals + 1) - kept.size(), '0');
    std::string out = kept.substr(0, kept.size() - static_cast<size_t>(decimals));
    const size_t lead = out.find_first_not_of('0');
    out = lead == std::string::npos ? "0" : out.substr(lead);
    if (decimals > 0) out += "." + kept.substr(kept.size() - static_cast<size_t>(decimals));
    if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
    return out;
}

std::string ShortestNumberText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : "0";
}

std::string ShortestNumberText(float value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : "0";
}

std::string RealTimePeriodCaption(const TimerClock& clock, int k) {
    if (!clock.valid()) return "---";
    return FormatFixed(clock.cycleTime * 256.0 * static_cast<double>(1LL << (k - 1)), 6) + " ms";
}

}  // namespace trell
