// The Scope's capture: a PIC played on a pseudo-terminal pair, a fake port
// for the line errors, several bytes per notification and a line that stops
// taking the handshake, the boxes' limits and the settings file.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>

#include "support/temp_folder.h"
#include "board/posix_serial_port.h"
#include "board/sim_board.h"
#include "tools/scope/scope_model.h"

using namespace trell;
using namespace trell::scope;
using namespace trell::testing;

namespace {

// Runs the receive side, with the window's timer, until the capture is no
// longer armed or time is up.
void Pump(PosixSerialPort& port, ScopeModel& m, int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (m.captureArmed() && std::chrono::steady_clock::now() < end) {
        port.waitForData(20);
        m.captureTick();
    }
}

struct PtyScope {
    TempFolder folder;
    PtyPair pty;
    PosixSerialPort port;
    ScopeModel m;
    PtyScope() : port({{2, pty.slavePath}}) {
        m.settingsPath = folder.file("save_params.txt");
        m.attachPort(&port);
        m.formLoad(601, 301);
    }
};

TEST(ScopeCapture, BurstStoresEveryByteValueInOrderAndClosesThePort) {
    struct Case {
        const char* lo;
        const char* hi;
        double base, range;
    };
    // Fractions stay: -2.5..2.5 keeps its base, 0..0.4 is not flattened to 0 V.
    for (const Case& c : {Case{"0", "5", 0, 5}, Case{"-2.5", "2.5", -2.5, 5}, Case{"0", "0.4", 0, 0.4}}) {
        PtyScope s;
        ASSERT_TRUE(s.pty.ok());
        s.m.num_samp = "512";
        s.m.min_adc = c.lo;
        s.m.max_adc = c.hi;
        s.m.receive();
        ASSERT_TRUE(s.m.captureArmed()) << s.m.comm_status;
        Bytes burst;
        for (int i = 0; i < 512; ++i) burst.push_back(static_cast<std::uint8_t>((i * 7 + 3) % 256));
        s.pty.send(burst);
        Pump(s.port, s.m);
        EXPECT_EQ(s.m.comm_status, "Completed.");
        EXPECT_FALSE(s.port.isOpen());
        EXPECT_FALSE(s.m.chan_empty[1]);
        EXPECT_EQ(s.m.rx_count, 0);
        EXPECT_FALSE(s.m.progressVisible);
        for (int i = 0; i < 512; ++i)
            ASSERT_DOUBLE_EQ(s.m.sample_data[1][i], c.base + c.range / 256 * burst[i]) << c.lo << " index " << i;
        EXPECT_TRUE(s.pty.receive(1, 50).empty());  // no handshake bytes without the box
    }
}

TEST(ScopeCapture, RangeZeroToFiveGivesTheTableValues) {
    PtyScope s;
    s.m.num_samp = "3";
    s.m.receive();
    s.pty.send({0, 128, 255});
    Pump(s.port, s.m);
    EXPECT_EQ(s.m.sample_data[1][0], 0.0);
    EXPECT_EQ(s.m.sample_data[1][1], 2.5);
    EXPECT_EQ(s.m.sample_data[1][2], 4.98046875);
}

TEST(ScopeCapture, HandshakeOfThreeSamplesIsAnsweredByExactlyFour65s) {
    PtyScope s;
    s.m.num_samp = "3";
    s.m.handshake_check = true;
    std::atomic<bool> stop{false};
    Bytes heard;
    // The PIC sends its next sample only after each "A".
    std::thread pic([&] {
        int sent = 0;
        while (!stop) {
            Bytes got = s.pty.receive(1, 20);
            if (got.empty()) continue;
            heard.insert(heard.end(), got.begin(), got.end());
            if (got[0] == 65 && sent < 3) s.pty.send({static_cast<std::uint8_t>(10 + sent++)});
        }
    });
    s.m.receive();
    Pump(s.port, s.m);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    stop = true;
    pic.join();
    EXPECT_EQ(s.m.comm_status, "Completed.");
    EXPECT_EQ(heard, Bytes({65, 65, 65, 65}));
    EXPECT_EQ(s.m.sample_data[1][2], 5.0 / 256 * 12);
}

TEST(ScopeCapture, BytesWaitingBeforeReceiveAreDiscarded) {
    PtyScope s;
    s.m.num_samp = "2";
    s.pty.send({200, 201, 202});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.m.receive();
    EXPECT_EQ(s.port.bytesWaiting(), 0);
    s.pty.send({4, 8});
    Pump(s.port, s.m);
    EXPECT_EQ(s.m.comm_status, "Completed.");
    EXPECT_EQ(s.m.sample_data[1][0], 5.0 / 256 * 4);
    EXPECT_EQ(s.m.sample_data[1][1], 5.0 / 256 * 8);
}

// A port whose bytes and line errors the test hands in.
class FakePort : public SerialPort {
public:
    bool openResult = true;
    int openedNumber = 0;
    std::string openedSettings;
    std::deque<std::uint8_t> waiting;
    Bytes written;
    bool open(int n, const std::string& settings) override {
        if (!openResult) return false;
        openedNumber = n;
        openedSettings = settings;
        open_ = true;
        return true;
    }
    void close() override {
        open_ = false;
        queued.clear();
    }
    bool isOpen() const override { return open_; }
    int bytesWaiting() override { return static_cast<int>(waiting.size()); }
    std::vector<std::uint8_t> read(int maxBytes) override {
        std::vector<std::uint8_t> out;
        while (maxBytes-- > 0 && !waiting.empty()) {
            out.push_back(waiting.front());
            waiting.pop_front();
        }
        return out;
    }
    bool write(const std::uint8_t* data, std::size_t size) override {
        written.insert(written.end(), data, data + size);
        return open_;
    }
    using SerialPort::write;
    // While the line takes nothing, what is sent stays queued here.
    bool lineTakes = true;
    Bytes queued;
    bool send(const std::uint8_t* data, std::size_t size) override {
        if (!open_) return false;
        Bytes& to = lineTakes ? written : queued;
        to.insert(to.end(), data, data + size);
        return true;
    }
    int bytesToWrite() override { return static_cast<int>(queued.size()); }
    void lineResumes() {
        written.insert(written.end(), queued.begin(), queued.end());
        queued.clear();
        lineTakes = true;
    }
    void flushInput() override { waiting.clear(); }
    void setDtr(bool) override {}
    bool waitForData(int) override { return !waiting.empty(); }
    // Several bytes under one notification, as QSerialPort brings them.
    void arrive(const Bytes& bytes) {
        waiting.insert(waiting.end(), bytes.begin(), bytes.end());
        notifyReceived();
    }
    void fault(LineError e) { notifyError(e); }

private:
    bool open_ = false;
};

struct HandClock : TickClock {
    std::int64_t t = 5000;
    std::int64_t nowMs() override { return t; }
};

struct FakeScope {
    TempFolder folder;
    FakePort port;
    HandClock clock;
    ScopeModel m;
    FakeScope() {
        m.settingsPath = folder.file("save_params.txt");
        m.attachPort(&port);
        m.setClock(&clock);
        m.formLoad(601, 301);
    }
    // Time passes with the window's timer running.
    void wait(int ms) {
        clock.t += ms;
        m.captureTick();
    }
};

TEST(ScopeCapture, SeveralBytesInOneNotificationAreEachTaken) {
    FakeScope s;
    s.m.num_samp = "4";
    s.m.handshake_check = true;
    s.m.receive();
    EXPECT_EQ(s.port.openedNumber, 2);
    EXPECT_EQ(s.port.openedSettings, "19200,N,8,1");
    s.port.arrive({1, 2, 3, 4});
    EXPECT_EQ(s.m.comm_status, "Completed.");
    EXPECT_EQ(s.port.written, Bytes(5, 65));
    EXPECT_EQ(s.m.sample_data[1][3], 5.0 / 256 * 4);
}

TEST(ScopeCapture, OverrunAndOverflowStopTheCaptureAndKeepTheCount) {
    for (auto [error, word] : {std::pair{SerialPort::LineError::Overrun, "overrun"},
                               std::pair{SerialPort::LineError::Overflow, "overflow"}}) {
        FakeScope s;
        s.m.receive();  // 500 samples
        s.port.arrive(Bytes(100, 7));
        EXPECT_EQ(s.m.comm_status, "Sample 100");
        s.port.fault(error);
        EXPECT_EQ(s.m.comm_status, word);
        EXPECT_FALSE(s.port.isOpen());
        EXPECT_EQ(s.m.rx_count, 100);
        s.m.receive();
        s.port.arrive({9});
        EXPECT_EQ(s.m.comm_status, "Sample 101");
        EXPECT_EQ(s.m.sample_data[1][100], 5.0 / 256 * 9);
        EXPECT_EQ(s.m.progress, 20);
    }
}

// The board at the other end of the line closes it during a capture.
TEST(ScopeCapture, AHangUpEndsTheCaptureAndTheNextReceiveOpensThePortAgain) {
    PtyScope s;
    ASSERT_TRUE(s.pty.ok());
    s.m.num_samp = "4096";
    s.m.receive();
    ASSERT_TRUE(s.m.captureArmed());
    s.pty.send(Bytes(1200, 7));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (s.m.rx_count < 1200 && std::chrono::steady_clock::now() < end) s.port.waitForData(20);
    ASSERT_EQ(s.m.rx_count, 1200);
    ::close(s.pty.master);
    s.pty.master = -1;
    Pump(s.port, s.m, 1000);
    EXPECT_EQ(s.m.comm_status, "The port closed during the capture: 1,200 of 4,096 samples.");
    EXPECT_FALSE(s.port.isOpen());
    EXPECT_FALSE(s.m.progressVisible);

    // A new line under the same number: Receive opens it and goes on counting.
    PtyPair next;
    ASSERT_TRUE(next.ok());
    s.port.setDevice(2, next.slavePath);
    s.m.receive();
    ASSERT_TRUE(s.m.captureArmed()) << s.m.comm_status;
    next.send(Bytes(4096 - 1200, 9));
    Pump(s.port, s.m);
    EXPECT_EQ(s.m.comm_status, "Completed.");
}

// The PIC sends its last bytes and hangs up at once, while the Scope is
// still taking the first of them: the line loses what it still holds at the
// hang-up, so every byte that was waiting is read before any is taken.
TEST(ScopeCapture, BytesWaitingWhenThePeerHangsUpAreStored) {
    PtyScope s;
    ASSERT_TRUE(s.pty.ok());
    s.m.receive();  // 500 samples
    ASSERT_TRUE(s.m.captureArmed());
    const Bytes last = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.pty.send(last);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (s.port.bytesWaiting() < 10 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(s.port.bytesWaiting(), 10);
    // The hang-up comes as the first byte is drawn.
    s.m.changed = [&](bool) {
        if (s.pty.master < 0) return;
        ::close(s.pty.master);
        s.pty.master = -1;
    };
    Pump(s.port, s.m, 1000);
    EXPECT_EQ(s.m.comm_status, "The port closed during the capture: 10 of 500 samples.");
    EXPECT_FALSE(s.port.isOpen());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.m.sample_data[1][i], 5.0 / 256 * last[i]) << i;
}

// A port that tells of a hang-up while bytes still wait in it: they are
// samples, stored before the capture ends; bytes that complete the capture
// leave it completed.
TEST(ScopeCapture, AHangUpTakesTheBytesStillWaitingFirst) {
    FakeScope s;
    s.m.receive();  // 500 samples
    s.port.arrive({1, 2});
    s.port.waiting = {3, 4, 5};
    s.port.fault(SerialPort::LineError::HangUp);
    EXPECT_EQ(s.m.comm_status, "The port closed during the capture: 5 of 500 samples.");
    EXPECT_FALSE(s.port.isOpen());
    EXPECT_EQ(s.m.sample_data[1][4], 5.0 / 256 * 5);

    FakeScope full;
    full.m.num_samp = "3";
    full.m.receive();
    full.port.waiting = {7, 8, 9, 10};
    full.port.fault(SerialPort::LineError::HangUp);
    EXPECT_EQ(full.m.comm_status, "Completed.");
    EXPECT_FALSE(full.m.chan_empty[1]);
    EXPECT_EQ(full.m.sample_data[1][2], 5.0 / 256 * 9);
}

TEST(ScopeCapture, FirstByteShowsSampleOneAtIndexZero) {
    FakeScope s;
    s.m.receive();
    EXPECT_TRUE(s.m.progressVisible);
    EXPECT_EQ(s.m.progress, 0);
    s.port.arrive({64});
    EXPECT_EQ(s.m.comm_status, "Sample 1");
    EXPECT_EQ(s.m.sample_data[1][0], 1.25);
}

TEST(ScopeCapture, BoxesAreLimited) {
    struct Case {
        const char *box, *text, *shown;
        int count, rate;
    };
    const Case cases[] = {
        {"num_samp", "0", "1", 1, 1000},
        {"num_samp", "abc", "1", 1, 1000},
        {"num_samp", "0.5", "1", 1, 1000},  // rounds to 0
        {"num_samp", "30000", "20001", 20001, 1000},  // never past the store
        {"num_samp", "2.5", "2.5", 2, 1000},
        {"hz_sec", "20000", "10000", 500, 10000},
        {"hz_sec", "1.5", "1.5", 500, 2},
    };
    for (const Case& c : cases) {
        FakeScope s;
        std::string& box = std::string(c.box) == "num_samp" ? s.m.num_samp : s.m.hz_sec;
        box = c.text;
        s.m.receive();
        EXPECT_EQ(box, c.shown) << c.box << " " << c.text;
        EXPECT_EQ(s.m.num_samples, c.count) << c.text;
        EXPECT_EQ(s.m.samp_rate, c.rate) << c.text;
        EXPECT_TRUE(s.m.captureArmed());
    }
}

TEST(ScopeCapture, ARateBelowOneIsRefusedInTheStatusLine) {
    for (const char* rate : {"0", "0.5", "-3", "x"}) {
        FakeScope s;
        s.m.num_samples = 7;
        s.m.samp_rate = 1000;
        s.m.hz_sec = rate;
        s.m.receive();
        EXPECT_EQ(s.m.comm_status, "Samp/s must be 1 or more.") << rate;
        EXPECT_FALSE(s.port.isOpen());
        EXPECT_EQ(s.m.samp_rate, 1000);
        EXPECT_EQ(s.m.num_samples, 7);
    }
}

TEST(ScopeCapture, PortAndVoltageBoxesAreLimited) {
    struct Case {
        const char *port, *portShown;
        int opened;
        const char *lo, *hi, *loShown, *hiShown;
    };
    const Case cases[] = {
        {"7", "4", 4, "0", "5", "0", "5"},
        {"0", "1", 1, "-20", "20", "-15", "15"},
        {"3", "3", 3, "16", "5", "14.9", "15.1"},
        {"2", "2", 2, "1", "1", "1", "1.2"},
    };
    for (const Case& c : cases) {
        FakeScope s;
        s.m.comm_port = c.port;
        s.m.min_adc = c.lo;
        s.m.max_adc = c.hi;
        s.m.receive();
        EXPECT_EQ(s.m.comm_port, c.portShown);
        EXPECT_EQ(s.port.openedNumber, c.opened);
        EXPECT_EQ(s.m.min_adc, c.loShown) << c.lo;
        EXPECT_EQ(s.m.max_adc, c.hiShown) << c.hi;
    }
}

TEST(ScopeCapture, APortThatCannotBeOpenedIsToldAndStaysIdle) {
    FakeScope s;
    s.port.openResult = false;
    s.m.comm_port = "3";
    s.m.receive();
    EXPECT_EQ(s.m.comm_status, "Comm port 3 cannot be opened.");
    EXPECT_FALSE(s.m.captureArmed());
    EXPECT_FALSE(s.m.progressVisible);
    EXPECT_EQ(s.m.num_samples, 0);

    FakeScope half;  // 2.5 names no port
    half.m.comm_port = "2.5";
    half.m.receive();
    EXPECT_EQ(half.m.comm_status, "Comm port 2.5 cannot be opened.");
    EXPECT_EQ(half.port.openedNumber, 0);
}

TEST(ScopeCapture, AReceiveThatOpensItsPortNoLongerShowsTheEarlierFailure) {
    FakeScope s;
    s.port.openResult = false;
    s.m.receive();
    EXPECT_EQ(s.m.comm_status, "Comm port 2 cannot be opened.");
    s.port.openResult = true;
    s.m.comm_port = "1";
    s.m.receive();
    EXPECT_EQ(s.port.openedNumber, 1);
    EXPECT_EQ(s.m.comm_status, "");  // nothing yet to show
    s.port.arrive(Bytes(100, 7));
    s.port.fault(SerialPort::LineError::Overrun);
    EXPECT_EQ(s.m.comm_status, "overrun");
    s.m.receive();
    EXPECT_EQ(s.m.comm_status, "Sample 100");  // the kept count is the progress
}

TEST(ScopeCapture, ReceiveWhileArmedKeepsThePortAndSendsTheHandshakeAgain) {
    FakeScope s;
    s.m.handshake_check = true;
    s.m.receive();
    s.port.arrive({1, 2});
    s.port.openResult = false;  // a second open would fail: it must not be tried
    s.port.waiting = {5, 5};
    s.m.receive();
    EXPECT_TRUE(s.m.captureArmed());
    EXPECT_EQ(s.port.bytesWaiting(), 0);
    EXPECT_EQ(s.port.written, Bytes(4, 65));
    s.port.arrive({3});
    EXPECT_EQ(s.m.comm_status, "Sample 3");
}

// --- the handshake's way out --------------------------------------------------------

TEST(ScopeHandshake, ALineThatStopsTakingItEndsTheCaptureAfterOneSecond) {
    FakeScope s;
    s.m.num_samp = "20001";
    s.m.handshake_check = true;
    s.m.receive();
    s.port.arrive(Bytes(400, 7));
    EXPECT_EQ(s.port.written, Bytes(401, 65));
    s.port.lineTakes = false;
    s.port.arrive({9});  // its handshake stays in the port
    EXPECT_EQ(s.m.comm_status, "Sample 401");
    s.wait(999);
    EXPECT_TRUE(s.m.captureArmed());
    EXPECT_TRUE(s.m.handshakeQueued());
    s.wait(1);
    EXPECT_EQ(s.m.comm_status, "The line stopped taking the handshake: 401 of 20001 samples.");
    EXPECT_FALSE(s.port.isOpen());
    EXPECT_FALSE(s.m.progressVisible);
    EXPECT_EQ(s.m.sample_data[1][400], 5.0 / 256 * 9);

    // As after a line fault the count is kept: the next Receive goes on from it.
    s.port.lineResumes();
    s.m.receive();
    EXPECT_TRUE(s.m.captureArmed());
    EXPECT_EQ(s.m.comm_status, "Sample 401");
}

TEST(ScopeHandshake, AByteStillLeavingIsNotStuckAndTheWaitStartsAtItsOwnByte) {
    FakeScope s;
    s.m.num_samp = "100";
    s.m.handshake_check = true;
    s.port.lineTakes = false;
    s.m.receive();
    s.wait(900);
    s.port.lineResumes();  // the "A" of the arming left after 0.9 s
    s.wait(900);
    s.port.lineTakes = false;
    s.port.arrive({1});
    s.wait(999);  // 1.8 s after Receive, but this byte has waited less than a second
    EXPECT_EQ(s.m.comm_status, "Sample 1");
    s.wait(1);
    EXPECT_EQ(s.m.comm_status, "The line stopped taking the handshake: 1 of 100 samples.");
}

TEST(ScopeHandshake, TheLastHandshakeLeavesBeforeThePortCloses) {
    struct Case {
        bool leaves;  // the line takes the last byte again within the second
        const char* status;
    };
    for (const Case& c : {Case{true, "Completed."},
                          Case{false, "The line stopped taking the handshake: 3 of 3 samples."}}) {
        FakeScope s;
        s.m.num_samp = "3";
        s.m.handshake_check = true;
        s.m.receive();
        s.port.arrive({1, 2});
        s.port.lineTakes = false;
        s.port.arrive({3});
        EXPECT_EQ(s.m.comm_status, "Completed.");
        EXPECT_FALSE(s.m.chan_empty[1]);
        EXPECT_TRUE(s.port.isOpen());  // the last "A" is still in the port
        EXPECT_FALSE(s.m.captureArmed());
        s.port.arrive({200});  // a byte after the capture is no sample
        EXPECT_EQ(s.m.sample_data[1][0], 5.0 / 256 * 1);
        s.wait(500);
        EXPECT_TRUE(s.port.isOpen());
        if (c.leaves) s.port.lineResumes();
        s.wait(500);
        EXPECT_FALSE(s.port.isOpen());
        EXPECT_EQ(s.m.comm_status, c.status);
        EXPECT_EQ(s.port.written, Bytes(c.leaves ? 4 : 3, 65));
    }
}

TEST(ScopeHandshake, ReceiveWhileTheLastHandshakeLeavesKeepsThePortAndItsQueue) {
    FakeScope s;
    s.m.num_samp = "1";
    s.m.handshake_check = true;
    s.m.receive();
    s.port.lineTakes = false;
    s.port.arrive({1});
    ASSERT_TRUE(s.port.isOpen());
    EXPECT_FALSE(s.m.readConfigClicked());  // the logger waits for the port
    EXPECT_EQ(s.m.comm_status, "Port busy: the capture's last handshake is still leaving; Read config was not started.");
    s.port.openResult = false;  // a second open would fail: it must not be tried
    s.m.receive();
    EXPECT_TRUE(s.m.captureArmed());
    EXPECT_EQ(s.m.comm_status, "");
    EXPECT_EQ(s.port.queued, Bytes(2, 65));  // the last "A" and the new one, in order
    s.port.lineResumes();
    s.port.arrive({2});
    EXPECT_EQ(s.m.comm_status, "Completed.");
    EXPECT_FALSE(s.port.isOpen());
}

// The PIC on the other end of a pseudo-terminal stops reading: its side of the
// line fills and the Scope's next "A" cannot leave.
TEST(ScopeHandshake, APicThatStopsReadingEndsTheCaptureOnAPseudoTerminal) {
    PtyScope s;
    ASSERT_TRUE(s.pty.ok());
    s.m.num_samp = "20001";
    s.m.handshake_check = true;
    s.m.receive();
    s.pty.send(Bytes(5, 7));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.m.rx_count < 5 && std::chrono::steady_clock::now() < end) s.port.waitForData(20);
    ASSERT_EQ(s.m.rx_count, 5);
    ASSERT_GT(s.pty.stopReading(), 0u);
    s.pty.send({9});
    Pump(s.port, s.m, 10000);  // one second, with a generous bound
    EXPECT_EQ(s.m.comm_status, "The line stopped taking the handshake: 6 of 20001 samples.");
    EXPECT_FALSE(s.port.isOpen());
}

TEST(ScopeHandshake, TheLastHandshakeReachesAPicThatReadsAgainOnAPseudoTerminal) {
    PtyScope s;
    ASSERT_TRUE(s.pty.ok());
    HandClock clock;  // no second passes: the PIC reads whenever the test lets it
    s.m.setClock(&clock);
    s.m.num_samp = "3";
    s.m.handshake_check = true;
    s.m.receive();
    s.pty.send({1, 2});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (s.m.rx_count < 2 && std::chrono::steady_clock::now() < end) s.port.waitForData(20);
    ASSERT_EQ(s.m.rx_count, 2);
    const std::size_t filled = s.pty.stopReading();
    s.pty.send({3});
    Pump(s.port, s.m);
    EXPECT_EQ(s.m.comm_status, "Completed.");
    EXPECT_TRUE(s.port.isOpen());
    // The PIC reads again: the three "A"s before the filling, the filling, the last "A".
    Bytes heard = s.pty.receive(3 + filled, 5000);
    s.m.captureTick();
    const Bytes last = s.pty.receive(1, 1000);
    heard.insert(heard.end(), last.begin(), last.end());
    ASSERT_EQ(heard.size(), 3 + filled + 1);
    EXPECT_EQ(Bytes(heard.begin(), heard.begin() + 3), Bytes(3, 65));
    EXPECT_EQ(heard.back(), 65);
    EXPECT_FALSE(s.port.isOpen());
    EXPECT_EQ(s.m.comm_status, "Completed.");
}

// --- settings file ---------------------------------------------------------------

TEST(ScopeSettings, ReceiveWritesTheBoxesInTheirExactForm) {
    FakeScope s;
    s.m.hz_sec = " 2000";
    s.m.num_samp = "100";
    s.m.min_adc = "-1.5";
    s.m.max_adc = "2.5";
    s.m.comm_port = "3";
    s.m.handshake_check = true;
    s.m.receive();
    EXPECT_EQ(ReadBytes(s.m.settingsPath), "$1params\r\n 2000\r\n100\r\n-1.5\r\n2.5\r\n3\r\n 1 \r\n");
    s.m.handshake_check = false;
    EXPECT_TRUE(s.m.saveSettings());
    EXPECT_EQ(ReadBytes(s.m.settingsPath), "$1params\r\n 2000\r\n100\r\n-1.5\r\n2.5\r\n3\r\n 0 \r\n");
}

TEST(ScopeSettings, LoadReadsWhatIsThereAndKeepsTheRest) {
    struct Case {
        const char* file;  // nullptr: no file
        const char *hz, *num, *lo, *hi, *port;
        bool handshake;
    };
    const Case cases[] = {
        {nullptr, "1000", "500", "0", "5", "2", false},
        {"$1params\r\n2000\r\n100\r\n-1\r\n3\r\n4\r\n 1 \r\n", "2000", "100", "-1", "3", "4", true},
        {"$1params\r\n2000\r\n100\r\n", "2000", "100", "0", "5", "2", false},
        {"$1params\r\n 2000 \r\n100\r\n0\r\n5\r\n1\r\nyes\r\n", "2000", "100", "0", "5", "1", false},
        // A decimal comma splits an item in two: the items after it shift and
        // the last one no longer fits the check box.
        {"$1params\r\n1000\r\n500\r\n0,5\r\n5\r\n2\r\n 0 \r\n", "1000", "500", "0", "5", "5", false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        ScopeModel m;
        m.settingsPath = folder.file("save_params.txt");
        if (c.file) WriteBytes(m.settingsPath, c.file);
        m.formLoad(601, 301);
        EXPECT_EQ(m.comm_status, "Ready.");
        EXPECT_EQ(m.hz_sec, c.hz) << (c.file ? c.file : "none");
        EXPECT_EQ(m.num_samp, c.num);
        EXPECT_EQ(m.min_adc, c.lo);
        EXPECT_EQ(m.max_adc, c.hi);
        EXPECT_EQ(m.comm_port, c.port);
        EXPECT_EQ(m.handshake_check, c.handshake);
    }
}

TEST(ScopeSettings, LoadKeepsTheSamplesOfAnEarlierCapture) {
    FakeScope s;
    s.m.num_samp = "2";
    s.m.receive();
    s.port.arrive({10, 20});
    s.m.formLoad(601, 301);
    EXPECT_EQ(s.m.num_samples, 2);
    EXPECT_EQ(s.m.sample_data[1][1], 5.0 / 256 * 20);
    EXPECT_TRUE(s.m.chan_empty[1]);  // not drawn until the next capture or Open
}

}  // namespace
