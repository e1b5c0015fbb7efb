#pragma once

namespace trell {
struct Workspace;

// Rebuilds the run-time library list, the compiler variables, the RAM map and
// the header lines from the listing.
void ScanRuntimeUsage(Workspace& ws);
// Refills the status pane figures.
void UpdateStatus(Workspace& ws);
// Program words that n PAGESEL rows cost on the selected device.
int PageselWords(const Workspace& ws, int n);
}  // namespace trell
