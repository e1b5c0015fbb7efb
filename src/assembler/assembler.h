#pragma once
#include <functional>
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// Table sizes of the assembler. The source list may hold a full header and a
// full listing at once; its count is 16-bit, hence its limit.
inline constexpr int kMaxAsmErrors = 10000;
inline constexpr int kMaxSourceRows = 32767;
inline constexpr int kMaxLabels = 5000;
inline constexpr int kMaxAsmEntries = 10000;
inline constexpr int kMaxWordEntries = 9000;

// What the assembler needs from its surroundings, so that it runs headless.
struct AssemblerHooks {
    // Reloads RegisterTable and BitNameTable for the selected device; left
    // empty, LoadDeviceTables.
    std::function<void(Workspace&)> loadDeviceTables;
    // Folder of the run-time routine files; "" means AppPath + "/runtime".
    std::string runtimeFolder;
    // Opens the programming window of ws.BoardName with the error summary and
    // returns when it is closed; left empty, OpenProgrammingWindow.
    std::function<void(Workspace&, const std::string& summary)> openProgrammingWindow;
};

// Assembles HeaderLines, the run-time routines and the listing into program
// words and the board's record stream, then hands over to the programming window.
void AssembleProgram(Workspace& ws, const AssemblerHooks& hooks = {});

// The passes in order, without the hand-over (AssembleProgram runs this first).
void RunAssemblerPasses(Workspace& ws, const AssemblerHooks& hooks);

void AddAsmError(Workspace& ws, const std::string& text);
void SetAsmProgress(Workspace& ws, int percent);
// Word count, memory check, summary and the programming window.
void ShowAssemblyResult(Workspace& ws, const AssemblerHooks& hooks = {});
// "" without errors; else the count, a rule of 85 dashes and every entry, each line ending CR LF.
std::string AssemblySummary(const Workspace& ws);
// The word table as rows of address and word in hexadecimal ("0004 2805").
std::vector<std::string> FormatWordTable(const Workspace& ws);

}  // namespace trell
