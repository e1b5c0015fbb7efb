// EEPROM_Read and EEPROM_Write: the address range and caption that follow
// the device's EEPROM size, the number literals, the loaders, the recorded
// lines and rows, and the faults in every mode.
#include <gtest/gtest.h>

#include "core/device_database.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/comm_display_memory/eeprom_statements.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

const Statement& Read() { return ByKeyword("EEPROM_READ"); }
const Statement& Write() { return ByKeyword("EEPROM_WRITE"); }

struct EepromFixture : StatementTest {
    void SetUp() override { device("16F877"); }
    void device(const char* pic) {
        newProgram(pic);
        DeclareVariable(ws, "x", "BYTE");
        DeclareVariable(ws, "Count", "BYTE");
        DeclareVariable(ws, "w", "WORD");
    }
    EepromForm loaded(const Statement& st, const std::string& operands) {
        auto f = st.newForm(ws);
        st.load(ws, *f, operands);
        return static_cast<EepromForm&>(*f);
    }
    // Replays one line as a project file does; returns the batch messages.
    Strings replay(const Statement& st, const std::string& line, const std::string& operands) {
        const int before = ws.BatchErrorCount;
        ws.BatchMode = true;
        ws.TrimmedLine = line;
        Enter(ws, st, operands);
        ws.BatchMode = false;
        return BatchErrors(ws, before + 1);
    }
};

// The caption and the number range follow EEPROMSize; a variable address is
// never compared with it.
TEST_F(EepromFixture, CaptionAndRangeFollowTheDevice) {
    struct Case {
        const char* pic;
        const char* caption;
        const char* last;      // the last address that passes, "" for none
        const char* firstOut;  // the first that fails
    };
    const std::vector<Case> cases = {
        {"16F877", "Number (0..255)", "255", "256"},
        {"16F628", "Number (0..127)", "127", "128"},
        {"16F84", "Number (0..63)", "63", "64"},
        {"16F73", "Number (0..-1)", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pic);
        device(c.pic);
        for (const Statement* st : {&Read(), &Write()}) {
            auto f = st->newForm(ws);
            EXPECT_EQ(static_cast<EepromForm&>(*f).addressCaption(), c.caption);
        }
        if (*c.last) {
            EXPECT_FALSE(loaded(Read(), std::string(c.last) + ",x").evaluate().paramError);
            EXPECT_FALSE(loaded(Write(), std::string(c.last) + ",1").evaluate().paramError);
        }
        EXPECT_TRUE(loaded(Read(), std::string(c.firstOut) + ",x").evaluate().paramError);
        EXPECT_TRUE(loaded(Write(), std::string(c.firstOut) + ",1").evaluate().paramError);
        EXPECT_FALSE(loaded(Read(), "Count,x").evaluate().paramError);  // a variable passes, even without EEPROM
    }
}

TEST_F(EepromFixture, AddressNumberLiterals) {
    struct Case {
        const char* typed;
        const char* literal;  // "" when it fails
    };
    const std::vector<Case> cases = {
        {"255", "255"}, {"$FF", "0xFF"}, {"$ff", "0xFF"}, {"%11111111", "B'11111111'"}, {"007", "007"},
        {"256", ""},    {"-1", ""},      {"+5", ""},      {"1 0", ""},                   {"$", ""},
        {"%", ""},      {"%102", ""},    {"$G1", ""},     {"", ""},                      {"99999999999", ""},
    };
    for (const Case& c : cases) {
        // As the dialog's text box holds it (a blank included).
        auto f = Read().newForm(ws);
        auto& form = static_cast<EepromForm&>(*f);
        form.txtNum = c.typed;
        form.second = 0;
        const EepromForm::Evaluation e = form.evaluate();
        EXPECT_EQ(e.paramError, !*c.literal) << c.typed;
        if (*c.literal) { EXPECT_EQ(e.addressLiteral, c.literal) << c.typed; }
    }
    // "256" keeps its literal although it is out of range.
    auto f = Read().newForm(ws);
    static_cast<EepromForm&>(*f).txtNum = "256";
    EXPECT_EQ(static_cast<EepromForm&>(*f).evaluate().addressLiteral, "256");
}

TEST_F(EepromFixture, DataRange) {
    for (const auto& [data, fails] : std::vector<std::pair<const char*, bool>>{
             {"255", false}, {"0", false}, {"256", true}, {"$100", true}, {"-1", true}, {"", true}}) {
        auto f = Write().newForm(ws);
        auto& form = static_cast<EepromForm&>(*f);
        form.txtNum = "3";
        form.txtNum2 = data;
        EXPECT_EQ(form.evaluate().paramError, fails) << data;
    }
}

TEST_F(EepromFixture, RowsOnOneAndSeveralPages) {
    Enter(ws, Read(), "10,x");
    EXPECT_EQ(line(1).Kind, "EEPROM_Read");
    EXPECT_EQ(line(1).Text, "     EEPROM_Read 10, x");
    EXPECT_EQ(line(1).Op1, "10, x");
    EXPECT_EQ(line(1).Op2 + line(1).Op3 + line(1).Op4, "");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVLW  10", "PAGESEL (EEPROM_READ)", "CALL   EEPROM_READ", "MOVWF  X"}));

    device("16F84");  // one program page: no PAGESEL
    Enter(ws, Read(), "10,x");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVLW  10", "CALL   EEPROM_READ", "MOVWF  X"}));

    device("16F877");
    Enter(ws, Write(), "3,Count");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVF   COUNT ,W", "MOVWF  AUX1_L", "MOVLW  3", "PAGESEL (EEPROM_WRITE)",
                                     "CALL   EEPROM_WRITE"}));
    device("16F877");
    Enter(ws, Write(), "$0a,0");
    EXPECT_EQ(line(1).Text, "     EEPROM_Write $0a, 0");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVLW  0", "MOVWF  AUX1_L", "MOVLW  0X0A", "PAGESEL (EEPROM_WRITE)",
                                     "CALL   EEPROM_WRITE"}));
    device("16F877");
    Enter(ws, Read(), "count,w_h");
    EXPECT_EQ(line(1).Text, "     EEPROM_Read Count, w_H");
    EXPECT_EQ(RowTexts(ws), (Strings{"MOVF   COUNT ,W", "PAGESEL (EEPROM_READ)", "CALL   EEPROM_READ", "MOVWF  W_H"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(EepromFixture, LoaderCases) {
    struct Case {
        const Statement* st;
        const char* operands;
        const char* op1;  // as the line records it
        bool fault;
    };
    const std::vector<Case> cases = {
        {&Read(), "5,count", "5, Count", false},
        {&Read(), "5,w", "5, w", true},  // a WORD is listed as w_L and w_H only
        {&Read(), "5,w_H", "5, w_H", false},
        {&Read(), "x,Count,z", "x, Count", false},
        {&Read(), ",Count", ", Count", true},
        {&Read(), "5", "5, ", true},
        {&Read(), "300,x", "300, x", true},
        {&Write(), "Count,300", "Count, 300", true},
        {&Write(), "300,7", "300, 7", true},
        {&Write(), "x,Count", "x, Count", false},
        {&Write(), "x,nosuch", "x, nosuch", true},
        {&Write(), "$ff,%1", "$ff, %1", false},
    };
    for (const Case& c : cases) {
        const EepromForm f = loaded(*c.st, c.operands);
        const EepromForm::Evaluation e = f.evaluate();
        EXPECT_EQ(e.paramText, c.op1) << c.operands;
        EXPECT_EQ(e.paramError, c.fault) << c.operands;
    }
    // Where each operand went.
    const EepromForm a = loaded(Write(), "Count,300");
    EXPECT_TRUE(a.addressNumber);
    EXPECT_EQ(a.txtNum, "Count");
    EXPECT_TRUE(a.dataNumber);
    EXPECT_EQ(a.txtNum2, "300");
    const EepromForm b = loaded(Read(), "count,x");
    EXPECT_FALSE(b.addressNumber);
    EXPECT_EQ(b.item(b.address), "Count");
    EXPECT_TRUE(b.combo1Enabled());
    EXPECT_FALSE(b.txtNumEnabled());
}

// A faulty line is recorded with its operands as typed, reported once, and
// marked; no row but the error row.
TEST_F(EepromFixture, FaultsRecordReportAndMark) {
    struct Case {
        const Statement* st;
        const char* operands;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {&Read(), "5", "EEPROM_Read 5, ", "Destination is missing."},
        {&Write(), "300,7", "EEPROM_Write 300, 7", "Address must be a number 0..255 or an 8-bit variable: 300"},
        // A destination that names no variable is kept as typed, not dropped.
        {&Read(), "5,nosuch", "EEPROM_Read 5, nosuch", "Destination must be an 8-bit variable: nosuch"},
        {&Read(), "-1,nosuch", "EEPROM_Read -1, nosuch", "Address must be a number 0..255 or an 8-bit variable: -1"},
    };
    for (const Case& c : cases) {
        device("16F877");
        const Strings m = replay(*c.st, c.text, c.operands);
        EXPECT_EQ(m, Strings{std::string(c.text) + "  > " + c.message});
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Text, std::string("     ") + c.text + "      <<< Error in Basic line.");
        EXPECT_EQ(RowTexts(ws), Strings{std::string("; Error in Basic line :      ") + c.text});
    }
    // Interactively: one message box, three beeps.
    device("16F877");
    Enter(ws, Write(), "1,x");
    Enter(ws, Read(), ",");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Error detected");
    EXPECT_EQ(ui.messages[0].text, "Address is missing.");
}

// Read from a program, a line with an item the loader cannot use is kept as
// typed, blanks included, and the message names that item.
TEST_F(EepromFixture, UnreadItemIsNamedAndTheLineKeptAsTyped) {
    struct Case {
        const char* pic;
        const char* line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"16F877", "EEPROM_Read ,Count", "Address is missing."},
        {"16F877", "EEPROM_Read 5,  w", "Destination must be an 8-bit variable: w"},
        {"16F877", "EEPROM_Read 5, x, y", "Nothing may follow the destination: y"},
        {"16F877", "EEPROM_Write Count, 300", "Data must be a number 0..255 or an 8-bit variable: 300"},
        {"16F877", "EEPROM_Write 1", "Data is missing."},
        {"16F877", "EEPROM_Write 1,2,", "Nothing may follow the data, not even a comma."},
        {"16F84", "EEPROM_Read 64,x", "Address must be a number 0..63 or an 8-bit variable: 64"},
        {"16F73", "EEPROM_Write 0, 1", "Address must be an 8-bit variable (the device has no data EEPROM): 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        NewProgram(ws);
        ASSERT_EQ(ReplayProjectText(ws, {std::string("PIC ") + c.pic, "BYTE x, Count", "WORD w", c.line}), "");
        ws.BatchMode = false;
        ASSERT_EQ(ws.LineCount, 1);
        EXPECT_EQ(line(1).Text, std::string("     ") + c.line + "      <<< Error in Basic line.");
        ASSERT_EQ(ws.BatchErrorCount, 1);
        EXPECT_EQ(ws.BatchErrorLines[1], std::string(c.line) + "  > " + c.message);
        EXPECT_EQ(RowTexts(ws), Strings{std::string("; Error in Basic line :      ") + c.line});
    }
}

// In an include file a faulty operand is reported instead of emitting a load
// row with an empty or stale literal.
TEST_F(EepromFixture, IncludeModeReportsFaultsAndEmitsNothing) {
    ws.BatchMode = true;
    ws.IncludeMode = true;
    ws.TrimmedLine = "INCLUDE lib.bsc";
    struct Case {
        const Statement* st;
        const char* operands;
        const char* message;
    };
    const std::vector<Case> cases = {
        {&Read(), "%102,x", "Address must be a number 0..255 or an 8-bit variable: %102"},
        {&Read(), "5,nosuch", "Destination must be an 8-bit variable: nosuch"},
        {&Write(), "$,7", "Address must be a number 0..255 or an 8-bit variable: $"},
        {&Write(), "5,256", "Data must be a number 0..255 or an 8-bit variable: 256"},
        {&Write(), "999,1", "Address must be a number 0..255 or an 8-bit variable: 999"},
    };
    for (const Case& c : cases) {
        const int before = ws.BatchErrorCount;
        Enter(ws, *c.st, c.operands);
        ASSERT_EQ(ws.BatchErrorCount, before + 1) << c.operands;
        EXPECT_EQ(ws.BatchErrorLines[static_cast<size_t>(ws.BatchErrorCount)],
                  std::string("INCLUDE lib.bsc  > ") + c.message);
    }
    EXPECT_EQ(ws.LineCount, 0);
    for (const std::string& row : RowTexts(ws)) EXPECT_EQ(row.find("EEPROM"), std::string::npos) << row;
    // A sound line still emits its rows, and records nothing.
    const int rows = ws.AsmRowCount;
    Enter(ws, Read(), "1,x");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, rows + 4);
}

TEST_F(EepromFixture, TextEditorModeTypesTheLineUnchecked) {
    ws.MainTag = "EDIT";
    Enter(ws, Read(), "10,x");
    Enter(ws, Write(), "300,nosuch");
    EXPECT_EQ(ui.editorText, "EEPROM_Read 10, x\r\nEEPROM_Write 300, nosuch\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
