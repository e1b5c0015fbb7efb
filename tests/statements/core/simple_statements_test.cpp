// The assignment, label, GOTO, GOSUB, inline-assembly and comment statements
// in every mode of the recording frame: what they record, emit and type.
#include <gtest/gtest.h>

#include "core/listing.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/core/asm_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

struct SimpleStatements : StatementTest {
    const Statement& exp = ByKind("Exp");
    const Statement& label = ByKind("Label");
    const Statement& gotoSt = ByKind("Goto");
    const Statement& gosub = ByKind("Gosub");
    const Statement& asmSt = ByKind("Asm");
    const Statement& comment = ByKind("Comment");

    void SetUp() override {
        ws.CodePages = 4;
        DeclareVariable(ws, "X", "BYTE");
        DeclareVariable(ws, "Y", "BYTE");
    }

    // An inline-assembly line with the bank handler ticked or not.
    void EnterAsm(const std::string& text, bool bankHandler) {
        auto form = asmSt.newForm(ws);
        asmSt.load(ws, *form, text);
        static_cast<AsmForm&>(*form).chkBanhHandler = bankHandler;
        asmSt.ok(ws, *form);
    }
};

TEST_F(SimpleStatements, RegistryRows) {
    struct Row {
        const char* kind;
        const char* helpKey;
        Strings keywords;
    };
    const std::vector<Row> rows = {{"Exp", "Expression", {""}},     {"Label", "Label", {""}},
                                   {"Goto", "Goto", {"GOTO"}},       {"Gosub", "Gosub", {"GOSUB"}},
                                   {"Asm", "Assembler", {"*", "#", "."}}, {"Comment", "Comment", {""}}};
    const StatementRegistry& reg = StandardStatements();
    for (const Row& r : rows) {
        ASSERT_NE(reg.rowOfKind(r.kind), nullptr) << r.kind;
        EXPECT_EQ(reg.rowOfKind(r.kind)->helpKey, r.helpKey);
        EXPECT_TRUE(RegisteredKind(reg, r.kind).hasDialog());
        Strings keywords;
        for (const auto& row : reg.rows())
            if (row.kind == r.kind) keywords.push_back(row.keyword);
        EXPECT_EQ(keywords, r.keywords) << r.kind;
    }
    EXPECT_EQ(reg.byKeyword("GOTO"), reg.byKind("Goto"));
    EXPECT_EQ(reg.byKeyword("#"), reg.byKind("Asm"));
}

TEST_F(SimpleStatements, AssignmentRecordsTheTextAsTyped) {
    Enter(ws, exp, "  X =  Y + 3");
    const ProgramLine& l = line(1);
    EXPECT_EQ(l.Kind, "Exp");
    EXPECT_EQ(l.Text, "       X =  Y + 3");
    EXPECT_EQ(l.Op1, "X");
    EXPECT_EQ(l.Op2, "Y+3");
    EXPECT_EQ(l.Op3, "X =  Y + 3");
    EXPECT_EQ(l.Op4, "");
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVF   Y, W", "1:MOVWF  S1", "1:MOVLW  3", "1:ADDWF  S1, W", "1:MOVWF  X"}));
    // The constant store keeps the right side as typed in the line.
    Enter(ws, exp, "X = $1f");
    EXPECT_EQ(line(2).Op2, "$1f");
    EXPECT_EQ(ws.TempDepth, 0);
}

TEST_F(SimpleStatements, BlankOrMalformedAssignmentIsRecordedAndMarked) {
    Enter(ws, exp, "X = 1");
    Enter(ws, exp, "   ");
    Enter(ws, exp, "X 5");
    EXPECT_EQ(ws.LineCount, 3);
    EXPECT_EQ(messages(), (Strings{"Incorrect expression in basic line 2", "Incorrect expression in basic line 3"}));
    EXPECT_EQ(line(2).Text, std::string(8, ' ') + kErrorLineMark);
    EXPECT_EQ(line(2).Op1, "");
    EXPECT_EQ(line(2).Op2, "");
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVLW  1", "1:MOVWF  X", "2:" + std::string(kErrorRowPrefix) + "        ",
                                 "3:" + std::string(kErrorRowPrefix) + "     X 5"}));
    EXPECT_FALSE(ws.LineErrorFlag);
}

TEST_F(SimpleStatements, BitwiseFaultIsNotErasedByTheExpressionPath) {
    // Read as an expression, Y & 300 would stop at "&" and store Y without a fault.
    Enter(ws, exp, "X = Y & 300");
    EXPECT_EQ(messages(), (Strings{"Number out of range: 300"}));
    EXPECT_EQ(Rows(ws), (Strings{"1:" + std::string(kErrorRowPrefix) + "     X = Y & 300"}));
    EXPECT_TRUE(line(1).Text.ends_with(kErrorLineMark));
}

TEST_F(SimpleStatements, ReplayedFaultsGoToTheBatchList) {
    ws.BatchMode = true;
    ws.TrimmedLine = "X = 300";
    Enter(ws, exp, "X = 300");
    ws.TrimmedLine = "X =";
    Enter(ws, exp, "X =");
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ws.BatchErrorCount, 2);
    EXPECT_EQ(ws.BatchErrorLines[1], "X = 300  > Variable out of range.");
    EXPECT_EQ(ws.BatchErrorLines[2], "X =  > Incorrect expression in basic line 2");
    EXPECT_EQ(ws.LineCount, 2);
}

TEST_F(SimpleStatements, IncludeModeEmitsUnderTheIncludeLineAndRecordsNothing) {
    Enter(ws, comment, "main");
    ws.IncludeMode = true;
    ws.BatchMode = true;
    Enter(ws, exp, "X = 5");
    Enter(ws, label, "Sub 1");
    Enter(ws, gotoSt, "Sub1");
    Enter(ws, gosub, "Sub1");
    EnterAsm("  movlw 1", false);
    Enter(ws, comment, "gone");
    Enter(ws, exp, "X =");
    EXPECT_EQ(ws.LineCount, 1);
    // A fault in the included text marks the line being compiled.
    EXPECT_EQ(Rows(ws), (Strings{"1:" + std::string(kErrorRowPrefix) + "     'main"}));
    ws.IncludeMode = false;
    ws.BatchMode = false;

    // Without the fault: the rows follow the line's own, the label as it
    // stands and the assembly row without its mark.
    RecordingUi u;
    Workspace w = MakeWorkspace(u);
    DeclareVariable(w, "X", "BYTE");
    Enter(w, comment, "main");
    w.IncludeMode = true;
    Enter(w, exp, "X = 5");
    Enter(w, label, "Sub1");
    Enter(w, gotoSt, "Sub1");
    Enter(w, gosub, "Sub1");
    auto form = asmSt.newForm(w);
    asmSt.load(w, *form, "  movlw 1");
    asmSt.ok(w, *form);
    Enter(w, comment, "gone");
    EXPECT_EQ(w.LineCount, 1);
    EXPECT_EQ(Rows(w), (Strings{"1:; MAIN", "1:MOVLW  5", "1:MOVWF  X", "1:SUB1", "1:PAGESEL (SUB1)", "1:GOTO   SUB1",
                                "1:PAGESEL (SUB1)", "1:CALL   SUB1", "1:MOVLW 1"}));
    // Inside a procedure the program never calls, nothing at all.
    w.SkipStatement = true;
    Enter(w, exp, "X = 7");
    Enter(w, label, "Other");
    EnterAsm("nop", false);
    EXPECT_EQ(w.AsmRowCount, 9);
}

TEST_F(SimpleStatements, TextEditorModeTypesTheStatements) {
    ws.MainTag = "EDIT";
    Enter(ws, exp, " X = 1");
    Enter(ws, label, "My Loop");
    Enter(ws, gotoSt, "My Loop");
    Enter(ws, gosub, "sub");
    EnterAsm(" movlw 1", true);
    Enter(ws, comment, "note");
    EXPECT_EQ(ui.editorText, " X = 1\r\nMy Loop :\r\nGOTO My Loop\r\nGOSUB sub\r\n* movlw 1\r\n' note\r\n");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.AsmRowCount, 0);
}

TEST_F(SimpleStatements, LabelsAtColumnOne) {
    RowsStatement forLine{"For"};
    Enter(ws, forLine, "x");
    Enter(ws, label, " my  Loop ");
    Enter(ws, exp, "X = 1");
    EXPECT_EQ(line(2).Kind, "Label");
    EXPECT_EQ(line(2).Text, "myLoop :");
    EXPECT_EQ(line(2).Level, 1);
    EXPECT_EQ(line(2).Op1, "myLoop");
    EXPECT_EQ(line(3).Text, "        X = 1");
    EXPECT_EQ(Rows(ws)[1], "2:MYLOOP");
}

// A label named like an instruction would stand alone in its row and be
// assembled as that instruction in the middle of the program.
TEST_F(SimpleStatements, LabelNamedLikeAnInstructionIsRefused) {
    const Strings names = {"RETURN", "sleep", "Nop", "clrw", "CLRWDT", "retFIE", "PageSel", "movlw", "GOTO", "ret urn"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        // Typed (or replayed): the line is kept, marked, and emits no row of its own.
        Enter(w, label, name);
        ASSERT_EQ(w.LineCount, 1);
        const std::string squeezed = Squeeze(name);
        EXPECT_EQ(w.ProgramLines[1].Text, squeezed + " :" + kErrorLineMark);
        ASSERT_EQ(u.messages.size(), 1u);
        EXPECT_EQ(u.messages[0].text, "Forbidden label name: " + squeezed);
        EXPECT_EQ(Rows(w), (Strings{"1:" + std::string(kErrorRowPrefix) + squeezed + " :"}));

        // In an include file: a batch error and no row.
        Enter(w, comment, "main");
        w.IncludeMode = true;
        w.BatchMode = true;
        w.SqueezedLine = squeezed + ":";
        Enter(w, label, name);
        w.IncludeMode = false;
        w.BatchMode = false;
        ASSERT_EQ(w.BatchErrorCount, 1);
        EXPECT_EQ(w.BatchErrorLines[1], squeezed + ":  > Forbidden label name: " + squeezed);
        for (const std::string& row : Rows(w)) {
            EXPECT_EQ(row.find(":" + UpperCase(squeezed)), std::string::npos) << row;
        }
    }
    // Names that only begin or end like one stay labels; an assembly line is
    // still the instruction it names.
    Enter(ws, label, "Return1");
    Enter(ws, label, "MyNop");
    EnterAsm("RETURN", false);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Rows(ws), (Strings{"1:RETURN1", "2:MYNOP", "3:RETURN;*"}));
}

TEST_F(SimpleStatements, JumpsWithTheirPageSelection) {
    Enter(ws, gotoSt, "my label");
    Enter(ws, gosub, "Sub1");
    EXPECT_EQ(line(1).Text, "     GOTO mylabel");
    EXPECT_EQ(line(1).Op1, "mylabel");
    EXPECT_EQ(line(2).Kind, "Gosub");
    EXPECT_EQ(line(2).Text, "     GOSUB Sub1");
    EXPECT_EQ(Rows(ws),
              (Strings{"1:PAGESEL (MYLABEL)", "1:GOTO   MYLABEL", "2:PAGESEL (SUB1)", "2:CALL   SUB1"}));
    ws.CodePages = 1;
    Enter(ws, gotoSt, "Loop");
    Enter(ws, gosub, "Loop");
    EXPECT_EQ(Rows(ws).back(), "4:CALL   LOOP");
    EXPECT_EQ(Rows(ws)[4], "3:GOTO   LOOP");
    EXPECT_EQ(ws.AsmRowCount, 6);
}

TEST_F(SimpleStatements, BlankNamesRecordNothing) {
    Enter(ws, exp, "X = 1");
    ws.BasicListIndex = 1;
    InsertLine(ws);
    for (const Statement* st : {&label, &gotoSt, &gosub}) Enter(ws, *st, "   ");
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(line(1).Text, ">");
    EXPECT_TRUE(ws.InsertLineMode);  // the placeholder is still pending
    EXPECT_EQ(ws.AsmRowCount, 2);
    EXPECT_TRUE(ui.messages.empty());
    // The next statement fills the placeholder.
    Enter(ws, label, "Start");
    EXPECT_EQ(Texts(ws), (Strings{"Start :", "     X = 1"}));
    EXPECT_EQ(Rows(ws), (Strings{"1:START", "2:MOVLW  1", "2:MOVWF  X"}));
}

// A jump or label line read from text without a name, or with a character
// no label can hold, is refused at its line: kept as typed, reported, marked,
// and without rows of its own, instead of vanishing or being recorded with
// its blanks squeezed out and failing only when the program is assembled.
TEST_F(SimpleStatements, ReadNamesThatNoLabelCanHoldAreRefusedAtTheLine) {
    const std::string holds = ": a label holds letters, digits, _, . and ?";
    struct Case {
        std::string line;  // as typed, without the indentation
        const char* kind;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"GOTO", "Goto", "GOTO needs a label name."},
        {"GOSUB", "Gosub", "GOSUB needs a label name."},
        {"go to", "Goto", "GOTO needs a label name."},
        {":", "Label", "A label needs a name."},
        {"GOTO Start ' loop again", "Goto", "GOTO Start'loopagain names no label" + holds},
        {"GOSUB Start, 5", "Gosub", "GOSUB Start,5 names no label" + holds},
        {"GOTO  Start;", "Goto", "GOTO Start; names no label" + holds},
        {"GOSUB Show(1)", "Gosub", "GOSUB Show(1) names no label" + holds},
        {"GOTO Top-1", "Goto", "GOTO Top-1 names no label" + holds},
        {"Start ' the top :", "Label", "Start'thetop cannot be a label" + holds},
        {"Loop, 2 :", "Label", "Loop,2 cannot be a label" + holds},
    };
    Strings lines;
    for (const Case& c : cases) lines.push_back("     " + c.line);
    ASSERT_EQ(ReplayProjectText(ws, lines), "");
    ASSERT_EQ(ws.LineCount, static_cast<int>(cases.size()));
    Strings errors;
    for (int i = 1; i <= ws.BatchErrorCount; ++i) errors.push_back(ws.BatchErrorLines[static_cast<size_t>(i)]);
    Strings wantErrors, wantRows;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.line);
        const ProgramLine& l = line(static_cast<int>(i) + 1);
        const bool label = std::string(c.kind) == "Label";
        const std::string shown = (label ? "" : "     ") + c.line;
        EXPECT_EQ(l.Kind, c.kind);
        EXPECT_EQ(l.Text, shown + kErrorLineMark);
        wantErrors.push_back(c.line + "  > " + c.message);
        wantRows.push_back(std::to_string(i + 1) + ":" + kErrorRowPrefix + shown);
    }
    EXPECT_EQ(errors, wantErrors);
    EXPECT_EQ(Rows(ws), wantRows);
}

// The names that compile stay legal, blanks inside them dropped as before.
TEST_F(SimpleStatements, ReadLabelNamesThatCompileStayLegal) {
    ASSERT_EQ(ReplayProjectText(ws, {"Start :", "_x :", "L.1 :", "a?b :", "My Loop :", "     GOTO  Start",
                                     "     GOSUB _x", "     GOTO L.1", "     GOSUB a?b", "     GOTO My Loop"}),
              "");
    EXPECT_EQ(ws.BatchErrorCount, 0);
    EXPECT_EQ(Texts(ws), (Strings{"Start :", "_x :", "L.1 :", "a?b :", "MyLoop :", "     GOTO Start", "     GOSUB _x",
                                  "     GOTO L.1", "     GOSUB a?b", "     GOTO MyLoop"}));
    EXPECT_EQ(Rows(ws), (Strings{"1:START", "2:_X", "3:L.1", "4:A?B", "5:MYLOOP", "6:PAGESEL (START)",
                                 "6:GOTO   START", "7:PAGESEL (_X)", "7:CALL   _X", "8:PAGESEL (L.1)", "8:GOTO   L.1",
                                 "9:PAGESEL (A?B)", "9:CALL   A?B", "10:PAGESEL (MYLOOP)", "10:GOTO   MYLOOP"}));
}

// Typed into the dialog, such a name is refused too: the line is recorded,
// reported and marked, with no rows of its own.
TEST_F(SimpleStatements, TypedNamesThatNoLabelCanHoldAreRefused) {
    Enter(ws, gotoSt, "Start ' x");
    Enter(ws, gosub, "Start, 5");
    Enter(ws, label, "a;b");
    EXPECT_EQ(Texts(ws), (Strings{"     GOTO Start'x" + std::string(kErrorLineMark),
                                  "     GOSUB Start,5" + std::string(kErrorLineMark), "a;b :" + std::string(kErrorLineMark)}));
    EXPECT_EQ(messages(), (Strings{"GOTO Start'x names no label: a label holds letters, digits, _, . and ?",
                                   "GOSUB Start,5 names no label: a label holds letters, digits, _, . and ?",
                                   "a;b cannot be a label: a label holds letters, digits, _, . and ?"}));
    EXPECT_EQ(Rows(ws), (Strings{"1:" + std::string(kErrorRowPrefix) + "     GOTO Start'x",
                                 "2:" + std::string(kErrorRowPrefix) + "     GOSUB Start,5",
                                 "3:" + std::string(kErrorRowPrefix) + "a;b :"}));
}

TEST_F(SimpleStatements, InlineAssembly) {
    EnterAsm("  movwf PORTB", false);
    EnterAsm("  movwf PORTB", true);
    EnterAsm("", false);
    EnterAsm("", true);
    EnterAsm("   ", false);
    EXPECT_EQ(Texts(ws), (Strings{"     *  movwf PORTB", "     #  movwf PORTB", "     *", "     #", "     *   "}));
    EXPECT_EQ(line(1).Op1, "  movwf PORTB");
    EXPECT_EQ(line(1).Op2, "");
    EXPECT_EQ(line(2).Op2, "RadiBankHandler");
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVWF PORTB;*", "2:MOVWF PORTB", "3:;*", "4:", "5:   ;*"}));
    EXPECT_FALSE(ws.NoBankMark);
}

TEST_F(SimpleStatements, Comments) {
    Enter(ws, comment, " Hello, world");
    EXPECT_EQ(line(1).Kind, "Comment");
    EXPECT_EQ(line(1).Text, "     ' Hello, world");
    EXPECT_EQ(line(1).Op1, " Hello, world");
    EXPECT_EQ(Rows(ws), (Strings{"1:;  HELLO, WORLD"}));
}

TEST_F(SimpleStatements, EditLineRefillsEachKindAndReplacesItsRows) {
    Enter(ws, exp, "  X = Y + 1");
    Enter(ws, label, "Top");
    Enter(ws, gotoSt, "Top");
    Enter(ws, gosub, "Sub");
    EnterAsm(" nop", true);
    EnterAsm(" clrwdt", false);
    Enter(ws, comment, "c");
    const Strings expected = {"X = Y + 1", "Top", "Top", "Sub", " nop", " clrwdt", "c"};
    for (int i = 1; i <= 7; ++i) {
        ws.BasicListIndex = i;
        EditSession s = EditLine(ws, StandardStatements());
        ASSERT_TRUE(s) << i;
        EXPECT_EQ(static_cast<TextForm&>(*s.form).txt1, expected[static_cast<size_t>(i - 1)]);
        if (i == 5) { EXPECT_TRUE(static_cast<AsmForm&>(*s.form).chkBanhHandler); }
        if (i == 6) { EXPECT_FALSE(static_cast<AsmForm&>(*s.form).chkBanhHandler); }
        CancelStatement(ws);
    }
    // Confirming an edited assignment replaces its rows in place.
    ws.BasicListIndex = 1;
    EditSession s = EditLine(ws, StandardStatements());
    static_cast<TextForm&>(*s.form).txt1 = "X = 0";
    s.statement->ok(ws, *s.form);
    EXPECT_EQ(line(1).Text, "     X = 0");
    EXPECT_EQ(Rows(ws)[0], "1:CLRF   X");
    EXPECT_EQ(Rows(ws)[1], "2:TOP");
    EXPECT_EQ(ws.LineCount, 7);
    // An edited label whose name is left blank keeps the line as it was.
    ws.BasicListIndex = 2;
    s = EditLine(ws, StandardStatements());
    static_cast<TextForm&>(*s.form).txt1 = " ";
    s.statement->ok(ws, *s.form);
    EXPECT_EQ(line(2).Text, "Top :");
    EXPECT_EQ(Rows(ws)[1], "2:TOP");
    EXPECT_FALSE(ws.EditLineMode);
}

TEST_F(SimpleStatements, InsertedAssignmentTakesItsPlace) {
    Enter(ws, exp, "X = 1");
    Enter(ws, exp, "X = 2");
    ws.BasicListIndex = 2;
    InsertLine(ws);
    Enter(ws, exp, "Y = X+1");
    EXPECT_EQ(Rows(ws), (Strings{"1:MOVLW  1", "1:MOVWF  X", "2:INCF   X, W", "2:MOVWF  Y", "3:MOVLW  2",
                                 "3:MOVWF  X"}));
}

}  // namespace
