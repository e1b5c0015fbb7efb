#include "tools/scope/scope_capture.h"

#include <algorithm>
#include <cmath>

#include "core/file_access.h"
#include "core/numbers.h"
#include "tools/scope/scope_text.h"

namespace trell::scope {

namespace {

constexpr const char* kCrLf = "\r\n";

// A box's number as the runtime's Val reads it.
double BoxNumber(const std::string& text) { return Val(text); }

// A count as the status box says it: 1,200.
std::string GroupedNumber(int n) {
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

void ScopeCapture::attachPort(SerialPort* port) {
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

bool ScopeCapture::saveSettings() const {
    std::string text;
    text += std::string(kSettingsMark) + kCrLf;
    for (const std::string* box : {&hz_sec, &num_samp, &min_adc, &max_adc, &comm_port}) text += *box + kCrLf;
    text += std::string(handshake_check ? " 1 " : " 0 ") + kCrLf;
    // Written in whatever folder is current, which others may write: never
    // through a link planted under the name.
    return WriteFileReplacing(settingsPath, text, kOwnFileWrite).empty();
}

bool ScopeCapture::loadSettings() {
    std::string text;
    // Read at start-up from the current folder, which others may write: a
    // pipe or device there must not hold the start-up, and a link or another
    // user's file is not taken for the settings.
    if (!ReadFileBytes(settingsPath, text, kMaxSettingsFileBytes, kOwnFileRead).empty()) return false;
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

void ScopeCapture::receive() {
    saveSettings();
    if (loggerBusy()) {
        comm_status = "Port busy: the logger is still answering; Receive was not started.";
        notify(false);
        return;
    }
    bool linkClosed = false;  // told in the status instead of the progress
    if (exchange_ == Exchange::LinkOpen) {
        // The link a rate command left open gives way to the capture.
        if (port_) port_->close();
        exchange_ = Exchange::None;
        comm_status = "The logger's link on COM2 was closed for the capture.";
        linkClosed = true;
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

    // A port still open (a capture not completed, or the last handshake of
    // one still leaving) stays open: what it queued leaves first.
    if (!port_ || !port_->isOpen()) {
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
    lastAckLeaving_ = false;
    port_->flushInput();
    cur_channel = 1;
    progress = 0;
    progressVisible = true;
    // An earlier failure is no longer true once the port is open.
    if (!linkClosed) comm_status = rx_count > 0 ? "Sample " + std::to_string(rx_count) : std::string();
    if (handshake_check) sendHandshake();
    notify(false);
}

void ScopeCapture::onReceived() {
    if (loggerHoldsPort()) {
        pumpLogger();
        return;
    }
    takeWaitingBytes();
}

void ScopeCapture::takeWaitingBytes() {
    // One notification may bring several bytes. All that wait are read at
    // once, so that a hang-up right behind them (which takes what is still
    // in the line) cannot take them while the first are being drawn; then
    // each is taken on its own, as if it had come with a notification of its
    // own. What follows the last sample is left.
    while (captureArmed()) {
        const int waiting = port_->bytesWaiting();
        if (waiting <= 0) return;
        const std::vector<std::uint8_t> got = port_->read(waiting);
        if (got.empty()) return;
        for (std::uint8_t b : got) {
            if (!captureArmed()) return;
            takeByte(b);
        }
    }
}

void ScopeCapture::takeByte(std::uint8_t b) {
    ++rx_count;
    if (handshake_check) sendHandshake();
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
        // The last handshake leaves before the port closes.
        if (port_->bytesToWrite() > 0) lastAckLeaving_ = true;
        else port_->close();
        comm_status = "Completed.";
        chan_empty[cur_channel] = false;
        notify(true);
        return;
    }
    if (handshakeStuck()) {
        endStuckCapture(rx_count);
        return;
    }
    notify(false);
}

void ScopeCapture::sendHandshake() {
    handshakeStuck();  // notes an empty queue, so the wait starts with this byte
    port_->send(&kHandshakeByte, 1);
}

bool ScopeCapture::handshakeStuck() {
    const int queued = port_ ? port_->bytesToWrite() : 0;
    const std::int64_t t = now();
    if (queued == 0 || queued < queuedBefore_) queueMovedMs_ = t;
    queuedBefore_ = queued;
    return queued > 0 && t - queueMovedMs_ >= kHandshakeWaitMs;
}

bool ScopeCapture::handshakeQueued() {
    return (captureArmed() || lastHandshakeLeaving()) && port_->bytesToWrite() > 0;
}

void ScopeCapture::captureTick() {
    if (!captureArmed() && !lastHandshakeLeaving()) return;
    if (lastAckLeaving_ && port_->bytesToWrite() == 0) {
        lastAckLeaving_ = false;
        port_->close();
        notify(false);
        return;
    }
    if (handshakeStuck()) endStuckCapture(lastAckLeaving_ ? std::max(num_samples, 1) : rx_count);
}

void ScopeCapture::endStuckCapture(int arrived) {
    // Closing drops the queued bytes; as after a line fault the count is kept
    // and the next Receive opens the port again.
    port_->close();
    lastAckLeaving_ = false;
    progressVisible = false;
    comm_status = "The line stopped taking the handshake: " + std::to_string(arrived) + " of " +
                  std::to_string(std::max(num_samples, 1)) + " samples.";
    notify(false);
}

void ScopeCapture::onLineError(SerialPort::LineError error) {
    if (error == SerialPort::LineError::HangUp && captureArmed()) {
        // The bytes that came before the hang-up are samples: stored first.
        // A capture they complete, or that ends on the way, keeps its status.
        takeWaitingBytes();
        if (!captureArmed() && !lastAckLeaving_) return;
    }
    if (port_) port_->close();
    if (lastAckLeaving_) {
        // The capture had completed; only its last handshake is lost.
        lastAckLeaving_ = false;
        notify(false);
        return;
    }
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

void ScopeCapture::closePort() { stopClicked(); }

void ScopeCapture::stopClicked() {
    if (port_ && port_->isOpen()) port_->close();
    lastAckLeaving_ = false;
    exchange_ = Exchange::None;
    pausePending_ = false;
}

}  // namespace trell::scope
