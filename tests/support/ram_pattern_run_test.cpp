// The RAM-pattern check of whole programs, on register dumps made up here:
// what it lets pass and what it reports.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/make_workspace.h"
#include "core/ui.h"
#include "core/workspace.h"
#include "support/ram_pattern_run.h"

using namespace trell;
using namespace trell::testing;

namespace {

// A device of two banks: 0x20-0x7F and 0xA0-0xA3; X and Y are the program's
// bytes, AUX the compiler's.
struct SmallDevice {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    SmallDevice() {
        ws.RamBanks = 2;
        ws.Bank0First = 0x20;
        ws.Bank0Last = 0x7F;
        ws.Bank1First = 0xA0;
        ws.Bank1Last = 0xA3;
        ws.EquCount = 3;
        ws.EquList[1] = {"X", "0x21"};
        ws.EquList[2] = {"Y", "0x72"};
        ws.EquList[3] = {"AUX", "0xA1"};
        ws.CompilerVarCount = 1;
        ws.CompilerVars[1].Key = "AUX";
    }

    // A run that left every byte as the session preset it.
    GpsimRun untouched() const {
        GpsimSession session;
        session.fill(GeneralPurposeAddresses(ws), RamPattern);
        GpsimRun run;
        run.pattern = session.pattern;
        run.registers = session.pattern;
        return run;
    }
};

// The messages of the failures ExpectRam reports, one a failure.
std::vector<std::string> Failures(const Workspace& ws, const GpsimRun& run, const std::map<std::string, int>& want,
                                  const RamExpectation& expectation) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        ExpectRam(ws, run, want, expectation);
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.push_back(results.GetTestPartResult(i).message());
    return messages;
}

TEST(RamPatternCheck, GeneralPurposeBytesBankByBankEachWithItsOwnPattern) {
    const SmallDevice d;
    const std::vector<int> all = GeneralPurposeAddresses(d.ws);
    ASSERT_EQ(all.size(), 96u + 4u);
    EXPECT_EQ(all.front(), 0x20);
    EXPECT_EQ(all[95], 0x7F);
    EXPECT_EQ(all[96], 0xA0);
    EXPECT_EQ(all.back(), 0xA3);
    // Neighbours and the same offset in the other bank differ.
    EXPECT_NE(RamPattern(0x21), RamPattern(0x22));
    EXPECT_NE(RamPattern(0x21), RamPattern(0xA1));
    EXPECT_EQ(RamPattern(0x20), (0x20 * 37 + 0x5B) & 0xFF);
}

TEST(RamPatternCheck, ReportsWhatTheRunGotWrong) {
    const SmallDevice d;
    const RamExpectation plain;
    const RamExpectation wTemp = {.alsoWritten = {0x7F}, .outsideSharedBytes = false};
    const RamExpectation banked = {.alsoWritten = {}, .outsideSharedBytes = true};
    struct Case {
        const char* what;
        std::function<void(GpsimRun&)> change;  // what the run did to RAM
        std::map<std::string, int> want;
        const RamExpectation& expectation;
        std::vector<std::string> failures;  // a part of each message, in order
    };
    const std::vector<Case> cases = {
        {"stores where the program says",
         [](GpsimRun& r) {
             r.registers[0x21] = 5;
             r.registers[0xA1] = 0;  // the compiler's byte
         },
         {{"x", 5}}, plain, {}},
        {"a variable with another value", [](GpsimRun& r) { r.registers[0x21] = 6; }, {{"X", 5}}, plain,
         {"X at 0x21"}},
        {"stray stores, named where a variable owns the byte",
         [](GpsimRun& r) {
             r.registers[0x23] = 0;
             r.registers[0x72] = 0;
         },
         {}, plain, {"RAM bytes changed: 0x23 = 0x0 (was 0x6A), 0x72 (Y) = 0x0 (was 0xD5)"}},
        {"W_TEMP written, not allowed", [](GpsimRun& r) { r.registers[0x7F] = 0; }, {}, plain, {"0x7F = 0x0"}},
        {"W_TEMP written, allowed", [](GpsimRun& r) { r.registers[0x7F] = 0; }, {}, wTemp, {}},
        {"a variable in the shared bytes", [](GpsimRun& r) { r.registers[0x72] = 1; }, {{"Y", 1}}, plain, {}},
        {"a variable in the shared bytes, refused", [](GpsimRun& r) { r.registers[0x72] = 1; }, {{"Y", 1}},
         banked, {"Y lies in the bytes all banks share"}},
        {"a name the program lacks", [](GpsimRun&) {}, {{"Z", 1}}, plain, {"Z"}},
        {"a byte missing from the dump", [](GpsimRun& r) { r.registers.erase(0xA2); }, {}, plain, {" 0xA2"}},
        {"no dump", [](GpsimRun& r) { r.registers.clear(); }, {{"X", 5}}, plain, {"no register dump after the run"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpsimRun run = d.untouched();
        c.change(run);
        const std::vector<std::string> failures = Failures(d.ws, run, c.want, c.expectation);
        ASSERT_EQ(failures.size(), c.failures.size()) << (failures.empty() ? "" : failures.front());
        for (size_t i = 0; i < failures.size(); ++i)
            EXPECT_NE(failures[i].find(c.failures[i]), std::string::npos) << failures[i];
    }
}

}  // namespace
