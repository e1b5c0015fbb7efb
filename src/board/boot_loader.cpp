#include "board/boot_loader.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "board/serial_port.h"
#include "board/tick_clock.h"
#include "core/workspace.h"

namespace trell {

namespace {
constexpr const char* CRLF = "\r\n";
constexpr int kReady = 82;       // 'R'
constexpr int kRequest = 65;     // 'A'
constexpr int kAccepted = 67;    // 'C'
constexpr int kEndMark = 58;     // ':'
constexpr int kCompleted = 90;   // 'Z'
constexpr int kKestruneNumber = 200;
// Longest single sleep inside a wait, so the window repaints while it waits.
constexpr int kWaitSliceMs = 20;

const char* TimeoutLine = "Timeout occured.";
const char* NoPortLine = "No Comm port could be opened (ports 1 to 4 tried).";
}  // namespace

BootLoaderLink::BootLoaderLink(Workspace& ws, BootBoard board, SerialPort& port, TickClock& clock,
                               BoardLinkView& view, std::string shownName)
    : ws_(ws), board_(board),
      shownName_(!shownName.empty() ? std::move(shownName) : board == BootBoard::Kestrune ? "Kestrune" : "Dovrin"),
      port_(port), clock_(clock), view_(view) {}

std::string BootLoaderLink::connectHint() const {
    if (board_ == BootBoard::Kestrune) return "Click Connect to establish link.";
    return std::string("To establish link hold the reset button and click Connect.") + CRLF +
           "Then release the reset button.";
}

std::string BootLoaderLink::runHint() const {
    if (board_ == BootBoard::Kestrune) return "Click the Start button to run the program.";
    return "Reset the " + shownName_ + " device to run the program.";
}

int BootLoaderLink::heldPortNumber() const {
    if (heldPort_ >= 1 && heldPort_ <= 4) return heldPort_;
    return ws_.CommPort >= 1 && ws_.CommPort <= 4 ? ws_.CommPort : 1;
}

// Tries the ports from CommPort on, each once; CommPort follows the search to
// the port that opened. When none opens, CommPort is back where it started.
bool BootLoaderLink::OpenBoardPort() {
    if (ws_.CommPort < 1 || ws_.CommPort > 4) ws_.CommPort = 1;
    for (int tried = 0; tried < 4; ++tried) {
        heldPort_ = ws_.CommPort;
        heldSettings_ = kBoardPortSettings;
        if (port_.open(heldPort_, heldSettings_) && port_.isOpen()) return true;
        ws_.CommPort = ws_.CommPort % 4 + 1;
    }
    return false;
}

void BootLoaderLink::abortLink() {
    LinkAborted = true;
    port_.close();
}

// Waits up to limitMs from now for one byte. A byte that is waiting is taken
// even when the limit has just passed.
bool BootLoaderLink::waitForByte(int limitMs, int& value) {
    WaitStartTick = clock_.nowMs();
    while (!LinkAborted) {
        if (port_.bytesWaiting() > 0) {
            auto got = port_.read(1);
            if (!got.empty()) {
                value = got[0];
                return true;
            }
        }
        std::int64_t elapsed = clock_.nowMs() - WaitStartTick;
        if (elapsed > limitMs) {
            abortLink();
            break;
        }
        view_.idle();
        if (!port_.isOpen()) {  // the window was torn down under the wait
            abortLink();
            break;
        }
        std::int64_t left = limitMs - elapsed + 1;
        port_.waitForData(static_cast<int>(std::min<std::int64_t>(left, kWaitSliceMs)));
    }
    return false;
}

bool BootLoaderLink::ReadBoardByte(int& value) {
    return waitForByte(LinkPhase == Phase::Connect ? kReadyWaitMs : kAnswerWaitMs, value);
}

// The identification bytes: each one is waited for as long as any other
// answer, so a board that falls silent half-way cannot hold the window.
bool BootLoaderLink::ReadBoardBytes(std::vector<int>& list, int n) {
    if (static_cast<int>(list.size()) < n + 1) list.resize(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        if (!waitForByte(kAnswerWaitMs, list[static_cast<std::size_t>(i)])) return false;
    }
    return true;
}

void BootLoaderLink::SendBoardByte(int value) {
    if (LinkAborted) return;
    std::uint8_t b = static_cast<std::uint8_t>(value & 0xFF);
    port_.write(&b, 1);
}

void BootLoaderLink::waitUntil(std::int64_t startTick, int ms) {
    for (;;) {
        std::int64_t left = ms - (clock_.nowMs() - startTick);
        if (left <= 0) return;
        view_.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(left, kWaitSliceMs)));
    }
}

void BootLoaderLink::pulseDtr() {
    WaitStartTick = clock_.nowMs();
    port_.setDtr(true);
    waitUntil(WaitStartTick, kResetPulseMs);
    port_.setDtr(false);
}

void BootLoaderLink::Connect() {
    LinkPhase = Phase::Connect;
    LinkAborted = false;
    if (!OpenBoardPort()) {
        view_.showStatus(std::string(NoPortLine) + CRLF + CRLF + connectHint());
        return;
    }
    port_.flushInput();
    if (board_ == BootBoard::Kestrune) pulseDtr();

    int value = 0;
    ReadBoardByte(value);
    if (value != kReady) {
        std::string failure;
        if (LinkAborted) {
            failure = TimeoutLine;
        } else {
            port_.close();
            failure = "Invalid code.";
        }
        view_.showStatus(failure + CRLF + CRLF + connectHint());
        return;
    }

    // Stale bytes go before the request, not after it, so a quick board's
    // identification is never thrown away.
    port_.flushInput();
    SendBoardByte(kRequest);
    std::vector<int> id(4, 0);
    if (!ReadBoardBytes(id, 3)) {
        view_.showStatus(std::string(TimeoutLine) + CRLF + CRLF + connectHint());
        return;
    }

    std::string version = std::to_string(id[2]) + "." + std::to_string(id[3]);
    std::string lines;
    if (board_ == BootBoard::Kestrune) {
        if (id[1] != kKestruneNumber) {
            view_.showStatus("Invalid Device Connected");
            port_.close();
            return;
        }
        lines = "Connected to " + shownName_ + CRLF + "Bootloader Version " + version + CRLF + CRLF;
    } else {
        // The firmware names its model by number: "Dovrin-1".
        lines = "Connected to " + shownName_ + "-" + std::to_string(id[1]) + CRLF + "Firmware Version " + version +
                CRLF + CRLF;
    }
    view_.showStatus(lines + "Bootload request received." + CRLF + "CLICK THE PROGRAM BUTTON." + CRLF);
    port_.close();
}

// Byte `position` (1-based) of the board stream; false past its end.
bool BootLoaderLink::streamByte(int position, int& value) const {
    const std::vector<std::uint8_t>& stream = ws_.LastAssembly.boardStream;
    if (position < 1 || position > static_cast<int>(stream.size())) return false;
    value = stream[static_cast<std::size_t>(position - 1)];
    return true;
}

void BootLoaderLink::setProgressAfter(int position, int length) {
    float ratio = static_cast<float>(position + 1) / static_cast<float>(length);
    int percent = static_cast<int>(ratio * 100.0f);
    view_.setProgress(std::clamp(percent, 0, 100));
}

void BootLoaderLink::Program() {
    LinkPhase = Phase::Download;
    LinkAborted = false;
    if (!OpenBoardPort()) {
        view_.showStatus(std::string(NoPortLine) + CRLF + CRLF + connectHint());
        return;
    }
    port_.flushInput();
    view_.showProgress(true);

    const int length = static_cast<int>(ws_.LastAssembly.boardStream.size());
    auto failed = [&] {
        view_.showStatus(std::string("Error in programming.") + CRLF + connectHint());
        port_.close();
    };

    int p = 1;
    while (!LinkAborted) {
        int mark = 0;
        if (!streamByte(p, mark)) {  // a stream without its end mark
            failed();
            return;
        }
        if (mark == kEndMark) {
            SendBoardByte(kEndMark);
            int answer = -1;
            ReadBoardByte(answer);
            if (answer == kCompleted) {
                view_.showStatus(std::string("Programming completed.") + CRLF + CRLF + runHint());
            } else {
                view_.showStatus(std::string("Error in programming.") + CRLF + connectHint());
            }
            view_.setProgress(100);
            view_.showProgress(false);
            port_.close();
            return;
        }

        int n = 0, checksum = 0;
        if (!streamByte(p + 1, n) || !streamByte(p + 4 + 2 * n, checksum)) {  // a record cut short
            failed();
            return;
        }
        const int last = p + 4 + 2 * n;
        // The record goes out in one write: the board sees the same bytes, and
        // the line is not held up by a system call per byte.
        std::vector<std::uint8_t> record;
        for (int q = p; q <= last; ++q) {
            int b = 0;
            streamByte(q, b);
            record.push_back(static_cast<std::uint8_t>(b & 0xFF));
            if (q != p + 2 && q != p + 3) setProgressAfter(q, length);
        }
        if (!LinkAborted) port_.write(record.data(), record.size());

        int answer = -1;
        ReadBoardByte(answer);
        if (LinkAborted) break;
        if (answer != kAccepted) {
            // The board refused the record: what it holds now is not the
            // program, so the download ends here as a failure.
            failed();
            return;
        }
        view_.showStatus("67 !!!");
        p = last + 1;
    }
    view_.showStatus(std::string(TimeoutLine) + CRLF + connectHint());
}

void BootLoaderLink::Start() {
    WaitStartTick = clock_.nowMs();
    int portNumber = heldPortNumber();
    if (!port_.open(portNumber, heldSettings_) || !port_.isOpen()) {
        view_.showStatus("Comm port " + std::to_string(portNumber) + " could not be opened.");
        return;
    }
    port_.setDtr(true);
    waitUntil(WaitStartTick, kResetPulseMs);
    port_.setDtr(false);
    port_.close();
}

}  // namespace trell
