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

// frmEEPROMRead and frmEEPROMWrite. The address is a number (0 to
// EEPROMSize - 1) or an 8-bit variable; the second operand is the
// destination variable (EEPROM_Read) or the data, a number (0 to 255) or an
// 8-bit variable (EEPROM_Write). Both lists hold the 8-bit variable list.
struct EepromForm : StatementForm {
    bool write = false;
    int eepromSize = 0;               // EEPROMSize as the dialog loaded
    std::vector<std::string> items;   // Combo1 and Combo2
    bool addressNumber = true;        // optNum; optVar otherwise
    std::string txtNum;
    int address = -1;                 // Combo1's choice
    bool dataNumber = true;           // optNum2 (EEPROM_Write); optVar2 otherwise
    std::string txtNum2;
    int second = -1;                  // Combo2's choice
    // A loaded destination that names no entry, kept so that the line
    // records what was typed instead of dropping it.
    std::string typedSecond;

    // "Number (0.." + (EEPROMSize - 1) + ")".
    std::string addressCaption() const;
    bool txtNumEnabled() const { return addressNumber; }
    bool combo1Enabled() const { return !addressNumber; }
    bool txtNum2Enabled() const { return write && dataNumber; }
    bool combo2Enabled() const { return !write || !dataNumber; }

    // ReadParameters.
    struct Evaluation {
        std::string paramText;
        bool paramError = false;
        std::string addressLiteral;
        std::string dataLiteral;
    };
    Evaluation evaluate() const;
    std::string item(int index) const;
};

// LoadEEPROMReadDialog and LoadEEPROMWriteDialog.
void LoadEEPROMReadDialog(EepromForm& form, std::string_view operands);
void LoadEEPROMWriteDialog(EepromForm& form, std::string_view operands);

class EepromStatement : public FormStatement<EepromForm> {
public:
    explicit EepromStatement(bool write) : write_(write) {}
    std::string kind() const override { return write_ ? "EEPROM_Write" : "EEPROM_Read"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, EepromForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const EepromForm& form) const override;
    void generate(Workspace& ws, EepromForm& form) const override;

private:
    bool write_;
};

inline constexpr const char* kEepromReadMessage = "Error in EEPROM_Read parameters";
inline constexpr const char* kEepromWriteMessage = "Error in EEPROM_Write parameters";

// The statements of this file, described for the registry.
StatementDescriptions EepromDescriptions();

}  // namespace trell
