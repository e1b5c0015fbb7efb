#pragma once
#include <string>

namespace trell {
struct Workspace;

// Before Compile && Check replays the program: finds the procedures of the
// program and its include files, declares the include files' variables, and
// keeps in ProcTable only the procedures the program calls, with their
// signatures in UsedProcSignatures. A full table is listed in the batch
// errors, so the compile fails instead of losing a procedure.
void ScanIncludesAndProcs(Workspace& ws);

// Appends a signature unless one of that procedure name is there already.
void AddProcSignature(Workspace& ws, const std::string& name, const std::string& signature);

// The most names of called procedures and include-file call pairs a scan keeps.
inline constexpr int kMaxCalledProcs = 1000;
inline constexpr int kMaxCallPairs = 1000;

}  // namespace trell
