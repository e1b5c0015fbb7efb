// The statement-line reader: which statement each line reaches, with which
// operand text, in the three modes.
#include <gtest/gtest.h>

#include <chrono>

#include "core/listing.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "ide/recogniser.h"
#include "ide/standard_statements.h"
#include "ide/recogniser_keywords.h"
#include "support/declare_variables.h"
#include "support/echo_statements.h"
#include "support/temp_folder.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// A size of 0 declares a plain variable, and a larger one declares an array of that many elements.
struct Var {
    std::string name, type;
    int size = 0;
};

// Runs the reader in batch mode against echo statements, so the recorded kind and operand show
// what the reader chose and passed on. Batch mode sends errors to the workspace's list instead of
// message boxes, which is why many tests also check that ui.messages is empty.
struct Reader : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    StatementRegistry registry = MakeEchoRegistry();

    // Tests with case tables call this again for each case, so anything a case must not inherit
    // has to be reset here or in that test's loop.
    void SetUp() override {
        NewProgram(ws);
        ws.BatchMode = true;
        ws.BatchErrorCount = 0;
    }
    void declare(const std::vector<Var>& vars) {
        for (const Var& v : vars) {
            if (v.size > 0) DeclareArray(ws, v.name, v.type, v.size);
            else DeclareVariable(ws, v.name, v.type);
        }
    }
    // Each call makes a new reader, while the workspace carries on. Variables and settings from an
    // earlier call therefore still hold in the next one.
    void read(const Strings& lines, ReadMode mode = ReadMode::ProjectFile) {
        StatementLineReader reader(ws, mode, registry);
        for (const std::string& l : lines) reader.readLine(l);
    }
    // Each line as "kind|operand text".
    Strings program() const {
        Strings s;
        for (int i = 1; i <= ws.LineCount; ++i) s.push_back(ws.ProgramLines[i].Kind + "|" + ws.ProgramLines[i].Op1);
        return s;
    }
    // Entries start at index 1, and the count tells how many are valid. Older entries may lie
    // beyond it, because SetUp resets only the count.
    Strings errors() const {
        return Strings(ws.BatchErrorLines.begin() + 1, ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
    }
};

// A line no statement takes is kept in the program as a comment that carries the mark. The list of
// errors uses a different form, built by Entry, with the sign turned round.
std::string Unrecognised(const std::string& text) { return "Comment|" + text + "     < Error in Basic line."; }
std::string Entry(const std::string& text) { return text + "  > Error in Basic line"; }

TEST_F(Reader, LineToStatementCases) {
    struct Case {
        const char* name;
        std::vector<Var> vars;
        Strings lines;
        Strings program;
        Strings errors;
    };
    // The cases pin down the order of choice. A label comes before a variable, so "X=1:" is a
    // label even when X is declared. A declared variable before "=" comes before a keyword, so
    // FORMAT=1 is an assignment if FORMAT exists, and otherwise FOR with the operand MAT=1. Blanks
    // depend on the statement: FOR, DELAY and GOTO get them squeezed out, while PRINT, SHIFT and
    // assignments keep them. Between two "**" lines everything is assembly, even a blank line.
    const std::vector<Case> cases = {
        {"keyword at its exact length, case ignored", {}, {"for i = 1 to 10"}, {"FOR|i=1to10"}, {}},
        {"a word that only begins with a keyword", {}, {"FORMAT=1"}, {"FOR|MAT=1"}, {}},
        {"declared variable named after a keyword", {{"FORMAT", "BYTE"}}, {"FORMAT=1"}, {"Exp|FORMAT=1"}, {}},
        {"FOR stays FOR beside a variable FORI", {{"FORI", "BYTE"}}, {"FOR I = 1 TO 10"}, {"FOR|I=1TO10"}, {}},
        {"NEXTX assigned", {{"NEXTX", "BYTE"}}, {"  NEXTX = 1"}, {"Exp|NEXTX = 1"}, {}},
        {"NEXTX undeclared is a NEXT refused for what follows",
         {},
         {"NEXTX=1"},
         {"NEXT|X=1"},
         {"NEXTX=1  > Nothing may follow NEXT: X=1"}},
        {"IFX assigned", {{"IFX", "BYTE"}}, {"IFX=1"}, {"Exp|IFX=1"}, {}},
        {"IFX undeclared", {}, {"IFX=1"}, {Unrecognised("IFX=1")}, {Entry("IFX=1")}},
        {"word half", {{"W", "WORD"}}, {"w_h = 3"}, {"Exp|w_h = 3"}, {}},
        {"array element", {{"A", "BYTE", 3}}, {"a (2) = 5", "A3 = 1"}, {"Exp|a (2) = 5", "Exp|A3 = 1"}, {}},
        {"variable followed by no =", {{"X", "BYTE"}}, {"X + 1"}, {Unrecognised("X + 1")}, {Entry("X + 1")}},
        {"IF with blanks", {}, {"if x > 1 then"}, {"If|x > 1"}, {}},
        {"IF without a blank before THEN", {}, {"IF A=10THEN"}, {"If|A=10"}, {}},
        {"IF with wide blanks", {}, {"  IF   a = b   THEN  "}, {"If|a = b"}, {}},
        {"IF without THEN", {}, {"IF X>1"}, {Unrecognised("IF X>1")}, {Entry("IF X>1")}},
        {"IF with no condition", {}, {"IF THEN", "IFTHEN"}, {Unrecognised("IF THEN"), Unrecognised("IFTHEN")},
         {Entry("IF THEN"), Entry("IFTHEN")}},
        {"label", {}, {"LOOP1:", "  loop 2 :"}, {"Label|LOOP1", "Label|loop2"}, {}},
        {"label beats a keyword and a variable", {{"X", "BYTE"}}, {"X=1:", "GOTO:"}, {"Label|X=1", "Label|GOTO"}, {}},
        {"assembly lines ending in a colon",
         {},
         {"*LOOP:", "     #BSF PORTB,0", ". movlw 1:"},
         {"Asm|*LOOP:", "Asm|#BSF PORTB,0", "Asm|* movlw 1:"},
         {}},
        {"comment ending in a colon", {}, {"'note:"}, {"Comment|note:"}, {}},
        {"comments keep blanks and case", {}, {"'abc", "   '  Mixed  "}, {"Comment|abc", "Comment|  Mixed  "}, {}},
        {"blank lines are empty comments", {}, {"", "  \t "}, {"Comment|", "Comment|"}, {}},
        {"a line that failed before fails again",
         {},
         {"     'abc     < Error in Basic line."},
         {Unrecognised("abc")},
         {Entry("abc")}},
        {"raw assembly block",
         {},
         {"**", "  MOVLW 5", "", "#not bank", "**", "'after"},
         {"Asm|*  MOVLW 5", "Asm|*'", "Asm|*#not bank", "Comment|after"},
         {}},
        {"END PROC in any spacing", {}, {"END PROC", "EndProc", "end  proc"}, {"ENDPROC|", "ENDPROC|", "ENDPROC|"}, {}},
        {"INCLUDE keeps the blanks after one separator",
         {},
         {"INCLUDE LCD.BSC", "include   lcd.bsc"},
         {"INCLUDE|LCD.BSC", "INCLUDE|  lcd.bsc"},
         {}},
        {"DELAY gets the squeezed rest", {}, {"Delay 100, 1", "DELAY 5"}, {"DELAY|100,1", "DELAY|5"}, {}},
        {"PRINT keeps its blanks", {}, {"   PRINT \"a  b\", 3"}, {"PRINT| \"a  b\", 3"}, {}},
        {"SHIFT keeps its blanks", {}, {"Shift X, Left, 2"}, {"SHIFT| X, Left, 2"}, {}},
        {"GOTO squeezes the label", {}, {"GOTO LO OP"}, {"GOTO|LOOP"}, {}},
        {"nine-bit USART lines", {}, {"RX9_STORE a, b"}, {Unrecognised("RX9_STORE a, b")}, {Entry("RX9_STORE a, b")}},
        {"nothing may follow an interrupt block's keyword",
         {},
         {"IR_ADC_BEGINX"},
         {"IR_ADC_Begin|X"},
         {"IR_ADC_BEGINX  > Nothing may follow IR_ADC_BEGIN: X"}},
        {"nothing matches", {}, {"   hello world  "}, {Unrecognised("hello world  ")}, {Entry("hello world  ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the program and the error count of the case before; the variables are declared
        // afterwards, since SetUp starts a new program.
        SetUp();
        declare(c.vars);
        read(c.lines);
        EXPECT_EQ(program(), c.program);
        EXPECT_EQ(errors(), c.errors);
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(Reader, InterruptBlocksReachTheirStatements) {
    read({"ir_adc_begin", "   IR_ADC_End"});
    // The display text has the statement's own spelling, whatever case was typed.
    EXPECT_EQ(Texts(ws), (Strings{"     IR_ADC_Begin", "     IR_ADC_End"}));
    EXPECT_EQ(ws.AsmRowCount, 7);
    EXPECT_TRUE(errors().empty());
}

TEST_F(Reader, DeviceClockAndOscillatorLines) {
    // Each device brings its own clock, 10 MHz for this one and 20 MHz for the 16F628 below.
    read({"pic 16F84"});
    EXPECT_EQ(ws.PicType, "16F84");
    EXPECT_FLOAT_EQ(ws.ClockMHz, 10.0f);

    read({"FREQ 4", "OSCILLATOR RC"});
    EXPECT_FLOAT_EQ(ws.ClockMHz, 4.0f);
    EXPECT_TRUE(ws.RCOscillator);

    // Selecting a device resets the clock, so a FREQ line before the PIC line is lost.
    read({"FREQ 3.6864", "PIC 16F628", "OSCILLATOR CRYSTAL"});
    EXPECT_FLOAT_EQ(ws.ClockMHz, 20.0f);
    EXPECT_FALSE(ws.RCOscillator);
    // With no PIC line after it, the clock now stays at 3.6864.
    read({"FREQ 3.6864", "StartAddress 0"});
    EXPECT_FLOAT_EQ(ws.ClockMHz, 3.6864f);
    // Header lines change settings and are not recorded as program lines.
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// A device, clock or oscillator line that names nothing the system knows, or
// holds more than its operand, is reported with the line as typed and what
// the program uses instead; it is never taken for a line it is not.
TEST_F(Reader, HeaderLinesThatCannotBeReadAreReportedWithWhatIsUsed) {
    struct Case {
        Strings lines;
        std::string entry;  // "" for lines read as written
        std::string picType;
        float clock;
        bool rc = false;
    };
    // The shared ending of the range messages for the 16F877, which is the device in force when a
    // case has no readable PIC line.
    const std::string range877 = " is out of range for the 16F877 (above 0 and up to 20 MHz): the program uses 20 MHz";
    // An entry holds the trimmed line, then the message, which often quotes the line again. The
    // keyword alone decides that a line is a header line, so PICVAL=3 is reported as an unknown
    // device and not as an unrecognised statement. A clock can fail in two ways: 4x is not a
    // number, while 1E999 is one but lies out of range. In both, the clock of the selected device
    // stays, 10 MHz for the 16F84.
    const std::vector<Case> cases = {
        // What the writer writes, and hand-written forms of the same.
        {{"PIC 16F84", "FREQ 4", "OSCILLATOR CRYSTAL"}, "", "16F84", 4.0f},
        {{"PIC 16F877", "FREQ 20", "OSCILLATOR RC"}, "", "16F877", 20.0f, true},
        {{"pic 16F628", "Freq 3.6864", "oscillator rc"}, "", "16F628", 3.6864f, true},
        {{"PIC 16F84A", "FREQ 4.000"}, "", "16F84A", 4.0f},
        {{"FREQ 0.032768"}, "", "16F877", 0.032768f},
        {{"  FREQ  12.5  ", "OSCILLATOR  CRYSTAL"}, "", "16F877", 12.5f},
        {{"FREQ 4."}, "", "16F877", 4.0f},
        {{"FREQ .5"}, "", "16F877", 0.5f},
        {{"FREQ 1E1"}, "", "16F877", 10.0f},
        // Device names keep their spelling.
        {{"PIC 16f84"}, "PIC 16f84  > PIC 16f84 names no device: the program uses the 16F877", "16F877", 20.0f},
        {{"PIC 16F99"}, "PIC 16F99  > PIC 16F99 names no device: the program uses the 16F877", "16F877", 20.0f},
        {{"PIC 16F84 ' my chip"},
         "PIC 16F84 ' my chip  > PIC 16F84 ' my chip names no device: the program uses the 16F877", "16F877", 20.0f},
        {{"PICVAL=3"}, "PICVAL=3  > PICVAL=3 names no device: the program uses the 16F877", "16F877", 20.0f},
        {{"   PIC"}, "PIC  > PIC names no device: the program uses the 16F877", "16F877", 20.0f},
        // A clock is a number of MHz and nothing else.
        {{"PIC 16F84", "FREQ 4x"}, "FREQ 4x  > FREQ takes a number of MHz: 4x", "16F84", 10.0f},
        {{"FREQ fast"}, "FREQ fast  > FREQ takes a number of MHz: fast", "16F877", 20.0f},
        {{"FREQ 20MHz"}, "FREQ 20MHz  > FREQ takes a number of MHz: 20MHz", "16F877", 20.0f},
        {{"FREQ 4 ' crystal"}, "FREQ 4 ' crystal  > FREQ takes a number of MHz: 4 ' crystal", "16F877", 20.0f},
        {{"FREQ 4,5"}, "FREQ 4,5  > FREQ takes a number of MHz: 4,5", "16F877", 20.0f},
        {{"FREQ"}, "FREQ  > FREQ takes a number of MHz", "16F877", 20.0f},
        {{"FREQ 20.5"}, "FREQ 20.5  > FREQ 20.5" + range877, "16F877", 20.0f},
        {{"FREQ 0"}, "FREQ 0  > FREQ 0" + range877, "16F877", 20.0f},
        {{"FREQ -1"}, "FREQ -1  > FREQ -1" + range877, "16F877", 20.0f},
        {{"FREQ 1E999"}, "FREQ 1E999  > FREQ 1E999" + range877, "16F877", 20.0f},
        {{"PIC 16F84", "FREQ 12"},
         "FREQ 12  > FREQ 12 is out of range for the 16F84 (above 0 and up to 10 MHz): the program uses 10 MHz", "16F84",
         10.0f},
        // OSCILLATOR RC or OSCILLATOR CRYSTAL, nothing after it.
        {{"OSCILLATOR RC junk"},
         "OSCILLATOR RC junk  > OSCILLATOR RC junk names no oscillator: the program uses the crystal oscillator",
         "16F877", 20.0f},
        {{"OSCILLATOR RC", "OSCILLATOR CRYSTAL ' xt"},
         "OSCILLATOR CRYSTAL ' xt  > OSCILLATOR CRYSTAL ' xt names no oscillator: the program uses the RC oscillator",
         "16F877", 20.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        SetUp();
        // This count and the messages are cleared here so that the checks below see this case
        // alone.
        ws.HeaderLinesNotRead = 0;
        ui.messages.clear();
        read(c.lines);
        EXPECT_EQ(errors(), c.entry.empty() ? Strings{} : Strings{c.entry});
        EXPECT_EQ(ws.HeaderLinesNotRead, c.entry.empty() ? 0 : 1);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(ws.PicType, c.picType);
        EXPECT_FLOAT_EQ(ws.ClockMHz, c.clock);
        EXPECT_EQ(ws.RCOscillator, c.rc);
        // A refused header line is only reported; unlike an unrecognised statement, it leaves no
        // comment in the program.
        EXPECT_EQ(ws.LineCount, 0);
    }
}

// Outside batch mode the same message shows in a box.
TEST_F(Reader, HeaderLineOutsideBatchModeShowsItsMessage) {
    // Has to follow SetUp, which turns batch mode on.
    ws.BatchMode = false;
    read({"PIC 16F99"});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "PIC 16F99 names no device: the program uses the 16F877");
    EXPECT_EQ(ws.BatchErrorCount, 0);
}

// The editor's hand-back keeps the device, clock and oscillator the program
// had in place of a header line that cannot be read.
TEST_F(Reader, KeptSettingsStandInForAHeaderLineThatCannotBeRead) {
    struct Case {
        Strings lines;
        std::string message;
        std::string picType;
        float clock;
        bool rc;
    };
    // A kept setting replaces only what a refused line would have set. In the second case the
    // oscillator ends as crystal although RC was kept, because no oscillator line failed. In the
    // last case only the oscillator is taken over, so the device and clock stay at 16F877 and 20
    // MHz. In the fourth, the kept 4 MHz is within the 20 MHz limit of the newly named device, so
    // it replaces that device's default.
    const std::vector<Case> cases = {
        {{"OSCILLATOR RC", "PIC 16F99"}, "PIC 16F99 names no device: the program uses the 16F84", "16F84", 4.0f, true},
        {{"PIC 16F84", "FREQ 4x"}, "FREQ takes a number of MHz: 4x", "16F84", 4.0f, false},
        {{"PIC 16F84", "FREQ 12"},
         "FREQ 12 is out of range for the 16F84 (above 0 and up to 10 MHz): the program uses 4 MHz", "16F84", 4.0f, false},
        // Another device the text names keeps the clock when it can run at it.
        {{"PIC 16F877", "FREQ fast"}, "FREQ takes a number of MHz: fast", "16F877", 4.0f, false},
        {{"OSCILLATOR CRYSTAL junk"}, "OSCILLATOR CRYSTAL junk names no oscillator: the program uses the RC oscillator",
         "16F877", 20.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        SetUp();
        StatementLineReader reader(ws, ReadMode::Editor, registry);
        // The kept device, clock and RC flag are given before the first line is read, since that
        // line may already need them.
        reader.keepHeaderSettings({"16F84", 4.0f, true});
        for (const std::string& l : c.lines) reader.readLine(l);
        ASSERT_EQ(ws.BatchErrorCount, 1);
        EXPECT_EQ(errors()[0], Trim(c.lines.back()) + "  > " + c.message);
        EXPECT_EQ(ws.PicType, c.picType);
        EXPECT_FLOAT_EQ(ws.ClockMHz, c.clock);
        EXPECT_EQ(ws.RCOscillator, c.rc);
    }
}

TEST_F(Reader, DeclarationsAccumulate) {
    // Each type has its own list, and a later BYTE line is appended to the earlier one: "A,B"
    // becomes "A,B,C". The lists keep the typed case and drop the blanks.
    read({"BYTE A, B", "WORD cnt", "BYTE C", "REAL r"});
    EXPECT_EQ(ws.ByteVarList, "A,B,C");
    EXPECT_EQ(ws.WordVarList, "cnt");
    EXPECT_EQ(ws.RealVarList, "r");
    EXPECT_EQ(ws.VarCount, 9);  // A, B, C, CNT, and the REAL's head with its four bytes
    EXPECT_EQ(ws.LineCount, 0);
    // Once declared, the variable is assigned by its own line.
    read({"cnt = 3"});
    // The name was declared in small letters by an earlier reader, and this new one still finds it
    // through the workspace.
    EXPECT_EQ(program(), (Strings{"Exp|cnt = 3"}));
}

TEST_F(Reader, OverlongDeclarationsAreListedNotDeclared) {
    // The name alone is as long as the limit. The declaration is refused as a whole, so the list
    // stays empty instead of holding a shortened name.
    read({"BYTE " + std::string(kMaxDeclarationText, 'a')});
    EXPECT_EQ(ws.ByteVarList, "");
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_NE(errors()[0].find("Too many declarations"), std::string::npos);
    EXPECT_EQ(ws.LineCount, 1);  // kept as an error comment
}

TEST_F(Reader, IncludeModeIgnoresHeaderLinesAndComments) {
    ws.IncludeMode = true;
    // Stands for the line that includes the file. Reading the file's lines must leave it as it is,
    // which the last check confirms.
    ws.TrimmedLine = "INCLUDE x.bsc";
    declare({{"X", "BYTE"}});
    // The same "X=1:" that is a label in a project file is an assignment here, because X is
    // declared. The header lines and the note leave no trace, and "nonsense" is listed without
    // being recorded as a comment.
    read({"PIC 16F84", "FREQ 4", "OSCILLATOR RC", "'note", "X=1:", "LOOP:", "nonsense", "RETURN :", "sleep:", "RETURN"},
         ReadMode::Include);
    EXPECT_EQ(ws.PicType, "16F877");
    EXPECT_FLOAT_EQ(ws.ClockMHz, 20.0f);
    EXPECT_FALSE(ws.RCOscillator);
    EXPECT_EQ(ws.LineCount, 0);
    // An include file's lines emit without recording; a variable beats the
    // label form there, a keyword does not when the label is named like an
    // instruction (its label statement refuses it).
    EXPECT_EQ(Rows(ws), (Strings{"0:; EXP X=1:", "0:; LABEL LOOP", "0:; LABEL RETURN", "0:; LABEL SLEEP", "0:; RETURN "}));
    EXPECT_EQ(errors(), (Strings{Entry("nonsense")}));
    EXPECT_EQ(ws.TrimmedLine, "INCLUDE x.bsc");
}

TEST_F(Reader, KeywordWithoutItsStatementIsListedNotDropped) {
    // The named kinds are absent from this registry, while their keywords are still recognised.
    // The reader must then treat the lines as unrecognised, not lose them.
    registry = MakeEchoRegistry({"FOR", "Label", "If"});
    read({"FOR I = 1 TO 2", "LOOP:", "IF A THEN"});
    EXPECT_EQ(program(),
              (Strings{Unrecognised("FOR I = 1 TO 2"), Unrecognised("LOOP:"), Unrecognised("IF A THEN")}));
    EXPECT_EQ(errors(), (Strings{Entry("FOR I = 1 TO 2"), Entry("LOOP:"), Entry("IF A THEN")}));
}

TEST_F(Reader, ErrorReportListsTheEntries) {
    read({"one", "two"});
    ShowBatchErrorReport(ws);
    ASSERT_EQ(ui.errorReports.size(), 1u);
    // The report is a count, a rule and the entries in the order they were read.
    EXPECT_EQ(ui.errorReports[0],
              (Strings{"Errors: 2", "--------------", Entry("one"), Entry("two")}));
    // Sets the count back to zero. With nothing to list no report is shown, so the number of
    // reports stays at one.
    SetUp();
    ShowBatchErrorReport(ws);
    EXPECT_EQ(ui.errorReports.size(), 1u);
}

TEST_F(Reader, StatementFaultsAreListedUnderTheLine) {
    read({"  GOTO !Bad label"});
    EXPECT_EQ(errors(), (Strings{"GOTO !Bad label  > Badlabel"}));
    // A line its statement refuses keeps its typed form and gets the "<<<" mark, unlike an
    // unrecognised line, which becomes a comment with a single "<".
    EXPECT_EQ(ws.ProgramLines[1].Text, "     GOTO !Bad label      <<< Error in Basic line.");
}

// A keyword without operands is taken by its prefix, and only blanks may
// follow it: anything else is refused as an extra item is, so the line is
// kept as typed (at the level the statement takes), reported, marked and
// emits no rows. The lines after it keep their levels.
TEST(NoOperands, TextAfterTheKeywordRefusesTheLine) {
    struct Case {
        const char* name;
        Strings program;    // after the header; the line at `refused` is the one refused
        int refused;        // 0: every line is accepted
        Strings texts;      // every line's display text
        std::string error;  // the refused line's batch entry
    };
    const std::string mark = kErrorLineMark;
    // The indents show that a refused line still changes the level. After the refused NEXT J,
    // SLEEP stands at five blanks, outside the loop. After "ELSE junk", A = 3 stands at eight,
    // inside the branch. The message quotes the keyword as typed, "end  proc" with both blanks,
    // and then what followed it.
    const std::vector<Case> cases = {
        {"a NEXT naming another variable",
         {"FOR I = 1 TO 3", "NEXT J", "SLEEP"},
         2,
         {"     FOR I = 1 TO 3", "     NEXT J" + mark, "     SLEEP"},
         "NEXT J  > Nothing may follow NEXT: J"},
        {"a NEXT naming its own loop's variable",
         {"FOR I = 1 TO 3", "NEXT I"},
         2,
         {"     FOR I = 1 TO 3", "     NEXT I" + mark},
         "NEXT I  > Nothing may follow NEXT: I"},
        {"ELSE with a word after it",
         {"IF A = 1 THEN", "A = 2", "ELSE junk", "A = 3", "END IF"},
         3,
         {"     IF A = 1 THEN", "        A = 2", "     ELSE junk" + mark, "        A = 3", "     END IF"},
         "ELSE junk  > Nothing may follow ELSE: junk"},
        {"END IF with a letter joined to it",
         {"IF A = 1 THEN", "END IFx"},
         2,
         {"     IF A = 1 THEN", "     END IFx" + mark},
         "END IFx  > Nothing may follow END IF: x"},
        {"END PROC in any spacing, with a word after it",
         {"PROC Set(A)", "end  proc  now"},
         2,
         {"     PROC Set(A)", "     end  proc  now" + mark},
         "end  proc  now  > Nothing may follow end  proc: now"},
        {"an item after SLEEP", {"SLEEP, 1"}, 1, {"     SLEEP, 1" + mark}, "SLEEP, 1  > Nothing may follow SLEEP: , 1"},
        {"a number after LCD_Clear",
         {"LCD_Clear 5"},
         1,
         {"     LCD_Clear 5" + mark},
         "LCD_Clear 5  > Nothing may follow LCD_Clear: 5"},
        {"a word after an interrupt block's keyword",
         {"IR_ADC_BEGIN now"},
         1,
         {"     IR_ADC_BEGIN now" + mark},
         "IR_ADC_BEGIN now  > Nothing may follow IR_ADC_BEGIN: now"},
        {"blanks and tabs only", {"CLEAR   ", "\tRETURN\t", "  Timer_Stop "}, 0,
         {"     CLEAR", "     RETURN", "     Timer_Stop"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        Strings lines = {"PIC 16F877", "BYTE A,I,J"};
        lines.insert(lines.end(), c.program.begin(), c.program.end());
        // An empty result means the text was replayed, not that every line was accepted; refusals
        // are found in the batch list.
        ASSERT_EQ(ReplayProjectText(ws, lines, StandardStatements()), "");
        Strings texts;
        for (int i = 1; i <= ws.LineCount; ++i) texts.push_back(ws.ProgramLines[i].Text);
        EXPECT_EQ(texts, c.texts);
        Strings errors(ws.BatchErrorLines.begin() + 1, ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
        EXPECT_EQ(errors, c.error.empty() ? Strings{} : Strings{c.error});
        if (c.refused == 0) continue;
        Strings own;
        // Gathers every row that belongs to the refused line, so a stray instruction next to the
        // expected error row would fail the comparison.
        for (int k = 1; k <= ws.AsmRowCount; ++k)
            if (ws.AsmListing[k].Line == c.refused) own.push_back(ws.AsmListing[k].Text);
        // `refused` counts from 1 and the vector from 0. The mark is cut off because the listing's
        // row holds the line without it: for NEXT J, the row prefix followed by "     NEXT J".
        const std::string& refused = c.texts[static_cast<size_t>(c.refused - 1)];
        EXPECT_EQ(own, Strings{kErrorRowPrefix + refused.substr(0, refused.size() - mark.size())});
    }
}

// In an include file the refused line emits nothing; the INCLUDE line is
// reported and marked.
TEST(NoOperands, TextAfterTheKeywordInAnIncludeFileIsReported) {
    TempFolder folder;
    // The fault sits in the middle of a procedure, so the lines around it still have to be read.
    WriteBytes(folder.file("lib.bsc"), "PROC Show(A)\r\nSLEEP now\r\nEND PROC\r\n");
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ws.AppPath = folder.path().string();
    ASSERT_EQ(ReplayProjectText(ws, {"PIC 16F877", "BYTE A,B", "INCLUDE lib.bsc", "CALL Show(B)"},
                                StandardStatements()),
              "");
    ws.BatchMode = false;
    // The include file is looked at again for the compile. After that the list must hold one
    // entry, which names the INCLUDE line but gives the message for the line inside the file.
    ASSERT_EQ(RebuildForCompile(ws, {folder.path()}), "");
    Strings errors(ws.BatchErrorLines.begin() + 1, ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
    EXPECT_EQ(errors, Strings{"INCLUDE lib.bsc  > Nothing may follow SLEEP: now"});
    EXPECT_EQ(ws.ProgramLines[1].Text, "     INCLUDE lib.bsc" + std::string(kErrorLineMark));
    for (int k = 1; k <= ws.AsmRowCount; ++k) EXPECT_NE(ws.AsmListing[k].Text, "SLEEP");
}

TEST_F(Reader, VeryLongLinesAreQuick) {
    const auto start = std::chrono::steady_clock::now();
    // About a million characters, enough that work growing with the square of the length would
    // pass the two-second limit by far. The 5000-letter variable gives the comparison with
    // declared names a long candidate too.
    const std::string garbage(1 << 20, 'x');
    DeclareVariable(ws, std::string(5000, 'v'), "BYTE");
    read({garbage, "'" + garbage, std::string(1 << 20, '=') + "1"});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(ws.LineCount, 3);
    // The first and last lines are errors; the quoted one is an ordinary comment.
    EXPECT_EQ(ws.BatchErrorCount, 2);
}

// Keywords are matched as prefixes of a line. As long as none begins another, at most one can
// match, and the order of the table does not matter.
TEST(RecogniserKeywords, NoKeywordIsAPrefixOfAnother) {
    for (const RecogniserKeyword& a : RecogniserKeywords())
        for (const RecogniserKeyword& b : RecogniserKeywords())
            if (&a != &b) {
                // Both orders of each pair are tried, and entries are told apart by address, so a
                // keyword listed twice fails as well. If b is the shorter one, substr returns all
                // of it and the two differ.
                EXPECT_FALSE(b.keyword.substr(0, a.keyword.size()) == a.keyword) << a.keyword << " " << b.keyword;
            }
    // The longest keyword has 19 characters; adding a longer one means changing this line.
    EXPECT_EQ(LongestRecogniserKeyword(), std::string_view("IR_COMPARATOR_BEGIN").size());
}

TEST(RecogniserKeywords, LabelLines) {
    EXPECT_TRUE(IsLabelLine("LOOP:"));
    EXPECT_TRUE(IsLabelLine("X=1:"));
    // A closing colon is not enough: a leading quote, star, hash or dot marks a comment or
    // assembly, and an empty line must give false without its last character being read.
    for (const char* s : {"'x:", "*x:", "#x:", ".x:", "x", ""}) EXPECT_FALSE(IsLabelLine(s)) << s;
}

}  // namespace
