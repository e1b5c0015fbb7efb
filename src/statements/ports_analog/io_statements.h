#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"
#include "statements/ports_analog/io_operands.h"

namespace trell {
struct Workspace;

// The port and pin statements, one value each; each has its row in
// AllIOStatements() and in IODescriptions().
enum class IOStatementType { SetPort, PortOut, PinHigh, PinLow, PortRd, PinRd };

// What tells them apart: names, captions and the controls their dialogs have.
struct IOStatementInfo {
    IOStatementType type;
    const char* kind;          // "SetPort"
    const char* keyword;       // "SETPORT", as the recogniser matches it
    const char* windowCaption; // "Set Port"
    const char* label1;        // the caption beside txt1
    const char* syntax;        // Label4
    const char* label3;
    const char* label10;       // "" when the dialog has no Label10
    const char* helpKey;
    IOCheckMode mode;
    bool pinBoxes;             // CheckPin(1..8): SetPort, PortOut
    bool pinOptions;           // OptBit(1..8): PinHigh, PinLow, PinRd
    bool variableList;         // Combo1: all but PinHigh, PinLow
};
const IOStatementInfo& InfoOf(IOStatementType type);
const std::vector<IOStatementInfo>& AllIOStatements();

// The two texts a SetPort pin line shows beside its box.
inline constexpr const char* kPinInput = "Input";
inline constexpr const char* kPinOutput = "Output";

// The controls of frmSetPort, frmPortOut, frmPinHigh, frmPinLow, frmPortRd
// and frmPinRd as one plain form; a control the dialog lacks stays unused.
struct IOForm : TextForm {
    IOStatementType type = IOStatementType::SetPort;
    std::string portMap;        // the device's ports, as the dialog loaded
    // Label6, Label5, Label4, Label2, Label3, Label10.
    std::string label6, label5, label4, label2, label3, label10;
    int visiblePorts = 0;       // OptPort(1) .. OptPort(visiblePorts) shown
    int selectedPort = 0;       // 1..5, 0 for none
    int visiblePins = 8;        // CheckPin or OptBit (1) .. (visiblePins) shown
    std::array<bool, 8> pinTicked{};           // CheckPin(k + 1)
    std::array<std::string, 8> lblInOut{};     // SetPort only: kPinInput or kPinOutput
    int selectedPin = 0;        // OptBit 1..8, 0 for none
    std::vector<std::string> variables;        // Combo1's items, sorted
    int selectedVariable = -1;  // index into variables, -1 for none
    std::string PortChoice, PinChoice, PinPattern;
    IOOperands parsed;          // what OK parsed from txt1, checked in place

    const IOStatementInfo& info() const { return InfoOf(type); }
    std::string variableText() const;  // what Combo1 shows ("" with nothing chosen)

    // OptPort_Click(k), k = 1..5.
    void clickPort(int k);
    // checkpin_Click(k): CheckPin(k) set to ticked, k = 1..8.
    void setPin(int k, bool ticked);
    // OptBit_Click(k), k = 1..8.
    void clickBit(int k);
    // Combo1_Click on the item at index.
    void chooseVariable(int index);
    // cmdClear_Click: the variable list is filled again without array and
    // REAL heads.
    void clear(const Workspace& ws);

private:
    void buildPinPattern();
    void rebuildReadText();
};

// Form_Load of the statement's dialog for the current device and variables.
std::unique_ptr<IOForm> LoadIOForm(const Workspace& ws, IOStatementType type);
// The statement's loader (Edit Line): selects the options, pins and variable
// that match the operand text in txt1. Reports nothing.
void LoadIODialog(IOForm& form);

// The rows of a statement whose operands passed the check.
std::vector<std::string> IORows(IOStatementType type, const IOOperands& ops, int label);

class IOStatement : public FormStatement<IOForm> {
public:
    explicit IOStatement(IOStatementType type) : type_(type) {}
    std::string kind() const override { return InfoOf(type_).kind; }
    bool makesLabels() const override { return type_ == IOStatementType::PinRd; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    // The recogniser's operand text goes into txt1; no loader runs.
    void load(const Workspace& ws, IOForm& form, std::string_view operands) const override;
    void loadForEdit(const Workspace& ws, IOForm& form, const ProgramLine& line) const override;
    std::string editorText(const Workspace& ws, const IOForm& form) const override;
    bool prepare(Workspace& ws, IOForm& form) const override;
    LineRecord record(const Workspace& ws, const IOForm& form) const override;
    void generate(Workspace& ws, IOForm& form) const override;

private:
    IOStatementType type_;
};

// The statements of this file, described for the registry.
StatementDescriptions IODescriptions();

}  // namespace trell
