#include "statements/core/assignment_statement.h"

#include "core/assignment_compiler.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {
const std::string& Txt1(const StatementForm& form) { return static_cast<const TextForm&>(form).txt1; }

std::string WithoutLeadingBlanks(const std::string& text) {
    const size_t p = text.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : text.substr(p);
}
}  // namespace

void AssignmentStatement::loadForEdit(const Workspace& ws, StatementForm& form, const ProgramLine& line) const {
    load(ws, form, line.Op3);
}

std::string AssignmentStatement::editorText(const Workspace&, const StatementForm& form) const { return Txt1(form); }

bool AssignmentStatement::prepare(Workspace& ws, StatementForm& form) const {
    // The two sides are the line's operands; a malformed text is recorded
    // with empty ones and reported once the line stands.
    SplitAssignment(ws, Txt1(form));
    return true;
}

LineRecord AssignmentStatement::record(const Workspace& ws, const StatementForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = Txt1(form);
    r.op1 = ws.AssignTarget;
    r.op2 = ws.AssignSource;
    r.op3 = WithoutLeadingBlanks(Txt1(form));
    return r;
}

void AssignmentStatement::generate(Workspace& ws, StatementForm& form) const { GenerateAssignment(ws, Txt1(form)); }

StatementDescriptions AssignmentDescriptions() {
    return {
        {.statement = std::make_shared<AssignmentStatement>(), .keywords = {}, .helpKey = "Expression",
         .rule = KeywordRule::ByForm, .editDialog = "frmExp", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 1, "mnuExp", "Expression"}},
    };
}

}  // namespace trell
