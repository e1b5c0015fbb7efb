// The RAM-pattern check the gpsim tests share: which preset bytes a run
// changed, outside the bytes the program may write.
#include <gtest/gtest.h>

#include "support/gpsim_session.h"

using namespace trell::testing;

namespace {

TEST(GpsimPatternCheck, NamesTheBytesThatLostTheirPattern) {
    const std::map<int, int> pattern = {{0x20, 0x5A}, {0x21, 0x5A}, {0x22, 0x5A}, {0xA0, 0x11}};
    struct Case {
        const char* what;
        std::map<int, int> dump;
        std::set<int> written;
        std::string changes;
    };
    const std::vector<Case> cases = {
        {"untouched", {{0x20, 0x5A}, {0x21, 0x5A}, {0x22, 0x5A}, {0xA0, 0x11}}, {}, ""},
        {"a written byte", {{0x20, 0x5A}, {0x21, 0x00}, {0x22, 0x5A}, {0xA0, 0x11}}, {0x21}, ""},
        {"a stray store", {{0x20, 0x5A}, {0x21, 0x00}, {0x22, 0x5A}, {0xA0, 0x5A}}, {},
         "RAM bytes changed: 0x21 = 0x0 (was 0x5A), 0xA0 = 0x5A (was 0x11)"},
        {"a byte the chip lacks", {{0x20, 0x5A}, {0x21, 0x5A}, {0xA0, 0x11}}, {}, ""},
        {"no dump", {}, {}, "no register dump after the run"},
    };
    for (const Case& c : cases) {
        GpsimRun run;
        run.pattern = pattern;
        run.registers = c.dump;
        EXPECT_EQ(run.patternChanges(c.written), c.changes) << c.what;
    }

    // A byte some variable owns is named with it.
    GpsimRun named;
    named.pattern = pattern;
    named.registers = {{0x20, 0x5A}, {0x21, 0x00}, {0x22, 0x01}, {0xA0, 0x11}};
    EXPECT_EQ(named.patternChanges({}, {{0x21, "COUNT"}, {0xA0, "FLAGS"}}),
              "RAM bytes changed: 0x21 (COUNT) = 0x0 (was 0x5A), 0x22 = 0x1 (was 0x5A)");

    // Past five changed bytes the rest are counted.
    std::map<int, int> many, cleared;
    for (int a = 0x20; a < 0x28; ++a) {
        many[a] = 0xA5;
        cleared[a] = 0;
    }
    EXPECT_EQ(PatternChanges(many, cleared),
              "RAM bytes changed: 0x20 = 0x0 (was 0xA5), 0x21 = 0x0 (was 0xA5), 0x22 = 0x0 (was 0xA5), "
              "0x23 = 0x0 (was 0xA5), 0x24 = 0x0 (was 0xA5), ... (8 in all)");
}

// fill() presets the bytes and keeps them as the pattern the run checks.
TEST(GpsimPatternCheck, FillPresetsThePattern) {
    GpsimSession session;
    session.preset[0x0B] = 0x80;
    session.fill({0x20, 0x21}, 0x5A);
    EXPECT_EQ(session.preset, (std::map<int, int>{{0x0B, 0x80}, {0x20, 0x5A}, {0x21, 0x5A}}));
    EXPECT_EQ(session.pattern, (std::map<int, int>{{0x20, 0x5A}, {0x21, 0x5A}}));

    // A value of each address's own.
    session.fill({0x21, 0xA0}, [](int address) { return address & 0x7F; });
    EXPECT_EQ(session.preset, (std::map<int, int>{{0x0B, 0x80}, {0x20, 0x5A}, {0x21, 0x21}, {0xA0, 0x20}}));
    EXPECT_EQ(session.pattern, (std::map<int, int>{{0x20, 0x5A}, {0x21, 0x21}, {0xA0, 0x20}}));
}

}  // namespace
