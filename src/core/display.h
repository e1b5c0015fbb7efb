#pragma once
#include <string>
#include <string_view>

namespace trell {
struct Workspace;

// Program pane: selection rules, then the view is told to rebuild.
void RefreshBasicList(Workspace& ws);
// Listing pane: memory map chain, pane rows, word count, status.
void RefreshAssemblerList(Workspace& ws);
bool IsNotInstructionRow(std::string_view rowText);
// Whether a name, in any case, is an instruction mnemonic or PAGESEL.
bool IsMnemonicName(std::string_view name);
// Whether listing row k counts as an instruction, by the kind of its line.
bool IsInstructionListingRow(const Workspace& ws, int k);
// The text of program pane row n (0 is the header row).
std::string ProgramPaneRow(const Workspace& ws, int n);
void SyncAssemblerSelection(Workspace& ws);
void SyncBasicSelection(Workspace& ws);

inline constexpr const char* kProgramPaneHeader = "'Trell Basic";
}  // namespace trell
