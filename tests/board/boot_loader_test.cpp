// The boot-loader protocol against a simulated board on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "board/boot_loader.h"
#include "board/posix_serial_port.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "sim_board.h"

using namespace trell;
using namespace trell::testing;

namespace {

const std::string DovrinHint =
    "To establish link hold the reset button and click Connect.\r\nThen release the reset button.";
const std::string KestruneHint = "Click Connect to establish link.";

struct RecordingView : BoardLinkView {
    std::vector<std::string> statuses;
    std::vector<int> progress;
    // Starts as true, so a false seen later proves that the link hid the bar.
    bool progressVisible = true;
    void showStatus(const std::string& t) override { statuses.push_back(t); }
    void setProgress(int p) override { progress.push_back(p); }
    void showProgress(bool v) override { progressVisible = v; }
    std::string last() const { return statuses.empty() ? "" : statuses.back(); }
};

// The engine opens the pseudo-terminal as Comm port 3; ports 1, 2 and 4 are
// missing, so every operation also runs the port search.
struct BootLoaderTest : ::testing::Test {
    PtyPair pty;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    PosixSerialPort real;
    SteadyTickClock steady;
    RecordingView view;

    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        real.setDevice(3, pty.slavePath);
        // Port 2 leads nowhere, so the first open fails and the search has to go on to port 3.
        ws.CommPort = 2;
    }
    void setStream(const Bytes& b) {
        ws.LastAssembly.boardStream = b;
    }
    // A link whose port tells the board when its reset is released: on the
    // Kestrune board when DTR drops, on Dovrin-1 when the person lets go of
    // the reset button, just after Connect has opened the port.
    struct Rig {
        WatchedPort port;
        BootLoaderLink link;
        // True from connect() until the port's opening flush; without it the hook would release
        // the board again at later openings, such as Program's.
        bool holdingReset = false;
        // The hooks keep references to sim and to this rig, so the board has to be created first
        // and outlive the rig, and the rig must stay where it was built. A shownName left empty
        // gives the protocol's own board name in the messages.
        Rig(BootLoaderTest& t, BootBoard board, TickClock& clock, SimBoard& sim, std::string shownName = {})
            : port(t.real, clock), link(t.ws, board, port, clock, t.view, std::move(shownName)) {
            if (board == BootBoard::Kestrune) {
                port.afterDtrOff = [&sim] { sim.releaseReset(); };
            } else {
                // The release comes after the flush, because bytes the board sent before it would
                // be thrown away and Connect would wait in vain.
                port.afterOpeningFlush = [this, &sim] {
                    if (holdingReset) sim.releaseReset();
                    holdingReset = false;
                };
            }
        }
        void connect() {
            holdingReset = true;
            link.Connect();
        }
    };
};

std::vector<std::pair<int, int>> WordRun(int from, int count, int firstWord = 0x2800) {
    std::vector<std::pair<int, int>> w;
    // Steps of 0x0107 change both bytes from one word to the next, so a swapped, lost or repeated
    // word shows up; the mask keeps 14 bits. After 0x3FFF comes 0x4106 & 0x3FFF = 0x0106.
    for (int i = 0; i < count; ++i) w.push_back({from + i, (firstWord + i * 0x0107) & 0x3FFF});
    return w;
}

// The protocol tests build their streams with MakeBoardStream, so the helper itself is held to
// known bytes.
TEST(BoardStreamHelper, MatchesTheWorkedExample) {
    EXPECT_EQ(MakeBoardStream({{0, 0x2805}, {1, 0x3000}}),
              (Bytes{0x2E, 0x02, 0x00, 0x00, 0x28, 0x05, 0x30, 0x00, 0x5F, 0x3A}));
    EXPECT_EQ(MakeBoardStream({}), Bytes{0x3A});
    EXPECT_EQ(MakeBoardStream(WordRun(0, 8192)).size(), 20485u);
}

// Runs the two steps in the order a person uses. The gap between address 28 and 0x100 gives four
// records: 10, 10 and 5 words from 4, 14 and 24, then 3 words from 0x100.
TEST_F(BootLoaderTest, DovrinConnectThenProgramDeliversTheStream) {
    auto words = WordRun(4, 25);
    auto tail = WordRun(0x100, 3, 0x3FFF);
    words.insert(words.end(), tail.begin(), tail.end());
    Bytes stream = MakeBoardStream(words);
    setStream(stream);
    SimBoard board(pty, {});
    Rig rig(*this, BootBoard::Dovrin1, steady, board);

    rig.connect();
    EXPECT_EQ(view.last(),
              "Connected to Dovrin-1\r\nFirmware Version 2.10\r\n\r\nBootload request received.\r\n"
              "CLICK THE PROGRAM BUTTON.\r\n");
    EXPECT_EQ(ws.CommPort, 3);  // the search moved on from 2
    EXPECT_FALSE(real.isOpen());

    rig.link.Program();
    EXPECT_EQ(view.last(), "Programming completed.\r\n\r\nReset the Dovrin device to run the program.");
    // The link sends 'A' while connecting, ahead of the stream; a board that starts in download
    // mode, as in tests below, gets the stream alone.
    Bytes expected = {'A'};
    expected.insert(expected.end(), stream.begin(), stream.end());
    EXPECT_EQ(board.receivedAtLeast(expected.size()), expected);
    auto records = board.records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].address, 4);
    EXPECT_EQ(records[1].address, 14);
    EXPECT_EQ(records[2].count, 5);
    EXPECT_EQ(records[3].address, 0x100);
    for (auto& r : records) EXPECT_TRUE(r.checksumOk);
    EXPECT_EQ(view.progress.back(), 100);
    EXPECT_FALSE(view.progressVisible);
    EXPECT_FALSE(real.isOpen());
    // One opening for each operation: the failed try on port 2 is not in the list, and Program
    // starts at port 3, which Connect left in CommPort.
    EXPECT_EQ(rig.port.opened, (std::vector<int>{3, 3}));
}

// The count q starts at 1 here: the mark shows 20, the word count 30, the four word bytes 60 to 90
// and the checksum 100, before the end sets 100 once more.
TEST_F(BootLoaderTest, ProgressFollowsTheBytesSent) {
    setStream(MakeBoardStream({{0, 0x2805}, {1, 0x3000}}));  // 10 bytes
    SimBoard board(pty, {.startInDownload = true});
    Rig rig(*this, BootBoard::Dovrin1, steady, board);
    rig.link.Program();
    // After byte q the bar shows int((q + 1) / 10 * 100); the address bytes
    // (q = 3, 4) show nothing; the end sets 100.
    EXPECT_EQ(view.progress, (std::vector<int>{20, 30, 60, 70, 80, 90, 100, 100}));
    // 67 is the character code of 'C', the answer that accepts a record; there is one record, so
    // the text appears once.
    EXPECT_EQ(view.statuses, (std::vector<std::string>{
                                 "67 !!!", "Programming completed.\r\n\r\nReset the Dovrin device to run the program."}));
}

// The identification holds the board number, then the two parts of the version: 200 is accepted as
// Kestrune with version 1.3, and 7 is refused.
TEST_F(BootLoaderTest, KestruneConnectPulsesDtrAndChecksTheBoardNumber) {
    struct Case {
        std::uint8_t number;
        std::string status;
    } cases[] = {
        {200, "Connected to Kestrune\r\nBootloader Version 1.3\r\n\r\nBootload request received.\r\n"
              "CLICK THE PROGRAM BUTTON.\r\n"},
        {7, "Invalid Device Connected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Each reading moves this clock on by 100, so a time limit passes after a number of
        // readings rather than in real time.
        SteppingClock clock(1000, 100);
        SimBoard board(pty, {.identification = {c.number, 1, 3}});
        Rig rig(*this, BootBoard::Kestrune, clock, board);
        view.statuses.clear();
        rig.connect();
        EXPECT_EQ(view.last(), c.status);
        // The log pairs a time with the new DTR state: on, then off at least 1000 ms later. The
        // upper bound leaves room for extra readings of the 100 ms clock.
        ASSERT_EQ(rig.port.dtrLog.size(), 2u);
        EXPECT_TRUE(rig.port.dtrLog[0].second);
        EXPECT_FALSE(rig.port.dtrLog[1].second);
        EXPECT_GE(rig.port.dtrLog[1].first - rig.port.dtrLog[0].first, 1000);
        EXPECT_LT(rig.port.dtrLog[1].first - rig.port.dtrLog[0].first, 1300);
        EXPECT_FALSE(real.isOpen());
    }
}

// A board that speaks another board's protocol is named as itself in the
// window, from its row's link name.
TEST_F(BootLoaderTest, ABoardSharingAProtocolShowsItsOwnName) {
    // On the Dovrin-1 protocol the first identification byte follows the name as a number, so 2
    // gives Arlo-2; the Kestrune protocol shows the name as it is.
    const struct {
        BootBoard protocol;
        Bytes identification;
        const char* connected;
    } cases[] = {
        {BootBoard::Kestrune, {200, 1, 3}, "Connected to Arlo\r\nBootloader Version 1.3\r\n\r\n"},
        {BootBoard::Dovrin1, {2, 2, 10}, "Connected to Arlo-2\r\nFirmware Version 2.10\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connected);
        setStream(MakeBoardStream(WordRun(0, 4)));
        SteppingClock clock(1000, 100);
        SimBoard board(pty, {.identification = c.identification});
        Rig rig(*this, c.protocol, clock, board, "Arlo");
        rig.connect();
        EXPECT_EQ(view.last(), std::string(c.connected) + "Bootload request received.\r\nCLICK THE PROGRAM BUTTON.\r\n");
        if (c.protocol == BootBoard::Dovrin1) {
            EXPECT_EQ(rig.link.runHint(), "Reset the Arlo device to run the program.");
        }
    }
}

// Each case has to end with a single message, made of the reason and the hint of its board, and
// with the port closed. Clock steps of 500 ms get through a wait limit without real waiting.
TEST_F(BootLoaderTest, ConnectFailures) {
    struct Case {
        const char* name;
        BootBoard board;
        BoardScript script;
        std::string status;
    } cases[] = {
        {"no ready byte", BootBoard::Dovrin1, {.ready = std::nullopt}, "Timeout occured.\r\n\r\n" + DovrinHint},
        {"no ready byte", BootBoard::Kestrune, {.ready = std::nullopt}, "Timeout occured.\r\n\r\n" + KestruneHint},
        {"wrong ready byte", BootBoard::Dovrin1, {.ready = 'X'}, "Invalid code.\r\n\r\n" + DovrinHint},
        {"wrong ready byte", BootBoard::Kestrune, {.ready = 0}, "Invalid code.\r\n\r\n" + KestruneHint},
        // The identification stops after one byte: the wait ends all the same.
        {"silent after one id byte", BootBoard::Dovrin1, {.identification = {1}},
         "Timeout occured.\r\n\r\n" + DovrinHint},
        {"no identification", BootBoard::Kestrune, {.identification = {}}, "Timeout occured.\r\n\r\n" + KestruneHint},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SteppingClock clock(0, 500);
        SimBoard board(pty, c.script);
        Rig rig(*this, c.board, clock, board);
        view.statuses.clear();
        rig.connect();
        EXPECT_EQ(view.statuses, std::vector<std::string>{c.status});
        EXPECT_FALSE(real.isOpen());
    }
}

// Measured on the real clock: one second is well under the 7000 ms wait for the ready byte, so the
// failure cannot come from the time limit.
TEST_F(BootLoaderTest, WrongReadyByteEndsAtOnce) {
    SimBoard board(pty, {.ready = 'X'});
    Rig rig(*this, BootBoard::Dovrin1, steady, board);
    auto start = std::chrono::steady_clock::now();
    rig.connect();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(view.last(), "Invalid code.\r\n\r\n" + DovrinHint);
}

// Time limits are differences of a 64-bit steady count: a wait that spans
// the point where a 32-bit millisecond counter would wrap ends exactly when
// its limit has passed, neither at once nor never.
TEST_F(BootLoaderTest, TimeLimitsHoldAcrossA32BitWrap) {
    struct Case {
        std::int64_t start;
        BoardScript script;
        // Limit of the wait under test in ms; it also picks the operation, 7000 for Connect and
        // 3000 for Program.
        int limit;
    } cases[] = {
        {0xFFFFFFFFLL - 3000, {.ready = std::nullopt}, 7000},
        {0xFFFFFFFFLL - 1000, {.recordAnswer = [](int) { return std::nullopt; }, .startInDownload = true}, 3000},
    };
    setStream(MakeBoardStream({{0, 1}}));
    for (auto& c : cases) {
        SCOPED_TRACE(c.limit);
        // Starting 3000 or 1000 ms short of 0xFFFFFFFF puts the wrap inside the wait. The step of
        // 250 divides both limits, so one reading falls exactly on the limit and the one after it
        // ends the wait, at 7250 or 3250 ms.
        SteppingClock clock(c.start, 250);
        SimBoard board(pty, c.script);
        Rig rig(*this, BootBoard::Dovrin1, clock, board);
        if (c.limit == 7000) rig.connect();
        else rig.link.Program();
        EXPECT_TRUE(rig.link.LinkAborted);
        // 7000 ms (3000 ms) is not yet more than the limit; the next reading is.
        EXPECT_EQ(clock.last() - rig.link.WaitStartTick, c.limit + 250);
    }
}

// Full records take 5 + 2 * 10 = 25 bytes, so a stop at the second or third record leaves 50 or 75
// bytes sent. The whole stream is 3 * 25 + 15 + 1 = 91 bytes.
TEST_F(BootLoaderTest, DownloadAnswers) {
    Bytes stream = MakeBoardStream(WordRun(0, 35));  // records of 10, 10, 10, 5 words
    const std::string timeout = "Timeout occured.\r\n" + DovrinHint;
    const std::string failed = "Error in programming.\r\n" + DovrinHint;
    const std::string done = "Programming completed.\r\n\r\nReset the Dovrin device to run the program.";
    // Makes an answer function that accepts records with 'C', except the one at index bad, counted
    // from 0; an empty answer means silence.
    auto answerFor = [](int bad, std::optional<std::uint8_t> answer) {
        return [bad, answer](int k) { return k == bad ? answer : std::optional<std::uint8_t>('C'); };
    };
    struct Case {
        const char* name;
        BoardScript script;
        std::string status;
        std::size_t bytesSent;  // bytes the board receives before the link ends
        // The bar stays visible when the download stops at a record and is hidden once the end
        // mark was sent, even if the board then refuses it or says nothing.
        bool progressVisible;
    } cases[] = {
        {"all accepted", {.startInDownload = true}, done, stream.size(), false},
        // A refused record is a failed download, never "Programming completed.".
        {"second record refused", {.recordAnswer = answerFor(1, 'X'), .startInDownload = true}, failed, 50, true},
        {"silence after a record", {.recordAnswer = answerFor(2, std::nullopt), .startInDownload = true}, timeout,
         75, true},
        {"end mark answered otherwise", {.endAnswer = 'Q', .startInDownload = true}, failed, stream.size(), false},
        {"end mark unanswered", {.endAnswer = std::nullopt, .startInDownload = true}, failed, stream.size(), false},
    };
    setStream(stream);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        SteppingClock clock(0, 300);
        SimBoard board(pty, c.script);
        Rig rig(*this, BootBoard::Dovrin1, clock, board);
        // Overwritten in place because the link already refers to view; a fresh one also has the
        // bar visible again.
        view = RecordingView{};
        rig.link.Program();
        EXPECT_EQ(view.last(), c.status);
        auto got = board.receivedAtLeast(c.bytesSent);
        EXPECT_EQ(got, Bytes(stream.begin(), stream.begin() + static_cast<long>(c.bytesSent)));
        EXPECT_EQ(board.receivedAtLeast(c.bytesSent + 1, 50).size(), c.bytesSent);  // nothing more follows
        EXPECT_EQ(view.progressVisible, c.progressVisible);
        EXPECT_FALSE(real.isOpen());
    }
}

TEST_F(BootLoaderTest, ProgramAfterATimeOutStartsAgainFromTheFirstRecord) {
    Bytes stream = MakeBoardStream(WordRun(0, 30));
    setStream(stream);
    SteppingClock clock(0, 300);
    int answered = 0;
    // k runs on over both tries, so index 1 comes up once and the second try has its records
    // accepted.
    SimBoard board(pty, {.recordAnswer = [&answered](int k) -> std::optional<std::uint8_t> {
                             if (k == 1) return std::nullopt;  // the second record of the first try
                             ++answered;
                             return 'C';
                         },
                         .startInDownload = true});
    Rig rig(*this, BootBoard::Dovrin1, clock, board);
    rig.link.Program();
    EXPECT_EQ(view.last(), "Timeout occured.\r\n" + DovrinHint);
    int lastProgress = view.progress.back();
    // The last figure belongs to byte 50, the end of the second record: 51 of 76 bytes, cut to 67.
    EXPECT_EQ(lastProgress, static_cast<int>(51.0f / stream.size() * 100.0f));
    EXPECT_TRUE(view.progressVisible);

    rig.link.Program();
    EXPECT_EQ(view.last(), "Programming completed.\r\n\r\nReset the Dovrin device to run the program.");
    Bytes expected(stream.begin(), stream.begin() + 50);
    expected.insert(expected.end(), stream.begin(), stream.end());
    EXPECT_EQ(board.receivedAtLeast(expected.size()), expected);
}

// With no words there is no record to send, and the answer to the end mark completes the download.
// The closing hint names the Start button, as this is the Kestrune protocol.
TEST_F(BootLoaderTest, StreamOfTheEndMarkAlone) {
    setStream({':'});
    SimBoard board(pty, {.startInDownload = true});
    Rig rig(*this, BootBoard::Kestrune, steady, board);
    rig.link.Program();
    EXPECT_EQ(view.last(), "Programming completed.\r\n\r\nClick the Start button to run the program.");
    EXPECT_EQ(board.receivedAtLeast(1), Bytes{':'});
}

// A record goes out when the stream holds it whole. Without the end mark the record of 5 + 2 * 3 =
// 11 bytes is still sent and the failure follows; cut to 6 bytes, the record is not begun, so the
// board's total stays at 11.
TEST_F(BootLoaderTest, StreamWithoutItsEndIsNotSentPastItsEnd) {
    Bytes stream = MakeBoardStream(WordRun(0, 3));
    stream.pop_back();           // no end mark
    setStream(stream);
    SimBoard board(pty, {.startInDownload = true});
    Rig rig(*this, BootBoard::Dovrin1, steady, board);
    rig.link.Program();
    EXPECT_EQ(view.last(), "Error in programming.\r\n" + DovrinHint);
    EXPECT_EQ(board.receivedAtLeast(stream.size()), stream);

    Bytes cut = MakeBoardStream(WordRun(0, 3));
    cut.resize(6);  // a record cut short: nothing of it goes out
    setStream(cut);
    view = RecordingView{};
    rig.link.Program();
    EXPECT_EQ(view.last(), "Error in programming.\r\n" + DovrinHint);
    EXPECT_EQ(board.receivedAtLeast(stream.size() + 1, 50).size(), stream.size());
}

TEST_F(BootLoaderTest, PortSearchEndsAfterOnePass) {
    PosixSerialPort nothing;  // no port maps to a device
    SimBoard board(pty, {});
    WatchedPort port(nothing, steady);
    BootLoaderLink link(ws, BootBoard::Dovrin1, port, steady, view);
    // Beginning at 3 makes the pass wrap round to reach ports 1 and 2; CommPort must be back at 3
    // when it ends.
    ws.CommPort = 3;
    for (auto op : {&BootLoaderLink::Connect, &BootLoaderLink::Program}) {
        view.statuses.clear();
        (link.*op)();
        EXPECT_EQ(view.statuses, std::vector<std::string>{
                                     "No Comm port could be opened (ports 1 to 4 tried).\r\n\r\n" + DovrinHint});
        EXPECT_EQ(ws.CommPort, 3);
    }
}

TEST_F(BootLoaderTest, StartPulsesDtrOnTheHeldPort) {
    SteppingClock clock(0, 100);
    SimBoard board(pty, {.identification = {200, 1, 0}});
    Rig rig(*this, BootBoard::Kestrune, clock, board);
    ws.CommPort = 3;
    rig.link.Start();  // before any Connect: the window's port
    rig.connect();
    ws.CommPort = 1;   // the selector moved; the control still holds port 3
    view.statuses.clear();
    rig.link.Start();
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_EQ(rig.port.opened, (std::vector<int>{3, 3, 3}));
    // Three pulses, from Start, Connect and Start, with an on and an off entry each; index 5 is
    // the last drop, at least 1000 ms into the wait.
    ASSERT_EQ(rig.port.dtrLog.size(), 6u);
    EXPECT_GE(rig.port.dtrLog[5].first - rig.link.WaitStartTick, 1000);
    EXPECT_FALSE(rig.port.dtrLog[5].second);
    EXPECT_FALSE(real.isOpen());

    // Start makes no search: with port 2 missing, the message names that port.
    PosixSerialPort nothing;
    BootLoaderLink lost(ws, BootBoard::Kestrune, nothing, clock, view);
    ws.CommPort = 2;
    lost.Start();
    EXPECT_EQ(view.last(), "Comm port 2 could not be opened.");
}

// 8192 words without gaps: 820 records. On a pseudo-terminal the bytes take
// no line time, so what the download costs per record is the protocol's own.
TEST_F(BootLoaderTest, FullMemoryDownloadCostsLittlePerRecord) {
    Bytes stream = MakeBoardStream(WordRun(0, 8192));
    setStream(stream);
    // The bytes themselves: the same records written and answered on the same
    // line without the protocol, so what remains is the protocol's own cost.
    auto exchangeOnly = [&] {
        // This board goes away when the lambda returns, before the link's own board starts on the
        // same pseudo-terminal.
        SimBoard board(pty, {.startInDownload = true});
        EXPECT_TRUE(real.open(3, "19200,N,8,1"));
        auto start = std::chrono::steady_clock::now();
        size_t p = 0;
        // The end mark is not '.', so it stops the loop and is not sent.
        while (p < stream.size() && stream[p] == '.') {
            const size_t length = 5 + 2 * static_cast<size_t>(stream[p + 1]);
            real.write(stream.data() + p, length);
            while (real.bytesWaiting() == 0) real.waitForData(20);
            real.read(1);
            p += length;
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        real.close();
        return ms;
    };
    // The best of a few runs: the figure is the protocol's, not the load other
    // processes put on the machine at that moment.
    double best = 1e9;
    // Ends at the first run that meets the 1 ms bound, after three tries at the latest.
    for (int attempt = 0; attempt < 3 && best >= 1.0; ++attempt) {
        const double bytesMs = exchangeOnly();
        SimBoard board(pty, {.startInDownload = true});
        Rig rig(*this, BootBoard::Dovrin1, steady, board);
        auto start = std::chrono::steady_clock::now();
        rig.link.Program();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(view.last(), "Programming completed.\r\n\r\nReset the Dovrin device to run the program.");
        EXPECT_EQ(board.records().size(), 820u);
        EXPECT_EQ(board.receivedAtLeast(stream.size()), stream);
        // What the link needs beyond the bare exchange, shared out over the 820 records, in ms;
        // noise on the machine can make it negative.
        const double added = (ms - bytesMs) / 820.0;
        best = std::min(best, added);
        std::cout << "8192-word download: " << ms << " ms, the bare exchange " << bytesMs << " ms; the protocol adds "
                  << added * 1000.0 << " us per record\n";
    }
    RecordProperty("us_per_record_added", static_cast<int>(best * 1000.0));
    EXPECT_LT(best, 1.0);
}

}  // namespace
