// The capture and compare statements: the rows of each module, the dialogs'
// enabling and event lists, the channel and label rows, Compare_Write's and
// Compare_Timer's numbers, the device's pins, and the faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/device_database.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/compare_statements.h"
#include "support/typed_entry.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Session : StatementSession {
    // The second argument names byte variables and the third names word variables. Either list
    // alone is enough to have them declared: ("16F873", "", "wd") gives one word and no byte,
    // while a lone device name leaves the program without variables.
    explicit Session(const std::string& pic, const std::string& bytes = "", const std::string& words = "") {
        newProgram(pic);
        ws.ClockMHz = 4;
        if (!bytes.empty() || !words.empty()) variables(bytes, words);
    }
    // OK on the dialog's defaults, without a loader.
    void enterDefaults(const char* keyword) {
        // No operand text is parsed here. The new form goes straight to ok, so the resulting line
        // shows what the dialog itself starts with, whereas enter begins from typed operands.
        auto form = ByKeyword(keyword).newForm(ws);
        ByKeyword(keyword).ok(ws, *form);
    }
};

// A refused statement leaves one assembler comment row in place of its code: this prefix, then the
// Basic line with its five-space indent.
const std::string kError = "; Error in Basic line : ";
// This is appended to the text of the refused Basic line. The assembler row built with kError
// carries the line without it.
const std::string kMark = "      <<< Error in Basic line.";

// ---- Capture_Config and Compare_Config ----

TEST(CcpConfig, RowsOfTheWorkedCases) {
    // One operand string and what it must turn into: op1 is the normalised list kept in the line,
    // rows the assembler output in order.
    struct Case {
        const char* keyword;
        const char* pic;
        const char* operands;  // "" for the dialog's defaults
        const char* op1;
        Strings rows;
    };
    // The operands are clock source, prescaler, oscillator enable, module, event, interrupt and
    // timer set-up. In "1,3,1,2,3,0,1", prescaler 3 fills bits 5-4 of T1CON, oscillator enable
    // sets bit 3, the external clock bit 1 and the timer-on bit is 1, giving 00111011. The event
    // is added to 0100 for capture and to 1000 for compare, so event 3 gives 0111 and 1011. With
    // the interrupt on, Capture leaves QORVANE_STATUS1 bit 3 set and bit 4 clear, and Compare the
    // reverse; with it off both end clear and no PIR flag is cleared.
    const std::vector<Case> cases = {
        {"CAPTURE_CONFIG", "16F877", "", "0, 0, 0, 1, 0, 1, 1",
         {"MOVLW  B'00000001'", "MOVWF  T1CON", "MOVLW  B'00000100'", "MOVWF  CCP1CON", "BSF    TRISC, 2",
          "BCF    QORVANE_STATUS1, 5", "BSF    PIE1,CCP1IE", "BSF    QORVANE_STATUS1, 3", "BCF    QORVANE_STATUS1, 4",
          "BCF    PIR1,CCP1IF"}},
        {"CAPTURE_CONFIG", "16F877", "1,3,1,2,3,0,1", "1, 3, 1, 2, 3, 0, 1",
         {"MOVLW  B'00111011'", "MOVWF  T1CON", "MOVLW  B'00000111'", "MOVWF  CCP2CON", "BSF    TRISC, 1",
          "BSF    QORVANE_STATUS1, 5", "BCF    PIE2,CCP2IE", "BCF    QORVANE_STATUS1, 3",
          "BCF    QORVANE_STATUS1, 4"}},
        // Configure Timer unticked: no T1CON rows, the timer operands kept.
        {"CAPTURE_CONFIG", "16F877", "0,2,0,1,1,1,0", "0, 2, 0, 1, 1, 1, 0",
         {"MOVLW  B'00000101'", "MOVWF  CCP1CON", "BSF    TRISC, 2", "BCF    QORVANE_STATUS1, 5",
          "BSF    PIE1,CCP1IE", "BSF    QORVANE_STATUS1, 3", "BCF    QORVANE_STATUS1, 4", "BCF    PIR1,CCP1IF"}},
        // The 16F628 has CCP1 on RB3 and no port C.
        {"CAPTURE_CONFIG", "16F628", "", "0, 0, 0, 1, 0, 1, 1",
         {"MOVLW  B'00000001'", "MOVWF  T1CON", "MOVLW  B'00000100'", "MOVWF  CCP1CON", "BSF    TRISB, 3",
          "BCF    QORVANE_STATUS1, 5", "BSF    PIE1,CCP1IE", "BSF    QORVANE_STATUS1, 3", "BCF    QORVANE_STATUS1, 4",
          "BCF    PIR1,CCP1IF"}},
        {"COMPARE_CONFIG", "16F877", "", "0, 0, 0, 1, 0, 1, 1",
         {"MOVLW  B'00000001'", "MOVWF  T1CON", "MOVLW  B'00001000'", "MOVWF  CCP1CON", "BCF    TRISC, 2",
          "BSF    QORVANE_STATUS1, 5", "BSF    PIE1,CCP1IE", "BCF    QORVANE_STATUS1, 3", "BSF    QORVANE_STATUS1, 4",
          "BCF    PIR1,CCP1IF"}},
        {"COMPARE_CONFIG", "16F877", "0,0,0,2,3,0,0", "0, 0, 0, 2, 3, 0, 0",
         {"MOVLW  B'00001011'", "MOVWF  CCP2CON", "BCF    TRISC, 1", "BCF    QORVANE_STATUS1, 5",
          "BCF    PIE2,CCP2IE", "BCF    QORVANE_STATUS1, 3", "BCF    QORVANE_STATUS1, 4"}},
        {"COMPARE_CONFIG", "16F627", "0,1,0,1,1,1,1", "0, 1, 0, 1, 1, 1, 1",
         {"MOVLW  B'00010001'", "MOVWF  T1CON", "MOVLW  B'00001001'", "MOVWF  CCP1CON", "BCF    TRISB, 3",
          "BSF    QORVANE_STATUS1, 5", "BSF    PIE1,CCP1IE", "BCF    QORVANE_STATUS1, 3", "BSF    QORVANE_STATUS1, 4",
          "BCF    PIR1,CCP1IF"}},
    };
    for (const Case& c : cases) {
        Session s(c.pic);
        // An empty operand string means the dialog path here, not an empty typed line. That is why
        // op1 is filled in for those cases: it records the defaults 0, 0, 0, 1, 0, 1, 1.
        if (*c.operands) s.enter(c.keyword, c.operands);
        else s.enterDefaults(c.keyword);
        // The second letter is enough to tell the two keywords apart: 'A' in CAPTURE, 'O' in
        // COMPARE. The later tests use the same trick.
        const std::string kind = c.keyword[1] == 'A' ? "Capture_Config" : "Compare_Config";
        // Accepted operands are written back with a comma and a blank between them, so
        // "1,3,1,2,3,0,1" reads "1, 3, 1, 2, 3, 0, 1" in both Text and Op1. Refused lines are not
        // tidied this way.
        EXPECT_EQ(s.line(1).Text, "     " + kind + " " + c.op1) << c.keyword << " " << c.operands;
        EXPECT_EQ(s.line(1).Op1, c.op1);
        EXPECT_EQ(s.rows(), c.rows) << c.keyword << " " << c.pic << " " << c.operands;
        EXPECT_TRUE(s.messages().empty());
    }
}

// The oscillator box depends on two things at once, the external clock and the timer frame, so the
// clicks are made in an order that changes one while the other is held.
TEST(CcpConfig, DialogEnablingAndEventLists) {
    Session s("16F877");
    auto f = s.form<CcpConfigForm>("CAPTURE_CONFIG");
    EXPECT_TRUE(f->optCCP2Enabled);
    EXPECT_FALSE(f->chkOEEnabled);
    EXPECT_EQ(f->events, (Strings{"falling", "rising", "4th rising", "16th rising"}));
    f->optExternalClick();
    EXPECT_TRUE(f->chkOEEnabled);
    // The tick is set by hand so that the later check after optInternalClick proves the handler
    // clears it; the box starts unticked, and the check would otherwise pass without any clearing.
    f->chkOE = true;
    // Unticking the timer set-up disables the frame and the oscillator box with it. Ticking it
    // again must bring the box back, because the external clock is still the chosen source.
    f->cfgTmrCheckClick(false);
    EXPECT_FALSE(f->timerFrameEnabled);
    EXPECT_FALSE(f->chkOEEnabled);
    f->cfgTmrCheckClick(true);
    EXPECT_TRUE(f->chkOEEnabled);
    f->optInternalClick();
    EXPECT_FALSE(f->chkOE);
    EXPECT_FALSE(f->chkOEEnabled);
    // The replayed line sets the frames through the same handlers.
    auto r = s.form<CcpConfigForm>("CAPTURE_CONFIG");
    // Prescaler 2 is loaded although the last operand turns the timer set-up off. The disabled
    // frame still holds its values, so pressing OK on an edited line does not lose them.
    LoadCcpConfigDialog(*r, "0,2,0,1,1,1,0");
    EXPECT_EQ(r->cmbPrescaler, 2);
    EXPECT_EQ(r->event, 1);
    EXPECT_TRUE(r->chkInterrupt);
    EXPECT_FALSE(r->Cfg_tmr_check);
    EXPECT_FALSE(r->timerFrameEnabled);

    // The fourth compare event depends on the module: on a two-module device only module 2 also
    // starts the A/D converter. selectModule must therefore refresh the event texts, as the next
    // check shows.
    EXPECT_EQ(s.form<CcpConfigForm>("COMPARE_CONFIG")->events[3], "Reset TMR1");
    auto c = s.form<CcpConfigForm>("COMPARE_CONFIG");
    c->selectModule(2);
    EXPECT_EQ(c->events[3], "Reset TMR1; Start A/D");
    // With a single module, CCP1 itself takes the A/D event, so the text is right without any
    // module change. The same device greys out the CCP2 choice in the set-up dialog and hides its
    // box in the channel dialog.
    Session f870("16F870");
    EXPECT_EQ(f870.form<CcpConfigForm>("COMPARE_CONFIG")->events[3], "Reset TMR1; Start A/D");
    EXPECT_FALSE(f870.form<CcpConfigForm>("COMPARE_CONFIG")->optCCP2Enabled);
    EXPECT_FALSE(f870.form<CcpChannelForm>("CAPTURE_WAIT")->chkCCP2Visible);
}

// An item that names nothing would silently become the default: the line
// keeps what was typed, blanks included, and its first unreadable item is
// reported.
TEST(CcpConfig, UnreadableItemsAreReportedAndKeptAsTyped) {
    // The operands are given exactly as typed, since the refused line must repeat them unchanged.
    struct Case {
        const char* operands;
        const char* fault;  // after "Error in <kind> parameters: the "
    };
    // An item can fail in two ways, with different wording. Absent or empty is "missing":
    // "0,0,0,1,0,1" has six items, so the seventh is named, and "0,,1" at the end leaves the
    // interrupt flag empty. Present but out of range or not a number is "must be ..., not ...".
    const std::vector<Case> cases = {
        {"0, 4, 0, 1, 0, 1, 1", "prescaler must be 0, 1, 2 or 3, not 4"},
        {"2,0,0,1,0,1,1", "clock source must be 0 or 1, not 2"},
        {"0,0,0,3,0,1,1", "module must be 1 or 2, not 3"},
        {"0,0,0,1,0,1", "timer set-up flag is missing (1 or 0)"},
        {"0,0,x,1,0,1,1", "oscillator enable must be 1 or 0, not x"},
        {"0,0,0,1,0,1,yes", "timer set-up flag must be 1 or 0, not yes"},
        {"0,0,0,1,7,1,1", "event must be 0, 1, 2 or 3, not 7"},
        {"0,0,0,1,0,,1", "interrupt flag is missing (1 or 0)"},
        {"", "clock source is missing (0 or 1)"},
        {"1,9,0,5,0,1,1", "prescaler must be 0, 1, 2 or 3, not 9"},  // the first of two
    };
    for (const char* keyword : {"CAPTURE_CONFIG", "COMPARE_CONFIG"}) {
        const std::string kind = keyword[1] == 'A' ? "Capture_Config" : "Compare_Config";
        for (const Case& c : cases) {
            Session s("16F877");
            s.enter(keyword, c.operands);
            // Trim only matters for the empty operand string, where the keyword would otherwise be
            // followed by a blank.
            const std::string text = Trim(kind + " " + c.operands);
            EXPECT_EQ(s.messages(), Strings{"Error in " + kind + " parameters: the " + c.fault})
                << keyword << " " << c.operands;
            EXPECT_EQ(Trim(s.line(1).Text), text + kMark);
            // Op1 receives the whole untouched operand string, so a later edit starts from what
            // was typed and not from substituted defaults.
            EXPECT_EQ(s.line(1).Op1, c.operands);
            // Exactly one row is expected. A refused set-up must not leave a partial register
            // sequence behind.
            EXPECT_EQ(s.rows(), Strings{kError + "     " + text});
        }
    }
}

// Module 2's rows name CCP2CON, PIE2 and PIR2, which single-module devices
// lack: the line is refused there instead of failing to assemble.
TEST(CcpStatements, ModuleTwoIsRefusedWhereTheDeviceHasOneModule) {
    struct Case {
        const char* keyword;
        const char* operands;
    };
    // "All" belongs in this list because it includes module 2. The reads use a declared word
    // variable, so the module is the only thing that can be refused.
    const std::vector<Case> cases = {
        {"CAPTURE_CONFIG", "0,0,0,2,0,1,1"}, {"COMPARE_CONFIG", "0,0,0,2,0,1,1"}, {"CAPTURE_READ", "2,wd"},
        {"COMPARE_READ", "2,wd"},            {"COMPARE_WRITE", "2,100"},         {"CAPTURE_OFF", "2"},
        {"CAPTURE_WAIT", "All"},            {"COMPARE_OFF", "All"},             {"COMPARE_WAIT", "2"},
    };
    for (const char* pic : {"16F628", "16F870", "16F872"}) {
        for (const Case& c : cases) {
            Session s(pic, "", "wd");
            s.enter(c.keyword, c.operands);
            EXPECT_EQ(s.messages(), Strings{"This device has no second CCP module: RC1/CCP2 cannot be used."})
                << pic << " " << c.keyword;
            // The one row is the error comment; none of the module 2 code may be emitted before
            // the check.
            EXPECT_EQ(s.ws.AsmRowCount, 1);
            EXPECT_NE(s.line(1).Text.find(kMark), std::string::npos);
        }
    }
    // The counterpart: a device with two modules accepts the very same lines, which shows that the
    // refusals above come from the device and not from the operands.
    Session s("16F873", "", "wd");
    for (const Case& c : cases) s.enter(c.keyword, c.operands);
    EXPECT_TRUE(s.messages().empty());
}

// ---- Read, Off, Wait ----

TEST(CcpRead, RowsAndMissingVariables) {
    for (const char* keyword : {"CAPTURE_READ", "COMPARE_READ"}) {
        const std::string kind = keyword[1] == 'A' ? "Capture_Read" : "Compare_Read";
        // One byte and one word are declared, so the combo box check below shows that the list is
        // filtered by type.
        Session s("16F877", "b", "Width");
        EXPECT_EQ(s.form<CcpReadForm>(keyword)->cmbVar, Strings{"Width"});
        // Variable names match in any letter case. The Basic line takes the declared spelling,
        // Width, and the assembler rows use it in capitals with _L and _H for the two bytes.
        s.enter(keyword, "2,width");
        EXPECT_EQ(s.line(1).Text, "     " + kind + " 2, Width");
        EXPECT_EQ(s.rows(), (Strings{"MOVF   CCPR2L, W", "MOVWF  WIDTH_L", "MOVF   CCPR2H, W", "MOVWF  WIDTH_H"}));
        // A byte is not listed: the name stays as typed and is reported.
        s.enter(keyword, "1, b");
        // The messages pile up over the session. The whole list can be compared here because this
        // is the first fault; the later checks look at back() only.
        EXPECT_EQ(s.messages(), Strings{"Must be an 16-bit variable."});
        EXPECT_EQ(s.line(2).Text, "     " + kind + " 1, b" + kMark);
        // The variable is valid here, so the module is what gets reported. The text keeps
        // "3,Width" without a blank after the comma, unlike an accepted line.
        s.enter(keyword, "3,Width");
        EXPECT_EQ(s.messages().back(), "Error in " + kind + " parameters: the module must be 1 or 2, not 3");
        EXPECT_EQ(s.line(3).Text, "     " + kind + " 3,Width" + kMark);
        // A missing second operand gets the same message as a name that is not a word variable.
        s.enter(keyword, "2");
        EXPECT_EQ(s.messages().back(), "Must be an 16-bit variable.");
        EXPECT_EQ(s.line(4).Text, "     " + kind + " 2" + kMark);
    }
    Session none("16F877", "b");
    // With no word variable to choose from, OK on the untouched dialog is refused. The text is
    // built by the dialog and not typed, so the blank after the comma stays in front of the mark.
    none.enterDefaults("COMPARE_READ");
    EXPECT_EQ(none.messages(), Strings{"Must be an 16-bit variable."});
    EXPECT_EQ(none.line(1).Text, "     Compare_Read 1, " + kMark);
}

TEST(CcpChannel, OffRowsAndChannelFaults) {
    Session s("16F877");
    s.enter("CAPTURE_OFF", "All");
    s.enter("COMPARE_OFF", "2");
    // A new channel form starts with CCP1 ticked alone. Clearing that box is thus enough to reach
    // OK with no channel selected.
    auto off = s.form<CcpChannelForm>("CAPTURE_OFF");
    EXPECT_TRUE(off->chkCCP1);
    EXPECT_FALSE(off->chkCCP2);
    off->chkCCP1 = false;
    ByKeyword("CAPTURE_OFF").ok(s.ws, *off);
    EXPECT_EQ(s.line(1).Text, "     Capture_Off All");
    EXPECT_EQ(s.line(3).Text, "     Capture_Off " + kMark);
    EXPECT_EQ(s.messages(), Strings{"A channel must be selected."});
    // "All" clears CCP1CON and then CCP2CON, the following "2" clears only CCP2CON, and the
    // refused third line adds just its comment row.
    EXPECT_EQ(s.rows(), (Strings{"CLRF   CCP1CON", "CLRF   CCP2CON", "CLRF   CCP2CON", kError + "     Capture_Off "}));
    // The empty line read back ticks both boxes but stays as it was, and so
    // does a channel that is none of "1", "2" and "All".
    for (const auto& [operand, message] : std::vector<std::pair<std::string, std::string>>{
             {"", "A channel must be selected."},
             {"3", "A channel must be selected: the channel must be 1, 2 or All, not 3"},
             {"Alle", "A channel must be selected: the channel must be 1, 2 or All, not Alle"}}) {
        Session r("16F877");
        auto f = r.form<CcpChannelForm>("COMPARE_WAIT");
        // Loading and entering are checked apart: the form falls back to both boxes, yet enter
        // must not write "All" into a line that never said so. "Alle" shows that the operand is
        // compared as a whole and not by its beginning.
        LoadCcpChannelDialog(*f, operand);
        EXPECT_TRUE(f->chkCCP1 && f->chkCCP2);
        r.enter("COMPARE_WAIT", operand);
        EXPECT_EQ(r.messages(), Strings{message}) << operand;
        EXPECT_EQ(r.line(1).Text, "     " + Trim("Compare_Wait " + operand) + kMark);
        EXPECT_EQ(r.line(1).Op4, "1");  // the number is taken all the same
    }
}

// "All" in any letter case names both modules, as it does for PWM_Off.
TEST(CcpChannel, AllInAnyLetterCaseMeansBothModules) {
    // The letter case differs between the cases while the expected rows do not.
    struct Case {
        const char* keyword;
        const char* operand;
        Strings rows;
    };
    const Strings off = {"CLRF   CCP1CON", "CLRF   CCP2CON"};
    // The label is the module digit and the label number.
    auto wait = [](const std::string& family) {
        Strings rows;
        // Builds the expected rows for both modules in a fresh session, where the first label
        // number is 1. The labels therefore end in 11 and 21.
        for (const std::string m : {"1", "2"}) {
            const std::string label = "WAIT_" + family + "_POLL_" + m + "1";
            // PAGESEL stands before the label, so the page is selected once and the loop repeats
            // only the test and the GOTO. BTFSS skips the GOTO once the flag is set, and the BCF
            // then clears the flag, without which the next wait would end at once.
            rows.insert(rows.end(), {"PAGESEL (" + label + ")", label, "BTFSS  PIR" + m + ", CCP" + m + "IF",
                                     "GOTO   " + label, "BCF    PIR" + m + ", CCP" + m + "IF"});
        }
        return rows;
    };
    for (const Case& c : std::vector<Case>{{"CAPTURE_OFF", "all", off},
                                           {"CAPTURE_WAIT", "ALL", wait("CAPTURE")},
                                           {"COMPARE_OFF", "ALL", off},
                                           {"COMPARE_WAIT", "all", wait("COMPARE")}}) {
        Session s("16F877");
        s.enter(c.keyword, c.operand);
        EXPECT_EQ(s.messages(), Strings{}) << c.keyword << " " << c.operand;
        // Op1 holds the one spelling "All" whatever was typed, so code reading the line back need
        // not compare letter cases.
        EXPECT_EQ(s.line(1).Op1, "All") << c.keyword << " " << c.operand;
        EXPECT_EQ(s.rows(), c.rows) << c.keyword << " " << c.operand;
    }
}

TEST(CcpChannel, WaitLabelsRowsAndEditLine) {
    Session s("16F877");
    // The counter is raised before it is used: from 4 the wait gets number 5. Both modules share
    // that one number, and the module digit in front keeps the labels distinct, 15 and 25.
    s.ws.LabelCounter = 4;
    s.enter("CAPTURE_WAIT", "All");
    EXPECT_EQ(s.line(1).Op4, "5");
    EXPECT_EQ(s.rows(), (Strings{"PAGESEL (WAIT_CAPTURE_POLL_15)", "WAIT_CAPTURE_POLL_15", "BTFSS  PIR1, CCP1IF",
                                 "GOTO   WAIT_CAPTURE_POLL_15", "BCF    PIR1, CCP1IF", "PAGESEL (WAIT_CAPTURE_POLL_25)",
                                 "WAIT_CAPTURE_POLL_25", "BTFSS  PIR2, CCP2IF", "GOTO   WAIT_CAPTURE_POLL_25",
                                 "BCF    PIR2, CCP2IF"}));
    Session c("16F877");
    // From 9 the number becomes 10, and module 2 gives the suffix 210: the digit 2 followed by 10,
    // not a number two hundred and ten.
    c.ws.LabelCounter = 9;
    c.enter("COMPARE_WAIT", "2");
    EXPECT_EQ(c.rows(), (Strings{"PAGESEL (WAIT_COMPARE_POLL_210)", "WAIT_COMPARE_POLL_210", "BTFSS  PIR2, CCP2IF",
                                 "GOTO   WAIT_COMPARE_POLL_210", "BCF    PIR2, CCP2IF"}));
    // A one-page device drops the PAGESEL rows.
    Session p("16F627");
    p.enter("CAPTURE_WAIT", "1");
    EXPECT_EQ(p.rows(), (Strings{"WAIT_CAPTURE_POLL_11", "BTFSS  PIR1, CCP1IF", "GOTO   WAIT_CAPTURE_POLL_11",
                                 "BCF    PIR1, CCP1IF"}));

    // Edit Line keeps the line's own number and takes none.
    s.enter("COMPARE_WAIT", "1");
    const int counter = s.ws.LabelCounter;
    // EditLine works on the selected line, here the Capture_Wait entered first.
    s.ws.BasicListIndex = 1;
    EditSession e = EditLine(s.ws, StandardStatements());
    // ASSERT and not EXPECT, because the form is dereferenced next and an empty session must stop
    // the test.
    ASSERT_TRUE(e);
    auto& f = static_cast<CcpChannelForm&>(*e.form);
    EXPECT_TRUE(f.chkCCP1 && f.chkCCP2);
    f.chkCCP2 = false;
    e.statement->ok(s.ws, *e.form);
    EXPECT_EQ(s.ws.LabelCounter, counter);
    EXPECT_EQ(s.line(1).Text, "     Capture_Wait 1");
    EXPECT_EQ(s.line(1).Op4, "5");
    const Strings rows = trell::testing::Rows(s.ws);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "1:WAIT_CAPTURE_POLL_15"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "1:WAIT_CAPTURE_POLL_25"), rows.end());
}

TEST(CcpStatements, IncludeModeRecordsNothingAndSkipsWholly) {
    Session s("16F877", "", "wd");
    // The INCLUDE line is entered first and is the only Basic line that may exist at the end. What
    // follows adds rows and messages but no lines.
    trell::testing::Enter(s.ws, ByKeyword("INCLUDE"), "");
    // Remembers how many rows the INCLUDE itself produced, so they can be cut off before counting.
    const int rowsBefore = s.ws.AsmRowCount;
    s.ws.IncludeMode = true;
    s.enter("COMPARE_WRITE", "1,12a");
    s.enter("COMPARE_TIMER", "70000");
    s.enter("CAPTURE_WAIT", "1");
    s.enter("COMPARE_TIMER", "wd");
    // From here nothing may have an effect. Compare_Wait would otherwise take a label number, and
    // the empty Capture_Off would report a missing channel.
    s.ws.SkipStatement = true;
    s.enter("COMPARE_WAIT", "1");
    s.enter("CAPTURE_OFF", "");
    s.ws.IncludeMode = s.ws.SkipStatement = false;
    EXPECT_EQ(s.ws.LineCount, 1);
    // Only Capture_Wait took a number. A 2 here would mean that the skipped Compare_Wait had drawn
    // one as well.
    EXPECT_EQ(s.ws.LabelCounter, 1);
    // Faults are still reported in include mode, though no line is there to carry the mark. The
    // skipped Capture_Off must be absent from the list.
    EXPECT_EQ(s.messages(),
              (Strings{"Error in Compare_Write parameters: the value must be a number from 0 to 65535 or a WORD or SWORD "
                       "variable, not 12a",
                       "Error in Compare_Timer parameters"}));
    Strings rows = s.rows();
    rows.erase(rows.begin(), rows.begin() + rowsBefore);
    // Only the wait and the valid Compare_Timer gave rows.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "BCF    T1CON, TMR1ON"), 1);
    // The refused Compare_Write must not have loaded the register, not even with the digits that
    // come before the "a" of "12a".
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "MOVWF  CCPR1L"), 0);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "WAIT_CAPTURE_POLL_11"), rows.end());
}

// ---- Compare_Write and Compare_Timer ----

TEST(CompareWrite, NumbersVariablesAndModules) {
    struct Case {
        const char* keyword;
        const char* operands;
        const char* op1;
        Strings rows;
    };
    // A number up to 255 is written as typed with a high byte of 0, and %101 becomes B'101'.
    // Anything larger is split into hex bytes: 1000 is $3E8, giving 0XE8 and 0X3, and binary
    // 100000000 is 256, giving 0X00 and 0X1, so the low byte has two digits and the high byte no
    // leading zero. Compare_Timer stops Timer 1 around the two writes; a running timer could carry
    // from the low into the high byte between them.
    const std::vector<Case> cases = {
        {"COMPARE_WRITE", "1,1000", "1, 1000", {"MOVLW  0XE8", "MOVWF  CCPR1L", "MOVLW  0X3", "MOVWF  CCPR1H"}},
        {"COMPARE_WRITE", "1,255", "1, 255", {"MOVLW  255", "MOVWF  CCPR1L", "MOVLW  0", "MOVWF  CCPR1H"}},
        {"COMPARE_WRITE", "2,$ffff", "2, $ffff", {"MOVLW  0XFF", "MOVWF  CCPR2L", "MOVLW  0XFF", "MOVWF  CCPR2H"}},
        {"COMPARE_WRITE", "1,$1f4", "1, $1f4", {"MOVLW  0XF4", "MOVWF  CCPR1L", "MOVLW  0X1", "MOVWF  CCPR1H"}},
        {"COMPARE_WRITE", "1,%101", "1, %101", {"MOVLW  B'101'", "MOVWF  CCPR1L", "MOVLW  0", "MOVWF  CCPR1H"}},
        {"COMPARE_WRITE", "2,PERIOD", "2, Period",
         {"MOVF   PERIOD_L, W", "MOVWF  CCPR2L", "MOVF   PERIOD_H, W", "MOVWF  CCPR2H"}},
        {"COMPARE_TIMER", "%0000000100000000", "%0000000100000000",
         {"BCF    T1CON, TMR1ON", "MOVLW  0X00", "MOVWF  TMR1L", "MOVLW  0X1", "MOVWF  TMR1H", "BSF    T1CON, TMR1ON"}},
        {"COMPARE_TIMER", "period", "Period",
         {"BCF    T1CON, TMR1ON", "MOVF   PERIOD_L, W", "MOVWF  TMR1L", "MOVF   PERIOD_H, W", "MOVWF  TMR1H",
          "BSF    T1CON, TMR1ON"}},
    };
    for (const Case& c : cases) {
        Session s("16F877", "b", "Period");
        s.enter(c.keyword, c.operands);
        const std::string kind = std::string(c.keyword) == "COMPARE_WRITE" ? "Compare_Write" : "Compare_Timer";
        // Numbers keep the notation they were typed in, $1f4 included, while a variable takes its
        // declared spelling: both PERIOD and period become Period.
        EXPECT_EQ(s.line(1).Text, "     " + kind + " " + c.op1) << c.operands;
        EXPECT_EQ(s.rows(), c.rows) << c.operands;
        EXPECT_TRUE(s.messages().empty()) << c.operands;
    }
}

TEST(CompareWrite, FaultsKeepTheOperandAsTyped) {
    const std::string value = "Error in Compare_Write parameters: the value ";
    const std::string expected = "a number from 0 to 65535 or a WORD or SWORD variable";
    // Each value fails for its own reason: 65536 and $10000 are one past the range, %102 has a
    // digit that is not binary, $ has no digits and b is only a byte. $FFFFFFFF must be refused
    // too, not cut down to its low 16 bits, which would look like a valid 65535.
    for (const std::string operand : {"65536", "$10000", "-1", "12a", "%102", "$", "", "b", "$FFFFFFFF"}) {
        Session s("16F877", "b", "Period");
        s.enter("COMPARE_WRITE", "1, " + operand);
        s.enter("COMPARE_TIMER", operand);
        // Compare_Write names the bad value and tells missing from wrong, while Compare_Timer
        // gives the same short message for every operand in the list.
        EXPECT_EQ(s.messages(), (Strings{value + (operand.empty() ? "is missing (" + expected + ")"
                                                                   : "must be " + expected + ", not " + operand),
                                         "Error in Compare_Timer parameters"}))
            << operand;
        EXPECT_EQ(s.line(1).Text, "     " + Trim("Compare_Write 1, " + operand) + kMark);
        EXPECT_EQ(s.line(2).Text, "     " + Trim("Compare_Timer " + operand) + kMark);
        // One comment row for each of the two refused lines, and no code.
        EXPECT_EQ(s.ws.AsmRowCount, 2);
    }
    // A module that is neither 1 nor 2 is kept with the rest as typed.
    Session s("16F877");
    s.enter("COMPARE_WRITE", "3, 100");
    EXPECT_EQ(s.messages(), Strings{"Error in Compare_Write parameters: the module must be 1 or 2, not 3"});
    EXPECT_EQ(s.line(1).Text, "     Compare_Write 3, 100" + kMark);
    // The dialog's Variable with nothing chosen.
    Session v("16F877");
    auto f = v.form<CompareWriteForm>("COMPARE_TIMER");
    // The form is set directly because typed operands cannot express this state: Variable is
    // selected while the program has none to choose.
    f->optVar = true;
    ByKeyword("COMPARE_TIMER").ok(v.ws, *f);
    EXPECT_EQ(v.messages(), Strings{"Error in Compare_Timer parameters"});
}

}  // namespace

// The dialogs name the pin each module really has: CCP1 is RB3 on the 16F627
// and 16F628 (no port C), RC2 elsewhere; CCP2 is RC1. The set-up rows make
// the same pin an output.
TEST(CcpStatements, DialogCaptionsNameTheDevicesPin) {
    // Captions and the generated row sit side by side in one case, so a pin changed in only one of
    // them fails here.
    struct Case {
        const char* pic;
        const char* module1;
        const char* pwm1;
        const char* trisRow;  // Compare_Config's pin row for module 1
    };
    const Case cases[] = {
        {"16F627", "RB3/CCP1", "PWM 1 (RB3)", "BCF    TRISB, 3"},
        {"16F628", "RB3/CCP1", "PWM 1 (RB3)", "BCF    TRISB, 3"},
        {"16F73", "RC2/CCP1", "PWM 1 (RC2)", "BCF    TRISC, 2"},
        {"16F870", "RC2/CCP1", "PWM 1 (RC2)", "BCF    TRISC, 2"},
        {"16F877", "RC2/CCP1", "PWM 1 (RC2)", "BCF    TRISC, 2"},
    };
    for (const Case& c : cases) {
        Session s(c.pic);
        EXPECT_EQ(CcpModuleCaption(s.ws, 1), c.module1) << c.pic;
        EXPECT_EQ(PwmChannelCaption(s.ws, 1), c.pwm1) << c.pic;
        // The caption for module 2 is the same on single-module devices such as the 16F870. The
        // caption functions do not look at the module count; hiding or disabling the choice is up
        // to the dialogs.
        EXPECT_EQ(CcpModuleCaption(s.ws, 2), "RC1/CCP2") << c.pic;
        EXPECT_EQ(PwmChannelCaption(s.ws, 2), "PWM 2 (RC1)") << c.pic;
        // Module 1 with the default values. The search below looks only for the pin row, so
        // changes to the other set-up rows do not disturb this test.
        s.enter("COMPARE_CONFIG", "0, 0, 0, 1, 0, 1, 1");
        const Strings rows = s.rows();
        EXPECT_NE(std::find(rows.begin(), rows.end(), c.trisRow), rows.end()) << c.pic;
    }
    // Every device with a CCP module is one of the two kinds.
    for (const DeviceInfo& d : DeviceTable()) {
        // Without a CCP module there is no pin to name.
        if (d.CCPCount == 0) continue;
        Session s(d.Name);
        const std::string pin = std::string(d.Name) == "16F627" || std::string(d.Name) == "16F628" ? "RB3" : "RC2";
        EXPECT_EQ(CcpPinName(s.ws, 1), pin) << d.Name;
    }
}
