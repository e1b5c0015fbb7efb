#pragma once
#include <memory>
#include <string>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// IF <condition> THEN: records the line and compiles the condition, which
// jumps to ENDIFLab<n> when it is false.
class IfStatement : public FormStatement<TextForm> {
public:
    std::string kind() const override { return "If"; }
    bool makesLabels() const override { return true; }
    void loadForEdit(const Workspace& ws, TextForm& form, const ProgramLine& line) const override;
    bool prepare(Workspace& ws, TextForm& form) const override;
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;
};

inline constexpr const char* kTooManyIfBlocks = "Too many IF statements in the include file (50 at most).";

// The statements of this file, described for the registry.
StatementDescriptions IfDescriptions();

}  // namespace trell
