#pragma once
// A program's lines and rows as a value, and the two round trips every
// statement must survive: saved, opened again and replayed by Compile && Check;
// and Edit Line confirmed without a change.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/new_program.h"
#include "core/statement.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"

namespace trell::testing {

struct ProgramSnapshot {
    std::vector<std::string> lines;  // "Kind|Level|Text|Op1|Op2|Op3|Op4"
    std::vector<std::string> rows;   // "line:row"
    bool operator==(const ProgramSnapshot&) const = default;
};

inline ProgramSnapshot TakeSnapshot(const Workspace& ws) {
    ProgramSnapshot s;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
        s.lines.push_back(l.Kind + "|" + std::to_string(l.Level) + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" +
                          l.Op3 + "|" + l.Op4);
    }
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        s.rows.push_back(std::to_string(ws.AsmListing[static_cast<size_t>(k)].Line) + ":" +
                         ws.AsmListing[static_cast<size_t>(k)].Text);
    return s;
}

// A new program read from project-file lines, as Open reads them.
inline void ReplayAsNew(Workspace& ws, const std::vector<std::string>& projectLines) {
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, projectLines), "");
    ws.BatchMode = false;
}

// Saved and opened again, then replayed from its own text as Compile && Check
// does: each time the same lines, operands and rows, and no error.
inline void ExpectSaveOpenAndCompileKeepTheProgram(Workspace& ws, const std::filesystem::path& tempFolder) {
    const ProgramSnapshot recorded = TakeSnapshot(ws);
    const std::string saved = ProjectFileText(ws);
    ReplayAsNew(ws, SplitTextLines(saved));
    EXPECT_EQ(TakeSnapshot(ws), recorded);
    ASSERT_EQ(EditorRoundTrip(ws, StandardStatements(), {tempFolder}), "");
    EXPECT_EQ(ws.BatchErrorCount, 0);
    EXPECT_EQ(TakeSnapshot(ws), recorded);
}

// Edit Line on every line, confirmed without a change, leaves the program as
// it was; the kinds named have no dialog, so Edit Line opens nothing there.
inline void ExpectEditLineKeepsEveryLine(Workspace& ws, const std::set<std::string>& kindsWithoutDialog = {}) {
    const ProgramSnapshot before = TakeSnapshot(ws);
    for (int i = 1; i <= ws.LineCount; ++i) {
        const std::string kind = ws.ProgramLines[static_cast<size_t>(i)].Kind;
        SCOPED_TRACE(ws.ProgramLines[static_cast<size_t>(i)].Text);
        ws.CurrentLine = ws.LineCount;
        ws.BasicListIndex = i;
        EditSession session = EditLine(ws, StandardStatements());
        if (kindsWithoutDialog.count(kind)) {
            EXPECT_FALSE(session) << kind;
            continue;
        }
        ASSERT_TRUE(session) << kind;
        session.statement->ok(ws, *session.form);
    }
    EXPECT_EQ(TakeSnapshot(ws), before);
}

}  // namespace trell::testing
