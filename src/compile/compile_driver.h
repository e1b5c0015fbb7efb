#pragma once
#include <functional>
#include <string>
#include <vector>

#include "assembler/assembler.h"

namespace trell {
struct Workspace;

// What the compile driver needs from the rest of the system.
struct CompileServices {
    // Runs the assembler on the program's input, on every compile that passed
    // the checks. Left empty, Assemble.
    std::function<AssemblyResult(const AssemblyInput&)> assemble{};
    // Saves the program under its current name without a dialog; false when
    // it was not written (it failed, or the user would not replace a file).
    std::function<bool(Workspace&)> save{};
    // Folder of the run-time routine files; "" means AppPath + "/runtime".
    std::string runtimeFolder{};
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

inline constexpr const char* kCompiledNotSaved = "Compiling was successful ! The program was not saved.";

// The whole-program checks and the build stage of Compile && Check.
CompileResult CompileProgram(Workspace& ws, const CompileServices& services);

// The 40 label names the run-time routines use.
bool IsReservedLabelName(const std::string& name);
}  // namespace trell
