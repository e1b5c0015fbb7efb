#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

inline constexpr const char* kIncorrectForParameters = "Incorrect For parameters.";

// A FOR text cut at its first "=" and the first "TO" (any case) after it,
// blanks removed. ok is false, and the parts empty, when the text lacks "="
// or "TO" or is five characters or shorter.
struct ForTextParts {
    bool ok = false;
    std::string variable, start, end;
};
ForTextParts SplitFor(const std::string& text);

// The loop counts in steps of one and has no STEP: when a FOR text as typed
// has the word STEP after its end value, a blank before it, the fault
// "FOR has no STEP: " and the text; "" otherwise. An end value that names a
// declared variable is that variable (MAXSTEP, also typed MAX STEP).
std::string ForStepFault(const Workspace& ws, std::string_view typed);

// Sets ForVariable, ForStart and ForEnd from a FOR text; a text that cannot
// be split sets LineErrorFlag and leaves the three parts empty.
void SplitForText(Workspace& ws, const std::string& text);

// Checks ForVariable, ForStart and ForEnd: classifies the bounds, rewrites
// number bounds into their assembly form, sets the number flags and values
// and ExprType (the loop variable's type, "" when it is not declared), and
// reports each fault. Returns false when the check stopped: a malformed "%"
// or "$" number, or an empty or malformed decimal bound; no loop rows can be
// generated then.
bool CheckForParameters(Workspace& ws);

// The loop head: the start value into the loop variable and "AUXLab<n>",
// n being CurrentLabel.
void GenForStart(Workspace& ws);
// The loop end: the equality test with the end value, the increment, the jump
// back to "AUXLab<n>" and "NEXTLab<n>".
void GenNextCode(Workspace& ws, const std::string& labelNo);

// NEXT: closes the FOR of its level (or, in an included file, the innermost
// open loop) and emits the loop end.
class NextStatement : public Statement {
public:
    std::string kind() const override { return "Next"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    std::string editorText(const Workspace&, const StatementForm&) const override { return "NEXT"; }
    bool prepare(Workspace& ws, StatementForm& form) const override;
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};

void AddNextStatement(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions ForNextDescriptions();

}  // namespace trell
