#pragma once
// A development board's boot loader played on the master end of a
// pseudo-terminal pair; the engine opens the slave end as a serial port.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/serial_port.h"
#include "board/tick_clock.h"

namespace trell::testing {

using Bytes = std::vector<std::uint8_t>;

// Both ends of a pseudo-terminal in raw mode. The slave end stays open here
// too, so the master never sees a hang-up while the engine's port is closed.
struct PtyPair {
    int master = -1, slave = -1;
    std::string slavePath;
    PtyPair() {
        termios t{};
        ::cfmakeraw(&t);
        char name[128] = {};
        if (::openpty(&master, &slave, name, &t, nullptr) == 0) slavePath = name;
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    bool ok() const { return !slavePath.empty(); }

    void send(const Bytes& b) const {
        std::size_t done = 0;
        while (done < b.size()) {
            ssize_t n = ::write(master, b.data() + done, b.size() - done);
            if (n > 0) done += static_cast<std::size_t>(n);
            else {
                pollfd p{master, POLLOUT, 0};
                ::poll(&p, 1, 100);
            }
        }
    }
    // The master's side stops reading: the line towards it is filled, through
    // this pair's own slave end, until it takes no more. Gives the bytes that
    // filled it, all 0.
    std::size_t stopReading() const {
        ::fcntl(slave, F_SETFL, ::fcntl(slave, F_GETFL) | O_NONBLOCK);
        const Bytes block(256, 0);
        std::size_t filled = 0;
        // The kernel moves what was written on into the master's input in the
        // background, which makes room again: full is when the master's input
        // has taken some and a pause neither moves more nor makes room.
        auto masterInput = [this] {
            int n = 0;
            ::ioctl(master, FIONREAD, &n);
            return n;
        };
        bool settled = false;
        while (!settled) {
            const std::size_t before = filled;
            for (std::size_t size : {block.size(), std::size_t{1}}) {  // to the last byte it takes
                for (ssize_t n; (n = ::write(slave, block.data(), size)) > 0;) filled += static_cast<std::size_t>(n);
            }
            const int input = masterInput();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            settled = filled == before && input > 0 && masterInput() == input;
        }
        return filled;
    }
    // Reads until `count` bytes came or `ms` passed.
    Bytes receive(std::size_t count, int ms) const {
        Bytes out;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                std::uint8_t buf[4096];
                ssize_t n = ::read(master, buf, std::min(sizeof buf, count - out.size()));
                if (n > 0) out.insert(out.end(), buf, buf + n);
            }
        }
        return out;
    }
};

// One record of the board stream as the board took it.
struct TakenRecord {
    int count = 0, address = 0;
    Bytes data;
    bool checksumOk = false;
};

// What the simulated boot loader does.
struct BoardScript {
    std::optional<std::uint8_t> ready = 'R';  // sent when the reset is released; none = silent
    Bytes identification = {1, 2, 10};        // after 'A'; fewer than three = falls silent
    // The answer to record k (0-based); none = no answer.
    std::function<std::optional<std::uint8_t>(int)> recordAnswer = [](int) { return std::optional<std::uint8_t>('C'); };
    std::optional<std::uint8_t> endAnswer = 'Z';
    bool startInDownload = false;  // Program without a Connect first
};

class SimBoard {
public:
    SimBoard(PtyPair& pty, BoardScript script) : pty_(pty), script_(std::move(script)) {
        mode_ = script_.startInDownload ? Mode::Record : Mode::Off;
        thread_ = std::thread([this] { run(); });
    }
    ~SimBoard() {
        stop_ = true;
        thread_.join();
    }
    SimBoard(const SimBoard&) = delete;
    SimBoard& operator=(const SimBoard&) = delete;

    // The reset line goes inactive: the boot loader starts and says it is ready.
    void releaseReset() { resetPending_ = true; }

    // Every byte the board has received so far.
    Bytes received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    std::vector<TakenRecord> records() {
        std::lock_guard<std::mutex> lock(mutex_);
        return records_;
    }
    // Waits (a little) until the board has taken `n` bytes.
    Bytes receivedAtLeast(std::size_t n, int ms = 1000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            auto r = received();
            if (r.size() >= n || std::chrono::steady_clock::now() > end) return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    enum class Mode { Off, Request, Record };

    void run() {
        Bytes pending;  // bytes of the record being taken
        while (!stop_) {
            if (resetPending_.exchange(false)) {
                mode_ = Mode::Request;
                pending.clear();
                if (script_.ready) pty_.send({*script_.ready});
            }
            pollfd p{pty_.master, POLLIN, 0};
            if (::poll(&p, 1, 1) <= 0) continue;
            std::uint8_t buf[4096];
            ssize_t n = ::read(pty_.master, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) take(buf[i], pending);
        }
    }

    void take(std::uint8_t b, Bytes& pending) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(b);
        }
        if (mode_ == Mode::Request) {
            if (b == 'A') {
                pty_.send(script_.identification);
                mode_ = Mode::Record;
            }
            return;
        }
        if (mode_ != Mode::Record) return;
        if (pending.empty()) {
            if (b == '.') pending.push_back(b);
            else if (b == ':' && script_.endAnswer) pty_.send({*script_.endAnswer});
            return;
        }
        pending.push_back(b);
        if (pending.size() < 2) return;
        std::size_t full = 5 + 2 * static_cast<std::size_t>(pending[1]);
        if (pending.size() < full) return;
        TakenRecord r;
        r.count = pending[1];
        r.address = pending[2] * 256 + pending[3];
        r.data.assign(pending.begin() + 4, pending.end() - 1);
        unsigned sum = 0;
        for (std::size_t i = 1; i + 1 < pending.size(); ++i) sum += pending[i];
        r.checksumOk = (sum & 0xFF) == pending.back();
        int index;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            records_.push_back(r);
            index = static_cast<int>(records_.size()) - 1;
        }
        pending.clear();
        if (auto a = script_.recordAnswer(index)) pty_.send({*a});
    }

    PtyPair& pty_;
    BoardScript script_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> resetPending_{false};
    std::atomic<Mode> mode_{Mode::Off};
    std::mutex mutex_;
    Bytes received_;
    std::vector<TakenRecord> records_;
    std::thread thread_;
};

// A serial port that passes everything to the real one and tells the test
// when the engine flushes after opening or drops DTR: the moments at which a
// person releases the reset button, or the Kestrune board leaves its reset.
class WatchedPort : public SerialPort {
public:
    WatchedPort(SerialPort& real, TickClock& clock) : real_(real), clock_(clock) {}
    std::function<void()> afterOpeningFlush;
    std::function<void()> afterDtrOff;
    std::vector<std::pair<std::int64_t, bool>> dtrLog;  // (tick, on)
    std::vector<int> opened;                             // port numbers opened
    int opens = 0;

    bool open(int n, const std::string& s) override {
        bool ok = real_.open(n, s);
        if (ok) {
            opened.push_back(n);
            justOpened_ = true;
        }
        return ok;
    }
    void close() override { real_.close(); }
    bool isOpen() const override { return real_.isOpen(); }
    int bytesWaiting() override { return real_.bytesWaiting(); }
    Bytes read(int m) override { return real_.read(m); }
    bool write(const std::uint8_t* d, std::size_t n) override { return real_.write(d, n); }
    using SerialPort::write;
    void flushInput() override {
        real_.flushInput();
        if (justOpened_) {
            justOpened_ = false;
            if (afterOpeningFlush) afterOpeningFlush();
        }
    }
    void setDtr(bool on) override {
        real_.setDtr(on);
        dtrLog.push_back({clock_.nowMs(), on});
        if (!on && afterDtrOff) afterDtrOff();
    }
    bool waitForData(int ms) override { return real_.waitForData(ms); }

private:
    SerialPort& real_;
    TickClock& clock_;
    bool justOpened_ = false;
};

// A clock that moves on by `step` ms at every reading, from any start; it
// lets a test run a seven-second time-out in a fraction of a second.
class SteppingClock : public TickClock {
public:
    explicit SteppingClock(std::int64_t start, std::int64_t step) : now_(start), step_(step) {}
    std::int64_t nowMs() override {
        std::int64_t t = now_;
        now_ += step_;
        last_ = t;
        return t;
    }
    std::int64_t last() const { return last_; }

private:
    std::int64_t now_, step_, last_ = 0;
};

// The board stream for words at consecutive or scattered addresses, built
// from the record format: '.', n, address high, address low, the words high
// byte first, the checksum (n + address bytes + data, mod 256); then ':'.
inline Bytes MakeBoardStream(const std::vector<std::pair<int, int>>& words) {
    Bytes out;
    std::size_t i = 0;
    while (i < words.size()) {
        std::size_t j = i + 1;
        while (j < words.size() && j - i < 10 && words[j].first == words[i].first + static_cast<int>(j - i)) ++j;
        Bytes rec = {static_cast<std::uint8_t>(j - i), static_cast<std::uint8_t>(words[i].first >> 8),
                     static_cast<std::uint8_t>(words[i].first & 0xFF)};
        for (std::size_t k = i; k < j; ++k) {
            rec.push_back(static_cast<std::uint8_t>(words[k].second >> 8));
            rec.push_back(static_cast<std::uint8_t>(words[k].second & 0xFF));
        }
        unsigned sum = 0;
        for (auto b : rec) sum += b;
        out.push_back('.');
        out.insert(out.end(), rec.begin(), rec.end());
        out.push_back(static_cast<std::uint8_t>(sum & 0xFF));
        i = j;
    }
    out.push_back(':');
    return out;
}

}  // namespace trell::testing
