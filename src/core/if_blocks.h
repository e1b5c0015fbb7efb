#pragma once
#include <memory>
#include <string>

#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

inline constexpr const char* kIfBlockError = "Error in IF..ENDIF block.";

// ELSE: ends the THEN part of the IF of its level (in an included file, of the
// innermost open IF) with a jump to ELSELab<n> and places ENDIFLab<n>.
class ElseStatement : public Statement {
public:
    std::string kind() const override { return "Else"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    std::string editorText(const Workspace&, const StatementForm&) const override { return "ELSE"; }
    bool prepare(Workspace& ws, StatementForm& form) const override;
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};

// END IF: places ELSELab<n> after an ELSE, else ENDIFLab<n>.
class EndIfStatement : public Statement {
public:
    std::string kind() const override { return "EndIf"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    std::string editorText(const Workspace&, const StatementForm&) const override { return "END IF"; }
    bool prepare(Workspace& ws, StatementForm& form) const override;
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};

void AddElse(Workspace& ws);
void AddEndIfStatement(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions IfBlockDescriptions();

}  // namespace trell
