/*
 * Builds a printed scope page as an ordered list of drawing operations: frame, dotted grid, cursor
 * lines, traces, readings and the zero marker. ScopePrintPage only reads the model and scales
 * screen positions and volts to the page; PrintScope calls it and then stores the shortened cursor
 * readings back in the model.
 */
#include "tools/scope/scope_print.h"

#include <cmath>

#include "core/numbers.h"
#include "tools/scope/scope_text.h"

namespace trell::scope {

namespace {
PrintOp Width(int w) {
    PrintOp op;
    op.kind = PrintOp::Kind::LineWidth;
    op.width = w;
    return op;
}
PrintOp LineOp(double x1, double y1, double x2, double y2) {
    PrintOp op;
    op.kind = PrintOp::Kind::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}
PrintOp Dot(double x, double y) {
    PrintOp op;
    op.kind = PrintOp::Kind::Dot;
    op.x1 = x;
    op.y1 = y;
    return op;
}
PrintOp Text(double x, double y, std::string text) {
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = std::move(text);
    return op;
}
}  // namespace

PrintPage ScopePrintPage(const ScopeModel& m, double W, double H, char sign) {
    PrintPage page;
    auto& ops = page.ops;
    // The plot takes the page from 10 to 90 percent of its width and from 10 to 60 percent of its
    // height, which leaves room below for the readings.
    const double L = 0.1 * W, R = 0.9 * W, T = 0.1 * H, B = 0.6 * H;
    const double M = L + (R - L) / 2;
    const double plotH = m.plot_bottom - m.plot_top, plotW = m.plot_right - m.plot_left;
    // Z is the height of 0 volts: the middle of the plot, moved by vert_pos in the same proportion
    // as on the screen.
    const double Z = T + (B - T) / 2 + (plotH != 0 ? (B - T) * m.vert_pos / plotH : 0);

    ops.push_back(Width(2));
    ops.push_back(LineOp(L - 1, T - 1, R + 1, T - 1));
    ops.push_back(LineOp(R + 1, T - 1, R + 1, B + 1));
    ops.push_back(LineOp(R + 1, B + 1, L - 1, B + 1));
    ops.push_back(LineOp(L - 1, B + 1, L - 1, T - 1));
    ops.push_back(Width(3));

    // Each grid line has 6 dots per division plus a closing one, so 6 by 6 divisions give 5 lines
    // of 37 dots each way. The outer edges are left to the frame.
    const int hd = static_cast<int>(m.horiz_divs), vd = static_cast<int>(m.vert_divs);
    for (int k = 1; k <= vd - 1; ++k) {
        const double y = T + k * (B - T) / vd;
        for (int j = 0; j <= 6 * hd; ++j) ops.push_back(Dot(L + j * (R - L) / (6 * hd), y));
    }
    for (int k = 1; k <= hd - 1; ++k) {
        const double x = L + k * (R - L) / hd;
        for (int j = 0; j <= 6 * vd; ++j) ops.push_back(Dot(x, T + j * (B - T) / (6 * vd)));
    }

    // Scales a screen row to the page. With a plot 300 high, T = 100 and B = 600, a cursor 75
    // below the top lands at 100 + 75 * 500 / 300 = 225. A plot without height gives T instead of
    // a division by zero.
    auto row = [&](int y) {
        return static_cast<double>(RoundHalfEven(T + (plotH != 0 ? (y - m.plot_top) * (B - T) / plotH : 0)));
    };
    auto col = [&](int x) {
        return static_cast<double>(RoundHalfEven(L + (plotW != 0 ? (x - m.plot_left) * (R - L) / plotW : 0)));
    };
    if (m.vcur1_on) ops.push_back(LineOp(L, row(m.vcur1_y), R, row(m.vcur1_y)));
    if (m.vcur2_on) ops.push_back(LineOp(L, row(m.vcur2_y), R, row(m.vcur2_y)));
    if (m.hcur1_on) ops.push_back(LineOp(col(m.hcur1_x), T, col(m.hcur1_x), B));
    if (m.hcur2_on) ops.push_back(LineOp(col(m.hcur2_x), T, col(m.hcur2_x), B));

    for (int c = 1; c < kChannels; ++c) {
        // Rates below 1 Hz have a samp_rate of 0, which would make the sample count 0 and the step
        // infinite.
        if (m.chan_empty[c] || m.samp_rate < 1 || m.time_base[c] <= 0) continue;
        // The number of samples across six divisions: 0.02 s per division at 1000 samples per
        // second gives 120.
        const double n = 6 * m.time_base[c] * m.samp_rate;
        const double step = (R - L) / n;
        // Page units per volt. With a plot 600 high, 6 divisions and 2 volts per division this is
        // 50, so 5 V lies 250 above Z; y grows downwards, hence the minus below.
        const double S = ((B - T) / m.vert_divs) / m.volts_div[c];
        // The small margin keeps the last sample when rounding leaves the product just under a
        // whole number, such as 119.99999999999999 for 120.
        const double limit = n * (1 + 1e-12);
        auto x = [&](long long i) { return L + (i - 1) * step; };
        auto y = [&](long long i) { return Z - S * m.sample_data[c][i + m.data_ptr]; };
        // As on the screen, the trace ends at the store's last index.
        if (1 + m.data_ptr >= kStoreSize) continue;
        ops.push_back(Dot(x(1), y(1)));
        for (long long i = 2; i <= limit && i + m.data_ptr < kStoreSize; ++i) {
            if (m.vector) {
                ops.push_back(LineOp(x(i - 1), y(i - 1), x(i), y(i)));
            } else {
                // Without joining lines, a sample is printed as a block of 2 by 2 dots.
                const double px = x(i), py = y(i);
                ops.push_back(Dot(px, py));
                ops.push_back(Dot(px + 1, py));
                ops.push_back(Dot(px, py + 1));
                ops.push_back(Dot(px + 1, py + 1));
            }
        }
    }

    // Voltages are cut to 3 decimals and times to 5. The differences come from the cut values, so
    // they agree with the printed readings: 1.5 and 1.0009 print as 1.5 and 1 with a difference of
    // 0.5, not 0.499.
    page.v1 = CutDown(m.vcur1_volts, 1000);
    page.v2 = CutDown(m.vcur2_volts, 1000);
    page.h1 = CutDown(m.hcur1_time, 100000);
    page.h2 = CutDown(m.hcur2_time, 100000);
    const double dv = CutDown(std::fabs(page.v1 - page.v2), 1000);
    const double dh = CutDown(std::fabs(page.h1 - page.h2), 100000);
    auto g = [sign](double v) { return GeneralNumber(v, sign); };
    ops.push_back(Text(L, T - 300, "Time Base:  " + g(m.time_base[m.cur_channel])));
    ops.push_back(Text(L + 2500, T - 300, "s/Div"));
    ops.push_back(Text(M, T - 300, "Vertical:  " + g(m.volts_div[m.cur_channel])));
    ops.push_back(Text(M + 2000, T - 300, "Volts/Div"));
    ops.push_back(Text(L, B + 50, "Vert 1 :  " + g(page.v1)));
    ops.push_back(Text(L + 2500, B + 50, "Volts"));
    ops.push_back(Text(L, B + 300, "Vert 2 :  " + g(page.v2)));
    ops.push_back(Text(L + 2500, B + 300, "Volts"));
    ops.push_back(Text(L, B + 550, "Diff :  " + g(dv)));
    ops.push_back(Text(L + 2500, B + 550, "Volts"));
    ops.push_back(Text(M, B + 50, "Horiz 1 :  " + g(page.h1)));
    ops.push_back(Text(M + 2700, B + 50, "s"));
    ops.push_back(Text(M, B + 300, "Horiz 2 :  " + g(page.h2)));
    ops.push_back(Text(M + 2700, B + 300, "s"));
    ops.push_back(Text(M, B + 550, "Diff :  " + g(dh)));
    ops.push_back(Text(M + 2200, B + 550, "s"));

    // An arrow outside the right edge with its tip at the 0 volt height.
    ops.push_back(LineOp(R, Z, R + 100, Z));
    ops.push_back(LineOp(R, Z, R + 50, Z + 50));
    ops.push_back(LineOp(R, Z, R + 50, Z - 50));
    ops.push_back(Text(R + 100, Z - 100, "1"));
    return page;
}

// Writing the readings back makes the model hold exactly the figures that were printed.
PrintPage PrintScope(ScopeModel& m, double W, double H, char sign) {
    PrintPage page = ScopePrintPage(m, W, H, sign);
    m.vcur1_volts = page.v1;
    m.vcur2_volts = page.v2;
    m.hcur1_time = page.h1;
    m.hcur2_time = page.h2;
    return page;
}

}  // namespace trell::scope
