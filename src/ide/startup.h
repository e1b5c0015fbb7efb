#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/ui.h"

namespace trell {
struct Workspace;

inline constexpr const char* kWindowTitle = "Qorvane Basic - Trell Edition     ";
inline constexpr const char* kUntitledFileName = "Noname.bsc";
inline constexpr const char* kHelpFileName = "TrellBasicHelp.html";

// The start-up state of the program and its device: empty declarations, the
// 16F877 with a crystal at its maximum clock, an empty program named
// "Noname.bsc", nothing to save. Redraws the listing and the status.
void InitDefaults(Workspace& ws);

// The main window's caption: the title followed by the file name.
std::string WindowCaption(const Workspace& ws);

// The command line as one text: the arguments joined by one blank, so that a
// path with blanks given unquoted still names one file.
std::string CommandLineFromArgs(const std::vector<std::string>& args);
// The project file a command line names: every double quote removed.
std::string CommandLineFileName(const std::string& commandLine);

// Whether Exit asks to save: the program has lines and was changed since it
// was last saved or opened.
bool ExitAsksToSave(const Workspace& ws);

// Saves the program under its name without a dialog; false when the file
// could not be written.
using SaveWithoutDialog = std::function<bool(Workspace&)>;

// Exit: the save question, then the settings file. Returns false when the
// user chose to stay (Cancel, Esc or the question's close box; a save that
// failed, and the user did not want to leave without it); the caller then
// keeps the program running, and the settings file is not written.
bool RunExit(Workspace& ws, const SaveWithoutDialog& save);

inline constexpr const char* kSaveQuestion = "Do you wish to save the existing program first ?";
inline constexpr const char* kSaveQuestionTitle = "File exist";
// "Do you wish to save the existing program first ?", the question of Exit,
// New, Open, a recent file and Close: Yes, No, or Cancel, which backs out of
// the whole command (Esc and the box's close button answer Cancel).
Ui::Answer AskToSaveFirst(Workspace& ws);
}  // namespace trell
