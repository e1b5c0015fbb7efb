#pragma once
#include <memory>
#include <string>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {

// The FOR dialog's controls: the loop text as typed.
struct ForForm : TextForm {};

// FOR <variable> = <start> TO <end>: records the loop head and emits it; an
// edited FOR also regenerates its NEXT, whose rows depend on the loop.
class ForStatement : public FormStatement<ForForm> {
public:
    std::string kind() const override { return "For"; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void loadForEdit(const Workspace& ws, ForForm& form, const ProgramLine& line) const override;
    void ok(Workspace& ws, ForForm& form) const override;
    std::string editorText(const Workspace& ws, const ForForm& form) const override;
    bool prepare(Workspace& ws, ForForm& form) const override;
    LineRecord record(const Workspace& ws, const ForForm& form) const override;
    void generate(Workspace& ws, ForForm& form) const override;
};

// Replaces the NEXT of the FOR at line forLine (the first later NEXT of its
// level) by a freshly generated one at the same place; nothing when there is none.
void RegenerateNext(Workspace& ws, int forLine);

inline constexpr const char* kTooManyForLoops = "Too many FOR statements in the include file (50 at most).";

// The statements of this file, described for the registry.
StatementDescriptions ForDescriptions();

}  // namespace trell
