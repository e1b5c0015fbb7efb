// USART_Config with its baud calculation, RX_Store, TX_Load, Wait_TX, Wait_RX
// and RX_err_chk: loaders, recorded lines, rows and faults in every mode.
#include <gtest/gtest.h>

#include <array>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/comm_display_memory/baud_rate.h"
#include "statements/comm_display_memory/usart_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

long BaudOf(const char* token) {
    for (const BaudOption& o : BaudOptions())
        if (std::string(o.token) == token) return o.baud;
    ADD_FAILURE() << token;
    return 0;
}

// ---- the baud calculation ----

TEST(BaudRate, WorkedTable) {
    struct Case {
        float clock;
        const char* token;
        int low, high;
        bool found;
        bool brgh;
        int spbrg;
        const char* readout;
    };
    const std::vector<Case> cases = {
        {4, "9.6", 6, 25, true, true, 25, "0.16 %"},
        {4, "57.6", 0, 3, true, false, 0, "8.51 %"},  // equal errors keep BRGH 0
        {8, "9.6", 12, 51, true, false, 12, "0.16 %"},  // equal errors again
        {20, "115.2", 2, 10, true, true, 10, "1.36 %"},
        {20, "2.4", 129, 520, true, false, 129, "0.16 %"},
        {4, "0.3", 207, 832, true, false, 207, "0.16 %"},
        {20, "1250", -1, 0, true, true, 0, "0 %"},
        {10, "1250", -1, 0, true, true, 0, "50 %"},
        {4, "1250", -1, -1, false, false, 0, "Out of bounds."},
        {20, "0.3", 1041, 4166, false, false, 0, "Out of bounds."},
        // A baud-rate crystal: the single-precision clock lies a hair below
        // 3686400 Hz. At 9.6 K both modes give the same rate; at 115.2 K the
        // low-speed value falls just short of 0.
        {3.6864f, "9.6", 5, 23, true, false, 5, "0 %"},
        {3.6864f, "115.2", -1, 1, true, true, 1, "0 %"},
    };
    for (const Case& c : cases) {
        const BaudRateResult r = CalculateBaudRate(c.clock, BaudOf(c.token));
        const std::string at = std::to_string(c.clock) + " MHz, " + c.token;
        EXPECT_EQ(r.spbrgLow, c.low) << at;
        EXPECT_EQ(r.spbrgHigh, c.high) << at;
        EXPECT_EQ(r.found, c.found) << at;
        EXPECT_EQ(r.errorReadout, c.readout) << at;
        if (c.found) {
            EXPECT_EQ(r.highSpeed, c.brgh) << at;
            EXPECT_EQ(r.spbrg, c.spbrg) << at;
        }
    }
}

TEST(BaudRate, ClockReadout) {
    EXPECT_EQ(CalculateBaudRate(4, 9600).clockReadout, "4 MHz");
    EXPECT_EQ(CalculateBaudRate(3.6864f, 9600).clockReadout, "3.6864 MHz");
    EXPECT_EQ(CalculateBaudRate(20, 1250000).clockReadout, "20 MHz");
    // A clock of 0 gives no SPBRG value at all.
    EXPECT_EQ(CalculateBaudRate(0, 9600).errorReadout, "Out of bounds.");
    EXPECT_FALSE(CalculateBaudRate(0, 9600).found);
}

// ---- USART_Config ----

struct UsartFixture : StatementTest {
    void SetUp() override {
        NewProgram(ws);
        ws.ClockMHz = 20;
    }
};

const Strings kCommon20MHz96 = {"MOVLW  129", "MOVWF  SPBRG", "BSF    TXSTA, BRGH", "BCF    TXSTA, SYNC",
                                "BSF    RCSTA, SPEN"};

Strings With(Strings head, const Strings& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(UsartFixture, ConfigRowsByDirection) {
    struct Case {
        std::string operands, text;
        int timers;
        Strings tail;
    };
    const std::vector<Case> cases = {
        {"TX,8,9.6,1", "TX, 8, 9.6, 1", 3, {"BSF    PIE1, TXIE", "BCF    TXSTA, TX9", "BSF    TXSTA, TXEN"}},
        {"TX,9,9.6,0", "TX, 9, 9.6, 0", 3, {"BCF    PIE1, TXIE", "BSF    TXSTA, TX9", "BSF    TXSTA, TXEN"}},
        {"RX,8,9.6,0", "RX, 8, 9.6, 0", 3, {"BCF    PIE1, RCIE", "BSF    RCSTA, CREN", "BCF    RCSTA, RX9"}},
        {"RX,9,9.6,1", "RX, 9, 9.6, 1", 3,
         {"BSF    INTCON, PEIE", "BSF    PIE1, RCIE", "BSF    RCSTA, CREN", "BSF    RCSTA, RX9"}},
        {"RX,8,9.6,1", "RX, 8, 9.6, 1", 1,
         {"BSF    INTCON, EEIE", "BSF    PIE1, RCIE", "BSF    RCSTA, CREN", "BCF    RCSTA, RX9"}},
    };
    for (const Case& c : cases) {
        NewProgram(ws);
        ws.ClockMHz = 20;
        ws.TimerCount = c.timers;
        Enter(ws, ByKeyword("USART_CONFIG"), c.operands);
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Kind, "USART_Config");
        EXPECT_EQ(line(1).Text, "     USART_Config " + c.text);
        EXPECT_EQ(line(1).Op1, c.text);
        EXPECT_EQ(line(1).Op2 + line(1).Op3 + line(1).Op4, "");
        EXPECT_EQ(RowTexts(ws), With(kCommon20MHz96, c.tail)) << c.operands;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(UsartFixture, ConfigLoaderCases) {
    struct Case {
        std::string operands, recorded;
    };
    const std::vector<Case> cases = {
        {" TX , 8 , 1 1 5 . 2 , 1 ", "TX, 8, 115.2, 1"},
        {"RX,9,0.3,0", "RX, 9, 0.3, 0"},
    };
    for (const Case& c : cases) {
        auto form = ByKeyword("USART_CONFIG").newForm(ws);
        ByKeyword("USART_CONFIG").load(ws, *form, c.operands);
        EXPECT_EQ(form->heldFaults, Strings{}) << c.operands;
        EXPECT_EQ(static_cast<UsartConfigForm&>(*form).operandText(), c.recorded) << c.operands;
    }
    // Every item is exact; the first one that is not read holds the fault
    // that names it, and the dialog keeps its own choice in its place.
    struct Fault {
        std::string operands, message, shown;
    };
    const std::vector<Fault> faults = {
        {"tx,8,9.6,1", "Direction must be TX or RX: tx", "TX, 8, 9.6, 1"},
        {"TX", "Frame width is missing.", "TX, 8, 57.6, 1"},
        {"TX,7,9.6,1", "Frame width must be 8 or 9: 7", "TX, 8, 9.6, 1"},
        {"TX,8,56,1", "Baud rate must be one of the listed rates: 56", "TX, 8, 57.6, 1"},
        {"RX,9,9600,1", "Baud rate must be one of the listed rates: 9600", "RX, 9, 57.6, 1"},
        {"RX,9,9.6,", "Interrupt mode is missing.", "RX, 9, 9.6, 1"},
        {"RX,9,9.6,2", "Interrupt mode must be 1 or 0: 2", "RX, 9, 9.6, 1"},
        {"", "Direction is missing.", "TX, 8, 57.6, 1"},
        {"TX,8,0.3,1,extra", "Nothing may follow the interrupt mode: extra", "TX, 8, 0.3, 1"},
        {"TX,8,0.3,1,", "Nothing may follow the interrupt mode, not even a comma.", "TX, 8, 0.3, 1"},
    };
    for (const Fault& c : faults) {
        auto form = ByKeyword("USART_CONFIG").newForm(ws);
        ByKeyword("USART_CONFIG").load(ws, *form, c.operands);
        EXPECT_EQ(form->heldFaults, Strings{c.message}) << c.operands;
        EXPECT_EQ(static_cast<UsartConfigForm&>(*form).operandText(), c.shown) << c.operands;
    }
    // The dialog as it opens.
    auto fresh = ByKeyword("USART_CONFIG").newForm(ws);
    const auto& f = static_cast<UsartConfigForm&>(*fresh);
    EXPECT_EQ(f.operandText(), "TX, 8, 57.6, 1");
    EXPECT_EQ(f.baud.clockReadout, "20 MHz");
}

TEST_F(UsartFixture, ConfigTypedInAnyCaseThroughTheRecogniser) {
    // The keyword in any case; the direction exactly, else the line is kept
    // as typed and refused.
    ASSERT_EQ(ReplayProjectText(ws, {"usart_config tx, 8, 9.6, 1", "  Usart_Config  TX,8,  19.2,0"}), "");
    EXPECT_EQ(Texts(ws), (Strings{"     usart_config tx, 8, 9.6, 1      <<< Error in Basic line.",
                                  "     USART_Config TX, 8, 19.2, 0"}));
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "usart_config tx, 8, 9.6, 1  > Direction must be TX or RX: tx");
}

TEST_F(UsartFixture, OutOfBoundsRecordsAndMarksTheLine) {
    ws.ClockMHz = 4;
    ws.BatchMode = true;
    ws.TrimmedLine = "USART_Config TX, 8, 1250, 1";
    Enter(ws, ByKeyword("USART_CONFIG"), "TX,8,1250,1");
    ASSERT_EQ(ws.LineCount, 1);
    EXPECT_EQ(line(1).Text, "     USART_Config TX, 8, 1250, 1      <<< Error in Basic line.");
    EXPECT_EQ(line(1).Op1, "TX, 8, 1250, 1");
    EXPECT_EQ(RowTexts(ws), Strings{"; Error in Basic line :      USART_Config TX, 8, 1250, 1"});
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "USART_Config TX, 8, 1250, 1  > Out of bounds.");
}

TEST_F(UsartFixture, OutOfBoundsInteractiveShowsTheMessage) {
    ws.ClockMHz = 20;
    Enter(ws, ByKeyword("USART_CONFIG"), "RX,8,0.3,0");
    EXPECT_EQ(Messages(ui), Strings{"Out of bounds."});
    EXPECT_EQ(ui.messages[0].title, "Error detected");
    EXPECT_EQ(ui.beeps, 3);
}

TEST_F(UsartFixture, ClockChangeChangesTheRowsOfTheSameLine) {
    ws.ClockMHz = 4;
    Enter(ws, ByKeyword("USART_CONFIG"), "TX,8,9.6,1");
    EXPECT_EQ(RowTexts(ws)[0], "MOVLW  25");
    EXPECT_EQ(RowTexts(ws)[2], "BSF    TXSTA, BRGH");
    NewProgram(ws);
    ws.ClockMHz = 20;
    Enter(ws, ByKeyword("USART_CONFIG"), "TX,8,9.6,1");
    EXPECT_EQ(RowTexts(ws)[0], "MOVLW  129");
    EXPECT_EQ(RowTexts(ws)[2], "BSF    TXSTA, BRGH");
    NewProgram(ws);
    ws.ClockMHz = 20;
    Enter(ws, ByKeyword("USART_CONFIG"), "TX,8,2.4,1");
    EXPECT_EQ(RowTexts(ws)[0], "MOVLW  129");
    EXPECT_EQ(RowTexts(ws)[2], "BCF    TXSTA, BRGH");
}

// In an include file a faulty operand is reported as RX_Store's is, instead
// of emitting rows without a value.
TEST_F(UsartFixture, IncludeModeReportsFaultyOperands) {
    DeclareVariable(ws, "x", "BYTE");
    struct Case {
        const char* keyword;
        const char* operands;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"USART_CONFIG", "TX,8,1250,1", "Out of bounds."},
        {"TX_LOAD", "256", "Error in TX_Load parameters"},
        {"TX_LOAD", "", "Error in TX_Load parameters"},
        {"TX_LOAD", "65,3", "Nothing may follow the number or variable: 3"},
        {"USART_CONFIG", "TX,8", "Baud rate is missing."},
        {"RX_STORE", "nothing", "Must be an 8-bit variable."},
        {"RX_ERR_CHK", "", "Must be an 8-bit variable."},
    };
    ws.ClockMHz = 4;
    ws.BatchMode = true;
    ws.IncludeMode = true;
    ws.TrimmedLine = "INCLUDE lib.bsc";
    for (const Case& c : cases) {
        const int before = ws.BatchErrorCount;
        Enter(ws, ByKeyword(c.keyword), c.operands);
        ASSERT_EQ(ws.BatchErrorCount, before + 1) << c.keyword << " " << c.operands;
        EXPECT_EQ(ws.BatchErrorLines[static_cast<size_t>(ws.BatchErrorCount)],
                  std::string("INCLUDE lib.bsc  > ") + c.message);
    }
    EXPECT_EQ(ws.LineCount, 0);
    for (const std::string& row : RowTexts(ws)) {
        EXPECT_NE(row.rfind("MOVLW", 0), 0u) << row;
        EXPECT_NE(row.rfind("MOVWF", 0), 0u) << row;
    }
    // A sound operand still emits its rows there, and records nothing.
    ws.AsmRowCount = 0;
    Enter(ws, ByKeyword("TX_LOAD"), "65");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVLW  65", "MOVWF  TXREG"}));
    EXPECT_EQ(ws.LineCount, 0);
}

// A statement skipped in an unused procedure of an include file leaves
// nothing behind for the next line.
TEST_F(UsartFixture, SkippedStatementHandsNoChoiceOn) {
    ws.IncludeMode = true;
    ws.SkipStatement = true;
    Enter(ws, ByKeyword("USART_CONFIG"), "RX,9,0.3,0");
    EXPECT_EQ(ws.AsmRowCount, 0);
    ws.IncludeMode = false;
    ws.SkipStatement = false;
    Enter(ws, ByKeyword("USART_CONFIG"), "TX,8");
    EXPECT_EQ(line(1).Op1, "TX, 8, 57.6, 1");
}

TEST_F(UsartFixture, TextEditorModeTypesTheLines) {
    ws.MainTag = "EDIT";
    DeclareVariable(ws, "x", "BYTE");
    Enter(ws, ByKeyword("USART_CONFIG"), "RX,8,1250,1");  // out of bounds: nothing is checked
    Enter(ws, ByKeyword("TX_LOAD"), "12a");
    Enter(ws, ByKeyword("RX_STORE"), "X");
    Enter(ws, ByKeyword("RX_ERR_CHK"), "");
    AddWaitRX(ws);
    EXPECT_EQ(ui.editorText,
              "USART_Config RX, 8, 1250, 1\r\nTX_Load 12a\r\nRX_Store x\r\nRX_err_chk \r\nWait_RX\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// ---- TX_Load ----

TEST_F(UsartFixture, TxLoadLiterals) {
    struct Case {
        std::string operands, op1, load;  // load "" for a faulty operand
    };
    const std::vector<Case> cases = {
        {"%1010", "%1010", "MOVLW  B'1010'"},
        {"$1f", "$1f", "MOVLW  0x1F"},
        {"007", "007", "MOVLW  007"},
        {"255", "255", "MOVLW  255"},
        {"0", "0", "MOVLW  0"},
        {"%000000000000000000000000000000000011111111", "%000000000000000000000000000000000011111111",
         "MOVLW  B'000000000000000000000000000000000011111111'"},
        {"65,3", "65", ""},  // one operand only
        {"256", "256", ""},
        {"$100", "$100", ""},
        {"%100000000", "%100000000", ""},
        {"%", "%", ""},
        {"$", "$", ""},
        {"-5", "-5", ""},
        {"12a", "12a", ""},
        {"1.5", "1.5", ""},
        {"$FFFFFFFF", "$FFFFFFFF", ""},
        {"99999999999999999999", "99999999999999999999", ""},
        {"", "", ""},
    };
    ws.BatchMode = true;
    for (const Case& c : cases) {
        NewProgram(ws);
        ws.BatchMode = true;
        ws.BatchErrorCount = 0;
        Enter(ws, ByKeyword("TX_LOAD"), c.operands);
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Kind, "Transmit");
        EXPECT_EQ(line(1).Op1, c.op1) << c.operands;
        if (c.load.empty()) {
            EXPECT_EQ(ws.BatchErrorCount, 1) << c.operands;
            EXPECT_EQ(line(1).Text, "     TX_Load " + c.op1 + "      <<< Error in Basic line.");
            EXPECT_EQ(ws.AsmRowCount, 1) << c.operands;
        } else {
            EXPECT_EQ(ws.BatchErrorCount, 0) << c.operands;
            EXPECT_EQ(line(1).Text, "     TX_Load " + c.op1);
            EXPECT_EQ(RowTexts(ws), (Strings{UpperCase(c.load), "MOVWF  TXREG"})) << c.operands;
        }
    }
}

TEST_F(UsartFixture, TxLoadVariableAsTheListWritesIt) {
    DeclareVariable(ws, "count", "BYTE");
    DeclareVariable(ws, "w", "WORD");
    Enter(ws, ByKeyword("TX_LOAD"), "COUNT");
    Enter(ws, ByKeyword("TX_LOAD"), "W_h");
    Enter(ws, ByKeyword("TX_LOAD"), "w");  // no such byte: read as a number, which it is not
    EXPECT_EQ(Texts(ws), (Strings{"     TX_Load count", "     TX_Load w_H",
                                  "     TX_Load w      <<< Error in Basic line."}));
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVF   COUNT, W", "MOVWF  TXREG", "MOVF   W_H, W", "MOVWF  TXREG",
                                     "; Error in Basic line :      TX_Load w"}));
    EXPECT_EQ(Messages(ui), Strings{"Error in TX_Load parameters"});
}

// ---- RX_Store and RX_err_chk ----

TEST_F(UsartFixture, RxStoreNeedsOneByte) {
    DeclareVariable(ws, "cnt", "WORD");
    DeclareVariable(ws, "b", "BYTE");
    ws.BatchMode = true;
    ws.TrimmedLine = "RX_Store cnt";
    Enter(ws, ByKeyword("RX_STORE"), "cnt");
    ws.TrimmedLine = "RX_Store CNT_l";
    Enter(ws, ByKeyword("RX_STORE"), "CNT_l");
    ws.TrimmedLine = "RX_Store B";
    Enter(ws, ByKeyword("RX_STORE"), "B");
    EXPECT_EQ(Texts(ws), (Strings{"     RX_Store cnt      <<< Error in Basic line.", "     RX_Store cnt_L",
                                  "     RX_Store b"}));
    EXPECT_EQ(line(2).Kind, "Receive");
    EXPECT_EQ(line(2).Op1, "cnt_L");
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "RX_Store cnt  > Must be an 8-bit variable.");
    EXPECT_EQ(RowTexts(ws), (Strings{"; Error in Basic line :      RX_Store cnt", "MOVF   RCREG, W", "MOVWF  CNT_L",
                                     "MOVF   RCREG, W", "MOVWF  B"}));
}

TEST_F(UsartFixture, ListsOfferEveryByteSorted) {
    DeclareVariable(ws, "zeta", "BYTE");
    DeclareVariable(ws, "Alpha", "SWORD");
    DeclareArray(ws, "arr", "BYTE", 1);
    DeclareReal(ws, "r");
    DeclareVariable(ws, "beta", "SBYTE");
    EXPECT_EQ(VariableByteChoices(ws),
              (Strings{"Alpha_H", "Alpha_L", "arr0", "arr1", "beta", "r1", "r2", "r3", "r4", "zeta"}));
}

TEST_F(UsartFixture, RxErrChkRowsAndLabels) {
    DeclareVariable(ws, "err", "BYTE");
    ws.LabelCounter = 3;
    Enter(ws, ByKeyword("RX_ERR_CHK"), "ERR");
    EXPECT_EQ(line(1).Text, "     RX_err_chk err");
    EXPECT_EQ(line(1).Kind, "RX_err_chk");
    EXPECT_EQ(line(1).Op4, "4");
    const Strings rows = {"BCF    STATUS, RP0",   "PAGESEL (TEST_FERR4)",
                          "CLRF   ERR",           "BTFSS  RCSTA, OERR",
                          "GOTO   TEST_FERR4",    "BCF    RCSTA, CREN",
                          "BSF    RCSTA, CREN",   "BSF    ERR, 0",
                          "TEST_FERR4",           "PAGESEL (END_ERROR_TEST4)",
                          "BTFSS  RCSTA, FERR",   "GOTO   END_ERROR_TEST4",
                          "BCF    RCSTA, CREN",   "BSF    RCSTA, CREN",
                          "BSF    ERR, 1",        "END_ERROR_TEST4"};
    EXPECT_EQ(RowTexts(ws), rows);

    // One program-memory page: the two PAGESEL rows go.
    NewProgram(ws);
    DeclareVariable(ws, "err", "BYTE");
    ws.CodePages = 1;
    ws.LabelCounter = 3;
    Enter(ws, ByKeyword("RX_ERR_CHK"), "err");
    Strings onePage;
    for (const std::string& r : rows)
        if (r.rfind("PAGESEL", 0) != 0) onePage.push_back(r);
    EXPECT_EQ(RowTexts(ws), onePage);
    EXPECT_EQ(ws.AsmRowCount, 14);
}

// ---- Wait_TX and Wait_RX ----

TEST_F(UsartFixture, WaitLoopsTakeConsecutiveNumbers) {
    AddWaitTX(ws);
    AddWaitTX(ws);
    AddWaitRX(ws);
    EXPECT_EQ(Texts(ws), (Strings{"     Wait_TX", "     Wait_TX", "     Wait_RX"}));
    EXPECT_EQ(line(2).Op4, "2");
    EXPECT_EQ(line(3).Kind, "Wait_RX");
    EXPECT_EQ(RowTexts(ws),
              (Strings{"PAGESEL (CHK_TXMT_COMPLETE1)", "CHK_TXMT_COMPLETE1", "BTFSS  PIR1, TXIF",
                       "GOTO   CHK_TXMT_COMPLETE1", "PAGESEL (CHK_TXMT_COMPLETE2)", "CHK_TXMT_COMPLETE2",
                       "BTFSS  PIR1, TXIF", "GOTO   CHK_TXMT_COMPLETE2", "PAGESEL (CHK_RCVE_COMPLETE3)",
                       "CHK_RCVE_COMPLETE3", "BTFSS  PIR1, RCIF", "GOTO   CHK_RCVE_COMPLETE3"}));
    // The recogniser reaches them by keyword too; the rest of the line is ignored.
    EXPECT_NE(StandardStatements().byKeyword("WAIT_TX"), nullptr);
    EXPECT_FALSE(RegisteredKeyword("WAIT_RX").hasDialog());
}

TEST_F(UsartFixture, WaitInIncludeModeTakesANumberAndRecordsNothing) {
    ws.CodePages = 1;
    ws.IncludeMode = true;
    AddWaitRX(ws);
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.LabelCounter, 1);
    EXPECT_EQ(RowTexts(ws), (Strings{"CHK_RCVE_COMPLETE1", "BTFSS  PIR1, RCIF", "GOTO   CHK_RCVE_COMPLETE1"}));
}

TEST(UsartRegistry, KindsKeywordsAndHelpKeys) {
    const StatementRegistry& r = StandardStatements();
    const std::vector<std::array<const char*, 3>> rows = {
        {"USART_CONFIG", "USART_Config", "USART_Config"}, {"RX_STORE", "Receive", "RX_Store"},
        {"TX_LOAD", "Transmit", "TX_Load"},               {"WAIT_TX", "Wait_TX", "Wait_TX"},
        {"WAIT_RX", "Wait_RX", "Wait_RX"},                {"RX_ERR_CHK", "RX_err_chk", "RX_err_check"},
    };
    for (const auto& [keyword, kind, help] : rows) {
        const Statement* st = r.byKeyword(keyword);
        ASSERT_NE(st, nullptr) << keyword;
        EXPECT_EQ(st->kind(), kind);
        EXPECT_EQ(r.rowOfKind(kind)->helpKey, help);
    }
    // The nine-bit transfers have no statement.
    EXPECT_EQ(r.byKeyword("RX9_STORE"), nullptr);
    EXPECT_EQ(r.byKeyword("TX9_LOAD"), nullptr);
}

}  // namespace
