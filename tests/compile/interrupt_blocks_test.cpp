// Interrupt blocks: nesting and device checks, rows, used-flags, levels and
// the ISR menu's data.
#include <gtest/gtest.h>

#include "compile/interrupt_blocks.h"
#include "core/listing.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Enters a program: interrupt-block keywords, "If", or any other text as an
// ordinary one-row statement.
void EnterLines(Workspace& w, const Strings& lines) {
    const RowsStatement body{"Exp"};
    const RowsStatement ifLine{"If"};
    for (const std::string& l : lines) {
        if (l == "If") Enter(w, ifLine, "if");
        else if (!AddInterruptBlock(w, l)) Enter(w, body, l);
    }
}

struct Blocks : StatementTest {
    void enter(const Strings& lines) { EnterLines(ws, lines); }
};

TEST_F(Blocks, EmptyAdcBlockAtTheTop) {
    enter({"IR_ADC_Begin", "IR_ADC_End"});
    EXPECT_EQ(Rows(ws), (Strings{"1:PAGESEL (SKIP_IR_ADC_BLOCK)", "1:GOTO   SKIP_IR_ADC_BLOCK",
                                 "1:ADC_INTERRUPT_ROUTINE", "2:BCF    PIR1, ADIF", "2:PAGESEL (RESTORE_CONTEXT)",
                                 "2:GOTO   RESTORE_CONTEXT", "2:SKIP_IR_ADC_BLOCK"}));
    EXPECT_EQ(Texts(ws), (Strings{"     IR_ADC_Begin", "     IR_ADC_End"}));
    EXPECT_EQ(ws.ProgramLines[1].Kind, "IR_ADC_Begin");
    EXPECT_EQ(ws.ProgramLines[2].Kind, "IR_ADC_End");
    for (int i = 1; i <= 2; ++i) {
        const ProgramLine& l = ws.ProgramLines[i];
        EXPECT_EQ(l.Op1 + l.Op2 + l.Op3 + l.Op4, "");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Blocks, OnePageDeviceDropsThePageselRows) {
    ws.PicType = "16F84";
    ws.CodePages = 1;
    ws.ADChannelCount = 0;
    enter({"IR_PortB_Begin", "IR_PortB_End"});
    EXPECT_EQ(Rows(ws), (Strings{"1:GOTO   SKIP_IR_PORTB_BLOCK", "1:PORTB_INTERRUPT_ROUTINE",
                                 "2:BCF    INTCON, RBIF", "2:GOTO   RESTORE_CONTEXT", "2:SKIP_IR_PORTB_BLOCK"}));
}

TEST_F(Blocks, NestingCases) {
    struct Case {
        const char* name;
        Strings lines;
        std::vector<int> levels;
        std::string message;  // "" when the last line is accepted
    };
    const std::vector<Case> cases = {
        {"empty block", {"IR_ADC_Begin", "IR_ADC_End"}, {0, 0}, ""},
        {"block with body", {"IR_Timer_Begin", "a", "b", "IR_Timer_End"}, {0, 1, 1, 0}, ""},
        {"end as line 1", {"IR_Ext_End"}, {0}, "Must be at the start of the program, after IR_Ext_Begin."},
        {"other source's begin", {"IR_ADC_Begin", "IR_TX_End"}, {0, 0},
         "Must be at the start of the program, after IR_TX_Begin."},
        {"ordinary line at the end's level", {"a", "IR_Counter_End"}, {0, 0},
         "Must be at the start of the program, after IR_Counter_Begin."},
        {"begin further up, other line between", {"IR_RX_Begin", "a", "IR_RX_End", "b", "IR_RX_End"},
         {0, 1, 0, 0, 0}, "Must be at the start of the program, after IR_RX_Begin."},
        {"block inside an IF body", {"If", "IR_Ext_Begin", "a", "IR_Ext_End"}, {0, 1, 2, 1}, ""},
        {"empty block inside an IF body", {"If", "IR_Ext_Begin", "IR_Ext_End"}, {0, 1, 1}, ""},
        {"empty block of another source inside a block", {"IR_Ext_Begin", "IR_ADC_Begin", "IR_ADC_End",
                                                         "IR_Ext_End"}, {0, 1, 1, 0}, ""},
        {"other source's begin inside an IF", {"If", "IR_Ext_Begin", "IR_PortB_End"}, {0, 1, 0},
         "Must be at the start of the program, after IR_PortB_Begin."},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        EnterLines(w, c.lines);
        EXPECT_EQ(Levels(w), c.levels) << c.name;
        const ProgramLine& last = w.ProgramLines[w.LineCount];
        const std::string lastText = IndentedText(c.levels.back(), last.Kind);
        if (c.message.empty()) {
            EXPECT_TRUE(u.messages.empty()) << c.name;
            EXPECT_EQ(last.Text, lastText) << c.name;
            const std::string source = last.Kind.substr(3, last.Kind.size() - 7);  // IR_<source>_End
            EXPECT_EQ(w.AsmListing[w.AsmRowCount].Text, "SKIP_IR_" + UpperCase(source) + "_BLOCK") << c.name;
        } else {
            ASSERT_EQ(u.messages.size(), 1u) << c.name;
            EXPECT_EQ(u.messages[0].text, c.message) << c.name;
            EXPECT_EQ(u.messages[0].title, "Error detected");
            // Recorded at its level, marked, and its rows replaced by the error row.
            EXPECT_EQ(last.Text, lastText + kErrorLineMark) << c.name;
            EXPECT_EQ(w.AsmListing[w.AsmRowCount].Text, kErrorRowPrefix + lastText) << c.name;
            EXPECT_EQ(w.AsmListing[w.AsmRowCount].Line, w.LineCount) << c.name;
        }
    }
}

TEST_F(Blocks, DeviceChecks) {
    struct Case {
        const char* keyword;
        int adc, ccp, usart;
        std::string message;  // "" when accepted
        bool BuildState::*flag;
        int comparators = 2;
    };
    const std::vector<Case> cases = {
        {"IR_ADC_Begin", 0, 2, 1, "This PIC does not have an A/D Converter.", &BuildState::IRUsedADC},
        {"IR_ADC_Begin", 8, 2, 1, "", &BuildState::IRUsedADC},
        {"IR_PWM_Begin", 0, 1, 1, "", &BuildState::IRUsedPWM},  // 16F627/628: one CCP module
        {"IR_PWM_Begin", 0, 0, 0, "This PIC does not have a PWM peripheral.", &BuildState::IRUsedPWM},
        {"IR_TX_Begin", 8, 2, 0, "This PIC does not have a USART.", &BuildState::IRUsedTX},
        {"IR_RX_Begin", 8, 2, 0, "This PIC does not have a USART.", &BuildState::IRUsedRX},
        {"IR_RX_Begin", 0, 0, 1, "", &BuildState::IRUsedRX},
        // The other sources have no check.
        {"IR_Timer_Begin", 0, 0, 0, "", &BuildState::IRUsedTimer},
        {"IR_Counter_Begin", 0, 0, 0, "", &BuildState::IRUsedCounter},
        {"IR_Capture_Begin", 0, 0, 0, "", &BuildState::IRUsedCapture},
        {"IR_Compare_Begin", 0, 0, 0, "", &BuildState::IRUsedCompare},
        {"IR_Ext_Begin", 0, 0, 0, "", &BuildState::IRUsedExt},
        {"IR_PortB_Begin", 0, 0, 0, "", &BuildState::IRUsedPortB},
        // 16F627/628: comparators without A/D, CCP... all but the 16F62x have none.
        {"IR_Comparator_Begin", 0, 1, 1, "", &BuildState::IRUsedComparator, 2},
        {"IR_Comparator_Begin", 8, 2, 1, "This PIC does not have a comparator.", &BuildState::IRUsedComparator, 0},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        w.ADChannelCount = c.adc;
        w.CCPCount = c.ccp;
        w.HasUSART = c.usart;
        w.ComparatorCount = c.comparators;
        ASSERT_TRUE(AddInterruptBlock(w, c.keyword));
        EXPECT_EQ(w.LineCount, 1) << c.keyword;
        if (c.message.empty()) {
            EXPECT_TRUE(u.messages.empty()) << c.keyword;
            EXPECT_EQ(w.AsmRowCount, 3) << c.keyword;
            EXPECT_TRUE(w.*(c.flag)) << c.keyword;
            EXPECT_TRUE(w.IRUsedAny) << c.keyword;
        } else {
            ASSERT_EQ(u.messages.size(), 1u) << c.keyword;
            EXPECT_EQ(u.messages[0].text, c.message);
            EXPECT_EQ(u.beeps, 3);
            EXPECT_EQ(Rows(w), Strings{"1:; Error in Basic line :      " + std::string(c.keyword)});
            EXPECT_EQ(w.ProgramLines[1].Text, "     " + std::string(c.keyword) + kErrorLineMark);
            EXPECT_FALSE(w.*(c.flag)) << c.keyword;
            EXPECT_FALSE(w.IRUsedAny) << c.keyword;
        }
    }
}

TEST_F(Blocks, DeviceCheckInBatchGoesToTheErrorList) {
    ws.BatchMode = true;
    ws.HasUSART = 0;
    ws.TrimmedLine = "ir_tx_begin";
    AddInterruptBlock(ws, "IR_TX_BEGIN");
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "ir_tx_begin  > This PIC does not have a USART.");
    EXPECT_EQ(ws.ProgramLines[1].Kind, "IR_TX_Begin");
    EXPECT_FALSE(ws.IRUsedTX);
}

TEST_F(Blocks, FlagClearingRowsFollowTheDevice) {
    struct Case {
        const char* source;
        int timers, ccp;
        std::string realTime;
        Strings rows;
    };
    const std::vector<Case> cases = {
        {"Timer", 1, 0, "", {"BCF    INTCON, T0IF"}},             // 16F84
        {"Timer", 3, 2, "0", {"BCF    INTCON, T0IF"}},            // real-time timer on TMR0
        {"Timer", 3, 2, "", {"BCF    PIR1, TMR1IF"}},
        {"Timer", 3, 2, "1", {"BCF    PIR1, TMR1IF"}},
        {"Counter", 1, 0, "", {"BCF    INTCON, T0IF"}},
        {"Counter", 3, 2, "0", {"BCF    PIR1, TMR1IF"}},
        {"Capture", 3, 2, "", {"BTFSS  QORVANE_STATUS1, 5", "BCF    PIR1, CCP1IF", "BTFSC  QORVANE_STATUS1, 5",
                               "BCF    PIR2, CCP2IF"}},
        {"Capture", 3, 1, "", {"BCF    PIR1, CCP1IF"}},           // 16F872
        {"Compare", 3, 2, "", {"BTFSC  QORVANE_STATUS1, 5", "BCF    PIR1, CCP1IF", "BTFSS  QORVANE_STATUS1, 5",
                               "BCF    PIR2, CCP2IF"}},
        {"Compare", 3, 1, "", {"BCF    PIR1, CCP1IF"}},
        {"TX", 3, 2, "", {"BCF    PIR1, TXIF"}},
        {"RX", 3, 2, "", {"BCF    PIR1, RCIF"}},
        {"PWM", 3, 2, "", {"BCF    PIR1, TMR2IF"}},
        {"Ext", 3, 2, "", {"BCF    INTCON, INTF"}},
        {"Comparator", 3, 2, "", {"BCF    PIR1, CMIF"}},
    };
    for (const Case& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        w.TimerCount = c.timers;
        w.CCPCount = c.ccp;
        w.RealTimeTimer = c.realTime;
        const std::string name = c.source;
        AddInterruptBlock(w, "IR_" + name + "_Begin");
        AddInterruptBlock(w, "IR_" + name + "_End");
        const Strings endRows = RowTexts(w, 2);
        Strings expected = c.rows;
        for (const char* r : {"PAGESEL (RESTORE_CONTEXT)", "GOTO   RESTORE_CONTEXT"}) expected.push_back(r);
        expected.push_back("SKIP_IR_" + UpperCase(name) + "_BLOCK");
        EXPECT_EQ(endRows, expected) << name << " timers " << c.timers << " ccp " << c.ccp << " rt " << c.realTime;
    }
}

TEST_F(Blocks, HandlerLabelsOfEverySource) {
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"ADC", "ADC_INTERRUPT_ROUTINE"},         {"TX", "TRANSMIT_INTERRUPT_ROUTINE"},
        {"RX", "RECEIVE_INTERRUPT_ROUTINE"},      {"Timer", "TIMER_INTERRUPT_ROUTINE"},
        {"Counter", "COUNTER_INTERRUPT_ROUTINE"}, {"PWM", "PWM_INTERRUPT_ROUTINE"},
        {"Capture", "CAPTURE_INTERRUPT_ROUTINE"}, {"Compare", "COMPARE_INTERRUPT_ROUTINE"},
        {"Ext", "EXT_INTERRUPT_ROUTINE"},         {"PortB", "PORTB_INTERRUPT_ROUTINE"},
        {"Comparator", "COMPARATOR_INTERRUPT_ROUTINE"}};
    for (const auto& [name, label] : labels) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        w.ComparatorCount = 2;
        AddInterruptBlock(w, "IR_" + name + "_Begin");
        EXPECT_EQ(Rows(w), (Strings{"1:PAGESEL (SKIP_IR_" + UpperCase(name) + "_BLOCK)",
                                    "1:GOTO   SKIP_IR_" + UpperCase(name) + "_BLOCK", "1:" + label}));
    }
}

TEST_F(Blocks, UsedFlagsStayUntilTheProgramIsReset) {
    enter({"IR_ADC_Begin", "a", "IR_ADC_End", "IR_Ext_Begin", "IR_Ext_End"});
    EXPECT_TRUE(ws.IRUsedADC && ws.IRUsedExt && ws.IRUsedAny);
    EXPECT_FALSE(ws.IRUsedTX || ws.IRUsedTimer || ws.IRUsedPortB);
    // Deleting the blocks' lines and emptying the program leave them set.
    while (ws.LineCount > 0) {
        ws.BasicListIndex = ws.LineCount;
        DeleteBasicLine(ws);
    }
    EXPECT_TRUE(ws.IRUsedADC && ws.IRUsedExt && ws.IRUsedAny);
    enter({"a"});
    ClearProgram(ws);
    EXPECT_TRUE(ws.IRUsedADC && ws.IRUsedExt && ws.IRUsedAny);
    // A second block of the same source is not refused.
    enter({"IR_ADC_Begin"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.AsmRowCount, 3);

    ws.IRUsedTimer = ws.IRUsedCounter = ws.IRUsedPWM = ws.IRUsedTX = ws.IRUsedRX = ws.IRUsedCapture =
        ws.IRUsedCompare = ws.IRUsedPortB = ws.IRUsedComparator = true;
    ClearInterruptUsedFlags(ws);
    EXPECT_FALSE(ws.IRUsedAny || ws.IRUsedADC || ws.IRUsedTX || ws.IRUsedRX || ws.IRUsedTimer ||
                 ws.IRUsedCounter || ws.IRUsedPWM || ws.IRUsedCapture || ws.IRUsedCompare || ws.IRUsedExt ||
                 ws.IRUsedPortB || ws.IRUsedComparator);
}

TEST_F(Blocks, IncludeMode) {
    enter({"INCLUDE line"});
    ws.IncludeMode = true;
    ws.BatchMode = true;
    // An end without its begin emits its rows, unchecked; the begin marks its source.
    enter({"IR_Ext_End", "IR_Counter_Begin"});
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(Rows(ws), (Strings{"1:INCLUDE LINE", "1:BCF    INTCON, INTF", "1:PAGESEL (RESTORE_CONTEXT)",
                                 "1:GOTO   RESTORE_CONTEXT", "1:SKIP_IR_EXT_BLOCK",
                                 "1:PAGESEL (SKIP_IR_COUNTER_BLOCK)", "1:GOTO   SKIP_IR_COUNTER_BLOCK",
                                 "1:COUNTER_INTERRUPT_ROUTINE"}));
    EXPECT_TRUE(ws.IRUsedCounter && ws.IRUsedAny);
    EXPECT_EQ(ws.BatchErrorCount, 0);

    // Inside a procedure the program never calls, nothing at all.
    ws.SkipStatement = true;
    const int rows = ws.AsmRowCount;
    enter({"IR_Timer_Begin", "IR_Timer_End"});
    EXPECT_EQ(ws.AsmRowCount, rows);
    EXPECT_FALSE(ws.IRUsedTimer);
}

TEST_F(Blocks, TextEditorModeTypesTheKeywordOnly) {
    ws.MainTag = "EDIT";
    enter({"IR_ADC_Begin", "IR_ADC_End"});
    EXPECT_EQ(ui.editorText, "IR_ADC_Begin\r\nIR_ADC_End\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_FALSE(ws.IRUsedADC || ws.IRUsedAny);
}

TEST_F(Blocks, InsertedEndFindsItsBeginAboveTheInsertPoint) {
    enter({"IR_Ext_Begin", "a", "b"});
    ws.BasicListIndex = 3;  // insert before "b"
    InsertLine(ws);
    enter({"IR_Ext_End"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.ProgramLines[3].Kind, "IR_Ext_End");
    EXPECT_EQ(ws.ProgramLines[3].Level, 0);
    EXPECT_EQ(Rows(ws), (Strings{"1:PAGESEL (SKIP_IR_EXT_BLOCK)", "1:GOTO   SKIP_IR_EXT_BLOCK",
                                 "1:EXT_INTERRUPT_ROUTINE", "2:A", "3:BCF    INTCON, INTF",
                                 "3:PAGESEL (RESTORE_CONTEXT)", "3:GOTO   RESTORE_CONTEXT", "3:SKIP_IR_EXT_BLOCK",
                                 "4:B"}));
}

TEST_F(Blocks, RegisteredForTheRecogniserWithoutDialogs) {
    const StatementRegistry& r = StandardStatements();
    for (const InterruptSource& s : InterruptSources()) {
        for (const std::string& kw : {BeginKeyword(s), EndKeyword(s)}) {
            const Statement* st = r.byKeyword(UpperCase(kw));
            ASSERT_NE(st, nullptr) << kw;
            EXPECT_EQ(st->kind(), kw);
            EXPECT_FALSE(st->hasDialog());
        }
    }
    // Edit Line on a block line opens nothing and leaves no edit pending.
    ws.ComparatorCount = 2;
    enter({"IR_Comparator_Begin", "IR_Comparator_End"});
    EXPECT_EQ(ws.ProgramLines[2].Kind, "IR_Comparator_End");
    ws.BasicListIndex = 2;
    EditSession session = EditLine(ws, r);
    EXPECT_FALSE(session);
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_FALSE(ws.ReplacePending);
}

TEST_F(Blocks, IsrMenuCaptionsInOrder) {
    Strings captions;
    std::vector<bool> separators;
    for (const IsrMenuItem& item : IsrMenuItems()) {
        captions.push_back(item.caption);
        separators.push_back(item.separatorAfter);
    }
    EXPECT_EQ(captions,
              (Strings{"IR_ADC_Begin", "IR_ADC_End", "IR_PWM_Begin", "IR_PWM_End", "IR_TX_Begin", "IR_TX_End",
                       "IR_RX_Begin", "IR_RX_End", "IR_Timer_Begin", "IR_Timer_End", "IR_Counter_Begin",
                       "IR_Counter_End", "IR_Capture_Begin", "IR_Capture_End", "IR_Compare_Begin",
                       "IR_Compare_End", "IR_Ext_Begin", "IR_Ext_End", "IR_PortB_Begin", "IR_PortB_End",
                       "IR_Comparator_Begin", "IR_Comparator_End"}));
    for (size_t i = 0; i < separators.size(); ++i)
        EXPECT_EQ(separators[i], i % 2 == 1 && i + 1 < separators.size()) << captions[i];
}

TEST_F(Blocks, IsrMenuRefusesMissingPeripheralsAndSecondBlocks) {
    ws.ADChannelCount = 0;
    ws.HasUSART = 0;
    EXPECT_FALSE(RunIsrMenuItem(ws, "IR_ADC_Begin"));
    EXPECT_FALSE(RunIsrMenuItem(ws, "IR_TX_Begin"));
    EXPECT_FALSE(RunIsrMenuItem(ws, "IR_RX_Begin"));
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_TRUE(ui.messages.empty());

    ws.ADChannelCount = 8;
    EXPECT_TRUE(RunIsrMenuItem(ws, "IR_ADC_Begin"));
    EXPECT_TRUE(RunIsrMenuItem(ws, "IR_ADC_End"));
    EXPECT_FALSE(RunIsrMenuItem(ws, "IR_ADC_Begin"));  // already used
    EXPECT_TRUE(RunIsrMenuItem(ws, "IR_PWM_Begin"));
    EXPECT_FALSE(IsrMenuItemRuns(ws, "IR_PWM_Begin"));
    // The other items always run, a second timer block included.
    EXPECT_TRUE(RunIsrMenuItem(ws, "IR_Timer_Begin"));
    EXPECT_TRUE(RunIsrMenuItem(ws, "IR_Timer_Begin"));
    EXPECT_TRUE(IsrMenuItemRuns(ws, "IR_ADC_End"));
    EXPECT_EQ(ws.LineCount, 5);
    // The comparator's item runs its statement, which refuses the device.
    ws.ComparatorCount = 0;
    EXPECT_TRUE(RunIsrMenuItem(ws, "IR_Comparator_Begin"));
    EXPECT_EQ(ws.LineCount, 6);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "This PIC does not have a comparator.");
    EXPECT_FALSE(ws.IRUsedComparator);
}

}  // namespace
