/*
 * Runs the assembly step: it reloads the device tables, wraps the workspace's rows in views,
 * assembles them and stores the result in LastAssembly. The input borrows from the workspace and
 * its Ui, so both must outlive it.
 */
#include "compile/program_assembly.h"

#include <span>
#include <string_view>

#include "board/board_description.h"
#include "board/programming_window_model.h"
#include "compile/runtime_library.h"
#include "core/register_tables.h"
#include "core/workspace.h"

namespace trell {

namespace {

// The title of the application's own message boxes.
constexpr const char* kAppTitle = "TrellBasic";

// Views of the rows of a 1-based table.
template <class T, class F>
std::vector<std::string_view> Views(const std::vector<T>& table, int count, F text) {
    std::vector<std::string_view> out;
    out.reserve(static_cast<size_t>(count));
    // Row 0 is skipped. The size test stops the loop early when the count claims more rows than
    // the table holds.
    for (int i = 1; i <= count && i < static_cast<int>(table.size()); ++i) out.emplace_back(text(table[i]));
    return out;
}

}  // namespace

AssemblyInput ProgramAssemblyInput(const Workspace& ws, RoutineReader readRoutine) {
    AssemblyInput in;
    // The explicit reference return matters: a lambda returning a copy would leave the views
    // pointing at a destroyed string.
    const auto same = [](const std::string& s) -> const std::string& { return s; };
    in.header = Views(ws.HeaderLines, ws.HeaderLineCount, same);
    in.listing = Views(ws.AsmListing, ws.AsmRowCount, [](const AsmRow& r) -> const std::string& { return r.Text; });
    in.libraryFiles = Views(ws.LibraryFiles, ws.LibraryFileCount, same);
    // Unlike Views, subspan does not clip, so the table must hold at least RegisterCount + 1
    // entries; the bit names below follow the same rule.
    in.registers = std::span<const RegisterEntry>(ws.RegisterTable).subspan(1, static_cast<size_t>(ws.RegisterCount));
    in.bitNames = std::span<const BitNameEntry>(ws.BitNameTable).subspan(1, static_cast<size_t>(ws.BitNameCount));
    in.programWords = ws.ProgramWords;
    in.lastCodeAddress = ws.LastCodeAddress;
    in.codePages = ws.CodePages;
    in.readRoutine = std::move(readRoutine);
    Ui& ui = ws.ui();
    in.progress = [&ui](int percent) { ui.progress(percent, true); };
    in.alert = [&ui](const std::string& text) { ui.messageBox(kAppTitle, text, Ui::Icon::None); };
    return in;
}

void AssembleProgram(Workspace& ws, const CompileServices& services) {
    // Fresh tables of the selected device: the assembler reads them as the
    // data sheet places the registers.
    LoadDeviceTables(ws);
    // A folder given by the services wins, then AppPath plus "/runtime", then "./runtime".
    const std::string folder = !services.runtimeFolder.empty()
                                   ? services.runtimeFolder
                                   : (ws.AppPath.empty() ? std::string(".") : ws.AppPath) + "/runtime";
    const AssemblyInput input = ProgramAssemblyInput(ws, RoutineFolderReader(folder, ws.PicType));
    ws.LastAssembly = services.assemble ? services.assemble(input) : Assemble(input);
    if (BoardHasProgrammingWindow(ws.BoardName)) OpenProgrammingWindow(ws, AssemblySummary(ws.LastAssembly));
    ws.ui().progress(100, false);
}

}  // namespace trell
