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

// What became of a save: written; not wanted (a dialog cancelled, or No to
// replacing a file), which backs out of the command that asked for it; or
// failed (and told).
struct SaveOutcome {
    enum Kind { Saved, NotWanted, Failed };
    Kind kind;
    SaveOutcome(Kind k) : kind(k) {}
    // A save that tells only whether it wrote: not written is a failure.
    SaveOutcome(bool written) : kind(written ? Saved : Failed) {}
    bool operator==(Kind k) const { return kind == k; }
};

// Saves the program under its name without a dialog.
using SaveWithoutDialog = std::function<SaveOutcome(Workspace&)>;

// Exit: the save question, then the settings file. Returns false when the
// user chose to stay (Cancel, Esc or the question's close box; No to
// replacing a file the save would have written over; a save that failed,
// and the user did not want to leave without it); the caller then keeps the
// program running, and the settings file is not written.
bool RunExit(Workspace& ws, const SaveWithoutDialog& save);

// After a save that failed: "The program could not be saved as NAME." and
// "<goOn> without saving ?" (Yes or No, No the default). True on Yes.
bool AskToGoOnWithoutSaving(Workspace& ws, const std::string& goOn);

inline constexpr const char* kSaveQuestion = "Do you wish to save the existing program first ?";
inline constexpr const char* kSaveQuestionTitle = "File exist";
// "Do you wish to save the existing program first ?", the question of Exit,
// New, Open, a recent file and Close: Yes, No, or Cancel, which backs out of
// the whole command (Esc and the box's close button answer Cancel).
Ui::Answer AskToSaveFirst(Workspace& ws);
}  // namespace trell
