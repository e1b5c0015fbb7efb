#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/choice_lists.h"
#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// The choice lists PEEK, POKE and SHIFT share (their variable bytes and
// FindChoice are in core/choice_lists.h).
// Register names of the device, each once (case ignored), sorted.
std::vector<std::string> RegisterChoices(const Workspace& ws);
// The bit names of a register, by bit number; "---" for an unnamed bit.
std::array<std::string, 8> BitCaptions(const Workspace& ws, const std::string& registerName);
// "B'" + the low 8 bits of the number + "'": 416 gives B'10100000'.
std::string AddressLiteral(int address);

// frmPeek.
struct PeekForm : StatementForm {
    std::vector<std::string> registers, variables;
    bool optPICReg = true;       // else optVar1
    std::string cmbPICReg, cmbVar1;
    enum class Bit { None, All, Fixed, Variable } bit = Bit::All;  // optByte, optBit(n), optVar2
    int bitNo = -1;
    std::string cmbVar2, cmbVar3;
    std::array<std::string, 8> bitCaptions{"---", "---", "---", "---", "---", "---", "---", "---"};
    // Operands as typed when the loader could not match one of them: the
    // line keeps them and the fault is reported once it is recorded.
    std::optional<std::vector<std::string>> typed;

    const Workspace* ws = nullptr;
    void chooseRegister(const std::string& name);  // cmbPICReg_Click
    void chooseRegisterSource();                   // optPICReg_Click
    void chooseVariableSource();                   // optVar1_Click
    void chooseWholeByte() { bit = Bit::All; }
    void chooseBitVariable() { bit = Bit::Variable; }
    void chooseBit(int n) { bit = Bit::Fixed; bitNo = n; }
    // Any change the person makes replaces what the loader kept as typed.
    void touched();

    std::string source() const;
    std::string bitText() const;
    std::string destination() const { return cmbVar3; }
};

class PeekStatement : public FormStatement<PeekForm> {
public:
    std::string kind() const override { return "Peek"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, PeekForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const PeekForm& form) const override;
    void generate(Workspace& ws, PeekForm& form) const override;
};

// frmPoke.
struct PokeForm : StatementForm {
    std::vector<std::string> registers, variables;
    bool optPICReg = true;  // else optVar1
    std::string cmbPICReg, cmbVar1;
    bool optByte = true;    // else optOneBit
    // Whole byte.
    bool optVar4 = true;    // else optVar5
    std::string cmbVar4;
    std::array<bool, 8> chkBit{};  // by bit number
    // Single bit.
    bool optVar2 = true;    // else the bit option bitNo (or none, -1)
    int bitNo = -1;
    std::string cmbVar2;
    enum class Value { Variable, Set, Reset } value = Value::Variable;  // optVar3, optSet, optReset
    std::string cmbVar3;
    std::array<std::string, 8> bitCaptions{"---", "---", "---", "---", "---", "---", "---", "---"};
    std::optional<std::vector<std::string>> typed;

    const Workspace* ws = nullptr;
    void chooseRegister(const std::string& name);  // cmbPICReg_Click
    void chooseRegisterTarget();                   // optPICReg_Click
    void chooseVariableTarget();                   // optVar1_Click
    void chooseWholeByte() { optByte = true; }
    void chooseOneBit() { optByte = false; }
    void chooseDataVariable() { optVar4 = true; }
    void chooseDataBits();                         // optVar5_Click
    void chooseBitVariable() { optVar2 = true; bitNo = -1; }
    void chooseBit(int n) { optVar2 = false; bitNo = n; }
    void touched();

    std::string target() const;
    std::string data() const;
    std::string bitValue() const;
    std::string operandText() const;
};

class PokeStatement : public FormStatement<PokeForm> {
public:
    std::string kind() const override { return "Poke"; }
    bool makesLabels() const override { return true; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, PokeForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const PokeForm& form) const override;
    void generate(Workspace& ws, PokeForm& form) const override;
};

// The statements of this file, described for the registry.
StatementDescriptions PeekPokeDescriptions();

}  // namespace trell
