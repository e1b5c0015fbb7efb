/*
 * Turns one typed row of assembly into a program line and emits it without interpreting it. The
 * bank-handler tick is stored twice, as a leading "#" in the line's text and as a non-empty second
 * operand: load reads it back from the marker, loadForEdit from the operand.
 */
#include "statements/core/asm_statement.h"

#include "core/listing.h"
#include "core/workspace.h"

namespace trell {

std::unique_ptr<StatementForm> AsmStatement::newForm(const Workspace&) const { return std::make_unique<AsmForm>(); }

void AsmStatement::load(const Workspace&, AsmForm& f, std::string_view operands) const {
    f.chkBanhHandler = false;
    // At most one marker is cut, so "#MOVWF X" ticks the box and leaves "MOVWF X", while "**A"
    // keeps "*A". The empty test must come first because front() needs a character.
    if (!operands.empty() && (operands.front() == '#' || operands.front() == '*' || operands.front() == '.')) {
        f.chkBanhHandler = operands.front() == '#';
        operands.remove_prefix(1);
    }
    f.txt1 = std::string(operands);
}

void AsmStatement::loadForEdit(const Workspace&, AsmForm& f, const ProgramLine& line) const {
    f.txt1 = line.Op1;
    f.chkBanhHandler = !line.Op2.empty();
}

std::string AsmStatement::editorText(const Workspace&, const AsmForm& form) const {
    return "*" + form.txt1;
}

LineRecord AsmStatement::record(const Workspace&, const AsmForm& f) const {
    LineRecord r;
    r.kind = kind();
    r.text = (f.chkBanhHandler ? "#" : "*") + f.txt1;
    r.op1 = f.txt1;
    r.op2 = f.chkBanhHandler ? "RadiBankHandler" : "";
    return r;
}

void AsmStatement::generate(Workspace& ws, AsmForm& f) const {
    if (!ws.IncludeMode && !f.chkBanhHandler) ws.NoBankMark = true;
    // The row starts at the first character that is not a blank; blanks
    // alone stay as they are.
    const size_t first = f.txt1.find_first_not_of(' ');
    if (first != std::string::npos) f.txt1.erase(0, first);
    EmitAsmLine(ws, f.txt1);
    // The mark belongs to this row alone; left set, it would still stand when later rows are
    // emitted.
    ws.NoBankMark = false;
}

StatementDescriptions AsmDescriptions() {
    return {
        {.statement = std::make_shared<AsmStatement>(), .keywords = {"*", "#", "."}, .helpKey = "Assembler",
         .rule = KeywordRule::InlineAssembly, .editDialog = "frmAsm", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 16, "mnuAsm", "Assembly"},
         .button = PanelButtonEntry{"cmdAsm", "Asm", 1, 0, 0},
         .quickKeys = {"ASM", " "}},
    };
}

}  // namespace trell
