#pragma once
#include <string>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// A statement whose operand is one name typed in txt1 (label, GOTO, GOSUB).
// Outside include mode the blanks are taken out of the name and written back
// into txt1, and a name left empty records nothing; in include mode the text
// goes to the rows as it stands.
class NameStatement : public FormStatement<TextForm> {
public:
    bool prepare(Workspace& ws, TextForm& form) const override;
};

// frmLabel: the line "<name> :" at column 1, emitting the name as its row.
class LabelStatement : public NameStatement {
public:
    std::string kind() const override { return "Label"; }
    std::string editorText(const Workspace& ws, const TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions LabelDescriptions();

}  // namespace trell
