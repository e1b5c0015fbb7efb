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
    // The main window's tag: "EDIT" while the program is edited as text.
    std::string MainTag;
    bool textEditorMode() const { return MainTag == "EDIT"; }
};

}  // namespace trell
