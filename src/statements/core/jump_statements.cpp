/*
 * Records and emits jumps and calls to a named label; the two differ in keyword, opcode and
 * descriptor. The name is handled by NameStatement: load holds a fault for a bad one and prepare
 * drops its blanks, so generate only has to check it again and write its two rows.
 */
#include "statements/core/jump_statements.h"

#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

LineRecord JumpStatement::record(const Workspace&, const TextForm& form) const {
    LineRecord r;
    r.kind = kind();
    // keyword() ends in a blank, so the name LOOP gives "GOTO LOOP" here, while op1 keeps the bare
    // name.
    r.text = keyword() + form.txt1;
    r.op1 = form.txt1;
    return r;
}

std::string JumpStatement::missingName() const { return Trim(keyword()) + " needs a label name."; }

std::string JumpStatement::notALabel(const std::string& name) const {
    return keyword() + name + " names no label: " + kLabelCharacters;
}

void JumpStatement::generate(Workspace& ws, TextForm& form) const {
    if (!nameReadable(ws, form)) return;
    const std::string& label = form.txt1;
    // A GOTO or CALL carries only part of the target address, so the page has to be selected
    // before it.
    EmitAsmLine(ws, "PAGESEL (" + label + ")");
    EmitAsmLine(ws, (type_ == Type::Goto ? "GOTO   " : "CALL   ") + label);
}

StatementDescriptions JumpDescriptions() {
    return {
        {.statement = std::make_shared<JumpStatement>(JumpStatement::Type::Goto), .keywords = {"GOTO"},
         .helpKey = "Goto", .rule = KeywordRule::Squeezed, .editDialog = "frmGoto", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 9, "mnuGoto", "Goto"},
         .button = PanelButtonEntry{"cmdGoto", "Goto", 9, 3, 1},
         .quickKeys = {"GOTO", "GO TO"}},
        {.statement = std::make_shared<JumpStatement>(JumpStatement::Type::Gosub), .keywords = {"GOSUB"},
         .helpKey = "Gosub", .rule = KeywordRule::Squeezed, .editDialog = "frmGosub", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 10, "mnuGosub", "Gosub"},
         .button = PanelButtonEntry{"cmdGosub", "GoSub", 10, 4, 0},
         .quickKeys = {"GOSUB"}},
    };
}

}  // namespace trell
