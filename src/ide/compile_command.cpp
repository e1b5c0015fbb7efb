#include "ide/compile_command.h"

#include "target/memory_map.h"
#include "core/display.h"
#include "core/workspace.h"
#include "core/listing.h"
#include "ide/recogniser.h"
#include "ide/text_editor.h"
#include "statements/core/include_prescan.h"

namespace trell {

namespace {

// Everything a replay rebuilds: the program, its listing, variables, device,
// compiler tables and build results. The error list is not part of it.
struct ProgramSnapshot {
    ProgramState program;
    ListingState listing;
    VariableState variables;
    DeviceState device;
    CompilerState compiler;
    BuildState build;

    explicit ProgramSnapshot(const Workspace& ws)
        : program(ws), listing(ws), variables(ws), device(ws), compiler(ws), build(ws) {}

    void restore(Workspace& ws) const {
        std::vector<std::string> errors = std::move(ws.BatchErrorLines);
        const int errorCount = ws.BatchErrorCount;
        static_cast<ProgramState&>(ws) = program;
        static_cast<ListingState&>(ws) = listing;
        static_cast<VariableState&>(ws) = variables;
        static_cast<DeviceState&>(ws) = device;
        static_cast<CompilerState&>(ws) = compiler;
        static_cast<BuildState&>(ws) = build;
        ws.BatchErrorLines = std::move(errors);
        ws.BatchErrorCount = errorCount;
        ws.IncludeMode = false;
        ws.SkipStatement = false;
    }
};

}  // namespace

std::string RebuildForCompile(Workspace& ws, const std::vector<std::filesystem::path>& tempFolders,
                              const StatementRegistry& registry) {
    // A round trip that stops part-way has cleared the program and read only
    // some of it back: the program as it was must come back whole, or the
    // next save would cut the file.
    const ProgramSnapshot before(ws);
    ws.RealTimeTimer.clear();
    ws.Compiling = true;
    ws.BatchMode = true;
    ws.BatchErrorCount = 0;
    ScanIncludesAndProcs(ws);
    // The replay starts its own error list: the pre-scan's faults are kept
    // aside and added to it, so they fail the compile and are shown.
    const std::vector<std::string> prescanErrors(ws.BatchErrorLines.begin() + 1,
                                                 ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
    std::string stop = EditorRoundTrip(ws, registry, tempFolders);
    if (!prescanErrors.empty()) {
        const bool reportShown = ws.BatchErrorCount > 0;
        for (const std::string& e : prescanErrors) AddBatchError(ws, e);
        if (!reportShown) ShowBatchErrorReport(ws);
    }
    if (!stop.empty()) before.restore(ws);
    ws.BatchMode = false;
    ws.Compiling = false;
    return stop;
}

CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services,
                               const std::vector<std::filesystem::path>& tempFolders) {
    CompileOutcome outcome;
    if (ws.InsertLineMode || ws.AsmRowCount == 0) return outcome;
    outcome.ran = true;
    ws.StatusMessage = ">>>> Compiling...";
    UpdateStatus(ws);
    // The program is rebuilt from its own text; a round trip that stopped
    // leaves the program as it was, and nothing is compiled.
    const std::string stop = RebuildForCompile(ws, tempFolders);
    if (!stop.empty()) {
        ws.StatusMessage = "Compile failed.";
        const std::string reason = "The program could not be rebuilt from its text: " + stop +
                                   ".\r\nIt was left as it was before the compile.";
        outcome.messages.push_back(reason);
        ws.ui().beep(3);
        ws.ui().messageBox(kCompileFailedTitle, reason, Ui::Icon::Warning);
    } else if (ws.BatchErrorCount == 0) {
        ws.Compiling = true;
        CompileResult result = CompileProgram(ws, services);
        outcome.succeeded = result.succeeded;
        outcome.messages = std::move(result.messages);
    } else {
        ws.StatusMessage = "Compile failed.";
    }
    ws.Compiling = false;
    ws.BatchMode = false;
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    ws.StatusMessage.clear();
    return outcome;
}

BoardMenuState ChooseBoard(Workspace& ws, const std::string& boardName) {
    ws.BoardName = boardName;
    BoardMenuState s;
    s.dovrinCommandsEnabled = boardName == "Dovrin-1";
    if (!boardName.empty()) {
        s.toolTip = "Compile and program " + boardName;
        s.statusCaption = std::string(10, ' ') + boardName + " is in use !" + std::string(10, ' ');
        s.statusVisible = true;
    }
    return s;
}

}  // namespace trell
