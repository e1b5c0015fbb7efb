#include <gtest/gtest.h>

#include "core/variable_choice.h"

using namespace trell;

namespace {

VariableChoiceForm ListOf(std::vector<std::string> list) {
    VariableChoiceForm f;
    f.Combo1 = std::move(list);
    return f;
}

// The loader of every one-list dialog: a listed name (any case) is chosen;
// anything else, nothing included, stays as typed and holds the fault.
TEST(VariableChoiceForm, LoaderChoosesOrKeepsTheOperandAsTyped) {
    struct Case {
        const char* operand;
        int selected;
        const char* recorded;
        bool fault;
    };
    for (const Case& c : {Case{"count_l", 0, "Count_L", false}, Case{"  Flags ", 1, "Flags", false},
                          Case{"Gone", -1, "Gone", true}, Case{"", -1, "", true}, Case{"  ", -1, "", true}}) {
        VariableChoiceForm f = ListOf({"Count_L", "Flags"});
        f.load(c.operand, "Must be an 8-bit variable.");
        EXPECT_EQ(f.selected, c.selected) << c.operand;
        EXPECT_EQ(f.operandText(), c.recorded) << c.operand;
        EXPECT_EQ(f.typed.has_value(), c.fault) << c.operand;
        EXPECT_EQ(f.heldFaults, c.fault ? std::vector<std::string>{"Must be an 8-bit variable."}
                                        : std::vector<std::string>{})
            << c.operand;
    }
}

// A variable chosen in the dialog replaces what the loader could not read;
// no choice (a list with nothing current) leaves the typed name and its fault.
TEST(VariableChoiceForm, AChoiceReplacesTheTypedOperand) {
    VariableChoiceForm f = ListOf({"a", "b"});
    f.load("zz", "fault");
    f.choose(-1);
    f.choose(2);
    EXPECT_EQ(f.operandText(), "zz");
    EXPECT_EQ(f.variable(), "");
    EXPECT_EQ(f.heldFaults.size(), 1u);
    f.choose("B");
    EXPECT_EQ(f.operandText(), "b");
    EXPECT_FALSE(f.typed);
    EXPECT_TRUE(f.heldFaults.empty());
}

}  // namespace
