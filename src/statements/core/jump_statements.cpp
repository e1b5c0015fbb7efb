#include "statements/core/jump_statements.h"

#include "core/listing.h"
#include "core/workspace.h"

namespace trell {

namespace {
const std::string& Txt1(const StatementForm& form) { return static_cast<const TextForm&>(form).txt1; }
}  // namespace

std::string JumpStatement::editorText(const Workspace&, const StatementForm& form) const {
    return keyword() + Txt1(form);
}

LineRecord JumpStatement::record(const Workspace&, const StatementForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = keyword() + Txt1(form);
    r.op1 = Txt1(form);
    return r;
}

void JumpStatement::generate(Workspace& ws, StatementForm& form) const {
    const std::string& label = Txt1(form);
    EmitAsmLine(ws, "PAGESEL (" + label + ")");
    EmitAsmLine(ws, (type_ == Type::Goto ? "GOTO   " : "CALL   ") + label);
}

StatementDescriptions JumpDescriptions() {
    return {
        {.statement = std::make_shared<JumpStatement>(JumpStatement::Type::Goto), .keywords = {"GOTO"},
         .helpKey = "Goto", .rule = KeywordRule::Squeezed, .editDialog = "frmGoto", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 9, "mnuGoto", "Goto"}},
        {.statement = std::make_shared<JumpStatement>(JumpStatement::Type::Gosub), .keywords = {"GOSUB"},
         .helpKey = "Gosub", .rule = KeywordRule::Squeezed, .editDialog = "frmGosub", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 10, "mnuGosub", "Gosub"}},
    };
}

}  // namespace trell
