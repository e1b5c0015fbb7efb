// SPI_Config with its option interlocks, SPI_Send, SPI_Receive and
// SPI_err_chk: loaders, recorded lines, rows and faults.
#include <gtest/gtest.h>

#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/comm_display_memory/spi_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct SpiFixture : StatementTest {
    void SetUp() override { NewProgram(ws); }
};

Strings ConfigRows(bool master, int sspstat, int sspcon) {
    return {"BCF    TRISC,5",
            master ? "BCF    TRISC,3" : "BSF    TRISC,3",
            "BSF    TRISA,5",
            "MOVLW  " + std::to_string(sspstat),
            "MOVWF  SSPSTAT",
            "MOVLW  " + std::to_string(sspcon),
            "MOVWF  SSPCON",
            "BSF    SSPCON,SSPEN"};
}

TEST_F(SpiFixture, ConfigLinesAndRegisterValues) {
    struct Case {
        std::string operands, recorded;
        bool master;
        int sspstat, sspcon;
    };
    const std::vector<Case> cases = {
        {"0, 16, 0, 0, 0, 0", "0, 16, 0, 0, 0, 0", true, 0, 1},
        {"0, 64, 1, 1, 0, 1", "0, 64, 1, 1, 0, 1", true, 192, 18},
        {"1, 4, 0, 0, 1, 1", "1, 4, 0, 0, 1, 1", false, 64, 4},
        {"1, 4, 1, 0, 0, 0", "1, 4, 1, 0, 0, 0", false, 0, 21},
        // A loaded end sample stays chosen in slave mode, but SMP is never set there.
        {"1, 4, 0, 1, 0, 0", "1, 4, 0, 1, 0, 0", false, 0, 5},
        // The divider is kept (and written) in slave mode although disabled.
        {"1, 64, 0, 0, 1, 0", "1, 64, 0, 0, 1, 0", false, 0, 4},
        {"  0 ,1 6,  1 , 0 , 0 , 0  ", "0, 16, 1, 0, 0, 0", true, 0, 17},
    };
    for (const Case& c : cases) {
        NewProgram(ws);
        Enter(ws, ByKeyword("SPI_CONFIG"), c.operands);
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Kind, "SPI_Config");
        EXPECT_EQ(line(1).Text, "     SPI_Config " + c.recorded) << c.operands;
        EXPECT_EQ(line(1).Op1, c.recorded);
        EXPECT_EQ(line(1).Op4, "");
        EXPECT_EQ(RowTexts(ws), ConfigRows(c.master, c.sspstat, c.sspcon)) << c.operands;
    }
    EXPECT_TRUE(ui.messages.empty());
}

// A line with an item outside its choices is kept as typed and refused,
// the item named.
TEST_F(SpiFixture, ConfigUnreadableItemIsKeptAndNamed) {
    struct Case {
        const char* operands;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"2, 64, 0, 0, 0, 0", "Mode must be 0 (master) or 1 (slave): 2"},
        {"0, 8, 0, 0, 0, 0", "Clock divider must be 4, 16 or 64: 8"},
        {"0, 4, x, 0, 0, 0", "Clock polarity must be 0 (idle low) or 1 (idle high): x"},
        {"0, 4, 0, 2, 0, 0", "Input sample must be 0 (middle) or 1 (end): 2"},
        {"0, 4, 0, 0, 1 1, 0", "SS pin must be 0 (disabled) or 1 (enabled): 11"},
        {"0, 4, 0, 0, 0, -1", "Clock edge must be 0 (active to idle) or 1 (idle to active): -1"},
        {"0", "Clock divider is missing."},
        {"0, 4, 0, 0, 0, 0, 0", "Nothing may follow the clock edge: 0"},
        // Slave transmitting on idle to active always uses SS: the dialog
        // would record an enabled SS pin.
        {"1, 4, 0, 0, 0, 1",
         "SS pin must be 1 (enabled) for a slave that transmits on the idle to active transition: 0"},
    };
    for (const Case& c : cases) {
        NewProgram(ws);
        const std::string typed = std::string("SPI_Config ") + c.operands;
        ASSERT_EQ(ReplayProjectText(ws, {typed}), "");
        ws.BatchMode = false;
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Text, "     " + typed + "      <<< Error in Basic line.");
        EXPECT_EQ(line(1).Op1, c.operands);
        ASSERT_EQ(ws.BatchErrorCount, 1);
        EXPECT_EQ(ws.BatchErrorLines[1], typed + "  > " + c.message);
        EXPECT_EQ(RowTexts(ws), Strings{"; Error in Basic line :      " + typed});
    }
}

TEST_F(SpiFixture, ConfigDefaultsOfTheDialog) {
    auto form = ByKeyword("SPI_CONFIG").newForm(ws);
    ByKeyword("SPI_CONFIG").ok(ws, *form);
    EXPECT_EQ(line(1).Text, "     SPI_Config 0, 4, 0, 0, 0, 0");
    EXPECT_EQ(RowTexts(ws), ConfigRows(true, 0, 0));
}

TEST(SpiConfigForm, InterlocksAsTheDialogClicksThem) {
    SpiConfigForm f;
    EXPECT_FALSE(f.SS_enabled_option.enabled);
    EXPECT_FALSE(f.SS_disabled_option.enabled);
    EXPECT_TRUE(f.SS_disabled_option.chosen);
    f.chooseDivider(64);
    f.chooseEndSample();
    f.chooseSlave();
    EXPECT_TRUE(f.mid_sample_option.chosen);
    EXPECT_FALSE(f.end_sample_option.enabled);
    EXPECT_FALSE(f.fosc64_option.enabled);
    EXPECT_TRUE(f.fosc64_option.chosen);  // disabled, still chosen
    EXPECT_TRUE(f.SS_enabled_option.enabled);
    f.chooseFallingEdge();
    EXPECT_TRUE(f.SS_enabled_option.chosen);
    f.chooseSSDisabled();  // refused while slave transmits on idle to active
    EXPECT_TRUE(f.SS_enabled_option.chosen);
    f.chooseMaster();
    EXPECT_TRUE(f.end_sample_option.enabled);
    EXPECT_FALSE(f.SS_enabled_option.enabled);
    EXPECT_TRUE(f.SS_enabled_option.chosen);  // the SS choice stays
    EXPECT_EQ(f.operandText(), "0, 64, 0, 0, 1, 1");
}

TEST_F(SpiFixture, ConfigThroughTheRecogniserKeepsItsSpacing) {
    ASSERT_EQ(ReplayProjectText(ws, {"   spi_config 1 , 16, 1, 1, 0, 0"}), "");
    EXPECT_EQ(line(1).Text, "     SPI_Config 1, 16, 1, 1, 0, 0");
}

TEST_F(SpiFixture, SendLiterals) {
    struct Case {
        std::string operands, op1, load;  // load "" when faulty
    };
    const std::vector<Case> cases = {
        {"200", "200", "MOVLW  200"},   {"255", "255", "MOVLW  255"}, {"$ff", "$ff", "MOVLW  0xFF"},
        {"%1010", "%1010", "MOVLW  B'1010'"}, {"007", "007", "MOVLW  007"},
        {"256", "256", ""}, {"%", "%", ""},   {"$", "$", ""},   {"-5", "-5", ""},   {"12a", "12a", ""},
        {"1.5", "1.5", ""}, {"$100", "$100", ""}, {"$FFFFFFFF", "$FFFFFFFF", ""}, {"", "", ""},
    };
    for (const Case& c : cases) {
        NewProgram(ws);
        ws.BatchMode = true;
        ws.BatchErrorCount = 0;
        ws.TrimmedLine = "SPI_Send " + c.op1;
        Enter(ws, ByKeyword("SPI_SEND"), c.operands);
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Kind, "SPI_Send");
        EXPECT_EQ(line(1).Op1, c.op1) << c.operands;
        if (c.load.empty()) {
            ASSERT_EQ(ws.BatchErrorCount, 1) << c.operands;
            EXPECT_EQ(ws.BatchErrorLines[1], "SPI_Send " + c.op1 + "  > Error in SPI_Send parameters");
            EXPECT_EQ(RowTexts(ws), Strings{"; Error in Basic line :      SPI_Send " + c.op1}) << c.operands;
        } else {
            EXPECT_EQ(ws.BatchErrorCount, 0) << c.operands;
            EXPECT_EQ(line(1).Text, "     SPI_Send " + c.op1);
            // Loaded into SSPBUF at once, without waiting for the port.
            EXPECT_EQ(RowTexts(ws), (Strings{UpperCase(c.load), "MOVWF  SSPBUF"})) << c.operands;
        }
    }
}

TEST_F(SpiFixture, SendTakesOneOperand) {
    ASSERT_EQ(ReplayProjectText(ws, {"SPI_Send  $1F, 7"}), "");
    ws.BatchMode = false;
    EXPECT_EQ(line(1).Text, "     SPI_Send  $1F, 7      <<< Error in Basic line.");
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "SPI_Send  $1F, 7  > Nothing may follow the number or variable: 7");
}

TEST_F(SpiFixture, SendVariables) {
    DeclareVariable(ws, "MyVar", "BYTE");
    DeclareVariable(ws, "w", "WORD");
    Enter(ws, ByKeyword("SPI_SEND"), "  myvar  ");
    Enter(ws, ByKeyword("SPI_SEND"), " w_H");
    EXPECT_EQ(Texts(ws), (Strings{"     SPI_Send MyVar", "     SPI_Send w_H"}));
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVF   MYVAR, W", "MOVWF  SSPBUF", "MOVF   W_H, W", "MOVWF  SSPBUF"}));
    // Include mode: a faulty operand is reported instead of emitting a bare load row.
    ws.IncludeMode = true;
    ws.BatchMode = true;
    ws.TrimmedLine = "INCLUDE spi.bsc";
    Enter(ws, ByKeyword("SPI_SEND"), "300");
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "INCLUDE spi.bsc  > Error in SPI_Send parameters");
    EXPECT_EQ(ws.LineCount, 2);
}

TEST_F(SpiFixture, ReceiveWaitsClearsAndCopies) {
    DeclareVariable(ws, "x", "BYTE");
    ws.LabelCounter = 4;
    Enter(ws, ByKeyword("SPI_RECEIVE"), " X ");
    EXPECT_EQ(line(1).Text, "     SPI_Receive x");
    EXPECT_EQ(line(1).Op4, "5");
    EXPECT_EQ(RowTexts(ws), (Strings{"PAGESEL (CHK_RCVE_SPI_COMPLETE5)", "CHK_RCVE_SPI_COMPLETE5",
                                     "BTFSS  PIR1, SSPIF", "GOTO   CHK_RCVE_SPI_COMPLETE5", "BCF    PIR1, SSPIF",
                                     "MOVF   SSPBUF, W", "MOVWF  X"}));
}

TEST_F(SpiFixture, ErrChkLabelsDoNotCollide) {
    DeclareVariable(ws, "e", "BYTE");
    ws.LabelCounter = 11;
    Enter(ws, ByKeyword("SPI_ERR_CHK"), "e");
    Enter(ws, ByKeyword("SPI_ERR_CHK"), "e");
    EXPECT_EQ(line(1).Op4, "12");
    EXPECT_EQ(line(2).Op4, "13");
    const Strings first = {"BCF    E, 0",         "PAGESEL (SPI_CONDITION112)",
                           "BTFSS  SSPCON, WCOL", "GOTO   SPI_CONDITION112",
                           "BSF    E, 0",         "SPI_CONDITION112",
                           "BCF    E, 1",         "PAGESEL (SPI_CONDITION212)",
                           "BTFSS  SSPCON, SSPOV", "GOTO   SPI_CONDITION212",
                           "BSF    E, 1",         "SPI_CONDITION212"};
    const Strings rows = RowTexts(ws);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(Strings(rows.begin(), rows.begin() + 12), first);
    EXPECT_EQ(rows[17], "SPI_CONDITION113");
    EXPECT_EQ(rows[23], "SPI_CONDITION213");
}

TEST_F(SpiFixture, OnePageDevicesDropThePageSelection) {
    DeclareVariable(ws, "v", "BYTE");
    ws.CodePages = 1;
    Enter(ws, ByKeyword("SPI_RECEIVE"), "v");
    EXPECT_EQ(ws.AsmRowCount, 6);
    Enter(ws, ByKeyword("SPI_ERR_CHK"), "v");
    EXPECT_EQ(ws.AsmRowCount, 16);
}

TEST_F(SpiFixture, VariableStatementsNeedOneListedByte) {
    DeclareVariable(ws, "w", "WORD");
    ws.BatchMode = true;
    for (const char* operands : {"", "w", "x, y", "  "}) {
        NewProgram(ws);
        DeclareVariable(ws, "w", "WORD");
        ws.BatchMode = true;
        ws.BatchErrorCount = 0;
        Enter(ws, ByKeyword("SPI_RECEIVE"), operands);
        Enter(ws, ByKeyword("SPI_ERR_CHK"), operands);
        EXPECT_EQ(ws.BatchErrorCount, 2) << operands;
        EXPECT_EQ(ws.BatchErrorLines[1].substr(ws.BatchErrorLines[1].find(">")), "> Must be an 8-bit variable.");
        EXPECT_EQ(ws.AsmRowCount, 2) << operands;  // the two error rows
    }
}

TEST_F(SpiFixture, TextEditorModeTypesWithoutChecking) {
    ws.MainTag = "EDIT";
    Enter(ws, ByKeyword("SPI_RECEIVE"), "");
    Enter(ws, ByKeyword("SPI_SEND"), "-5");
    Enter(ws, ByKeyword("SPI_CONFIG"), "1");
    EXPECT_EQ(ui.editorText, "SPI_Receive \r\nSPI_Send -5\r\nSPI_Config 1, 4, 0, 0, 0, 0\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.LabelCounter, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SpiFixture, SkippedConfigLeavesNoChoiceForTheNextLine) {
    ws.IncludeMode = true;
    ws.SkipStatement = true;
    Enter(ws, ByKeyword("SPI_CONFIG"), "1, 64, 1, 1, 1, 1");
    EXPECT_EQ(ws.AsmRowCount, 0);
    ws.IncludeMode = false;
    ws.SkipStatement = false;
    // What the line lacks is the fresh dialog's choice, not the skipped line's.
    Enter(ws, ByKeyword("SPI_CONFIG"), "0, 32");
    EXPECT_EQ(line(1).Op1, "0, 4, 0, 0, 0, 0");
}

}  // namespace
