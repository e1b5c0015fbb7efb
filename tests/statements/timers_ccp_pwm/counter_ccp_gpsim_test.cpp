// The counter, capture and compare statements compiled for a board,
// assembled by our assembler and run in gpsim with pulses on the chip's
// pins: the counter counts the pulses on T0CKI or T1CKI (with its prescaler,
// from a written value, from zero after a reset), a capture stores Timer 1's
// value at the edge, and a compare drives its pin when Timer 1 reaches the
// compare value, and not before.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"

using namespace trell;
using namespace trell::testing;

namespace {

void Enter(Workspace& ws, const std::string& line) {
    const size_t blank = line.find(' ');
    const std::string keyword = UpperCase(line.substr(0, blank));
    const Statement* st = StandardStatements().byKeyword(keyword);
    ASSERT_NE(st, nullptr) << keyword;
    auto form = st->newForm(ws);
    st->load(ws, *form, blank == std::string::npos ? "" : Squeeze(line.substr(blank + 1)));
    st->ok(ws, *form);
}

constexpr int kPattern = 0x5A;

std::vector<int> GeneralPurposeRam(const Workspace& ws) {
    std::vector<int> ram;
    const std::vector<std::pair<int, int>> banks =
        ws.RamBanks == 2 ? std::vector<std::pair<int, int>>{{ws.Bank0First, ws.Bank0Last}}
                         : std::vector<std::pair<int, int>>{{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}};
    for (const auto& [first, last] : banks)
        for (int a = first; a <= last; ++a) ram.push_back(a);
    return ram;
}

// Pulses on a pin: high from `first` for `high` cycles, every `period`
// cycles, `count` times.
struct Pulses {
    std::string pin;
    long first = 0, period = 0, high = 0;
    int count = 0;
};

struct SimRunResult {
    std::string output;
    std::map<int, std::vector<std::pair<long, int>>> writes;  // address -> (cycle, value)
    std::map<int, int> dumped;
    std::map<int, int> pattern;  // the RAM pattern it started from
};

// Runs the compiled program for `cycles` with the pulses on their pin,
// logging each write to the watched registers, and dumps the register file.
SimRunResult RunWithPulses(const Workspace& ws, const std::string& tag, const std::vector<Pulses>& pulses,
                           const std::vector<int>& watch, unsigned long cycles) {
    SimRunResult run;
    ScratchDir dir(tag);
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession sim;
    sim.dir = dir.path();
    sim.processor = SimulatorProcessor(ws);
    sim.fill(GeneralPurposeRam(ws), kPattern);
    int n = 0;
    for (const Pulses& p : pulses) {
        const std::string name = "pulses" + std::to_string(++n);
        // A list of edges without a period: exactly `count` pulses.
        std::string edges;
        for (int k = 0; k < p.count; ++k)
            edges += (k ? ", " : "") + std::to_string(k * p.period) + ", 1, " + std::to_string(k * p.period + p.high) +
                     ", 0";
        sim.setup += "stimulus asynchronous_stimulus\ninitial_state 0\nstart_cycle " + std::to_string(p.first) +
                     "\n{ " + edges + " }\nname " + name + "\nend\n";
        sim.setup += "node n" + std::to_string(n) + "\nattach n" + std::to_string(n) + " " + name + " " + p.pin + "\n";
    }
    sim.logWrites = watch;
    sim.cycleLimit = cycles;
    const GpsimRun r = sim.run();
    run.output = r.output;
    for (const GpsimWrite& w : r.writes) run.writes[w.address].emplace_back(static_cast<long>(w.cycle), w.value);
    run.dumped = r.registers;
    run.pattern = r.pattern;
    return run;
}

// Only the named variable bytes and the compiler's own bytes changed.
void ExpectOnlyTheseBytesChanged(const Workspace& ws, const SimRunResult& run, const std::vector<std::string>& names) {
    std::set<std::string> userBytes;
    for (int v = 1; v <= ws.VarCount; ++v) {
        const std::string name = UpperCase(ws.VarTable[v].Name);
        userBytes.insert({name, name + "_L", name + "_H"});
    }
    std::set<int> allowed;
    for (const std::string& name : names) allowed.insert(VariableAddress(ws, name));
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

// Compiles the statement lines, then "Mark = 1" and a loop that reads the
// counter into Total again and again.
void BuildCounterProgram(Workspace& ws, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Enter(ws, line);
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1", "Again:"}), std::vector<std::string>{});
    Enter(ws, "Counter_Read Total");
    ASSERT_EQ(EnterBasicLines(ws, {"GOTO Again"}), std::vector<std::string>{});
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);
}

struct CounterCase {
    const char* pic;
    std::vector<std::string> lines;
    const char* pin;
    int pulses;
    long expected;
};

TEST(CountersOnThePic, CountThePulsesOnTheClockInput) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const std::vector<CounterCase> cases = {
        // TMR1 on RC0/T1CKI, counting from zero after Counter_Reset.
        {"16F877", {"Counter_Config async, 0, 1, 0", "Counter_Start", "Counter_Reset"}, "portc0", 10, 10},
        {"16F877", {"Counter_Config sync, 0, 1, 0", "Counter_Reset"}, "portc0", 7, 7},
        // Prescaler 4: four pulses a count.
        {"16F877", {"Counter_Config async, 0, 4, 0", "Counter_Reset"}, "portc0", 20, 5},
        // From a written value; the write switches TMR1 on.
        {"16F877", {"Counter_Config async, 0, 1, 0", "Counter_Write 1000"}, "portc0", 10, 1010},
        // TMR0 on RA4/T0CKI.
        {"16F84", {"Counter_Config rising, 1, 0", "Counter_Start", "Counter_Reset"}, "porta4", 10, 10},
        {"16F84", {"Counter_Config falling, 2, 0", "Counter_Reset"}, "porta4", 12, 6},
        {"16F84", {"Counter_Config rising, 1, 0", "Counter_Write 250", "Counter_Start"}, "porta4", 3, 253},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " " + c.lines[0] + " " + c.lines[1]);
        const bool tmr1 = std::string(c.pic) != "16F84";
        // An 8-bit count on TMR0, a WORD on TMR1.
        BasicSession session(c.pic, "Dovrin-1", {tmr1 ? "Mark" : "Mark,Total", tmr1 ? "Total" : "", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        ws.BatchMode = true;
        BuildCounterProgram(ws, c.lines);
        if (HasFatalFailure()) return;
        const long first = 3000, period = 200;
        SimRunResult run = RunWithPulses(ws, "counter", {{c.pin, first, period, 60, c.pulses}},
                                         {VariableAddress(ws, "Mark")}, first + period * c.pulses + 400);
        const auto& marks = run.writes[VariableAddress(ws, "Mark")];
        ASSERT_EQ(marks.size(), 1u) << run.output;
        // The program was counting before the first pulse.
        EXPECT_LT(marks[0].first, first);
        const int total = tmr1 ? run.dumped.at(VariableAddress(ws, "Total_H")) * 256 +
                                     run.dumped.at(VariableAddress(ws, "Total_L"))
                               : run.dumped.at(VariableAddress(ws, "Total"));
        EXPECT_EQ(total, c.expected);
        ExpectOnlyTheseBytesChanged(ws, run, tmr1 ? std::vector<std::string>{"Mark", "Total_L", "Total_H"}
                                                  : std::vector<std::string>{"Mark", "Total"});
    }
}

constexpr int kT1con = 0x10;

// The first write of T1CON that switches Timer 1 on: from there it counts
// one a cycle.
long TimerStart(const SimRunResult& run) {
    for (const auto& [cycle, value] : run.writes.at(kT1con))
        if (value & 1) return cycle;
    return -1;
}

TEST(CaptureOnThePic, StoresTimer1AtTheEdge) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    struct Case {
        const char* pic;
        const char* config;
        const char* pin;
        bool falling;   // the capture event is the pulse's falling edge
    };
    const std::vector<Case> cases = {
        {"16F877", "Capture_Config 0, 0, 0, 1, 1, 0, 1", "portc2", false},  // rising edge, module 1 on RC2
        {"16F877", "Capture_Config 0, 0, 0, 2, 1, 0, 1", "portc1", false},  // module 2 on RC1
        {"16F877", "Capture_Config 0, 0, 0, 1, 0, 0, 1", "portc2", true},   // falling edge
        {"16F628", "Capture_Config 0, 0, 0, 1, 1, 0, 1", "portb3", false},  // CCP1 on RB3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " " + c.config);
        BasicSession session(c.pic, "Dovrin-1", {"Mark", "Width", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        ws.BatchMode = true;
        const std::string module = std::string(c.pin) == "portc1" ? "2" : "1";
        Enter(ws, c.config);
        Enter(ws, "Capture_Wait " + module);
        Enter(ws, "Capture_Read " + module + ", Width");
        ASSERT_EQ(ws.BatchErrorCount, 0);
        ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1", "Done:", "GOTO Done"}), std::vector<std::string>{});
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << Faults(faults);
        const long first = 2500, period = 300;
        SimRunResult run = RunWithPulses(ws, "capture", {{c.pin, first, period, 100, 1}},
                                         {kT1con, VariableAddress(ws, "Mark")}, first + period + 600);
        const long started = TimerStart(run);
        ASSERT_GE(started, 0) << run.output;
        const auto& marks = run.writes[VariableAddress(ws, "Mark")];
        ASSERT_EQ(marks.size(), 1u) << run.output;
        const long edge = first + (c.falling ? 100 : 0);
        EXPECT_GT(marks[0].first, edge);
        const int width = run.dumped.at(VariableAddress(ws, "Width_H")) * 256 + run.dumped.at(VariableAddress(ws, "Width_L"));
        // Timer 1 counts from the cycle after its start; the edge is
        // synchronised to the instruction clock.
        EXPECT_GE(width, edge - started - 2);
        EXPECT_LE(width, edge - started + 2);
        ExpectOnlyTheseBytesChanged(ws, run, {"Mark", "Width_L", "Width_H"});
    }
}

// Set-on-match drives the pin high when Timer 1 reaches the compare value;
// a value not yet reached leaves it low.
TEST(CompareOnThePic, SetOnMatchDrivesThePinAtTheValue) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    struct Case {
        const char* pic;
        const char* module;
        int port;     // PORTC or PORTB
        int bit;
        bool wait;    // Compare_Wait, else run a fixed time
        const char* value;
        bool high;
    };
    const std::vector<Case> cases = {
        {"16F877", "1", 0x07, 2, true, "1000", true},
        {"16F877", "2", 0x07, 1, true, "$0800", true},
        {"16F877", "1", 0x07, 2, false, "60000", false},
        {"16F628", "1", 0x06, 3, true, "1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " module " + c.module + " " + c.value);
        BasicSession session(c.pic, "Dovrin-1", {"Mark", "", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        ws.BatchMode = true;
        Enter(ws, std::string("Compare_Config 0, 0, 0, ") + c.module + ", 0, 0, 0");
        Enter(ws, std::string("Compare_Write ") + c.module + ", " + c.value);
        Enter(ws, "Compare_Timer 0");
        if (c.wait) Enter(ws, std::string("Compare_Wait ") + c.module);
        ASSERT_EQ(ws.BatchErrorCount, 0);
        ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1", "Done:", "GOTO Done"}), std::vector<std::string>{});
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << Faults(faults);
        SimRunResult run = RunWithPulses(ws, "compare", {}, {kT1con, VariableAddress(ws, "Mark")}, 6000);
        const auto& t1 = run.writes[kT1con];
        ASSERT_FALSE(t1.empty()) << run.output;
        const long started = t1.back().first;  // Compare_Timer's restart
        const auto& marks = run.writes[VariableAddress(ws, "Mark")];
        ASSERT_EQ(marks.size(), 1u) << run.output;
        if (c.wait) {
            const long match = started + std::stol(std::string(c.value[0] == '$' ? "0x" : "") + (c.value + (c.value[0] == '$')), nullptr, 0);
            EXPECT_GE(marks[0].first, match);
            EXPECT_LE(marks[0].first, match + 12);
        }
        EXPECT_EQ((run.dumped.at(c.port) >> c.bit) & 1, c.high ? 1 : 0) << run.output;
        ExpectOnlyTheseBytesChanged(ws, run, {"Mark"});
    }
}

}  // namespace
