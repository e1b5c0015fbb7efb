#include "ide/edit_line.h"

#include "core/statement.h"
#include "core/workspace.h"
#include "ide/panel_host.h"
#include "ide/standard_statements.h"

namespace trell {

const std::vector<EditLineKind>& EditLineKinds() {
    static const std::vector<EditLineKind> kinds = [] {
        std::vector<EditLineKind> v;
        for (const StatementDescription& d : StandardStatements().descriptions())
            if (!d.editDialog.empty()) v.push_back({d.statement->kind(), d.editDialog, d.editFromOperands});
        return v;
    }();
    return kinds;
}

const EditLineKind* FindEditLineKind(std::string_view kind, const std::vector<EditLineKind>& kinds) {
    for (const EditLineKind& k : kinds)
        if (k.kind == kind) return &k;  // exact, with case
    return nullptr;
}

void EditLineCommand(Workspace& ws, const StatementRegistry& registry, PanelHost& host,
                     const std::vector<EditLineKind>& kinds) {
    if (ws.InsertLineMode) return;
    const int row = ws.BasicListIndex;
    if (row != 0) {
        bool reopens = false;
        if (ws.CurrentLine != 0 && row >= 1 && row <= ws.LineCount) {
            const std::string& kind = ws.ProgramLines[row].Kind;
            const Statement* st = registry.byKind(kind);
            reopens = FindEditLineKind(kind, kinds) && st && st->hasDialog() && host.hasDialog(kind);
        }
        EditSession session;
        if (reopens) session = EditLine(ws, registry);
        if (session) {
            host.showStatementDialog(*session.statement, *session.form);
            // However the dialog closed, no edit stays pending.
            if (ws.EditLineMode) CancelStatement(ws);
        } else {
            CancelStatement(ws);
        }
    }
    host.focusProgramList();
}

}  // namespace trell
