// The port and pin statements compiled for a board, assembled by our
// assembler and run in gpsim: the direction and latch registers end as the
// statements say, reads of port B pins driven by pull-up and pull-down
// modules land in the variables (two of them in bank 1), and no other RAM
// byte changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "core/statement.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"

using namespace trell;
using namespace trell::testing;

namespace {

void EnterIO(Workspace& ws, const char* keyword, const std::string& operands) {
    const Statement* st = StandardStatements().byKeyword(keyword);
    ASSERT_NE(st, nullptr) << keyword;
    auto form = st->newForm(ws);
    st->load(ws, *form, operands);
    st->ok(ws, *form);
}

constexpr int kPattern = 0x5A;

TEST(PortsOnThePic, RegistersAndReadsAreWhatTheStatementsSay) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";

    // Keys in bank 0; the array pushes Flag and Low into bank 1.
    BasicSession session("16F877", "Dovrin-1", {"Keys,FILL(85),Flag,Low", "", "", ""});
    Workspace& ws = session.ws;
    ws.BatchMode = true;
    EnterIO(ws, "SETPORT", "B,%11110000");
    EnterIO(ws, "SETPORT", "C,0");
    EnterIO(ws, "SETPORT", "D,$0f");
    EnterIO(ws, "PORTOUT", "C,%10100101");
    EnterIO(ws, "PINHIGH", "C,1");
    EnterIO(ws, "PINLOW", "C,0");
    EnterIO(ws, "PORTOUT", "B,%00001001");
    EnterIO(ws, "PINHIGH", "B,2");
    EnterIO(ws, "PINLOW", "b,%11");
    EnterIO(ws, "PINRD", "B,7,Flag");
    EnterIO(ws, "PINRD", "B,6,Low");
    EnterIO(ws, "PORTRD", "B,Keys");
    EnterIO(ws, "PORTOUT", "D,Keys");
    ws.BatchMode = false;
    EXPECT_EQ(EnterBasicLines(ws, {"Done:", "GOTO Done"}), std::vector<std::string>{});
    ASSERT_EQ(ws.BatchErrorCount, 0) << ws.BatchErrorLines[1];
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << faults.front();
    ASSERT_EQ(VariableAddress(ws, "Keys") / 128, 0);
    ASSERT_EQ(VariableAddress(ws, "Flag") / 128, 1);
    ASSERT_EQ(VariableAddress(ws, "Low") / 128, 1);

    ScratchDir dir("ports_gpsim");
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession sim;
    sim.dir = dir.path();
    sim.processor = SimulatorProcessor(ws);
    sim.setup =
        "module library libgpsim_modules.so\n"
        // RB7 and RB5 pulled up, RB6 and RB4 pulled down.
        "module load pullup U7\nmodule load pulldown D6\nmodule load pullup U5\nmodule load pulldown D4\n"
        "node n7\nnode n6\nnode n5\nnode n4\n"
        "attach n7 U7.pin portb7\nattach n6 D6.pin portb6\nattach n5 U5.pin portb5\nattach n4 D4.pin portb4\n";
    // Every general-purpose byte holds the pattern, so a store into a wrong
    // bank shows.
    std::vector<int> ram;
    for (const auto& [first, last] : {std::pair{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}})
        for (int a = first; a <= last; ++a) ram.push_back(a);
    sim.fill(ram, kPattern);
    sim.endAddress = LabelAddress(ws, "DONE");
    sim.cycleLimit = 20000;
    const GpsimRun run = sim.run();
    ASSERT_TRUE(run.reachedEnd) << run.output;

    auto at = [&](int address) { return run.reg(address); };
    EXPECT_EQ(at(0x86), 0xF0);  // TRISB
    EXPECT_EQ(at(0x87), 0x00);  // TRISC
    EXPECT_EQ(at(0x88), 0x0F);  // TRISD
    EXPECT_EQ(at(0x07), 0xA6);  // PORTC: %10100101, pin 1 set, pin 0 cleared
    EXPECT_EQ(at(0x06), 0xA5);  // PORTB: pulled 1010 above the latch 0101
    EXPECT_EQ(at(0x08) & 0xF0, 0xA0);  // PORTD's outputs show Keys
    const int keys = VariableAddress(ws, "Keys"), flag = VariableAddress(ws, "Flag"), low = VariableAddress(ws, "Low");
    EXPECT_EQ(at(keys), 0xA5);
    EXPECT_EQ(at(flag), 1);
    EXPECT_EQ(at(low), 0);

    // Nothing else was written: the array head holds its element's address.
    EXPECT_EQ(run.patternChanges({keys, flag, low, VariableAddress(ws, "FILL")}), "");
}

}  // namespace
