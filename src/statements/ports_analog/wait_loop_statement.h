#pragma once
#include <string>
#include <vector>

#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// ADC_Wait and Comparator_Wait: a polling loop without operands whose label
// carries a number of its own. ADC_Wait takes a new number every time;
// Comparator_Wait under Edit Line keeps the number of the line it replaces
// when that line holds one, and otherwise takes a new one too.
class WaitLoopStatement : public Statement {
public:
    enum class Type { ADC, Comparator };
    explicit WaitLoopStatement(Type type) : type_(type) {}
    std::string kind() const override { return type_ == Type::ADC ? "ADC_Wait" : "Comparator_Wait"; }
    bool hasDialog() const override { return false; }
    bool makesLabels() const override { return true; }
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    Type type_;
};

// The rows of the two loops for a label number.
std::vector<std::string> ADCWaitRows(int label);
std::vector<std::string> ComparatorWaitRows(int label);

// The statements of this file, described for the registry.
StatementDescriptions WaitLoopDescriptions();

}  // namespace trell
