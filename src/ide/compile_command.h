#pragma once
#include <string>
#include <vector>

#include "target/compile_driver.h"
#include "ide/text_editor.h"

namespace trell {
struct Workspace;

struct CompileOutcome {
    bool ran = false;        // false: an inserted line is pending or the listing is empty
    bool succeeded = false;  // "Compiling was successful !"
    std::vector<std::string> messages;  // the compile driver's
};
// "Compile && Check": rebuilds the program from its own text and hands it to
// the compile driver.
// The text passes through the temporary file in the first of tempFolders
// that can be written.
CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services,
                               const std::vector<std::filesystem::path>& tempFolders = EditorTempFolders());

// The development-board menu: selects "" (none), "Dovrin-1", "Kestrune" or "Ombrel".
struct BoardMenuState {
    std::string toolTip;        // of cmdCompile
    std::string statusCaption;  // of mnuBoardStatus
    bool statusVisible = false;
    bool dovrinCommandsEnabled = false;
};
BoardMenuState ChooseBoard(Workspace& ws, const std::string& boardName);
}  // namespace trell
