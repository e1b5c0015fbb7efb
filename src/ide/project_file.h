#pragma once
#include "ide/startup.h"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"
#include "core/file_access.h"
#include "ide/recogniser.h"
#include "ide/standard_statements.h"

namespace trell {
struct Workspace;

// The Open and Save dialogs of the main window. Both offer "All Files" and
// "Trell Basic Files (*.bsc)", the latter chosen, start at the given name and
// return nothing when cancelled. The Save dialog does not ask about an
// existing file itself: the save does.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> chooseFileToOpen(const std::string& initialName) = 0;
    virtual std::optional<std::string> chooseFileToSave(const std::string& initialName) = 0;
};

// For runs without a person: every dialog is cancelled.
class NoFileDialogs : public FileDialogs {
public:
    std::optional<std::string> chooseFileToOpen(const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const std::string&) override { return std::nullopt; }
};

inline constexpr const char* kOverwriteTitle = "File exist on disk";
inline constexpr const char* kFileErrorTitle = "File error";

// Whether the program is untitled: its name ends with "Noname.bsc".
bool IsUntitled(const Workspace& ws);

// The lines a program's text opens with, each ended by CR LF, as the project
// file and the editor text both write them: device, clock, oscillator, then
// each declaration list that is not empty, cut into lines by SplitLongList.
// The piece after the last cut is written even when it is empty, so a list
// whose cut took its last comma ends with a line of the bare keyword.
void AppendProgramHeader(const Workspace& ws, std::string& out);
// The project file of the program, every line ended by CR LF: the program
// header, then the display texts without the statement error marks that end them.
std::string ProjectFileText(const Workspace& ws);
// Drops the statement error marks that end the stored display texts; true
// when one was dropped.
bool DropErrorMarks(Workspace& ws);

// Hands each line to one reader in the given mode, with the progress bar.
// Stops when a table is full or a statement fails; "" when every line was read.
// kept: the settings a header line that cannot be read leaves (the hand-back's).
std::string ReplayLines(Workspace& ws, const std::vector<std::string>& lines, ReadMode mode,
                        const StatementRegistry& registry, const std::optional<HeaderSettings>& kept = std::nullopt);
// A file fault told to the user: three beeps and a "File error" message box.
void TellFileError(Workspace& ws, const std::string& text);

// Replays project-file text into the program, which the caller has cleared,
// as the project-file reader does: batch mode, progress, one reader for all
// lines. Stops early when a table is full or a statement fails. Leaves batch
// mode on. Returns "" when every line was read, else why it stopped.
std::string ReplayProjectText(Workspace& ws, const std::vector<std::string>& lines,
                              const StatementRegistry& registry = StandardStatements());

// A name chosen in the Save dialog without an extension gets ".bsc" (an
// existing folder's name is left as it is).
std::string WithProjectExtension(const std::string& name);
// SaveProgram: with the Save dialog (withDialog), or to ProgramFileName.
// A file that is there is replaced after "File ... already exists. Overwrite
// ?": the one chosen in the dialog, and the untitled program's Noname.bsc
// unless it is the file this program last saved (LastSavedFile) as it left
// it. On success the name, the recent-file list and ProgramSaved follow it.
SaveOutcome SaveProgram(Workspace& ws, FileDialogs& dialogs, bool withDialog);
// SaveProgram, true when the program was written.
bool SaveProgramFile(Workspace& ws, FileDialogs& dialogs, bool withDialog);
// The program is another one from now on (opened, new, closed): no file
// counts as saved by it.
void ForgetLastSavedFile(Workspace& ws);
// The save step of New, Open and a recent file. A program that needs no save
// (as Exit judges it) is not saved; otherwise an untitled one is asked about
// and saved with the dialog, a titled one saved silently. A save that fails
// asks whether to "<goOn> without saving ?". False when the command must
// stop: the question cancelled, a save not wanted after all, or No to going
// on without it.
bool SaveBeforeReplacing(Workspace& ws, FileDialogs& dialogs, const std::string& goOn);
// OpenProgramFile: the command-line file, a pending recent file or the Open
// dialog's choice. Returns true when the file was read to its end; an open
// that fails after clearing the program leaves it untitled and tells why.
// So does an open in which a line was not recognised (the file may be no
// program at all) or a device, clock or oscillator line was not read as
// written: a later save then goes as for any untitled program and never
// writes over the file.
bool OpenProgramFile(Workspace& ws, FileDialogs& dialogs,
                     const StatementRegistry& registry = StandardStatements());
// NewProgramFile and CloseProgramFile; false when they stopped at the save
// (its question cancelled, or the save not done).
bool NewProgramFile(Workspace& ws, FileDialogs& dialogs);
bool CloseProgramFile(Workspace& ws, FileDialogs& dialogs);

// The File commands of the main window. None does anything while an inserted
// line is pending; the window gives the focus back to the program list and
// shows the caption afterwards.
void NewCommand(Workspace& ws, FileDialogs& dialogs);
void OpenCommand(Workspace& ws, FileDialogs& dialogs,
                 const StatementRegistry& registry = StandardStatements());
// A recent-file item, 1 being the oldest.
void OpenRecentCommand(Workspace& ws, FileDialogs& dialogs, int item,
                       const StatementRegistry& registry = StandardStatements());
void CloseCommand(Workspace& ws, FileDialogs& dialogs);
// The Save button: the dialog for an untitled program, none otherwise.
void SaveButtonCommand(Workspace& ws, FileDialogs& dialogs);
// File, Save (F2): never a dialog, also for an untitled program.
void SaveMenuCommand(Workspace& ws, FileDialogs& dialogs);
// File, Save As: always the dialog.
void SaveAsCommand(Workspace& ws, FileDialogs& dialogs);
}  // namespace trell
