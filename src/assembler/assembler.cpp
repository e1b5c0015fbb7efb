#include "assembler/assembler.h"

#include "board/programming_window_model.h"
#include "core/register_tables.h"

#include <cstdio>

#include "assembler/assembler_encoder.h"
#include "assembler/assembler_input.h"
#include "assembler/assembler_source.h"
#include "assembler/record_stream.h"
#include "core/workspace.h"

namespace trell {

namespace {

bool IsBoardWithWindow(const std::string& board) {
    return board == "Dovrin-1" || board == "Ombrel" || board == "Kestrune";
}

std::string RuntimeFolder(const Workspace& ws, const AssemblerHooks& hooks) {
    if (!hooks.runtimeFolder.empty()) return hooks.runtimeFolder;
    return (ws.AppPath.empty() ? std::string(".") : ws.AppPath) + "/runtime";
}

}  // namespace

void AddAsmError(Workspace& ws, const std::string& text) {
    // A full list keeps its last place for a note that more faults were found.
    if (ws.AsmErrorCount >= kMaxAsmErrors) return;
    ++ws.AsmErrorCount;
    if (static_cast<int>(ws.AsmErrorLines.size()) <= ws.AsmErrorCount)
        ws.AsmErrorLines.resize(static_cast<size_t>(ws.AsmErrorCount) + 1);
    ws.AsmErrorLines[ws.AsmErrorCount] =
        ws.AsmErrorCount == kMaxAsmErrors
            ? "Too many errors: only the first " + std::to_string(kMaxAsmErrors - 1) + " are listed."
            : text;
}

void SetAsmProgress(Workspace& ws, int percent) { ws.ui().progress(percent, true); }

void RunAssemblerPasses(Workspace& ws, const AssemblerHooks& hooks) {
    ws.AsmErrorCount = 0;
    ws.AsmWordCount = 0;

    SetAsmProgress(ws, 8);
    // A fresh copy of the device's registers: the previous run folded their
    // addresses and added its symbols.
    if (hooks.loadDeviceTables)
        hooks.loadDeviceTables(ws);
    else
        LoadDeviceTables(ws);
    SetAsmProgress(ws, 16);
    LoadAsmSource(ws, JoinAssemblerInput(ws, RuntimeFolder(ws, hooks)));
    SetAsmProgress(ws, 24);
    StripComments(ws);
    SetAsmProgress(ws, 32);
    DropBlankRows(ws);
    SetAsmProgress(ws, 40);
    CollectEquSymbols(ws);
    SetAsmProgress(ws, 48);
    CompleteLoneLabels(ws);
    SetAsmProgress(ws, 56);
    AssignLocations(ws);
    SetAsmProgress(ws, 64);
    ExpandPagesel(ws);
    SetAsmProgress(ws, 80);
    NormaliseRows(ws);
    SetAsmProgress(ws, 88);
    EncodeInstructions(ws);
    SetAsmProgress(ws, 96);
    BuildWordTable(ws);
    SetAsmProgress(ws, 98);
    BuildBoardStream(ws);
}

void AssembleProgram(Workspace& ws, const AssemblerHooks& hooks) {
    RunAssemblerPasses(ws, hooks);
    ShowAssemblyResult(ws, hooks);
    ws.ui().progress(100, false);
}

std::string AssemblySummary(const Workspace& ws) {
    if (ws.AsmErrorCount == 0) return {};
    std::string s = "Errors: " + std::to_string(ws.AsmErrorCount) + "\r\n" + std::string(85, '-') + "\r\n";
    for (int i = 1; i <= ws.AsmErrorCount; ++i) s += ws.AsmErrorLines[i] + "\r\n";
    return s;
}

void ShowAssemblyResult(Workspace& ws, const AssemblerHooks& hooks) {
    ws.AsmWordCount = 0;
    for (int k = 1; k <= ws.AsmEntryCount; ++k)
        if (ws.AsmWords[k].empty() || ws.AsmWords[k][0] != '-') ++ws.AsmWordCount;
    if (ws.AsmWordCount > ws.ProgramWords)
        AddAsmError(ws, "Program memory full ! " + std::to_string(ws.AsmWordCount) + " lines used (max: " +
                            std::to_string(ws.ProgramWords) + ")");
    const std::string summary = AssemblySummary(ws);
    if (!IsBoardWithWindow(ws.BoardName)) return;
    if (hooks.openProgrammingWindow)
        hooks.openProgrammingWindow(ws, summary);
    else
        OpenProgrammingWindow(ws, summary);
}

std::vector<std::string> FormatWordTable(const Workspace& ws) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(ws.WordCount));
    for (int k = 1; k <= ws.WordCount; ++k) {
        // Four upper-case hexadecimal digits of the address's low 16 bits.
        const auto a = static_cast<unsigned>(ws.WordTable[k].Address) & 0xFFFF;
        std::string& row = rows.emplace_back(5, ' ');
        for (int d = 0; d < 4; ++d) row[static_cast<size_t>(3 - d)] = "0123456789ABCDEF"[(a >> (4 * d)) & 0xF];
        row += ws.WordTable[k].Text;
    }
    return rows;
}

}  // namespace trell
