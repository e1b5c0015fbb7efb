#pragma once
// What the statement tests share: a workspace with its Ui recorder, the
// statements looked up by keyword or kind, a line entered as the recogniser
// enters it, and what the listing, the Ui and the batch error list hold after.
// A test's own device, variables and checks stay in its file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/make_workspace.h"
#include "core/device_database.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/ui.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/registered_statements.h"
#include "support/typed_entry.h"

namespace trell::testing {

using Strings = std::vector<std::string>;

inline const Statement& ByKeyword(std::string_view keyword) { return RegisteredKeyword(keyword); }
inline const Statement& ByKind(std::string_view kind) { return RegisteredKind(kind); }

// The listing's row texts, without their line numbers.
inline Strings RowTexts(const Workspace& ws) {
    Strings r;
    for (int k = 1; k <= ws.AsmRowCount; ++k) r.push_back(ws.AsmListing[static_cast<size_t>(k)].Text);
    return r;
}

// The row texts of one program line.
inline Strings RowTexts(const Workspace& ws, int line) {
    Strings r;
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const auto& row = ws.AsmListing[static_cast<size_t>(k)];
        if (row.Line == line) r.push_back(row.Text);
    }
    return r;
}

// Each program line's block level.
inline std::vector<int> Levels(const Workspace& ws) {
    std::vector<int> v;
    for (int i = 1; i <= ws.LineCount; ++i) v.push_back(ws.ProgramLines[static_cast<size_t>(i)].Level);
    return v;
}

// Each program line as "Kind|Text|Op1|Op2|Op3|Op4".
inline Strings LineFields(const Workspace& ws) {
    Strings r;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
        r.push_back(l.Kind + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" + l.Op3 + "|" + l.Op4);
    }
    return r;
}

// The texts of the messages the Ui was shown.
inline Strings Messages(const RecordingUi& ui) {
    Strings r;
    for (const auto& m : ui.messages) r.push_back(m.text);
    return r;
}

// The batch error list from entry `first` on.
inline Strings BatchErrors(const Workspace& ws, int first = 1) {
    Strings r;
    for (int i = first; i <= ws.BatchErrorCount; ++i) r.push_back(ws.BatchErrorLines[static_cast<size_t>(i)]);
    return r;
}

// Line 1 refused as it was read: the one message, the line kept as typed
// (`line`, with its indent) and marked, the error row alone, and Edit Line
// holding the same fault again.
inline void ExpectRefusedAsTyped(Workspace& ws, const RecordingUi& ui, const std::string& line,
                                 const std::string& message) {
    EXPECT_EQ(Messages(ui), Strings{message});
    EXPECT_EQ(ws.ProgramLines[1].Text, line + "      <<< Error in Basic line.");
    EXPECT_EQ(RowTexts(ws), Strings{"; Error in Basic line : " + line});
    ws.BasicListIndex = 1;
    const EditSession edit = EditLine(ws, StandardStatements());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit.form->heldFaults, Strings{message});
}

// A workspace and the Ui it reports to.
struct StatementSession {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    // A new program for the device `pic`.
    void newProgram(const std::string& pic) {
        NewProgram(ws);
        device(pic);
    }
    void device(const std::string& pic) {
        ws.PicType = pic;
        SetPicType(ws);
    }
    // The BYTE and WORD lists as the Variables dialog's OK declares them.
    void variables(const std::string& bytes, const std::string& words) {
        VariablesForm form = VariablesFormFromLists(ws);
        form.txt1 = bytes;
        form.txt2 = words;
        VariablesOk(ws, form);
    }
    // A line of a keyword whose operands the recogniser squeezes.
    void enter(std::string_view keyword, const std::string& operands) {
        EnterSqueezed(ws, ByKeyword(keyword), operands);
    }
    // A new form of the keyword's dialog, as it opens.
    template <class F> std::unique_ptr<F> form(std::string_view keyword) {
        return std::unique_ptr<F>(static_cast<F*>(ByKeyword(keyword).newForm(ws).release()));
    }
    Strings rows() const { return RowTexts(ws); }
    Strings rowsOf(int line) const { return RowTexts(ws, line); }
    std::vector<int> levels() const { return Levels(ws); }
    Strings messages() const { return Messages(ui); }
    Strings errors() const { return BatchErrors(ws); }
    const ProgramLine& line(int i) const { return ws.ProgramLines[static_cast<size_t>(i)]; }
};

// The same as a GoogleTest fixture.
struct StatementTest : ::testing::Test, StatementSession {};

}  // namespace trell::testing
