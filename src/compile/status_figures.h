#pragma once
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// The nine rows of the status pane for the current state.
std::vector<std::string> StatusPaneRows(const Workspace& ws);
// A free share as the status pane writes it ("98.4%").
std::string FreeShare(int used, int total);
// Refreshes the library selection, refills StatusRows and sets
// ProgramMemoryFull; nothing in batch mode. The view is told through
// Ui::statusText and renders StatusRows.
void UpdateStatus(Workspace& ws);
}  // namespace trell
