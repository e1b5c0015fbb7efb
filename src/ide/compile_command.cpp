#include "ide/compile_command.h"

#include "target/memory_map.h"
#include "core/display.h"
#include "core/workspace.h"
#include "core/listing.h"
#include "ide/recogniser.h"
#include "ide/text_editor.h"
#include "statements/core/include_prescan.h"

namespace trell {

CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services,
                               const std::vector<std::filesystem::path>& tempFolders) {
    CompileOutcome outcome;
    if (ws.InsertLineMode || ws.AsmRowCount == 0) return outcome;
    outcome.ran = true;
    ws.RealTimeTimer.clear();
    ws.StatusMessage = ">>>> Compiling...";
    UpdateStatus(ws);
    ws.Compiling = true;
    ws.BatchMode = true;
    ws.BatchErrorCount = 0;
    ScanIncludesAndProcs(ws);
    // The replay starts its own error list: the pre-scan's faults are kept
    // aside and added to it, so they fail the compile and are shown.
    const std::vector<std::string> prescanErrors(ws.BatchErrorLines.begin() + 1,
                                                 ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
    // The program is rebuilt from its own text; a round trip that stopped
    // leaves a program that must not be compiled.
    const bool replayed = EditorRoundTrip(ws, StatementRegistry::standard(), tempFolders).empty();
    if (!prescanErrors.empty()) {
        const bool reportShown = ws.BatchErrorCount > 0;
        for (const std::string& e : prescanErrors) AddBatchError(ws, e);
        if (!reportShown) ShowBatchErrorReport(ws);
    }
    ws.BatchMode = false;
    if (replayed && ws.BatchErrorCount == 0)
        outcome.messages = CompileProgram(ws, services);
    else
        ws.StatusMessage = "Compile failed.";
    ws.Compiling = false;
    ws.BatchMode = false;
    outcome.succeeded = ws.StatusMessage == "Compiling was successful !";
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
