#pragma once
#include <string>

#include "statements/core/label_statement.h"
#include "core/statement_description.h"

namespace trell {

// frmGoto and frmGosub: a jump or a call to the label in txt1, preceded by
// the page selection of the label (dropped on one-page devices).
class JumpStatement : public NameStatement {
public:
    enum class Type { Goto, Gosub };
    explicit JumpStatement(Type type) : type_(type) {}
    std::string kind() const override { return type_ == Type::Goto ? "Goto" : "Gosub"; }
    LineRecord record(const Workspace& ws, const TextForm& form) const override;
    void generate(Workspace& ws, TextForm& form) const override;

protected:
    std::string missingName() const override;
    std::string notALabel(const std::string& name) const override;

private:
    std::string keyword() const { return type_ == Type::Goto ? "GOTO " : "GOSUB "; }
    Type type_;
};

// The statements of this file, described for the registry.
StatementDescriptions JumpDescriptions();

}  // namespace trell
