#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/serial_port.h"
#include "board/tick_clock.h"

namespace trell::scope {

struct Point {
    double x = 0, y = 0;
};
struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline constexpr int kChannels = 5;           // channel slots 0 to 4; 1 to 4 are drawn
inline constexpr int kStoreSize = 20001;      // sample indices 0 to 20000
inline constexpr int kMaxSampleRate = 10000;
inline constexpr const char* kSettingsFileName = "save_params.txt";
inline constexpr const char* kSettingsMark = "$1params";
// The largest settings file read: far above seven short items.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;
// The longest line of a sample file: a double written out in full takes up
// to 327 characters with its sign, or the blank that stands for one ("-0.",
// 308 zeros and 16 digits near -1e-309), then a blank and CR LF.
inline constexpr std::size_t kLongestSampleLine = 330;
// The largest sample file Open reads: every file Save As can write, so
// whatever is saved opens again, and still a bound against an endless file.
inline constexpr std::size_t kMaxSampleFileBytes = 8u << 20;
static_assert((kStoreSize + 5) * kLongestSampleLine <= kMaxSampleFileBytes);
inline constexpr const char* kSampleFileMark = "$1";
inline constexpr const char* kLineSettings = "19200,N,8,1";
inline constexpr std::uint8_t kHandshakeByte = 65;
// How long a handshake byte may wait to leave before the capture ends.
inline constexpr int kHandshakeWaitMs = 1000;

// What a display command asks of the screen.
enum class Redraw { None, Full, NoClear };

// One readout of the panel: its label and value as one text, and its unit.
struct Readout {
    std::string text;
    std::string unit;
};

// What the Scope's parts share: the sample store with the channels' time
// bases, the status box, the notifications to the window, and the one serial
// line that the capture and the logger take in turn. Each part (capture,
// display, sample files, logger) keeps its own state beside it.
class ScopeState {
public:
    // Who holds the line: a capture (None while armed or idle), a logger
    // exchange, or the link a rate command left open.
    enum class Exchange { None, Upload, Read, Dump, Start, Regulator, LinkOpen };

    SerialPort* port() const { return port_; }
    // A capture waits for its samples (not while its last handshake byte leaves).
    bool captureArmed() const;
    // A completed capture's port stays open until its last handshake byte has left.
    bool lastHandshakeLeaving() const;
    Exchange exchange() const { return exchange_; }
    // An exchange waits for the logger (the link left open by a rate command does not).
    bool loggerBusy() const { return exchange_ != Exchange::None && exchange_ != Exchange::LinkOpen; }
    bool loggerHoldsPort() const { return exchange_ != Exchange::None; }

    // Called after every change the capture makes; true when the screen
    // needs a full redraw (a capture completed).
    std::function<void(bool fullRedraw)> changed;
    // Called when a logger dump or regulator run has put a trace in the store.
    std::function<void()> drawWithoutClearing;

    // --- the sample store, by the window's member names ------------------------
    std::array<std::vector<double>, kChannels> sample_data;
    int cur_channel = 1;
    int num_samples = 0;
    int samp_rate = 0;
    double min_volts = 0, max_volts = 0;
    int rx_count = 0;
    std::array<bool, kChannels> chan_empty{};
    std::array<double, kChannels> time_base{};  // seconds per division of each channel

    // The status box and the capture's progress bar.
    std::string comm_status;
    int progress = 0;
    bool progressVisible = false;

    // The clock that times the logger's pauses and silence and the handshake's
    // way out; a steady clock unless a test sets its own.
    void setClock(TickClock* clock) { clock_ = clock; }

protected:
    ScopeState();
    ~ScopeState() = default;
    void notify(bool full) {
        if (changed) changed(full);
    }
    // The logger's exchange takes the bytes that came while it holds the line.
    virtual void pumpLogger() = 0;
    std::int64_t now() const;

    SerialPort* port_ = nullptr;
    Exchange exchange_ = Exchange::None;
    bool pausePending_ = false;     // a logger answer waits for its pause
    bool lastAckLeaving_ = false;   // the port closes once the queued handshake has left
    TickClock* clock_ = nullptr;
};

}  // namespace trell::scope
