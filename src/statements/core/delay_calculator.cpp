#include "statements/core/delay_calculator.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace trell {

namespace {

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string Shortest(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Shortest(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The cycle models. p is what one page select costs: every loop that jumps
// back selects its page once per pass, and the loads of a loop's counter
// take two cycles.
struct Model {
    long long p;
    long long L(long long x) const { return 3 * (x - 1) + 4 + p; }
    long long W(long long x, long long y) const { return (L(x) + p) * y + 4 + 3 * (y - 1); }
    long long V(long long x, long long y, long long z) const { return (W(x, y) + p) * z + 4 + 3 * (z - 1); }
};

}  // namespace

DelayRange DelayRangeAt(float clockMHz) {
    const double f = clockMHz;
    DelayRange r;
    r.minText = Fixed(0.02 / f, 3);
    r.maxText = Fixed(20.0 / f * 10000.0, 2);
    std::from_chars(r.minText.data(), r.minText.data() + r.minText.size(), r.min);
    std::from_chars(r.maxText.data(), r.maxText.data() + r.maxText.size(), r.max);
    return r;
}

std::string DelayRangeText(float clockMHz) {
    const DelayRange r = DelayRangeAt(clockMHz);
    return r.minText + " - " + r.maxText;
}

std::string DelayClockText(float clockMHz) { return Shortest(clockMHz) + " MHz"; }

std::string DelayCycleTimeText(float clockMHz) {
    const double c = 4.0 / (double(clockMHz) * 1000000.0);
    return Fixed(c * 1000000000.0, 3) + " ns";
}

DelayResult CalculateDelay(float clockMHz, const std::string& delayText, bool precision, int pageselCycles) {
    DelayResult r;
    const std::optional<double> typed = ParseDelayNumber(delayText);
    if (!typed) {
        r.invalid = true;
        return r;
    }
    const double f = clockMHz;
    double input = *typed;

    // Range: a time outside the read-out's bounds is taken at the nearer one.
    // The bounds lie within a display rounding of 5 and 50000000 cycles, so
    // every time inside them fits the loops and the NOPs as it stands.
    const DelayRange range = DelayRangeAt(clockMHz);
    r.clampedText = Trim(delayText);
    if (!range.holds(input)) {
        r.clamped = true;
        input = input > range.max ? range.max : range.min;
        r.clampedText = Shortest(input);
    }
    const double T = input / 1000.0;
    const double c = 4.0 / (f * 1000000.0);
    r.cycleSeconds = c;

    const Model m{pageselCycles};
    ClosestBelow best{T};
    long long S = 0;  // cycles of the loops taken
    if (772 * c > T) r.depth = 1;
    else if (197868 * c > T) r.depth = 2;
    else if (50260252 * c > T) r.depth = 3;
    else {
        r.depth = -1;
        return r;
    }

    if (r.depth == 1) {
        if (T / c > 10) {
            r.inner = 1;
            for (int x = 1; x <= 255; ++x)
                if (best.take(double(m.L(x)) * c)) r.inner = x;
            S = m.L(r.inner);
        } else {
            // Too short for a loop: NOPs alone, the nearest count in precision
            // mode and the most that do not exceed the time in memory mode
            // (the margin only absorbs the division's rounding).
            r.depth = 0;
            r.nops = precision ? Int(T / c + 0.5) : Int(T / c + 1e-9);
            best.A = double(r.nops) * c;
            best.B = T - best.A;
        }
    } else {
        const long long X = Int(T / c) - 767;
        if (r.depth == 2) {
            r.outer = static_cast<int>(std::min<long long>(RoundHalfEven(double(X) / 770.0) + 10, 255));
            r.inner = 1;
            for (int x = 1; x <= 255; ++x)
                if (best.take(double(m.W(x, r.outer)) * c)) r.inner = x;
            S = m.W(r.inner, r.outer);
        } else {
            r.outer = static_cast<int>(std::min<long long>(RoundHalfEven(double(X) / 197118.0) + 10, 255));
            r.inner = 255;
            r.middle = 1;
            for (int y = 1; y <= 255; ++y)
                if (best.take(double(m.V(255, y, r.outer)) * c)) r.middle = y;
            const int mid = r.middle;
            for (int y = mid; y <= 255; ++y) {
                int x = 0;
                const auto time = [&](int v) { return double(m.V(v, y, r.outer)) * c; };
                if (OfferRising(best, mid, 255, time, x)) {
                    r.middle = y;
                    r.inner = x;
                }
            }
            S = m.V(r.inner, r.middle, r.outer);
        }
    }

    if (precision) {
        if (r.depth == 3 && 768 * c < best.B) {
            for (int j = 1; j <= 255; ++j) {
                int k = 0;
                const auto time = [&](int v) { return double(S) * c + double(m.W(j, v)) * c; };
                if (OfferRising(best, 1, 255, time, k)) {
                    r.addInner = j;
                    r.addOuter = k;
                }
            }
            if (r.addInner) S += m.W(r.addInner, r.addOuter);
        }
        if ((r.depth == 2 || r.depth == 3) && 10 * c < best.B) {
            for (int s = 1; s <= 255; ++s)
                if (best.take(double(m.L(s)) * c + double(S) * c)) r.extra = s;
            if (r.extra) S += m.L(r.extra);
        }
        if (r.depth >= 1) {
            r.nops = Int((T - best.A) / c + 0.5);
            best.A += double(r.nops) * c;
        }
    }
    r.cycles = S + r.nops;
    r.actualSeconds = best.A;
    r.actualText = Fixed(best.A * 1000.0, 5) + " ms";
    r.errorText = std::to_string(Int(std::fabs(best.A - T) * 1000000000.0 + 0.5)) + " ns";
    return r;
}

std::vector<DelayRow> DelayRows(const DelayResult& r, int label) {
    std::vector<DelayRow> rows;
    const std::string n = std::to_string(label);
    auto row = [&](const std::string& text, bool bank = false) { rows.push_back({text, bank}); };
    auto count = [&](int v) { row("MOVLW  " + std::to_string(v)); };
    // The two innermost loops of the two- and three-loop forms, from the
    // middle loop's label on (AUX1_H holds its count).
    auto innerLoops = [&] {
        row("DELAYLab2" + n);
        row("PAGESEL(DELAYLab1" + n + ")");
        count(r.inner);
        row("MOVWF  AUX1_L");
        row("DELAYLab1" + n);
        row("DECFSZ AUX1_L, F");
        row("GOTO   DELAYLab1" + n);
        row("PAGESEL(DELAYLab2" + n + ")");
        row("DECFSZ AUX1_H, F");
        row("GOTO   DELAYLab2" + n);
    };
    switch (r.depth) {
    case 1:
        row("PAGESEL(DELAYLab1" + n + ")");
        count(r.inner);
        row("MOVWF  AUX1_L", true);
        row("DELAYLab1" + n);
        row("DECFSZ AUX1_L, F");
        row("GOTO   DELAYLab1" + n);
        break;
    case 2:
        // The inner loop's page is selected on every pass of the outer loop,
        // as in the three-loop form: the outer loop's page select leaves
        // PCLATH on its own page.
        count(r.outer);
        row("MOVWF  AUX1_H", true);
        innerLoops();
        break;
    case 3:
        count(r.outer);
        row("MOVWF  AUX2_L", true);
        row("DELAYLab3" + n);
        count(r.middle);
        row("MOVWF  AUX1_H");
        innerLoops();
        row("PAGESEL(DELAYLab3" + n + ")");
        row("DECFSZ AUX2_L, F");
        row("GOTO   DELAYLab3" + n);
        break;
    default:
        break;
    }
    if (r.addInner) {
        count(r.addOuter);
        row("MOVWF  AUX");
        row("DELAYLab5" + n);
        row("PAGESEL(DELAYLab4" + n + ")");
        count(r.addInner);
        row("MOVWF  AUX2_H");
        row("DELAYLab4" + n);
        row("DECFSZ AUX2_H, F");
        row("GOTO   DELAYLab4" + n);
        row("PAGESEL(DELAYLab5" + n + ")");
        row("DECFSZ AUX, F");
        row("GOTO   DELAYLab5" + n);
    }
    if (r.extra) {
        if (r.depth == 3) {
            row("PAGESEL(DELAYLab6" + n + ")");
            count(r.extra);
            row("MOVWF  S0");
        } else {
            count(r.extra);
            row("MOVWF  S0");
            row("PAGESEL(DELAYLab6" + n + ")");
        }
        row("DELAYLab6" + n);
        row("DECFSZ S0, F");
        row("GOTO   DELAYLab6" + n);
    }
    for (long long i = 0; i < r.nops; ++i) row("NOP");
    return rows;
}

}  // namespace trell
