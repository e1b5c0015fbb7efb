// Interrupt_Ext, Interrupt_PortB, Interrupt_Enable and Interrupt_Disable:
// loaders, recorded lines and rows.
#include <gtest/gtest.h>

#include "compile/interrupt_statements.h"
#include "core/register_tables.h"
#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/test_statements.h"
#include "support/typed_entry.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Checks the four interrupt statements from typed operands to stored line and assembler rows.
// Operands go through the statement's loader, which normalises them into one operand text; that
// text forms the program line, and the rows set or clear bits in the option register and INTCON.
// Other tests follow the same statements through the dialog form, the menu procedures, the text
// editor mode and line editing. Most checks use a fresh workspace per case, so line and row
// numbers start again at 1.
struct LineCase {
    std::string operands;  // as the recogniser passes them
    std::string op1;
    Strings rows;
};

// Enters each case in its own workspace and compares the line field by field. The normalised
// operands must sit in Op1 alone, with Op2 to Op4 empty, so "0,falling" becomes Op1 "0, falling"
// and the text "     Interrupt_Ext 0, falling". No message may appear.
void ExpectLines(const char* keyword, const std::string& text, const std::vector<LineCase>& cases,
                 const std::string& pic = "16F877") {
    for (const LineCase& c : cases) {
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        // Must be set before the entry, because the rows name the option register after the
        // device.
        w.PicType = pic;
        Enter(w, ByKeyword(keyword), c.operands);
        ASSERT_EQ(w.LineCount, 1);
        const ProgramLine& l = w.ProgramLines[1];
        EXPECT_EQ(l.Kind, text) << c.operands;
        EXPECT_EQ(l.Op1, c.op1) << c.operands;
        EXPECT_EQ(l.Op2 + l.Op3 + l.Op4, "") << c.operands;
        EXPECT_EQ(l.Text, "     " + text + " " + c.op1) << c.operands;
        EXPECT_EQ(RowTexts(w), c.rows) << c.operands;
        EXPECT_TRUE(u.messages.empty()) << c.operands;
    }
}

// A missing edge is filled in as rising when the state is 1, but stays missing when it is 0; the
// bare 0 then clears INTEDG just as falling does. Case and blanks are ignored, even inside a word:
// " 0 , fall ing " is stored as "0, falling". The edge row is written even when the interrupt is
// being disabled.
TEST(InterruptExt, OperandForms) {
    ExpectLines("INTERRUPT_EXT", "Interrupt_Ext",
                {
                    {"1", "1, rising", {"BSF    OPTION_REG, INTEDG", "BSF    INTCON, INTE"}},
                    {"0", "0", {"BCF    OPTION_REG, INTEDG", "BCF    INTCON, INTE"}},
                    {"0,falling", "0, falling", {"BCF    OPTION_REG, INTEDG", "BCF    INTCON, INTE"}},
                    {"1,FALLING", "1, falling", {"BCF    OPTION_REG, INTEDG", "BSF    INTCON, INTE"}},
                    {"1,Rising", "1, rising", {"BSF    OPTION_REG, INTEDG", "BSF    INTCON, INTE"}},
                    {"0,rising", "0, rising", {"BSF    OPTION_REG, INTEDG", "BCF    INTCON, INTE"}},
                    {" 0 , fall ing ", "0, falling", {"BCF    OPTION_REG, INTEDG", "BCF    INTCON, INTE"}},
                });
}

// An item that matches nothing keeps the line as typed, reported by a
// message naming the item, with no rows.
TEST(InterruptStatements, UnreadableItemsKeepTheLineAsTyped) {
    // Each item is judged separately, so "2,up" yields two messages, state first. A missing state
    // is an error too, and its message ends with an empty item.
    const struct {
        const char* keyword;
        const char* line;
        Strings messages;
    } cases[] = {
        {"INTERRUPT_EXT", "Interrupt_Ext Left, falling", {"Interrupt state must be 1 (enable) or 0 (disable): Left"}},
        {"INTERRUPT_EXT", "Interrupt_Ext", {"Interrupt state must be 1 (enable) or 0 (disable): "}},
        {"INTERRUPT_EXT", "Interrupt_Ext 1, up", {"Interrupt edge must be rising or falling: up"}},
        {"INTERRUPT_EXT", "Interrupt_Ext 2,up",
         {"Interrupt state must be 1 (enable) or 0 (disable): 2", "Interrupt edge must be rising or falling: up"}},
        {"INTERRUPT_EXT", "Interrupt_Ext 0, rising, 5", {"Nothing may follow the edge: 5"}},
        {"INTERRUPT_PORTB", "Interrupt_PortB 256, 1", {"Interrupt state must be 1 (enable) or 0 (disable): 256"}},
        {"INTERRUPT_PORTB", "Interrupt_PortB", {"Interrupt state must be 1 (enable) or 0 (disable): "}},
        {"INTERRUPT_PORTB", "Interrupt_PortB 1, on", {"Pull-up must be 1 (on) or 0 (off): on"}},
        {"INTERRUPT_PORTB", "Interrupt_PortB 1, 1, 1", {"Nothing may follow the pull-up: 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingUi u;
        Workspace w = MakeWorkspace(u);
        w.PicType = "16F877";
        const std::string line = c.line;
        const size_t blank = line.find(' ');
        // The loader gets the operands after the first blank, or nothing for a bare keyword, while
        // the whole line goes along separately so that the error text can keep it unchanged.
        EnterTyped(w, ByKeyword(c.keyword), blank == std::string::npos ? "" : Squeeze(line.substr(blank)), line);
        ASSERT_EQ(w.LineCount, 1);
        EXPECT_EQ(w.ProgramLines[1].Text, "     " + line + "      <<< Error in Basic line.");
        ASSERT_EQ(w.AsmRowCount, 1);
        EXPECT_EQ(w.AsmListing[1].Text, "; Error in Basic line :      " + line);
        EXPECT_EQ(Messages(u), c.messages);
    }
}

// Enabling again resets the edge to rising, so an earlier choice of falling is lost. Disabling
// keeps falling in the text but drops rising: the same call gives "0, falling" the first time and
// "0" the last time.
TEST(InterruptExt, LinkedOptionsOfTheDialog) {
    InterruptExtForm f;
    EXPECT_EQ(f.operandText(), "1, rising");
    f.chooseFalling();
    f.chooseDisable();
    EXPECT_FALSE(f.frame1Enabled);
    EXPECT_EQ(f.operandText(), "0, falling");
    f.chooseEnable();
    EXPECT_TRUE(f.frame1Enabled);
    EXPECT_EQ(f.operandText(), "1, rising");
    f.chooseDisable();
    EXPECT_EQ(f.operandText(), "0");
}

// A missing pull-up operand is stored as 0, which sets NOT_RBPU and so turns the pull-ups off. The
// pull-up row is written whether the interrupt is enabled or not.
TEST(InterruptPortB, OperandForms) {
    // The box ticked turns the pull-ups on, which clears the active-low NOT_RBPU.
    ExpectLines("INTERRUPT_PORTB", "Interrupt_PortB",
                {
                    {"1", "1, 0", {"BSF    OPTION_REG, NOT_RBPU", "BSF    INTCON, RBIE"}},
                    {"1,1", "1, 1", {"BCF    OPTION_REG, NOT_RBPU", "BSF    INTCON, RBIE"}},
                    {"0,1", "0, 1", {"BCF    OPTION_REG, NOT_RBPU", "BCF    INTCON, RBIE"}},
                    {"0, 0", "0, 0", {"BSF    OPTION_REG, NOT_RBPU", "BCF    INTCON, RBIE"}},
                });
}

TEST(InterruptStatements, OptionRegisterUsesTheDeviceName) {
    ExpectLines("INTERRUPT_EXT", "Interrupt_Ext",
                {{"0,falling", "0, falling", {"BCF    OPTION, INTEDG", "BCF    INTCON, INTE"}}}, "16F628");
    ExpectLines("INTERRUPT_PORTB", "Interrupt_PortB",
                {{"1,1", "1, 1", {"BCF    OPTION, NOT_RBPU", "BSF    INTCON, RBIE"}}}, "16F83");

    // The name follows no simple family rule: the 16F83 uses OPTION while the 16C84 and 16F84 use
    // OPTION_REG, so a new device needs its own check here.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"16F627", "OPTION"},     {"16F628", "OPTION"},     {"16F83", "OPTION"},      {"16C84", "OPTION_REG"},
        {"16F84", "OPTION_REG"},  {"16F84A", "OPTION_REG"}, {"16F873", "OPTION_REG"}, {"16F877", "OPTION_REG"},
        {"16F73", "OPTION_REG"}};
    for (const auto& [pic, name] : names) {
        Workspace w = MakeWorkspace();
        w.PicType = pic;
        EXPECT_EQ(OptionRegisterName(w.PicType), name) << pic;
    }
}

TEST(InterruptStatements, EnableAndDisableFollowPeie) {
    struct Case {
        const char* keyword;
        int timers;
        Strings rows;
    };
    // With one timer only GIE is touched; with three a PEIE row follows it, in the same direction.
    // The timer count stands in for having peripheral interrupts.
    const std::vector<Case> cases = {
        {"INTERRUPT_ENABLE", 1, {"BSF    INTCON, GIE"}},
        {"INTERRUPT_ENABLE", 3, {"BSF    INTCON, GIE", "BSF    INTCON, PEIE"}},
        {"INTERRUPT_DISABLE", 1, {"BCF    INTCON, GIE"}},
        {"INTERRUPT_DISABLE", 3, {"BCF    INTCON, GIE", "BCF    INTCON, PEIE"}},
    };
    for (const Case& c : cases) {
        // Through the registry (recogniser) and through the menu's procedure.
        for (int path = 0; path < 2; ++path) {
            Workspace w = MakeWorkspace();
            w.TimerCount = c.timers;
            const bool enable = std::string(c.keyword) == "INTERRUPT_ENABLE";
            // Both routes must leave the same line and rows, so a change to the loader that misses
            // the menu procedure fails on path 1.
            if (path == 0) Enter(w, ByKeyword(c.keyword), "");
            else if (enable) AddInterruptEnable(w);
            else AddInterruptDisable(w);
            const std::string kind = enable ? "Interrupt_Enable" : "Interrupt_Disable";
            ASSERT_EQ(w.LineCount, 1);
            EXPECT_EQ(w.ProgramLines[1].Kind, kind);
            EXPECT_EQ(w.ProgramLines[1].Text, "     " + kind);
            EXPECT_EQ(RowTexts(w), c.rows) << c.keyword << " path " << path;
        }
    }
}

TEST(InterruptStatements, TextEditorModeTypesTheStatement) {
    RecordingUi u;
    Workspace w = MakeWorkspace(u);
    // In this mode statements go to the editor as text ending in CR LF, without the five-blank
    // indent, and neither the program lines nor the listing grows. Missing operands are still
    // filled in: "1" for Interrupt_PortB arrives as "1, 0".
    w.MainTag = "EDIT";
    AddInterruptDisable(w);
    Enter(w, ByKeyword("INTERRUPT_EXT"), "0,falling");
    Enter(w, ByKeyword("INTERRUPT_PORTB"), "1");
    EXPECT_EQ(u.editorText, "Interrupt_Disable\r\nInterrupt_Ext 0, falling\r\nInterrupt_PortB 1, 0\r\n");
    EXPECT_EQ(w.LineCount, 0);
    EXPECT_EQ(w.AsmRowCount, 0);
}

TEST(InterruptStatements, EditLineReloadsTheStoredOperands) {
    const StatementRegistry& r = StandardStatements();
    Workspace w = MakeWorkspace();
    Enter(w, ByKeyword("INTERRUPT_EXT"), "0,falling");
    Enter(w, ByKeyword("INTERRUPT_ENABLE"), "");
    w.BasicListIndex = 1;
    EditSession s = EditLine(w, r);
    ASSERT_TRUE(s);
    auto& f = static_cast<InterruptExtForm&>(*s.form);
    EXPECT_FALSE(f.enableChosen);
    EXPECT_TRUE(f.fallingChosen);
    EXPECT_FALSE(f.frame1Enabled);
    // This also moves the edge back to rising, which is why the stored line becomes "1, rising"
    // and INTEDG is now set.
    f.chooseEnable();
    s.statement->ok(w, f);
    EXPECT_EQ(Texts(w), (Strings{"     Interrupt_Ext 1, rising", "     Interrupt_Enable"}));
    EXPECT_EQ(Rows(w), (Strings{"1:BSF    OPTION_REG, INTEDG", "1:BSF    INTCON, INTE", "2:BSF    INTCON, GIE",
                                "2:BSF    INTCON, PEIE"}));
    // The statements without operands open nothing.
    w.BasicListIndex = 2;
    // Refusing the edit must also leave EditLineMode off, so that the workspace is not left in the
    // middle of an edit.
    EXPECT_FALSE(EditLine(w, r));
    EXPECT_FALSE(w.EditLineMode);

    const auto* row = r.rowOfKind("Interrupt_PortB");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->helpKey, "Interrupt_PortB");
    EXPECT_EQ(r.rowOfKind("Interrupt_Ext")->helpKey, "Interrupt_Ext");
}

}  // namespace
