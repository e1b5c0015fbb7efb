#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;

// Rewrites the listing with the RAM bank switches each row needs. Returns the
// faults found (a switch that would split a skip instruction from the row it
// guards, a full listing); an empty list means the pass succeeded.
std::vector<std::string> InsertBankSwitches(Workspace& ws);

bool IsLabelRow(std::string_view text);
// The bank code of the first register the row names, 999 when none.
int RegisterBankCode(const Workspace& ws, std::string_view text);
}  // namespace trell
