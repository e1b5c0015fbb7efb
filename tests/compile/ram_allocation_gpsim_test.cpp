// Arrays placed by the RAM allocation in every bank of a 16F877, the room a
// large array left in bank 0 and 1 used by later variables, proven in gpsim:
// the RAM is filled with a pattern before the run, so a store that lands in
// the wrong bank, or a pointer that names the wrong element, shows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"

namespace {

using namespace trell;
using namespace trell::testing;

constexpr int kPattern = 0xA5;

// The general-purpose RAM of the 16F877 (0x70-0x7F answers in every bank).
std::vector<int> GeneralPurposeRam() {
    std::vector<int> a;
    for (int x = 0x20; x <= 0x7F; ++x) a.push_back(x);
    for (int x = 0xA0; x <= 0xEF; ++x) a.push_back(x);
    for (int x = 0x110; x <= 0x16F; ++x) a.push_back(x);
    for (int x = 0x190; x <= 0x1EF; ++x) a.push_back(x);
    return a;
}

TEST(RamAllocationOnThePic, ArraysFillTheRoomOfEveryBank) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";

    // 87, 92, 87 and 22 bytes: A fills bank 0 but one byte, B does not fit
    // bank 1 and goes to bank 2, C to bank 3; D then takes bank 1 and E the
    // byte left in bank 0.
    BasicSession s("16F877", "Dovrin-1", {"a(85), b(90), c(85), d(20), e"});
    Workspace& ws = s.ws;
    const std::vector<std::string> faults =
        EnterBasicLines(ws, {"a(0) = 11", "a(85) = 12", "b(0) = 21", "b(90) = 22", "c(0) = 31", "c(85) = 32",
                             "d(0) = 41", "d(20) = 42", "e = 51", "done:", "GOTO done"});
    ASSERT_TRUE(faults.empty()) << faults.front();
    const std::vector<std::string> compile = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(compile.empty()) << compile.front();

    EXPECT_EQ(VariableAddress(ws, "A"), 0x26);
    EXPECT_EQ(VariableAddress(ws, "B"), 0x110);
    EXPECT_EQ(VariableAddress(ws, "C"), 0x190);
    EXPECT_EQ(VariableAddress(ws, "D"), 0xA0);
    EXPECT_EQ(VariableAddress(ws, "E"), 0x7D);

    // What the program leaves: each head points at its element 0 (the low
    // eight bits; the bank pass sets IRP for banks 2 and 3), the stored
    // elements hold their values, and nothing else changes.
    std::map<int, int> expected;
    for (const char* head : {"A", "B", "C", "D"}) {
        const int at = VariableAddress(ws, head);
        expected[at] = (at + 1) & 0xFF;
    }
    const std::vector<std::pair<std::string, int>> stores = {{"A0", 11}, {"A85", 12}, {"B0", 21}, {"B90", 22},
                                                             {"C0", 31}, {"C85", 32}, {"D0", 41}, {"D20", 42},
                                                             {"E", 51}};
    for (const auto& [name, value] : stores) {
        const int at = VariableAddress(ws, name);
        ASSERT_GE(at, 0) << name;
        expected[at] = value;
    }
    // The compiler's own bytes may be used as the program likes.
    std::map<int, bool> compilerBytes;
    for (int i = 1; i <= ws.CompilerVarCount; ++i) compilerBytes[VariableAddress(ws, ws.CompilerVars[i].Key)] = true;

    ScratchDir dir("ram_allocation_gpsim");
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession sim;
    sim.dir = dir.path();
    sim.processor = "p16f877";
    sim.fill(GeneralPurposeRam(), kPattern);
    sim.endAddress = LabelAddress(ws, "DONE");
    sim.cycleLimit = 100000;
    const GpsimRun run = sim.run();

    std::set<int> written;
    for (const auto& [a, value] : expected) {
        EXPECT_EQ(run.reg(a), value) << "at 0x" << Hex(a);
        written.insert(a);
    }
    for (const auto& [a, isCompilers] : compilerBytes) written.insert(a);
    EXPECT_EQ(run.patternChanges(written), "");
    for (int a : GeneralPurposeRam()) EXPECT_GE(run.reg(a), 0) << "not in the dump: 0x" << Hex(a);
}

}  // namespace
