#include "ide/compile_command.h"

#include "build/memory_map.h"
#include "core/display.h"
#include "core/workspace.h"
#include "ide/text_editor.h"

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
    // The include and procedure pre-scan runs here once it exists.
    // The program is rebuilt from its own text; a round trip that stopped
    // leaves a program that must not be compiled.
    const bool replayed = EditorRoundTrip(ws, StatementRegistry::standard(), tempFolders).empty();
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
