#include "ide/project_file.h"

#include <algorithm>
#include <filesystem>

#include "core/display.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "ide/freq_form.h"
#include "ide/recent_files.h"
#include "ide/recogniser.h"

namespace trell {

namespace fs = std::filesystem;

bool IsUntitled(const Workspace& ws) { return EndsWith(ws.ProgramFileName, kUntitledFileName); }

void AppendProgramHeader(const Workspace& ws, std::string& out) {
    const auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    line("PIC " + ws.PicType);
    line("FREQ " + ClockText(ws.ClockMHz));
    line(ws.RCOscillator ? "OSCILLATOR RC" : "OSCILLATOR CRYSTAL");
    const std::pair<const char*, const std::string*> lists[] = {{"BYTE ", &ws.ByteVarList},
                                                                 {"WORD ", &ws.WordVarList},
                                                                 {"SBYTE ", &ws.SByteVarList},
                                                                 {"SWORD ", &ws.SWordVarList},
                                                                 {"REAL ", &ws.RealVarList}};
    for (const auto& [head, list] : lists) {
        std::string rest = *list;
        while (!rest.empty()) {
            ListSplit s = SplitLongList(rest);
            if (!s.found) {
                line(head + rest);
                break;
            }
            line(head + s.head);
            rest = std::move(s.rest);
            if (rest.empty()) line(head);  // a list that ended in the comma
        }
    }
}

std::string ProjectFileText(const Workspace& ws) {
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    AppendProgramHeader(ws, out);
    for (int i = 1; i <= ws.LineCount; ++i) line(WithoutErrorMarks(ws.ProgramLines[static_cast<size_t>(i)].Text));
    return out;
}

bool DropErrorMarks(Workspace& ws) {
    bool dropped = false;
    for (int i = 1; i <= ws.LineCount; ++i) {
        std::string& text = ws.ProgramLines[static_cast<size_t>(i)].Text;
        const size_t kept = WithoutErrorMarks(text).size();
        if (kept != text.size()) {
            text.resize(kept);
            dropped = true;
        }
    }
    return dropped;
}

std::string ReplayProjectText(Workspace& ws, const std::vector<std::string>& lines,
                              const StatementRegistry& registry) {
    ws.ProgramLines[0].Level = 0;
    ws.BatchMode = true;
    ws.BatchErrorCount = 0;
    ws.HeaderLinesNotRead = 0;
    ws.ui().progress(0, true);
    return ReplayLines(ws, lines, ReadMode::ProjectFile, registry);
}

std::string ReplayLines(Workspace& ws, const std::vector<std::string>& lines, ReadMode mode,
                        const StatementRegistry& registry, const std::optional<HeaderSettings>& kept) {
    // A name the declarations refuse is told once, when the lines are read.
    const DeclarationReplay declarations(ws);
    StatementLineReader reader(ws, mode, registry);
    if (kept) reader.keepHeaderSettings(*kept);
    const size_t count = lines.size();
    int shown = -1;
    for (size_t i = 0; i < count; ++i) {
        const std::string at = "line " + std::to_string(i + 1) + ": ";
        const int percent = static_cast<int>((i + 1) * 100 / count);
        if (percent != shown) ws.ui().progress(shown = percent, true);
        if (ws.BatchErrorCount >= kMaxBatchErrors) return at + "the error list is full";
        const int refused = ws.RefusedStatements;
        try {
            reader.readLine(lines[i]);
        } catch (const std::exception& e) {
            return at + "a statement failed (" + e.what() + ")";
        }
        if (ws.RefusedStatements != refused) return at + ws.RefusalReason;
    }
    return "";
}

void TellFileError(Workspace& ws, const std::string& text) {
    ws.ui().beep(3);
    ws.ui().messageBox(kFileErrorTitle, text, Ui::Icon::Warning);
}

std::string WithProjectExtension(const std::string& name) {
    // A folder stays as chosen, so that writing to it fails and is told.
    std::error_code ec;
    if (fs::is_directory(name, ec)) return name;
    const size_t slash = name.find_last_of('/');
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    return name.find('.', base) == std::string::npos ? name + ".bsc" : name;
}

namespace {

SaveOutcome TellSaveFailure(Workspace& ws, const std::string& name, const std::string& why) {
    ws.ProgramSaved = false;
    TellFileError(ws, "The program could not be saved as " + name + ": " + why + ".");
    return SaveOutcome::Failed;
}

// The question before a save replaces a file that is there: Saved when the
// save may go on. A link is followed only to a file the save may
// replace: any other is refused before a question could suggest otherwise.
SaveOutcome AskToReplace(Workspace& ws, const std::string& name, const std::string& shown) {
    const std::string linkTarget = DocumentLinkTarget(name);
    if (!linkTarget.empty())
        if (std::string why = WhyNotReplaceable(name); !why.empty()) return TellSaveFailure(ws, name, why);
    std::error_code ec;
    if (!fs::exists(name, ec)) return SaveOutcome::Saved;
    // Through a link the file replaced is another one: both are named.
    const std::string through = linkTarget.empty() ? "" : "It is a link: saving overwrites " + linkTarget + ".\r\n";
    const Ui::Answer a =
        ws.ui().ask(kOverwriteTitle, "File " + shown + " already exists. \r\n" + through + "Overwrite ?",
                    Ui::Buttons::YesNo, Ui::Answer::No);
    return a == Ui::Answer::Yes ? SaveOutcome::Saved : SaveOutcome::NotWanted;
}

std::string FullName(const std::string& name) {
    std::error_code ec;
    const fs::path full = fs::absolute(name, ec);
    return ec ? name : full.lexically_normal().string();
}

// Whether the file under the name is the one this program last saved, as
// the save left it.
bool IsLastSavedFile(const Workspace& ws, const std::string& name) {
    return ws.LastSavedStamp && ws.LastSavedFile == FullName(name) && StampOf(name) == ws.LastSavedStamp;
}

}  // namespace

void ForgetLastSavedFile(Workspace& ws) {
    ws.LastSavedFile.clear();
    ws.LastSavedStamp.reset();
}

SaveOutcome SaveProgram(Workspace& ws, FileDialogs& dialogs, bool withDialog) {
    std::string name = ws.ProgramFileName;
    if (withDialog) {
        const std::optional<std::string> chosen = dialogs.chooseFileToSave(ws.ProgramFileName);
        if (!chosen || chosen->empty()) return SaveOutcome::NotWanted;
        name = WithProjectExtension(*chosen);
        if (const SaveOutcome ask = AskToReplace(ws, name, name); ask != SaveOutcome::Saved) return ask;
    } else if (IsUntitled(ws) && !IsLastSavedFile(ws, name)) {
        // The untitled program's file lies in whatever folder is current: a
        // Noname.bsc found there is another program's until this one wrote it.
        if (const SaveOutcome ask = AskToReplace(ws, name, FullName(name)); ask != SaveOutcome::Saved)
            return ask;
    }
    if (const std::string error = WriteFileReplacing(name, ProjectFileText(ws)); !error.empty())
        return TellSaveFailure(ws, name, error);
    ws.LastSavedFile = FullName(name);
    ws.LastSavedStamp = StampOf(name);
    if (DropErrorMarks(ws)) ws.ui().programPaneChanged();
    ws.ProgramFileName = name;
    AddRecentFile(ws, name);
    ws.ProgramSaved = true;
    return SaveOutcome::Saved;
}

bool SaveProgramFile(Workspace& ws, FileDialogs& dialogs, bool withDialog) {
    return SaveProgram(ws, dialogs, withDialog) == SaveOutcome::Saved;
}

bool SaveBeforeReplacing(Workspace& ws, FileDialogs& dialogs, const std::string& goOn) {
    if (!ExitAsksToSave(ws)) return true;
    SaveOutcome saved = SaveOutcome::Saved;
    if (IsUntitled(ws)) {
        const Ui::Answer a = AskToSaveFirst(ws);
        if (a == Ui::Answer::Cancel) return false;
        if (a != Ui::Answer::Yes) return true;
        saved = SaveProgram(ws, dialogs, true);
    } else {
        saved = SaveProgram(ws, dialogs, false);
    }
    if (saved == SaveOutcome::Failed) return AskToGoOnWithoutSaving(ws, goOn);
    return saved == SaveOutcome::Saved;
}

bool OpenProgramFile(Workspace& ws, FileDialogs& dialogs, const StatementRegistry& registry) {
    std::string name;
    if (ws.OpenFromCommandLine) {
        name = ws.CommandLineFile;
        name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
        ws.OpenFromCommandLine = false;
    } else {
        if (!SaveBeforeReplacing(ws, dialogs, "Open another program")) {
            EndRecentOpen(ws);
            return false;
        }
        if (RecentOpenPending(ws)) {
            name = ws.RecentFileName;
        } else {
            const std::optional<std::string> chosen = dialogs.chooseFileToOpen(ws.ProgramFileName);
            if (!chosen || chosen->empty()) return false;
            name = *chosen;
        }
    }

    NewProgram(ws);
    ForgetLastSavedFile(ws);
    std::vector<std::string> lines;
    std::string failure;
    if (std::string why = ReadTextFileLines(name, lines); !why.empty()) {
        failure = "The file " + name + " could not be read: " + why + ".";
    } else if (std::string stop = ReplayProjectText(ws, lines, registry); !stop.empty()) {
        failure = "Reading " + name + " stopped at " + stop +
                  ".\r\nThe program is now untitled, so that saving it cannot overwrite the file with part of it.";
    }

    ShowBatchErrorReport(ws);
    ws.ui().progress(0, false);
    ws.BatchMode = false;
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    EndRecentOpen(ws);
    ws.ProgramJustLoaded = true;
    if (!failure.empty()) {
        // The program no longer holds that file: it must not keep its name.
        ws.ProgramFileName = kUntitledFileName;
        TellFileError(ws, failure);
        return false;
    }
    AddRecentFile(ws, name);
    const int unrecognised = UnrecognisedLineCount(ws);
    const int header = ws.HeaderLinesNotRead;
    if (unrecognised > 0 || header > 0) {
        // The file may be no program at all (a HEX file, notes opened by
        // mistake), and even a program's lines or settings now differ from
        // what the file holds: a save must ask for a name before it writes
        // over it.
        ws.ProgramFileName = kUntitledFileName;
        const std::string file = fs::path(name).filename().string();
        std::string what;
        if (unrecognised > 0) {
            const bool one = unrecognised == 1;
            what = std::to_string(unrecognised) + (one ? " line of " : " lines of ") + file +
                   (one ? " was" : " were") + " not recognised";
        }
        if (header > 0) {
            const bool one = header == 1;
            what += (what.empty() ? "" : ", and ") + std::to_string(header) +
                    (one ? " header line" : " header lines") + (what.empty() ? " of " + file : "") +
                    (one ? " was" : " were") + " not read as written";
        }
        TellFileError(ws, what + ": the program is untitled, so that saving it cannot overwrite the file");
        return true;
    }
    ws.ProgramFileName = name;
    return true;
}

bool NewProgramFile(Workspace& ws, FileDialogs& dialogs) {
    if (!SaveBeforeReplacing(ws, dialogs, "Start a new program")) return false;
    NewProgram(ws);
    ForgetLastSavedFile(ws);
    ws.ProgramFileName = kUntitledFileName;
    return true;
}

bool CloseProgramFile(Workspace& ws, FileDialogs& dialogs) {
    const Ui::Answer a = AskToSaveFirst(ws);
    if (a == Ui::Answer::Cancel) return false;
    // No to replacing a file backs out as a failed save does: the program stays.
    if (a == Ui::Answer::Yes && !SaveProgramFile(ws, dialogs, false)) return false;
    NewProgram(ws);
    ForgetLastSavedFile(ws);
    ws.ProgramFileName = kUntitledFileName;
    return true;
}

void NewCommand(Workspace& ws, FileDialogs& dialogs) {
    if (!ws.InsertLineMode) NewProgramFile(ws, dialogs);
}

void OpenCommand(Workspace& ws, FileDialogs& dialogs, const StatementRegistry& registry) {
    if (!ws.InsertLineMode) OpenProgramFile(ws, dialogs, registry);
}

void OpenRecentCommand(Workspace& ws, FileDialogs& dialogs, int item, const StatementRegistry& registry) {
    if (ws.InsertLineMode || !RequestRecentOpen(ws, item)) return;
    OpenProgramFile(ws, dialogs, registry);
}

void CloseCommand(Workspace& ws, FileDialogs& dialogs) {
    if (!ws.InsertLineMode) CloseProgramFile(ws, dialogs);
}

void SaveButtonCommand(Workspace& ws, FileDialogs& dialogs) {
    if (!ws.InsertLineMode) SaveProgramFile(ws, dialogs, IsUntitled(ws));
}

void SaveMenuCommand(Workspace& ws, FileDialogs& dialogs) {
    if (!ws.InsertLineMode) SaveProgramFile(ws, dialogs, false);
}

void SaveAsCommand(Workspace& ws, FileDialogs& dialogs) {
    if (!ws.InsertLineMode) SaveProgramFile(ws, dialogs, true);
}

}  // namespace trell
