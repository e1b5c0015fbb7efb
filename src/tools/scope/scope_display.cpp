#include "tools/scope/scope_display.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "tools/scope/scope_text.h"

namespace trell::scope {

const std::vector<double>& TimeBaseSteps() {
    static const std::vector<double> steps = {0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                              0.2,    0.5,    1,     2,     5,     10,   20,   50,   100};
    return steps;
}

ScopeDisplay::ScopeDisplay() {
    for (int c = 1; c < kChannels; ++c) volts_div[c] = 2;
}

void ScopeDisplay::setPlotSize(double plotWidth, double plotHeight) {
    plot_left = 0;
    plot_top = 0;
    plot_right = std::max(0.0, plotWidth - 1);
    plot_bottom = std::max(0.0, plotHeight - 1);
    px_per_hdiv = (plot_right - plot_left) / horiz_divs;
    px_per_vdiv = (plot_bottom - plot_top) / vert_divs;
    // generate_grid: the positions come from indices, so rounding in a running
    // sum never loses the last dot of a line.
    grid_pts.clear();
    const int across = static_cast<int>(6 * horiz_divs), down = static_cast<int>(6 * vert_divs);
    for (int k = 1; k < static_cast<int>(vert_divs); ++k) {
        const double y = plot_top + k * (plot_bottom - plot_top) / vert_divs;
        for (int j = 0; j <= across; ++j) grid_pts.push_back({plot_left + j * (plot_right - plot_left) / across, y});
    }
    for (int k = 1; k < static_cast<int>(horiz_divs); ++k) {
        const double x = plot_left + k * (plot_right - plot_left) / horiz_divs;
        for (int j = 0; j <= down; ++j) grid_pts.push_back({x, plot_top + j * (plot_bottom - plot_top) / down});
    }
}

Redraw ScopeDisplay::timeBaseUp() {
    if (num_samples == 0) return Redraw::None;
    const auto& steps = TimeBaseSteps();
    auto it = std::find(steps.begin(), steps.end(), time_base[cur_channel]);
    if (it != steps.end() && it + 1 != steps.end()) time_base[cur_channel] = *(it + 1);
    return Redraw::Full;
}

Redraw ScopeDisplay::timeBaseDown() {
    if (num_samples == 0) return Redraw::None;
    const auto& steps = TimeBaseSteps();
    auto it = std::find(steps.begin(), steps.end(), time_base[cur_channel]);
    if (it != steps.end() && it != steps.begin()) time_base[cur_channel] = *(it - 1);
    return Redraw::Full;
}

Redraw ScopeDisplay::voltsDivUp() {
    if (num_samples == 0) return Redraw::None;
    volts_div[cur_channel] = std::min(volts_div[cur_channel] + 1, 5);
    return Redraw::Full;
}

Redraw ScopeDisplay::voltsDivDown() {
    if (num_samples == 0) return Redraw::None;
    volts_div[cur_channel] = std::max(volts_div[cur_channel] - 1, 1);
    return Redraw::Full;
}

Redraw ScopeDisplay::vectorClicked(bool ticked) {
    vector = ticked;
    return num_samples == 0 ? Redraw::None : Redraw::Full;
}

void ScopeDisplay::vert1Clicked() {
    if (!data_shown) return;
    vcur1_on = vcur1_moving = true;
    vcur2_moving = hcur1_moving = hcur2_moving = false;
}

void ScopeDisplay::vert2Clicked() {
    if (!data_shown) return;
    vcur2_on = vcur2_moving = true;
    vcur1_moving = hcur1_moving = hcur2_moving = false;
}

void ScopeDisplay::horiz1Clicked() {
    if (!data_shown) return;
    hcur1_on = hcur1_moving = true;
    vcur1_moving = vcur2_moving = hcur2_moving = false;
}

void ScopeDisplay::horiz2Clicked() {
    if (!data_shown) return;
    hcur2_on = hcur2_moving = true;
    vcur1_moving = vcur2_moving = hcur1_moving = false;
}

Redraw ScopeDisplay::voltCursorsOff(std::vector<Line>& erased) {
    if (num_samples == 0) return Redraw::None;
    vcur1_on = vcur1_moving = vcur2_on = vcur2_moving = false;
    erased.push_back(voltLine(vcur1_y));
    erased.push_back(voltLine(vcur2_y));
    vcur1_volts = vcur2_volts = 0;
    return Redraw::NoClear;
}

Redraw ScopeDisplay::timeCursorsOff(std::vector<Line>& erased) {
    if (num_samples == 0) return Redraw::None;
    hcur1_on = hcur1_moving = hcur2_on = hcur2_moving = false;
    erased.push_back(timeLine(hcur1_x));
    erased.push_back(timeLine(hcur2_x));
    hcur1_time = hcur2_time = 0;
    return Redraw::NoClear;
}

void ScopeDisplay::verticalClicked() {
    if (!data_shown) return;
    pos_tracking = true;
    vcur1_moving = vcur2_moving = hcur1_moving = hcur2_moving = false;
}

Redraw ScopeDisplay::plotMouseMove(int x, int y, std::vector<Line>& erased) {
    mouse_x = x;
    mouse_y = y;
    if (data_shown)
        mouse_sample = px_per_sample != 0 ? static_cast<int>(RoundHalfEven(mouse_x / px_per_sample + data_ptr))
                                          : data_ptr;
    if (!anyFollowing()) return Redraw::None;
    const double midRow = plot_top + (plot_bottom - plot_top) / 2;
    auto volts = [&](int row) {
        return px_per_vdiv == 0 ? 0.0 : (midRow - row) * volts_div[cur_channel] / px_per_vdiv;
    };
    auto seconds = [&](int col) {
        return px_per_hdiv == 0 ? 0.0 : (col - plot_left) * time_base[cur_channel] / px_per_hdiv;
    };
    if (vcur1_moving) {
        erased.push_back(voltLine(vcur1_y));
        vcur1_y = mouse_y;
        vcur1_volts = volts(vcur1_y);
    }
    if (vcur2_moving) {
        erased.push_back(voltLine(vcur2_y));
        vcur2_y = mouse_y;
        vcur2_volts = volts(vcur2_y);
    }
    if (hcur1_moving) {
        erased.push_back(timeLine(hcur1_x));
        hcur1_x = mouse_x;
        hcur1_time = seconds(hcur1_x);
    }
    if (hcur2_moving) {
        erased.push_back(timeLine(hcur2_x));
        hcur2_x = mouse_x;
        hcur2_time = seconds(hcur2_x);
    }
    if (samp_cursor_moving) {
        erased.push_back(timeLine(samp_cursor_x));
        samp_cursor_x = std::clamp(mouse_x, -32768, 32767);
        Text10 = std::to_string(samp_cursor_x);
    }
    if (pos_tracking) {
        erased.push_back(voltLine(pos_line_y));
        pos_line_y = mouse_y;
    }
    return Redraw::NoClear;
}

bool ScopeDisplay::sampleCursorLine(Line& line) const {
    if (!samp_cursor_moving) return false;
    line = timeLine(samp_cursor_x);
    return true;
}

Redraw ScopeDisplay::plotClick() {
    std::vector<Line> erased;
    return plotClick(erased);
}

Redraw ScopeDisplay::plotClick(std::vector<Line>& erased) {
    vcur1_moving = vcur2_moving = hcur1_moving = hcur2_moving = false;
    if (samp_cursor_moving) {
        samp_cursor_moving = false;
        erased.push_back(timeLine(samp_cursor_x));
        auto round16 = [](double v) { return static_cast<int>(std::clamp<long long>(RoundHalfEven(v), -32768, 32767)); };
        if (px_per_sample != 0 && shift_left_pending) {
            shift_left_pending = false;
            int p = round16(data_ptr + samp_cursor_x / px_per_sample);
            const double limit = num_samples - (plot_right - plot_left) / px_per_sample;
            if (p > limit) p = round16(limit);
            data_ptr = std::max(p, 0);
        } else if (px_per_sample != 0 && shift_right_pending) {
            shift_right_pending = false;
            data_ptr = std::max(round16(data_ptr - (plot_right - samp_cursor_x) / px_per_sample), 0);
        }
        if (!pos_tracking) return Redraw::Full;
    }
    if (!pos_tracking) return Redraw::None;
    pos_tracking = false;
    // The pointer is in plot pixels, so the 0 V line goes where the click was.
    vert_pos = static_cast<int>(RoundHalfEven(mouse_y - (plot_top + (plot_bottom - plot_top) / 2)));
    return Redraw::Full;
}

double ScopeDisplay::samplesPerScreen() const {
    if (px_per_sample == 0) return 0;
    return (plot_right - plot_left) / px_per_sample;
}

std::string ScopeDisplay::shiftTextChanged(const std::string& text) {
    std::string shown = text.empty() ? "1" : text;
    if (px_per_sample != 0) {
        const double v = Val(shown);
        const double n = samplesPerScreen();
        if (v < 0 || v > n) shown = GeneralNumber(n);
    }
    horiz_shift_text = shown;
    return shown;
}

Redraw ScopeDisplay::shiftLeft() {
    if (!data_shown) return Redraw::None;
    const double n = samplesPerScreen();
    double p = std::clamp(Val(horiz_shift_text) + data_ptr, -1.0, double(kStoreSize));
    p = static_cast<double>(RoundHalfEven(p));
    if (p > num_samples - n) p = static_cast<double>(RoundHalfEven(num_samples - n));
    data_ptr = static_cast<int>(std::clamp(p, 0.0, double(kStoreSize)));
    return Redraw::Full;
}

Redraw ScopeDisplay::shiftRight() {
    if (!data_shown) return Redraw::None;
    double p = std::clamp(data_ptr - Val(horiz_shift_text), -1.0, double(kStoreSize));
    data_ptr = static_cast<int>(std::clamp(static_cast<double>(RoundHalfEven(p)), 0.0, double(kStoreSize)));
    return Redraw::Full;
}

Redraw ScopeDisplay::cursorDownClicked() {
    vert_pos += 10;
    Text2 = std::to_string(vert_pos);
    return Redraw::Full;
}

void ScopeDisplay::leftShiftClicked() {
    if (!data_shown) return;
    shift_left_pending = true;
    samp_cursor_moving = true;
    vcur1_moving = vcur2_moving = hcur1_moving = hcur2_moving = false;
}

void ScopeDisplay::rightShiftClicked() {
    if (!data_shown) return;
    shift_right_pending = true;
    samp_cursor_moving = true;
    vcur1_moving = vcur2_moving = hcur1_moving = hcur2_moving = false;
}

namespace {
bool Drawable(const ScopeDisplay& m, int c) {
    return c >= 1 && c < kChannels && m.samp_rate >= 1 && m.time_base[c] > 0;
}
}  // namespace

void ScopeDisplay::scaleTraces() {
    for (int c = 1; c < kChannels; ++c)
        if (!chan_empty[c] && Drawable(*this, c)) px_per_sample = px_per_hdiv * 6 / (time_base[c] * 6 * samp_rate);
}

std::vector<Point> ScopeDisplay::tracePoints(int c) const {
    std::vector<Point> points;
    if (!Drawable(*this, c)) return points;
    const double n = time_base[c] * 6 * samp_rate;
    const double scale = px_per_hdiv * 6 / n;  // pixels per sample
    const double y0 = (plot_bottom - plot_top) / 2 + (vert_pos + plot_top);
    const double k = px_per_vdiv / volts_div[c];
    const double limit = n * (1 + 1e-12);
    // The trace ends at the store's last index, however far the screen reaches.
    for (long long i = 1; i == 1 || i <= limit; ++i) {
        const long long index = i + data_ptr;
        if (index >= kStoreSize) break;
        points.push_back({plot_left + scale * i - scale, y0 - k * sample_data[c][index]});
    }
    return points;
}

std::vector<Line> ScopeDisplay::cursorLines() const {
    std::vector<Line> lines;
    if (vcur1_on) lines.push_back(voltLine(vcur1_y));
    if (vcur2_on) lines.push_back(voltLine(vcur2_y));
    if (hcur1_on) lines.push_back(timeLine(hcur1_x));
    if (hcur2_on) lines.push_back(timeLine(hcur2_x));
    return lines;
}

void ScopeDisplay::cutReadings() {
    vcur1_volts = CutDown(vcur1_volts, 1000);
    vcur2_volts = CutDown(vcur2_volts, 1000);
    hcur1_time = CutDown(hcur1_time, 100000);
    hcur2_time = CutDown(hcur2_time, 100000);
}

std::vector<Readout> ScopeDisplay::readouts(char sign) const {
    const double v1 = CutDown(vcur1_volts, 1000), v2 = CutDown(vcur2_volts, 1000);
    const double h1 = CutDown(hcur1_time, 100000), h2 = CutDown(hcur2_time, 100000);
    const double dv = CutDown(std::fabs(v1 - v2), 1000);
    const double dh = CutDown(std::fabs(h1 - h2), 100000);
    auto g = [sign](double v) { return GeneralNumber(v, sign); };
    return {
        {"Time Base:  " + g(time_base[cur_channel]), "s/Div"},
        {"Vertical:  " + g(volts_div[cur_channel]), "Volts/Div"},
        {"Vert 1 :  " + g(v1), "Volts"},
        {"Vert 2 :  " + g(v2), "Volts"},
        {"Diff :  " + g(dv), "Volts"},
        {"Horiz 1 :  " + g(h1), "s"},
        {"Horiz 2 :  " + g(h2), "s"},
        {"Diff :  " + g(dh), "s"},
    };
}

bool ScopeDisplay::dataWindowSpan(double& s, double& e) const {
    if (num_samples == 0 || px_per_sample == 0) return false;
    s = static_cast<float>(data_ptr) / static_cast<float>(num_samples);
    e = std::min(1.0, (samplesPerScreen() + data_ptr) / num_samples);
    return true;
}

}  // namespace trell::scope
