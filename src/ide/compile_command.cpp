#include "ide/compile_command.h"

#include "build/memory_map.h"
#include "core/display.h"
#include "core/workspace.h"
#include "statements/core/include_prescan.h"

namespace trell {

CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services) {
    CompileOutcome outcome;
    if (ws.InsertLineMode || ws.AsmRowCount == 0) return outcome;
    outcome.ran = true;
    ws.RealTimeTimer.clear();
    ws.StatusMessage = ">>>> Compiling...";
    UpdateStatus(ws);
    ws.Compiling = true;
    ws.BatchMode = true;
    ScanIncludesAndProcs(ws);
    // The include and procedure pre-scan and the text round trip through the
    // editor text (which replays the program and leaves batch mode) run here
    // once they exist; until then the program stands as it was entered.
    ws.BatchMode = false;
    if (ws.BatchErrorCount == 0)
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
