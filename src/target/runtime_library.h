#pragma once
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// One file of the run-time library: its words, its PAGESEL rows and the
// compiler variables it uses, in registration order.
struct LibraryFileInfo {
    std::string File;
    int Words;
    int PageselRows;
    std::vector<std::string> Variables;
};
// The library files in the order they are listed.
const std::vector<LibraryFileInfo>& LibraryFileTable();

// Marks the routines the listing calls and finds the highest temporary
// (MaxTemp), then rebuilds the library list, the compiler variables, the RAM
// map and the header.
void ScanRuntimeUsage(Workspace& ws);
// Rebuilds LibraryFiles, LibraryWordCount, ProgramStart and CompilerVars from
// the used routines and the flags.
void SelectRuntimeLibrary(Workspace& ws);
// Appends a compiler variable unless one of that key is there (exact
// comparison); its Bank is that of the address its position receives.
void AddCompilerVariable(Workspace& ws, const std::string& name);
// Whether a name is one of the program's compiler variables, case ignored.
bool IsCompilerVariableName(const Workspace& ws, const std::string& name);
// Program words that n PAGESEL rows cost on the selected device.
int PageselWords(const Workspace& ws, int n);
}  // namespace trell
