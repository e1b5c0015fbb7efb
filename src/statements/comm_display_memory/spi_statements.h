#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/form_statement.h"
#include "core/statement.h"
#include "statements/comm_display_memory/byte_operands.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// One option button of frmSPI_Config: chosen, and enabled.
struct SpiOption {
    bool chosen = false;
    bool enabled = true;
};

// frmSPI_Config. Each group is a set of option buttons; an option can be
// chosen while disabled, and the frequency group can have no choice.
struct SpiConfigForm : StatementForm {
    SpiOption master_option{true, true}, slave_option;
    SpiOption fosc4_option{true, true}, fosc16_option, fosc64_option;
    SpiOption idle_low_option{true, true}, idle_high_option;
    SpiOption mid_sample_option{true, true}, end_sample_option;
    SpiOption SS_disabled_option{true, false}, SS_enabled_option{false, false};
    SpiOption rising_edge_option{true, true}, falling_edge_option;

    // The click handlers, with their interlocks.
    void chooseMaster();
    void chooseSlave();
    void chooseDivider(int divider);  // 4, 16 or 64
    void chooseIdleLow();
    void chooseIdleHigh();
    void chooseMidSample();
    void chooseEndSample();
    void chooseSSDisabled();
    void chooseSSEnabled();
    void chooseRisingEdge();
    void chooseFallingEdge();

    // BuildSPIConfigText: "<mode>, <divider>, <polarity>, <sample>, <ss>, <edge>".
    std::string operandText() const;
    // The register values the rows write.
    int sspstatValue() const;
    int sspconValue() const;
};

// LoadSPIConfigDialog.
void LoadSPIConfigDialog(SpiConfigForm& form, std::string_view operands);

class SpiConfigStatement : public FormStatement<SpiConfigForm> {
public:
    std::string kind() const override { return "SPI_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, SpiConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const SpiConfigForm& form) const override;
    void generate(Workspace& ws, SpiConfigForm& form) const override;
};

class SpiSendStatement : public FormStatement<ByteOperandForm> {
public:
    std::string kind() const override { return "SPI_Send"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, ByteOperandForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const ByteOperandForm& form) const override;
    void generate(Workspace& ws, ByteOperandForm& form) const override;
};
inline constexpr const char* kSpiSendMessage = "Error in SPI_Send parameters";

// SPI_Receive and SPI_err_chk: one 8-bit variable and numbered labels.
class SpiVariableStatement : public FormStatement<ByteVariableForm> {
public:
    explicit SpiVariableStatement(bool receive) : receive_(receive) {}
    std::string kind() const override { return receive_ ? "SPI_Receive" : "SPI_err_chk"; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace&, ByteVariableForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const ByteVariableForm& form) const override;
    void generate(Workspace& ws, ByteVariableForm& form) const override;

private:
    bool receive_;
};

// The statements of this file, described for the registry.
StatementDescriptions SpiDescriptions();

}  // namespace trell
