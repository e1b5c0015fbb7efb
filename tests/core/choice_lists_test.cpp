// The statement dialogs' choice lists: sorted without regard to case, and
// kept from one statement to the next only while the variables stay as they
// were.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/choice_lists.h"
#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

TEST(ChoiceLists, SortedAsTheirUpperCaseFormsEqualOnesInTheirOrder) {
    // Letters sort before "_" and digits before letters once upper-cased;
    // bytes past 127 sort after ASCII; "a" and "A" keep the order given.
    Strings list = {"zeta", "_x", "b2", "a", "B1", "A", "\xC3\xA9t\xC3\xA9", "9", "Alpha_L", "alpha_H", "B10"};
    Strings reference = list;
    std::stable_sort(reference.begin(), reference.end(),
                     [](const std::string& x, const std::string& y) { return UpperCase(x) < UpperCase(y); });
    SortChoices(list);
    EXPECT_EQ(list, reference);
    EXPECT_EQ(list, (Strings{"9", "a", "A", "alpha_H", "Alpha_L", "B1", "B10", "b2", "zeta", "_x", "\xC3\xA9t\xC3\xA9"}));
    EXPECT_EQ(FindChoice(list, "  ALPHA_l "), "Alpha_L");
    EXPECT_EQ(FindChoiceIndex(list, "b10"), 6);
    EXPECT_EQ(FindChoiceIndex(list, "b1 "), -1);
}

struct Declarations : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    Declarations() { NewProgram(ws); }

    void declare(const std::string& bytes, const std::string& words = "") {
        VariablesForm f;
        f.txt1 = bytes;
        f.txt2 = words;
        VariablesOk(ws, f);
    }
    // Enters a PinRd line and tells whether it was accepted.
    bool pinRdAccepted(const std::string& variable) {
        const int before = ws.LineCount;
        Enter(ws, trell::testing::RegisteredKeyword("PINRD"), "B,7," + variable);
        return ws.LineCount == before + 1 && ws.ProgramLines[ws.LineCount].Text.find("<<<") == std::string::npos;
    }
};

TEST_F(Declarations, AStatementAfterADeclarationChangeSeesTheNewList) {
    declare("K1, Cnt", "Wd");
    EXPECT_EQ(VariableByteChoices(ws), (Strings{"Cnt", "K1", "Wd_H", "Wd_L"}));
    EXPECT_TRUE(pinRdAccepted("K1"));
    // The same number of variables, other names: the list must follow.
    declare("K2, Cnt", "Wd");
    EXPECT_EQ(VariableByteChoices(ws), (Strings{"Cnt", "K2", "Wd_H", "Wd_L"}));
    EXPECT_TRUE(pinRdAccepted("K2"));
    EXPECT_FALSE(pinRdAccepted("K1"));
    EXPECT_EQ(WordVariableChoices(ws), (Strings{"Wd"}));
    declare("K2, Cnt", "V");
    EXPECT_EQ(WordVariableChoices(ws), (Strings{"V"}));
    EXPECT_EQ(VariableByteChoices(ws, true), (Strings{"Cnt", "K2", "V_H", "V_L"}));
    // A new program empties them.
    NewProgram(ws);
    EXPECT_EQ(VariableByteChoices(ws), Strings{});
    EXPECT_EQ(WordVariableChoices(ws), Strings{});
}

TEST_F(Declarations, ArrayHeadsOnlyWhereAsked) {
    declare("T(1), B");
    EXPECT_EQ(VariableByteChoices(ws), (Strings{"B", "T0", "T1"}));
    EXPECT_EQ(VariableByteChoices(ws, true), (Strings{"B", "T", "T0", "T1"}));
    declare("T(2), B");
    EXPECT_EQ(VariableByteChoices(ws), (Strings{"B", "T0", "T1", "T2"}));
    EXPECT_EQ(VariableByteChoices(ws, true), (Strings{"B", "T", "T0", "T1", "T2"}));
}

TEST(ChoiceListsOfTwoWorkspaces, AreTheirOwn) {
    RecordingUi ui1, ui2;
    Workspace one = MakeWorkspace(ui1), two = MakeWorkspace(ui2);
    NewProgram(one);
    NewProgram(two);
    VariablesForm a, b;
    a.txt1 = "Left";
    b.txt1 = "Right";
    VariablesOk(one, a);
    VariablesOk(two, b);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(VariableByteChoices(one), Strings{"Left"});
        EXPECT_EQ(VariableByteChoices(two), Strings{"Right"});
    }
}

}  // namespace
