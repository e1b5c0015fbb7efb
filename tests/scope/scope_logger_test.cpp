// The Scope's data logger: the slot panel and its configuration block, the
// exchanges with a logger played on a pseudo-terminal pair, the regulator
// step, and the hidden test controls (test signal, sample cursor).
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "support/temp_folder.h"
#include "board/posix_serial_port.h"
#include "board/sim_board.h"
#include "tools/scope/scope_model.h"

using namespace trell;
using namespace trell::scope;
using namespace trell::testing;

namespace {

// Turns a rate's text into its index in RateTable() by exact match, since samp_rate_entry holds an
// index. An unknown text marks the test failed without stopping it and yields 0, the first row, so
// later checks may fail as well.
int Entry(const char* text) {
    for (std::size_t i = 0; i < RateTable().size(); ++i)
        if (std::string(RateTable()[i].text) == text) return static_cast<int>(i);
    ADD_FAILURE() << "no rate " << text;
    return 0;
}

// Goes through the panel's steps in order: select the slot, choose the rate, type the count,
// enter. ASSERT_TRUE returns from this helper alone, so after a refused entry the calling test
// still runs on.
void EnterSlot(ScopeModel& m, int slot, const char* rate, const char* samples) {
    m.selectSlot(slot);
    m.samp_rate_entry = Entry(rate);
    m.SamplesText = samples;
    ASSERT_TRUE(m.enterSlot()) << m.comm_status;
}

// A loaded model whose settings file lies in a temporary folder. The folder is declared first, so
// it outlives the model, and the path is in place before formLoad runs.
struct Panel {
    TempFolder folder;
    ScopeModel m;
    Panel() {
        m.settingsPath = folder.file("save_params.txt");
        m.formLoad(601, 301);
    }
};

// --- panel and block ---------------------------------------------------------------

TEST(ScopeLoggerPanel, LoadShowsEverySlotUnconfiguredAndTheFreeMemory) {
    Panel p;
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(p.m.slot_boxes[n - 1].rate, "n/c");
        EXPECT_EQ(p.m.slot_boxes[n - 1].samples, "n/c");
        EXPECT_EQ(p.m.slot_boxes[n - 1].channel, std::to_string(n));
    }
    EXPECT_EQ(p.m.bytes_available, 32667);
    EXPECT_EQ(std::string(RateTable()[static_cast<std::size_t>(p.m.samp_rate_entry)].text), "5 Hz");
    EXPECT_EQ(p.m.SamplesText, "4096");
    EXPECT_EQ(p.m.selected_slot, 1);
}

TEST(ScopeLoggerPanel, BlockForTwoSlotsIsTheLoggersBytes) {
    Panel p;
    EnterSlot(p.m, 1, "10 kHz", "4096");
    EXPECT_EQ(p.m.slot_boxes[0].rate, "10 kHz");
    EXPECT_EQ(p.m.slot_boxes[0].samples, "4096");
    EXPECT_EQ(p.m.slot_boxes[0].channel, "1");
    EXPECT_TRUE(p.m.slot_boxes[0].green);
    EXPECT_EQ(p.m.bytes_available, 32667 - 4096);
    EnterSlot(p.m, 2, "1 Hz", "100");
    // A position left in mid-block shows that building rewinds it to 0.
    p.m.block_pos = 17;
    p.m.buildConfigBlock();
    EXPECT_EQ(p.m.block_pos, 0);
    // A record is seven bytes: rate code, two counts, the sample count and an address, both high
    // byte first. Slot 1 gives 16*256 + 0 = 4096 samples at 127*256 + 255 = 32767; slot 2 gives
    // 100 samples at 111*256 + 255 = 28671, which is 4096 lower.
    const std::vector<int> head = {0, 1, 1, 16, 0, 127, 255, 2, 250, 10, 0, 100, 111, 255};
    for (int i = 0; i < 56; ++i) EXPECT_EQ(p.m.config_block[i], i < 14 ? head[i] : 0) << "byte " << i;

    // P1 unconfigured: seven 0 bytes, and P2 starts at the top address.
    p.m.selectSlot(1);
    p.m.clearSlot();
    EXPECT_EQ(p.m.slot_boxes[0].channel, "X");
    EXPECT_FALSE(p.m.slot_boxes[0].green);
    // Clearing slot 1 gives its 4096 bytes back, one per sample, so slot 2's 100 are all that is
    // still taken.
    EXPECT_EQ(p.m.bytes_available, 32667 - 100);
    EnterSlot(p.m, 2, "50 Hz", "10");
    p.m.buildConfigBlock();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.m.config_block[i], 0);
    EXPECT_EQ(p.m.config_block[7], 0);
    EXPECT_EQ(p.m.config_block[8], 200);
    EXPECT_EQ(p.m.config_block[12], 127);
    EXPECT_EQ(p.m.config_block[13], 255);
}

TEST(ScopeLoggerPanel, EnterClampsToTheFreeMemoryAndRefusesNoNumber) {
    Panel p;
    // A count above the free memory is cut down and not refused: 40000 becomes 32667, in the typed
    // text as well as in the slot, and nothing is left free.
    EnterSlot(p.m, 1, "1 kHz", "40000");
    EXPECT_EQ(p.m.SamplesText, "32667");
    EXPECT_EQ(p.m.slot_boxes[0].samples, "32667");
    EXPECT_EQ(p.m.bytes_available, 0);
    p.m.clearAllSlots();
    EXPECT_EQ(p.m.bytes_available, 32667);
    // "12abc" begins with a valid number and "-0.5" would turn into 0 if cut to an integer, so
    // these two show that the whole text is judged. A refusal leaves the slot and the free memory
    // as they were.
    for (const char* bad : {"-5", "abc", "", "12abc", "-0.5"}) {
        p.m.selectSlot(4);
        p.m.SamplesText = bad;
        EXPECT_FALSE(p.m.enterSlot()) << bad;
        EXPECT_EQ(p.m.comm_status, "\"# samples\" must be a number of 0 or more.");
        EXPECT_EQ(p.m.slot_boxes[3].samples, "n/c") << bad;
        EXPECT_EQ(p.m.bytes_available, 32667);
    }
}

TEST(ScopeLoggerPanel, EveryRateSurvivesBuildThenDecode) {
    for (const RateRow& row : RateTable()) {
        Panel p;
        EnterSlot(p.m, 1, row.text, "300");
        p.m.buildConfigBlock();
        EXPECT_EQ(p.m.config_block[0], row.code);
        EXPECT_EQ(DecodeRatio(row.code, row.count, row.count2), row.ratio) << row.text;
        // The boxes are emptied while config_block keeps the bytes just built, so what
        // displayConfig shows next has to come from the block. The odd 12345 likewise proves that
        // decoding sets samp_rate.
        p.m.clearAllSlots();
        p.m.samp_rate = 12345;
        p.m.displayConfig();
        EXPECT_EQ(p.m.slot_boxes[0].rate, row.text);
        EXPECT_EQ(p.m.slot_boxes[0].samples, "300");
        EXPECT_EQ(p.m.num_samples, 300);
        EXPECT_EQ(p.m.samp_rate, row.samplesPerSecond) << row.text;
        EXPECT_EQ(p.m.rate_code, row.rateCode);
        EXPECT_EQ(p.m.time_base[1], row.timeBase) << row.text;
        EXPECT_EQ(p.m.slot_boxes[1].rate, "n/c");
        EXPECT_FALSE(p.m.slot_boxes[1].green);
    }
}

TEST(ScopeLoggerPanel, DecodeOfOddRecords) {
    Panel p;
    // Record 1: 0.02 Hz; record 2: code 1, ratio 2000000, not in the table;
    // record 3: count 0 (n/c); record 4: rate decoded but 0 samples.
    const std::uint8_t block[] = {5, 125, 123, 0, 7, 0, 0, 1, 1, 1, 0, 9, 0, 0,
                                  2, 0,   10,  1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    std::copy(std::begin(block), std::end(block), p.m.config_block.begin());
    p.m.displayConfig();
    EXPECT_EQ(p.m.slot_boxes[0].rate, "0.02 Hz  (50s)");
    EXPECT_EQ(p.m.slot_boxes[0].samples, "7");
    EXPECT_EQ(p.m.slot_boxes[1].rate, "0.02 Hz  (50s)");  // the record before's text
    EXPECT_TRUE(p.m.slot_boxes[1].green);
    EXPECT_EQ(p.m.slot_boxes[2].rate, "n/c");
    EXPECT_FALSE(p.m.slot_boxes[2].green);
    // The sample count is decoded apart from the rate: 1*256 + 0 = 256 is shown although the zero
    // count makes the rate n/c.
    EXPECT_EQ(p.m.slot_boxes[2].samples, "256");
    EXPECT_EQ(p.m.slot_boxes[3].rate, "10 kHz");
    EXPECT_EQ(p.m.slot_boxes[3].samples, "n/c");
    // The last record that is not n/c set the rate and time base.
    EXPECT_EQ(p.m.samp_rate, 10000);
    EXPECT_EQ(p.m.time_base[1], 0.002);
    // num_samples holds record 1's count, not the 9 or 256 of the records after it, while the rate
    // above came from record 4. The two values have different sources.
    EXPECT_EQ(p.m.num_samples, 7);
}

// --- regulator and hidden controls -----------------------------------------------------

TEST(ScopeRegulator, StepCases) {
    // Steps 0 to 21 answer 0 whatever was measured; the measured byte runs up to 21*11 = 231,
    // which still fits.
    for (int n = 0; n < 22; ++n) {
        RegulatorHistory h;
        EXPECT_EQ(RegulatorStep(h, n, static_cast<std::uint8_t>(n * 11)), 0) << n;
    }
    struct Case {
        int n, m, control, e1;
    };
    // The fields are step, measured byte, expected control and expected e1. Step 22 gives 36 for a
    // measured 0, so a measured 41 makes the error -5: the control is 0 and the history keeps its
    // 5s.
    for (const Case& c : {Case{22, 0, 36, 36}, Case{23, 0, 127, 127}, Case{30, 100, 10, 10}, Case{42, 0, 0, 0},
                          Case{22, 41, 0, 5}}) {
        RegulatorHistory h{5, 5, 5, 5};
        double r = -1;
        EXPECT_EQ(RegulatorStep(h, c.n, static_cast<std::uint8_t>(c.m), &r), c.control) << c.n << "," << c.m;
        EXPECT_EQ(h.e1, c.e1) << c.n << "," << c.m;
        EXPECT_EQ(h.y1, c.e1);
        EXPECT_EQ(h.e2, 5);  // the old e1, or kept when e < 0
    }
}

TEST(ScopeHiddenControls, TestSignalStaysWithinItsBounds) {
    // A generator stuck at the top, at the bottom, and an ordinary one.
    const std::function<float()> sources[] = {[] { return 0.99999994f; }, [] { return 0.0f; },
                                              [s = 12345u]() mutable {
                                                  // A linear congruential step; unsigned overflow
                                                  // wraps by definition. The 24 bits taken from it,
                                                  // divided by 2^24, are exact in a float and stay
                                                  // below 1.
                                                  s = s * 1103515245u + 12345u;
                                                  return static_cast<float>((s >> 8) & 0xFFFFFF) / 16777216.0f;
                                              }};
    for (const auto& source : sources) {
        const auto values = TestSignal(source);
        ASSERT_EQ(values.size(), 500u);
        for (double v : values) {
            EXPECT_LE(v, 100.0 / 14 + 1e-6);
            EXPECT_GE(v, -100.0 / 14 - 1e-6);
        }
    }
    const auto top = TestSignal(sources[0]);
    EXPECT_NEAR(top.back(), 100.0 / 14, 1e-5);  // steps of +5 hit the top and stay near it
    Panel p;
    p.m.num_samples = 42;
    // Index 0 gets a value of its own because the signal is stored from index 1 on: 3.25 must
    // survive the click while index 1 changes.
    p.m.sample_data[1][0] = 3.25;
    p.m.random = sources[2];
    EXPECT_EQ(p.m.signalClicked(), Redraw::NoClear);
    EXPECT_EQ(p.m.sample_data[1][0], 3.25);
    EXPECT_NE(p.m.sample_data[1][1], 0.0);
    EXPECT_EQ(p.m.num_samples, 42);
    EXPECT_FALSE(p.m.chan_empty[1]);
}

TEST(ScopeHiddenControls, SampleCursorShiftsTheDataWindow) {
    struct Case {
        bool left;
        // A left shift brings the sample under the cursor to the left edge: 10 + 120/2 = 70,
        // limited to numSamples - 300 (350 gives 50) and to 0 from below. A right shift brings it
        // to the right edge: 140 - (600 - 500)/2 = 90, and 40 - 100 is raised to 0.
        int cursorX, numSamples, dataPtr, expected;
    };
    // Plot 0..600 at 2 px per sample: 300 samples across.
    for (const Case& c : {Case{true, 120, 1000, 10, 70}, Case{true, 120, 350, 10, 50}, Case{true, 120, 100, 10, 0},
                          Case{false, 600, 1000, 40, 40}, Case{false, 400, 1000, 40, 0},
                          Case{false, 500, 1000, 140, 90}}) {
        Panel p;
        p.m.num_samples = c.numSamples;
        p.m.px_per_sample = 2;
        p.m.data_ptr = c.dataPtr;
        // The shift buttons need a drawn trace, so this call has to come before them.
        p.m.traceDrawn();
        // The vertical cursor is set moving first so that the shift click has something to
        // release; otherwise both cursors would follow the mouse.
        p.m.vert1Clicked();
        c.left ? p.m.leftShiftClicked() : p.m.rightShiftClicked();
        EXPECT_FALSE(p.m.vcur1_moving);
        std::vector<Line> erased;
        EXPECT_EQ(p.m.plotMouseMove(c.cursorX, 50, erased), Redraw::NoClear);
        EXPECT_EQ(p.m.Text10, std::to_string(c.cursorX));
        Line l;
        ASSERT_TRUE(p.m.sampleCursorLine(l));
        EXPECT_EQ(l.x1, c.cursorX);
        // This click applies the shift: it moves data_ptr, lets go of the cursor and clears the
        // pending flags.
        EXPECT_EQ(p.m.plotClick(), Redraw::Full);
        EXPECT_EQ(p.m.data_ptr, c.expected) << c.left << " " << c.cursorX << " " << c.numSamples;
        EXPECT_FALSE(p.m.samp_cursor_moving);
        EXPECT_FALSE(p.m.shift_left_pending || p.m.shift_right_pending);
    }
    Panel idle;  // nothing drawn yet: the buttons do nothing
    idle.m.leftShiftClicked();
    EXPECT_FALSE(idle.m.samp_cursor_moving);
    EXPECT_EQ(idle.m.cursorDownClicked(), Redraw::Full);
    idle.m.cursorDownClicked();
    idle.m.cursorDownClicked();
    EXPECT_EQ(idle.m.vert_pos, 30);
    EXPECT_EQ(idle.m.Text2, "30");
    idle.m.channelClicked(3);
    EXPECT_EQ(idle.m.cur_channel, 3);
    idle.m.channelClicked(6);
    EXPECT_EQ(idle.m.cur_channel, 3);
    // Ten calls return one text and the eleventh adds "timeout" after its number, so a changed
    // limit shows here.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(idle.m.countTimeout().size(), 1u);
    EXPECT_EQ(idle.m.countTimeout(), (std::vector<std::string>{"11", "timeout"}));
}

// --- exchanges on a pseudo-terminal ---------------------------------------------------------

// A logger on the master end: `react` answers each byte the PC sends.
struct SimLogger {
    PtyPair& pty;
    std::function<void(std::uint8_t)> react;
    // Guards heard while the thread runs. The tests read heard directly only after finish() has
    // joined the thread; before that, heardSoFar() is the way to it.
    std::mutex lock;
    Bytes heard;
    std::atomic<bool> stop{false};
    std::thread thread;
    // The thread starts in the body, once the members it uses are built. It also runs react, so
    // whatever react shares with the test body must be atomic or be read after finish().
    explicit SimLogger(PtyPair& p, std::function<void(std::uint8_t)> r) : pty(p), react(std::move(r)) {
        thread = std::thread([this] {
            while (!stop) {
                // Taking one byte at a time lets react see them in order, and an empty result
                // leads back to the check of stop, so finish() is not kept waiting.
                Bytes got = pty.receive(1, 5);
                if (got.empty()) continue;
                {
                    // The lock is released before react runs, so a slow answer does not hold up
                    // heardSoFar().
                    std::lock_guard<std::mutex> g(lock);
                    heard.push_back(got[0]);
                }
                if (react) react(got[0]);
            }
        });
    }
    // Destroying a std::thread that is still joinable ends the process, so a test that leaves
    // early through an ASSERT is joined here.
    ~SimLogger() { finish(); }
    // The last answers may still be on the line when the PC has closed its port.
    void waitHeard(std::size_t count, int ms = 2000) {
        // Running out of time is not reported here; the caller's next expectation shows what is
        // lacking. It has to be called before finish(), after which nothing more is heard.
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (heardSoFar().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void finish() {
        stop = true;
        // The joinable() check lets a test call finish() itself and the destructor call it again.
        if (thread.joinable()) thread.join();
    }
    Bytes heardSoFar() {
        std::lock_guard<std::mutex> g(lock);
        return heard;
    }
};

// Runs the model on a real serial port object, with port number 2 mapped to the slave end. Member
// order matters: the port's initialiser reads pty.slavePath, and the model, declared last, is
// destroyed before the port it uses.
struct PtyLogger {
    TempFolder folder;
    PtyPair pty;
    PosixSerialPort port;
    ScopeModel m;
    PtyLogger() : port({{2, pty.slavePath}}) {
        m.settingsPath = folder.file("save_params.txt");
        m.attachPort(&port);
        m.formLoad(601, 301);
        // 300 ms is far below pump()'s limit, so a silent logger is ended by the model's own bound
        // and not by the test giving up.
        m.logger_silence_ms = 300;
    }
    ~PtyLogger() { m.attachPort(nullptr); }
    // Runs the exchange until it ends or time is up.
    void pump(int ms = 20000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (m.loggerBusy() && std::chrono::steady_clock::now() < end) {
            port.waitForData(2);
            // The tick runs even when no data came, because it also sends answers whose pause is
            // over and ends an exchange that has gone silent.
            m.loggerTick();
        }
    }
};

// The logger's side of a configuration read: the block, one byte per 37.
std::function<void(std::uint8_t)> BlockSender(PtyPair& pty, std::array<std::uint8_t, 56> block, int& sent) {
    // The block is copied, but pty and sent are references and must outlive the logger's thread,
    // so tests declare sent before the SimLogger. The read command draws byte 0 and each 37 the
    // next one; the 56th 37 finds sent at 56 and draws nothing.
    return [&pty, block, &sent](std::uint8_t b) {
        if ((b == kReadCommand && sent == 0) || (b == kLoggerAck && sent > 0 && sent < 56))
            pty.send({block[static_cast<std::size_t>(sent++)]});
    };
}

TEST(ScopeLoggerLink, UploadAnswersOnlyThe37s) {
    PtyLogger s;
    ASSERT_TRUE(s.pty.ok());
    EnterSlot(s.m, 1, "10 kHz", "4096");
    EnterSlot(s.m, 2, "1 Hz", "100");
    Bytes got;
    std::atomic<int> asked{0};
    SimLogger logger(s.pty, [&](std::uint8_t b) {
        if (b == kUploadCommand || asked > 0) {
            if (b != kUploadCommand) got.push_back(b);
            // The command draws request 1, configuration bytes 1 to 55 draw requests 2 to 56, and
            // byte 56 draws none, so got ends with 56 entries.
            if (asked < 56) {
                // Noise the PC must ignore before every request.
                s.pty.send({65, 0, 36, kLoggerAck});
                ++asked;
            }
        }
    });
    ASSERT_TRUE(s.m.configureClicked());
    EXPECT_EQ(s.m.exchange(), ScopeModel::Exchange::Upload);
    EXPECT_EQ(s.m.comm_status, "Configuring the logger...");
    s.pump();
    // Joining the thread comes before reading got, which the thread fills without a lock.
    logger.finish();
    EXPECT_EQ(s.m.comm_status, "Logger configured.");
    EXPECT_FALSE(s.port.isOpen());
    ASSERT_EQ(got.size(), 56u);
    for (int i = 0; i < 56; ++i) EXPECT_EQ(got[i], s.m.config_block[i]) << i;
    EXPECT_EQ(got[12], 111);
    EXPECT_EQ(s.m.block_pos, 0);
}

TEST(ScopeLoggerLink, AHangUpEndsTheExchangeAndSaysSo) {
    PtyLogger s;
    ASSERT_TRUE(s.pty.ok());
    ASSERT_TRUE(s.m.readConfigClicked());
    ::close(s.pty.master);
    // The system may hand the closed descriptor's number to the next open, so the stale number is
    // not kept.
    s.pty.master = -1;
    s.pump(2000);
    EXPECT_EQ(s.m.exchange(), ScopeModel::Exchange::None);
    // The text differs from the one for a silent logger, so this proves the hang-up itself was
    // noticed and not just the 300 ms bound.
    EXPECT_EQ(s.m.comm_status, "The port closed during the logger's exchange.");
    EXPECT_FALSE(s.port.isOpen());
}

TEST(ScopeLoggerLink, ReadConfigShowsTheBlockAndStartsFromItsFirstByte) {
    PtyLogger s;
    std::array<std::uint8_t, 56> block{};
    const std::uint8_t head[] = {0, 1, 1, 16, 0, 127, 255, 2, 250, 10, 0, 100, 111, 255};
    std::copy(std::begin(head), std::end(head), block.begin());
    int sent = 0;
    SimLogger logger(s.pty, BlockSender(s.pty, block, sent));
    s.m.block_pos = 30;  // left by an exchange cut short
    ASSERT_TRUE(s.m.readConfigClicked());
    s.pump();
    // 57 is the read command plus a 37 for each of the 56 block bytes.
    logger.waitHeard(57);
    logger.finish();
    EXPECT_EQ(s.m.comm_status, "Configuration read.");
    EXPECT_FALSE(s.port.isOpen());
    Bytes expected{kReadCommand};
    expected.insert(expected.end(), 56, kLoggerAck);
    EXPECT_EQ(logger.heard, expected);
    EXPECT_EQ(s.m.slot_boxes[0].rate, "10 kHz");
    EXPECT_EQ(s.m.slot_boxes[0].samples, "4096");
    EXPECT_EQ(s.m.slot_boxes[1].rate, "1 Hz");
    EXPECT_EQ(s.m.slot_boxes[1].samples, "100");
    EXPECT_EQ(s.m.num_samples, 4096);
    EXPECT_EQ(s.m.samp_rate, 1);  // the last decoded record's
    EXPECT_EQ(s.m.block_pos, 0);
}

TEST(ScopeLoggerLink, DumpStoresSamplesAndAnswersEveryByte) {
    PtyLogger s;
    std::array<std::uint8_t, 56> block{};
    // Slot 1 announces 3 samples, and from that count the PC knows that the dump ends after 2
    // leading bytes and 3 samples.
    const std::uint8_t head[] = {0, 1, 1, 0, 3, 127, 255};
    std::copy(std::begin(head), std::end(head), block.begin());
    int sent = 0;
    // 9 and 8 lead the dump and are not stored. The rest is scaled by 5/255: 255 becomes 5.0, 51
    // becomes 1.0 and 0 stays 0.0.
    const Bytes dump = {9, 8, 255, 51, 0};
    SimLogger logger(s.pty, [&, blockSender = BlockSender(s.pty, block, sent)](std::uint8_t b) {
        // The 37 for the last block byte arrives with sent already at 56; it matches neither
        // branch below and draws no answer.
        if (sent < 56) return blockSender(b);
        if (b == kDumpCommand) s.pty.send({kDumpStartByte});
        else if (b == 0) s.pty.send(dump);  // the dump, in one burst
    });
    ASSERT_TRUE(s.m.sendToPcClicked());
    // A dump begins with a configuration read, so the request is remembered until the block is in.
    EXPECT_TRUE(s.m.dump_requested);
    s.pump();
    logger.waitHeard(56 + 1 + 2 + 5);
    logger.finish();
    EXPECT_EQ(s.m.comm_status, "Samples read: 3.");
    EXPECT_FALSE(s.port.isOpen());
    Bytes expected{kReadCommand};
    expected.insert(expected.end(), 56, kLoggerAck);
    expected.push_back(kDumpCommand);
    expected.push_back(0);
    expected.insert(expected.end(), 5, kLoggerAck);
    EXPECT_EQ(logger.heard, expected);
    EXPECT_EQ(s.m.sample_data[1][0], 5.0);
    EXPECT_EQ(s.m.sample_data[1][1], 1.0);
    EXPECT_EQ(s.m.sample_data[1][2], 0.0);
    EXPECT_EQ(s.m.num_samples, 3);
    EXPECT_FALSE(s.m.chan_empty[1]);
    EXPECT_FALSE(s.m.awaiting_dump_start);
}

TEST(ScopeLoggerLink, OverlongDumpKeepsTheProtocolAndFillsTheStore) {
    PtyLogger s;
    std::array<std::uint8_t, 56> block{};
    const int n = 20100;  // more than the store's 20001 samples
    // The count is split high byte first: 20100 = 78*256 + 132.
    const std::uint8_t head[] = {0, 1, 1, static_cast<std::uint8_t>(n / 256), static_cast<std::uint8_t>(n % 256)};
    std::copy(std::begin(head), std::end(head), block.begin());
    int sent = 0;
    Bytes dump = {1, 2};
    for (int i = 0; i < n; ++i) dump.push_back(static_cast<std::uint8_t>(i % 256));
    std::atomic<int> acks{0};
    // Makes just the first 0 start the dump and keeps the 37s of the block read out of acks. The
    // logger's thread alone uses it, so it is a plain bool, while acks is polled by the test body
    // and is atomic.
    bool dumping = false;
    SimLogger logger(s.pty, [&, blockSender = BlockSender(s.pty, block, sent)](std::uint8_t b) {
        if (sent < 56) return blockSender(b);
        if (b == kDumpCommand) {
            s.pty.send({kDumpStartByte});
        } else if (b == 0 && !dumping) {
            dumping = true;
            s.pty.send(dump);
        } else if (b == kLoggerAck && dumping) {
            ++acks;
        }
    });
    ASSERT_TRUE(s.m.sendToPcClicked());
    s.pump(30000);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (acks < n + 2 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    logger.finish();
    // The 2 leading bytes and all 20100 samples are answered, including the 99 that find no room;
    // 20102 in total.
    EXPECT_EQ(acks.load(), n + 2);
    EXPECT_EQ(s.m.comm_status, "Samples read: 20001 of 20100 kept, the store is full.");
    EXPECT_EQ(s.m.num_samples, 20001);
    // Index 20000 is the last place in the store: 20000 % 256 = 32, so it holds 32*5/255, about
    // 0.627.
    EXPECT_EQ(s.m.sample_data[1][20000], (20000 % 256) * 5.0 / 255);
    EXPECT_EQ(s.m.sample_data[1][300], (300 % 256) * 5.0 / 255);
}

TEST(ScopeLoggerLink, StartSamplingSendsTheProgramNumberOnlyAfter37) {
    for (std::uint8_t answer : {kLoggerAck, std::uint8_t(65)}) {
        PtyLogger s;
        s.m.logger_count = 77;
        s.m.regulator = {1, 2, 3, 4};
        SimLogger logger(s.pty, [&](std::uint8_t b) {
            if (b == kStartCommand) s.pty.send({answer});
        });
        ASSERT_TRUE(s.m.startSamplingClicked());
        EXPECT_EQ(s.m.logger_count, 0);
        EXPECT_EQ(s.m.regulator.y1, 0);
        s.pump();
        logger.waitHeard(answer == kLoggerAck ? 2 : 1);
        // Gives a byte sent by mistake time to arrive before the list is compared.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        logger.finish();
        EXPECT_FALSE(s.port.isOpen());
        if (answer == kLoggerAck) {
            EXPECT_EQ(logger.heard, Bytes({kStartCommand, 0}));
            EXPECT_EQ(s.m.comm_status, "Logger recording started.");
        } else {
            EXPECT_EQ(logger.heard, Bytes({kStartCommand}));
            // The 65 counts as a byte heard but does not release the program number, so the
            // exchange ends through silence.
            EXPECT_EQ(s.m.comm_status, "The logger stopped answering: start of recording ended after 1 byte.");
        }
    }
}

TEST(ScopeLoggerLink, RateCommandsSendTwoBytesAndLeaveTheLinkOpen) {
    for (auto [code, name] : {std::pair{std::uint8_t(133), "1 kHz"}, std::pair{std::uint8_t(129), "200 Hz"}}) {
        PtyLogger s;
        ASSERT_TRUE(s.m.setRateClicked(code, name));
        // Three bytes are asked for so that a surplus one would show. The logger's thread starts
        // later, as it would otherwise take these bytes itself.
        EXPECT_EQ(s.pty.receive(3, 200), Bytes({0, code}));
        EXPECT_TRUE(s.port.isOpen());
        EXPECT_FALSE(s.m.loggerBusy());
        // The next exchange goes out on the link as it stands.
        int sent = 0;
        std::array<std::uint8_t, 56> block{};
        SimLogger logger(s.pty, BlockSender(s.pty, block, sent));
        ASSERT_TRUE(s.m.readConfigClicked());
        s.pump();
        EXPECT_EQ(s.m.comm_status, "Configuration read.");
        EXPECT_EQ(s.m.slot_boxes[0].rate, "n/c");
    }
}

TEST(ScopeLoggerLink, EveryExchangeEndsWhenTheLoggerFallsSilent) {
    struct Case {
        const char* name;
        std::function<bool(ScopeModel&)> start;
        int replies;  // bytes the logger gives before falling silent (the dump's 29 besides)
        const char* status;
    };
    // The dump's 70 replies and its start byte make 71, short of the 56 + 1 + 2 + 100 = 159 a
    // whole dump would take, so silence falls in mid-dump. The upload stops at 3 of 56 requests
    // and the read at 10 of 56 bytes.
    const Case cases[] = {
        {"upload", [](ScopeModel& m) { return m.configureClicked(); }, 3,
         "The logger stopped answering: configuration upload ended after 3 bytes."},
        {"read", [](ScopeModel& m) { return m.readConfigClicked(); }, 10,
         "The logger stopped answering: configuration read ended after 10 bytes."},
        {"dump", [](ScopeModel& m) { return m.sendToPcClicked(); }, 70,
         "The logger stopped answering: sample dump ended after 71 bytes."},
        {"start", [](ScopeModel& m) { return m.startSamplingClicked(); }, 0,
         "The logger stopped answering: start of recording ended after 0 bytes."},
    };
    for (const Case& c : cases) {
        PtyLogger s;
        std::atomic<int> given{0};
        SimLogger logger(s.pty, [&](std::uint8_t) {
            // 37 for the upload; for the read and dump, block bytes (slot 1: 100 samples) then dump bytes.
            if (given < c.replies) {
                const int k = given++;
                // k counts replies from 0, so k = 1 and 2 are slot 1's two counts and k = 4 is the
                // low byte of its sample count.
                s.pty.send({std::string(c.name) == "upload" ? kLoggerAck : std::uint8_t(k == 4 ? 100 : k == 1 || k == 2 ? 1 : 0)});
                if (k == 55) s.pty.send({kDumpStartByte});
            }
        });
        ASSERT_TRUE(c.start(s.m)) << c.name;
        s.pump();
        logger.finish();
        EXPECT_EQ(s.m.comm_status, c.status) << c.name;
        EXPECT_FALSE(s.port.isOpen()) << c.name;
        EXPECT_EQ(s.m.exchange(), ScopeModel::Exchange::None);
        // What the broken exchange left behind must be cleared, or the next one would start in the
        // middle.
        EXPECT_FALSE(s.m.dump_requested || s.m.awaiting_dump_start) << c.name;
        EXPECT_EQ(s.m.block_pos, 0);
    }
}

// A port and a clock the test drives, to see the pause and the port sharing.
class FakePort : public SerialPort {
public:
    std::deque<std::uint8_t> waiting;
    Bytes written;
    int openedNumber = 0;
    std::string openedSettings;
    bool open(int n, const std::string& settings) override {
        openedNumber = n;
        openedSettings = settings;
        return open_ = true;
    }
    void close() override { open_ = false; }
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
    // Bytes are recorded even while the port is closed; the result alone tells whether it was
    // open.
    bool write(const std::uint8_t* d, std::size_t n) override {
        written.insert(written.end(), d, d + n);
        return open_;
    }
    using SerialPort::write;
    void flushInput() override { waiting.clear(); }
    void setDtr(bool) override {}
    bool waitForData(int) override { return !waiting.empty(); }
    // The bytes are queued before the notification because the model reads them within that call,
    // with no thread or tick in between.
    void arrive(const Bytes& b) {
        waiting.insert(waiting.end(), b.begin(), b.end());
        notifyReceived();
    }

private:
    bool open_ = false;
};

// Time stands still until a test adds to t, so limits can be checked to the millisecond.
struct FakeClock : TickClock {
    std::int64_t t = 1000;
    std::int64_t nowMs() override { return t; }
};

struct FakeLogger {
    TempFolder folder;
    FakePort port;
    FakeClock clock;
    ScopeModel m;
    FakeLogger() {
        m.settingsPath = folder.file("save_params.txt");
        m.attachPort(&port);
        m.setClock(&clock);
        m.formLoad(601, 301);
    }
};

TEST(ScopeLoggerLink, UploadAnswerWaitsForThePauseWithoutHoldingTheBytesBehind) {
    FakeLogger s;
    EnterSlot(s.m, 1, "10 kHz", "4096");
    ASSERT_TRUE(s.m.configureClicked());
    EXPECT_EQ(s.port.openedNumber, 2);
    EXPECT_EQ(s.port.openedSettings, "9600,N,8,1");
    EXPECT_EQ(s.port.written, Bytes({kUploadCommand}));
    s.port.arrive({kLoggerAck, kLoggerAck});
    EXPECT_EQ(s.port.written.size(), 1u);  // nothing before the pause
    EXPECT_EQ(s.port.bytesWaiting(), 1);   // the second request waits its turn
    s.clock.t += kLoggerPauseMs - 1;
    s.m.loggerTick();
    EXPECT_EQ(s.port.written.size(), 1u);
    s.clock.t += 1;
    s.m.loggerTick();
    EXPECT_EQ(s.port.written, Bytes({kUploadCommand, 0}));
    // No new byte arrives here: the tick that answered the first 37 also took the second, whose
    // pause runs from that moment.
    s.clock.t += kLoggerPauseMs;
    s.m.loggerTick();
    EXPECT_EQ(s.port.written, Bytes({kUploadCommand, 0, 1}));
    // The silence bound counts from the last byte heard or answered.
    s.clock.t += s.m.logger_silence_ms;
    s.m.loggerTick();
    EXPECT_TRUE(s.m.loggerBusy());
    // The bound is strict: after exactly logger_silence_ms the exchange is still alive, and one
    // millisecond more ends it and closes the port.
    s.clock.t += 1;
    s.m.loggerTick();
    EXPECT_FALSE(s.m.loggerBusy());
    EXPECT_FALSE(s.port.isOpen());
}

TEST(ScopeLoggerLink, CaptureAndLoggerShareThePort) {
    FakeLogger s;
    // A capture holds the port: the logger's buttons are refused.
    s.m.receive();
    ASSERT_TRUE(s.m.captureArmed());
    EXPECT_FALSE(s.m.readConfigClicked());
    EXPECT_EQ(s.m.comm_status, "Port busy: a capture is armed; Read config was not started.");
    s.m.logger_count = 9;
    EXPECT_FALSE(s.m.startSamplingClicked());
    EXPECT_EQ(s.m.logger_count, 9);  // a refused start resets nothing
    EXPECT_TRUE(s.m.captureArmed());
    s.m.stopClicked();  // STOP closes the port
    EXPECT_FALSE(s.port.isOpen());

    // An exchange holds the port: Receive and the other buttons are refused.
    ASSERT_TRUE(s.m.readConfigClicked());
    s.port.written.clear();
    s.m.receive();
    EXPECT_EQ(s.m.comm_status, "Port busy: the logger is still answering; Receive was not started.");
    EXPECT_FALSE(s.m.configureClicked());
    EXPECT_TRUE(s.port.written.empty());
    s.port.arrive({5});  // still the read's byte
    EXPECT_EQ(s.m.config_block[0], 5);
    // In a read the 37 goes out at once, without a tick and without the pause an upload answer
    // has.
    EXPECT_EQ(s.port.written, Bytes({kLoggerAck}));
    s.m.stopClicked();

    // A rate command leaves COM2 open; the next exchange takes it as it is and
    // Receive takes it over for the capture.
    ASSERT_TRUE(s.m.setRateClicked(129, "200 Hz"));
    // The leading 37 is still the read's, since written was not cleared after it.
    EXPECT_EQ(s.port.written, Bytes({kLoggerAck, 0, 129}));
    EXPECT_TRUE(s.port.isOpen());
    EXPECT_EQ(s.m.comm_status, "Logger rate set to 200 Hz; COM2 stays open.");
    EXPECT_FALSE(s.m.captureArmed());
    s.port.arrive({17});  // no exchange listens: the capture does not take it
    EXPECT_EQ(s.m.rx_count, 0);
    s.port.waiting.clear();
    s.m.comm_port = "3";
    s.m.receive();
    EXPECT_EQ(s.m.comm_status, "The logger's link on COM2 was closed for the capture.");
    EXPECT_TRUE(s.m.captureArmed());
    EXPECT_EQ(s.port.openedNumber, 3);
    EXPECT_EQ(s.port.openedSettings, "19200,N,8,1");
}

TEST(ScopeRegulator, RunAnswersEachByteAndEndsAtItsCount) {
    FakeLogger s;
    s.m.num_samples = 0;
    EXPECT_FALSE(s.m.startRegulatorRun());  // a run of 0 would never end
    EXPECT_EQ(s.m.comm_status, "Regulator: the run needs 1 to 20000 samples.");
    EXPECT_FALSE(s.port.isOpen());
    s.m.num_samples = 25;
    // 51 scales to 51*5/255 = 1.0, a mark that tells places the run did not reach from those it
    // filled.
    for (int i = 1; i <= 1000; ++i) s.m.dump_buffer[static_cast<std::size_t>(i)] = 51;
    ASSERT_TRUE(s.m.startRegulatorRun());
    Bytes in(25, 0);
    in[24] = 255;
    for (std::uint8_t b : in) s.port.arrive({b});
    EXPECT_EQ(s.m.comm_status, "Regulator run completed.");
    EXPECT_FALSE(s.port.isOpen());
    ASSERT_EQ(s.port.written.size(), 50u);
    // A step writes two bytes, 0 and then the control value, so step n has its control at index 2n
    // + 1.
    for (int k = 0; k < 22; ++k) EXPECT_EQ(s.port.written[2 * k + 1], 0) << k;
    EXPECT_EQ(s.port.written[44], 0);
    EXPECT_EQ(s.port.written[45], 36);   // n = 22
    EXPECT_EQ(s.port.written[47], 127);  // n = 23
    EXPECT_EQ(s.m.logger_count, 25);
    // Samples are stored from index 1, so the 25th byte, 255, lands at index 25 as 5.0.
    EXPECT_EQ(s.m.sample_data[1][25], 5.0);
    EXPECT_EQ(s.m.sample_data[1][1], 0.0);
    EXPECT_EQ(s.m.sample_data[1][26], 1.0);  // bytes never received in this run
    EXPECT_FALSE(s.m.chan_empty[1]);
}

}  // namespace
