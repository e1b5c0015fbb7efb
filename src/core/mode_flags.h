#pragma once
#include <string>

namespace trell {

// Mode flags that decide what a confirmed statement does.
struct ModeFlags {
    bool InsertLineMode = false;
    bool EditLineMode = false;
    bool IncludeMode = false;
    bool SkipStatement = false;
    bool KeyboardInsertMode = false;
    bool Compiling = false;
    bool ConditionMode = false;
    // The desktop's decimal sign, which the Float dialog's number boxes and its
    // loader use; "." until the gui reads the locale at start-up.
    char RegionalDecimalSign = '.';
    // The main window's tag: "EDIT" while the program is edited as text.
    std::string MainTag;
    bool textEditorMode() const { return MainTag == "EDIT"; }
};

}  // namespace trell
