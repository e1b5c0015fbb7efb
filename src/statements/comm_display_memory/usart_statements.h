#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "statements/comm_display_memory/baud_rate.h"
#include "statements/comm_display_memory/byte_operands.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// One baud-rate option of frmUS_Config.
struct BaudOption {
    const char* control;  // "B96"
    const char* caption;  // "9.6 K"
    const char* token;    // "9.6", as the line writes it
    long baud;            // 9600
};
// The ten options, five of the left column then five of the right.
const std::vector<BaudOption>& BaudOptions();
inline constexpr int kDefaultBaudOption = 7;  // 57.6 K

// frmUS_Config.
struct UsartConfigForm : StatementForm {
    float clockMHz = 20.0f;    // the clock the calculation runs with
    bool transmit = true;      // OptTX; OptRX otherwise
    bool eightBits = true;     // Opt_8; Opt_9 otherwise (never shown)
    bool interrupt = true;     // Int_Check
    int baudOption = kDefaultBaudOption;
    BaudRateResult baud;       // the readouts and the chosen SPBRG

    // A baud option's click handler: chooses it and recalculates.
    void chooseBaud(int option);
    // CalculateBaudRate for the selected option and the clock.
    void calculate();
    // BuildUSARTConfigText.
    std::string operandText() const;
};

// LoadUSARTConfigDialog.
void LoadUSARTConfigDialog(UsartConfigForm& form, std::string_view operands);

class UsartConfigStatement : public FormStatement<UsartConfigForm> {
public:
    std::string kind() const override { return "USART_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, UsartConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const UsartConfigForm& form) const override;
    void generate(Workspace& ws, UsartConfigForm& form) const override;
};

// RX_Store (kind "Receive") and RX_err_chk: one 8-bit variable.
class RxStoreStatement : public FormStatement<ByteVariableForm> {
public:
    std::string kind() const override { return "Receive"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, ByteVariableForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const ByteVariableForm& form) const override;
    void generate(Workspace& ws, ByteVariableForm& form) const override;
};

class RxErrChkStatement : public RxStoreStatement {
public:
    std::string kind() const override { return "RX_err_chk"; }
    bool makesLabels() const override { return true; }
    LineRecord record(const Workspace&, const ByteVariableForm& form) const override;
    void generate(Workspace& ws, ByteVariableForm& form) const override;
};

// TX_Load (kind "Transmit").
class TxLoadStatement : public FormStatement<ByteOperandForm> {
public:
    std::string kind() const override { return "Transmit"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, ByteOperandForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const ByteOperandForm& form) const override;
    void generate(Workspace& ws, ByteOperandForm& form) const override;
};
inline constexpr const char* kTxLoadMessage = "Error in TX_Load parameters";

// Wait_TX and Wait_RX: no dialog, a numbered polling loop.
class WaitUsartStatement : public Statement {
public:
    explicit WaitUsartStatement(bool transmit) : transmit_(transmit) {}
    std::string kind() const override { return transmit_ ? "Wait_TX" : "Wait_RX"; }
    bool hasDialog() const override { return false; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    LineRecord record(const Workspace&, const StatementForm&) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    bool transmit_;
};

void AddWaitTX(Workspace& ws);
void AddWaitRX(Workspace& ws);

// The statements of this file, described for the registry.
StatementDescriptions UsartDescriptions();

}  // namespace trell
