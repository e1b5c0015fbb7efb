// The PWM statements: the calculator's results and rows for the worked
// settings, its limits, the two-pass OK, the loaders, the faults, and the
// lines surviving save, open, Compile && Check and Edit Line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/device_database.h"
#include "core/file_access.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"
#include "statements/timers_ccp_pwm/pwm_calculator.h"
#include "statements/timers_ccp_pwm/pwm_statements.h"
#include "support/temp_folder.h"
#include "support/typed_entry.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Session : StatementSession {
    Session(const std::string& pic, float mhz, const std::string& words = "") {
        newProgram(pic);
        ws.ClockMHz = mhz;
        if (!words.empty()) variables("b1", words);
    }
    // OK on a form filled as the dialog would be.
    template <class F> void ok(const char* keyword, F& form) { ByKeyword(keyword).ok(ws, form); }
};

const std::string kErrorRow = "; Error in Basic line : ";
const std::string kPostscaleFault = "postscale must be a whole number from 1 to 16, or 0 for no interrupt, not ";

// ---- the calculator ----

TEST(PwmCalculator, RangeLabelsFollowTheClock) {
    struct Case {
        float mhz;
        const char* freq;
        const char* period;
    };
    for (const Case& c : std::vector<Case>{{4, "0.24 - 1000.00", "1.00 - 4096.00"},
                                           {20, "1.22 - 5000.00", "0.20 - 819.20"},
                                           {0, "none at a clock of 0 MHz", "none at a clock of 0 MHz"}}) {
        const PwmConfigForm f = NewPwmConfigForm("16F877", c.mhz, 2, 3);
        EXPECT_EQ(f.lblFreqRange, c.freq) << c.mhz;
        EXPECT_EQ(f.lblPerRange, c.period) << c.mhz;
        const PwmPeriodForm p = NewPwmPeriodForm(c.mhz);
        EXPECT_EQ(p.freqToolTip, std::string("Range:  ") + c.freq);
        EXPECT_EQ(p.perToolTip, std::string("Range:  ") + c.period);
    }
}

struct Results {
    const char* Pwmf_box;
    const char* Per_act;
    const char* F_act;
    const char* Abs_err;
    const char* Rel_err;
    const char* txtPr2;
    const char* Text2;
    const char* Onper_box;
    const char* Act_duty;
    const char* Act_on_time;
    const char* Duty_abs_arr;
    const char* Duty_rel_err;
    int prescale, PR2, dutyRegister, lowBits;
};

void ExpectResults(const PwmConfigForm& f, const Results& r) {
    EXPECT_EQ(f.CheckResult, kPwmAccepted);
    EXPECT_EQ(f.Pwmf_box, r.Pwmf_box);
    EXPECT_EQ(f.Per_act, r.Per_act);
    EXPECT_EQ(f.F_act, r.F_act);
    EXPECT_EQ(f.Abs_err, r.Abs_err);
    EXPECT_EQ(f.Rel_err, r.Rel_err);
    EXPECT_EQ(f.txtPr2, r.txtPr2);
    EXPECT_EQ(f.Text2, r.Text2);
    EXPECT_EQ(f.Onper_box, r.Onper_box);
    EXPECT_EQ(f.Act_duty, r.Act_duty);
    EXPECT_EQ(f.Act_on_time, r.Act_on_time);
    EXPECT_EQ(f.Duty_abs_arr, r.Duty_abs_arr);
    EXPECT_EQ(f.Duty_rel_err, r.Duty_rel_err);
    EXPECT_EQ(f.prescale, r.prescale);
    EXPECT_EQ(f.PR2, r.PR2);
    EXPECT_EQ(f.dutyRegister, r.dutyRegister);
    EXPECT_EQ(f.lowBits, r.lowBits);
}

// Calculate on a period and duty typed into a fresh dialog, "." or ",".
TEST(PwmCalculator, WorkedSettingsTypedWithEitherDecimalSign) {
    for (const char* period : {"1234.5", "1234,5"}) {
        PwmConfigForm f = NewPwmConfigForm("16F877", 4, 2, 3);
        f.setPeriodText(period);
        f.Dc_box = "10";
        CalculatePWMConfig(f);
        ExpectResults(f, {"0.810", "1232", "0.812", "0.002", "0.246", "304", "8.3", "123.200", "9.74", "120", "3.2",
                          "2.667", 16, 76, 7, 2});
        EXPECT_EQ(BuildPWMConfigText(f), "1234.5, 10, 1, 0");
    }
    PwmConfigForm f = NewPwmConfigForm("16F877", 4, 2, 3);
    f.setPeriodText("1000");
    f.Dc_box = "50";
    CalculatePWMConfig(f);
    ExpectResults(f, {"1.000", "1000", "1", "0", "0", "996", "10", "500.000", "50", "500", "0", "0", 4, 249, 125, 0});

    // 3 kHz at 4 MHz: the period is derived, duty 25 %.
    PwmConfigForm g = NewPwmConfigForm("16F877", 4, 2, 3);
    g.setFrequencyText("3");
    g.Dc_box = "25,0";
    CalculatePWMConfig(g);
    EXPECT_EQ(g.Pwmp_box, "333.333");
    EXPECT_TRUE(g.PeriodEntered);  // the calculator's write governs from now on
    ExpectResults(g, {"3", "332", "3.012", "0.012", "0.398", "328", "8.4", "83.000", "25", "83", "0", "0", 4, 82, 20, 3});
    EXPECT_EQ(g.D, 83);
}

TEST(PwmCalculator, PeriodLimitsAndTheLargestPrescale) {
    PwmConfigForm lo = NewPwmConfigForm("16F877", 4, 2, 3);
    lo.setPeriodText("1");
    lo.Dc_box = "50";
    CalculatePWMConfig(lo);
    EXPECT_EQ(lo.CheckResult, kPwmAccepted);
    EXPECT_EQ(lo.prescale, 1);
    EXPECT_EQ(lo.PR2, 0);
    EXPECT_EQ(lo.Text2, "2");

    PwmConfigForm hi = NewPwmConfigForm("16F877", 4, 2, 3);
    hi.setPeriodText("4096");
    hi.Dc_box = "100";
    CalculatePWMConfig(hi);
    EXPECT_EQ(hi.prescale, 16);
    EXPECT_EQ(hi.PR2, 255);
    EXPECT_EQ(hi.Text2, "10");
    EXPECT_EQ(hi.D, 1024);
    EXPECT_EQ(hi.dutyRegister, 255);  // not 256
    EXPECT_EQ(hi.lowBits, 0);

    // At 6 MHz the lowest frequency gives the derived period 2730.667 us,
    // just above the top (2730.6667): the largest prescale with PR2 held at
    // 255, never prescale 1 with a PR2 far past a byte.
    PwmConfigForm over = NewPwmConfigForm("16F877", 6, 2, 3);
    over.setFrequencyText("0.36621095");
    over.Dc_box = "50";
    CalculatePWMConfig(over);
    EXPECT_EQ(over.CheckResult, kPwmAccepted);
    EXPECT_EQ(over.Pwmp_box, "2730.667");
    EXPECT_EQ(over.prescale, 16);
    EXPECT_EQ(over.PR2, 255);
    EXPECT_EQ(over.txtPr2, "1020");
    EXPECT_EQ(over.Per_act, "2730.66666666667");
    // Through OK: the second pass derives the period from 0.244 kHz, taken
    // onto the lowest frequency (4096 us), or rests on 2730.667 us; neither is
    // refused for its rounding.
    Session top("16F877", 4);
    top.enter("PWM_CONFIG", "4096, 100, 1, 0");
    EXPECT_TRUE(top.messages().empty());
    ASSERT_EQ(top.rows().size(), 15u);
    EXPECT_EQ(top.rows()[0], "BSF    T2CON,T2CKPS1");
    EXPECT_EQ(top.rows()[3], "MOVLW  255");
    EXPECT_EQ(top.rows()[5], "MOVLW  255");
    EXPECT_EQ(top.rows()[10], "MOVLW  0");
    Session six("16F877", 6);
    auto form = six.form<PwmConfigForm>("PWM_CONFIG");
    form->setFrequencyText("0.36621095");
    form->Dc_box = "50";
    six.ok("PWM_CONFIG", *form);
    EXPECT_TRUE(six.messages().empty());
    EXPECT_EQ(six.line(1).Op1, "2730.667, 50, 1, 0");
    EXPECT_EQ(six.rows()[3], "MOVLW  255");
    // The line recorded from it opens again with the same rows.
    Session reopened("16F877", 6);
    reopened.enter("PWM_CONFIG", six.line(1).Op1);
    EXPECT_TRUE(reopened.messages().empty());
    EXPECT_EQ(reopened.line(1).Op1, six.line(1).Op1);
    EXPECT_EQ(reopened.rows(), six.rows());
    // A period typed up to the top as the label prints it ("2730.67") is
    // taken as the top; one past it is refused.
    PwmConfigForm typed = NewPwmConfigForm("16F877", 6, 2, 3);
    typed.setPeriodText("2730.67");
    typed.Dc_box = "50";
    CalculatePWMConfig(typed);
    EXPECT_EQ(typed.CheckResult, kPwmAccepted);
    EXPECT_EQ(typed.PR2, 255);
    EXPECT_EQ(typed.Pwmf_box, "0.366");
    typed.setPeriodText("2730.68");
    EXPECT_EQ(CheckPWMConfigInput(typed), kPwmOutOfRange);
    for (double q : {16.0001, 16.5, 100.0}) {
        const Timer2Setting t = ChooseTimer2(q * 1024.0 * 250.0, 250.0);
        EXPECT_EQ(t.prescale, 16) << q;
        EXPECT_EQ(t.PR2, 255) << q;
    }
}

TEST(PwmCalculator, ChecksInTheirOrder) {
    struct Case {
        const char* freq;
        const char* period;
        const char* duty;
        const char* onTime;
        bool check1, check2;
        int result;
    };
    const std::vector<Case> cases = {
        {"", "", "50", "", true, false, kPwmIncorrect},         // no period or frequency
        {"", "1000", "", "", true, false, kPwmIncorrect},       // no duty or on-time
        {"x", "1000", "50", "", true, false, kPwmIncorrect},
        {"0", "", "50", "", true, false, kPwmOutOfRange},       // frequency 0
        {"1000.5", "", "50", "", true, false, kPwmOutOfRange},  // above the top
        {"", "", "", "100", true, false, kPwmIncorrect},        // on-time with no period
        {"2", "", "", "100", true, false, kPwmIncorrect},
        {"", "1000", "", "-1", true, false, kPwmOutOfRange},
        {"", "abc", "50", "", true, false, kPwmIncorrect},
        {"", "0.99", "50", "", true, false, kPwmOutOfRange},
        {"", "4096.01", "50", "", true, false, kPwmOutOfRange},
        {"", "1000", "abc", "", true, false, kPwmIncorrect},
        {"", "1000", "101", "", true, false, kPwmOutOfRange},
        {"", "1000", "-1", "", true, false, kPwmOutOfRange},
        {"", "1000", "50", "", false, false, kPwmIncorrect},   // no channel
        {"", "1000", "100", "", false, true, kPwmAccepted},
        {"1", "1000", "0", "", true, true, kPwmAccepted},
    };
    for (const Case& c : cases) {
        PwmConfigForm f = NewPwmConfigForm("16F877", 4, 2, 3);
        f.Pwmf_box = c.freq;
        f.Pwmp_box = c.period;
        f.Dc_box = c.duty;
        f.Onper_box = c.onTime;
        f.Check1 = c.check1;
        f.Check2 = c.check2;
        CalculatePWMConfig(f);
        EXPECT_EQ(f.CheckResult, c.result) << c.freq << "|" << c.period << "|" << c.duty << "|" << c.onTime;
        // A refused check shows no result.
        if (c.result != kPwmAccepted) {
            EXPECT_EQ(f.F_act, "");
        }
    }
    PwmConfigForm zero = NewPwmConfigForm("16F877", 0, 2, 3);
    zero.setPeriodText("1000");
    zero.Dc_box = "50";
    EXPECT_EQ(CheckPWMConfigInput(zero), kPwmNoClock);
}

TEST(PwmCalculator, OnTimeGovernsOnceItsBoxLosesTheFocus) {
    PwmConfigForm f = NewPwmConfigForm("16F877", 4, 2, 3);
    f.setPeriodText("1000");
    f.Dc_box = "50";
    f.Onper_box = "1500";
    f.onTimeLostFocus();
    CalculatePWMConfig(f);
    EXPECT_EQ(f.Onper_box, "1000");  // no longer than the period
    EXPECT_EQ(f.Dc_box, "100.000");
    EXPECT_EQ(f.dutyRegister, 250);

    f.Onper_box = "250";
    CalculatePWMConfig(f);
    EXPECT_EQ(f.Dc_box, "25.000");
    f.dutyLostFocus();
    f.Dc_box = "10";
    CalculatePWMConfig(f);
    EXPECT_EQ(f.Onper_box, "100.000");

    // An emptied governing box hands over to the other of its pair.
    f.onTimeLostFocus();
    f.Onper_box = "";
    f.Dc_box = "40";
    CalculatePWMConfig(f);
    EXPECT_EQ(f.CheckResult, kPwmAccepted);
    EXPECT_EQ(f.Onper_box, "400.000");
    f.Onper_box = "";
    f.setFrequencyText("2");
    f.setPeriodText("x");
    f.setPeriodText("");  // the period governs, but is empty
    CalculatePWMConfig(f);
    EXPECT_EQ(f.Pwmp_box, "500.000");
}

// ---- PWM_Config ----

const Strings kExample1Rows = {
    "BCF    T2CON,T2CKPS1", "BSF    T2CON,T2CKPS0", "CLRF   TMR2",         "MOVLW  249",
    "MOVWF  PR2",           "MOVLW  125",           "MOVWF  CCPR1L",       "CLRF   CCP1CON",
    "MOVLW  B'00001111'",   "IORWF  CCP1CON, F",    "MOVLW  0",            "IORWF  CCP1CON, F",
    "BCF    TRISC, 2",      "BSF    T2CON, TMR2ON", "BCF    PIE1, TMR2IE"};

TEST(PwmConfig, WorkedExampleRowForRow) {
    Session s("16F877", 4);
    s.enter("PWM_CONFIG", "1000,50,1,0");
    EXPECT_EQ(s.line(1).Text, "     PWM_Config 1000, 50, 1, 0");
    EXPECT_EQ(s.line(1).Kind, "PWM_Config");
    EXPECT_EQ(s.line(1).Op1, "1000, 50, 1, 0");
    EXPECT_EQ(s.line(1).Op4, "");
    EXPECT_EQ(s.rows(), kExample1Rows);
    EXPECT_EQ(s.ws.LabelCounter, 0);
    EXPECT_TRUE(s.messages().empty());

    // Interrupt ticked with postscale 4.
    Session t("16F877", 4);
    t.enter("PWM_CONFIG", "1000,50,1,4");
    EXPECT_EQ(t.line(1).Text, "     PWM_Config 1000, 50, 1, 4");
    Strings rows(kExample1Rows.begin(), kExample1Rows.end() - 1);
    rows.insert(rows.end(), {"BSF    INTCON, PEIE", "BSF    PIE1, TMR2IE", "MOVLW  B'10000111'", "ANDWF  T2CON, F",
                             "MOVLW  24", "IORWF  T2CON, F"});
    EXPECT_EQ(t.rows(), rows);
}

TEST(PwmConfig, SecondPassRestsOnTheRederivedPeriod) {
    Session s("16F877", 4);
    s.enter("PWM_CONFIG", "1234.5, 10, 1, 0");
    EXPECT_EQ(s.line(1).Op1, "1234.5, 10, 1, 0");
    // 1234.568 us from 0.810 kHz: prescale 16, PR2 76; duty 10 % gives D 30.
    const Strings rows = s.rows();
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows[0], "BSF    T2CON,T2CKPS1");
    EXPECT_EQ(rows[1], "BCF    T2CON,T2CKPS0");
    EXPECT_EQ(rows[3], "MOVLW  76");
    EXPECT_EQ(rows[5], "MOVLW  7");
    EXPECT_EQ(rows[10], "MOVLW  32");

    // The form after OK: the second pass derived the period.
    auto f = s.form<PwmConfigForm>("PWM_CONFIG");
    LoadPWMConfigDialog(*f, "1234.5,10,1,0");
    ByKeyword("PWM_CONFIG").ok(s.ws, *f);
    EXPECT_EQ(f->Pwmp_box, "1234.568");
    EXPECT_EQ(f->Pwmf_box, "0.810");
}

TEST(PwmConfig, LoadedLinesAndTheirRecordedText) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* op1;
        Strings tail;  // the last rows
    };
    const std::vector<Case> cases = {
        // No mask, no postscale: module 1, Interrupt with postscale 1.
        {"16F877", "1000, 50", "1000, 50, 1, 1",
         {"BSF    T2CON, TMR2ON", "BSF    INTCON, PEIE", "BSF    PIE1, TMR2IE", "MOVLW  B'10000111'",
          "ANDWF  T2CON, F", "MOVLW  0", "IORWF  T2CON, F"}},
        {"16F877", "1000, 50, 1, 16", "1000, 50, 1, 16", {"MOVLW  120", "IORWF  T2CON, F"}},
        {"16F877", "1000.000, 50.0, 1, 0", "1000, 50, 1, 0", {"BCF    TRISC, 2", "BSF    T2CON, TMR2ON", "BCF    PIE1, TMR2IE"}},
        {"16F877", "1000, 50, , 0", "1000, 50, 1, 0", {"BCF    TRISC, 2", "BSF    T2CON, TMR2ON", "BCF    PIE1, TMR2IE"}},
        // CCP1 is RB3 on the 16F628.
        {"16F628", "1000, 50, 1, 0", "1000, 50, 1, 0", {"BCF    TRISB, 3", "BSF    T2CON, TMR2ON", "BCF    PIE1, TMR2IE"}},
        {"16F877", "1000, 50, 2, 0", "1000, 50, 2, 0", {"BCF    TRISC, 1", "BSF    T2CON, TMR2ON", "BCF    PIE1, TMR2IE"}},
        {"16F84", "1000, 50, 1, 3", "1000, 50, 1, 3", {"BSF    INTCON, EEIE", "BSF    PIE1, TMR2IE", "MOVLW  B'10000111'",
                                                      "ANDWF  T2CON, F", "MOVLW  16", "IORWF  T2CON, F"}},
    };
    for (const Case& c : cases) {
        Session s(c.pic, 4);
        s.enter("PWM_CONFIG", c.operands);
        EXPECT_EQ(s.line(1).Op1, c.op1) << c.operands;
        const Strings rows = s.rows();
        ASSERT_GE(rows.size(), c.tail.size());
        EXPECT_EQ(Strings(rows.end() - static_cast<long>(c.tail.size()), rows.end()), c.tail) << c.pic << " " << c.operands;
        EXPECT_TRUE(s.messages().empty()) << c.operands;
    }
    // A postscale typed into the dialog's box as any number the reader
    // takes: "4,0" is recorded with its "." and gives postscale 4; a fraction
    // is refused with the reader's message.
    Session typed("16F877", 4);
    auto f = typed.form<PwmConfigForm>("PWM_CONFIG");
    LoadPWMConfigDialog(*f, "1000, 50, 1, 4");
    f->Postscale_box = "4,0";
    ByKeyword("PWM_CONFIG").ok(typed.ws, *f);
    EXPECT_EQ(typed.line(1).Op1, "1000, 50, 1, 4.0");
    const Strings typedRows = typed.rows();
    EXPECT_EQ(Strings(typedRows.end() - 2, typedRows.end()), (Strings{"MOVLW  24", "IORWF  T2CON, F"}));
    Session fraction("16F877", 4);
    auto g = fraction.form<PwmConfigForm>("PWM_CONFIG");
    LoadPWMConfigDialog(*g, "1000, 50, 1, 4");
    g->Postscale_box = "4.5";
    ByKeyword("PWM_CONFIG").ok(fraction.ws, *g);
    EXPECT_EQ(fraction.messages(), Strings{"Incorrect parameters: the " + kPostscaleFault + "4.5"});
    EXPECT_EQ(fraction.rows(), Strings{kErrorRow + "     PWM_Config 1000, 50, 1, 4.5"});
    // Both modules: module 1 first.
    Session both("16F877", 4);
    both.enter("PWM_CONFIG", "1000,50,3,0");
    const Strings rows = both.rows();
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[6], "MOVWF  CCPR1L");
    EXPECT_EQ(rows[14], "MOVWF  CCPR2L");
}

// A postscale outside the "(1..16)" the dialog shows is refused as typed:
// reported with the range, the line marked, no rows. A whole number in it
// gives (postscale - 1) x 8.
TEST(PwmConfig, PostscaleOutsideOneToSixteenIsRefusedAsTyped) {
    struct Case {
        const char* operands;  // as typed after the keyword
        const char* message;   // none: the line is read
        const char* bitsRow;   // the postscale row of a line that is read
    };
    const std::vector<Case> cases = {
        {"1000, 50, 1, 99999", "PWM postscale must be 1 to 16: 99999", nullptr},
        {"1000, 50, 1, 17", "PWM postscale must be 1 to 16: 17", nullptr},
        {"1000, 50, 3, 00", "PWM postscale must be 1 to 16: 00", nullptr},
        {"1000, 50, 1, -1", "PWM postscale must be 1 to 16: -1", nullptr},
        // Any spelling of a whole number the dialog's box takes.
        {"1000, 50, 1, 4.0", nullptr, "MOVLW  24"},
        {"1000, 50, 1, +4", nullptr, "MOVLW  24"},
        {"1000, 50, 1, 16.0", nullptr, "MOVLW  120"},
        {"1000, 50, 1, 1e1", nullptr, "MOVLW  72"},
        {"1000, 50, 1, 16", nullptr, "MOVLW  120"},
        {"1000, 50, 1, 016", nullptr, "MOVLW  120"},
        {"1000, 50, 1, 1", nullptr, "MOVLW  0"},
        {"1000, 50, 1, 4", nullptr, "MOVLW  24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands);
        Session s("16F877", 4);
        s.enter("PWM_CONFIG", c.operands);
        const std::string text = "     PWM_Config " + std::string(c.operands);
        if (!c.message) {
            EXPECT_TRUE(s.messages().empty());
            const Strings rows = s.rows();
            ASSERT_GE(rows.size(), 2u);
            EXPECT_EQ(Strings(rows.end() - 2, rows.end()), (Strings{c.bitsRow, "IORWF  T2CON, F"}));
            continue;
        }
        ExpectRefusedAsTyped(s.ws, s.ui, text, c.message);
    }
}

// The dialog's OK refuses a number outside 1 .. 16 in the Postscale box as
// typed, where the calculation moved it into the range before; Calculate
// leaves it in the box.
TEST(PwmConfig, OkRefusesAPostscaleOutsideOneToSixteen) {
    for (const char* box : {"99999", "20", "16.4", "0.5", "0", "-3"}) {
        SCOPED_TRACE(box);
        Session s("16F877", 4);
        auto f = s.form<PwmConfigForm>("PWM_CONFIG");
        LoadPWMConfigDialog(*f, "1000, 50, 1, 4");
        f->Postscale_box = box;
        PwmConfigForm calculated = *f;
        CalculatePWMConfig(calculated);
        EXPECT_EQ(calculated.Postscale_box, box);
        s.ok("PWM_CONFIG", *f);
        const std::string text = "     PWM_Config 1000, 50, 1, " + std::string(box);
        EXPECT_EQ(s.messages(), Strings{"PWM postscale must be 1 to 16: " + std::string(box)});
        EXPECT_EQ(s.line(1).Text, text + "      <<< Error in Basic line.");
        EXPECT_EQ(s.rows(), Strings{kErrorRow + text});
    }
    // Not part of the line while Interrupt is unticked.
    Session s("16F877", 4);
    auto f = s.form<PwmConfigForm>("PWM_CONFIG");
    LoadPWMConfigDialog(*f, "1000, 50, 1, 0");
    f->Postscale_box = "99999";
    s.ok("PWM_CONFIG", *f);
    EXPECT_TRUE(s.messages().empty());
    EXPECT_EQ(s.line(1).Text, "     PWM_Config 1000, 50, 1, 0");
}

TEST(PwmConfig, FaultsKeepTheLineWithOnlyTheErrorRow) {
    struct Case {
        float mhz;
        const char* operands;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{{4, "1000, 50, 0, 0", "Incorrect parameters."},
                                           {4, "1000, 101, 1, 0", "Out of range."},
                                           {4, "5000, 50, 1, 0", "Out of range."},
                                           {0, "1000, 50, 1, 0", kPwmNoClockMessage}}) {
        Session s("16F877", c.mhz);
        s.ws.BatchMode = true;
        s.enter("PWM_CONFIG", c.operands);
        EXPECT_EQ(s.rows(), Strings{kErrorRow + "     PWM_Config " + s.line(1).Op1}) << c.operands;
        EXPECT_EQ(s.ws.BatchErrorCount, 1);
        EXPECT_NE(s.ws.BatchErrorLines[1].find(c.message), std::string::npos) << s.ws.BatchErrorLines[1];
        EXPECT_NE(s.line(1).Text.find("<<< Error in Basic line."), std::string::npos);
    }
}

// An item the loader cannot read keeps the line as typed, blanks included,
// with the item named; no rows.
TEST(PwmStatements, UnreadableItemsKeepTheLineAsTyped) {
    struct Case {
        const char* keyword;
        const char* operands;
        std::string fault;  // after "Incorrect parameters: the "
    };
    const std::vector<Case> cases = {
        {"PWM_CONFIG", "abc, 50, 1, 0", "period must be a number of microseconds, not abc"},
        {"PWM_CONFIG", "", "period is missing (a number of microseconds)"},
        {"PWM_CONFIG", "1000, TX, 1, 4", "duty cycle must be a number of percent, not TX"},
        {"PWM_CONFIG", "1000", "duty cycle is missing (a number of percent)"},
        {"PWM_CONFIG", "1000, 50, 7, 0", "channel mask must be 0, 1, 2 or 3, not 7"},
        {"PWM_CONFIG", "1000, 50, 1, x", kPostscaleFault + "x"},
        // Only a whole number is read, as for the other items.
        {"PWM_CONFIG", "1000, 50, 1, 4x", kPostscaleFault + "4x"},
        {"PWM_CONFIG", "1000, 50, 1, 4)", kPostscaleFault + "4)"},
        {"PWM_CONFIG", "1000, 50, 1, 4 junk", kPostscaleFault + "4junk"},
        {"PWM_CONFIG", "1000, 50, 1, 4.5", kPostscaleFault + "4.5"},
        {"PWM_PERIOD", "abc", "period must be a number of microseconds, not abc"},
        {"PWM_PERIOD", "", "period is missing (a number of microseconds)"},
        {"PWM_PERIOD", "500us", "period must be a number of microseconds, not 500us"},
        {"PWM_DUTY", "X, 3", "duty cycle must be a number of percent, not X"},
        {"PWM_DUTY", "50, 7", "channel mask must be 0, 1, 2 or 3, not 7"},
        {"PWM_DUTY", "50", "channel mask is missing (0, 1, 2 or 3)"},
        {"PWM_DUTY", ", 1", "duty cycle is missing (a number of percent)"},
        {"PWM_REG", "Wd, 7", "channel mask must be 0, 1, 2 or 3, not 7"},
        {"PWM_REG", "Speed, 1", "variable must be a WORD or SWORD variable, not Speed"},
        {"PWM_REG", "b1, 1", "variable must be a WORD or SWORD variable, not b1"},
        {"PWM_REG", ", 1", "variable is missing (a WORD or SWORD variable)"},
        {"PWM_REG", "Wd", "channel mask is missing (0, 1, 2 or 3)"},
    };
    for (const Case& c : cases) {
        Session s("16F877", 4, "Wd");
        s.enter(c.keyword, c.operands);
        const std::string kind = ByKeyword(c.keyword).kind();
        const std::string text = "     " + Trim(kind + " " + c.operands);
        EXPECT_EQ(s.messages(), Strings{std::string("Incorrect parameters: the ") + c.fault}) << c.operands;
        EXPECT_EQ(s.line(1).Text, text + "      <<< Error in Basic line.") << c.operands;
        EXPECT_EQ(s.line(1).Op1, c.operands);
        EXPECT_EQ(s.rows(), Strings{kErrorRow + text}) << c.operands;
    }
    for (const auto& [operands, message] : std::vector<std::pair<std::string, std::string>>{
             {"2", "A channel must be selected: the channel must be All, CCP1 or CCP2, not 2"},
             {"", "A channel must be selected."},
             {"CCP3", "A channel must be selected: the channel must be All, CCP1 or CCP2, not CCP3"}}) {
        Session s("16F877", 4);
        s.enter("PWM_OFF", operands);
        const std::string text = "     " + Trim("PWM_Off " + operands);
        EXPECT_EQ(s.messages(), Strings{message}) << operands;
        EXPECT_EQ(s.line(1).Text, text + "      <<< Error in Basic line.") << operands;
        EXPECT_EQ(s.rows(), Strings{kErrorRow + text}) << operands;
    }
}

TEST(PwmConfig, TextEditorAndIncludeModes) {
    Session s("16F877", 4);
    s.ws.MainTag = "EDIT";
    auto f = s.form<PwmConfigForm>("PWM_CONFIG");
    f->setFrequencyText("2");
    f->Dc_box = "12,5";
    s.ok("PWM_CONFIG", *f);
    EXPECT_EQ(s.ui.editorText, "PWM_Config 500.000, 12.5, 1, 0\r\n");
    EXPECT_EQ(s.ws.LineCount, 0);

    Session inc("16F877", 4);
    inc.ws.IncludeMode = true;
    inc.enter("PWM_CONFIG", "1000,50,1,0");
    EXPECT_EQ(inc.ws.LineCount, 0);
    EXPECT_EQ(inc.rows(), kExample1Rows);
    inc.ws.SkipStatement = true;
    inc.enter("PWM_CONFIG", "1000,50,1,0");
    EXPECT_EQ(inc.rows().size(), kExample1Rows.size());
}

// ---- PWM_Period ----

TEST(PwmPeriod, FrequencyPeriodAndLimits) {
    Session s("16F877", 4);
    auto f = s.form<PwmPeriodForm>("PWM_PERIOD");
    f->setFrequencyText("2");
    s.ok("PWM_PERIOD", *f);
    EXPECT_EQ(s.line(1).Text, "     PWM_Period 500.000");
    EXPECT_EQ(s.line(1).Op1, "500.000");
    EXPECT_EQ(s.rows(), (Strings{"BCF    T2CON,T2CKPS1", "BSF    T2CON,T2CKPS0", "MOVLW  124", "MOVWF  PR2"}));

    // Loaded again the text loses its zeros; the rows stay.
    Session r("16F877", 4);
    r.enter("PWM_PERIOD", s.line(1).Op1);
    EXPECT_EQ(r.line(1).Text, "     PWM_Period 500");
    EXPECT_EQ(r.rows(), s.rows());

    struct Case {
        const char* operands;
        Strings rows;
    };
    for (const Case& c : std::vector<Case>{
             {"1", {"BCF    T2CON,T2CKPS1", "BCF    T2CON,T2CKPS0", "MOVLW  0", "MOVWF  PR2"}},
             {"4096", {"BSF    T2CON,T2CKPS1", "BCF    T2CON,T2CKPS0", "MOVLW  255", "MOVWF  PR2"}},
             // The second pass rests on 256.016 us, from 3.906 kHz: prescale 4.
             {"256", {"BCF    T2CON,T2CKPS1", "BSF    T2CON,T2CKPS0", "MOVLW  63", "MOVWF  PR2"}},
             {"257", {"BCF    T2CON,T2CKPS1", "BSF    T2CON,T2CKPS0", "MOVLW  63", "MOVWF  PR2"}}}) {
        Session p("16F877", 4);
        p.enter("PWM_PERIOD", c.operands);
        EXPECT_EQ(p.rows(), c.rows) << c.operands;
    }
}

TEST(PwmPeriod, Faults) {
    struct Case {
        const char* freq;
        const char* period;
        int result;
    };
    for (const Case& c : std::vector<Case>{{"", "abc", kPwmIncorrect},
                                           {"", "0", kPwmOutOfRange},
                                           {"1000.1", "", kPwmOutOfRange},
                                           {"", "", kPwmIncorrect},
                                           {"x", "", kPwmIncorrect},
                                           {"0.5", "", kPwmAccepted}}) {
        Session s("16F877", 4);
        auto f = s.form<PwmPeriodForm>("PWM_PERIOD");
        f->setFrequencyText(c.freq);
        f->setPeriodText(c.period);
        if (!*c.period) f->PeriodEntered = false;
        CalculatePWMPeriod(*f);
        EXPECT_EQ(f->CheckResult, c.result) << c.freq << "|" << c.period;
        s.ok("PWM_PERIOD", *f);
        if (c.result == kPwmAccepted) {
            EXPECT_EQ(s.line(1).Op1, "2000.000");
            EXPECT_EQ(s.rows()[2], "MOVLW  124");  // prescale 16
        } else {
            EXPECT_EQ(s.rows(), Strings{kErrorRow + "     PWM_Period " + s.line(1).Op1});
            EXPECT_EQ(s.messages(), Strings{PwmCheckMessage(c.result)});
        }
    }
}

// ---- PWM_Duty ----

Strings DutyRows(const std::string& first, const std::string& duty, const char* n, bool pagesel) {
    Strings rows = {first, "MOVLW  " + duty, "MOVWF  AUX1_L", "MOVF   PR2,W", "MOVWF  AUX2_L", "CLRF   AUX2_H"};
    if (pagesel) rows.push_back("PAGESEL (MULU16)");
    rows.insert(rows.end(), {"CALL   MULU16", "MOVF   AUX1_H,W", "MOVWF  AUX2_H", "MOVF   AUX1_L,W", "MOVWF  AUX2_L",
                             "MOVLW  100", "MOVWF  AUX1_L", "CLRF   AUX1_H"});
    if (pagesel) rows.push_back("PAGESEL (DIVU16)");
    rows.insert(rows.end(), {"CALL   DIVU16", "MOVF   AUX1_L,W", std::string("MOVWF  CCPR") + n + "L",
                             std::string("BCF    CCP") + n + "CON,5", std::string("BCF    CCP") + n + "CON,4"});
    return rows;
}

TEST(PwmDuty, RowsWithPageSelectsOnMultiPageDevices) {
    Session s("16F877", 4);
    s.enter("PWM_DUTY", "50,1");
    EXPECT_EQ(s.line(1).Text, "     PWM_Duty 50, 1");
    EXPECT_EQ(s.rows(), DutyRows("CLRF   AUX1_H", "50", "1", true));

    Session both("16F873", 4);
    both.enter("PWM_DUTY", "100, 3");
    Strings rows = DutyRows("CLRF   AUX1_H", "100", "1", true);
    const Strings two = DutyRows("CLRF  AUX1_H", "100", "2", true);
    rows.insert(rows.end(), two.begin(), two.end());
    EXPECT_EQ(both.rows(), rows);

    // One code page: the page selects are dropped.
    Session one("16F628", 4);
    one.enter("PWM_DUTY", "0, 1");
    EXPECT_EQ(one.rows(), DutyRows("CLRF   AUX1_H", "0", "1", false));
    EXPECT_EQ(one.rows().size(), 19u);
}

TEST(PwmDuty, LoaderAndFaults) {
    struct Case {
        const char* operands;
        const char* op1;
        const char* message;  // "" when accepted
    };
    const std::vector<Case> cases = {
        {"050.0, 1", "50, 1", ""},
        {"100.5, 1", "100.5, 1", "Out of range."},
        {"-1, 1", "-1, 1", "Out of range."},
        {"50, 0", "50, 0", "Incorrect parameters."},
        {"12.5, 1", "12.5, 1", kPwmFractionalDutyMessage},
    };
    for (const Case& c : cases) {
        Session s("16F877", 4);
        s.enter("PWM_DUTY", c.operands);
        EXPECT_EQ(s.line(1).Op1, c.op1) << c.operands;
        if (!*c.message) {
            EXPECT_TRUE(s.messages().empty()) << c.operands;
            EXPECT_EQ(s.rows().size(), 21u);
        } else {
            EXPECT_EQ(s.messages(), Strings{c.message}) << c.operands;
            EXPECT_EQ(s.rows(), Strings{kErrorRow + "     PWM_Duty " + s.line(1).Op1});
        }
    }
    // Typed into the dialog: a text that is no number, a regional fraction.
    for (const auto& [box, message] : std::vector<std::pair<std::string, std::string>>{
             {"abc", "Incorrect parameters."}, {"12,5", kPwmFractionalDutyMessage}, {"", "Incorrect parameters."}}) {
        Session s("16F877", 4);
        auto f = s.form<PwmDutyForm>("PWM_DUTY");
        f->Dc_box = box;
        s.ok("PWM_DUTY", *f);
        EXPECT_EQ(s.messages(), Strings{message}) << box;
        EXPECT_EQ(s.line(1).Op1, (box == "12,5" ? "12.5" : box) + ", 1");
    }
}

// ---- PWM_Reg ----

Strings RegRows(const std::string& v, const char* n) {
    const std::string con = std::string("CCP") + n + "CON";
    return {"MOVF    " + v + "_H, W", "MOVWF   AUX1_H", "MOVF    " + v + "_L, W", "MOVWF   AUX1_L",
            "BCF     " + con + ", 4", "BTFSC   AUX1_L, 0", "BSF     " + con + ", 4", "BCF     " + con + ", 5",
            "BTFSC   AUX1_L, 1", "BSF     " + con + ", 5", "RRF     AUX1_H, F", "RRF     AUX1_L, F",
            "RRF     AUX1_H, F", "RRF     AUX1_L, F", "MOVF    AUX1_L, W", std::string("MOVWF   CCPR") + n + "L"};
}

TEST(PwmReg, RowsWithTheEightCharacterField) {
    Session s("16F877", 4, "Duty,Other");
    s.enter("PWM_REG", "Duty, 1");
    EXPECT_EQ(s.line(1).Text, "     PWM_Reg Duty, 1");
    EXPECT_EQ(s.rows(), RegRows("DUTY", "1"));

    // Letter case ignored; both modules, module 1 first.
    Session t("16F877", 4, "Duty");
    t.enter("PWM_REG", "duty,3");
    EXPECT_EQ(t.line(1).Op1, "Duty, 3");
    Strings rows = RegRows("DUTY", "1");
    const Strings two = RegRows("DUTY", "2");
    rows.insert(rows.end(), two.begin(), two.end());
    EXPECT_EQ(t.rows(), rows);

    auto f = s.form<PwmRegForm>("PWM_REG");
    EXPECT_EQ(f->Combo1, (Strings{"Duty", "Other"}));
}

TEST(PwmReg, FaultsKeepTheOperand) {
    struct Case {
        const char* words;
        const char* operands;
        const char* op1;
    };
    const std::string variable = "Incorrect parameters: the variable must be a WORD or SWORD variable, not ";
    for (const Case& c : std::vector<Case>{{"", "Duty, 1", "Duty, 1"},      // no WORD variables: kept as typed
                                           {"Duty", "Dutyx, 1", "Dutyx, 1"},  // not declared: kept as typed
                                           {"Duty", "Duty, 0", "Duty, 0"}}) {
        Session s("16F877", 4, c.words);
        s.enter("PWM_REG", c.operands);
        EXPECT_EQ(s.line(1).Op1, c.op1) << c.operands;
        const std::string name = std::string(c.operands).substr(0, std::string(c.operands).find(','));
        EXPECT_EQ(s.messages(), Strings{*c.words && name == "Duty" ? "Incorrect parameters." : variable + name})
            << c.operands;
        EXPECT_EQ(s.rows(), Strings{kErrorRow + "     PWM_Reg " + s.line(1).Op1});
    }
    // A variable chosen in the dialog replaces the typed name.
    Session s("16F877", 4, "Duty");
    auto f = s.form<PwmRegForm>("PWM_REG");
    LoadPWMRegDialog(*f, "Dutyx,1");
    f->choose("Duty");
    s.ok("PWM_REG", *f);
    EXPECT_EQ(s.line(1).Op1, "Duty, 1");
    EXPECT_TRUE(s.messages().empty());
}

// ---- PWM_Off ----

TEST(PwmOff, LoaderIgnoresLetterCase) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* word;
        Strings rows;
    };
    for (const Case& c : std::vector<Case>{
             {"16F877", "All", "All", {"CLRF   CCP1CON", "CLRF   CCP2CON"}},
             {"16F877", "all", "All", {"CLRF   CCP1CON", "CLRF   CCP2CON"}},
             {"16F877", "CCP1", "CCP1", {"CLRF   CCP1CON"}},
             {"16F877", "ccp1", "CCP1", {"CLRF   CCP1CON"}},
             {"16F877", "Ccp2", "CCP2", {"CLRF   CCP2CON"}},
             {"16F628", "ccp1", "CCP1", {"CLRF   CCP1CON"}}}) {
        Session s(c.pic, 4);
        s.enter("PWM_OFF", c.operands);
        EXPECT_EQ(s.line(1).Text, std::string("     PWM_Off ") + c.word) << c.operands;
        EXPECT_EQ(s.rows(), c.rows) << c.operands;
    }
    Session s("16F877", 4);
    auto f = s.form<PwmOffForm>("PWM_OFF");
    f->chkCCP1 = false;
    s.ok("PWM_OFF", *f);
    EXPECT_EQ(s.line(1).Text.substr(0, 13), "     PWM_Off ");
    EXPECT_EQ(s.line(1).Op1, "");
    EXPECT_EQ(s.messages(), Strings{"A channel must be selected."});
    EXPECT_EQ(s.rows(), Strings{kErrorRow + "     PWM_Off "});
}

// ---- the lines survive ----

const Strings kProgram = {
    "PIC 16F877",
    "FREQ 4",
    "WORD Duty",
    "PWM_Config 333.333, 25, 3, 16",
    "PWM_Config 1234.5, 10, 1, 0",
    "PWM_Period 500",
    "PWM_Duty 75, 2",
    "PWM_Reg Duty, 3",
    "PWM_Off CCP2",
    "PWM_Off All",
};

Strings Snapshot(const Workspace& ws) {
    Strings s;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
        s.push_back(l.Kind + "|" + std::to_string(l.Level) + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" + l.Op3 +
                    "|" + l.Op4);
    }
    for (int k = 1; k <= ws.AsmRowCount; ++k) s.push_back(std::to_string(ws.AsmListing[k].Line) + ":" + ws.AsmListing[k].Text);
    return s;
}

TEST(PwmRoundTrip, SavedOpenedReplayedAndEdited) {
    trell::testing::TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, kProgram), "");
    ws.BatchMode = false;
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ASSERT_EQ(ws.LineCount, 7);
    const Strings recorded = Snapshot(ws);
    EXPECT_EQ(recorded[0], "PWM_Config|0|     PWM_Config 333.333, 25, 3, 16|333.333, 25, 3, 16|||");

    const std::string saved = ProjectFileText(ws);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, SplitTextLines(saved)), "");
    ws.BatchMode = false;
    EXPECT_EQ(Snapshot(ws), recorded);

    ASSERT_EQ(EditorRoundTrip(ws, StandardStatements(), {folder.path()}), "");
    EXPECT_EQ(ws.BatchErrorCount, 0);
    EXPECT_EQ(Snapshot(ws), recorded);

    for (int i = 1; i <= ws.LineCount; ++i) {
        ws.CurrentLine = ws.LineCount;
        ws.BasicListIndex = i;
        EditSession session = EditLine(ws, StandardStatements());
        ASSERT_TRUE(session) << i;
        session.statement->ok(ws, *session.form);
    }
    EXPECT_EQ(Snapshot(ws), recorded);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
