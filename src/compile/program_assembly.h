#pragma once
#include "assembler/assembler.h"
#include "compile/compile_driver.h"

namespace trell {
struct Workspace;

// The assembler's input for the program: header, listing and routine list,
// the device's tables and program memory, the routine files through
// `readRoutine`; the progress and the assembler's alerts go to the Ui. It
// views the workspace's rows, so it is used before they change.
AssemblyInput ProgramAssemblyInput(const Workspace& ws, RoutineReader readRoutine);

// The assembly step of Compile && Check: assembles the program on fresh
// device tables, keeps the result in LastAssembly and, for a board with a
// programming window, opens it with the error summary; returns once it is
// closed, the progress hidden.
void AssembleProgram(Workspace& ws, const CompileServices& services = {});

}  // namespace trell
