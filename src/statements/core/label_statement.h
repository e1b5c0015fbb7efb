#pragma once
#include <string>
#include <string_view>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// Whether a name, its blanks dropped, can be an assembly label: letters,
// digits, "_", "." and "?" only, and at least one of them.
bool IsLabelName(std::string_view name);
inline constexpr const char* kLabelCharacters = "a label holds letters, digits, _, . and ?";

// A statement whose operand is one name typed in txt1 (label, GOTO, GOSUB).
// Outside include mode the blanks are taken out of the name and written back
// into txt1, and a name left empty records nothing; in include mode the text
// goes to the rows as it stands. A line read with no name, or with a
// character no label can hold, is refused.
class NameStatement : public FormStatement<TextForm> {
public:
    void load(const Workspace& ws, TextForm& form, std::string_view operands) const override;
    bool prepare(Workspace& ws, TextForm& form) const override;

protected:
    // The fault of a line without a name, and of a name (blanks dropped)
    // that no label can have.
    virtual std::string missingName() const = 0;
    virtual std::string notALabel(const std::string& name) const = 0;
    // Reports the name's fault, if any: true when the name can be a label.
    bool nameReadable(Workspace& ws, const TextForm& form) const;
};

// frmLabel: the line "<name> :" at column 1, emitting the name as its row.
class LabelStatement : public NameStatement {
public:
    std::string kind() const override { return "Label"; }
    std::string editorText(const Workspace& ws, const TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;

protected:
    std::string missingName() const override;
    std::string notALabel(const std::string& name) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions LabelDescriptions();

}  // namespace trell
