// Mem_Init, Mem_Read and Mem_Write: the address literals and their bytes,
// the exact rows, the variable lists, the loader and the faults.
#include <gtest/gtest.h>

#include "core/device_database.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/comm_display_memory/memory_statements.h"
#include "support/declare_variables.h"
#include "support/temp_folder.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

const Statement& MemRead() { return ByKeyword("MEM_READ"); }
const Statement& MemWrite() { return ByKeyword("MEM_WRITE"); }

// The parameter is a copy, so the caller's rows stay as they were. It lets expected rows be
// written with names as declared: "MOVWF  x" becomes "MOVWF  X", the case in which the listing's
// rows are compared.
Strings Upper(Strings rows) {
    for (std::string& r : rows) r = UpperCase(r);
    return rows;
}

const Strings kAddressTail = {"MOVWF  PORTD", "BSF    PORTB, 5", "BCF    PORTB, 5"};

// Builds the eight rows that put an address on the bus: the high byte goes out on port D and is
// latched by a pulse on PORTB bit 4, then the low byte with a pulse on bit 5. The caller passes
// the two complete load instructions, since these depend on how the address was given.
Strings AddressRows(const std::string& high, const std::string& low) {
    return {high, "MOVWF  PORTD", "BSF    PORTB, 4", "BCF    PORTB, 4", low, "MOVWF  PORTD", "BSF    PORTB, 5",
            "BCF    PORTB, 5"};
}

struct MemFixture : StatementTest {
    void SetUp() override { fresh("16F877"); }
    // Tests call this again halfway through to start an empty program, so that line(1) and the row
    // indexes count from the beginning once more. The names cover the cases needed below: BYTE for
    // data, WORD and SWORD for addresses, and mixed case in Addr to show that lookup ignores case.
    void fresh(const char* pic) {
        newProgram(pic);
        DeclareVariable(ws, "x", "BYTE");
        DeclareVariable(ws, "y", "BYTE");
        DeclareVariable(ws, "b", "BYTE");
        DeclareVariable(ws, "Addr", "WORD");
        DeclareVariable(ws, "s", "SWORD");
    }
    // Runs one line the way a batch read does: load the form from text, then confirm it with ok.
    // The result holds just the faults this call added, because the error count is taken first and
    // messages are numbered from 1, which makes before + 1 the first new one.
    Strings replay(const Statement& st, const std::string& text, const std::string& operands) {
        const int before = ws.BatchErrorCount;
        ws.BatchMode = true;
        ws.TrimmedLine = text;
        auto form = st.newForm(ws);
        LoadFromText(ws, st, *form, operands, text);
        st.ok(ws, *form);
        ws.BatchMode = false;
        return BatchErrors(ws, before + 1);
    }
};

TEST_F(MemFixture, ReadRowsExactly) {
    Enter(ws, MemRead(), "100,x");
    EXPECT_EQ(line(1).Kind, "Mem_Read");
    EXPECT_EQ(line(1).Text, "     Mem_Read 100, x");
    EXPECT_EQ(line(1).Op1, "100, x");
    // Joining the three fields checks in one step that all of them are empty; both operands are
    // kept together in Op1.
    EXPECT_EQ(line(1).Op2 + line(1).Op3 + line(1).Op4, "");
    // Fifteen rows: eight send the address, seven do the read. Setting TRISD to 0xFF turns port D
    // into inputs before PORTB bit 7 goes low, and PORTD is copied while that bit is still low.
    // The last row makes port D an output again, which the next address needs.
    EXPECT_EQ(RowTexts(ws),
              Upper({"MOVLW  0", "MOVWF  PORTD", "BSF    PORTB, 4", "BCF    PORTB, 4", "MOVLW  100", "MOVWF  PORTD",
                     "BSF    PORTB, 5", "BCF    PORTB, 5", "MOVLW  0xFF", "MOVWF  TRISD", "BCF    PORTB, 7",
                     "MOVF   PORTD, W", "MOVWF  x", "BSF    PORTB, 7", "CLRF   TRISD"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MemFixture, AddressLiteralsAndTheirBytes) {
    struct Case {
        const char* typed;
        const char* high;
        const char* low;
    };
    // Above 255 both bytes are written in hex, the low one padded to two digits and the high one
    // not: 300 is 0x12C, giving 0x1 and 0x2C. Up to 255 the high byte is a plain 0 and the low
    // byte keeps the notation typed, so %101 gives B'101' and 255 stays decimal.
    const std::vector<Case> cases = {
        {"300", "0x1", "0x2C"},   {"$1234", "0x12", "0x34"}, {"4096", "0x10", "0x00"}, {"32767", "0x7F", "0xFF"},
        {"256", "0x1", "0x00"},   {"255", "0", "255"},       {"$7f", "0", "0x7F"},      {"%101", "0", "B'101'"},
        {"0", "0", "0"},
    };
    for (const Case& c : cases) {
        fresh("16F877");
        Enter(ws, MemRead(), std::string(c.typed) + ",x");
        const Strings rows = RowTexts(ws);
        // Must stop the test on failure, as rows 0 and 4 are indexed next. Those two rows load the
        // high and the low address byte.
        ASSERT_EQ(rows.size(), 15u) << c.typed;
        EXPECT_EQ(rows[0], UpperCase(std::string("MOVLW  ") + c.high)) << c.typed;
        EXPECT_EQ(rows[4], UpperCase(std::string("MOVLW  ") + c.low)) << c.typed;
        // The recorded operand keeps the literal as typed; only the generated rows convert it.
        EXPECT_EQ(line(1).Op1, std::string(c.typed) + ", x");
    }
}

TEST_F(MemFixture, AddressFaults) {
    // The upper limit is 32767, or 0x7FFF, so 32768 and $8000 test the same first bad value in two
    // notations. The others are a sign, a fraction, a prefix without digits, a digit outside its
    // base, a leading blank, an empty box and a number too large for 32 bits.
    for (const char* typed : {"32768", "$8000", "-1", "1.5", "%", "$", "%102", "$1G", " 100", "", "99999999999"}) {
        auto f = MemRead().newForm(ws);
        auto& form = static_cast<MemForm&>(*f);
        form.txtNum = typed;  // as the number box holds it, blanks included
        // Selects a valid list entry, so the address is the only thing that can be wrong. The
        // control case after the loop uses the same entry with 32767 and must pass.
        form.variable = 0;
        EXPECT_TRUE(form.evaluate().paramError) << '"' << typed << '"';
    }
    auto f = MemRead().newForm(ws);
    auto& form = static_cast<MemForm&>(*f);
    form.txtNum = "32767";
    form.variable = 0;
    EXPECT_FALSE(form.evaluate().paramError);
}

TEST_F(MemFixture, VariableAddressAndWriteRows) {
    Enter(ws, MemRead(), "addr,y");
    EXPECT_EQ(line(1).Text, "     Mem_Read Addr, y");
    const Strings read = RowTexts(ws);
    // A variable address changes only the two load rows, MOVF from the _H and _L halves in place
    // of MOVLW; they stay at positions 0 and 4.
    EXPECT_EQ(read[0], "MOVF   ADDR_H, W");
    EXPECT_EQ(read[4], "MOVF   ADDR_L, W");

    fresh("16F877");
    Enter(ws, MemWrite(), "4096,y");
    // A write takes 13 rows: one to make port D an output, eight for the address, four for the
    // data. The data byte is loaded after the address because both pass through W and port D.
    // PORTB bit 6 then goes low and high again to strobe the write.
    Strings want = {"CLRF   TRISD"};
    for (const std::string& r : AddressRows("MOVLW  0X10", "MOVLW  0X00")) want.push_back(r);
    for (const char* r : {"MOVF   Y, W", "MOVWF  PORTD", "BCF    PORTB, 6", "BSF    PORTB, 6"}) want.push_back(r);
    EXPECT_EQ(RowTexts(ws), want);
    EXPECT_EQ(line(1).Kind, "Mem_Write");
    EXPECT_EQ(line(1).Text, "     Mem_Write 4096, y");

    // The same rows on every device with port D.
    fresh("16F874");
    Enter(ws, MemWrite(), "4096,y");
    EXPECT_EQ(RowTexts(ws), want);
}

// The bus is port D: a device without it refuses every external-memory line
// at its line, from text or from the dialog, and the compile fails.
TEST_F(MemFixture, DeviceWithoutPortDRefusesTheBus) {
    for (const char* pic : {"16F73", "16F76", "16F873", "16F876", "16F84"}) {
        SCOPED_TRACE(pic);
        NewProgram(ws);
        const std::string message = std::string("The ") + pic + " has no port D, which the external memory's bus uses.";
        // The empty result means the text was read to its end, not that its lines were good: the
        // three refusals show up in the error count and in the line texts.
        ASSERT_EQ(ReplayProjectText(ws, {std::string("PIC ") + pic, "BYTE x", "Mem_Init", "Mem_Read 5,x",
                                         "Mem_Write 7, x"}),
                  "");
        // With batch mode off, the dialog entry further down reports through ui.messages instead
        // of the batch error list.
        ws.BatchMode = false;
        EXPECT_EQ(Texts(ws), (Strings{"     Mem_Init      <<< Error in Basic line.",
                                      "     Mem_Read 5,x      <<< Error in Basic line.",
                                      "     Mem_Write 7, x      <<< Error in Basic line."}));
        EXPECT_EQ(ws.BatchErrorCount, 3);
        // Error lines are stored from index 1, so the loop runs from 1 up to and including the
        // count.
        for (int i = 1; i <= 3; ++i)
            EXPECT_NE(ws.BatchErrorLines[static_cast<size_t>(i)].find("  > " + message), std::string::npos);
        for (const std::string& row : RowTexts(ws)) EXPECT_EQ(row.find("TRISD"), std::string::npos) << row;
        // From the dialog as well.
        Enter(ws, MemWrite(), "4096,x");
        EXPECT_EQ(ui.messages.back().text, message);
        // The refused dialog line is still added, as the fourth line after the three replayed
        // ones, and carries the error mark.
        EXPECT_EQ(line(4).Text, "     Mem_Write 4096, x      <<< Error in Basic line.");
        // Compile && Check reads the lines again and fails.
        TempFolder folder;
        const CompileOutcome out = CompileAndCheck(ws, CompileServices{}, {folder.path()});
        EXPECT_TRUE(out.ran);
        EXPECT_FALSE(out.succeeded);
        // Reading the lines again must not add a second error mark to a line that already has one.
        EXPECT_EQ(line(1).Text, "     Mem_Init      <<< Error in Basic line.");
    }
    // The 40-pin devices keep their rows.
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, {"PIC 16F877", "BYTE x", "Mem_Init", "Mem_Read 5,x"}), "");
    EXPECT_EQ(ws.BatchErrorCount, 0);
    // Ten rows from Mem_Init plus fifteen from Mem_Read.
    EXPECT_EQ(RowTexts(ws).size(), 25u);
}

TEST_F(MemFixture, MemInitRowsAndTextEditorMode) {
    Enter(ws, ByKeyword("MEM_INIT"), "anything after the keyword");
    EXPECT_EQ(line(1).Kind, "Mem_Init");
    EXPECT_EQ(line(1).Text, "     Mem_Init");
    EXPECT_EQ(line(1).Op1, "");
    // The rows make port D and PORTB bits 4 to 7 outputs, then set the idle levels that the other
    // statements rely on: the latch bits 4 and 5 low, since they are pulsed high, and the strobe
    // bits 6 and 7 high, since they are pulsed low.
    EXPECT_EQ(RowTexts(ws),
              (Strings{"CLRF   TRISD", "BCF    TRISB, 4", "BCF    TRISB, 5", "BCF    TRISB, 6", "BCF    TRISB, 7",
                       "CLRF   PORTB", "BCF    PORTB, 4", "BCF    PORTB, 5", "BSF    PORTB, 7", "BSF    PORTB, 6"}));
    fresh("16F877");
    // In this mode statements are appended to the editor as text and nothing is compiled. Operands
    // are not checked either, so 1.5 and an undeclared name go through without a message.
    ws.MainTag = "EDIT";
    AddMemInit(ws);
    Enter(ws, MemRead(), "1.5,nosuch");
    EXPECT_EQ(ui.editorText, "Mem_Init\r\nMem_Read 1.5, nosuch\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MemFixture, VariableLists) {
    // Starts without the fixture's variables, so the lists hold just the names declared here.
    NewProgram(ws);
    DeclareVariable(ws, "w", "WORD");
    DeclareArray(ws, "B", "BYTE", 2);
    DeclareReal(ws, "r");
    DeclareVariable(ws, "Sw", "SWORD");
    auto f = MemRead().newForm(ws);
    const auto& form = static_cast<MemForm&>(*f);
    EXPECT_EQ(form.wordItems, (Strings{"Sw", "w"}));
    // Wider variables are offered byte by byte: a WORD or SWORD as _H and _L, a real as four
    // numbered bytes. The array bound 2 is the last index, which gives B0 to B2. The order ignores
    // case, so r1 comes before Sw_H.
    EXPECT_EQ(form.byteItems, (Strings{"B0", "B1", "B2", "r1", "r2", "r3", "r4", "Sw_H", "Sw_L", "w_H", "w_L"}));
    Enter(ws, MemRead(), "5,w_h");
    EXPECT_EQ(RowTexts(ws)[12], "MOVWF  W_H");
}

TEST_F(MemFixture, LoaderCases) {
    struct Case {
        const Statement* st;
        const char* text;      // the replayed line
        const char* operands;  // what the recogniser hands the loader
        const char* recorded;
        const char* message;  // the fault, "" for none
    };
    // A good line is rewritten with the keyword's own spelling, the declared names and one blank
    // after the comma. The address faults cover a BYTE variable, a number just past the limit and
    // an empty operand; the rest concern the second operand or a surplus third one.
    const std::vector<Case> cases = {
        {&MemRead(), "mem_read ADDR , X", "ADDR,X", "Mem_Read Addr, x", ""},
        {&MemWrite(), "Mem_Write s, y", "s,y", "Mem_Write s, y", ""},
        // A faulty line is kept as typed, its fault named.
        {&MemRead(), "Mem_Read 100,", "100,", "Mem_Read 100,", "Destination is missing."},
        {&MemRead(), "Mem_Read b, x", "b,x", "Mem_Read b, x", "Address must be a number 0..32767 or a WORD variable: b"},
        {&MemRead(), "Mem_Read 32768,x", "32768,x", "Mem_Read 32768,x",
         "Address must be a number 0..32767 or a WORD variable: 32768"},
        {&MemRead(), "Mem_Read ,x", ",x", "Mem_Read ,x", "Address is missing."},
        {&MemWrite(), "Mem_Write Addr,", "Addr,", "Mem_Write Addr,", "Data is missing."},
        {&MemRead(), "Mem_Read 5, nosuch", "5,nosuch", "Mem_Read 5, nosuch",
         "Destination must be an 8-bit variable: nosuch"},
        {&MemWrite(), "Mem_Write 5, Addr", "5,Addr", "Mem_Write 5, Addr", "Data must be an 8-bit variable: Addr"},
        {&MemRead(), "Mem_Read 5, x, y", "5,x,y", "Mem_Read 5, x, y", "Nothing may follow the destination: y"},
        {&MemRead(), "Mem_Read 100", "100", "Mem_Read 100", "Destination is missing."},
    };
    for (const Case& c : cases) {
        fresh("16F877");
        const Strings m = replay(*c.st, c.text, c.operands);
        // A faulty line must be stored too, and line(1) below depends on it.
        ASSERT_EQ(ws.LineCount, 1) << c.text;
        const bool fault = *c.message != 0;
        EXPECT_EQ(line(1).Text, std::string("     ") + c.recorded + (fault ? "      <<< Error in Basic line." : ""));
        EXPECT_EQ(m, fault ? Strings{std::string(c.text) + "  > " + c.message} : Strings{}) << c.text;
    }
    // Where the operands went.
    auto f = MemRead().newForm(ws);
    // A name that is not in the WORD list lands in the number box as text. Here b is a BYTE, so it
    // is kept as "b" and rejected later as a number, which is how the fault can name it.
    MemRead().load(ws, *f, "b,x");
    const auto& form = static_cast<MemForm&>(*f);
    EXPECT_TRUE(form.addressNumber);
    EXPECT_EQ(form.txtNum, "b");
    EXPECT_EQ(form.byteVariable(), "x");
    auto g = MemWrite().newForm(ws);
    // The address is resolved to its declared spelling even though the data operand is missing.
    MemWrite().load(ws, *g, "addr,");
    EXPECT_FALSE(static_cast<MemForm&>(*g).addressNumber);
    EXPECT_EQ(static_cast<MemForm&>(*g).addressVariable(), "Addr");
}

// The head of a WORD array is no list entry: its name is kept as typed and
// reported, never dropped from the line.
TEST_F(MemFixture, WordArrayHeadIsKeptAndReported) {
    DeclareArray(ws, "tab", "WORD", 1);
    const Strings m = replay(MemRead(), "Mem_Read tab, x", "tab,x");
    EXPECT_EQ(m, Strings{"Mem_Read tab, x  > Address must be a number 0..32767 or a WORD variable: tab"});
    EXPECT_EQ(line(1).Op1, "tab, x");
}

TEST_F(MemFixture, IncludeModeReportsFaultsAndEmitsNothing) {
    ws.BatchMode = true;
    ws.IncludeMode = true;
    ws.TrimmedLine = "INCLUDE lib.bsc";
    for (const auto& [st, operands] : std::vector<std::pair<const Statement*, const char*>>{
             {&MemRead(), "$8000,x"}, {&MemRead(), "5,nosuch"}, {&MemWrite(), ",y"}, {&MemWrite(), "b,y"}}) {
        const int before = ws.BatchErrorCount;
        Enter(ws, *st, operands);
        // Each faulty line must add exactly one error, checked against the count taken just before
        // it.
        ASSERT_EQ(ws.BatchErrorCount, before + 1) << operands;
    }
    EXPECT_EQ(ws.LineCount, 0);
    for (const std::string& row : RowTexts(ws)) EXPECT_EQ(row.find("PORT"), std::string::npos) << row;
    // Taken as a baseline, so that the check counts only the rows of the next statement.
    const int rows = ws.AsmRowCount;
    Enter(ws, MemWrite(), "1,y");
    // A valid write adds its 13 rows, one for TRISD, eight for the address and four for the data,
    // yet no program line is listed in include mode.
    EXPECT_EQ(ws.AsmRowCount, rows + 13);
    EXPECT_EQ(ws.LineCount, 0);
}

// A program read from a file compiles its external-memory lines whatever
// board is selected.
TEST_F(MemFixture, ReplayedWithoutABoard) {
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, {"PIC 16F877", "BYTE x", "WORD a", "Mem_Init", "Mem_Read a, x", "mem_write 7, X"}),
              "");
    ws.BatchMode = false;
    EXPECT_EQ(ws.BatchErrorCount, 0);
    // The lower-case keyword and the X of the last line come back as Mem_Write and x, the same
    // rewriting that a line gets when loaded singly.
    EXPECT_EQ(Texts(ws), (Strings{"     Mem_Init", "     Mem_Read a, x", "     Mem_Write 7, x"}));
}

}  // namespace
