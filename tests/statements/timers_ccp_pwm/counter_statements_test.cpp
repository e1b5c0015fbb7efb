// The counter statements: the rows of each device's counter, the operand
// lists and their loaders, Counter_Write's number forms and faults, and the
// lines they keep.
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
#include "statements/timers_ccp_pwm/counter_statements.h"
#include "support/typed_entry.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Session : StatementSession {
    Session(const std::string& pic, const std::string& bytes = "", const std::string& words = "") {
        newProgram(pic);
        ws.ClockMHz = 4;
        if (!bytes.empty() || !words.empty()) variables(bytes, words);
    }
};

const std::string kError = "; Error in Basic line : ";
const std::string kMark = "      <<< Error in Basic line.";

TEST(CounterConfig, RowsOnEachDevice) {
    struct Case {
        const char* pic;
        const char* operands;  // as the recogniser hands them; "" for the dialog's defaults
        const char* text;
        Strings rows;
    };
    const std::vector<Case> cases = {
        {"16F84", "", "falling, 1, 0",
         {"BSF    OPTION_REG, T0CS", "BSF    OPTION_REG, T0SE", "BSF    OPTION_REG, PSA", "BCF    OPTION_REG, PS2",
          "BCF    OPTION_REG, PS1", "BCF    OPTION_REG, PS0", "MOVLW  8", "MOVWF  QORVANE_TIMER3",
          "BCF    INTCON, T0IE", "BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1",
          "BCF    QORVANE_STATUS1, 2", "BCF    QORVANE_STATUS1, 6"}},
        {"16F84", "rising,256,1", "rising, 256, 1",
         {"BSF    OPTION_REG, T0CS", "BCF    OPTION_REG, T0SE", "BCF    OPTION_REG, PSA", "BSF    OPTION_REG, PS2",
          "BSF    OPTION_REG, PS1", "BSF    OPTION_REG, PS0", "MOVLW  7", "MOVWF  QORVANE_TIMER3",
          "BSF    INTCON, T0IE", "BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1",
          "BSF    QORVANE_STATUS1, 2", "BCF    QORVANE_STATUS1, 6"}},
        // 16 x: p = 3.  The 16F83 names its option register OPTION.
        {"16F83", "FALLING,16,0", "falling, 16, 0",
         {"BSF    OPTION, T0CS", "BSF    OPTION, T0SE", "BCF    OPTION, PSA", "BCF    OPTION, PS2",
          "BSF    OPTION, PS1", "BSF    OPTION, PS0", "MOVLW  3", "MOVWF  QORVANE_TIMER3", "BCF    INTCON, T0IE",
          "BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2",
          "BCF    QORVANE_STATUS1, 6"}},
        {"16F877", "", "async, 0, 1, 0",
         {"BSF    T1CON, TMR1CS", "BSF    T1CON, NOT_T1SYNC", "BCF    T1CON, T1CKPS1", "BCF    T1CON, T1CKPS0",
          "BCF    T1CON, T1OSCEN", "MOVLW  4", "MOVWF  QORVANE_TIMER3", "BCF    PIE1, TMR1IE",
          "BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2",
          "BCF    QORVANE_STATUS1, 6"}},
        {"16F877", "sync,1,8,1", "sync, 1, 8, 1",
         {"BSF    T1CON, TMR1CS", "BCF    T1CON, NOT_T1SYNC", "BSF    T1CON, T1CKPS1", "BSF    T1CON, T1CKPS0",
          "BSF    T1CON, T1OSCEN", "MOVLW  56", "MOVWF  QORVANE_TIMER3", "BSF    PIE1, TMR1IE",
          "BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1", "BSF    QORVANE_STATUS1, 2",
          "BCF    QORVANE_STATUS1, 6"}},
        // Blanks and case as typed; 2 x sets T1CKPS0 only.
        {"16F628", "Sync, 1, 2, 0", "sync, 1, 2, 0",
         {"BSF    T1CON, TMR1CS", "BCF    T1CON, NOT_T1SYNC", "BCF    T1CON, T1CKPS1", "BSF    T1CON, T1CKPS0",
          "BSF    T1CON, T1OSCEN", "MOVLW  24", "MOVWF  QORVANE_TIMER3", "BCF    PIE1, TMR1IE",
          "BCF    QORVANE_STATUS1, 0", "BCF    QORVANE_STATUS1, 1", "BCF    QORVANE_STATUS1, 2",
          "BCF    QORVANE_STATUS1, 6"}},
    };
    for (const Case& c : cases) {
        // "" stands for the dialog's defaults: OK without a loader.
        Session d(c.pic);
        auto form = d.form<CounterConfigForm>("COUNTER_CONFIG");
        if (*c.operands) ByKeyword("COUNTER_CONFIG").load(d.ws, *form, c.operands);
        ByKeyword("COUNTER_CONFIG").ok(d.ws, *form);
        EXPECT_EQ(d.line(1).Text, std::string("     Counter_Config ") + c.text) << c.pic << " " << c.operands;
        EXPECT_EQ(d.line(1).Op1, c.text);
        EXPECT_EQ(d.rows(), c.rows) << c.pic << " " << c.operands;
        EXPECT_TRUE(d.messages().empty()) << c.operands;
        // The recorded line read back gives the same line again.
        Session again(c.pic);
        again.enter("COUNTER_CONFIG", d.line(1).Op1);
        EXPECT_EQ(again.line(1).Text, d.line(1).Text);
    }
}

// An item that names nothing would silently become the default; the line
// keeps what was typed, blanks included, and its first unreadable item is
// reported, while the dialog opened on that line shows the defaults in the
// unreadable places.
TEST(CounterConfig, UnreadableItemsAreReportedAndKeptAsTyped) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* fault;   // after "Error in Counter_Config parameters: the "
        const char* dialog;  // what the loaded dialog would record
    };
    const std::vector<Case> cases = {
        // A one-timer line on a TMR1 device: no mode, no pin, prescaler 1,
        // no fourth item.
        {"16F877", "falling, 8, 1", "mode must be sync or async, not falling", "async, 0, 1, 0"},
        {"16F877", "sync,1,8", "interrupt flag is missing (1 or 0)", "sync, 1, 8, 0"},
        {"16F877", "sync,0,08,1", "prescaler must be 1, 2, 4 or 8, not 08", "sync, 0, 1, 1"},
        {"16F877", "async, 2, 4, 1", "pin must be 0 (RC0) or 1 (RC1), not 2", "async, 0, 4, 1"},
        {"16F877", "", "mode is missing (sync or async)", "async, 0, 1, 0"},
        {"16F84", "falling,3,0", "prescaler must be 1, 2, 4, 8, 16, 32, 64, 128 or 256, not 3", "falling, 1, 0"},
        {"16F84", "down,2,1", "edge must be falling or rising, not down", "falling, 2, 1"},
        {"16F84", "rising,2", "interrupt flag is missing (1 or 0)", "rising, 2, 0"},
        {"16F84", "rising, 512, yes", "prescaler must be 1, 2, 4, 8, 16, 32, 64, 128 or 256, not 512", "rising, 1, 0"},
    };
    for (const Case& c : cases) {
        Session s(c.pic);
        s.enter("COUNTER_CONFIG", c.operands);
        const std::string text = "     " + Trim(std::string("Counter_Config ") + c.operands);
        EXPECT_EQ(s.messages(), Strings{std::string("Error in Counter_Config parameters: the ") + c.fault})
            << c.operands;
        EXPECT_EQ(s.line(1).Text, text + kMark);
        EXPECT_EQ(s.line(1).Op1, c.operands);
        EXPECT_EQ(s.rows(), Strings{kError + text});
        auto form = s.form<CounterConfigForm>("COUNTER_CONFIG");
        LoadCounterConfigDialog(*form, c.operands);
        EXPECT_EQ(form->BuildParameters(), c.dialog) << c.operands;
    }
}

TEST(CounterRead, RowsAndMissingVariables) {
    Session t0("16F84", "Count", "Total");
    EXPECT_EQ(t0.form<CounterReadForm>("COUNTER_READ")->Combo1, (Strings{"Count", "Total_H", "Total_L"}));
    t0.enter("COUNTER_READ", "Count");
    t0.enter("COUNTER_READ", "total_l");
    EXPECT_EQ(t0.line(2).Text, "     Counter_Read Total_L");
    EXPECT_EQ(t0.rows(), (Strings{"MOVF   TMR0, W", "MOVWF  COUNT", "MOVF   TMR0, W", "MOVWF  TOTAL_L"}));
    t0.enter("COUNTER_READ", "");
    EXPECT_EQ(t0.messages(), Strings{"Must be an 8-bit variable."});
    EXPECT_EQ(t0.line(3).Text, "     Counter_Read" + kMark);
    // The dialog with nothing chosen records the statement followed by nothing.
    auto none = t0.form<CounterReadForm>("COUNTER_READ");
    ByKeyword("COUNTER_READ").ok(t0.ws, *none);
    EXPECT_EQ(t0.line(4).Text, "     Counter_Read " + kMark);
    EXPECT_EQ(t0.messages().size(), 2u);

    Session t1("16F877", "Count", "Total");
    t1.enter("COUNTER_READ", "Total");
    EXPECT_EQ(t1.rows(), (Strings{"MOVF   TMR1L, W", "MOVWF  TOTAL_L", "MOVF   TMR1H, W", "MOVWF  TOTAL_H"}));
    // A byte is not listed on TMR1: the name stays as typed and is reported.
    t1.enter("COUNTER_READ", "Count");
    EXPECT_EQ(t1.messages(), Strings{"Must be an 16-bit variable."});
    EXPECT_EQ(t1.line(2).Text, "     Counter_Read Count" + kMark);
    EXPECT_EQ(t1.line(2).Op1, "Count");
}

Strings Tmr0WriteRows(const Strings& operandRows) {
    Strings r = {"BCF    INTCON, T0IE"};
    r.insert(r.end(), operandRows.begin(), operandRows.end());
    r.insert(r.end(), {"MOVWF  TMR0", "MOVLW  B'11110000'", "ANDWF  OPTION_REG", "MOVF   QORVANE_TIMER3, W",
                       "IORWF  OPTION_REG", "BTFSC  QORVANE_STATUS1, 2", "BSF    INTCON, T0IE"});
    return r;
}

Strings Tmr1WriteRows(const std::string& low, const std::string& high) {
    return {"BCF    T1CON, TMR1ON", low, "MOVWF  TMR1L", high, "MOVWF  TMR1H", "MOVLW  B'11000010'",
            "ANDWF  T1CON,F", "MOVF   QORVANE_TIMER3, W", "IORWF  T1CON, F", "BSF    T1CON,TMR1ON"};
}

TEST(CounterWrite, NumberAndVariableForms) {
    struct Case {
        const char* pic;
        const char* operands;
        const char* op1;
        Strings rows;
    };
    const std::vector<Case> cases = {
        {"16F84", "$1F", "$1F", Tmr0WriteRows({"MOVLW  0X1F"})},
        {"16F84", "255", "255", Tmr0WriteRows({"MOVLW  255"})},
        {"16F84", "total_h", "Total_H", Tmr0WriteRows({"MOVF   TOTAL_H, W"})},
        {"16F84", "Count", "Count", Tmr0WriteRows({"MOVF   COUNT, W"})},
        // -128 as 32 bits: the low byte, never the eight digits.
        {"16F84", "$FFFFFF80", "$FFFFFF80", Tmr0WriteRows({"MOVLW  0X80   ; <0!"})},
        {"16F877", "1000", "1000", Tmr1WriteRows("MOVLW  0XE8", "MOVLW  0X3")},
        {"16F877", "$1234", "$1234", Tmr1WriteRows("MOVLW  0X34", "MOVLW  0X12")},
        {"16F877", "%101", "%101", Tmr1WriteRows("MOVLW  B'101'", "MOVLW  0")},
        {"16F877", "TOTAL", "Total", Tmr1WriteRows("MOVF   TOTAL_L, W", "MOVF   TOTAL_H, W")},
        {"16F877", "$FFFF8000", "$FFFF8000", Tmr1WriteRows("MOVLW  0X00   ; <0!", "MOVLW  0X80  ; <0!")},
    };
    for (const Case& c : cases) {
        Session s(c.pic, "Count", "Total");
        s.enter("COUNTER_WRITE", c.operands);
        EXPECT_EQ(s.line(1).Text, std::string("     Counter_Write ") + c.op1) << c.operands;
        EXPECT_EQ(s.rows(), c.rows) << c.pic << " " << c.operands;
        EXPECT_TRUE(s.messages().empty()) << c.operands;
        for (const std::string& row : s.rows()) EXPECT_EQ(row.find("FFFF"), std::string::npos) << row;
    }
}

TEST(CounterWrite, FaultsKeepTheOperandAsTyped) {
    struct Case {
        const char* pic;
        const char* operands;
    };
    const std::vector<Case> cases = {
        {"16F84", "300"}, {"16F84", "12a"},      {"16F84", "$FFFFFF7F"}, {"16F877", "65536"},
        {"16F877", "-5"}, {"16F84", "-5"},       {"16F877", "%"},        {"16F877", "$"},
        {"16F877", ""},   {"16F877", "%102"},    {"16F877", "99999999999999999999"},
        {"16F877", "Count"},  // a byte is no 16-bit operand: taken as a number
    };
    for (const Case& c : cases) {
        Session s(c.pic, "Count", "Total");
        s.enter("COUNTER_WRITE", c.operands);
        const std::string text = "     " + Trim(std::string("Counter_Write ") + c.operands);
        EXPECT_EQ(s.messages(), Strings{"Error in Counter_Write parameters"}) << c.pic << " " << c.operands;
        EXPECT_EQ(s.line(1).Text, text + kMark);
        EXPECT_EQ(s.rows(), Strings{kError + text});
    }
}

// In an included file a faulty operand is reported too and gives no rows
// (never a row with an empty or 32-bit literal).
TEST(CounterWrite, IncludeModeReportsAFaultAndEmitsNothing) {
    for (const char* pic : {"16F84", "16F877"}) {
        Session s(pic);
        trell::testing::Enter(s.ws, ByKeyword("INCLUDE"), "");
        const int rowsBefore = s.ws.AsmRowCount;
        s.ws.IncludeMode = true;
        s.enter("COUNTER_WRITE", "12a");
        s.enter("COUNTER_WRITE", "70000");
        EXPECT_EQ(s.messages(), (Strings{"Error in Counter_Write parameters", "Error in Counter_Write parameters"}));
        s.enter("COUNTER_WRITE", "7");
        s.ws.IncludeMode = false;
        EXPECT_EQ(s.ws.LineCount, 1);
        Strings rows = s.rows();
        rows.erase(rows.begin(), rows.begin() + rowsBefore);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("MOVWF  TMR", 0) == 0; }),
                  pic == std::string("16F84") ? 1 : 2);
        for (const std::string& row : rows) EXPECT_NE(row, "MOVLW  ") << pic;
    }
}

TEST(CounterStartReset, RowsByDeviceAndTextEditorMode) {
    struct Case {
        const char* pic;
        Strings start, reset;
    };
    const std::vector<Case> cases = {
        {"16F84",
         {"BSF    OPTION_REG, T0CS", "BTFSC  QORVANE_STATUS1, 2", "BSF    INTCON, T0IE"},
         {"BCF    INTCON, T0IE", "CLRF   TMR0", "MOVLW  B'11110000'", "ANDWF  OPTION_REG, F",
          "MOVF   QORVANE_TIMER3, W", "IORWF  OPTION_REG", "BTFSC  QORVANE_STATUS1, 2", "BSF    INTCON, T0IE"}},
        {"16F83",
         {"BSF    OPTION, T0CS", "BTFSC  QORVANE_STATUS1, 2", "BSF    INTCON, T0IE"},
         {"BCF    INTCON, T0IE", "CLRF   TMR0", "MOVLW  B'11110000'", "ANDWF  OPTION, F", "MOVF   QORVANE_TIMER3, W",
          "IORWF  OPTION", "BTFSC  QORVANE_STATUS1, 2", "BSF    INTCON, T0IE"}},
        {"16F877",
         {"BSF    T1CON, TMR1ON", "BTFSC  QORVANE_STATUS1, 2", "BSF    PIE1, TMR1IE"},
         {"BCF    PIE1, TMR1IE", "BCF    T1CON, TMR1ON", "CLRF   TMR1H", "CLRF   TMR1L", "MOVLW  B'11000011'",
          "ANDWF  T1CON, F", "MOVF   QORVANE_TIMER3, W", "IORWF  T1CON, F", "BSF    T1CON, TMR1ON",
          "BTFSC  QORVANE_STATUS1, 2", "BSF    PIE1, TMR1IE"}},
    };
    for (const Case& c : cases) {
        for (int path = 0; path < 2; ++path) {
            Session s(c.pic);
            if (path == 0) {
                s.enter("COUNTER_START", "ignored");
                s.enter("COUNTER_RESET", "");
            } else {
                AddCounterStart(s.ws);
                AddCounterReset(s.ws);
            }
            Strings expected = c.start;
            expected.insert(expected.end(), c.reset.begin(), c.reset.end());
            EXPECT_EQ(s.rows(), expected) << c.pic;
            EXPECT_EQ(s.line(1).Text, "     Counter_Start");
            EXPECT_EQ(s.line(2).Kind, "Counter_Reset");
            EXPECT_EQ(s.line(2).Op1, "");
        }
    }
    Session s("16F877", "", "Total");
    s.ws.MainTag = "EDIT";
    AddCounterStart(s.ws);
    AddCounterReset(s.ws);
    s.enter("COUNTER_CONFIG", "sync,1,8,1");
    s.enter("COUNTER_WRITE", "total");
    EXPECT_EQ(s.ui.editorText,
              "Counter_Start\r\nCounter_Reset\r\nCounter_Config sync, 1, 8, 1\r\nCounter_Write Total\r\n");
    EXPECT_EQ(s.ws.LineCount, 0);
    EXPECT_EQ(s.ws.AsmRowCount, 0);
}

TEST(CounterStatements, EditLineKeepsTheLinesAndTheDialogsShowThem) {
    Session s("16F877", "", "Total");
    s.enter("COUNTER_CONFIG", "sync,1,4,1");
    s.enter("COUNTER_READ", "total");
    s.enter("COUNTER_WRITE", "$1f");
    AddCounterStart(s.ws);
    const Strings texts = trell::testing::Texts(s.ws);
    const Strings rows = trell::testing::Rows(s.ws);
    for (int i = 1; i <= 3; ++i) {
        s.ws.BasicListIndex = i;
        EditSession e = EditLine(s.ws, StandardStatements());
        ASSERT_TRUE(e) << i;
        e.statement->ok(s.ws, *e.form);
    }
    EXPECT_EQ(trell::testing::Texts(s.ws), texts);
    EXPECT_EQ(trell::testing::Rows(s.ws), rows);
    s.ws.BasicListIndex = 4;
    EXPECT_FALSE(EditLine(s.ws, StandardStatements()));  // Counter_Start has no dialog
    s.ws.BasicListIndex = 1;
    EditSession e = EditLine(s.ws, StandardStatements());
    const auto& f = static_cast<const CounterConfigForm&>(*e.form);
    EXPECT_TRUE(f.sync);
    EXPECT_TRUE(f.pinRC1);
    EXPECT_EQ(f.prescale, 3);
    EXPECT_TRUE(f.int_check);
    CancelStatement(s.ws);
    s.ws.BasicListIndex = 3;
    e = EditLine(s.ws, StandardStatements());
    const auto& w = static_cast<const CounterWriteForm&>(*e.form);
    EXPECT_FALSE(w.optVar);
    EXPECT_EQ(w.txtNum, "$1f");
    CancelStatement(s.ws);
}

}  // namespace
