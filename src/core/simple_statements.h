#pragma once
#include <memory>
#include <string>

#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// The guard of the operand-less statements that record at the selected line:
// a pending insert or edit that targets no line (index 0) records nothing,
// ends the pending modes and returns false. Include mode records no line, so
// it always passes.
bool OperandlessTargetValid(Workspace& ws);

// CLEAR: zeroes the compiler's variables, the user's variables and W.
class ClearStatement : public Statement {
public:
    std::string kind() const override { return "Clear"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    bool prepare(Workspace& ws, StatementForm& form) const override;
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};

// The statements' procedures, as the main window's buttons and the
// recogniser call them.
void AddClear(Workspace& ws);
void AddSleep(Workspace& ws);
void AddReturn(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions SimpleStatementDescriptions();

}  // namespace trell
