#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;

// Rewrites the listing with the RAM bank switches each row needs. Returns the
// faults found (a switch that would split a chain of skip instructions from
// the row they guard, a full listing); an empty list means the pass succeeded.
std::vector<std::string> InsertBankSwitches(Workspace& ws);

// True unless the row's first word is an instruction (or PAGESEL) or the row
// is a comment: labels and assembler directives.
bool IsLabelRow(std::string_view text);
// The file register a row names: the word after the mnemonic up to a comma
// (or a comment), without blanks around it; empty when the row has none.
std::string_view RowOperand(std::string_view text);
// The bank code of the register the row's operand names, 999 when none.
int RegisterBankCode(const Workspace& ws, std::string_view text);
}  // namespace trell
