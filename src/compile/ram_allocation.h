#pragma once

namespace trell {
struct Workspace;

// The address that the raw allocation address receives: a byte that reaches
// the last address of a bank continues in the next bank.
int RamAddress(const Workspace& ws, int raw);
// The bank whose first-to-last range holds the address.
int BankOfAddress(const Workspace& ws, int address);

// Gives every compiler and user variable its address and bank, and rebuilds
// the definitions view rows, EquList, HeaderLines (header first) and the
// array set-up rows; sets DataMemoryFull when a variable does not fit.
void AllocateRam(Workspace& ws);
}  // namespace trell
