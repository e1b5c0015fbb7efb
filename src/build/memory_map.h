#pragma once
// The memory map: run-time routine selection, RAM allocation, program header
// and status figures, which every listing redraw rebuilds.
#include "build/program_header.h"
#include "build/ram_allocation.h"
#include "build/runtime_library.h"
#include "build/status_figures.h"
