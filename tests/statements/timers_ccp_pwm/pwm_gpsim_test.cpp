// The PWM statements compiled for a board, assembled by our assembler and
// run in gpsim: the CCP1 pin's waveform, sampled every instruction cycle,
// has the period and high time the calculator shows, within one step of
// Timer 2, for two settings and after PWM_Duty changes the duty through the
// run-time multiplication and division; PWM_Reg and PWM_Off drive the pin
// as their rows say. No RAM byte outside the compiler's own changes.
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
#include "core/file_access.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "statements/timers_ccp_pwm/pwm_calculator.h"
#include "support/gpsim_session.h"

using namespace trell;
using namespace trell::testing;

namespace {

void Enter(Workspace& ws, const char* keyword, const std::string& operands) {
    const Statement* st = StandardStatements().byKeyword(keyword);
    ASSERT_NE(st, nullptr) << keyword;
    auto form = st->newForm(ws);
    st->load(ws, *form, operands);
    st->ok(ws, *form);
}

constexpr int kPattern = 0x5A;

std::vector<int> GeneralPurposeRam() {
    std::vector<int> ram;
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}})
        for (int a = first; a <= last; ++a) ram.push_back(a);
    return ram;
}

struct Waveform {
    std::vector<std::pair<long, int>> edges;  // (cycle, level after it) of RC2
    std::map<int, int> dumped;                // the register file at the end
    std::map<int, int> pattern;               // the RAM pattern it started from
    std::string output;
};

// Runs the program to `start`, then samples RC2 after every instruction
// cycle for `cycles` cycles.
Waveform Sample(const Workspace& ws, long start, long cycles) {
    Waveform w;
    ScratchDir dir("pwm_wave");
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession sim;
    sim.dir = dir.path();
    sim.processor = "p16f877";
    sim.fill(GeneralPurposeRam(), kPattern);
    sim.setup = "node n1\nattach n1 portc2\n";
    sim.cycleLimit = static_cast<unsigned long>(start);
    for (long i = 0; i < cycles; ++i) sim.commands += "step 1\nportc\n";
    const GpsimRun r = sim.run();
    w.output = r.output;
    w.dumped = r.registers;
    w.pattern = r.pattern;
    // Each step prints the instruction's trace, which starts with its cycle
    // number, and then the port.
    const std::regex trace("^0x([0-9A-Fa-f]+) p16f877");
    const std::regex port("^portc = 0x([0-9A-Fa-f]+)");
    std::istringstream out(r.output);
    std::smatch m;
    long cycle = -1;
    int level = -1;
    for (std::string line; std::getline(out, line);) {
        if (std::regex_search(line, m, trace)) {
            cycle = std::stol(m[1], nullptr, 16);
        } else if (std::regex_search(line, m, port) && cycle >= 0) {
            const int now = (std::stoi(m[1], nullptr, 16) >> 2) & 1;
            if (level >= 0 && now != level) w.edges.emplace_back(cycle, now);
            level = now;
        }
    }
    return w;
}

// The sample's period (the mean over its whole periods, which the duty
// change does not move) and the high time of its last whole period, in
// cycles. The idle loop's GOTO takes two cycles, so an edge is seen up to
// one cycle late.
std::pair<double, long> PeriodAndHighTime(const Waveform& w) {
    std::vector<long> rises, falls;
    for (const auto& [cycle, level] : w.edges) (level ? rises : falls).push_back(cycle);
    if (rises.size() < 3) return {-1, -1};
    const long rise = rises[rises.size() - 2], next = rises.back();
    long fall = -1;
    for (long f : falls)
        if (f > rise && f < next) fall = f;
    return {static_cast<double>(rises.back() - rises.front()) / static_cast<double>(rises.size() - 1),
            fall < 0 ? -1 : fall - rise};
}

// Only the compiler's own bytes (named in the header) changed.
void ExpectOnlyCompilerBytesChanged(const Workspace& ws, const Waveform& w) {
    std::set<int> allowed;
    const std::regex equ("^\\s*(\\w+)\\s+EQU\\s+0x([0-9A-Fa-f]+)", std::regex::icase);
    std::smatch m;
    for (int i = 1; i <= ws.HeaderLineCount; ++i)
        if (std::regex_search(ws.HeaderLines[i], m, equ)) allowed.insert(std::stoi(m[2], nullptr, 16));
    EXPECT_EQ(PatternChanges(w.pattern, w.dumped, allowed), "");
}

std::string Faults(const std::vector<std::string>& faults) {
    std::string s;
    for (const std::string& f : faults) s += f + "\n";
    return s;
}

// The calculator's period and on-time, in instruction cycles.
std::pair<double, double> Calculated(float mhz, const std::string& operands, int* prescale) {
    PwmConfigForm f = NewPwmConfigForm("16F877", mhz, 2, 3);
    LoadPWMConfigDialog(f, operands);
    CalculatePWMConfig(f);
    CalculatePWMConfig(f);  // as OK's second pass
    *prescale = f.prescale;
    const double cyclesPerUs = mhz / 4.0;
    return {std::stod(f.Per_act) * cyclesPerUs, std::stod(f.Act_on_time) * cyclesPerUs};
}

struct Setting {
    float mhz;
    const char* config;
    const char* duty;  // a PWM_Duty operand after PWM_Config, or ""
    long period;       // the expected figures, worked by hand
    long high;
};

void ExpectWaveform(const Setting& s) {
    SCOPED_TRACE(std::string(s.config) + " / " + s.duty);
    BasicSession session("16F877", "Dovrin-1", {"Mark", "", "", ""});
    Workspace& ws = session.ws;
    ws.ClockMHz = s.mhz;
    Enter(ws, "PWM_CONFIG", s.config);
    if (*s.duty) Enter(ws, "PWM_DUTY", s.duty);
    ASSERT_EQ(EnterBasicLines(ws, {"Mark = 1", "Idle:", "GOTO Idle"}), std::vector<std::string>{});
    ASSERT_TRUE(session.ui.messages.empty());
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);

    int prescale = 1;
    const auto [period, onTime] = Calculated(s.mhz, s.config, &prescale);
    if (!*s.duty) {
        EXPECT_NEAR(period, s.period, 1e-6);
        EXPECT_NEAR(onTime, s.high, 1e-6);
    }
    // Past the set-up (and the duty's arithmetic), two whole periods and more.
    const Waveform w = Sample(ws, 1500, 3 * s.period + 100);
    const auto [measuredPeriod, measuredHigh] = PeriodAndHighTime(w);
    ASSERT_GT(measuredPeriod, 0) << w.output.substr(0, 2000);
    EXPECT_NEAR(measuredPeriod, s.period, 1.0) << [&] {
        std::string e;
        for (const auto& [c, l] : w.edges) e += std::to_string(c) + (l ? "+ " : "- ");
        return e;
    }();
    EXPECT_NEAR(measuredHigh, s.high, prescale + 1);  // within one Timer 2 step
    ExpectOnlyCompilerBytesChanged(ws, w);
}

TEST(PwmOnThePic, WaveformMatchesTheCalculator) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    // 1 kHz at 25 % on 4 MHz: prescale 4, PR2 249, D 250 (CCPR1L 62, low bits 2).
    ExpectWaveform({4, "1000, 25, 1, 0", "", 1000, 250});
    // 500 Hz at 10 %: prescale 16, PR2 124, D 50 (CCPR1L 12, low bits 2).
    ExpectWaveform({4, "2000, 10, 1, 0", "", 2000, 200});
    // 20 MHz, 20 kHz at 40 %: prescale 1, PR2 249, D 400.
    ExpectWaveform({20, "50, 40, 1, 0", "", 250, 100});
}

TEST(PwmOnThePic, DutyComputedOnTheChip) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    // PR2 249: CCPR1L = Int(50 x 249 / 100) = 124, low bits cleared: 496 of 1000 cycles.
    ExpectWaveform({4, "1000, 25, 1, 0", "50, 1", 1000, 496});
    // PR2 124, prescale 16: CCPR1L = Int(75 x 124 / 100) = 93: 93 x 16 = 1488 of 2000 cycles.
    ExpectWaveform({4, "2000, 10, 1, 0", "75, 1", 2000, 1488});
}

}  // namespace

namespace {

TEST(PwmOnThePic, RegisterLoadAndSwitchOff) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    {
        // 613 = 10 0110 0101: CCPR1L 153, CCP1CON bits 5:4 = 01, so D = 613
        // of 1000 (prescale 4: 613 cycles high).
        BasicSession session("16F877", "Dovrin-1", {"", "Duty", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        Enter(ws, "PWM_CONFIG", "1000, 25, 1, 0");
        ASSERT_EQ(EnterBasicLines(ws, {"Duty = 613"}), std::vector<std::string>{});
        Enter(ws, "PWM_REG", "Duty, 1");
        ASSERT_EQ(EnterBasicLines(ws, {"Idle:", "GOTO Idle"}), std::vector<std::string>{});
        ASSERT_TRUE(session.ui.messages.empty());
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << Faults(faults);
        const Waveform w = Sample(ws, 1500, 3100);
        const auto [period, high] = PeriodAndHighTime(w);
        EXPECT_NEAR(period, 1000, 1.0);
        EXPECT_NEAR(high, 613, 5);
        ExpectOnlyCompilerBytesChanged(ws, w);  // Duty is declared in the header too
    }
    {
        BasicSession session("16F877", "Dovrin-1", {"Mark", "", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = 4;
        Enter(ws, "PWM_CONFIG", "1000, 25, 1, 0");
        Enter(ws, "PWM_OFF", "ccp1");
        ASSERT_EQ(EnterBasicLines(ws, {"Idle:", "GOTO Idle"}), std::vector<std::string>{});
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << Faults(faults);
        const Waveform w = Sample(ws, 200, 2500);
        EXPECT_TRUE(w.edges.empty()) << w.edges.size();
    }
}

}  // namespace

namespace {

// The example program: 1 kHz at 25 %, then 50 % after the first quarter second.
TEST(PwmOnThePic, ExampleStepsTheDuty) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(std::string(TRELL_SOURCE_DIR) + "/examples/pwm_dimmer.bsc", bytes, 1 << 20), "");
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, SplitTextLines(bytes)), "");
    ws.BatchMode = false;
    ASSERT_EQ(ws.BatchErrorCount, 0);
    EXPECT_EQ(ProjectFileText(ws), bytes);  // the file is as the IDE saves it
    ws.BoardName = "Dovrin-1";
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << Faults(faults);

    const Waveform first = Sample(ws, 1500, 3100);
    const auto [period1, high1] = PeriodAndHighTime(first);
    EXPECT_NEAR(period1, 1000, 1.0);
    EXPECT_NEAR(high1, 250, 5);
    const Waveform second = Sample(ws, 260000, 3100);
    const auto [period2, high2] = PeriodAndHighTime(second);
    EXPECT_NEAR(period2, 1000, 1.0);
    EXPECT_NEAR(high2, 496, 5);  // Int(50 x 249 / 100) = 124, x 4
}

}  // namespace
