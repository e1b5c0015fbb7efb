// LCD_Config, LCD_Mode, LCD_Control, LCD_Shift, LCD_Clear, LCD_Home and
// Print: recorded lines and rows, faulty lines, the dialogs' forms and
// loaders, the frame's modes and the compiler variables of the routines.
#include <gtest/gtest.h>

#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/comm_display_memory/lcd_print.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "support/declare_variables.h"
#include "compile/runtime_library.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct Lcd : StatementTest {
    void SetUp() override { NewProgram(ws); }

    // Replays project lines (device first) the way File > Open does.
    void replay(const Strings& lines) {
        ASSERT_EQ(ReplayProjectText(ws, lines), "");
        ws.BatchMode = false;
    }
    std::string text(int line) const { return ws.ProgramLines[line].Text; }
    // Runs a statement's OK on a filled form, outside a replay.
    void ok(const std::string& kind, StatementForm& form) { ByKind(kind).ok(ws, form); }
};

Strings CallRows(const std::string& routine) { return {"PAGESEL (" + routine + ")", "CALL   " + routine}; }

Strings Concat(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- LCD_Config ----

TEST_F(Lcd, ConfigDefaultsRecordTheLineAndTheirTwentyFiveRows) {
    replay({"PIC 16F877", "LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B"});
    EXPECT_EQ(text(1), "     LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B");
    EXPECT_EQ(ws.ProgramLines[1].Op1, "1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B");
    EXPECT_EQ(rows(), (Strings{"#DEFINE LCD_DATA_PORT PORTB",
                               "#DEFINE LCD_DATA_TRIS TRISB",
                               "#DEFINE LCD_INSTRUCTION_DATA PORTA, 0",
                               "#DEFINE LCD_RW_PIN PORTA, 1",
                               "#DEFINE LCD_SIGNAL_ENABLE PORTA, 2",
                               "CLRF   TRISB",
                               "BCF    TRISA, 0",
                               "BCF    TRISA, 1",
                               "BCF    TRISA, 2",
                               "CLRF   PORTB",
                               "BCF    PORTA, 0",
                               "BCF    PORTA, 1",
                               "BCF    PORTA, 2",
                               "MOVLW  48",
                               "PAGESEL (LCD_SETUP)",
                               "CALL   LCD_SETUP",
                               "MOVLW  15",
                               "PAGESEL (LCD_WRITE)",
                               "CALL   LCD_WRITE",
                               "MOVLW  1",
                               "PAGESEL (LCD_WRITE)",
                               "CALL   LCD_WRITE",
                               "MOVLW  6",
                               "PAGESEL (LCD_WRITE)",
                               "CALL   LCD_WRITE"}));
    EXPECT_EQ(errors(), Strings{});
}

TEST_F(Lcd, ConfigInstructionBytesComeFromTheOptions) {
    struct Case {
        const char* operands;
        const char* recorded;
        int functionSet, display, entry;
    };
    const std::vector<Case> cases = {
        {"1,1,1,1,1,1,0,A,0,A,1,A,2,B", "1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B", 48, 15, 6},
        {"1,1,1,0,0,1,0,A,0,A,1,A,2,B", "1, 1, 1, 0, 0, 1, 0, A, 0, A, 1, A, 2, B", 60, 15, 6},
        {"0,0,1,1,1,1,0,A,0,A,1,A,2,B", "0, 0, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B", 48, 9, 6},
        {"1,1,1,1,1,0,1,A,0,A,1,A,2,B", "1, 1, 1, 1, 1, 0, 1, A, 0, A, 1, A, 2, B", 48, 15, 5},
        {"1,0,1,0,0,0,1,C,4,C,5,D,7,D", "1, 0, 1, 0, 0, 0, 1, C, 4, C, 5, D, 7, D", 60, 13, 5},
        {"1,1,1,1,1,1,0,E,2,A,5,B,7,D", "1, 1, 1, 1, 1, 1, 0, E, 2, A, 5, B, 7, D", 48, 15, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands);
        const Statement& st = ByKind("LCD_Config");
        device("16F877");
        auto form = st.newForm(ws);
        st.load(ws, *form, c.operands);
        const auto& f = static_cast<const LcdConfigForm&>(*form);
        EXPECT_TRUE(f.heldFaults.empty());
        EXPECT_EQ(f.BuildLCDConfigText(), c.recorded);
        const Strings r = LcdConfigRows(f);
        EXPECT_EQ(r[13], "MOVLW  " + std::to_string(c.functionSet));
        EXPECT_EQ(r[16], "MOVLW  " + std::to_string(c.display));
        EXPECT_EQ(r[19], "MOVLW  1");
        EXPECT_EQ(r[22], "MOVLW  " + std::to_string(c.entry));
    }
}

TEST_F(Lcd, ConfigPortAndPinOptionsFollowThePortMap) {
    struct Case {
        const char* pic;
        int ports;
        std::array<bool, 5> data;
    };
    for (const Case& c : {Case{"16F84", 2, {false, true, false, false, false}},
                          Case{"16F628", 2, {true, true, false, false, false}},
                          Case{"16F873", 3, {false, true, true, false, false}},
                          Case{"16F877", 5, {false, true, true, true, false}}}) {
        SCOPED_TRACE(c.pic);
        device(c.pic);
        auto form = ByKind("LCD_Config").newForm(ws);
        auto& f = static_cast<LcdConfigForm&>(*form);
        EXPECT_EQ(f.visiblePorts, c.ports);
        EXPECT_EQ(f.dataPortShown, c.data);
        if (std::string(c.pic) == "16F84") { EXPECT_EQ(f.visiblePins, (std::array<int, 3>{5, 5, 5})); }
        if (std::string(c.pic) == "16F877") {
            // Port E has three pins; the pin chosen before stays chosen.
            f.clickPin(LcdLine::RS, 8);
            f.clickPort(LcdLine::RS, 5);
            EXPECT_EQ(f.visiblePins[0], 3);
            EXPECT_EQ(f.RSPort + f.RSPin, "E7");
        }
    }
}

TEST_F(Lcd, ConfigPinEightIsReportedAfterTheLineIsRecordedAndKeepsItsText) {
    replay({"PIC 16F877", "LCD_Config 1,1,1,1,1,1,0,A,8,A,1,A,2,B", "LCD_Clear"});
    EXPECT_EQ(errors(), Strings{"LCD_Config 1,1,1,1,1,1,0,A,8,A,1,A,2,B  > RS pin must be 0..7: 8"});
    EXPECT_EQ(text(1), "     LCD_Config 1,1,1,1,1,1,0,A,8,A,1,A,2,B      <<< Error in Basic line.");
    EXPECT_EQ(rowsOf(1), Strings{"; Error in Basic line : " + std::string("     LCD_Config 1,1,1,1,1,1,0,A,8,A,1,A,2,B")});
    // The next line is not marked.
    EXPECT_EQ(text(2), "     LCD_Clear");
}

// Each item must be one of its choices: the first that is not is named, and
// the line is kept as typed and refused.
TEST_F(Lcd, ConfigUnreadableItemIsKeptAndNamed) {
    struct Case {
        const char* operands;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"2, 0, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B", "Display must be 1 or 0: 2"},
        {"1, 1, 1, 1, x, 1, 0, A, 0, A, 1, A, 2, B", "Font must be 1 or 0: x"},
        {"1, 1", "Cursor blink is missing."},
        {"1, 1, 1, 1, 1, 1, 0, a, 0, A, 1, A, 2, B", "RS port must be A, B, C, D or E: a"},
        {"1, 1, 1, 1, 1, 1, 0, A, 0, F, 1, A, 2, B", "R/W port must be A, B, C, D or E: F"},
        {"1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2.0, B", "E pin must be 0..7: 2.0"},
        {"1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2", "Data port is missing."},
        {"1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B, C", "Nothing may follow the data port: C"},
        // Ports and pins the device lacks.
        {"1, 1, 1, 1, 1, 1, 0, A, 6, A, 1, A, 2, B", "RS pin must be 0..5 on port A of the 16F877: 6"},
        {"1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, E, 3, B", "E pin must be 0..2 on port E of the 16F877: 3"},
        {"1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, E", "Data port must be an 8-pin port of the 16F877 (B, C, D): E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operands);
        NewProgram(ws);
        const std::string typed = std::string("LCD_Config ") + c.operands;
        replay({"PIC 16F877", typed});
        EXPECT_EQ(text(1), "     " + typed + "      <<< Error in Basic line.");
        EXPECT_EQ(ws.ProgramLines[1].Op1, c.operands);
        EXPECT_EQ(errors(), Strings{typed + "  > " + c.message});
        EXPECT_EQ(rowsOf(1), Strings{"; Error in Basic line :      " + typed});
    }
}

// The 28-pin devices have no ports D and E: a line naming them is refused at
// its line, from text or from the dialog, where the 40-pin devices take it.
TEST_F(Lcd, ConfigOnAPortTheDeviceLacksIsRefused) {
    const std::string line = "LCD_Config 1, 0, 1, 0, 0, 0, 1, C, 4, C, 5, D, 7, D";
    for (const char* pic : {"16F73", "16F76", "16F873", "16F876"}) {
        SCOPED_TRACE(pic);
        NewProgram(ws);
        replay({std::string("PIC ") + pic, line, "LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, C, 2, D"});
        const std::string message = std::string("E port must be a port of the ") + pic + " (A, B, C): D";
        EXPECT_EQ(errors(), (Strings{line + "  > " + message,
                                     std::string("LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, C, 2, D  > Data port "
                                                 "must be an 8-pin port of the ") +
                                         pic + " (B, C): D"}));
        EXPECT_EQ(text(1), "     " + line + "      <<< Error in Basic line.");
        EXPECT_EQ(rowsOf(1), Strings{"; Error in Basic line :      " + line});
        // A dialog filled by Edit Line holds the hidden option D: its OK refuses it.
        auto form = ByKind("LCD_Config").newForm(ws);
        static_cast<LcdConfigForm&>(*form).clickDataPort(4);
        ok("LCD_Config", *form);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, std::string("Data port must be an 8-pin port of the ") + pic + " (B, C): D");
        EXPECT_EQ(text(3), "     LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, D      <<< Error in Basic line.");
    }
    NewProgram(ws);
    replay({"PIC 16F877", line});
    EXPECT_EQ(errors(), Strings{});
    EXPECT_EQ(rowsOf(1)[0], "#DEFINE LCD_DATA_PORT PORTD");
}

TEST_F(Lcd, ConfigCancelAfterAFaultyLoadLeavesNoErrorFlag) {
    device("16F877");
    const Statement& st = ByKind("LCD_Config");
    auto form = st.newForm(ws);
    st.load(ws, *form, "1,1,1,1,1,1,0,A,0,A,9,A,2,B");
    EXPECT_EQ(form->heldFaults.size(), 1u);
    CancelStatement(ws);
    EXPECT_FALSE(ws.LineErrorFlag);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.LineCount, 0);
}

TEST_F(Lcd, OnePageDeviceDropsThePageSelects) {
    replay({"PIC 16F84", "LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B", "LCD_Home", "LCD_Shift 0, 0"});
    EXPECT_EQ(rowsOf(1).size(), 21u);
    EXPECT_EQ(rowsOf(2), (Strings{"MOVLW  2", "CALL   LCD_WRITE"}));
    EXPECT_EQ(rowsOf(3), (Strings{"MOVLW  16", "CALL   LCD_WRITE"}));
}

TEST_F(Lcd, TextEditorModeTypesTheStatement) {
    ws.MainTag = "EDIT";
    auto form = ByKind("LCD_Config").newForm(ws);
    ok("LCD_Config", *form);
    EmptyForm none;
    ok("LCD_Clear", none);
    EXPECT_EQ(ui.editorText, "LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B\r\nLCD_Clear\r\n");
}

// ---- LCD_Mode, LCD_Control, LCD_Shift, LCD_Clear, LCD_Home ----

TEST_F(Lcd, ControlStatementsSendTheirInstructionByte) {
    struct Case {
        const char* line;
        const char* recorded;
        int byte;
    };
    const std::vector<Case> cases = {
        {"LCD_Mode 1, 0", "LCD_Mode 1, 0", 6},         {"LCD_Mode 0, 1", "LCD_Mode 0, 1", 5},
        {"LCD_Control 1, 1, 1", "LCD_Control 1, 1, 1", 15}, {"LCD_Control 0,0,0", "LCD_Control 0, 0, 0", 8},
        {"LCD_Control 1,0,0", "LCD_Control 1, 0, 0", 12}, {"LCD_Shift 0, 0", "LCD_Shift 0, 0", 16},
        {"LCD_Shift 1, 1", "LCD_Shift 1, 1", 28},
        {"LCD_Clear", "LCD_Clear", 1},                  {"LCD_Home", "LCD_Home", 2},
    };
    Strings lines = {"PIC 16F877"};
    for (const Case& c : cases) lines.push_back(c.line);
    replay(lines);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        const int line = static_cast<int>(i) + 1;
        EXPECT_EQ(text(line), std::string("     ") + cases[i].recorded);
        EXPECT_EQ(rowsOf(line), Concat({"MOVLW  " + std::to_string(cases[i].byte)}, CallRows("LCD_WRITE")));
    }
}

// A flag other than 1 or 0, a missing one or one too many is named, and the
// line is kept as typed and refused; so is anything after LCD_Clear or
// LCD_Home, which take no flags.
TEST_F(Lcd, ControlStatementsNameAnUnreadableFlag) {
    struct Case {
        const char* line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"LCD_Shift display, right", "Shift must be 1 or 0: display"},
        {"LCD_Control 1,0", "Cursor blink is missing."},
        {"LCD_Mode 1, 0, 1", "Nothing may follow the move display: 1"},
        {"LCD_Mode 2, 0", "Cursor direction must be 1 or 0: 2"},
        {"LCD_Shift 0, 01", "Direction must be 1 or 0: 01"},
        {"LCD_Clear 5", "Nothing may follow LCD_Clear: 5"},
        {"LCD_Home 1, 0", "Nothing may follow LCD_Home: 1, 0"},
    };
    Strings lines = {"PIC 16F877"};
    for (const Case& c : cases) lines.push_back(c.line);
    replay(lines);
    Strings want;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        const int line = static_cast<int>(i) + 1;
        EXPECT_EQ(text(line), std::string("     ") + cases[i].line + "      <<< Error in Basic line.");
        EXPECT_EQ(rowsOf(line), Strings{std::string("; Error in Basic line :      ") + cases[i].line});
        want.push_back(std::string(cases[i].line) + "  > " + cases[i].message);
    }
    EXPECT_EQ(errors(), want);
}

// ---- Print ----

struct PrintTest : Lcd {
    void SetUp() override {
        Lcd::SetUp();
        replay({"PIC 16F877", "BYTE Small, Key, Col", "SBYTE Neg", "WORD Count", "SWORD Minus", "REAL Temp"});
    }
    PrintForm form() {
        auto f = NewPrintForm(ws);
        return std::move(*f);
    }
};

TEST_F(PrintTest, TextRowsCarryTheBankMarkButTheLastCall) {
    replay({"Print \"Hi\""});
    EXPECT_EQ(text(1), "     Print \"Hi\"");
    EXPECT_EQ(rowsOf(1), (Strings{"MOVLW  72;*", "PAGESEL (CHAR_OUT);*", "CALL   CHAR_OUT;*", "MOVLW  105;*",
                                "PAGESEL (CHAR_OUT)", "CALL   CHAR_OUT"}));
}

TEST_F(PrintTest, TextLengthsAndCharacterCodes) {
    const std::string text160(160, 'x');
    replay({"Print \"\"", "Print \"" + text160 + "\"", "Print \"" + text160 + "y\"", "Print CHR(31)",
            "Print CHR(32)", "Print CHR(127)", "Print CHR($41)", "Print \"a\xE9z\""});
    EXPECT_EQ(rowsOf(1), Strings{";"});
    EXPECT_EQ(rowsOf(2).size(), 480u);
    // The whole text stays in the line, which is marked.
    EXPECT_EQ(text(3), "     Print \"" + text160 + "y\"      <<< Error in Basic line.");
    EXPECT_EQ(ws.ProgramLines[3].Op1, "\"" + text160 + "y\"");
    EXPECT_EQ(text(4), "     Print CHR(31)      <<< Error in Basic line.");
    EXPECT_EQ(rowsOf(5), Concat({"MOVLW  32"}, CallRows("CHAR_OUT")));
    EXPECT_EQ(rowsOf(6), Concat({"MOVLW  127"}, CallRows("CHAR_OUT")));
    EXPECT_EQ(rowsOf(7), Concat({"MOVLW  0X41"}, CallRows("CHAR_OUT")));
    EXPECT_EQ(text(8), "     Print \"a\xE9z\"      <<< Error in Basic line.");
    const Strings e = errors();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_NE(e[0].find("> String length must be 0..160"), std::string::npos);
    EXPECT_NE(e[1].find("> Number out of range."), std::string::npos);
    EXPECT_NE(e[2].find("> Character 233 cannot be printed"), std::string::npos);
}

TEST_F(PrintTest, DialogChecksOfCodeAndPosition) {
    struct Case {
        PrintSource source;
        const char* chr;
        const char* x;
        const char* y;
        const char* message;
    };
    for (const Case& c : {Case{PrintSource::ChrNum, "x", "0", "0", "Must be a number."},
                          Case{PrintSource::ChrNum, "128", "0", "0", "Number out of range."},
                          Case{PrintSource::Text, "", "39", "1", ""}, Case{PrintSource::Text, "", "40", "0", "Number out of range"},
                          Case{PrintSource::Text, "", "0", "2", "Number out of range"},
                          Case{PrintSource::Text, "", "", "0", "Must be a number."},
                          Case{PrintSource::Var, "", "0", "0", "No variable is chosen."}}) {
        PrintForm f = form();
        f.source = c.source;
        f.txtChrNum = c.chr;
        f.printAt = true;
        f.txtXnum = c.x;
        f.txtYnum = c.y;
        EXPECT_EQ(f.paramMessage(), c.message) << c.chr << " " << c.x << " " << c.y;
    }
}

TEST_F(PrintTest, VariablesGoToTheirOutputRoutine) {
    replay({"Print Small", "Print Neg", "Print Count", "Print count_l", "Print Minus, Col, 1", "Print CHR(Key), 5, 0"});
    EXPECT_EQ(rowsOf(1), Concat({"MOVF   SMALL, W", "MOVWF  AUX1_L"}, CallRows("VAR_BYTE_OUT")));
    EXPECT_EQ(rowsOf(2), Concat({"MOVF   NEG, W", "MOVWF  AUX1_L"}, CallRows("VAR_SBYTE_OUT")));
    EXPECT_EQ(rowsOf(3), Concat({"MOVF   COUNT_H, W", "MOVWF  AUX1_H", "MOVF   COUNT_L, W", "MOVWF  AUX1_L"},
                              CallRows("VAR_WORD_OUT")));
    EXPECT_EQ(text(4), "     Print Count_L");
    EXPECT_EQ(rowsOf(4), Concat({"MOVF   COUNT_L, W", "MOVWF  AUX1_L"}, CallRows("VAR_BYTE_OUT")));
    EXPECT_EQ(rowsOf(5), Concat(Concat({"MOVF   COL, W", "MOVWF  AUX1_L", "MOVLW  1", "MOVWF  AUX1_H"},
                                     CallRows("LCD_PRINTAT")),
                              Concat({"MOVF   MINUS_H, W", "MOVWF  AUX1_H", "MOVF   MINUS_L, W", "MOVWF  AUX1_L"},
                                     CallRows("VAR_SWORD_OUT"))));
    EXPECT_EQ(rowsOf(6), Concat(Concat({"MOVLW  5", "MOVWF  AUX1_L", "MOVLW  0", "MOVWF  AUX1_H"}, CallRows("LCD_PRINTAT")),
                              Concat({"MOVF   KEY, W"}, CallRows("CHAR_OUT"))));
    EXPECT_EQ(errors(), Strings{});
}

TEST_F(PrintTest, RealRowsAndTheirCompilerVariablesWithoutLcdConfig) {
    replay({"Print temp, 3, 2, 0, 1"});
    EXPECT_EQ(text(1), "     Print Temp, 3, 2, 0, 1");
    EXPECT_EQ(rowsOf(1), Concat(Concat({"MOVLW  0", "MOVWF  AUX1_L", "MOVLW  1", "MOVWF  AUX1_H"}, CallRows("LCD_PRINTAT")),
                              Concat({"MOVF   TEMP1, W", "MOVWF  AUX1_H", "MOVF   TEMP2, W", "MOVWF  AUX1_L",
                                      "MOVF   TEMP3, W", "MOVWF  AUX2_H", "MOVF   TEMP4, W", "MOVWF  AUX2_L",
                                      "MOVLW  3", "MOVWF  S0", "MOVLW  2", "MOVWF  AUX3_L"},
                                     CallRows("VAR_REAL_OUT"))));
    // Without LCD_Config the routine still has its working bytes.
    ScanRuntimeUsage(ws);
    bool aux3l = false, s0 = false;
    for (int i = 1; i <= ws.CompilerVarCount; ++i) {
        aux3l = aux3l || ws.CompilerVars[i].Key == "AUX3_L";
        s0 = s0 || ws.CompilerVars[i].Key == "S0";
    }
    EXPECT_TRUE(aux3l);
    EXPECT_TRUE(s0);
}

TEST_F(PrintTest, LoaderKeepsQuotedCommasAndBlanks) {
    replay({"Print \"A, B\", 5, 1", "Print \"  two  \"", "Print CHR(Key)"});
    EXPECT_EQ(text(1), "     Print \"A, B\", 5, 1");
    EXPECT_EQ(text(2), "     Print \"  two  \"");
    EXPECT_EQ(rowsOf(2).front(), "MOVLW  32;*");
    EXPECT_EQ(text(3), "     Print CHR(Key)");
    EXPECT_EQ(errors(), Strings{});
}

TEST_F(PrintTest, UnreadOperandsAreReportedAndKeptAsTyped) {
    const Strings bad = {"Print Undeclared", "Print chr(65)", "Print Count, 5", "Print Temp, 9, 2",
                         "Print \"x\", 1, 2, 3", "Print \"open", "Print"};
    Strings lines = bad;
    replay(lines);
    ASSERT_EQ(ws.LineCount, static_cast<int>(bad.size()));
    for (size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i]);
        const int line = static_cast<int>(i) + 1;
        EXPECT_EQ(ws.ProgramLines[line].Kind, "Print");
        EXPECT_NE(text(line).find("<<< Error in Basic line."), std::string::npos);
        EXPECT_EQ(rowsOf(line).size(), 1u);
    }
    EXPECT_EQ(text(1), "     Print Undeclared      <<< Error in Basic line.");
    EXPECT_EQ(text(2), "     Print chr(65)      <<< Error in Basic line.");
    // Each message names the item that was not read.
    EXPECT_EQ(errors(),
              (Strings{"Print Undeclared  > What to print must be a quoted text, a variable or CHR( ): Undeclared",
                       "Print chr(65)  > What to print must be a quoted text, a variable or CHR( ): chr(65)",
                       "Print Count, 5  > Line Y is missing.",
                       "Print Temp, 9, 2  > Number of digits before the point must be 0..7: 9",
                       "Print \"x\", 1, 2, 3  > Nothing may follow the line Y: 3",
                       "Print \"open  > What to print must be a quoted text, a variable or CHR( ): \"open",
                       "Print  > What to print is missing."}));
}

TEST_F(PrintTest, UnreadItemsNamedOneByOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Print CHR(Nosuch)", "CHR( ) must be a number or an 8-bit variable: Nosuch"},
        {"Print Temp, 3", "Number of digits after the point is missing."},
        {"Print Temp, 3, x", "Number of digits after the point must be 0..7: x"},
        {"Print Small, , 1", "Column X is missing."},
        {"Print Small, Nosuch, 1", "Column X must be a number or an 8-bit variable: Nosuch"},
        {"Print Small, 1, Temp", "Line Y must be a number or an 8-bit variable: Temp"},
        // A comma that ends the line, wherever the quote marks stand.
        {"Print \"a\"b\",", "Nothing may follow the text, not even a comma."},
        {"Print \"a\",\",", "Nothing may follow the text, not even a comma."},
        {"Print \"a\"\" ,", "Nothing may follow the text, not even a comma."},
    };
    Strings lines, want;
    for (const auto& [line, message] : cases) {
        lines.push_back(line);
        want.push_back(line + "  > " + message);
    }
    replay(lines);
    EXPECT_EQ(errors(), want);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(text(static_cast<int>(i) + 1), "     " + cases[i].first + "      <<< Error in Basic line.");
}

// Edit Line shows the fault as the dialog opens; an OK without a new choice
// keeps the line as it was, refused again, never compiled as something else.
TEST_F(PrintTest, EditLineOfAnUnreadLineKeepsItRefused) {
    replay({"Print Nosuch, 5, 1"});
    ws.BasicListIndex = ws.CurrentLine = 1;
    EditSession e = EditLine(ws, StandardStatements());
    ASSERT_TRUE(e);
    ShowHeldFaults(ws, *e.form);
    ASSERT_EQ(ui.messages.size(), 1u);
    e.statement->ok(ws, *e.form);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "What to print must be a quoted text, a variable or CHR( ): Nosuch");
    EXPECT_EQ(text(1), "     Print Nosuch, 5, 1      <<< Error in Basic line.");
    EXPECT_EQ(rowsOf(1), Strings{"; Error in Basic line :      Print Nosuch, 5, 1"});
}

TEST_F(PrintTest, ControlCharactersAreRefusedBeforeAnythingIsRecorded) {
    for (const char* t : {"one\rtwo", "line\nPrint \"x\"", "tab\there"}) {
        PrintForm f = form();
        f.txtText = t;
        ok("Print", f);
        EXPECT_EQ(ws.LineCount, 0);
        ws.MainTag = "EDIT";
        ok("Print", f);
        ws.MainTag = "";
    }
    EXPECT_EQ(ui.editorText, "");
    ASSERT_EQ(ui.messages.size(), 6u);
    EXPECT_EQ(ui.messages[0].title, "Error detected");
    EXPECT_NE(ui.messages[0].text.find("line breaks"), std::string::npos);
}

TEST_F(PrintTest, EditorModeTypesTheWholeOperand) {
    PrintForm f = form();
    f.txtText = std::string(161, 'z');
    ws.MainTag = "EDIT";
    ok("Print", f);
    EXPECT_EQ(ui.editorText, "Print \"" + std::string(161, 'z') + "\"\r\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintTest, ListsAndPreview) {
    PrintForm f = form();
    EXPECT_EQ(f.varItems, (Strings{"Col", "Count", "Count_H", "Count_L", "Key", "Minus", "Minus_H", "Minus_L", "Neg",
                                   "Small", "Temp"}));
    EXPECT_EQ(f.chrVarItems, (Strings{"Col", "Count_H", "Count_L", "Key", "Minus_H", "Minus_L", "Neg", "Small",
                                      "Temp1", "Temp2", "Temp3", "Temp4"}));
    struct Case {
        int left, right;
        const char* shown;
    };
    for (const Case& c : {Case{0, 5, "-1.23456789e+14"}, Case{3, 0, "-1e+14"}, Case{3, 2, "-001.12"},
                          Case{1, 7, "-1.1234567"}}) {
        f.cmbLeft = c.left;
        f.cmbRight = c.right;
        EXPECT_EQ(f.preview(), c.shown);
    }
}

}  // namespace

namespace {

TEST_F(PrintTest, EditLineLoadsTheRecordedChoices) {
    replay({"Print Temp, 3, 2, Col, 1", "LCD_Config 1, 0, 1, 0, 0, 0, 1, C, 4, C, 5, D, 7, D"});
    ws.BasicListIndex = ws.CurrentLine = 1;
    EditSession e = EditLine(ws, StandardStatements());
    ASSERT_TRUE(e);
    const auto& p = static_cast<const PrintForm&>(*e.form);
    EXPECT_EQ(p.source, PrintSource::Var);
    EXPECT_EQ(p.chosenVar(), "Temp");
    EXPECT_EQ(p.cmbLeft, 3);
    EXPECT_EQ(p.cmbRight, 2);
    EXPECT_TRUE(p.printAt && p.xVar && !p.yVar);
    EXPECT_EQ(p.paramText(), "Temp, 3, 2, Col, 1");
    CancelStatement(ws);

    ws.BasicListIndex = ws.CurrentLine = 2;
    e = EditLine(ws, StandardStatements());
    ASSERT_TRUE(e);
    const auto& c = static_cast<const LcdConfigForm&>(*e.form);
    EXPECT_EQ(c.BuildLCDConfigText(), "1, 0, 1, 0, 0, 0, 1, C, 4, C, 5, D, 7, D");
    EXPECT_EQ(c.portOption, (std::array<int, 3>{3, 3, 4}));
    EXPECT_EQ(c.pinOption, (std::array<int, 3>{5, 6, 8}));
    EXPECT_EQ(c.dataPortOption, 4);
    CancelStatement(ws);
}

}  // namespace

namespace {

TEST_F(PrintTest, AFaultyPositionKeepsTheWholeOperand) {
    replay({"Print \"a\",40,0", "Print Small, 0, 2", "Print Small, 39, 1"});
    EXPECT_EQ(text(1), "     Print \"a\",40,0      <<< Error in Basic line.");
    EXPECT_EQ(text(2), "     Print Small, 0, 2      <<< Error in Basic line.");
    EXPECT_EQ(text(3), "     Print Small, 39, 1");
    EXPECT_EQ(errors(), (Strings{"Print \"a\",40,0  > Number out of range", "Print Small, 0, 2  > Number out of range"}));
}

}  // namespace
