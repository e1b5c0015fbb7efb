// Every line a timer, counter, capture, compare or PWM dialog records reads
// back through its loader without a fault: the same line, or the same numbers
// written without their trailing zeros, and the same rows.
#include <gtest/gtest.h>

#include <functional>

#include "core/device_database.h"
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
