#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/variable_choice.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// The A/D converter statements: ADC_Config, ADC_On, ADC_Off, ADC_Start,
// ADC_Wait and ADC_Store.

inline constexpr const char* kADCConfigFault = "Incorrect format of the AD_config instruction.";
inline constexpr const char* kADCStoreFault = "Must be an 16-bit variable.";

// The 16F73, 16F74, 16F76 and 16F77 convert to 8 bits: one result register
// (ADRES), no result format bit and a three-bit port configuration field.
bool HasEightBitConverter(const std::string& picType);

// ADCS1:ADCS0 in ADCON0 (0, 64, 128 or 192) for the clock and oscillator.
int ConversionClockBits(float clockMHz, bool rcOscillator);

// The port configuration table (MSFlexGrid1) of a device: row 0 holds the
// headings, row r the roles the r-th offered configuration gives each pin.
// Empty for a device without a converter of 5 or 8 channels.
struct PortConfigGrid {
    int columns = 0;                                // 11, 7 or 0
    std::vector<int> configs;                       // the PCFG value of rows 1 ..
    std::vector<std::vector<std::string>> cells;    // [row][column]; column 10 of 11 stays empty
};
PortConfigGrid BuildPortConfigGrid(int adChannelCount, bool eightBitConverter);

// frmADC: the controls of the ADC_Config dialog.
struct ADCConfigForm : StatementForm {
    std::string Label4;                 // the device
    int channelCount = 0;               // ADChannelCount as the dialog loaded
    bool eightBit = false;              // the device converts to 8 bits
    std::array<bool, 8> channelVisible{};
    int channel = 0;                    // "Channel n" selected
    bool powerOn = true;                // power_on, else power_off
    bool rightJustified = true;         // right_just, else left_just
    bool resultFormatEnabled = true;    // the frame "Result Format"
    int pcfg = 0;                       // port_config_<pcfg> selected
    bool interrupt = true;              // interrupt_opt, else polling_opt
    PortConfigGrid grid;

    // The port configuration options the dialog shows, top to bottom.
    const std::vector<int>& offeredConfigs() const { return grid.configs.empty() ? allConfigs() : grid.configs; }
    static const std::vector<int>& allConfigs();
    bool offers(int config) const;

    // A change by the person: the line is then built from the options alone.
    void touched() { heldFaults.clear(); }
    void clickChannel(int n);
    void clickPower(bool on);
    void clickResultFormat(bool right);
    void clickPortConfig(int config);
    void clickInterrupt(bool on);

    std::string operandText() const;  // BuildADCConfigText
    int adcon0(float clockMHz, bool rcOscillator) const;
    int adcon1() const;
};

std::unique_ptr<ADCConfigForm> LoadADCConfigForm(const Workspace& ws);
// LoadADCConfigDialog: sets the options from an operand text; a fault is held
// in the form and reported once the line is recorded.
void LoadADCConfigDialog(ADCConfigForm& form, std::string_view operands);

class ADCConfigStatement : public FormStatement<ADCConfigForm> {
public:
    std::string kind() const override { return "ADC_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, ADCConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const ADCConfigForm& form) const override;
    void generate(Workspace& ws, ADCConfigForm& form) const override;
};

// frmADCStore: one choice among the 16-bit variables.
struct ADCStoreForm : VariableChoiceForm {};

std::unique_ptr<ADCStoreForm> LoadADCStoreForm(const Workspace& ws);
void LoadADCStoreDialog(ADCStoreForm& form, std::string_view operand);

class ADCStoreStatement : public FormStatement<ADCStoreForm> {
public:
    std::string kind() const override { return "ADC_Store"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, ADCStoreForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const ADCStoreForm& form) const override;
    void generate(Workspace& ws, ADCStoreForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions ADCDescriptions();

}  // namespace trell
