// Full tables refuse the next statement with a message and lose nothing.
#include <gtest/gtest.h>

#include "core/listing.h"
#include "core/program_store.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

struct Capacity : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    RowsStatement plain{"Test"};
    RowsStatement labelled{"Loop", true};
};

TEST_F(Capacity, TenThousandLines) {
    ws.BatchMode = true;
    for (int i = 0; i < kMaxProgramLines; ++i) Enter(ws, plain, "nop");
    ws.BatchMode = false;
    EXPECT_EQ(ws.LineCount, kMaxProgramLines);
    Enter(ws, plain, "nop");
    EXPECT_EQ(ws.LineCount, kMaxProgramLines);
    EXPECT_EQ(ws.AsmRowCount, kMaxAsmRows);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("10000 lines"), std::string::npos);
    ws.BasicListIndex = 5;
    InsertLine(ws);  // no room for a placeholder either
    EXPECT_FALSE(ws.InsertLineMode);
    EXPECT_EQ(ws.LineCount, kMaxProgramLines);
}

TEST_F(Capacity, ListingOverflowTakesTheStatementBack) {
    ws.BatchMode = true;
    for (int i = 0; i < 4999; ++i) Enter(ws, plain, "a|b");
    EXPECT_EQ(ws.AsmRowCount, 9998);
    ws.TrimmedLine = "X";
    Enter(ws, plain, "a|b|c");  // needs 3 rows, 2 left
    EXPECT_EQ(ws.LineCount, 4999);
    EXPECT_EQ(ws.AsmRowCount, 9998);
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_NE(ws.BatchErrorLines[1].find("10000 rows"), std::string::npos);
    ws.BatchMode = false;

    // An edit that overflows keeps the old line and rows.
    ws.SelectedLine = 2;
    ws.EditLineMode = ws.ReplacePending = true;
    const Strings before = Rows(ws);
    const std::string text = ws.ProgramLines[2].Text;
    Enter(ws, plain, "a|b|c|d|e");
    EXPECT_EQ(Rows(ws), before);
    EXPECT_EQ(ws.ProgramLines[2].Text, text);
    EXPECT_FALSE(ws.EditLineMode);

    // An insert that overflows keeps the placeholder pending.
    ws.BasicListIndex = 3;
    InsertLine(ws);
    Enter(ws, plain, "a|b|c");
    EXPECT_EQ(Rows(ws), before);
    EXPECT_TRUE(ws.InsertLineMode);
    Enter(ws, plain, "z");  // one row fits the placeholder
    EXPECT_EQ(ws.AsmListing[5].Text, "Z");
    EXPECT_EQ(ws.AsmListing[5].Line, 3);
    EXPECT_EQ(ws.AsmListing[6].Line, 4);
}

TEST_F(Capacity, IncludeOverflowDropsTheStatementsRows) {
    ws.BatchMode = true;
    for (int i = 0; i < 4999; ++i) Enter(ws, plain, "a|b");
    ws.IncludeMode = true;
    Enter(ws, plain, "x|y|z");
    EXPECT_EQ(ws.AsmRowCount, 9998);
    EXPECT_EQ(ws.BatchErrorCount, 1);
}

TEST_F(Capacity, LabelNumbersRunOut) {
    ws.LabelCounter = kMaxLabelNumber - 1;
    Enter(ws, labelled, "l");
    EXPECT_EQ(ws.ProgramLines[1].Op4, "32767");
    Enter(ws, labelled, "l");
    EXPECT_EQ(ws.LineCount, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    Enter(ws, plain, "still fine");  // statements without labels go on
    EXPECT_EQ(ws.LineCount, 2);
    // An edited line keeps its number, so it needs none.
    ws.SelectedLine = 1;
    ws.EditLineMode = ws.ReplacePending = true;
    Enter(ws, labelled, "again");
    EXPECT_EQ(ws.ProgramLines[1].Op1, "again");
}

TEST_F(Capacity, BatchErrorListFull) {
    ws.BatchMode = true;
    ws.BatchErrorCount = kMaxBatchErrors;
    ws.BatchErrorLines.resize(kMaxBatchErrors + 1);
    Enter(ws, plain, "x");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ws.BatchErrorCount, kMaxBatchErrors);
}

}  // namespace
