#pragma once
#include <memory>
#include <string>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// frmAsm: one row of assembly typed in txt1; chkBanhHandler ("BankHandler ")
// lets the row take part in the bank-switching pass.
struct AsmForm : TextForm {
    bool chkBanhHandler = false;
};

// Recorded as "#" (bank handler) or "*" followed by the text. Without the bank
// handler the row carries the mark that keeps it out of the bank-switching
// pass, except in an include file, where every row takes part in it.
class AsmStatement : public FormStatement<AsmForm> {
public:
    std::string kind() const override { return "Asm"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    // Operand text as the reader hands it: the line's marker and its text.
    // "#" ticks the bank handler; "*" (and "." read as "*") leaves it clear.
    // Text without a marker goes into the box whole.
    void load(const Workspace& ws, AsmForm& form, std::string_view operands) const override;
    void loadForEdit(const Workspace& ws, AsmForm& form, const ProgramLine& line) const override;
    std::string editorText(const Workspace& ws, const AsmForm& form) const override;
    LineRecord record(const Workspace& ws, const AsmForm& form) const override;
    void generate(Workspace& ws, AsmForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions AsmDescriptions();

}  // namespace trell
