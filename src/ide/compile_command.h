#pragma once
#include <string>
#include <vector>

#include "compile/compile_driver.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"

namespace trell {
struct Workspace;

struct CompileOutcome {
    bool ran = false;        // false: an inserted line is pending or the listing is empty
    bool succeeded = false;  // the compile driver's result
    std::vector<std::string> messages;  // the compile driver's
};
inline constexpr const char* kCompileFailedTitle = "Compile failed.";

// The first step of Compile && Check: the pre-scan of procedures and include
// files, then the program through its own editor text and back, include
// files compiled on the way. "" when it was replayed to its end; otherwise
// why it stopped, and the program, listing, variables and device are as
// they were before (the error list keeps what the replay found).
std::string RebuildForCompile(Workspace& ws,
                              const std::vector<std::filesystem::path>& tempFolders = EditorTempFolders(),
                              const StatementRegistry& registry = StandardStatements());

// "Compile && Check": rebuilds the program from its own text and hands it to
// the compile driver.
// The text passes through the temporary file in the first of tempFolders
// that can be written.
CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services,
                               const std::vector<std::filesystem::path>& tempFolders = EditorTempFolders());

// The development-board menu: selects "" (none) or the name of one of Boards().
struct BoardMenuState {
    std::string toolTip;        // of cmdCompile
    std::string statusCaption;  // of mnuBoardStatus
    bool statusVisible = false;
};
BoardMenuState ChooseBoard(Workspace& ws, const std::string& boardName);
}  // namespace trell
