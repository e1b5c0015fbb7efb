#pragma once
// A statement line entered as the recogniser enters a typed line: the loader
// reads the operands, and a line whose loader holds a fault is kept as typed.
// And the check that every line a dialog records reads back the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/new_program.h"
#include "core/statement.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

namespace trell::testing {

// typedLine is the line as written; by default the kind, a blank and the
// operands the loader is given.
inline void EnterTyped(Workspace& ws, const Statement& st, const std::string& operands,
                       const std::string& typedLine = "") {
    auto form = st.newForm(ws);
    LoadFromText(ws, st, *form, operands, typedLine.empty() ? st.kind() + " " + operands : typedLine);
    st.ok(ws, *form);
}

// As the recogniser reads a line of a keyword whose operands it squeezes: the
// loader gets them without blanks, a line kept as typed keeps them.
inline void EnterSqueezed(Workspace& ws, const Statement& st, const std::string& operands) {
    EnterTyped(ws, st, Squeeze(operands), st.kind() + " " + operands);
}

// The lines `record` makes through dialog forms after the program `header`
// (device and declarations) read back from a project file as they were
// recorded: the same kind, text and operands, and no fault. Both workspaces
// have the desktop's decimal sign `decimalSign`.
inline void ExpectDialogLinesReadBack(const std::vector<std::string>& header,
                                      const std::function<void(Workspace&)>& record, char decimalSign = '.') {
    const auto linesFrom = [](const Workspace& ws, int first) {
        std::vector<std::string> out;
        for (int i = first; i <= ws.LineCount; ++i) {
            const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
            out.push_back(l.Kind + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" + l.Op3);
        }
        return out;
    };
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.RegionalDecimalSign = decimalSign;
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, header), "");
    ws.BatchMode = false;
    const int first = ws.LineCount + 1;
    record(ws);
    for (const auto& m : ui.messages) ADD_FAILURE() << "recorded with a fault: " << m.text;
    std::vector<std::string> text = header;
    for (int i = first; i <= ws.LineCount; ++i) text.push_back(Trim(ws.ProgramLines[static_cast<size_t>(i)].Text));

    RecordingUi ui2;
    Workspace back = MakeWorkspace(ui2);
    back.RegionalDecimalSign = decimalSign;
    NewProgram(back);
    ASSERT_EQ(ReplayProjectText(back, text), "");
    for (int i = 1; i <= back.BatchErrorCount; ++i) ADD_FAILURE() << back.BatchErrorLines[static_cast<size_t>(i)];
    EXPECT_EQ(linesFrom(back, first), linesFrom(ws, first));
}

// Records a form as the dialog's OK does, after `fill` set its controls.
template <class Form, class Fill> void RecordForm(Workspace& ws, const char* kind, Fill fill) {
    const Statement& st = trell::testing::RegisteredKind(kind);
    auto form = st.newForm(ws);
    fill(static_cast<Form&>(*form));
    st.ok(ws, *form);
}

}  // namespace trell::testing
