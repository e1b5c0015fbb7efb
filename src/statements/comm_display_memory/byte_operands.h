#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"
#include "core/variable_choice.h"

namespace trell {
struct Workspace;

// An operand typed as a number: "%" binary, "$" hexadecimal, else decimal.
struct NumberLiteral {
    bool isNumber = false;     // the text has the form of a number
    bool fitsInt32 = false;    // its value fits a 32-bit integer
    long long value = 0;
    std::string literal;       // as the assembler row writes it
};
NumberLiteral ReadNumberLiteral(std::string_view text);

// A "Number or Variable" byte operand with its 8-bit variable list (TX_Load,
// SPI_Send). Choosing an option enables its own control and disables the other.
struct ByteOperandForm : StatementForm {
    std::vector<std::string> items;  // Combo1
    int chosen = -1;                 // Combo1's choice, -1 for none
    bool numberChosen = true;        // optNum; optVar otherwise
    std::string txtNum;

    bool txtNumEnabled() const { return numberChosen; }
    bool comboEnabled() const { return !numberChosen; }
    void chooseNumber() { numberChosen = true; }
    void chooseVariable() { numberChosen = false; }

    // The loader: blanks removed, the first item taken; a listed variable
    // selects Variable, anything else goes into the number box. An operand
    // the statement cannot use, or a second item, holds the fault.
    void load(std::string_view operands, const char* fault);

    // The operand as the line records it, and its evaluation.
    struct Evaluation {
        std::string paramText;
        std::string dataLiteral;
        bool paramError = false;
    };
    Evaluation evaluate() const;
    // The load row: MOVLW of the literal or MOVF of the variable.
    std::string loadRow(const Evaluation& e) const;
};

// A dialog whose only control is an 8-bit variable list (RX_Store,
// RX_err_chk, SPI_Receive, SPI_err_chk); an operand the list lacks holds
// kEightBitVariableMessage.
struct ByteVariableForm : VariableChoiceForm {};

inline constexpr const char* kEightBitVariableMessage = "Must be an 8-bit variable.";
}  // namespace trell
