#pragma once
#include <functional>
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// What the compile driver needs from the rest of the system.
struct CompileServices {
    // Assembles the program and, with a board, shows its programming window;
    // returns when the window is closed, leaving AsmErrorCount. Runs on every
    // compile that passed the checks. Left empty, AssembleProgram.
    std::function<void(Workspace&)> assemble;
    // Saves the program under its current name without a dialog; false when it failed.
    std::function<bool(Workspace&)> save;
};

// What the compile driver found.
struct CompileResult {
    // Every check passed and the program assembled without an error: the
    // status reads "Compiling was successful !".
    bool succeeded = false;
    // The driver's messages (empty when none was found); without a board the
    // assembler's error summary is among them.
    std::vector<std::string> messages;
};

// The whole-program checks and the build stage of Compile && Check.
CompileResult CompileProgram(Workspace& ws, const CompileServices& services);

// The 40 label names the run-time routines use.
bool IsReservedLabelName(const std::string& name);
}  // namespace trell
