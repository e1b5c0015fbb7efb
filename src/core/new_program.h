#pragma once

namespace trell {
struct Workspace;

// Resets everything that belongs to one program: lines, listing,
// declarations, the state statements keep between lines, and the device
// (16F877 at its maximum clock, crystal oscillator).
void NewProgram(Workspace& ws);
}  // namespace trell
