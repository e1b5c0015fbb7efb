// DELAY: the delay-loop calculator's figures, the recorded line and its rows,
// and in gpsim the generated delay taking exactly the cycles the calculator
// gives, on a one-page and a multi-page device at two clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/capacities.h"
#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "statements/core/delay_calculator.h"
#include "statements/core/delay_statement.h"
#include "support/pic_tools.h"
#include "support/test_statements.h"
#include "support/typed_entry.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const Statement& Delay() { return trell::testing::RegisteredKeyword("DELAY"); }

// A new program on a device at a clock.
struct DelayProgram {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    DelayProgram(const char* pic, float clockMHz) {
        NewProgram(ws);
        ws.PicType = pic;
        SetPicType(ws);
        ws.ClockMHz = clockMHz;
    }
};

struct CalcCase {
    const char* input;
    bool precision;
    int depth, outer, middle, inner, extra;
    long long nops, cycles;
    const char* actual;
    const char* error;
};

// At 4 MHz one cycle is 1 us; a page select costs two cycles (16F877).
TEST(DelayCalculator, FiguresAtFourMegahertz) {
    const std::vector<CalcCase> cases = {
        {"0.1", true, 1, 0, 0, 32, 0, 1, 100, "0.10000 ms", "0 ns"},
        {"0.1", false, 1, 0, 0, 32, 0, 0, 99, "0.09900 ms", "1000 ns"},
        {"1", true, 2, 10, 0, 30, 5, 1, 1000, "1.00000 ms", "0 ns"},
        {"1", false, 2, 10, 0, 30, 0, 0, 981, "0.98100 ms", "19000 ns"},
        {"1000", false, 3, 15, 165, 132, 0, 0, 999991, "999.99100 ms", "9000 ns"},
        {"1000", true, 3, 15, 165, 132, 0, 9, 1000000, "1000.00000 ms", "0 ns"},
        {"0.005", true, 0, 0, 0, 0, 0, 5, 5, "0.00500 ms", "0 ns"},
        // Ten cycles or fewer in memory mode: the NOPs all the same.
        {"0.005", false, 0, 0, 0, 0, 0, 5, 5, "0.00500 ms", "0 ns"},
        {"0.008", false, 0, 0, 0, 0, 0, 8, 8, "0.00800 ms", "0 ns"},
        {"0,1", true, 1, 0, 0, 32, 0, 1, 100, "0.10000 ms", "0 ns"},  // regional decimal comma
    };
    for (const CalcCase& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.precision ? " precision" : " memory"));
        const DelayResult r = CalculateDelay(4.0f, c.input, c.precision, 2);
        ASSERT_FALSE(r.invalid);
        EXPECT_EQ(r.depth, c.depth);
        EXPECT_EQ(r.outer, c.outer);
        EXPECT_EQ(r.middle, c.middle);
        EXPECT_EQ(r.inner, c.inner);
        EXPECT_EQ(r.extra, c.extra);
        EXPECT_EQ(r.nops, c.nops);
        EXPECT_EQ(r.cycles, c.cycles);
        EXPECT_EQ(r.actualText, c.actual);
        EXPECT_EQ(r.errorText, c.error);
    }
}

TEST(DelayCalculator, RangeAndClamping) {
    EXPECT_EQ(DelayRangeText(4.0f), "0.005 - 50000.00");
    EXPECT_EQ(DelayClockText(4.0f), "4 MHz");
    EXPECT_EQ(DelayCycleTimeText(4.0f), "1000.000 ns");
    EXPECT_EQ(DelayCycleTimeText(20.0f), "200.000 ns");
    const DelayResult high = CalculateDelay(4.0f, "100000", true, 2);
    EXPECT_TRUE(high.clamped);
    EXPECT_EQ(high.clampedText, "50000");
    EXPECT_EQ(high.depth, 3);
    const DelayResult low = CalculateDelay(4.0f, "0.001", true, 2);
    EXPECT_TRUE(low.clamped);
    EXPECT_EQ(low.clampedText, "0.005");
    EXPECT_EQ(low.nops, 5);
    EXPECT_FALSE(CalculateDelay(4.0f, "50000", true, 2).clamped);
    for (const char* bad : {"", "abc", "1..2", "1,2,3", "-", "1e"}) EXPECT_TRUE(CalculateDelay(4.0f, bad, true, 2).invalid) << bad;
    EXPECT_FALSE(CalculateDelay(4.0f, " 2.5e1 ", true, 2).invalid);
}

// The cycles of the rows, counted from their shape with p cycles a page
// select: MOVLW and MOVWF take 1 each, a DECFSZ that does not skip 1 and its
// GOTO 2, the DECFSZ that skips 2, NOP 1. A loop of count x is its page
// select, its count's load and x - 1 passes of 3 and a last one of 2; the
// loop around it loads its own count and runs y passes of the inner loop, a
// page select and 3 cycles, the last pass one cycle shorter.
struct RowCycles {
    long long p;
    long long one(long long x) const { return p + 2 + 3 * (x - 1) + 2; }
    long long two(long long x, long long y) const { return 2 + y * (one(x) + p + 3) - 1; }
    long long three(long long x, long long y, long long z) const { return 2 + z * (two(x, y) + p + 3) - 1; }
    long long of(const DelayResult& r) const {
        long long n = r.nops;
        if (r.depth == 1) n += one(r.inner);
        if (r.depth == 2) n += two(r.inner, r.outer);
        if (r.depth == 3) n += three(r.inner, r.middle, r.outer);
        if (r.addInner) n += two(r.addInner, r.addOuter);
        if (r.extra) n += one(r.extra);
        return n;
    }
};

// The clock's range as the dialog reads it out.
std::pair<double, double> ShownRange(float clockMHz) {
    const std::string text = DelayRangeText(clockMHz);
    const size_t dash = text.find(" - ");
    return {std::stod(text.substr(0, dash)), std::stod(text.substr(dash + 3))};
}

// Over clocks from a watch crystal's to the fastest the devices take and
// times across each range: in precision mode the delay is within half a
// cycle of the time asked; in memory mode it never exceeds it and no other
// counts of its loops (under the same outer count) come closer without
// reaching it. The rows' cycles are counted here from the rows' shape, and
// the gpsim test below holds the calculator's count to the chip's.
TEST(DelayCalculator, EveryClockAndTimeOfTheRangeGetsItsDelay) {
    const double slack = 1e-6;  // cycles: the calculator works in seconds
    for (const float clock : {0.032768f, 0.1f, 1.0f, 3.579545f, 4.0f, 7.0f, 10.0f, 16.0f, 20.0f}) {
        const auto [lo, hi] = ShownRange(clock);
        std::vector<double> times = {lo, hi};
        for (int i = 0; i <= 60; ++i) times.push_back(lo * std::pow(hi / lo, i / 60.0) * (1 + 0.37 * (i % 3) / 100));
        for (const double ms : times) {
            if (ms < lo || ms > hi) continue;
            char text[64];
            std::snprintf(text, sizeof text, "%.9g", ms);
            const double target = std::stod(text) * double(clock) * 1000.0 / 4.0;  // cycles
            for (const int p : {2, 0})
                for (const bool precision : {true, false}) {
                    SCOPED_TRACE(std::to_string(clock) + " MHz, " + text + " ms, " +
                                 (precision ? "precision" : "memory") + ", page select " + std::to_string(p));
                    const DelayResult r = CalculateDelay(clock, text, precision, p);
                    ASSERT_FALSE(r.invalid || r.clamped);
                    const RowCycles m{p};
                    const long long cycles = m.of(r);
                    ASSERT_EQ(cycles, r.cycles);
                    EXPECT_LE(r.nops, 10);  // a few NOPs close the gap: the rows stay few
                    if (precision) {
                        EXPECT_LE(std::fabs(double(cycles) - target), 0.5 + slack);
                        continue;
                    }
                    EXPECT_LE(double(cycles), target + slack);
                    const auto closer = [&](long long c) { return c > cycles && double(c) < target - slack; };
                    if (r.depth == 0) { EXPECT_FALSE(closer(cycles + 1)); }
                    for (int x = 1; x <= 255; ++x) {
                        if (r.depth == 1) { EXPECT_FALSE(closer(m.one(x))) << x; }
                        if (r.depth == 2) { EXPECT_FALSE(closer(m.two(x, r.outer))) << x; }
                        if (r.depth == 3) {
                            for (int y = 1; y <= 255; ++y) EXPECT_FALSE(closer(m.three(x, y, r.outer))) << x << " " << y;
                        }
                    }
                }
        }
    }
}

// A one-page device drops its page selects, and its model counts them as
// nothing, so the precision mode still closes the gap to the cycle.
// The search over a rising row of times ends where trying every time in
// turn ends: on the closest time below the target, the first of equal ones,
// and only when it beats the best found before the row.
TEST(DelayCalculator, RisingRowSearchEndsWhereTryingEveryTimeEnds) {
    struct Row {
        const char* what;
        std::vector<double> times;  // never falling
    };
    const std::vector<Row> rows = {
        {"all below", {1, 2, 3, 4, 5}},
        {"all above", {11, 12, 13}},
        {"crossing", {1, 4, 9, 16, 25}},
        {"equal times below the target", {2, 5, 5, 5, 12}},
        {"equal from the start", {7, 7, 7, 7}},
        {"one time", {6}},
        {"the target itself is not taken", {3, 10, 10, 11}},
    };
    for (const Row& row : rows)
        for (double target : {0.5, 5.0, 6.5, 10.0, 30.0})
            for (double bestBefore : {10.0, 2.0, 0.0})
                for (int lo : {1, 2}) {
                    const int hi = static_cast<int>(row.times.size());
                    const auto time = [&](int x) { return row.times[static_cast<size_t>(x - 1)]; };
                    ClosestBelow each{target, bestBefore}, searched{target, bestBefore};
                    int eachX = -1, searchedX = -1;
                    bool eachTook = false;
                    for (int x = lo; x <= hi; ++x)
                        if (each.take(time(x))) {
                            eachX = x;
                            eachTook = true;
                        }
                    const bool searchedTook = OfferRising(searched, lo, hi, time, searchedX);
                    const std::string why = std::string(row.what) + ", target " + std::to_string(target) +
                                            ", best gap " + std::to_string(bestBefore) + ", from " + std::to_string(lo);
                    EXPECT_EQ(searchedTook, eachTook) << why;
                    EXPECT_EQ(searchedX, eachX) << why;
                    EXPECT_EQ(searched.A, each.A) << why;
                    EXPECT_EQ(searched.B, each.B) << why;
                }
}

TEST(DelayCalculator, OnePageDeviceCountsNoPageSelects) {
    const DelayResult r = CalculateDelay(4.0f, "1", true, 0);
    EXPECT_EQ(r.depth, 2);
    EXPECT_EQ(r.outer, 10);
    EXPECT_EQ(r.inner, 31);  // 30 x 31 + 41 = 971 cycles
    EXPECT_EQ(r.extra, 9);   // 3 x 9 + 1 = 28
    EXPECT_EQ(r.nops, 1);
    EXPECT_EQ(r.cycles, 1000);
    const DelayResult mem = CalculateDelay(4.0f, "0.1", false, 0);
    EXPECT_EQ(mem.inner, 33);  // 3 x 33 + 1 = 100
    EXPECT_EQ(mem.cycles, 100);
}

TEST(DelayStatement, RecordsTheLineAndEmitsTheRows) {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    NewProgram(ws);
    ws.ClockMHz = 4.0f;
    Enter(ws, Delay(), "1,0");
    ASSERT_EQ(ws.LineCount, 1);
    const ProgramLine& l = ws.ProgramLines[1];
    EXPECT_EQ(l.Kind, "Delay");
    EXPECT_EQ(l.Text, "     Delay 1, 0");
    EXPECT_EQ(l.Op1, "1");
    EXPECT_EQ(l.Op2, "0");
    EXPECT_EQ(l.Op3, "");
    EXPECT_EQ(l.Op4, "1");
    EXPECT_EQ(Rows(ws), (Strings{
                            "1:MOVLW  10;*",           "1:MOVWF  AUX1_H",        "1:DELAYLAB21;*",
                            "1:PAGESEL(DELAYLAB11);*", "1:MOVLW  30;*",          "1:MOVWF  AUX1_L;*",
                            "1:DELAYLAB11;*",          "1:DECFSZ AUX1_L, F;*",   "1:GOTO   DELAYLAB11;*",
                            "1:PAGESEL(DELAYLAB21);*", "1:DECFSZ AUX1_H, F;*",   "1:GOTO   DELAYLAB21;*",
                            "1:MOVLW  5;*",            "1:MOVWF  S0;*",          "1:PAGESEL(DELAYLAB61);*",
                            "1:DELAYLAB61;*",          "1:DECFSZ S0, F;*",       "1:GOTO   DELAYLAB61;*",
                            "1:NOP;*",
                        }));
    // A second delay takes its own label number; memory mode, one loop.
    Enter(ws, Delay(), "0.1,1");
    EXPECT_EQ(ws.ProgramLines[2].Text, "     Delay 0.1, 1");
    EXPECT_EQ(ws.ProgramLines[2].Op4, "2");
    const Strings all = Rows(ws);
    EXPECT_EQ(Strings(all.begin() + 19, all.end()),
              (Strings{"2:PAGESEL(DELAYLAB12);*", "2:MOVLW  32;*", "2:MOVWF  AUX1_L", "2:DELAYLAB12;*",
                       "2:DECFSZ AUX1_L, F;*", "2:GOTO   DELAYLAB12;*"}));
    EXPECT_TRUE(u.messages.empty());
    EXPECT_FALSE(ws.NoBankMark);
}

TEST(DelayStatement, ThreeLoopsWithBothAdditions) {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    NewProgram(ws);
    ws.ClockMHz = 4.0f;
    const DelayResult r = CalculateDelay(4.0f, "437.5", true, 2);
    ASSERT_EQ(r.depth, 3);
    Enter(ws, Delay(), "437.5,0");
    Strings want;
    const std::string o = std::to_string(r.outer), m = std::to_string(r.middle), i = std::to_string(r.inner);
    want = {"1:MOVLW  " + o + ";*", "1:MOVWF  AUX2_L", "1:DELAYLAB31;*", "1:MOVLW  " + m + ";*",
            "1:MOVWF  AUX1_H;*", "1:DELAYLAB21;*", "1:PAGESEL(DELAYLAB11);*", "1:MOVLW  " + i + ";*",
            "1:MOVWF  AUX1_L;*", "1:DELAYLAB11;*", "1:DECFSZ AUX1_L, F;*", "1:GOTO   DELAYLAB11;*",
            "1:PAGESEL(DELAYLAB21);*", "1:DECFSZ AUX1_H, F;*", "1:GOTO   DELAYLAB21;*", "1:PAGESEL(DELAYLAB31);*",
            "1:DECFSZ AUX2_L, F;*", "1:GOTO   DELAYLAB31;*"};
    if (r.addInner) {
        const std::string k = std::to_string(r.addOuter), j = std::to_string(r.addInner);
        for (const std::string& row : Strings{"MOVLW  " + k, "MOVWF  AUX", "DELAYLAB51", "PAGESEL(DELAYLAB41)",
                                              "MOVLW  " + j, "MOVWF  AUX2_H", "DELAYLAB41", "DECFSZ AUX2_H, F",
                                              "GOTO   DELAYLAB41", "PAGESEL(DELAYLAB51)", "DECFSZ AUX, F",
                                              "GOTO   DELAYLAB51"})
            want.push_back("1:" + row + ";*");
    }
    if (r.extra)
        for (const std::string& row : Strings{"PAGESEL(DELAYLAB61)", "MOVLW  " + std::to_string(r.extra), "MOVWF  S0",
                                              "DELAYLAB61", "DECFSZ S0, F", "GOTO   DELAYLAB61"})
            want.push_back("1:" + row + ";*");
    for (long long n = 0; n < r.nops; ++n) want.push_back("1:NOP;*");
    EXPECT_EQ(Rows(ws), want);
    EXPECT_EQ(r.cycles, 437500);
}

TEST(DelayStatement, FaultsAndOneLoopOnAOnePageDevice) {
    DelayProgram p("16F84", 4.0f);
    Workspace& ws = p.ws;
    ws.BatchMode = true;
    EnterTyped(ws, Delay(), "1x,0", "Delay 1x, 0");
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Delay 1x, 0      <<< Error in Basic line.");
    EXPECT_EQ(Rows(ws), (Strings{"1:; Error in Basic line :      Delay 1x, 0"}));
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_NE(ws.BatchErrorLines[1].find("Incorrect number format for Delay."), std::string::npos);
    // The range's minimum: five cycles, NOPs alone.
    Enter(ws, Delay(), "0.005,1");
    EXPECT_EQ(ws.ProgramLines[2].Text, "     Delay 0.005, 1");
    Strings rows = Rows(ws);
    EXPECT_EQ(Strings(rows.begin() + 1, rows.end()), Strings(5, "2:NOP;*"));
}

// A time outside the range the dialog reads out is refused as an unreadable
// one is: kept as typed, reported with the range, marked, no rows. The
// bounds as read out are delays.
TEST(DelayStatement, TimesOutsideTheRangeAreRefusedAsTyped) {
    // The watch crystal's clock is kept in single precision, 0.03276799992
    // MHz: its range is 0.02 / f = 0.61035 to 200000 / f = 6103515.6404 ms.
    const struct {
        float clock;
        const char* line;
        const char* operands;  // as the recogniser passes them: blanks out
        const char* message;   // none: the line is read
    } cases[] = {
        {20.0f, "Delay 100000, 0", "100000,0", "Delay time must be 0.001 to 10000.00 ms at 20 MHz: 100000"},
        {20.0f, "Delay  10000.001 ,1", "10000.001,1", "Delay time must be 0.001 to 10000.00 ms at 20 MHz: 10000.001"},
        {4.0f, "Delay 0.001", "0.001", "Delay time must be 0.005 to 50000.00 ms at 4 MHz: 0.001"},
        {4.0f, "Delay -2, 1", "-2,1", "Delay time must be 0.005 to 50000.00 ms at 4 MHz: -2"},
        {0.032768f, "Delay 0.6, 0", "0.6,0", "Delay time must be 0.610 to 6103515.64 ms at 0.032768 MHz: 0.6"},
        {0.032768f, "Delay 6103515.65, 1", "6103515.65,1",
         "Delay time must be 0.610 to 6103515.64 ms at 0.032768 MHz: 6103515.65"},
        {20.0f, "Delay 10000, 1", "10000,1", nullptr},
        {20.0f, "Delay 0.001, 0", "0.001,0", nullptr},
        {4.0f, "Delay 50000, 0", "50000,0", nullptr},
        // 0.00125 ms reads out as 0.001: four cycles, taken as typed.
        {16.0f, "Delay 0.001, 0", "0.001,0", nullptr},
        {0.032768f, "Delay 0.610, 0", "0.610,0", nullptr},
        {0.032768f, "Delay 6103515.64, 1", "6103515.64,1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clock) + " MHz: " + c.line);
        DelayProgram p("16F877", c.clock);
        Workspace& ws = p.ws;
        EnterTyped(ws, Delay(), c.operands, c.line);
        Strings messages;
        for (const auto& m : p.u.messages) messages.push_back(m.text);
        if (!c.message) {
            EXPECT_TRUE(messages.empty());
            EXPECT_GT(ws.AsmRowCount, 0);
            EXPECT_EQ(ws.ProgramLines[1].Text.find("<<<"), std::string::npos);
            continue;
        }
        EXPECT_EQ(messages, Strings{c.message});
        EXPECT_EQ(ws.ProgramLines[1].Text, std::string("     ") + c.line + "      <<< Error in Basic line.");
        EXPECT_EQ(Rows(ws), (Strings{std::string("1:; Error in Basic line :      ") + c.line}));
        ws.BasicListIndex = 1;
        const EditSession edit = EditLine(ws, StandardStatements());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit.form->heldFaults, Strings{c.message});
    }
}

// The dialog's OK refuses a time outside the range too; Calculate first
// writes the nearest bound into the box, and OK then records it.
TEST(DelayStatement, OkRefusesWhatCalculateWouldClamp) {
    DelayProgram p("16F877", 20.0f);
    Workspace& ws = p.ws;
    const auto& u = p.u;
    auto form = Delay().newForm(ws);
    auto& f = static_cast<DelayForm&>(*form);
    f.Text3 = "100000";
    Delay().ok(ws, f);
    ASSERT_EQ(u.messages.size(), 1u);
    EXPECT_EQ(u.messages[0].text, "Delay time must be 0.001 to 10000.00 ms at 20 MHz: 100000");
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Delay 100000, 0      <<< Error in Basic line.");
    EXPECT_EQ(Rows(ws), (Strings{"1:; Error in Basic line :      Delay 100000, 0"}));

    auto again = Delay().newForm(ws);
    auto& g = static_cast<DelayForm&>(*again);
    g.Text3 = "100000";
    g.calculate();
    EXPECT_EQ(g.Text3, "10000");
    Delay().ok(ws, g);
    EXPECT_EQ(u.messages.size(), 1u);
    EXPECT_EQ(ws.ProgramLines[2].Text, "     Delay 10000, 0");
    EXPECT_GT(Rows(ws).size(), 1u);
}

// At a watch crystal's clock one step of the loops is seconds long: the
// searches take the closest counts however far below the time they lie.
// 6103000 ms is 49995775.9 cycles; with the outer count 255 and no page
// selects the three loops take 255 (y (3x + 4) + 4) + 1 cycles, and
// y (3x + 4) <= 196055 gives y = 255, x = 254: 49810171 cycles.
TEST(DelayStatement, SlowClockTakesTheClosestCounts) {
    DelayProgram p("16F84", 0.032768f);
    Workspace& ws = p.ws;
    Enter(ws, Delay(), "6103000,1");
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVLW  255;*", "1:MOVWF  AUX2_L", "1:DELAYLAB31;*", "1:MOVLW  255;*",
                                 "1:MOVWF  AUX1_H;*", "1:DELAYLAB21;*", "1:MOVLW  254;*", "1:MOVWF  AUX1_L;*",
                                 "1:DELAYLAB11;*", "1:DECFSZ AUX1_L, F;*", "1:GOTO   DELAYLAB11;*",
                                 "1:DECFSZ AUX1_H, F;*", "1:GOTO   DELAYLAB21;*", "1:DECFSZ AUX2_L, F;*",
                                 "1:GOTO   DELAYLAB31;*"}));
    EXPECT_TRUE(p.u.messages.empty());
}

// Rows that would not all fit the listing are refused before any is made,
// as a full listing refuses a statement: nothing of the line stays, and the
// listing's unused slots are not written either.
TEST(DelayStatement, RowsThatWouldNotFitAreRefusedWhole) {
    DelayProgram p("16F877", 4.0f);
    Workspace& ws = p.ws;
    const auto& u = p.u;
    Enter(ws, Delay(), "1,0");      // 19 rows
    Enter(ws, Delay(), "0.005,0");  // 5 NOPs, then as many more as leave room for 18 rows
    while (ws.AsmRowCount < kMaxAsmRows - 18) ws.AsmListing[++ws.AsmRowCount] = AsmRow{2, "NOP;*"};
    const std::vector<AsmRow> before(ws.AsmListing.begin(), ws.AsmListing.begin() + kMaxAsmRows + 1);
    Enter(ws, Delay(), "1,0");
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(ws.AsmRowCount, kMaxAsmRows - 18);
    EXPECT_EQ(std::vector<AsmRow>(ws.AsmListing.begin(), ws.AsmListing.begin() + kMaxAsmRows + 1), before);
    ASSERT_EQ(u.messages.size(), 1u);
    EXPECT_EQ(u.messages[0].text, "The assembly listing is full (10000 rows): the statement was not added.");
    // Editing a line frees its own rows for the new ones: 18 + 19 rows of
    // room take 1000 ms, 18 rows and 9 NOPs.
    ws.BasicListIndex = 1;
    EditSession edit = EditLine(ws, StandardStatements());
    ASSERT_TRUE(edit);
    static_cast<DelayForm&>(*edit.form).Text3 = "1000";
    edit.statement->ok(ws, *edit.form);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     Delay 1000, 0");
    EXPECT_EQ(ws.AsmRowCount, kMaxAsmRows - 18 - 19 + 27);
}

// An item the loader cannot read keeps the line as typed, reported by the
// item's message, with no rows; a missing mode is the dialog's precision mode.
TEST(DelayStatement, UnreadableItemsKeepTheLineAsTyped) {
    const struct {
        const char* line;
        const char* operands;  // as the recogniser passes them: blanks out
        Strings messages;      // none: the line is read
        const char* text = "";  // the recorded text of a line read
    } cases[] = {
        {"Delay 2.5, 2", "2.5,2", {"Delay mode must be 0 (precision) or 1 (saving memory): 2"}},
        {"Delay 2.5,", "2.5,", {"Delay mode must be 0 (precision) or 1 (saving memory): "}},
        {"Delay 2.5, 1, 1", "2.5,1,1", {"Nothing may follow the mode: 1"}},
        {"Delay abc, 1", "abc,1", {"Incorrect number format for Delay."}},
        {"Delay , 1", ",1", {"Incorrect number format for Delay."}},
        {"Delay", "", {"Incorrect number format for Delay."}},
        {"Delay x, y", "x,y",
         {"Incorrect number format for Delay.", "Delay mode must be 0 (precision) or 1 (saving memory): y"}},
        {"Delay 2.5", "2.5", {}, "     Delay 2.5, 0"},
        {"Delay 1", "1", {}, "     Delay 1, 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingUi u;
        Workspace ws = MakeWorkspace(u);
        NewProgram(ws);
        EnterTyped(ws, Delay(), c.operands, c.line);
        Strings messages;
        for (const auto& m : u.messages) messages.push_back(m.text);
        EXPECT_EQ(messages, c.messages);
        if (c.messages.empty()) {
            EXPECT_EQ(ws.ProgramLines[1].Text, c.text);
            continue;
        }
        EXPECT_EQ(ws.ProgramLines[1].Text, std::string("     ") + c.line + "      <<< Error in Basic line.");
        EXPECT_EQ(Rows(ws), (Strings{std::string("1:; Error in Basic line :      ") + c.line}));
        // Edit Line reads the kept line again and holds the same faults.
        ws.BasicListIndex = 1;
        const EditSession edit = EditLine(ws, StandardStatements());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit.form->heldFaults, c.messages);
    }
}

TEST(DelayStatement, EditLineLoadsTheRecordedOperands) {
    RecordingUi u;
    Workspace ws = MakeWorkspace(u);
    NewProgram(ws);
    ProgramLine line;
    line.Op1 = "12.5";
    line.Op2 = "1";
    auto form = Delay().newForm(ws);
    Delay().loadForEdit(ws, *form, line);
    auto& f = static_cast<DelayForm&>(*form);
    EXPECT_EQ(f.Text3, "12.5");
    EXPECT_TRUE(f.optim1);
    EXPECT_FALSE(f.optim2);
    f.Text3 = "100000";
    f.choosePrecision();
    f.calculate();
    EXPECT_EQ(f.Text3, "10000");  // the 20 MHz bound
    EXPECT_EQ(f.Text4, "10000.00000 ms");
}

// ---------------------------------------------------------------------------
// In gpsim: the cycles between the rows before and after the delay.

struct SimCase {
    const char* pic;
    float clock;
    const char* ms;
    bool precision;
};

// Runs the program to a label and reads the cycle counter there, then to a
// second label.
std::vector<unsigned long long> CyclesAt(const Workspace& ws, const fs::path& dir, const std::vector<int>& addresses) {
    WriteHexWords(dir / "prog.hex", BootableImage(ws));
    GpsimSession sim;
    sim.dir = dir;
    sim.processor = SimulatorProcessor(ws);
    sim.commands.clear();
    char buf[64];
    for (int a : addresses) {
        std::snprintf(buf, sizeof buf, "break e 0x%X\nrun\ncycles\n", a);
        sim.commands += buf;
    }
    const GpsimRun r = sim.run();
    std::vector<unsigned long long> cycles;
    const std::regex value("(\\d+) = 0x[0-9A-Fa-f]+");
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), value); it != std::sregex_iterator(); ++it)
        cycles.push_back(std::stoull((*it)[1]));
    return cycles;
}

TEST(DelayInGpsim, TakesTheCyclesTheCalculatorGives) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const std::vector<SimCase> cases = {
        {"16F84", 4.0f, "1", true},      {"16F84", 4.0f, "0.1", false},  {"16F84", 4.0f, "0.007", false},
        {"16F84", 10.0f, "100", true},   {"16F84", 10.0f, "3", false},   {"16F877", 4.0f, "1", true},
        {"16F877", 4.0f, "0.1", true},   {"16F877", 20.0f, "100", true}, {"16F877", 20.0f, "3", false},
        {"16F877", 20.0f, "250", false},
        // A watch crystal: loop steps of seconds, 49 million cycles each.
        {"16F84", 0.032768f, "6000000", true}, {"16F84", 0.032768f, "6103000", false},
    };
    for (const SimCase& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " " + std::to_string(c.clock) + " MHz " + c.ms + " ms");
        BasicSession session(c.pic, "Dovrin-1", {"X", "", "", ""});
        Workspace& ws = session.ws;
        ws.ClockMHz = c.clock;
        EXPECT_TRUE(EnterBasicLines(ws, {"X = 1", "STARTD:"}).empty());
        ws.BatchMode = true;
        Enter(ws, Delay(), std::string(c.ms) + "," + (c.precision ? "0" : "1"));
        ws.BatchMode = false;
        EXPECT_TRUE(EnterBasicLines(ws, {"ENDD:", "X = 2"}).empty());
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << faults.front();

        // The bank rows the pass writes after the first label run before the delay.
        int labelLine = 0, bankRows = 0;
        for (int i = 1; i <= ws.LineCount; ++i)
            if (ws.ProgramLines[i].Kind == "Label" && ws.ProgramLines[i].Op1 == "STARTD") labelLine = i;
        for (int k = 1; k <= ws.AsmRowCount; ++k)
            if (ws.AsmListing[k].Line == labelLine && ws.AsmListing[k].Text != "STARTD") ++bankRows;
        const DelayResult want = CalculateDelay(c.clock, c.ms, c.precision, ws.CodePages > 1 ? 2 : 0);
        ScratchDir dir("delay-cycles");
        const std::vector<unsigned long long> cycles =
            CyclesAt(ws, dir.path(), {LabelAddress(ws, "STARTD"), LabelAddress(ws, "ENDD")});
        ASSERT_EQ(cycles.size(), 2u);
        EXPECT_EQ(static_cast<long long>(cycles[1] - cycles[0]) - bankRows, want.cycles);
        const double clockCycles = double(c.clock) * 1000.0 * std::stod(c.ms) / 4.0;
        if (c.precision) EXPECT_EQ(want.cycles, static_cast<long long>(clockCycles + 0.5));
        else EXPECT_LE(want.cycles, clockCycles);
    }
}

}  // namespace
