// DELAY, PEEK, POKE and SHIFT lines entered through their dialogs' forms,
// saved as a project file, opened again and replayed by Compile && Check:
// the same lines, operands and rows come back.
#include <gtest/gtest.h>

#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/core/delay_statement.h"
#include "statements/core/peek_poke.h"
#include "statements/core/shift_statement.h"
#include "support/temp_folder.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// As the person fills each dialog and presses OK.
void EnterThroughDialogs(Workspace& ws) {
    {
        // The form comes back through its base type, so the cast holds only while the kind "Delay"
        // makes a DelayForm; the blocks below pair kind and form the same way.
        auto form = ByKind("Delay").newForm(ws);
        auto& f = static_cast<DelayForm&>(*form);
        f.Text3 = "2,5";  // the regional decimal comma
        f.chooseMemory();
        ByKind("Delay").ok(ws, *form);
    }
    {
        auto form = ByKind("Peek").newForm(ws);
        auto& f = static_cast<PeekForm&>(*form);
        f.chooseRegister("PORTB");
        f.chooseBitVariable();
        // cmbVar2 names the variable holding the bit number and cmbVar3 the one that takes the
        // result, giving "Peek PORTB, N, X".
        f.cmbVar2 = "N";
        f.cmbVar3 = "X";
        ByKind("Peek").ok(ws, *form);
    }
    {
        auto form = ByKind("Poke").newForm(ws);
        auto& f = static_cast<PokeForm&>(*form);
        f.chooseVariableTarget();
        f.cmbVar1 = "X";
        f.chooseOneBit();
        f.chooseBitVariable();
        f.cmbVar2 = "N";
        // For a Poke, cmbVar3 is the source of the bit's value, not a result: V goes into bit N of
        // X.
        f.cmbVar3 = "V";
        ByKind("Poke").ok(ws, *form);
    }
    {
        auto form = ByKind("Poke").newForm(ws);
        auto& f = static_cast<PokeForm&>(*form);
        f.chooseRegister("TRISB");
        f.chooseDataBits();
        // Ticking bits 7 and 0 gives the operand %10000001, that is 128 + 1 = 129.
        f.chkBit[7] = f.chkBit[0] = true;
        ByKind("Poke").ok(ws, *form);
    }
    {
        auto form = ByKind("Shift").newForm(ws);
        auto& f = static_cast<ShiftForm&>(*form);
        f.Combo1 = "SW";
        f.optLeft = false;
        // With optNum off the count is taken from the variable in Combo3, and with optLeft off the
        // direction is written as Right.
        f.optNum = false;
        f.Combo3 = "N";
        ByKind("Shift").ok(ws, *form);
    }
}

TEST(DelayPeekPokeShift, RoundTripThroughTheProjectFileAndCompile) {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, {"PIC 16F877", "FREQ 4", "BYTE X,N,V", "SWORD SW"}), "");
    // Batch mode is off while the dialogs are entered, so that a refused operand shows up in
    // ui.messages, which must stay empty.
    ws.BatchMode = false;
    EnterThroughDialogs(ws);
    ASSERT_TRUE(ui.messages.empty());
    const Strings lines = LineFields(ws);
    const Strings rows = Rows(ws);
    // The fields are kind, text and the four operands. The typed 2,5 is recorded with a point, and
    // memory mode as 1. The last field runs from 1 to 4 over the Delay, Poke and Shift lines; Peek
    // leaves it empty.
    EXPECT_EQ(lines, (Strings{
                         "Delay|     Delay 2.5, 1|2.5|1||1",
                         "Peek|     Peek PORTB, N, X|PORTB,N,X|||",
                         "Poke|     Poke X, N, V|X, N, V|||2",
                         "Poke|     Poke TRISB, %10000001|TRISB, %10000001|||3",
                         "Shift|     Shift SW, Right, N|SW, Right, N|||4",
                     }));

    // Saved and opened again.
    const std::string text = ProjectFileText(ws);
    // A second workspace with its own messages has only the saved text to work from, so nothing
    // can carry over from the first.
    RecordingUi ui2;
    Workspace opened = MakeWorkspace(ui2);
    NewProgram(opened);
    ASSERT_EQ(ReplayProjectText(opened, SplitTextLines(text)), "");
    opened.BatchMode = false;
    EXPECT_EQ(opened.BatchErrorCount, 0);
    EXPECT_EQ(LineFields(opened), lines);
    EXPECT_EQ(Rows(opened), rows);

    // Compile && Check replays the program from its own text.
    CompileServices services{[](const AssemblyInput&) { return AssemblyResult{}; },
                             [](Workspace&) { return true; }};
    // Both services are stubs, so success here rests on the replay and not on an assembler.
    const CompileOutcome first = CompileAndCheck(ws, services, {folder.path()});
    const CompileOutcome second = CompileAndCheck(opened, services, {folder.path()});
    EXPECT_TRUE(first.succeeded);
    EXPECT_TRUE(second.succeeded);
    EXPECT_EQ(LineFields(opened), lines);
    EXPECT_EQ(LineFields(ws), lines);
    // After compiling, the rows are compared between the two workspaces, not with the rows taken
    // before.
    EXPECT_EQ(Rows(opened), Rows(ws));
}

}  // namespace
