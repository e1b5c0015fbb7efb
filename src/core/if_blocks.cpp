#include "core/if_blocks.h"

#include "core/listing.h"
#include "core/simple_statements.h"
#include "core/workspace.h"

namespace trell {

namespace {

// The innermost open IF of the included file being compiled, or nullptr.
IfFrame* InnermostOpenIf(Workspace& ws) {
    for (int d = ws.IfDepth; d >= 1; --d)
        if (ws.IfStack[d].State == "OTVOREN") return &ws.IfStack[d];
    return nullptr;
}

// The nearest IF line of the level above line `from` (exclusive), or 0.
int IfLineAbove(const Workspace& ws, int from, int level) {
    for (int i = from - 1; i >= 1; --i)
        if (ws.ProgramLines[i].Kind == "If" && ws.ProgramLines[i].Level == level) return i;
    return 0;
}

void EmitElseRows(Workspace& ws, const std::string& n) {
    EmitAsmLine(ws, "PAGESEL (ELSELab" + n + ")");
    EmitAsmLine(ws, "GOTO   ELSELab" + n);
    EmitAsmLine(ws, "ENDIFLab" + n);
}

}  // namespace

// ---- ELSE ----

std::unique_ptr<StatementForm> ElseStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

bool ElseStatement::prepare(Workspace& ws, StatementForm&) const { return OperandlessTargetValid(ws); }

LineRecord ElseStatement::record(const Workspace& ws, const StatementForm&) const {
    LineRecord r;
    r.kind = "Else";
    r.text = "ELSE";
    r.level = ClosingLevel(ws, ws.CurrentLine, {"If"});
    return r;
}

void ElseStatement::generate(Workspace& ws, StatementForm&) const {
    if (ws.IncludeMode) {
        // The block stays open: END IF closes it, and a second ELSE takes it again.
        if (IfFrame* f = InnermostOpenIf(ws)) {
            EmitElseRows(ws, std::to_string(f->LabelNo));
            f->HasElse = true;
        } else {
            ReportError(ws, kIfBlockError);
        }
        return;
    }
    const int line = ws.CurrentLine;
    const int i = IfLineAbove(ws, line + 1, ws.ProgramLines[line].Level);
    if (i > 0) EmitElseRows(ws, ws.ProgramLines[i].Op4);
    else ReportError(ws, kIfBlockError);
}

// ---- END IF ----

std::unique_ptr<StatementForm> EndIfStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

bool EndIfStatement::prepare(Workspace& ws, StatementForm&) const { return OperandlessTargetValid(ws); }

LineRecord EndIfStatement::record(const Workspace& ws, const StatementForm&) const {
    LineRecord r;
    r.kind = "EndIf";
    r.text = "END IF";
    r.level = ClosingLevel(ws, ws.CurrentLine, {"If", "Else"});
    return r;
}

void EndIfStatement::generate(Workspace& ws, StatementForm&) const {
    if (ws.IncludeMode) {
        // An END IF beyond the last open IF of the file is ignored.
        if (IfFrame* f = InnermostOpenIf(ws)) {
            EmitAsmLine(ws, (f->HasElse ? "ELSELab" : "ENDIFLab") + std::to_string(f->LabelNo));
            f->State = "ZATVOREN";
        }
        return;
    }
    const int line = ws.CurrentLine;
    const int level = ws.ProgramLines[line].Level;
    for (int i = line; i >= 1; --i) {
        const ProgramLine& l = ws.ProgramLines[i];
        if (l.Level != level) continue;
        if (l.Kind == "If") {
            EmitAsmLine(ws, "ENDIFLab" + l.Op4);
            return;
        }
        if (l.Kind == "Else") {
            // An ELSE without an IF of its level above it does not decide.
            if (const int j = IfLineAbove(ws, i, level)) {
                EmitAsmLine(ws, "ELSELab" + ws.ProgramLines[j].Op4);
                return;
            }
        }
    }
    ReportError(ws, kIfBlockError);
}

void AddElse(Workspace& ws) {
    ElseStatement st;
    EmptyForm form;
    st.ok(ws, form);
}

void AddEndIfStatement(Workspace& ws) {
    EndIfStatement st;
    EmptyForm form;
    st.ok(ws, form);
}

StatementDescriptions IfBlockDescriptions() {
    return {
        {.statement = std::make_shared<ElseStatement>(), .keywords = {"ELSE"}, .helpKey = "Else",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 6, "mnuElse", "Else", PanelShape::Procedure},
         .button = PanelButtonEntry{"cmdElse", "Else", 6, 2, 1},
         .quickKeys = {"ELSE"},
         .opensBlock = true},
        {.statement = std::make_shared<EndIfStatement>(), .keywords = {"ENDIF"}, .helpKey = "EndIf",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 7, "mnuEndIf", "End If", PanelShape::Procedure},
         .button = PanelButtonEntry{"cmdEndIf", "EndIf", 7, 2, 2},
         .quickKeys = {"ENDIF", "END IF"}},
    };
}

}  // namespace trell
