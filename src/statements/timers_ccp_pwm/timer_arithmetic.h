#pragma once
#include "core/numbers.h"
#include <optional>
#include <string>
#include <string_view>

namespace trell {

// The clock as the timer dialogs read it when they open.
struct TimerClock {
    float clockMHz = 0;       // as the device's clock holds it
    long long freqHz = 0;     // ClockMHz x 1 000 000, rounded half to even
    double cycleTime = 0;     // one instruction cycle in ms
    double minimumMs = 0;     // 50 instruction cycles
    double maximumMs = 0;     // the timer's full count at its largest prescaler
    // A clock that rounds to 0 Hz gives no cycle time: nothing can be timed.
    bool valid() const { return freqHz > 0; }
};

// The clock for TMR1 (tmr1) or TMR0, from the device's single-precision MHz.
TimerClock TimerClockOf(float clockMHz, bool tmr1);

// The periods a timer dialog takes, from a least period to the timer's
// full count at its largest prescaler. The dialog shows the bounds with two
// decimals, and a line carries that text: a period between a bound and its
// text (0.03 for 0.0333 ms at 6 MHz, 524.29 for 524.288 ms) is taken as the
// bound, so a bound the dialog wrote reads back.
struct TimerPeriodRange {
    double minimumMs = 0, maximumMs = 0;
    std::string minimumText, maximumText;  // as the dialog shows them
    bool holds(double ms) const;
    // A period the range holds, moved onto the bound it stands for.
    double onBounds(double ms) const;
};
TimerPeriodRange TimerPeriodRangeOf(const TimerClock& clock, double minimumMs);
// A period outside the range, as typed: "Timer period must be 0.05 to
// 524.29 ms at 4 MHz: 99999".
std::string TimerPeriodFault(const TimerClock& clock, const TimerPeriodRange& range, std::string_view typed);

// The smallest prescaler with which a period fits into the timer.
struct PrescalerChoice {
    int ratio = 1;              // 1 .. 256 (TMR0), 1 .. 8 (TMR1)
    std::string bits;           // the literal for OPTION_REG or T1CON
    bool prescalerToWatchdog = false;  // TMR0 ratio 1: PSA set
};
PrescalerChoice SearchPrescaler(double cycleTime, double periodMs, bool tmr1);

// The value from which the timer counts up to overflow after the period:
// 0 .. 255 on TMR0, 0 .. 65535 on TMR1.
long long ReloadValue(double cycleTime, double periodMs, int ratio, bool tmr1);

// A number written with exactly `decimals` digits after ".", rounded half
// away from zero on its decimal digits (so 0.125 gives "0.13").
std::string FormatFixed(double value, int decimals);
// The shortest decimal text that reads back as the value ("10", "10.005").
std::string ShortestNumberText(double value);
std::string ShortestNumberText(float value);


// The caption of Timer_RT's period k (1 .. 12): its time in ms with six decimals.
std::string RealTimePeriodCaption(const TimerClock& clock, int k);

}  // namespace trell
