// The A/D and comparator statements compiled for a board, assembled by our
// assembler and run in gpsim with a voltage source on a pin: ADC_Store
// leaves the conversion of the voltage on AN0 in its variable, left and
// right justified; Comparator_Config with the reference on sets C1OUT by
// the input's side of the reference, Comparator_Wait ends once an output
// has changed, and Comparator_Read copies both outputs; the example program
// lights its LED by the voltage on AN0. RAM is filled with a pattern first,
// so a store into a wrong bank shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "core/statement.h"
#include "ide/project_file.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;

namespace {

constexpr int kPattern = 0x5A;

void EnterStatement(Workspace& ws, const char* keyword, const std::string& operands = "") {
    const Statement* st = StandardStatements().byKeyword(keyword);
    ASSERT_NE(st, nullptr) << keyword;
    auto form = st->newForm(ws);
    st->load(ws, *form, operands);
    st->ok(ws, *form);
}

// Runs the compiled program in gpsim with a pull-up module of the voltage on
// the pin until the label DONE (or, for a program without it, for a number
// of cycles), and reads the register file back.
GpsimRun RunWithVoltage(const Workspace& ws, const std::string& pin, double volts, const std::vector<int>& ram,
                        const std::string& tag, const std::string& moreModules = "") {
    const bool toDone = LabelAddress(ws, "DONE") >= 0;
    ScratchDir dir(tag);
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession session;
    session.dir = dir.path();
    session.processor = SimulatorProcessor(ws);
    char buf[96];
    std::snprintf(buf, sizeof buf, "V1.voltage = %.2f\n", volts);
    session.setup = "module library libgpsim_modules.so\nmodule load pullup V1\n";
    session.setup += buf;
    session.setup += "V1.resistance = 100\nnode n0\nattach n0 V1.pin " + pin + "\n" + moreModules;
    session.fill(ram, kPattern);
    if (toDone) session.endAddress = LabelAddress(ws, "DONE");
    session.cycleLimit = 200000;
    GpsimRun run = session.run();
    if (toDone) { EXPECT_TRUE(run.reachedEnd) << run.output; }
    return run;
}

void ExpectOnlyWritten(const GpsimRun& d, const std::set<int>& written) { EXPECT_EQ(d.patternChanges(written), ""); }

std::vector<int> RamOf(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> ram;
    for (const auto& [first, last] : ranges)
        for (int a = first; a <= last; ++a) ram.push_back(a);
    return ram;
}

TEST(AnalogOnThePic, ConversionOfAVoltageOnAN0) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";

    // Left in bank 0; the array pushes Right into bank 1.
    BasicSession session("16F877", "Dovrin-1", {"I,FILL(82)", "Left,Right", "", ""});
    Workspace& ws = session.ws;
    ws.BatchMode = true;
    auto settle = [&] { EXPECT_EQ(ReplayBasicLines(ws, {"FOR I = 1 TO 30", "NEXT"}), std::vector<std::string>{}); };
    // 20 MHz: Fosc/32. AN0 analog, polled; left justified first.
    EnterStatement(ws, "ADC_CONFIG", "0,1,0,14,0");
    settle();
    EnterStatement(ws, "ADC_START");
    EnterStatement(ws, "ADC_WAIT");
    EnterStatement(ws, "ADC_STORE", "Left");
    EnterStatement(ws, "ADC_CONFIG", "0,1,1,14,0");
    settle();
    EnterStatement(ws, "ADC_START");
    EnterStatement(ws, "ADC_WAIT");
    EnterStatement(ws, "ADC_STORE", "Right");
    EnterStatement(ws, "ADC_OFF");
    ws.BatchMode = false;
    EXPECT_EQ(EnterBasicLines(ws, {"Done:", "GOTO Done"}), std::vector<std::string>{});
    ASSERT_EQ(ws.BatchErrorCount, 0) << ws.BatchErrorLines[1];
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << faults.front();

    ASSERT_EQ(VariableAddress(ws, "Left_L") / 128, 0);
    ASSERT_EQ(VariableAddress(ws, "Right_L") / 128, 1);

    const std::vector<int> ram = RamOf({{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}});
    struct Case {
        double volts;
        int result;  // the 10-bit conversion
    };
    for (const Case& c : {Case{2.5, 0x1FF}, Case{1.0, 0x0CD}}) {
        SCOPED_TRACE(c.volts);
        const GpsimRun d = RunWithVoltage(ws, "porta0", c.volts, ram, "adc_gpsim");
        // Left justified: the high eight bits in ADRESH, the low two at the top of ADRESL.
        EXPECT_EQ(d.reg(VariableAddress(ws, "Left_H")), c.result >> 2);
        EXPECT_EQ(d.reg(VariableAddress(ws, "Left_L")), (c.result & 3) << 6);
        // Right justified: the ten bits as a number.
        EXPECT_EQ(d.reg(VariableAddress(ws, "Right_H")), c.result >> 8);
        EXPECT_EQ(d.reg(VariableAddress(ws, "Right_L")), c.result & 0xFF);
        EXPECT_EQ(d.reg(0x1F) & 1, 0);  // ADC_Off
        ExpectOnlyWritten(d,
                          {VariableAddress(ws, "I"), VariableAddress(ws, "FILL"), VariableAddress(ws, "Left_H"),
                           VariableAddress(ws, "Left_L"), VariableAddress(ws, "Right_H"),
                           VariableAddress(ws, "Right_L")});
    }
}

TEST(AnalogOnThePic, ComparatorAgainstTheVoltageReference) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";

    BasicSession session("16F628", "Dovrin-1", {"I,flags,FILL(85),late", "", "", ""});
    Workspace& ws = session.ws;
    ws.BatchMode = true;
    // Four inputs multiplexed, "Bottom": C1 compares RA3 and C2 compares RA2
    // with Vref, the low range's level 12 of 5 V (2.291 V).
    EnterStatement(ws, "COMPARATOR_CONFIG", "4,0,0,0,1,12,5,0");
    EXPECT_EQ(ReplayBasicLines(ws, {"FOR I = 1 TO 30", "NEXT"}), std::vector<std::string>{});
    EnterStatement(ws, "COMPARATOR_READ", "flags");
    // C2's output rose from the reset state: the flag is set and the wait ends.
    EnterStatement(ws, "COMPARATOR_WAIT");
    EnterStatement(ws, "COMPARATOR_READ", "late");
    ws.BatchMode = false;
    EXPECT_EQ(EnterBasicLines(ws, {"Done:", "GOTO Done"}), std::vector<std::string>{});
    ASSERT_EQ(ws.BatchErrorCount, 0) << ws.BatchErrorLines[1];
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(VariableAddress(ws, "late") / 128, 1);

    const std::vector<int> ram = RamOf({{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x14F}});
    for (const auto& [volts, c1out] : {std::pair{1.0, 0x40}, std::pair{4.0, 0x00}}) {
        SCOPED_TRACE(volts);
        // RA2 held at 0 V, below the reference: C2OUT is 1.
        const GpsimRun d = RunWithVoltage(ws, "porta3", volts, ram, "comparator_gpsim",
                                      "module load pulldown D2\nnode n2\nattach n2 D2.pin porta2\n");
        EXPECT_EQ(d.reg(0x9F), 171);                  // VRCON
        EXPECT_EQ(d.reg(0x1F) & 0x3F, 10);             // CMCON as written
        EXPECT_EQ(d.reg(0x1F) & 0xC0, 0x80 | c1out);   // C2OUT, C1OUT
        for (const char* v : {"flags", "late"})
            EXPECT_EQ(d.reg(VariableAddress(ws, v)), 0x80 | c1out) << v;  // only the two outputs are copied
        ExpectOnlyWritten(d,
                          {VariableAddress(ws, "I"), VariableAddress(ws, "FILL"), VariableAddress(ws, "flags"),
                           VariableAddress(ws, "late")});
    }
}

// The example program: the LED on RB0 follows the voltage on AN0.
TEST(AnalogOnThePic, ExampleLightsItsLedAboveHalfTheSupply) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = std::string(TRELL_SOURCE_DIR) + "/examples/sensor_threshold.bsc";
    NoFileDialogs dialogs;
    ASSERT_TRUE(OpenProgramFile(ws, dialogs));
    ws.BoardName = "Dovrin-1";
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << faults.front();
    const std::vector<int> ram = RamOf({{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}});
    for (const auto& [volts, led] : {std::pair{3.0, 1}, std::pair{1.0, 0}, std::pair{2.6, 1}, std::pair{2.4, 0}}) {
        SCOPED_TRACE(volts);
        const GpsimRun d = RunWithVoltage(ws, "porta0", volts, ram, "example_gpsim");
        EXPECT_EQ(d.reg(0x86), 0xFE);      // TRISB
        EXPECT_EQ(d.reg(0x06) & 1, led);   // RB0
    }
}

}  // namespace
