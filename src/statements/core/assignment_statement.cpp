/*
 * Handles a typed assignment, leaving the splitting and the code generation to the assignment
 * compiler. prepare has to run before record, because the two sides pass between them through
 * AssignTarget and AssignSource in the workspace and not through the form. The whole text also
 * goes into the third operand, from which loadForEdit refills the form.
 */
#include "statements/core/assignment_statement.h"

#include "core/assignment_compiler.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t p = text.find_first_not_of(' ');
    // Text of blanks alone becomes an empty string; passing npos on to substr would throw.
    return p == std::string::npos ? std::string() : text.substr(p);
}
}  // namespace

void AssignmentStatement::loadForEdit(const Workspace& ws, TextForm& form, const ProgramLine& line) const {
    load(ws, form, line.Op3);
}

bool AssignmentStatement::prepare(Workspace& ws, TextForm& form) const {
    // The two sides are the line's operands; a malformed text is recorded
    // with empty ones and reported once the line stands.
    SplitAssignment(ws, form.txt1);
    return true;
}

LineRecord AssignmentStatement::record(const Workspace& ws, const TextForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = form.txt1;
    r.op1 = ws.AssignTarget;
    r.op2 = ws.AssignSource;
    r.op3 = WithoutLeadingBlanks(form.txt1);
    return r;
}

void AssignmentStatement::generate(Workspace& ws, TextForm& form) const { GenerateAssignment(ws, form.txt1); }

StatementDescriptions AssignmentDescriptions() {
    return {
        {.statement = std::make_shared<AssignmentStatement>(), .keywords = {}, .helpKey = "Expression",
         .rule = KeywordRule::ByForm, .editDialog = "frmExp", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 1, "mnuExp", "Expression"},
         .button = PanelButtonEntry{"cmdExp", "Expr", 2, 0, 1}},
    };
}

}  // namespace trell
