#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"

namespace trell {

// A dialog whose one control is a sorted variable list (ADC_Store,
// Comparator_Read, Timer_Read, Counter_Read, RX_Store, RX_err_chk,
// SPI_Receive, SPI_err_chk).
struct VariableChoiceForm : StatementForm {
    std::vector<std::string> Combo1;  // the variable list, sorted
    int selected = -1;                // -1 for nothing chosen
    // The operand as loaded when no listed variable matched it: OK keeps it
    // until a variable is chosen, so a name the list lacks is reported but
    // never dropped from the program.
    std::optional<std::string> typed;

    // The chosen entry, "" for none.
    std::string variable() const;
    // What the line records: the operand as typed while no variable matched
    // it, else the chosen entry.
    std::string operandText() const;
    // A chosen variable replaces the operand that could not be read, and the
    // fault the loader held for it.
    void choose(int index);
    // Chooses the listed entry equal to the text, case ignored.
    void choose(std::string_view entry);
    // The loader: the trimmed operand selects the listed variable it names
    // (case ignored); an operand naming none, or none given, is kept as typed
    // and holds the fault.
    void load(std::string_view operand, const std::string& fault);
};

}  // namespace trell
