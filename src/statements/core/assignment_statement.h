#pragma once
#include <string>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// frmExp: "<target> = <right side>" in txt1, compiled by the assignment
// compiler. The line keeps the text as typed; its operands are the two sides
// without blanks and the text without leading blanks, which Edit Line shows.
class AssignmentStatement : public FormStatement<TextForm> {
public:
    std::string kind() const override { return "Exp"; }
    void loadForEdit(const Workspace& ws, TextForm& form, const ProgramLine& line) const override;
    bool prepare(Workspace& ws, TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions AssignmentDescriptions();

}  // namespace trell
