#pragma once
#include <string>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// The type of a variable name, case ignored: a user variable, the low or high
// byte of a WORD or SWORD variable ("BYTE"), or a compiler variable; "" when
// the name is none of these.
std::string LookupVarType(const Workspace& ws, const std::string& name);
// The type of a number literal ("BYTE" below 256, "WORD" otherwise, "" when
// the text is no number); rewrites %binary to B'..' and $hex to 0x...
std::string LiteralType(std::string& literal);

// A procedure definition or call as written, read without blanks and tabs:
// Name(entry,entry,...). ok is false when the name is empty or holds a
// character outside letters, digits, "_", "%" and "$", or when the text does
// not end with ")".
struct ProcSyntax {
    bool ok = false;
    std::string name;
    std::vector<std::string> entries;  // up to the first empty entry
};
ProcSyntax ReadProcSyntax(const std::string& text);
// Only the name rule (the rest of the text is not looked at).
bool ValidProcName(const std::string& name);

// The largest number of parameters of a procedure and arguments of a call.
inline constexpr int kMaxProcArguments = 20;

// frmProc: opens a procedure; jumps round its body and places its entry label.
class ProcStatement : public FormStatement<TextForm> {
public:
    std::string kind() const override { return "Proc"; }
    void ok(Workspace& ws, TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

// END PROC: returns from the procedure and places the label its PROC skips to.
class EndProcStatement : public Statement {
public:
    std::string kind() const override { return "EndProc"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void ok(Workspace& ws, StatementForm& form) const override;
    std::string editorText(const Workspace&, const StatementForm&) const override { return "END PROC"; }
    bool prepare(Workspace& ws, StatementForm& form) const override;
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};

// frmCall: calls a procedure; during Compile && Check also copies the
// arguments into the parameters and the variable arguments back.
class CallStatement : public FormStatement<TextForm> {
public:
    std::string kind() const override { return "Call"; }
    void ok(Workspace& ws, TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

void AddEndProc(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions ProcDescriptions();

}  // namespace trell
