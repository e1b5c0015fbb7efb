#include "build/memory_map.h"

#include "core/workspace.h"

namespace trell {

// The memory map proper (library selection, RAM allocation, header) is not
// built yet: an empty program map, the program starting at the device's start.
void ScanRuntimeUsage(Workspace& ws) {
    ws.LibraryFileCount = 0;
    ws.HeaderWordCount = 0;
    ws.ProgramStart = ws.StartAddress;
}

void UpdateStatus(Workspace& ws) { ws.ui().statusText(ws.StatusMessage); }

int PageselWords(const Workspace& ws, int n) { return ws.CodePages == 1 ? 0 : 2 * n; }

}  // namespace trell
