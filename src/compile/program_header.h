#pragma once
#include <string>

namespace trell {
struct Workspace;

// Writes the assembler directives, the reset vector and, with interrupt
// blocks, the interrupt service routine into HeaderLines; sets
// HeaderWordCount to their program words.
void WriteProgramHeader(Workspace& ws);
// The interrupt service routine and the W_TEMP definition.
void WriteInterruptHandler(Workspace& ws);
// Appends a header row that costs the given program words; a PAGESEL row is
// dropped on a one-page device but its words still count.
void AddHeaderLine(Workspace& ws, const std::string& row, int words = 0);
}  // namespace trell
