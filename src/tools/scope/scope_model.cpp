#include "tools/scope/scope_model.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/file_access.h"
#include "core/numbers.h"
#include "tools/scope/scope_text.h"

namespace trell::scope {

namespace {

constexpr const char* kCrLf = "\r\n";

// A box's number as a whole number, rounded half to even, held within
// [lo, hi] before the rounding so no text overflows an integer.
double BoxNumber(const std::string& text) { return Val(text); }

// A count as the status box says it: 1,200.
std::string GroupedNumber(int n) {
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

// A 16-bit integer item of a sample file; nothing when it is no number or does not fit.
std::optional<int> IntegerItem(const std::string& item) {
    auto v = ItemNumber(item);
    if (!v || *v < -32768.5 || *v > 32767.5) return std::nullopt;
    return static_cast<int>(RoundHalfEven(*v));
}

}  // namespace

const std::vector<double>& TimeBaseSteps() {
    static const std::vector<double> steps = {0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1,
                                              0.2,    0.5,    1,     2,     5,     10,   20,   50,   100};
    return steps;
}

ScopeModel::ScopeModel() {
    for (auto& channel : sample_data) channel.assign(kStoreSize, 0.0);
    chan_empty.fill(true);
    for (int c = 1; c < kChannels; ++c) {
        time_base[c] = 0.01;
        volts_div[c] = 2;
    }
    dump_buffer.assign(kStoreSize + 3, 0);  // a dump's two leading bytes and a full store
    for (int n = 1; n <= kSlots; ++n) slot_boxes[n - 1].channel = std::to_string(n);
    random = [engine = std::mt19937(static_cast<unsigned>(
                  std::chrono::steady_clock::now().time_since_epoch().count()))]() mutable {
        return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
    };
}

void ScopeModel::attachPort(SerialPort* port) {
    if (port_) {
        port_->setReceiveCallback({});
        port_->setErrorCallback({});
    }
    port_ = port;
    if (port_) {
        port_->setReceiveCallback([this] { onReceived(); });
        port_->setErrorCallback([this](SerialPort::LineError e) { onLineError(e); });
    }
}

// --- load steps and geometry ---------------------------------------------------

void ScopeModel::setPlotSize(double plotWidth, double plotHeight) {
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

void ScopeModel::formLoad(double plotWidth, double plotHeight) {
    horiz_divs = 6;
    vert_divs = 6;
    setPlotSize(plotWidth, plotHeight);
    for (int c = 1; c < kChannels; ++c) {
        time_base[c] = 0.01;
        volts_div[c] = 2;
        chan_empty[c] = true;
    }
    cur_channel = 1;
    vert_pos = 0;
    pos_tracking = false;
    pos_line_y = 0;
    data_ptr = 0;
    px_per_sample = 0;
    data_shown = false;
    vcur1_y = vcur2_y = static_cast<int>(plot_top);
    hcur1_x = hcur2_x = static_cast<int>(plot_left);
    vcur1_on = vcur2_on = vcur1_moving = vcur2_moving = false;
    hcur1_on = hcur2_on = hcur1_moving = hcur2_moving = false;
    vcur1_volts = vcur2_volts = hcur1_time = hcur2_time = 0;
    mouse_x = mouse_y = mouse_sample = 0;
    horiz_shift_text = "1";
    comm_status = "Ready.";
    progressVisible = false;
    // The logger panel's boxes as designed.
    for (int n = 1; n <= kSlots; ++n) slot_boxes[n - 1] = Slot{kUnconfigured, kUnconfigured, std::to_string(n), false};
    selected_slot = 1;
    SamplesText = "4096";
    in_chan_text = "1";
    bytes_available = kLoggerMemory;
    samp_rate_entry = kDefaultRateEntry;
    slot_colour_green = true;
    dump_requested = false;
    samp_cursor_moving = shift_left_pending = shift_right_pending = false;
    samp_cursor_x = 0;
    loadSettings();
}

// --- settings file -----------------------------------------------------------------

bool ScopeModel::saveSettings() const {
    std::string text;
    text += std::string(kSettingsMark) + kCrLf;
    for (const std::string* box : {&hz_sec, &num_samp, &min_adc, &max_adc, &comm_port}) text += *box + kCrLf;
    text += std::string(handshake_check ? " 1 " : " 0 ") + kCrLf;
    // Written in whatever folder is current, which others may write: never
    // through a link planted under the name.
    return WriteFileReplacing(settingsPath, text, kOwnFileWrite).empty();
}

bool ScopeModel::loadSettings() {
    std::string text;
    // Read at start-up from the current folder: a pipe or device there must
    // not hold the start-up, nor a link to an endless file fill the memory.
    if (!ReadFileBytes(settingsPath, text, kMaxSettingsFileBytes).empty()) return false;
    const std::vector<std::string> items = ReadItems(text);
    std::string* boxes[] = {&hz_sec, &num_samp, &min_adc, &max_adc, &comm_port};
    for (std::size_t k = 1; k <= 5; ++k) {
        if (items.size() <= k) return false;
        *boxes[k - 1] = items[k];
    }
    if (items.size() <= 6) return false;
    const auto tick = ItemNumber(items[6]);
    if (!tick || (*tick != 0 && *tick != 1)) return false;
    handshake_check = *tick == 1;
    return true;
}

// --- capture ---------------------------------------------------------------------

bool ScopeModel::captureArmed() const { return port_ && port_->isOpen() && exchange_ == Exchange::None; }

void ScopeModel::receive() {
    saveSettings();
    if (loggerBusy()) {
        comm_status = "Port busy: the logger is still answering; Receive was not started.";
        notify(false);
        return;
    }
    if (exchange_ == Exchange::LinkOpen) {
        // The link a rate command left open gives way to the capture.
        if (port_) port_->close();
        exchange_ = Exchange::None;
        comm_status = "The logger's link on COM2 was closed for the capture.";
    }

    double count = BoxNumber(num_samp);
    double rate = BoxNumber(hz_sec);
    const double minV = BoxNumber(min_adc);
    const double maxV = BoxNumber(max_adc);

    // The count must fit the store: 1 to 20001 samples.
    if (count <= 0.5) {  // rounds below 1
        count = 1;
        num_samp = "1";
    } else if (count > kStoreSize) {
        count = kStoreSize;
        num_samp = std::to_string(kStoreSize);
    }
    const int newCount = std::clamp(static_cast<int>(RoundHalfEven(count)), 1, kStoreSize);
    if (rate > kMaxSampleRate) {
        rate = kMaxSampleRate;
        hz_sec = std::to_string(kMaxSampleRate);
    }
    const long long newRate = rate < 0.5 ? 0 : RoundHalfEven(rate);

    // The voltage boxes are limited for the next capture.
    double lo = minV;
    if (lo < -15) {
        lo = -15;
        min_adc = "-15";
    } else if (lo > 14.9) {
        lo = 14.9;
        min_adc = "14.9";
    }
    double hi = maxV;
    if (hi > 15) {
        hi = 15;
        max_adc = "15";
    }
    if (lo + 0.1 > hi) max_adc = GeneralNumber(lo + 0.1 + 0.1);

    double portNumber = BoxNumber(comm_port);
    if (portNumber > 4) {
        portNumber = 4;
        comm_port = "4";
    } else if (portNumber < 1) {
        portNumber = 1;
        comm_port = "1";
    }

    if (newRate < 1) {
        // No time per sample: nothing captured at this rate could be drawn.
        comm_status = "Samp/s must be 1 or more.";
        notify(false);
        return;
    }

    if (!captureArmed()) {
        const bool whole = portNumber == std::floor(portNumber);
        if (!port_ || !whole || !port_->open(static_cast<int>(portNumber), kLineSettings)) {
            comm_status = "Comm port " + comm_port + " cannot be opened.";
            notify(false);
            return;
        }
    }

    num_samples = newCount;
    samp_rate = static_cast<int>(newRate);
    min_volts = minV;
    max_volts = maxV;
    port_->flushInput();
    cur_channel = 1;
    progress = 0;
    progressVisible = true;
    if (handshake_check) port_->write(&kHandshakeByte, 1);
    notify(false);
}

void ScopeModel::onReceived() {
    if (loggerHoldsPort()) {
        pumpLogger();
        return;
    }
    // One notification may bring several bytes: each is taken on its own, as
    // if it had come with a notification of its own.
    while (captureArmed() && port_->bytesWaiting() > 0) {
        const auto got = port_->read(1);
        if (got.empty()) break;
        takeByte(got[0]);
    }
}

void ScopeModel::takeByte(std::uint8_t b) {
    ++rx_count;
    if (handshake_check) port_->write(&kHandshakeByte, 1);
    const int index = rx_count - 1;
    // Fractional voltages are kept: a 0 to 0.4 V range is not flattened to 0 V.
    if (index >= 0 && index < kStoreSize)
        sample_data[cur_channel][index] = min_volts + (max_volts - min_volts) / 256.0 * b;
    const int count = std::max(num_samples, 1);
    progress = static_cast<int>(static_cast<float>(rx_count) / static_cast<float>(count) * 100.0f);
    comm_status = "Sample " + std::to_string(rx_count);
    if (rx_count >= count) {
        rx_count = 0;
        progressVisible = false;
        port_->close();
        comm_status = "Completed.";
        chan_empty[cur_channel] = false;
        notify(true);
        return;
    }
    notify(false);
}

void ScopeModel::onLineError(SerialPort::LineError error) {
    if (port_) port_->close();
    const bool logger = loggerHoldsPort();
    exchange_ = Exchange::None;
    pausePending_ = false;
    switch (error) {
        case SerialPort::LineError::Overrun: comm_status = "overrun"; break;
        case SerialPort::LineError::Overflow: comm_status = "overflow"; break;
        case SerialPort::LineError::HangUp:
            // As after a line fault the count is kept; the next Receive opens
            // the port again.
            progressVisible = false;
            comm_status = logger ? std::string("The port closed during the logger's exchange.")
                                 : "The port closed during the capture: " + GroupedNumber(rx_count) + " of " +
                                       GroupedNumber(std::max(num_samples, 1)) + " samples.";
            break;
    }
    notify(false);
}

void ScopeModel::closePort() { stopClicked(); }

// --- sample files --------------------------------------------------------------------

std::string ScopeModel::sampleFileText() const {
    std::string text = std::string(kSampleFileMark) + kCrLf;
    text += FileNumber(num_samples) + kCrLf;
    text += FileNumber(samp_rate) + kCrLf;
    text += FileNumber(min_volts) + kCrLf;
    text += FileNumber(max_volts) + kCrLf;
    const int count = std::clamp(num_samples, 0, kStoreSize);
    for (int i = 0; i < count; ++i) text += FileNumber(sample_data[cur_channel][i]) + kCrLf;
    return text;
}

bool ScopeModel::saveSampleFile(const std::string& path) {
    if (std::string why = WriteFileReplacing(path, sampleFileText(), kOwnFileWrite); !why.empty()) {
        comm_status = "Not saved: " + path + " cannot be written (" + why + ").";
        notify(false);
        return false;
    }
    // An earlier failure must not stand beside a file that was written.
    comm_status = "Saved " + path + ".";
    return true;
}

bool ScopeModel::openSampleFile(const std::string& path) {
    auto fail = [&](const std::string& why) {
        comm_status = "Not opened: " + why;
        notify(false);
        return false;
    };
    std::string text;
    if (std::string why = ReadFileBytes(path, text, kMaxSampleFileBytes); !why.empty())
        return fail(path + " cannot be read: " + why + ".");
    const std::vector<std::string> items = ReadItems(text);
    if (items.empty() || items[0] != kSampleFileMark) return fail(path + " is not a sample file.");
    if (items.size() < 5) return fail("the file ends before its samples.");
    const auto count = IntegerItem(items[1]);
    const auto rate = IntegerItem(items[2]);
    const auto minV = ItemNumber(items[3]);
    const auto maxV = ItemNumber(items[4]);
    if (!count || *count < 1 || *count > kStoreSize)
        return fail("the sample count must be 1 to " + std::to_string(kStoreSize) + ".");
    if (!rate || *rate < 1) return fail("Samp/s must be 1 to 32767.");
    if (!minV || !maxV) return fail("the voltage range is not a number.");
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(*count));
    for (int i = 0; i < *count; ++i) {
        const std::size_t at = 5 + static_cast<std::size_t>(i);
        if (at >= items.size())
            return fail("the file ends after " + std::to_string(i) + " of " + std::to_string(*count) + " samples.");
        const auto v = ItemNumber(items[at]);
        if (!v) return fail("sample " + std::to_string(i + 1) + " is not a number.");
        values.push_back(*v);
    }
    num_samples = *count;
    samp_rate = *rate;
    min_volts = *minV;
    max_volts = *maxV;
    std::copy(values.begin(), values.end(), sample_data[cur_channel].begin());
    chan_empty[cur_channel] = false;
    comm_status = "Opened " + path + ".";
    return true;
}

std::string ScopeModel::ProposedSampleFileName(const std::string& programFileName) {
    const std::size_t slash = programFileName.find_last_of("/\\");
    const std::size_t dot = programFileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return programFileName + ".dat";
    return programFileName.substr(0, dot) + ".dat";
}

// --- display -------------------------------------------------------------------------

Redraw ScopeModel::timeBaseUp() {
    if (num_samples == 0) return Redraw::None;
    const auto& steps = TimeBaseSteps();
    auto it = std::find(steps.begin(), steps.end(), time_base[cur_channel]);
    if (it != steps.end() && it + 1 != steps.end()) time_base[cur_channel] = *(it + 1);
    return Redraw::Full;
}

Redraw ScopeModel::timeBaseDown() {
    if (num_samples == 0) return Redraw::None;
    const auto& steps = TimeBaseSteps();
    auto it = std::find(steps.begin(), steps.end(), time_base[cur_channel]);
    if (it != steps.end() && it != steps.begin()) time_base[cur_channel] = *(it - 1);
    return Redraw::Full;
}

Redraw ScopeModel::voltsDivUp() {
    if (num_samples == 0) return Redraw::None;
    volts_div[cur_channel] = std::min(volts_div[cur_channel] + 1, 5);
    return Redraw::Full;
}

Redraw ScopeModel::voltsDivDown() {
    if (num_samples == 0) return Redraw::None;
    volts_div[cur_channel] = std::max(volts_div[cur_channel] - 1, 1);
    return Redraw::Full;
}

Redraw ScopeModel::vectorClicked(bool ticked) {
    vector = ticked;
    return num_samples == 0 ? Redraw::None : Redraw::Full;
}

void ScopeModel::vert1Clicked() {
    if (!data_shown) return;
    vcur1_on = vcur1_moving = true;
    vcur2_moving = hcur1_moving = hcur2_moving = false;
}

void ScopeModel::vert2Clicked() {
    if (!data_shown) return;
    vcur2_on = vcur2_moving = true;
    vcur1_moving = hcur1_moving = hcur2_moving = false;
}

void ScopeModel::horiz1Clicked() {
    if (!data_shown) return;
    hcur1_on = hcur1_moving = true;
    vcur1_moving = vcur2_moving = hcur2_moving = false;
}

void ScopeModel::horiz2Clicked() {
    if (!data_shown) return;
    hcur2_on = hcur2_moving = true;
    vcur1_moving = vcur2_moving = hcur1_moving = false;
}

Redraw ScopeModel::voltCursorsOff(std::vector<Line>& erased) {
    if (num_samples == 0) return Redraw::None;
    vcur1_on = vcur1_moving = vcur2_on = vcur2_moving = false;
    erased.push_back(voltLine(vcur1_y));
    erased.push_back(voltLine(vcur2_y));
    vcur1_volts = vcur2_volts = 0;
    return Redraw::NoClear;
}

Redraw ScopeModel::timeCursorsOff(std::vector<Line>& erased) {
    if (num_samples == 0) return Redraw::None;
    hcur1_on = hcur1_moving = hcur2_on = hcur2_moving = false;
    erased.push_back(timeLine(hcur1_x));
    erased.push_back(timeLine(hcur2_x));
    hcur1_time = hcur2_time = 0;
    return Redraw::NoClear;
}

void ScopeModel::verticalClicked() {
    if (!data_shown) return;
    pos_tracking = true;
    vcur1_moving = vcur2_moving = hcur1_moving = hcur2_moving = false;
}

Redraw ScopeModel::plotMouseMove(int x, int y, std::vector<Line>& erased) {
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

bool ScopeModel::sampleCursorLine(Line& line) const {
    if (!samp_cursor_moving) return false;
    line = timeLine(samp_cursor_x);
    return true;
}

Redraw ScopeModel::plotClick() {
    std::vector<Line> erased;
    return plotClick(erased);
}

Redraw ScopeModel::plotClick(std::vector<Line>& erased) {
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

double ScopeModel::samplesPerScreen() const {
    if (px_per_sample == 0) return 0;
    return (plot_right - plot_left) / px_per_sample;
}

std::string ScopeModel::shiftTextChanged(const std::string& text) {
    std::string shown = text.empty() ? "1" : text;
    if (px_per_sample != 0) {
        const double v = Val(shown);
        const double n = samplesPerScreen();
        if (v < 0 || v > n) shown = GeneralNumber(n);
    }
    horiz_shift_text = shown;
    return shown;
}

Redraw ScopeModel::shiftLeft() {
    if (!data_shown) return Redraw::None;
    const double n = samplesPerScreen();
    double p = std::clamp(Val(horiz_shift_text) + data_ptr, -1.0, double(kStoreSize));
    p = static_cast<double>(RoundHalfEven(p));
    if (p > num_samples - n) p = static_cast<double>(RoundHalfEven(num_samples - n));
    data_ptr = static_cast<int>(std::clamp(p, 0.0, double(kStoreSize)));
    return Redraw::Full;
}

Redraw ScopeModel::shiftRight() {
    if (!data_shown) return Redraw::None;
    double p = std::clamp(data_ptr - Val(horiz_shift_text), -1.0, double(kStoreSize));
    data_ptr = static_cast<int>(std::clamp(static_cast<double>(RoundHalfEven(p)), 0.0, double(kStoreSize)));
    return Redraw::Full;
}

namespace {
bool Drawable(const ScopeModel& m, int c) {
    return c >= 1 && c < kChannels && m.samp_rate >= 1 && m.time_base[c] > 0;
}
}  // namespace

void ScopeModel::scaleTraces() {
    for (int c = 1; c < kChannels; ++c)
        if (!chan_empty[c] && Drawable(*this, c)) px_per_sample = px_per_hdiv * 6 / (time_base[c] * 6 * samp_rate);
}

std::vector<Point> ScopeModel::tracePoints(int c) const {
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

std::vector<Line> ScopeModel::cursorLines() const {
    std::vector<Line> lines;
    if (vcur1_on) lines.push_back(voltLine(vcur1_y));
    if (vcur2_on) lines.push_back(voltLine(vcur2_y));
    if (hcur1_on) lines.push_back(timeLine(hcur1_x));
    if (hcur2_on) lines.push_back(timeLine(hcur2_x));
    return lines;
}

void ScopeModel::cutReadings() {
    vcur1_volts = CutDown(vcur1_volts, 1000);
    vcur2_volts = CutDown(vcur2_volts, 1000);
    hcur1_time = CutDown(hcur1_time, 100000);
    hcur2_time = CutDown(hcur2_time, 100000);
}

std::vector<Readout> ScopeModel::readouts(char sign) const {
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

bool ScopeModel::dataWindowSpan(double& s, double& e) const {
    if (num_samples == 0 || px_per_sample == 0) return false;
    s = static_cast<float>(data_ptr) / static_cast<float>(num_samples);
    e = std::min(1.0, (samplesPerScreen() + data_ptr) / num_samples);
    return true;
}

}  // namespace trell::scope
