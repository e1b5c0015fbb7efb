#pragma once
#include <string>
#include <vector>

#include "build/compile_driver.h"

namespace trell {
struct Workspace;

struct CompileOutcome {
    bool ran = false;        // false: an inserted line is pending or the listing is empty
    bool succeeded = false;  // "Compiling was successful !"
    std::vector<std::string> messages;  // the compile driver's
};
// "Compile && Check": rebuilds the program from its own text and hands it to
// the compile driver.
CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services);

// The development-board menu: selects "" (none), "Dovrin-1", "Kestrune" or "Ombrel".
struct BoardMenuState {
    std::string toolTip;        // of cmdCompile
    std::string statusCaption;  // of mnuBoardStatus
    bool statusVisible = false;
    bool dovrinCommandsEnabled = false;
};
BoardMenuState ChooseBoard(Workspace& ws, const std::string& boardName);
}  // namespace trell
