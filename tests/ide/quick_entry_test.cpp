// The main window's key handler: action keys, the quick command and what
// each typed command opens or records.
#include <gtest/gtest.h>

#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/quick_entry.h"
#include "ide/standard_statements.h"
#include "ide/startup.h"
#include "panel_test_host.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Members are initialised in the order they stand: ui before the workspace built on it, and both
// ws and registry before the host that takes them. Moving host up would hand it members not yet
// initialised.
struct QuickEntry : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    const StatementRegistry& registry = StandardStatements();
    PanelTestHost host{ws, registry};
    void SetUp() override { InitDefaults(ws); }

    // Passes on the handler's answer: true when it took the key, false when the key is left for
    // others.
    bool key(int code, int shift = 0) { return FormKeyDown(ws, registry, host, code, shift); }
    // Types text as a person would on a US keyboard.
    void type(const std::string& text) {
        // Both cases of a letter use one key code, and capitals add Shift. A character without a
        // branch fails the test instead of being dropped, so a new command in the tables may need
        // a new branch here.
        for (char c : text) {
            if (c >= 'a' && c <= 'z') key(keys::kLetterA + (c - 'a'));
            else if (c >= 'A' && c <= 'Z') key(keys::kLetterA + (c - 'A'), keys::kShift);
            else if (c >= '0' && c <= '9') key(keys::kDigit0 + (c - '0'));
            else if (c == ' ') key(keys::kSpace);
            else if (c == ':') key(keys::kColonKey, keys::kShift);
            else if (c == '=') key(keys::kEqualsKey);
            else if (c == '_') key(keys::kUnderscoreKey, keys::kShift);
            else if (c == '\'') key(keys::kQuoteKey);
            else if (c == '(') key(keys::kDigit0 + 9, keys::kShift);
            else ADD_FAILURE() << "no key for " << c;
        }
    }
    // Uses the display text, so the expected strings include the five-blank indent and any error
    // mark.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        for (int i = 1; i <= ws.LineCount; ++i) v.push_back(ws.ProgramLines[i].Kind + ":" + ws.ProgramLines[i].Text);
        return v;
    }
};

// The expected character 0 stands for a key that adds nothing to the quick command, such as F1 or
// the numpad digits.
TEST(QuickEntryKeys, CharactersOfTheKeys) {
    struct Case {
        int code, shift;
        char c;
    };
    // Modifiers are compared as a whole, not bit by bit: Shift with key 57 gives the parenthesis,
    // but Shift and Ctrl together give 9. Likewise key 65 without modifiers gives a small letter,
    // while 77 with Ctrl or Alt gives a capital.
    const Case cases[] = {
        {keys::kSpace, 0, ' '},          {keys::kColonKey, 0, ':'},       {keys::kColonKey, keys::kShift, ':'},
        {keys::kEqualsKey, keys::kShift, '='}, {keys::kUnderscoreKey, 0, '_'}, {keys::kQuoteKey, keys::kShift, '\''},
        {57, keys::kShift, '('},         {57, 0, '9'},                    {57, keys::kShift + keys::kCtrl, '9'},
        {49, keys::kShift, '1'},         {48, 0, '0'},                    {65, 0, 'a'},
        {90, keys::kShift, 'Z'},         {77, keys::kCtrl, 'M'},          {77, keys::kAlt, 'M'},
        {keys::kNumpad0 + 5, 0, 0},      {keys::kNumpadPlus, 0, 0},       {keys::kF1, 0, 0},
        {keys::kNumpadSlash, 0, 0},      {16, keys::kShift, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuickCommandCharacter(c.code, c.shift), c.c) << c.code << "/" << c.shift;
    // Inner blanks go as well as outer ones, which fits the typed "my loop:" being recorded as
    // "myloop" below.
    EXPECT_EQ(TrimAll(" a b  c "), "abc");
    EXPECT_EQ(TrimAll(""), "");
}

// Each typed command, what it opened (kind and the text its box showed) and
// recorded, and what stays on show.
TEST_F(QuickEntry, TypedCommands) {
    struct Case {
        std::string typed;
        std::string dialog;  // "kind:text" of the dialog it opened, "" for none
        std::vector<std::string> recorded;
        std::string left;  // the command still on show
    };
    // Matching happens after each key, with no closing Enter, so a command fires as soon as its
    // shortest form is complete. Typing FORMAT opens For at the R, clears the command and then
    // collects MAT. In the same way incfsz fires at incf and leaves sz, and clrwdt records clrw
    // and leaves dt. Statements that take no operands, such as sleep, are recorded without a
    // dialog. The "end if" case runs with no IF open, and its line carries the error mark.
    const std::vector<Case> cases = {
        {"x=", "Exp:x=", {}, ""},
        {"x =", "Exp:x =", {}, ""},
        {"X=", "Exp:X=", {}, ""},
        {"a(", "Exp:a(", {}, ""},
        {"w_l=", "Exp:w_l=", {}, ""},
        {"w_h=", "Exp:w_h=", {}, ""},
        {"w=", "Exp:w=", {}, ""},
        {"r(", "Exp:r(", {}, ""},
        {"r=", "", {}, "r="},  // a REAL is written through its bytes
        {"loop:", "", {"Label:loop :"}, ""},
        {"my loop:", "", {"Label:myloop :"}, ""},
        {":", "", {}, ""},
        {" ", "Asm:", {}, ""},
        {"asm", "Asm:", {}, ""},
        {"for", "For:", {}, ""},
        {"FORMAT", "For:", {}, "MAT"},
        {"if", "If:", {}, ""},
        {"'", "Comment:", {}, ""},
        {"go to", "Goto:", {}, ""},
        {"gosub", "Gosub:", {}, ""},
        {"label", "Label:", {}, ""},
        {"sleep", "", {"Sleep:     SLEEP"}, ""},
        {"return", "", {"Return:     RETURN"}, ""},
        {"clear", "", {"Clear:     CLEAR"}, ""},
        {"end if", "", {"EndIf:     END IF      <<< Error in Basic line."}, ""},
        {"ir_timer_begin", "", {"IR_Timer_Begin:     IR_Timer_Begin"}, ""},
        {"call", "Call:", {}, ""},
        {"peek", "Peek:", {}, ""},
        {"delay", "Delay:", {}, ""},
        {"adc_config", "ADC_Config:", {}, ""},
        {"movlw", "Asm:movlw ", {}, ""},
        {"incfsz", "Asm:incf ", {}, "sz"},
        {"clrwdt", "", {"Asm:     *clrw"}, "dt"},
        {"NOP", "", {"Asm:     *NOP"}, ""},
        {"nope", "", {"Asm:     *nop"}, "e"},
        {"zz9", "", {}, "zz9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The variables are declared after NewProgram in each case, so that every case starts from
        // the same four names and no recorded lines.
        NewProgram(ws);
        DeclareVariable(ws, "X", "BYTE");
        DeclareArray(ws, "A", "BYTE", 3);
        DeclareVariable(ws, "W", "WORD");
        DeclareReal(ws, "R");
        // A command left by one case would otherwise run into the next: MAT from FORMAT would turn
        // the following "if" into "MATif".
        ws.QuickCommand.clear();
        host.dialogs.clear();
        type(c.typed);
        std::string shown;
        // Joining all dialogs means that a second, unexpected one also makes the comparison fail.
        for (const auto& d : host.dialogs) shown += (shown.empty() ? "" : ",") + d.kind + ":" + d.text;
        EXPECT_EQ(shown, c.dialog);
        EXPECT_EQ(lines(), c.recorded);
        EXPECT_EQ(ws.QuickCommand, c.left);
        EXPECT_EQ(host.quickCommandShown, c.left);
    }
}

TEST_F(QuickEntry, MatchedDialogIsConfirmedWithWhatWasTyped) {
    DeclareVariable(ws, "X", "BYTE");
    // The answer callback receives the opened form and returns the text to confirm. The cast holds
    // only because "x=" opens a form with a single text field; a command that opens another kind
    // of form needs another cast. Here txt1 is "x=", so "x=5" is confirmed.
    host.answer = [](const Statement&, const StatementForm& f) {
        return static_cast<const TextForm&>(f).txt1 + "5";
    };
    type("x=");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Exp:     x=5"}));
}

TEST_F(QuickEntry, BackspaceAndClearingKeys) {
    // The key counts as handled even when the command is empty.
    EXPECT_TRUE(key(keys::kBackspace));  // nothing to take away
    EXPECT_EQ(ws.QuickCommand, "");
    type("ab");
    key(keys::kBackspace);
    EXPECT_EQ(ws.QuickCommand, "a");
    EXPECT_EQ(host.quickCommandShown, "a");
    // Backspace starts no comparison: "fo" + "x" + Backspace + ... never matches by itself.
    type("orx");
    // The command grows from "a" to "aorx", and Backspace takes it back to "aor".
    key(keys::kBackspace);
    EXPECT_EQ(ws.QuickCommand, "aor");
    EXPECT_TRUE(host.dialogs.empty());
    // Esc keeps the command, the other action keys clear it.
    key(keys::kEsc);
    EXPECT_EQ(ws.QuickCommand, "aor");
    for (int code : {keys::kDelete, keys::kNumpadStar, keys::kNumpad4, keys::kNumpad6, keys::kInsert}) {
        // Each key needs something to clear, because the one before it has already emptied the
        // command.
        type("q");
        key(code);
        EXPECT_EQ(ws.QuickCommand, "") << code;
    }
    // Keys the handler does not know pass on.
    EXPECT_FALSE(key(keys::kF1));
    EXPECT_FALSE(key(keys::kNumpad0 + 1));
    EXPECT_FALSE(key(38));  // arrow up
}

// Follows one program through each way into and out of keyboard insert mode. The snapshot taken at
// the start is the yardstick throughout, so every way out has to remove the placeholder as well as
// clear the mode.
TEST_F(QuickEntry, EnterSwitchesKeyboardInsertAndEscRestoresTheProgram) {
    RowsStatement plain{"Test"};
    for (int i = 1; i <= 3; ++i) Enter(ws, plain, "movlw  " + std::to_string(i));
    ws.BasicListIndex = 3;
    ws.ProgramSaved = true;
    const ProgramSnapshot before(ws);

    key(keys::kEnter);  // on, with a placeholder before line 3
    EXPECT_TRUE(ws.KeyboardInsertMode);
    EXPECT_TRUE(ws.InsertLineMode);
    EXPECT_EQ(ws.LineCount, 4);
    EXPECT_EQ(ws.ProgramLines[3].Text, std::string(1, static_cast<char>(187)));

    type("zz");
    key(keys::kEsc);
    EXPECT_FALSE(ws.KeyboardInsertMode);
    EXPECT_TRUE(ProgramSnapshot(ws) == before);
    // The whole snapshots have just been compared; lines and rows are compared again so that a
    // failure tells which of them differs.
    EXPECT_EQ(ProgramSnapshot(ws).lines, before.lines);
    EXPECT_EQ(ProgramSnapshot(ws).rows, before.rows);
    EXPECT_EQ(ws.BasicListIndex, 2);  // the row before the placeholder
    // Adding the placeholder and taking it back does not count as a change to the program.
    EXPECT_TRUE(ws.ProgramSaved);
    EXPECT_EQ(ws.QuickCommand, "zz");

    // Insert and numpad minus switch it too; the second press ends it.
    key(keys::kInsert);
    EXPECT_TRUE(ws.KeyboardInsertMode);
    // The mode was begun with Insert and is ended with another key, so the keys share one state.
    key(keys::kNumpadMinus);
    EXPECT_FALSE(ws.KeyboardInsertMode);
    EXPECT_TRUE(ProgramSnapshot(ws) == before);
    // Shift+Enter is numpad minus as well.
    key(keys::kEnter, keys::kShift);
    EXPECT_TRUE(ws.KeyboardInsertMode);
    key(keys::kEnter, keys::kShift);
    EXPECT_FALSE(ws.KeyboardInsertMode);

    // Esc without a pending placeholder only ends the mode.
    ws.KeyboardInsertMode = true;
    // The flag was set directly, so no placeholder exists. Esc must not take a real line for one
    // and delete it.
    key(keys::kEsc);
    EXPECT_FALSE(ws.KeyboardInsertMode);
    EXPECT_TRUE(ProgramSnapshot(ws) == before);
}

// With no line to stand before, no placeholder is made, and InsertLineMode stays off although the
// keyboard mode is on.
TEST_F(QuickEntry, EnterOnAnEmptyProgramSwitchesTheModeOnly) {
    key(keys::kEnter);
    EXPECT_TRUE(ws.KeyboardInsertMode);
    EXPECT_FALSE(ws.InsertLineMode);
    EXPECT_EQ(ws.LineCount, 0);
}

TEST_F(QuickEntry, TypedStatementsChainInKeyboardInsertMode) {
    RowsStatement plain{"Test"};
    Enter(ws, plain, "a");
    Enter(ws, plain, "b");
    ws.BasicListIndex = 2;
    key(keys::kEnter);
    type("sleep");
    type("loop:");
    type("nop");
    EXPECT_EQ(lines(), (std::vector<std::string>{"Test:     TEST a", "Sleep:     SLEEP", "Label:loop :",
                                                 "Asm:     *nop", "Comment:" + std::string(1, static_cast<char>(187)),
                                                 "Test:     TEST b"}));
    key(keys::kEsc);
    // Six lines less the placeholder.
    EXPECT_EQ(ws.LineCount, 5);
    EXPECT_FALSE(ws.InsertLineMode);
}

TEST_F(QuickEntry, DeleteRemovesExactlyOneLine) {
    RowsStatement plain{"Test"};
    for (int i = 1; i <= 3; ++i) Enter(ws, plain, "nop");
    ws.BasicListIndex = 2;
    key(keys::kDelete);
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_EQ(host.events, (std::vector<std::string>{"delete"}));
}

TEST_F(QuickEntry, CtrlEnterAndNumpadStarEditTheLine) {
    // Without an answer the dialogs change nothing, so both keys find the same line to edit.
    host.answer = nullptr;
    Enter(ws, trell::testing::RegisteredKind(registry, "For"), "I = 1 TO 10");
    ws.BasicListIndex = 1;
    key(keys::kEnter, keys::kCtrl);
    key(keys::kNumpadStar);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].text, "I=1 TO 10");
    // Ctrl+Enter edits, whereas plain Enter would have switched this mode on.
    EXPECT_FALSE(ws.KeyboardInsertMode);
}

TEST_F(QuickEntry, NumpadSixAndFourMoveTheSplitAndWrap) {
    ws.BasicPaneRatio = 0.6;
    key(keys::kNumpad6);
    EXPECT_NEAR(ws.BasicPaneRatio, 0.61, 1e-6);
    // The ratio is held at float precision: a round trip through float must give back the same
    // value.
    EXPECT_EQ(ws.BasicPaneRatio, static_cast<double>(static_cast<float>(ws.BasicPaneRatio)));
    int presses = 1;
    // Steps of 0.01 climb from 0.61 to 1 and then wrap to 0.1, which ends the loop. The limit of
    // 100 keeps a ratio that never wraps from looping for ever.
    while (ws.BasicPaneRatio > 0.5 && presses < 100) {
        key(keys::kNumpad6);
        ++presses;
    }
    EXPECT_FLOAT_EQ(ws.BasicPaneRatio, 0.1f);  // passed 1 and wrapped
    // From 0.6 it takes 40 steps to reach 1. Rounding may decide whether the wrap comes on that
    // press or the next, so only the lower bound is checked.
    EXPECT_GE(presses, 40);
    key(keys::kNumpad4);
    EXPECT_FLOAT_EQ(ws.BasicPaneRatio, 1.0f);  // below 0.1 wraps to 1
    key(keys::kNumpad4);
    EXPECT_NEAR(ws.BasicPaneRatio, 0.99, 1e-6);
}

}  // namespace
