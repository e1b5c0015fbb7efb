#include "support/ram_pattern_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "runtime/basic_harness.h"
#include "support/pic_tools.h"

namespace trell::testing {

std::vector<int> GeneralPurposeAddresses(const Workspace& ws) {
    const int first[] = {ws.Bank0First, ws.Bank1First, ws.Bank2First, ws.Bank3First};
    const int last[] = {ws.Bank0Last, ws.Bank1Last, ws.Bank2Last, ws.Bank3Last};
    std::vector<int> all;
    for (int b = 0; b < ws.RamBanks; ++b)
        for (int a = first[b]; first[b] < last[b] && a <= last[b]; ++a) all.push_back(a);
    return all;
}

int RamPattern(int address) { return (address * 37 + 0x5B) & 0xFF; }

GpsimRun RunWithRamPattern(const Workspace& ws, const std::string& tag, GpsimSession session) {
    std::map<uint32_t, uint16_t> words = BootableImage(ws);
    WithGpsimClrw(words);
    ScratchDir dir(tag);
    WriteHexWords(dir.path() / "prog.hex", words);
    session.dir = dir.path();
    session.program = "prog.hex";
    session.processor = SimulatorProcessor(ws);
    session.fill(GeneralPurposeAddresses(ws), RamPattern);
    return session.run();
}

void ExpectRam(const Workspace& ws, const GpsimRun& run, const std::map<std::string, int>& want,
               const RamExpectation& expectation) {
    ASSERT_FALSE(run.registers.empty()) << "no register dump after the run\n" << run.output;
    std::map<int, std::string> nameAt;
    for (int i = 1; i <= ws.EquCount; ++i) nameAt[VariableAddress(ws, ws.EquList[i].Name)] = ws.EquList[i].Name;
    std::set<int> written = expectation.alsoWritten;
    for (int i = 1; i <= ws.CompilerVarCount; ++i) written.insert(VariableAddress(ws, ws.CompilerVars[i].Key));
    for (const auto& [name, value] : want) {
        const int a = VariableAddress(ws, name);
        ASSERT_GE(a, 0) << name;
        if (expectation.outsideSharedBytes) {
            ASSERT_LT(a & 0x7F, 0x70) << name << " lies in the bytes all banks share";
        }
        EXPECT_EQ(run.reg(a), value) << name << " at 0x" << std::hex << a;
        written.insert(a);
    }
    // A general-purpose byte the dump lacks would pass the pattern check unseen.
    std::string missing;
    char hex[16];
    for (const auto& [a, value] : run.pattern) {
        if (run.reg(a) >= 0) continue;
        std::snprintf(hex, sizeof hex, " 0x%X", static_cast<unsigned>(a));
        missing += hex;
    }
    EXPECT_EQ(missing, "") << "general-purpose bytes missing from the dump";
    EXPECT_EQ(run.patternChanges(written, nameAt), "");
}

}  // namespace trell::testing
