#pragma once
#include <limits>
#include <string>
#include <vector>

namespace trell {

// One row of a generated delay. `bankRow` marks the row that loads the first
// counter: it stays in the bank pass, so the pass selects the counters' bank
// there; every other row is kept out of it.
struct DelayRow {
    std::string text;
    bool bankRow = false;
};

// What the delay-loop calculator found for a delay at a clock.
struct DelayResult {
    bool invalid = false;        // the input was no number: nothing else is set
    bool clamped = false;        // the input lay outside the range: the figures are the nearest bound's
    std::string clampedText;     // the input after clamping, as the text box shows it
    double cycleSeconds = 0;     // c
    int depth = 0;               // 0 (no loop), 1, 2 or 3 nested loops; -1 beyond three
    int inner = 0, middle = 0, outer = 0;  // loop counts of the main loops (0 unused)
    int addInner = 0, addOuter = 0;        // the two-level addition (0 unused)
    int extra = 0;                         // the one-level addition (0 unused)
    long long nops = 0;
    long long cycles = 0;        // instruction cycles of the rows, page selects included
    double actualSeconds = 0;    // A
    std::string actualText;      // "0.10000 ms"
    std::string errorText;       // "1000 ns"
};

// The delay-loop calculator: a pure function of the clock (single precision,
// as the clock is kept), the delay text in milliseconds (regional decimal
// sign accepted), the mode, and the cycles one page select costs on the
// device (2 on a device with more than one program page, 0 on a one-page
// device, which drops its page-select rows).
DelayResult CalculateDelay(float clockMHz, const std::string& delayText, bool precision, int pageselCycles);

// The rows of a delay whose labels carry the number `label`. Page-select rows
// are included; the emitter drops them on a one-page device.
std::vector<DelayRow> DelayRows(const DelayResult& r, int label);

// The range of delays at a clock, in milliseconds: the numbers the dialog's
// read-out shows, so a time inside what the person sees is never refused
// and one outside it always is.
struct DelayRange {
    std::string minText, maxText;  // "0.005", "50000.00"
    double min = 0, max = 0;
    bool holds(double ms) const { return ms >= min && ms <= max; }
};
DelayRange DelayRangeAt(float clockMHz);

// The dialog's read-outs that need no input.
std::string DelayRangeText(float clockMHz);      // "0.005 - 50000.00"
std::string DelayClockText(float clockMHz);      // "4 MHz"
std::string DelayCycleTimeText(float clockMHz);  // "1000.000 ns"

// The calculator's search: keeps the best candidate, a time below the target
// that comes closer than every earlier one (a tie keeps the earlier, an exact
// hit is not taken). It starts from no candidate, so the first time below the
// target is taken however far below it lies: at a slow clock the loops' steps
// are seconds long.
struct ClosestBelow {
    double T;
    double B = std::numeric_limits<double>::infinity();  // the gap of the best so far
    double A = 0.0;   // its time
    bool take(double t) {
        const double gap = T - t;
        if (gap > 0 && gap < B) {
            B = gap;
            A = t;
            return true;
        }
        return false;
    }
};

// Offers best the times t(lo) ... t(hi) in that order, as a loop calling
// best.take on each would, and gives the x whose time the loop would take
// last. t never falls as x grows, so the closest time below the target is the
// last one below it, and of equal times the loop keeps the first: two binary
// searches find it without trying every x.
template <typename Time>
bool OfferRising(ClosestBelow& best, int lo, int hi, Time t, int& chosen) {
    if (lo > hi || !(t(lo) < best.T)) return false;
    int a = lo, b = hi;  // the last x whose time is below the target
    while (a < b) {
        const int mid = a + (b - a + 1) / 2;
        if (t(mid) < best.T) a = mid;
        else b = mid - 1;
    }
    const double top = t(a);
    int first = lo, last = a;  // the first x whose time equals top
    while (first < last) {
        const int mid = first + (last - first) / 2;
        if (t(mid) < top) first = mid + 1;
        else last = mid;
    }
    if (!best.take(top)) return false;
    chosen = first;
    return true;
}

}  // namespace trell
