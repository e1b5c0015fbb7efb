#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// frmMemRead and frmMemWrite: the external memory's address, a number (0 to
// 32767) or a WORD or SWORD variable, and the 8-bit variable read into or
// written from.
struct MemForm : StatementForm {
    std::vector<std::string> wordItems;  // Combo1: the 16-bit variable list
    std::vector<std::string> byteItems;  // Combo2: the 8-bit variable list
    bool addressNumber = true;           // optNum; optVar otherwise
    std::string txtNum;
    int address = -1;                    // Combo1's choice
    int variable = -1;                   // Combo2's choice
    // A loaded variable that names no entry, kept so that the line records
    // what was typed instead of dropping it.
    std::string typedVariable;

    bool txtNumEnabled() const { return addressNumber; }
    bool combo1Enabled() const { return !addressNumber; }

    // ReadParameters.
    struct Evaluation {
        std::string paramText;
        bool paramError = false;
        std::string addressLiteral;
    };
    Evaluation evaluate() const;
    std::string addressVariable() const;
    std::string byteVariable() const;
};

// LoadMemReadDialog and LoadMemWriteDialog (one rule for both; write names
// the second item in a fault).
void LoadMemDialog(const Workspace& ws, MemForm& form, std::string_view operands, bool write);
// "" when the device has the external memory's bus port D, else the refusal.
std::string MemoryPortFault(const Workspace& ws);

class MemStatement : public FormStatement<MemForm> {
public:
    explicit MemStatement(bool write) : write_(write) {}
    std::string kind() const override { return write_ ? "Mem_Write" : "Mem_Read"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, MemForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const MemForm& form) const override;
    void generate(Workspace& ws, MemForm& form) const override;

private:
    bool write_;
};

// Mem_Init: no operands, the bus pins set up; refused on a device without port D.
const std::vector<std::string>& MemInitRows();
class MemInitStatement : public Statement {
public:
    std::string kind() const override { return "Mem_Init"; }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override { return std::make_unique<EmptyForm>(); }
    LineRecord record(const Workspace&, const StatementForm&) const override;
    void generate(Workspace& ws, StatementForm& form) const override;
};
void AddMemInit(Workspace& ws);

inline constexpr const char* kMemReadMessage = "Error in Mem_Read parameters";
inline constexpr const char* kMemWriteMessage = "Error in Mem_Write parameters";

// The statements of this file, described for the registry.
StatementDescriptions MemoryDescriptions();

}  // namespace trell
