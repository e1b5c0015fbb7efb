// Every line a timer, counter, capture, compare or PWM dialog records reads
// back through its loader without a fault: the same line, or the same numbers
// written without their trailing zeros, and the same rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "core/device_database.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/compare_statements.h"
#include "statements/timers_ccp_pwm/counter_statements.h"
#include "statements/timers_ccp_pwm/pwm_statements.h"
#include "statements/timers_ccp_pwm/timer_statements.h"
#include "support/typed_entry.h"
#include "support/registered_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Program : StatementSession {
    explicit Program(const std::string& pic) {
        newProgram(pic);
        ws.ClockMHz = 4;
        variables("b", "Wd");
    }
};

using Fill = std::function<void(StatementForm&)>;
template <class F> Fill As(std::function<void(F&)> fill) {
    return [fill](StatementForm& f) { fill(static_cast<F&>(f)); };
}

struct Case {
    const char* kind;
    const char* pic;
    Fill fill;           // what the person sets in the dialog
    const char* op1;     // what the dialog records
    const char* again;   // the line read back, when its numbers lose their zeros
};

// A device at a clock, with nothing declared.
struct Clocked : StatementSession {
    Clocked(const std::string& pic, float mhz) {
        newProgram(pic);
        ws.ClockMHz = mhz;
    }
};

// The two numbers of a printed range, "... 0.03 - 349.53)" or "0.73 - 3000.00".
std::pair<std::string, std::string> PrintedBounds(std::string text) {
    const size_t dash = text.find(" - ");
    if (dash == std::string::npos) return {};
    size_t from = text.find_last_of(" (", dash - 1);
    from = from == std::string::npos ? 0 : from + 1;
    size_t to = text.find_first_not_of("0123456789.", dash + 3);
    if (to == std::string::npos) to = text.size();
    return {text.substr(from, dash - from), text.substr(dash + 3, to - dash - 3)};
}

// A printed bound moved by a hundredth, with two decimals.
std::string Past(const std::string& bound, double by) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::stod(bound) + by);
    return text;
}

// The items of an operand list, each number as its value ("4096.00" and
// "4096" alike).
Strings Items(std::string list) {
    Strings items;
    while (!list.empty() || items.empty()) {
        const std::string item = Trim(PopListItem(list));
        const std::optional<double> v = ParseDialogNumber(item);
        items.push_back(v ? std::to_string(*v) : item);
        if (list.empty()) break;
    }
    return items;
}

// One choice made in a dialog and OK, then the line it recorded read back
// as the recogniser reads it. Taken: both without a message, the reader
// records the same numbers, and both give the same rows. Refused: both say
// one thing, the same when the refused value is part of the line (not a
// frequency, which the line does not carry).
enum class Outcome { Taken, Refused, RefusedAlike };
void ExpectReadBackAsRecorded(const char* kind, const char* pic, float mhz, const Fill& fill, Outcome outcome) {
    const Statement& st = trell::testing::RegisteredKind(kind);
    Clocked dialog(pic, mhz);
    auto form = st.newForm(dialog.ws);
    fill(*form);
    st.ok(dialog.ws, *form);
    const std::string op1 = dialog.ws.ProgramLines[1].Op1;
    SCOPED_TRACE(std::string(kind) + " " + op1);
    Clocked typed(pic, mhz);
    trell::testing::EnterSqueezed(typed.ws, st, op1);
    if (outcome == Outcome::Taken) {
        EXPECT_EQ(dialog.messages(), Strings{});
        EXPECT_EQ(typed.messages(), Strings{});
        EXPECT_EQ(Items(typed.ws.ProgramLines[1].Op1), Items(op1));
        EXPECT_EQ(typed.rows(), dialog.rows());
        EXPECT_GT(dialog.rows().size(), 1u);
        return;
    }
    EXPECT_EQ(dialog.messages().size(), 1u);
    EXPECT_EQ(typed.messages().size(), 1u);
    if (outcome == Outcome::RefusedAlike) {
        EXPECT_EQ(typed.messages(), dialog.messages());
    }
}

// Every bound a timer or PWM dialog prints, chosen in the dialog on TMR0 and
// TMR1 devices at many clocks, reads back as the dialog recorded it; a
// hundredth past a printed bound is refused by the dialog and the reader.
TEST(DialogLines, ThePrintedBoundsReadBackAsRecorded) {
    const float timerClocks[] = {1.8f, 3.2768f, 3.6f, 4, 6, 10, 12, 12.288f, 18.432f, 20};
    for (const char* pic : {"16F84", "16F877"}) {
        for (float mhz : timerClocks) {
            SCOPED_TRACE(std::string(pic) + " at " + std::to_string(mhz) + " MHz");
            Clocked opened(pic, mhz);
            auto config = trell::testing::RegisteredKind("Timer_Config").newForm(opened.ws);
            auto write = trell::testing::RegisteredKind("Timer_Write").newForm(opened.ws);
            const auto configBounds = PrintedBounds(static_cast<TimerConfigForm&>(*config).lblRange);
            const auto writeBounds = PrintedBounds(static_cast<TimerWriteForm&>(*write).optmsCaption);
            ASSERT_FALSE(configBounds.first.empty());
            ASSERT_FALSE(writeBounds.first.empty());
            const auto taken = Outcome::Taken, refused = Outcome::RefusedAlike;
            for (const auto& [ms, outcome] : {std::pair{configBounds.first, taken}, {configBounds.second, taken},
                                              {Past(configBounds.first, -0.01), refused},
                                              {Past(configBounds.second, 0.01), refused}})
                ExpectReadBackAsRecorded("Timer_Config", pic, mhz,
                                         As<TimerConfigForm>([ms = ms](auto& f) { f.Text1 = ms; }), outcome);
            for (const auto& [ms, outcome] : {std::pair{writeBounds.first, taken}, {writeBounds.second, taken},
                                              {Past(writeBounds.first, -0.01), refused},
                                              {Past(writeBounds.second, 0.01), refused}})
                ExpectReadBackAsRecorded("Timer_Write", pic, mhz, As<TimerWriteForm>([ms = ms](auto& f) {
                                             f.choice = TimerWriteForm::Choice::Ms, f.txtms = ms;
                                         }),
                                         outcome);
        }
    }
    const float pwmClocks[] = {3, 4, 6.144f, 9, 12, 16.384f, 18, 20};
    for (float mhz : pwmClocks) {
        SCOPED_TRACE("16F877 at " + std::to_string(mhz) + " MHz");
        const PwmConfigForm opened = NewPwmConfigForm("16F877", mhz, 2, 3);
        const auto freq = PrintedBounds(opened.lblFreqRange);
        const auto period = PrintedBounds(opened.lblPerRange);
        ASSERT_FALSE(freq.first.empty());
        ASSERT_FALSE(period.first.empty());
        struct Choice {
            std::string value;
            bool frequency;
            Outcome outcome;
        };
        const std::vector<Choice> choices = {{freq.first, true, Outcome::Taken},
                                             {freq.second, true, Outcome::Taken},
                                             {period.first, false, Outcome::Taken},
                                             {period.second, false, Outcome::Taken},
                                             {Past(freq.first, -0.01), true, Outcome::Refused},
                                             {Past(freq.second, 0.01), true, Outcome::Refused},
                                             {Past(period.first, -0.01), false, Outcome::RefusedAlike},
                                             {Past(period.second, 0.01), false, Outcome::RefusedAlike}};
        for (const Choice& c : choices) {
            ExpectReadBackAsRecorded("PWM_Config", "16F877", mhz, As<PwmConfigForm>([c](auto& f) {
                                         if (c.frequency) f.setFrequencyText(c.value);
                                         else f.setPeriodText(c.value);
                                         f.Dc_box = "50";
                                     }),
                                     c.outcome);
            ExpectReadBackAsRecorded("PWM_Period", "16F877", mhz, As<PwmPeriodForm>([c](auto& f) {
                                         if (c.frequency) f.setFrequencyText(c.value);
                                         else f.setPeriodText(c.value);
                                     }),
                                     c.outcome);
        }
    }
}

// What the Postscale box takes reads back with the same rows; what the
// reader refuses, OK refuses with the same message.
TEST(DialogLines, PostscaleSpellingsReadBackOrAreRefusedAlike) {
    const std::vector<std::pair<const char*, bool>> spellings = {
        {"4.0", true},  {"16.0", true}, {"+4", true},   {"4,0", true},  {" 4 ", true},  {"1e1", true},
        {"016", true},  {"", true},     {"2.5", false}, {"4,5", false}, {"abc", false}, {"4x", false},
        {"17", false},  {"0.5", false}, {"-4", false},  {"00", false},  {"1 6", true}};
    for (const auto& [box, taken] : spellings) {
        SCOPED_TRACE(std::string("box \"") + box + "\"");
        ExpectReadBackAsRecorded("PWM_Config", "16F877", 4, As<PwmConfigForm>([box = box](auto& f) {
                                     f.setPeriodText("1000");
                                     f.Dc_box = "50";
                                     f.setInterrupt(true);
                                     f.Postscale_box = box;
                                 }),
                                 taken ? Outcome::Taken : Outcome::RefusedAlike);
    }
}

TEST(DialogLines, ReadBackWithoutAFault) {
    const std::vector<Case> cases = {
        {"Timer_Config", "16F877", As<TimerConfigForm>([](auto& f) { f.Text1 = "10", f.timer_int = false; }), "10.00, 0",
         nullptr},
        {"Timer_Config", "16F84", As<TimerConfigForm>([](auto& f) { f.Text1 = "65.536"; }), "65.54, 1", nullptr},
        {"Timer_Config", "16F877", As<TimerConfigForm>([](auto& f) { f.Text1 = "0,05"; }), "0.05, 1", nullptr},
        {"Timer_Read", "16F877", As<TimerReadForm>([](auto& f) { f.choose("Wd"); }), "Wd", nullptr},
        {"Timer_Read", "16F84", As<TimerReadForm>([](auto& f) { f.choose("Wd_H"); }), "Wd_H", nullptr},
        {"Timer_Write", "16F877", As<TimerWriteForm>([](auto& f) { f.txtNum = "$1f"; }), "$1f", nullptr},
        {"Timer_Write", "16F877",
         As<TimerWriteForm>([](auto& f) { f.choice = TimerWriteForm::Choice::Variable, f.selected = "Wd"; }), "Wd",
         nullptr},
        {"Timer_Write", "16F84",
         As<TimerWriteForm>([](auto& f) { f.choice = TimerWriteForm::Choice::Ms, f.txtms = "10,5"; }), "10.50ms",
         nullptr},
        {"Timer_RT", "16F877", As<TimerRTForm>([](auto& f) { f.choose(12); }), "12", nullptr},
        {"Timer_RT", "16F84", As<TimerRTForm>([](auto&) {}), "1", nullptr},
        {"Counter_Config", "16F84",
         As<CounterConfigForm>([](auto& f) { f.highToLow = false, f.pr = 9, f.int_check = true; }), "rising, 256, 1",
         nullptr},
        {"Counter_Config", "16F877",
         As<CounterConfigForm>([](auto& f) { f.sync = true, f.pinRC1 = true, f.prescale = 4; }), "sync, 1, 8, 0",
         nullptr},
        {"Counter_Read", "16F877", As<CounterReadForm>([](auto& f) { f.choose("Wd"); }), "Wd", nullptr},
        {"Counter_Write", "16F84", As<CounterWriteForm>([](auto& f) { f.txtNum = "%1010"; }), "%1010", nullptr},
        {"Counter_Write", "16F877", As<CounterWriteForm>([](auto& f) { f.optVar = true, f.selected = "Wd"; }), "Wd",
         nullptr},
        {"Capture_Config", "16F877", As<CcpConfigForm>([](auto& f) {
             f.optExternalClick();
             f.chkOE = true;
             f.cmbPrescaler = 3;
             f.selectModule(2);
             f.event = 3;
             f.chkInterrupt = false;
             f.cfgTmrCheckClick(false);
         }),
         "1, 3, 1, 2, 3, 0, 0", nullptr},
        {"Compare_Config", "16F877", As<CcpConfigForm>([](auto&) {}), "0, 0, 0, 1, 0, 1, 1", nullptr},
        {"Capture_Read", "16F877", As<CcpReadForm>([](auto& f) { f.module = 2, f.choose("Wd"); }), "2, Wd", nullptr},
        {"Compare_Read", "16F877", As<CcpReadForm>([](auto& f) { f.choose("Wd"); }), "1, Wd", nullptr},
        {"Capture_Off", "16F877", As<CcpChannelForm>([](auto& f) { f.chkCCP2 = true; }), "All", nullptr},
        {"Capture_Wait", "16F877", As<CcpChannelForm>([](auto& f) { f.chkCCP1 = false, f.chkCCP2 = true; }), "2",
         nullptr},
        {"Compare_Off", "16F877", As<CcpChannelForm>([](auto&) {}), "1", nullptr},
        {"Compare_Wait", "16F877", As<CcpChannelForm>([](auto& f) { f.chkCCP2 = true; }), "All", nullptr},
        {"Compare_Write", "16F877", As<CompareWriteForm>([](auto& f) { f.module = 2, f.txtNum = "65535"; }),
         "2, 65535", nullptr},
        {"Compare_Write", "16F877", As<CompareWriteForm>([](auto& f) { f.optVar = true, f.selected = "Wd"; }),
         "1, Wd", nullptr},
        {"Compare_Timer", "16F877", As<CompareWriteForm>([](auto& f) { f.txtNum = "$ff00"; }), "$ff00", nullptr},
        {"PWM_Config", "16F877", As<PwmConfigForm>([](auto& f) { f.setPeriodText("1000"), f.Dc_box = "50"; }),
         "1000, 50, 1, 0", nullptr},
        {"PWM_Config", "16F877", As<PwmConfigForm>([](auto& f) {
             f.setFrequencyText("3");
             f.Dc_box = "25";
             f.Check2 = true;
             f.setInterrupt(true);
             f.Postscale_box = "16";
         }),
         "333.333, 25, 3, 16", nullptr},
        {"PWM_Config", "16F877", As<PwmConfigForm>([](auto& f) {
             f.setPeriodText("1000");
             f.Onper_box = "250";
             f.onTimeLostFocus();
         }),
         "1000, 25.000, 1, 0", "1000, 25, 1, 0"},
        {"PWM_Period", "16F877", As<PwmPeriodForm>([](auto& f) { f.setFrequencyText("2"); }), "500.000", "500"},
        {"PWM_Duty", "16F877", As<PwmDutyForm>([](auto& f) { f.Dc_box = "75", f.Check1 = false, f.Check2 = true; }),
         "75, 2", nullptr},
        {"PWM_Reg", "16F877", As<PwmRegForm>([](auto& f) { f.choose("Wd"), f.Check2 = true; }), "Wd, 3", nullptr},
        {"PWM_Off", "16F877", As<PwmOffForm>([](auto& f) { f.chkCCP1 = false, f.chkCCP2 = true; }), "CCP2", nullptr},
        {"PWM_Off", "16F877", As<PwmOffForm>([](auto& f) { f.chkCCP2 = true; }), "All", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.op1);
        const Statement& st = trell::testing::RegisteredKind(c.kind);
        Program dialog(c.pic);
        auto form = st.newForm(dialog.ws);
        c.fill(*form);
        st.ok(dialog.ws, *form);
        ASSERT_TRUE(dialog.ui.messages.empty()) << dialog.ui.messages[0].text;
        EXPECT_EQ(dialog.ws.ProgramLines[1].Op1, c.op1);

        Program typed(c.pic);
        auto loaded = st.newForm(typed.ws);
        st.load(typed.ws, *loaded, Squeeze(c.op1));
        EXPECT_TRUE(loaded->heldFaults.empty()) << loaded->heldFaults[0];
        trell::testing::EnterSqueezed(typed.ws, st, c.op1);
        EXPECT_TRUE(typed.ui.messages.empty());
        EXPECT_EQ(typed.ws.ProgramLines[1].Op1, c.again ? c.again : c.op1);
        EXPECT_EQ(typed.rows(), dialog.rows());
    }
}

}  // namespace
