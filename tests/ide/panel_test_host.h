#pragma once
// A main window without widgets for the panel, quick-entry and Edit Line
// tests: it records what the handlers ask of it and answers each dialog as
// the test says.
#include <functional>
#include <string>
#include <vector>

#include "core/statement.h"
#include "core/workspace.h"
#include "ide/edit_line.h"
#include "ide/main_commands.h"
#include "ide/panel_host.h"

namespace trell::testing {

class PanelTestHost : public PanelHost {
public:
    PanelTestHost(Workspace& ws, const StatementRegistry& registry) : ws_(ws), registry_(registry) {}

    // What a shown dialog does: "" cancels it; any other text is typed into
    // its text box before OK. Unset: the dialog is cancelled.
    std::function<std::string(const Statement&, const StatementForm&)> answer;
    // Kinds without a dialog in this window.
    std::vector<std::string> missingDialogs;

    struct Shown {
        std::string kind;
        std::string text;  // the text box as the dialog opened
    };
    std::vector<Shown> dialogs;
    std::vector<std::string> events;  // "focus list", "focus editor", "insert", "delete", "edit", "layout", "variables"
    std::string quickCommandShown;

    void showStatementDialog(const Statement& st, StatementForm& form) override {
        auto* text = dynamic_cast<TextForm*>(&form);
        dialogs.push_back({st.kind(), text ? text->txt1 : std::string()});
        const std::string typed = answer ? answer(st, form) : std::string();
        if (typed.empty() || !text) {
            CancelStatement(ws_);
            return;
        }
        text->txt1 = typed;
        st.ok(ws_, form);
    }
    bool hasDialog(std::string_view kind) const override {
        for (const std::string& k : missingDialogs)
            if (k == kind) return false;
        return true;
    }
    void showVariablesDialog() override { events.push_back("variables"); }
    void focusAfterStatement() override { events.push_back(ws_.textEditorMode() ? "focus editor" : "focus list"); }
    void focusProgramList() override { events.push_back("focus list"); }
    void insertLine() override {
        events.push_back("insert");
        InsertLineCommand(ws_);
    }
    void deleteLine() override {
        events.push_back("delete");
        DeleteLineCommand(ws_);
    }
    void editLine() override {
        events.push_back("edit");
        EditLineCommand(ws_, registry_, *this);
    }
    void setResolution() override {
        events.push_back("layout");
        ws_.BasicPaneRatio = NormalisedPaneRatio(ws_.BasicPaneRatio);
    }
    void showQuickCommand(const std::string& command) override { quickCommandShown = command; }

private:
    Workspace& ws_;
    const StatementRegistry& registry_;
};

// Everything Cancel must leave as it was: the lines, the listing and the flags.
struct ProgramSnapshot {
    std::vector<std::string> lines;  // kind|level|text|op1|op2|op3|op4
    std::vector<std::string> rows;
    int lineCount, rowCount, labelCounter, currentLine;
    bool insertLineMode, editLineMode, replacePending, renumberFollowing, lineErrorFlag;

    explicit ProgramSnapshot(const Workspace& ws)
        : lineCount(ws.LineCount),
          rowCount(ws.AsmRowCount),
          labelCounter(ws.LabelCounter),
          currentLine(ws.CurrentLine),
          insertLineMode(ws.InsertLineMode),
          editLineMode(ws.EditLineMode),
          replacePending(ws.ReplacePending),
          renumberFollowing(ws.RenumberFollowing),
          lineErrorFlag(ws.LineErrorFlag) {
        for (int i = 0; i <= ws.LineCount; ++i) {
            const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
            lines.push_back(l.Kind + "|" + std::to_string(l.Level) + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" +
                            l.Op3 + "|" + l.Op4);
        }
        for (int k = 1; k <= ws.AsmRowCount; ++k)
            rows.push_back(std::to_string(ws.AsmListing[static_cast<size_t>(k)].Line) + ":" +
                           ws.AsmListing[static_cast<size_t>(k)].Text);
    }
    bool operator==(const ProgramSnapshot&) const = default;
};

}  // namespace trell::testing
