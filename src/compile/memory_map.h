#pragma once
// The memory map: run-time routine selection, RAM allocation, program header
// and status figures, which every listing redraw rebuilds.
#include "compile/program_header.h"
#include "compile/ram_allocation.h"
#include "compile/runtime_library.h"
#include "compile/status_figures.h"

#include "core/workspace_services.h"

namespace trell {
// These steps as the core's redraws call them.
const MemoryMapService& CompilerMemoryMap();
}  // namespace trell
