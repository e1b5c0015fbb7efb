// The timer statements compiled for a board, assembled by our assembler and
// run in gpsim: the timer interrupt block runs at the configured period on
// TMR0 and TMR1 at two clocks each, Timer_Countdown waits the stated time
// (the first wait; a later one waits a full timer cycle), and Timer_Read
// stores the running timer value without touching any other RAM byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>

#include "core/new_program.h"
#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"
#include "compile/interrupt_blocks.h"
#include "compile/interrupt_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

void Enter(Workspace& ws, const char* keyword, const std::string& operands = "") {
    const Statement* st = StandardStatements().byKeyword(keyword);
    ASSERT_NE(st, nullptr) << keyword;
    auto form = st->newForm(ws);
    st->load(ws, *form, operands);
    st->ok(ws, *form);
}

constexpr int kPattern = 0x5A;

// Every general-purpose byte of the device, filled with the pattern before
// the run, so a store into a wrong bank shows.
std::vector<int> GeneralPurposeRam(const Workspace& ws) {
    std::vector<int> ram;
    const std::vector<std::pair<int, int>> banks =
        ws.RamBanks == 2 ? std::vector<std::pair<int, int>>{{ws.Bank0First, ws.Bank0Last}}
                         : std::vector<std::pair<int, int>>{{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
    for (const auto& [first, last] : banks)
        for (int a = first; a <= last; ++a) ram.push_back(a);
    return ram;
}

struct TimedRun {
    std::string output;
    // (cycle, value) of each write to each watched register, by address.
    std::map<int, std::vector<std::pair<long, int>>> writes;
    std::map<int, int> dumped;  // the register file at the end
    std::map<int, int> pattern;  // the RAM pattern it started from
};

// Runs the compiled program for `cycles` instruction cycles (or until it
// reaches `endLabel`), logging each write to the watched registers with its
// cycle number, and dumps the register file at the end.
TimedRun RunTimed(const Workspace& ws, const std::string& tag, const std::vector<int>& watch, unsigned long cycles,
                  const std::string& endLabel = "") {
    TimedRun run;
    ScratchDir dir(tag);
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession sim;
    sim.dir = dir.path();
    sim.processor = SimulatorProcessor(ws);
    sim.fill(GeneralPurposeRam(ws), kPattern);
    sim.logWrites = watch;
    if (!endLabel.empty()) sim.endAddress = LabelAddress(ws, endLabel);
    sim.cycleLimit = cycles;
    const GpsimRun r = sim.run();
    run.output = r.output;
    for (const GpsimWrite& w : r.writes) run.writes[w.address].emplace_back(static_cast<long>(w.cycle), w.value);
    run.dumped = r.registers;
    run.pattern = r.pattern;
    return run;
}

// The address the header gives a name ("W_TEMP EQU 0x7F"), or -1.
int HeaderAddress(const Workspace& ws, const std::string& name) {
    const std::regex equ("^\\s*(\\w+)\\s+EQU\\s+0x([0-9A-Fa-f]+)", std::regex::icase);
    std::smatch m;
    for (int i = 1; i <= ws.HeaderLineCount; ++i)
        if (std::regex_search(ws.HeaderLines[i], m, equ) && UpperCase(m[1].str()) == UpperCase(name))
            return std::stoi(m[2], nullptr, 16);
    return -1;
}

// Only the named variable bytes and the compiler's own bytes (its status
// and reload bytes, the interrupt routine's saved copies) changed.
void ExpectOnlyTheseBytesChanged(const Workspace& ws, const TimedRun& run, const std::vector<std::string>& names) {
    std::set<std::string> userBytes;
    for (int v = 1; v <= ws.VarCount; ++v) {
        const std::string n = UpperCase(ws.VarTable[v].Name);
        userBytes.insert({n, n + "_L", n + "_H"});
    }
    std::set<int> allowed;
    for (const std::string& n : names) allowed.insert(VariableAddress(ws, n));
    const std::regex equ("^\\s*(\\w+)\\s+EQU\\s+0x([0-9A-Fa-f]+)", std::regex::icase);
    std::smatch m;
    for (int i = 1; i <= ws.HeaderLineCount; ++i)
        if (std::regex_search(ws.HeaderLines[i], m, equ) && !userBytes.count(UpperCase(m[1].str())))
            allowed.insert(std::stoi(m[2], nullptr, 16));
    EXPECT_EQ(PatternChanges(run.pattern, run.dumped, allowed), "");
}

std::string Faults(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += f + "\n";
    return s;
}

struct PeriodCase {
    const char* pic;
    float mhz;
    const char* period;       // Timer_Config's operand
    long cycles;              // the counted period: (timer range - reload) x prescaler
    const char* start;        // the statement that starts the timer
    int prescaler = 1;
};

constexpr int kTmr0 = 0x01, kTmr1L = 0x0E;

// The first overflow comes the counted period after the timer was loaded
// (and, on TMR1, started); later ones come from the interrupt routine's
// reloads, which follow each overflow by the same few cycles, so the block
// (counting its runs in Ticks) runs once a period, plus those cycles.
void ExpectInterruptPeriod(const PeriodCase& c) {
    SCOPED_TRACE(std::string(c.pic) + " " + std::to_string(c.mhz) + " MHz " + c.period + " ms " + c.start);
    BasicSession session(c.pic, "Dovrin-1", {"Ticks", "", "", ""});
    Workspace& ws = session.ws;
    ws.ClockMHz = c.mhz;
    ws.BatchMode = true;
    Enter(ws, "TIMER_CONFIG", std::string(c.period) + ",1");
    if (std::string(c.start) == "Timer_Start") Enter(ws, "TIMER_START");
    else Enter(ws, "TIMER_WRITE", std::string(c.period) + "ms");
    ASSERT_TRUE(AddInterruptBlock(ws, "IR_Timer_Begin"));
    ws.BatchMode = false;
    ASSERT_EQ(EnterBasicLines(ws, {"Ticks = Ticks + 1"}), std::vector<std::string>{});
    ASSERT_TRUE(AddInterruptBlock(ws, "IR_Timer_End"));
    AddInterruptEnable(ws);
    ASSERT_EQ(EnterBasicLines(ws, {"Idle:", "GOTO Idle"}), std::vector<std::string>{});
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);

    const bool tmr1 = ws.TimerCount != 1;
    const int ticks = VariableAddress(ws, "Ticks"), entry = HeaderAddress(ws, "W_TEMP");
    ASSERT_GE(entry, 0);
    const int timer = tmr1 ? kTmr1L : kTmr0;
    TimedRun run = RunTimed(ws, "timer_period", {ticks, entry, timer}, static_cast<unsigned long>(c.cycles) * 6 + 2000);
    const auto& tickWrites = run.writes[ticks];
    const auto& entries = run.writes[entry];
    const auto& loads = run.writes[timer];
    ASSERT_GE(tickWrites.size(), 5u) << run.output;
    ASSERT_GE(loads.size(), 2u) << run.output;

    // First overflow: from the load that started the count (the last timer
    // write before the first interrupt) to the routine's first row, within
    // the interrupt's own latency of a few cycles.
    long started = -1;
    for (const auto& [cycle, value] : loads)
        if (cycle < entries.front().first) started = cycle;
    ASSERT_GE(started, 0);
    const long first = entries.front().first - started;
    EXPECT_GE(first, c.cycles);
    EXPECT_LE(first, c.cycles + 6);

    // Later periods: one every period, plus the cycles the routine lets the
    // timer run before its reload (never shorter: on TMR0 the reload comes
    // after the prescaler bits are put back, so it clears the prescaler).
    for (size_t i = 1; i < tickWrites.size(); ++i) {
        const long gap = tickWrites[i].first - tickWrites[i - 1].first;
        EXPECT_GE(gap, c.cycles) << "tick " << i;
        EXPECT_LE(gap, c.cycles + 30) << "tick " << i;
        if (i > 1) { EXPECT_EQ(gap, tickWrites[1].first - tickWrites[0].first) << "tick " << i; }
        EXPECT_EQ(tickWrites[i].second, (tickWrites[i - 1].second + 1) & 0xFF);
    }
    ExpectOnlyTheseBytesChanged(ws, run, {"Ticks"});
}

TEST(TimersOnThePic, InterruptBlockRunsAtTheConfiguredPeriodOnTmr0) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const std::vector<PeriodCase> cases = {
        {"16F84", 4, "10", (256 - 99) * 64, "Timer_Start", 64},
        {"16F84", 10, "5", (256 - 60) * 64, "Timer_Start", 64},
        {"16F84", 4, "0.2", (256 - 56) * 1, "Timer_Start", 1},  // prescaler to the watchdog
    };
    for (const PeriodCase& c : cases) ExpectInterruptPeriod(c);
}

// The status bits written after "BSF PIE1, TMR1IE" must land in bank 0,
// where the interrupt routine reads them.
TEST(TimersOnThePic, InterruptBlockRunsAtTheConfiguredPeriodOnTmr1) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const std::vector<PeriodCase> cases = {
        // Started by the ms form of Timer_Write, which has no skip.
        {"16F877", 4, "10", 10000, "Timer_Write"},
        {"16F877", 20, "10", 50000, "Timer_Write"},
        {"16F877", 20, "50", (65536 - 3036) * 4, "Timer_Write", 4},  // (262144 - 250000) \\ 4 = 3036
    };
    for (const PeriodCase& c : cases) ExpectInterruptPeriod(c);
}

// Timer_Start on a TMR1 device puts PIE1 (bank 1) under a skip that tests a
// bank 0 byte: the bank pass turns the pair around a jump.
TEST(TimersOnThePic, InterruptPeriodWithTimerStartOnTmr1) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    for (const PeriodCase& c : std::vector<PeriodCase>{{"16F877", 4, "10", 10000, "Timer_Start"},
                                                        {"16F628", 20, "10", 50000, "Timer_Start"}})
        ExpectInterruptPeriod(c);
}

// The real-time timer runs free: the block runs exactly once every period
// of the table, since nothing reloads the timer.
void ExpectRealTimeTicks(const char* pic, const char* period, long cycles) {
    SCOPED_TRACE(std::string(pic) + " Timer_RT " + period);
    BasicSession session(pic, "Dovrin-1", {"Ticks", "", "", ""});
    Workspace& ws = session.ws;
    ws.ClockMHz = 20;
    Enter(ws, "TIMER_RT", period);
    ASSERT_TRUE(AddInterruptBlock(ws, "IR_Timer_Begin"));
    ASSERT_EQ(EnterBasicLines(ws, {"Ticks = Ticks + 1"}), std::vector<std::string>{});
    ASSERT_TRUE(AddInterruptBlock(ws, "IR_Timer_End"));
    AddInterruptEnable(ws);
    ASSERT_EQ(EnterBasicLines(ws, {"Idle:", "GOTO Idle"}), std::vector<std::string>{});
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);
    const int ticks = VariableAddress(ws, "Ticks");
    TimedRun run = RunTimed(ws, "timer_rt", {ticks}, static_cast<unsigned long>(cycles) * 6 + 2000);
    const auto& writes = run.writes[ticks];
    ASSERT_GE(writes.size(), 5u) << run.output;
    for (size_t i = 1; i < writes.size(); ++i) EXPECT_EQ(writes[i].first - writes[i - 1].first, cycles) << i;
    ExpectOnlyTheseBytesChanged(ws, run, {"Ticks"});
}

TEST(TimersOnThePic, RealTimeTimerTicksExactlyAtItsPeriod) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    ExpectRealTimeTicks("16F84", "3", 1024);
    ExpectRealTimeTicks("16F877", "10", 131072);
}

// The status bits written after the OPTION_REG rows must land in bank 0.
TEST(TimersOnThePic, RealTimeTimerOnTmr0OfATmr1Device) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    ExpectRealTimeTicks("16F877", "1", 256);
    ExpectRealTimeTicks("16F628", "9", 65536);
}

// Marks are written before the timer starts and after each countdown.
void ExpectCountdowns(const char* pic, float mhz, const std::vector<std::string>& start, long first, long later) {
    SCOPED_TRACE(std::string(pic) + " " + std::to_string(mhz) + " MHz");
    BasicSession session(pic, "Dovrin-1", {"Mark", "", "", ""});
    Workspace& ws = session.ws;
    ws.ClockMHz = mhz;
    ASSERT_EQ(EnterBasicLines(ws, {"Mark = 0"}), std::vector<std::string>{});
    ws.BatchMode = true;
    for (const std::string& line : start) {
        const size_t blank = line.find(' ');
        Enter(ws, line.substr(0, blank).c_str(), blank == std::string::npos ? "" : line.substr(blank + 1));
    }
    Enter(ws, "TIMER_COUNTDOWN");
    ws.BatchMode = false;
    ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1"}), std::vector<std::string>{});
    Enter(ws, "TIMER_COUNTDOWN");
    ASSERT_EQ(EnterBasicLines(ws, {"Mark = 2", "Done:", "GOTO Done"}), std::vector<std::string>{});
    ASSERT_EQ(ws.BatchErrorCount, 0) << ws.BatchErrorLines[1];
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);

    TimedRun run = RunTimed(ws, "timer_countdown", {VariableAddress(ws, "Mark")},
                            static_cast<unsigned long>(first + later) * 2, "DONE");
    const auto& marks = run.writes[VariableAddress(ws, "Mark")];
    ASSERT_EQ(marks.size(), 3u) << run.output;
    const long wait1 = marks[1].first - marks[0].first;
    const long wait2 = marks[2].first - marks[1].first;
    // The rows around the waits take a few cycles of their own.
    EXPECT_GE(wait1, first);
    EXPECT_LE(wait1, first + 40);
    EXPECT_GE(wait2, later - 10);
    EXPECT_LE(wait2, later + 10);
    ExpectOnlyTheseBytesChanged(ws, run, {"Mark"});
}

TEST(TimersOnThePic, CountdownWaitsThePeriodThenFullTimerCyclesOnTmr0) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    // TMR0 runs from Timer_Config on; Timer_Start leaves it running.
    ExpectCountdowns("16F84", 4, {"TIMER_CONFIG 10,0", "TIMER_START"}, (256 - 99) * 64, 256 * 64);
    ExpectCountdowns("16F84", 10, {"TIMER_CONFIG 1,0", "TIMER_START"}, (256 - 99) * 16, 256 * 16);
}

// The status bits and Timer_Start's skip as in the TMR1 period tests.
TEST(TimersOnThePic, CountdownWaitsThePeriodThenFullTimerCyclesOnTmr1) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    // TMR1 stands still until started.
    ExpectCountdowns("16F877", 4, {"TIMER_CONFIG 10,0", "TIMER_WRITE 10ms"}, 10000, 65536);
    ExpectCountdowns("16F877", 4, {"TIMER_CONFIG 10,0", "TIMER_START"}, 10000, 65536);
}

TEST(TimersOnThePic, TimerReadStoresTheRunningValue) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    {
        // TMR0 at prescaler 1 counts every cycle: two reads two cycles apart.
        BasicSession session("16F84", "Dovrin-1", {"First,Second,Mark", "", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        Enter(ws, "TIMER_CONFIG", "0.2,0");  // reload 56
        Enter(ws, "TIMER_READ", "First");
        Enter(ws, "TIMER_READ", "Second");
        ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1", "Done:", "GOTO Done"}), std::vector<std::string>{});
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << Faults(faults);
        TimedRun run = RunTimed(ws, "timer_read0", {}, 5000, "DONE");
        const int first = run.dumped.at(VariableAddress(ws, "First"));
        const int second = run.dumped.at(VariableAddress(ws, "Second"));
        EXPECT_GE(first, 56);
        EXPECT_LE(first, 56 + 4);
        EXPECT_EQ(second - first, 2);
        ExpectOnlyTheseBytesChanged(ws, run, {"First", "Second", "Mark"});
    }
    {
        // TMR1 loaded with 1000 by Timer_Write and running: both bytes
        // stored. The ms form saves the prescaler the number form restores.
        BasicSession session("16F877", "Dovrin-1", {"Mark", "Count,Later", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        Enter(ws, "TIMER_WRITE", "10ms");
        Enter(ws, "TIMER_WRITE", "1000");
        Enter(ws, "TIMER_READ", "Count");
        Enter(ws, "TIMER_READ", "Later");
        ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1", "Done:", "GOTO Done"}), std::vector<std::string>{});
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << Faults(faults);
        TimedRun run = RunTimed(ws, "timer_read1", {}, 5000, "DONE");
        auto word = [&](const char* name) {
            return run.dumped.at(VariableAddress(ws, std::string(name) + "_H")) * 256 +
                   run.dumped.at(VariableAddress(ws, std::string(name) + "_L"));
        };
        EXPECT_GE(word("Count"), 1000);
        EXPECT_LE(word("Count"), 1010);
        EXPECT_GT(word("Later"), word("Count"));
        EXPECT_LE(word("Later") - word("Count"), 10);
        ExpectOnlyTheseBytesChanged(ws, run, {"Count_L", "Count_H", "Later_L", "Later_H", "Mark"});
    }
}

// The example program toggles RB0 from its timer interrupt block: every
// write of PORTB flips the pin, one period apart.
TEST(TimersOnThePic, ExampleTogglesRb0EveryPeriod) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(std::string(TRELL_SOURCE_DIR) + "/examples/timer_toggle.bsc", bytes, 1 << 20), "");
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, SplitTextLines(bytes)), "");
    ws.BatchMode = false;
    ws.BoardName = "Dovrin-1";
    ASSERT_EQ(ws.BatchErrorCount, 0);
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);

    constexpr int kPortB = 0x06;
    const long period = (256 - 99) * 64;  // 10.048 ms at 4 MHz
    TimedRun run = RunTimed(ws, "timer_example", {kPortB}, static_cast<unsigned long>(period) * 7);
    const auto& writes = run.writes[kPortB];
    ASSERT_GE(writes.size(), 6u) << run.output;
    // The first writes come from SetPort and the first runs of the block;
    // from the second toggle on, the pin flips once a period.
    for (size_t i = writes.size() - 4; i < writes.size(); ++i) {
        const long gap = writes[i].first - writes[i - 1].first;
        EXPECT_GE(gap, period - 2 * 64) << i;
        EXPECT_LE(gap, period + 30) << i;
        EXPECT_EQ((writes[i].second ^ writes[i - 1].second) & 1, 1) << i;
    }
}

}  // namespace
