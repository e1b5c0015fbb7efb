// FLOAT lines survive the round trip: recorded from their text, saved,
// opened again and replayed by Compile && Check, they keep their line, their
// operands and their rows; Edit Line hands each line back unchanged.
#include <gtest/gtest.h>

#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"
#include "statements/core/float_statement.h"
#include "support/program_round_trip.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// The first four lines declare the chip and the variables and add no program line, so only the
// nine FLOAT lines count. Between them they use signed operands, signed results, plain assignments
// and numbers whose exponent carries its own sign.
const Strings kProgram = {
    "PIC 16F877",
    "REAL X, Y",
    "SBYTE N",
    "SWORD S",
    "Float X = Y * 2.5",
    "Float X = N + S",
    "Float Y = X / -1.5E-3",
    "Float X = 1E+5 - Y",
    "Float X = Y",
    "Float Y = 3.14",
    "Float S = X",
    "Float N = X",
    "Float X = S",
};

class FloatRoundTrip : public ::testing::TestWithParam<char> {};

TEST_P(FloatRoundTrip, SavedOpenedAndReplayed) {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    // The sign is set before the replay so that the lines are read under it. The expected texts
    // below are the same for both signs, because a recorded line keeps the decimal point.
    ws.RegionalDecimalSign = GetParam();
    ReplayAsNew(ws, kProgram);
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ASSERT_EQ(ws.LineCount, 9);
    const ProgramSnapshot recorded = TakeSnapshot(ws);
    // The snapshot's lines count from 0, so index 2 is the third FLOAT line.
    EXPECT_EQ(recorded.lines[2], "Float|0|     Float Y = X / -1.5E-3|Y = X / -1.5E-3|||");
    EXPECT_EQ(recorded.lines[3], "Float|0|     Float X = 1E+5 - Y|X = 1E+5 - Y|||");
    EXPECT_EQ(recorded.lines[4], "Float|0|     Float X = Y |X = Y |||");

    ExpectSaveOpenAndCompileKeepTheProgram(ws, folder.path());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(FloatRoundTrip, EditLineGivesTheSameLineBack) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.RegionalDecimalSign = GetParam();
    ReplayAsNew(ws, kProgram);
    const ProgramSnapshot before = TakeSnapshot(ws);
    // Program lines count from 1, unlike the snapshot's.
    for (int i = 1; i <= ws.LineCount; ++i) {
        SCOPED_TRACE(ws.ProgramLines[static_cast<size_t>(i)].Text);
        ws.CurrentLine = ws.LineCount;
        ws.BasicListIndex = i;
        EditSession session = EditLine(ws, StandardStatements());
        ASSERT_TRUE(session);
        // The cast holds because the program has only FLOAT lines; the reference is good only
        // while the session lives.
        const auto& form = static_cast<const FloatForm&>(*session.form);
        // A number box holds the regional form of the number.
        if (form.optNum2 && i == 1) {
            EXPECT_EQ(form.txtNumOP2, GetParam() == ',' ? "2,5" : "2.5");
        }
        // OK on the untouched form records the line again from its fields, so anything the form
        // lost or respelled shows up in the snapshot comparison.
        session.statement->ok(ws, *session.form);
    }
    EXPECT_EQ(TakeSnapshot(ws), before);
    EXPECT_TRUE(ui.messages.empty());
}

// GoogleTest allows only letters, digits and underscores in these names, so the signs themselves
// cannot serve.
INSTANTIATE_TEST_SUITE_P(DecimalSign, FloatRoundTrip, ::testing::Values('.', ','),
                         [](const auto& info) { return std::string(info.param == '.' ? "Point" : "Comma"); });

}  // namespace
