/*
 * Turns an IF condition into a program line and compiles it. Editing reads back the form of the
 * condition that record stores in op2. In include mode a block frame is also pushed before
 * compiling.
 */
#include "statements/core/if_statement.h"

#include "core/condition_compiler.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

// Op2 keeps the condition as typed apart from leading blanks; Op1 holds the squeezed form.
void IfStatement::loadForEdit(const Workspace&, TextForm& form, const ProgramLine& line) const {
    form.txt1 = line.Op2;
}

bool IfStatement::prepare(Workspace& ws, TextForm& form) const {
    // A condition of blanks alone records nothing (outside include mode,
    // where the condition is compiled as it stands).
    return ws.IncludeMode || !Squeeze(form.txt1).empty();
}

LineRecord IfStatement::record(const Workspace&, const TextForm& form) const {
    const std::string& typed = form.txt1;
    LineRecord r;
    r.kind = "If";
    r.text = "IF " + typed + " THEN";
    r.op1 = Squeeze(typed);
    r.op2 = TrimLeft(typed);
    return r;
}

void IfStatement::generate(Workspace& ws, TextForm& form) const {
    if (ws.IncludeMode) {
        // The limit is tested before anything is pushed, so a refused IF leaves the stack alone
        // and compiles no condition.
        if (ws.IfDepth >= kMaxBlockFrames) {
            ReportError(ws, kTooManyIfBlocks);
            return;
        }
        // The depth is raised first, so frames start at index 1 and the deepest one uses index
        // kMaxBlockFrames.
        ws.IfStack[++ws.IfDepth] = IfFrame{ws.CurrentLabel, "OTVOREN", false};
        CompileIfCondition(ws, form.txt1);
        return;
    }
    CompileIfCondition(ws, Squeeze(form.txt1));
}

StatementDescriptions IfDescriptions() {
    return {
        {.statement = std::make_shared<IfStatement>(), .keywords = {"IF"}, .helpKey = "If",
         .rule = KeywordRule::ByForm, .editDialog = "frmIf", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 5, "mnuIf", "If"},
         .button = PanelButtonEntry{"cmdIf", "If", 5, 2, 0},
         .quickKeys = {"IF"},
         .opensBlock = true},
    };
}

}  // namespace trell
