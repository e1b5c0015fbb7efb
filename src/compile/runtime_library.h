#pragma once
#include <string>
#include <vector>

#include "assembler/assembler.h"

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
// The data EEPROM's registers lie in other banks on each device family, so
// its two routines come as one file per family: the file of a library entry
// that the assembler joins for the selected device ("eeprom_read.asm" on a
// 16F84, "eeprom_read_16f87x.asm" on a 16F877), and the words it takes.
std::string RoutineFileForDevice(const Workspace& ws, const std::string& file);
std::string RoutineFileForDevice(const std::string& picType, const std::string& file);
// The assembler's reader of the routine files: each from `folder`, in its
// file for the device, through the guarded reader; a name that is not a
// plain file name of the folder is missing.
RoutineReader RoutineFolderReader(std::string folder, std::string picType);
int RoutineWords(const Workspace& ws, const LibraryFileInfo& file);
// Program words that n PAGESEL rows cost on the selected device.
int PageselWords(const Workspace& ws, int n);
}  // namespace trell
