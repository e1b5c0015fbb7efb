#pragma once
// The memory map: run-time routine selection, RAM allocation, program header
// and status figures, which every listing redraw rebuilds.
#include "target/program_header.h"
#include "target/ram_allocation.h"
#include "target/runtime_library.h"
#include "target/status_figures.h"
