// The timer statements: the prescaler search and reload value, the dialogs'
// labels and captions, the recorded lines and their rows, and the faults.
#include <gtest/gtest.h>

#include <memory>

#include "core/device_database.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/timers_ccp_pwm/timer_arithmetic.h"
#include "statements/timers_ccp_pwm/timer_statements.h"
#include "support/typed_entry.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// A fresh program on a device at a clock, with variables.
struct Session : StatementSession {
    Session(const std::string& pic, float mhz, const std::string& bytes = "", const std::string& words = "") {
        newProgram(pic);
        ws.ClockMHz = mhz;
        if (!bytes.empty() || !words.empty()) variables(bytes, words);
    }
};

const std::string kError = "; Error in Basic line : ";
const std::string kMark = "      <<< Error in Basic line.";

// ---- arithmetic ----

TEST(TimerArithmetic, ClockRangesAndLabels) {
    struct Case {
        const char* pic;
        float mhz;
        const char* label;
    };
    for (const Case& c : std::vector<Case>{{"16F877", 4, "Range : 0.05 - 524.29"},
                                           {"16F84", 4, "Range : 0.05 - 65.54"},
                                           {"16F84", 10, "Range : 0.02 - 26.21"},
                                           {"16F84A", 20, "Range : 0.01 - 13.11"},
                                           {"16F877", 20, "Range : 0.01 - 104.86"}}) {
        Session s(c.pic, c.mhz);
        EXPECT_EQ(s.form<TimerConfigForm>("TIMER_CONFIG")->lblRange, c.label) << c.pic << " " << c.mhz;
    }
    const TimerClock c = TimerClockOf(4.0f, true);
    EXPECT_EQ(c.freqHz, 4000000);
    EXPECT_DOUBLE_EQ(c.cycleTime, 0.001);
    // The clock in Hz rounds half to even.
    EXPECT_EQ(TimerClockOf(0.0000025f, false).freqHz, 2);
    EXPECT_FALSE(TimerClockOf(0.0000001f, false).valid());
}

TEST(TimerArithmetic, PrescalerSearchAndReload) {
    struct Case {
        float mhz;
        bool tmr1;
        double period;
        int ratio;
        const char* bits;
        long long reload;
    };
    const std::vector<Case> cases = {
        {4, true, 10, 1, "B'00000000'", 55536},      // 216 x 256 + 240
        {4, false, 10, 64, "B'00000101'", 99},       // Int(99.75)
        {4, false, 0.05, 1, "B'00001000'", 206},     // the minimum: n = 50
        {4, true, 0.05, 1, "B'00000000'", 65486},
        {4, false, 65.536, 256, "B'00000111'", 0},   // the maximum
        {4, true, 524.288, 8, "B'00110000'", 0},
        {4, true, 100, 2, "B'00010000'", 15536},     // (131072 - 100000) \ 2
        {4, true, 300, 8, "B'00110000'", 28036},     // (524288 - 300000) \ 8, remainder dropped
        {4, false, 1, 4, "B'00000001'", 6},          // Int((1024 - 1000) / 4)
        {6, false, 0.2 / 6.0, 1, "B'00001000'", 207},  // the minimum gives n = 49 at 6 MHz
        {12, true, 0.2 / 12.0, 1, "B'00000000'", 65487},
    };
    for (const Case& c : cases) {
        const TimerClock clock = TimerClockOf(c.mhz, c.tmr1);
        const PrescalerChoice p = SearchPrescaler(clock.cycleTime, c.period, c.tmr1);
        EXPECT_EQ(p.ratio, c.ratio) << c.period;
        EXPECT_EQ(p.bits, c.bits) << c.period;
        EXPECT_EQ(ReloadValue(clock.cycleTime, c.period, p.ratio, c.tmr1), c.reload) << c.mhz << " " << c.period;
    }
    // A period equal to a ratio's full count takes that ratio, not the next.
    for (bool tmr1 : {false, true}) {
        const TimerClock clock = TimerClockOf(4.0f, tmr1);
        for (int ratio = 1; ratio <= (tmr1 ? 8 : 256); ratio *= 2) {
            const double full = clock.cycleTime * ratio * (tmr1 ? 65536 : 256);
            EXPECT_EQ(SearchPrescaler(clock.cycleTime, full, tmr1).ratio, ratio) << ratio;
            if (ratio < (tmr1 ? 8 : 256)) {
                EXPECT_EQ(SearchPrescaler(clock.cycleTime, full * 1.0001, tmr1).ratio, ratio * 2) << ratio;
            }
        }
    }
}

TEST(TimerArithmetic, FixedFormatting) {
    const std::vector<std::tuple<double, int, std::string>> formats = {
        {0.125, 2, "0.13"},    {524.288, 2, "524.29"}, {65.536, 2, "65.54"},  {0, 2, "0.00"},
        {10, 2, "10.00"},      {0.05, 2, "0.05"},      {10.005, 2, "10.01"},  {0.0512, 6, "0.051200"},
        {13.1072, 6, "13.107200"}, {104.8576, 6, "104.857600"}, {999.999, 2, "1000.00"}, {-2.5, 2, "-2.50"},
        {0.004, 2, "0.00"}};
    for (const auto& [v, d, text] : formats) EXPECT_EQ(FormatFixed(v, d), text) << v;
}

// ---- Timer_Config ----

TEST(TimerConfig, WorkedExamplesRowForRow) {
    Session a("16F877", 4);
    a.enter("TIMER_CONFIG", "10,1");
    EXPECT_EQ(a.line(1).Text, "     Timer_Config 10.00, 1");
    EXPECT_EQ(a.line(1).Kind, "Timer_Config");
    EXPECT_EQ(a.line(1).Op1, "10.00, 1");
    EXPECT_EQ(a.rows(), (Strings{"MOVLW  B'00000000'", "MOVWF  T1CON", "MOVWF  QORVANE_TIMER3", "BSF    PIE1, TMR1IE",
                                 "BSF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2",
                                 "BCF    QORVANE_STATUS1, 6", "BCF    PIR1, TMR1IF", "MOVLW  216", "MOVWF  TMR1H",
                                 "MOVWF  QORVANE_TIMER2", "MOVLW  240", "MOVWF  TMR1L", "MOVWF  QORVANE_TIMER1"}));

    Session b("16F84", 4);
    b.enter("TIMER_CONFIG", "10,0");
    EXPECT_EQ(b.line(1).Text, "     Timer_Config 10.00, 0");
    EXPECT_EQ(b.rows(), (Strings{"BCF    OPTION_REG, T0CS", "BCF    OPTION_REG, PSA", "MOVLW  B'11000000'",
                                 "ANDWF  OPTION_REG, F", "MOVLW  B'00000101'", "IORWF  OPTION_REG, F",
                                 "MOVWF  QORVANE_TIMER3", "BCF    INTCON, T0IE", "BCF    QORVANE_STATUS1, 0",
                                 "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2", "BCF    QORVANE_STATUS1, 6",
                                 "BCF    INTCON, T0IF", "MOVLW  99", "MOVWF  TMR0", "MOVWF  QORVANE_TIMER1"}));
    EXPECT_TRUE(a.messages().empty());
    EXPECT_TRUE(b.messages().empty());
}

TEST(TimerConfig, LoaderAndRecordedText) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* op1;
        const char* reloadRow;  // the row that carries the reload value (or its low byte)
    };
    const std::vector<Case> cases = {
        {"16F877", "0.05,1", "0.05, 1", "MOVLW  206"},   // the minimum
        {"16F84", "65.54,1", "65.54, 1", "MOVLW  0"},    // the maximum as shown, rows from 65.536
        {"16F877", "10.00", "10.00, 0", "MOVLW  240"},   // no flag item: unticked
        {"16F84", "0.05,1", "0.05, 1", "MOVLW  206"},    // ratio 1: prescaler to the watchdog
        {"16F877", "1e1,1", "10.00, 1", "MOVLW  240"},
    };
    for (const Case& c : cases) {
        Session s(c.pic, 4);
        s.enter("TIMER_CONFIG", c.operands);
        EXPECT_EQ(s.line(1).Op1, c.op1) << c.operands;
        const Strings rows = s.rows();
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.reloadRow), rows.end()) << c.operands;
        EXPECT_TRUE(s.messages().empty()) << c.operands;
    }
    Session w("16F84", 4);
    w.enter("TIMER_CONFIG", "0.05,1");
    EXPECT_EQ(w.rows()[1], "BSF    OPTION_REG, PSA");
    EXPECT_EQ(w.rows()[4], "MOVLW  B'00001000'");
}

// A period outside the range the dialog shows is refused as an unreadable
// one is: kept as typed, reported with the range, marked, no rows. A bound
// as shown is a period, and so is the bound itself where the two differ: at
// 6 MHz the least period is 0.0333 ms, shown as 0.03; at 8 MHz it is 0.025,
// shown as 0.03. The timer's full count at 4 MHz is 524.288 ms (TMR1) and
// 65.536 ms (TMR0); at 6 MHz 524288 x 4 / 6000 = 349.525 ms.
TEST(TimerConfig, PeriodsOutsideTheRangeAreRefusedAsTyped) {
    struct Case {
        const char* pic;
        float mhz;
        const char* operands;  // as typed after the keyword
        const char* message;   // none: the line is read
        Strings reload;        // the reload rows of a line that is read
    };
    const Strings none;
    const std::vector<Case> cases = {
        {"16F877", 4, "99999, 1", "Timer period must be 0.05 to 524.29 ms at 4 MHz: 99999", none},
        {"16F877", 4, "-10.00, 1", "Timer period must be 0.05 to 524.29 ms at 4 MHz: -10.00", none},
        {"16F877", 4, "0.001, 0", "Timer period must be 0.05 to 524.29 ms at 4 MHz: 0.001", none},
        {"16F877", 4, "0.049", "Timer period must be 0.05 to 524.29 ms at 4 MHz: 0.049", none},
        {"16F877", 4, "524.291, 1", "Timer period must be 0.05 to 524.29 ms at 4 MHz: 524.291", none},
        {"16F84", 4, "1000, 1", "Timer period must be 0.05 to 65.54 ms at 4 MHz: 1000", none},
        {"16F84", 4, "65.55, 0", "Timer period must be 0.05 to 65.54 ms at 4 MHz: 65.55", none},
        {"16F877", 6, "0.029, 1", "Timer period must be 0.03 to 349.53 ms at 6 MHz: 0.029", none},
        {"16F877", 4, "0.05, 1", nullptr, {"MOVLW  255", "MOVLW  206"}},  // 65536 - 50
        {"16F877", 4, "524.29, 1", nullptr, {"MOVLW  0", "MOVLW  0"}},    // the full count
        {"16F877", 4, "524.288, 1", nullptr, {"MOVLW  0", "MOVLW  0"}},
        {"16F84", 4, "65.54, 1", nullptr, {"MOVLW  0"}},
        {"16F877", 6, "0.03, 1", nullptr, {"MOVLW  255", "MOVLW  207"}},  // 65536 - 49, as at the least period
        {"16F877", 8, "0.025, 1", nullptr, {"MOVLW  255", "MOVLW  206"}},  // 65536 - 50
        {"16F877", 4, "10, 1", nullptr, {"MOVLW  216", "MOVLW  240"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + " " + std::to_string(c.mhz) + " MHz: " + c.operands);
        Session s(c.pic, c.mhz);
        s.enter("TIMER_CONFIG", c.operands);
        const std::string text = "     Timer_Config " + std::string(c.operands);
        if (!c.message) {
            EXPECT_TRUE(s.messages().empty());
            Strings reload;
            for (const std::string& row : s.rows())
                if (row.starts_with("MOVLW  ") && row.find('\'') == std::string::npos) reload.push_back(row);
            EXPECT_EQ(reload, c.reload);
            continue;
        }
        ExpectRefusedAsTyped(s.ws, s.ui, text, c.message);
    }
}

// The dialog's OK refuses such a period too, and records it as typed.
TEST(TimerConfig, OkRefusesAPeriodOutsideTheRange) {
    for (const auto& [box, text] : std::vector<std::pair<std::string, std::string>>{
             {"99999", "     Timer_Config 99999, 1"}, {"-10,00", "     Timer_Config -10.00, 1"}}) {
        Session s("16F877", 4);
        auto f = s.form<TimerConfigForm>("TIMER_CONFIG");
        f->Text1 = box;
        ByKeyword("TIMER_CONFIG").ok(s.ws, *f);
        EXPECT_EQ(s.messages(), Strings{"Timer period must be 0.05 to 524.29 ms at 4 MHz: " + box}) << box;
        EXPECT_EQ(s.line(1).Text, text + kMark) << box;
        EXPECT_EQ(s.rows(), Strings{kError + text}) << box;
    }
}

TEST(TimerConfig, DeviceOptionRegisterName) {
    Session s("16F83", 4);
    s.enter("TIMER_CONFIG", "2,1");
    const Strings rows = s.rows();
    EXPECT_EQ(rows[0], "BCF    OPTION, T0CS");
    EXPECT_EQ(rows[3], "ANDWF  OPTION, F");
    EXPECT_EQ(rows[5], "IORWF  OPTION, F");
}

// An item the loader cannot read keeps the line as typed, blanks included,
// reported with the item named; no rows.
TEST(TimerConfig, UnreadableItemsKeepTheLineAsTyped) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* message;
    };
    const std::string period = "Illegal parameter: the period ";
    const std::string flag = "Illegal parameter: the interrupt flag must be 1 or 0, not ";
    const std::vector<Case> cases = {
        {"16F877", "abc, 1", "must be a number of milliseconds, not abc"},
        {"16F877", "", "is missing (a number of milliseconds)"},
        {"16F877", ",1", "is missing (a number of milliseconds)"},
        {"16F877", "10abc,1", "must be a number of milliseconds, not 10abc"},
        {"16F877", "10,5, 1", "5"},  // "5" is the flag item
        {"16F84", "10, 7", "7"},
        {"16F84", "10, yes", "yes"},
    };
    for (const Case& c : cases) {
        Session s(c.pic, 4);
        s.enter("TIMER_CONFIG", c.operands);
        const std::string text = "     " + Trim(std::string("Timer_Config ") + c.operands);
        const bool isFlag = std::string(c.message).find(' ') == std::string::npos;
        EXPECT_EQ(s.messages(), Strings{(isFlag ? flag : period) + c.message}) << c.operands;
        EXPECT_EQ(s.line(1).Text, text + kMark) << c.operands;
        EXPECT_EQ(s.line(1).Op1, c.operands);
        EXPECT_EQ(s.rows(), Strings{kError + text}) << c.operands;
    }
    // The dialog's box that holds no number: the statement's own message, the text unchanged.
    for (const auto& [box, text] : std::vector<std::pair<std::string, std::string>>{
             {"abc", "     Timer_Config abc, 1"}, {"", "     Timer_Config , 1"}}) {
        Session s("16F877", 4);
        auto f = s.form<TimerConfigForm>("TIMER_CONFIG");
        f->Text1 = box;
        ByKeyword("TIMER_CONFIG").ok(s.ws, *f);
        EXPECT_EQ(s.messages(), Strings{"Illegal parameter."}) << box;
        EXPECT_EQ(s.line(1).Text, text + kMark) << box;
        EXPECT_EQ(s.rows(), Strings{kError + text}) << box;
    }
}

TEST(TimerConfig, MoreDecimalsUsedForRowsRecordedWithTwo) {
    Session s("16F877", 4);
    auto f = s.form<TimerConfigForm>("TIMER_CONFIG");
    f->Text1 = "10.0004";  // 10000 cycles still; 10.0014 would be 10001
    ByKeyword("TIMER_CONFIG").ok(s.ws, *f);
    EXPECT_EQ(s.line(1).Op1, "10.00, 1");
    auto g = s.form<TimerConfigForm>("TIMER_CONFIG");
    g->Text1 = "10,0014";  // a regional comma, and one cycle more
    ByKeyword("TIMER_CONFIG").ok(s.ws, *g);
    EXPECT_EQ(s.line(2).Op1, "10.00, 1");
    EXPECT_EQ(s.rows()[12], "MOVLW  240");
    EXPECT_EQ(s.rows()[15 + 12], "MOVLW  239");
}

TEST(TimerStatements, ClockOfZeroHzIsReportedNotDividedBy) {
    Session s("16F877", 0.0000001f);
    EXPECT_EQ(s.form<TimerConfigForm>("TIMER_CONFIG")->lblRange, "Range : none at a clock of 0 Hz");
    s.enter("TIMER_CONFIG", "10,1");
    s.enter("TIMER_WRITE", "10ms");
    s.enter("TIMER_WRITE", "1000");  // needs no clock
    EXPECT_EQ(s.messages(), (Strings{kNoClockMessage, kNoClockMessage}));
    // The refused lines keep their text as typed.
    EXPECT_EQ(s.line(1).Text, "     Timer_Config 10,1" + kMark);
    EXPECT_EQ(s.line(2).Text, "     Timer_Write 10ms" + kMark);
    EXPECT_EQ(s.line(3).Text, "     Timer_Write 1000");
    EXPECT_EQ(s.rows()[0], kError + "     Timer_Config 10,1");
    EXPECT_EQ(s.rows()[1], kError + "     Timer_Write 10ms");
    EXPECT_EQ(s.rows().size(), 2u + 11u);

    auto rt = s.form<TimerRTForm>("TIMER_RT");
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(rt->captions[k], "---") << k;
    EXPECT_EQ(s.form<TimerWriteForm>("TIMER_WRITE")->optmsCaption, "ms (none at a clock of 0 Hz)");
}

// ---- Timer_Read and Timer_Write ----

TEST(TimerRead, RowsListsAndMissingVariables) {
    Session t1("16F877", 4, "b1", "cnt,Alpha");
    EXPECT_EQ(t1.form<TimerReadForm>("TIMER_READ")->Combo1, (Strings{"Alpha", "cnt"}));
    t1.enter("TIMER_READ", "CNT");
    EXPECT_EQ(t1.line(1).Text, "     Timer_Read cnt");
    EXPECT_EQ(t1.rows(), (Strings{"MOVF   TMR1L, W", "MOVWF  CNT_L", "MOVF   TMR1H, W", "MOVWF  CNT_H"}));
    // A name no longer declared is kept as typed and reported.
    t1.enter("TIMER_READ", "gone");
    EXPECT_EQ(t1.messages(), Strings{"Must be an 16-bit variable."});
    EXPECT_EQ(t1.line(2).Text, "     Timer_Read gone" + kMark);
    EXPECT_EQ(t1.line(2).Op1, "gone");
    t1.enter("TIMER_READ", "b1");  // an 8-bit variable is not listed on TMR1
    EXPECT_EQ(t1.messages().size(), 2u);

    Session t0("16F84", 4, "b1", "x");
    EXPECT_EQ(t0.form<TimerReadForm>("TIMER_READ")->Combo1, (Strings{"b1", "x_H", "x_L"}));
    t0.enter("TIMER_READ", "X_L");
    EXPECT_EQ(t0.line(1).Op1, "x_L");
    EXPECT_EQ(t0.rows(), (Strings{"MOVF   TMR0, W", "MOVWF  X_L"}));
    t0.enter("TIMER_READ", "");
    EXPECT_EQ(t0.messages(), Strings{"Must be an 8-bit variable."});
}

struct WriteCase {
    std::string operands;
    std::string op1;
    Strings operandRows;  // between the stop row and the prescaler or restart rows
};

void ExpectTimerWrites(const std::string& pic, const std::vector<WriteCase>& cases) {
    const bool tmr1 = pic != "16F84";
    const Strings stop = {tmr1 ? "BCF    T1CON, TMR1ON" : "BSF    OPTION_REG, T0CS"};
    const Strings restore = tmr1 ? Strings{"MOVLW  B'11001111'", "ANDWF  T1CON,F", "MOVF   QORVANE_TIMER3, W",
                                           "IORWF  T1CON, F"}
                                 : Strings{"MOVLW  B'11110000'", "ANDWF  OPTION_REG, F", "MOVF   QORVANE_TIMER3, W",
                                           "IORWF  OPTION_REG, F"};
    const Strings restart = tmr1 ? Strings{"BSF    T1CON,TMR1ON", "BSF    PIE1, TMR1IE"}
                                 : Strings{"BCF    OPTION_REG, T0CS", "BSF    INTCON, T0IE"};
    for (const WriteCase& c : cases) {
        Session s(pic, 4, "b", "cnt");
        s.enter("TIMER_WRITE", c.operands);
        EXPECT_EQ(s.line(1).Text, "     Timer_Write " + c.op1) << c.operands;
        Strings expected = stop;
        expected.insert(expected.end(), c.operandRows.begin(), c.operandRows.end());
        if (!EndsWith(c.op1, "ms")) expected.insert(expected.end(), restore.begin(), restore.end());
        expected.insert(expected.end(), restart.begin(), restart.end());
        EXPECT_EQ(s.rows(), expected) << c.operands;
        EXPECT_TRUE(s.messages().empty()) << c.operands;
    }
}

TEST(TimerWrite, OperandFormsOnTmr1) {
    ExpectTimerWrites(
        "16F877",
        {
            {"1000", "1000", {"MOVLW  0XE8", "MOVWF  TMR1L", "MOVLW  0X3", "MOVWF  TMR1H"}},
            {"65535", "65535", {"MOVLW  0XFF", "MOVWF  TMR1L", "MOVLW  0XFF", "MOVWF  TMR1H"}},
            {"256", "256", {"MOVLW  0X00", "MOVWF  TMR1L", "MOVLW  0X1", "MOVWF  TMR1H"}},
            {"200", "200", {"MOVLW  200", "MOVWF  TMR1L", "MOVLW  0", "MOVWF  TMR1H"}},
            {"$ff", "$ff", {"MOVLW  0XFF", "MOVWF  TMR1L", "MOVLW  0", "MOVWF  TMR1H"}},
            {"%0101", "%0101", {"MOVLW  B'0101'", "MOVWF  TMR1L", "MOVLW  0", "MOVWF  TMR1H"}},
            // Negative values go by their bytes.
            {"$FFFF8000", "$FFFF8000", {"MOVLW  0X00   ; <0!", "MOVWF  TMR1L", "MOVLW  0X80  ; <0!", "MOVWF  TMR1H"}},
            {"CNT", "cnt", {"MOVF   CNT_L, W", "MOVWF  TMR1L", "MOVF   CNT_H, W", "MOVWF  TMR1H"}},
            {"10ms", "10.00ms",
             {"MOVLW  B'00000000'", "MOVWF  T1CON", "MOVWF  QORVANE_TIMER3", "MOVLW  216", "MOVWF  TMR1H",
              "MOVWF  QORVANE_TIMER2", "MOVLW  240", "MOVWF  TMR1L", "MOVWF  QORVANE_TIMER1"}},
            {"0.01ms", "0.01ms",
             {"MOVLW  B'00000000'", "MOVWF  T1CON", "MOVWF  QORVANE_TIMER3", "MOVLW  255", "MOVWF  TMR1H",
              "MOVWF  QORVANE_TIMER2", "MOVLW  246", "MOVWF  TMR1L", "MOVWF  QORVANE_TIMER1"}},
        });
}

TEST(TimerWrite, OperandFormsOnTmr0) {
    ExpectTimerWrites("16F84",
                      {
                          {"$1f", "$1f", {"MOVLW  0X1F", "MOVWF  TMR0"}},
                          {"255", "255", {"MOVLW  255", "MOVWF  TMR0"}},
                          {"cnt_h", "cnt_H", {"MOVF   CNT_H, W", "MOVWF  TMR0"}},
                          {"B", "b", {"MOVF   B, W", "MOVWF  TMR0"}},
                          // The low byte, never an eight-digit literal.
                          {"$FFFFFF80", "$FFFFFF80", {"MOVLW  0X80   ; <0!", "MOVWF  TMR0"}},
                          {"%11111111111111111111111111111111", "%11111111111111111111111111111111",
                           {"MOVLW  0XFF   ; <0!", "MOVWF  TMR0"}},
                          {"65.54ms", "65.54ms",
                           {"BCF    OPTION_REG, PSA", "MOVLW  B'11000000'", "ANDWF  OPTION_REG, F",
                            "MOVLW  B'00000111'", "IORWF  OPTION_REG, F", "MOVWF  QORVANE_TIMER3", "MOVLW  0",
                            "MOVWF  TMR0", "MOVWF  QORVANE_TIMER1"}},
                          {"0.256ms", "0.26ms",  // ratio 1's full count exactly
                           {"BSF    OPTION_REG, PSA", "MOVLW  B'11000000'", "ANDWF  OPTION_REG, F",
                            "MOVLW  B'00001000'", "IORWF  OPTION_REG, F", "MOVWF  QORVANE_TIMER3", "MOVLW  0",
                            "MOVWF  TMR0", "MOVWF  QORVANE_TIMER1"}},
                      });
}

TEST(TimerWrite, FaultyOperandsAreRecordedAsTypedAndMarked) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"16F84", "256", "256"},         {"16F84", "$", "$"},        {"16F84", "%", "%"},
        {"16F877", "12a", "12a"},        {"16F877", "%102", "%102"}, {"16F877", "$G1", "$G1"},
        {"16F877", "65536", "65536"},    {"16F877", "-1", "-1"},     {"16F877", "99999999999999999999", "99999999999999999999"},
        {"16F877", "$100000000", "$100000000"}, {"16F84", "$FFFFFF7F", "$FFFFFF7F"},  // -129
        {"16F877", "", ""},              {"16F877", "gone", "gone"},  // no longer declared: a number
        {"16F877", "abcms", "abcms"},    {"16F84", "b_L", "b_L"},     // a byte has no _L
    };
    for (const Case& c : cases) {
        Session s(c.pic, 4, "b", "cnt");
        s.enter("TIMER_WRITE", c.operands);
        const std::string text = "     " + Trim(std::string("Timer_Write ") + c.text);
        EXPECT_EQ(s.messages(), Strings{"Error in Timer_Write parameters"}) << c.operands;
        EXPECT_EQ(s.line(1).Text, text + kMark) << c.operands;
        EXPECT_EQ(s.rows(), Strings{kError + text}) << c.operands;
    }
}

// Timer_Write's ms form takes 0.01 ms to the timer's full count, as its
// option's caption shows; a period outside is refused as typed.
TEST(TimerWrite, PeriodsOutsideTheRangeAreRefusedAsTyped) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* message;  // none: the line is read
        const char* op1;      // of a line that is read
    };
    const std::vector<Case> cases = {
        {"16F877", "99999ms", "Timer period must be 0.01 to 524.29 ms at 4 MHz: 99999ms", nullptr},
        {"16F877", "0.001ms", "Timer period must be 0.01 to 524.29 ms at 4 MHz: 0.001ms", nullptr},
        {"16F877", "-5ms", "Timer period must be 0.01 to 524.29 ms at 4 MHz: -5ms", nullptr},
        {"16F877", "0ms", "Timer period must be 0.01 to 524.29 ms at 4 MHz: 0ms", nullptr},
        {"16F877", "0.005MS", "Timer period must be 0.01 to 524.29 ms at 4 MHz: 0.005MS", nullptr},
        {"16F84", "1000ms", "Timer period must be 0.01 to 65.54 ms at 4 MHz: 1000ms", nullptr},
        {"16F877", "0.01ms", nullptr, "0.01ms"},
        {"16F877", "524.29ms", nullptr, "524.29ms"},
        {"16F877", "524.288ms", nullptr, "524.29ms"},
        {"16F84", "65.54ms", nullptr, "65.54ms"},
        {"16F877", "10ms", nullptr, "10.00ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pic) + ": " + c.operands);
        Session s(c.pic, 4);
        s.enter("TIMER_WRITE", c.operands);
        if (!c.message) {
            EXPECT_TRUE(s.messages().empty());
            EXPECT_EQ(s.line(1).Text, "     Timer_Write " + std::string(c.op1));
            EXPECT_GT(s.rows().size(), 1u);
            continue;
        }
        ExpectRefusedAsTyped(s.ws, s.ui, "     Timer_Write " + std::string(c.operands), c.message);
    }
    // The dialog's OK: the same message, the box as typed.
    Session s("16F877", 4);
    auto f = s.form<TimerWriteForm>("TIMER_WRITE");
    f->choice = TimerWriteForm::Choice::Ms;
    f->txtms = "99999";
    ByKeyword("TIMER_WRITE").ok(s.ws, *f);
    EXPECT_EQ(s.messages(), Strings{"Timer period must be 0.01 to 524.29 ms at 4 MHz: 99999ms"});
    EXPECT_EQ(s.line(1).Text, "     Timer_Write 99999ms" + kMark);
    EXPECT_EQ(s.rows(), Strings{kError + "     Timer_Write 99999ms"});
}

TEST(TimerStatements, IncludeModeEmitsWithoutRecordingAndReportsFaults) {
    Session s("16F877", 4, "", "cnt");
    trell::testing::Enter(s.ws, ByKeyword("INCLUDE"), "");  // a line for the included rows to stand under
    const int rowsBefore = s.ws.AsmRowCount;
    s.ws.IncludeMode = true;
    s.enter("TIMER_WRITE", "12a");
    EXPECT_EQ(s.messages(), Strings{"Error in Timer_Write parameters"});
    s.enter("TIMER_RT", "3");  // no first-line check here
    s.enter("TIMER_COUNTDOWN", "");
    s.ws.SkipStatement = true;
    s.enter("TIMER_CONFIG", "10,1");
    s.ws.IncludeMode = s.ws.SkipStatement = false;
    EXPECT_EQ(s.ws.LineCount, 1);
    EXPECT_EQ(s.ws.LabelCounter, 1);
    Strings rows = s.rows();
    rows.erase(rows.begin(), rows.begin() + rowsBefore);
    // The faulty Timer_Write gave no rows of its own.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "BCF    T1CON, TMR1ON"), 0);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "MOVLW  0X01"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "WAIT_COUNTDOWN_TIME_EXPIRED1"), rows.end());
}

// ---- Timer_Start, Timer_Stop, Timer_Countdown ----

TEST(TimerStartStopCountdown, RowsByDevice) {
    struct Case {
        const char* pic;
        Strings start, stop, countdown;
    };
    const std::vector<Case> cases = {
        {"16F84",
         {"BCF    OPTION_REG, T0CS", "BTFSC  QORVANE_STATUS1, 0", "BSF    INTCON, T0IE"},
         {"BCF    INTCON, T0IE", "BSF    OPTION_REG, T0CS"},
         {"WAIT_COUNTDOWN_TIME_EXPIRED1", "BTFSS  INTCON, T0IF", "GOTO   WAIT_COUNTDOWN_TIME_EXPIRED1",
          "BCF    INTCON, T0IF"}},  // one code page: no PAGESEL row
        {"16F83",
         {"BCF    OPTION, T0CS", "BTFSC  QORVANE_STATUS1, 0", "BSF    INTCON, T0IE"},
         {"BCF    INTCON, T0IE", "BSF    OPTION, T0CS"},
         {"WAIT_COUNTDOWN_TIME_EXPIRED1", "BTFSS  INTCON, T0IF", "GOTO   WAIT_COUNTDOWN_TIME_EXPIRED1",
          "BCF    INTCON, T0IF"}},
        {"16F877",
         {"BSF    T1CON, TMR1ON", "BTFSC  QORVANE_STATUS1, 0", "BSF    PIE1, TMR1IE"},
         {"BCF    PIE1, TMR1IE", "BCF    T1CON, TMR1ON"},
         {"PAGESEL (WAIT_COUNTDOWN_TIME_EXPIRED1)", "WAIT_COUNTDOWN_TIME_EXPIRED1", "BTFSS  PIR1, TMR1IF",
          "GOTO   WAIT_COUNTDOWN_TIME_EXPIRED1", "BCF    PIR1, TMR1IF"}},
    };
    for (const Case& c : cases) {
        // Through the recogniser's registry rows and through the menu procedures.
        for (int path = 0; path < 2; ++path) {
            Session s(c.pic, 4);
            if (path == 0) {
                s.enter("TIMER_START", "");
                s.enter("TIMER_STOP", "");
                s.enter("TIMER_COUNTDOWN", "");
            } else {
                AddTimerStart(s.ws);
                AddTimerStop(s.ws);
                AddTimerCountdown(s.ws);
            }
            Strings expected = c.start;
            expected.insert(expected.end(), c.stop.begin(), c.stop.end());
            expected.insert(expected.end(), c.countdown.begin(), c.countdown.end());
            EXPECT_EQ(s.rows(), expected) << c.pic << " path " << path;
            EXPECT_EQ(s.line(1).Text, "     Timer_Start");
            EXPECT_EQ(s.line(2).Text, "     Timer_Stop");
            EXPECT_EQ(s.line(3).Text, "     Timer_Countdown");
            EXPECT_EQ(s.line(3).Kind, "Timer_Countdown");
            EXPECT_EQ(s.line(3).Op4, "1");
            EXPECT_EQ(s.line(3).Op1 + s.line(3).Op2 + s.line(3).Op3, "");
        }
    }
}

TEST(TimerStartStopCountdown, LabelNumbersShareTheCounter) {
    Session s("16F877", 4, "", "i");
    AddTimerCountdown(s.ws);
    trell::testing::Enter(s.ws, ByKeyword("FOR"), "i=1TO3");
    AddTimerCountdown(s.ws);
    EXPECT_EQ(s.line(1).Op4, "1");
    EXPECT_EQ(s.line(3).Op4, std::to_string(s.ws.LabelCounter));
    EXPECT_GT(s.ws.LabelCounter, 2);
    // Text-editor mode types the statement and takes no number.
    const int before = s.ws.LabelCounter;
    s.ws.MainTag = "EDIT";
    AddTimerCountdown(s.ws);
    AddTimerStart(s.ws);
    s.enter("TIMER_RT", "3,9");
    s.enter("TIMER_CONFIG", "524.29,1");
    s.enter("TIMER_WRITE", "0.01ms");
    EXPECT_EQ(s.ui.editorText, "Timer_Countdown\r\nTimer_Start\r\nTimer_RT 3\r\nTimer_Config 524.29, 1\r\n"
                               "Timer_Write 0.01ms\r\n");
    EXPECT_EQ(s.ws.LabelCounter, before);
    EXPECT_EQ(s.ws.LineCount, 3);
}

// ---- Timer_RT ----

TEST(TimerRT, CaptionsAt4And20MHz) {
    Session s4("16F877", 4);
    auto f = s4.form<TimerRTForm>("TIMER_RT");
    const Strings at4 = {"0.256000 ms",  "0.512000 ms",  "1.024000 ms",   "2.048000 ms",
                         "4.096000 ms",  "8.192000 ms",  "16.384000 ms",  "32.768000 ms",
                         "65.536000 ms", "131.072000 ms", "262.144000 ms", "524.288000 ms"};
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(f->captions[k], at4[static_cast<size_t>(k - 1)]) << k;
        EXPECT_TRUE(f->enabled[k]) << k;
    }
    EXPECT_EQ(f->LblFreq, "Frequency = 4 MHz");
    EXPECT_EQ(f->selected, 1);

    Session s20("16F84A", 20);
    auto g = s20.form<TimerRTForm>("TIMER_RT");
    EXPECT_EQ(g->LblFreq, "Frequency = 20 MHz");
    EXPECT_EQ(g->captions[1], "0.051200 ms");
    EXPECT_EQ(g->captions[9], "13.107200 ms");
    for (int k = 10; k <= 12; ++k) {
        EXPECT_EQ(g->captions[k], "---");
        EXPECT_FALSE(g->enabled[k]);
    }
    EXPECT_EQ(RealTimePeriodCaption(TimerClockOf(20.0f, true), 12), "104.857600 ms");
}

TEST(TimerRT, RowsOfPeriodsAsFirstLine) {
    const Strings enable0 = {"BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2",
                             "BSF    QORVANE_STATUS1, 6", "BSF    INTCON, T0IE"};
    struct Case {
        const char* pic;
        const char* operands;
        const char* op1;
        Strings rows;
        const char* realTimeTimer;
    };
    auto tmr0 = [&](const std::string& option, Strings prescaler) {
        Strings r = {"CLRF   TMR0", "MOVLW  B'11010000'", "ANDWF  " + option + ", F", "BCF    " + option + ", T0CS"};
        r.insert(r.end(), prescaler.begin(), prescaler.end());
        r.insert(r.end(), enable0.begin(), enable0.end());
        return r;
    };
    const std::vector<Case> cases = {
        {"16F877", "7", "7", tmr0("OPTION_REG", {"BCF    OPTION_REG, PSA", "MOVLW  0X05", "IORWF  OPTION_REG, F"}), "0"},
        {"16F877", "5", "5", tmr0("OPTION_REG", {"BCF    OPTION_REG, PSA", "MOVLW  0X03", "IORWF  OPTION_REG, F"}), "0"},
        {"16F84", "1", "1", tmr0("OPTION_REG", {"BSF    OPTION_REG, PSA"}), "0"},
        {"16F84", "2", "2", tmr0("OPTION_REG", {"BCF    OPTION_REG, PSA"}), "0"},
        {"16F628", "9", "9", tmr0("OPTION", {"BCF    OPTION, PSA", "MOVLW  0X07", "IORWF  OPTION, F"}), "0"},
        {"16F877", "11", "11",
         {"CLRF   TMR1H", "CLRF   TMR1L", "MOVLW  B'00100000'", "MOVWF  T1CON", "BCF    QORVANE_STATUS1, 0",
          "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2", "BSF    QORVANE_STATUS1, 6",
          "BCF    PIR1, TMR1IF", "BSF    PIE1, TMR1IE", "BSF    T1CON, TMR1ON"},
         "1"},
    };
    for (const Case& c : cases) {
        Session s(c.pic, 4);
        s.enter("TIMER_RT", c.operands);
        EXPECT_EQ(s.line(1).Text, std::string("     Timer_RT ") + c.op1) << c.operands;
        EXPECT_EQ(s.line(1).Op1, c.op1);
        EXPECT_EQ(s.line(1).Kind, "Timer_RT");
        EXPECT_EQ(s.rows(), c.rows) << c.pic << " " << c.operands;
        EXPECT_EQ(s.ws.RealTimeTimer, c.realTimeTimer) << c.operands;
        EXPECT_TRUE(s.messages().empty()) << c.operands;
    }
}

TEST(TimerRT, FaultsAreReportedAndTheLineKeptAsTyped) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* text;
        Strings messages;
    };
    const std::string period = "The period must be a number from 1 to 12.";
    const std::vector<Case> cases = {
        {"16F877", "0", "0", {period}},
        {"16F877", "13", "13", {period}},
        {"16F877", "05", "05", {period}},
        {"16F877", "", "", {period}},
        {"16F84", "10", "10", {"Periods 10 to 12 need Timer1: this device has Timer0 only."}},
        {"16F84A", "12", "12", {"Periods 10 to 12 need Timer1: this device has Timer0 only."}},
    };
    for (const Case& c : cases) {
        Session s(c.pic, 4);
        s.enter("TIMER_RT", c.operands);
        const std::string text = "     " + Trim(std::string("Timer_RT ") + c.text);
        EXPECT_EQ(s.messages(), c.messages) << c.operands;
        EXPECT_EQ(s.line(1).Text, text + kMark) << c.operands;
        EXPECT_EQ(s.rows(), Strings{kError + text}) << c.operands;
        EXPECT_EQ(s.ws.RealTimeTimer, "") << c.operands;
    }
    // Not the first line.
    Session s("16F877", 4);
    AddTimerStop(s.ws);
    s.enter("TIMER_RT", "4");
    EXPECT_EQ(s.messages(), Strings{"Must be at the start of the program."});
    EXPECT_EQ(s.line(2).Text, "     Timer_RT 4" + kMark);
    EXPECT_EQ(s.rows().back(), kError + "     Timer_RT 4");

    // A period chosen in the dialog replaces an unreadable operand.
    Session d("16F877", 4);
    auto f = d.form<TimerRTForm>("TIMER_RT");
    ByKeyword("TIMER_RT").load(d.ws, *f, "13");
    f->choose(2);
    ByKeyword("TIMER_RT").ok(d.ws, *f);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.line(1).Text, "     Timer_RT 2");
}

// ---- Edit Line ----

TEST(TimerStatements, EditLineRefillsTheDialogsAndConfirmingKeepsTheLine) {
    Session s("16F877", 4, "", "cnt");
    s.enter("TIMER_RT", "11");
    s.enter("TIMER_CONFIG", "10.005,0");
    s.enter("TIMER_READ", "cnt");
    s.enter("TIMER_WRITE", "$ff");
    AddTimerStart(s.ws);
    const Strings texts = trell::testing::Texts(s.ws);
    const Strings rows = trell::testing::Rows(s.ws);
    for (int i = 1; i <= 4; ++i) {
        s.ws.BasicListIndex = i;
        EditSession e = EditLine(s.ws, StandardStatements());
        ASSERT_TRUE(e) << i;
        e.statement->ok(s.ws, *e.form);
        EXPECT_EQ(trell::testing::Texts(s.ws), texts) << i;
        EXPECT_FALSE(s.ws.EditLineMode);
    }
    // The Timer_Config line was recorded with two decimals; its rows are now
    // computed from 10.01 ms, as a replay of the line computes them.
    Strings edited = trell::testing::Rows(s.ws);
    EXPECT_EQ(edited.size(), rows.size());
    EXPECT_NE(std::find(edited.begin(), edited.end(), "2:MOVLW  230"), edited.end());
    // Timer_Start has no dialog.
    s.ws.BasicListIndex = 5;
    EXPECT_FALSE(EditLine(s.ws, StandardStatements()));
    // A dialog's Timer_Write edit to the ms form replaces the rows.
    s.ws.BasicListIndex = 4;
    EditSession e = EditLine(s.ws, StandardStatements());
    auto& w = static_cast<TimerWriteForm&>(*e.form);
    EXPECT_EQ(w.txtNum, "$ff");
    w.choice = TimerWriteForm::Choice::Ms;
    w.txtms = "10";
    e.statement->ok(s.ws, *e.form);
    EXPECT_EQ(s.line(4).Text, "     Timer_Write 10.00ms");
    EXPECT_TRUE(s.messages().empty());
}

}  // namespace
