#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"
#include "core/ui.h"
#include "ide/standard_statements.h"

namespace trell {
struct Workspace;

// The file the editor text passes through on its way back into the program.
inline constexpr const char* kEditorTempFileName = "TEMP_BSC.bsc";

// The text of the editor window: a text, the selection start counted from 0
// and the selection length.
struct EditorBuffer {
    std::string text;
    std::size_t selStart = 0;
    std::size_t selLength = 0;
    std::string selectedText() const;
    // Puts text in place of the selection; the caret ends after it.
    void replaceSelection(std::string_view with);
};

// Opens text-editor mode; refused (false) while an Edit Line or an Insert
// Line is pending.
bool EnterTextEditor(Workspace& ws);
// Leaves text-editor mode without touching the program (Cancel changes).
void LeaveTextEditor(Workspace& ws);

// A request to close the window while the editor's text differs from the
// program's: Yes hands the text back and the close goes on, No drops the
// text, Cancel (Esc, the box's close button) stays in the editor with it.
inline constexpr const char* kEditorCloseTitle = "Text editor";
inline constexpr const char* kEditorCloseQuestion = "Accept the changes made in the editor ?";
Ui::Answer AskToAcceptEditorText(Workspace& ws);

// The program written as editor text, every line ended by CR LF: device,
// clock, oscillator and declaration lines, then every program line indented
// 8 + 3 per level (labels 2). Shows progress while the lines are added.
std::string EditorText(Workspace& ws);

// The editor text to hand back, from the lines the window holds now (UTF-8).
// The window shows each line of the program's text (originals) decoded
// (shown), so an 8-bit code page or a stray byte cannot survive the text it
// was shown as. A line whose text is still that of an original line gets
// that line's bytes back, so a line nobody touched keeps every byte; any
// other line is written as shown. Lines are paired in order: first the
// unchanged head and tail, then in between each line with the first
// unpaired original shown alike (a moved line keeps its bytes too). Lines
// are joined by CR LF.
std::string KeepUntouchedLines(const std::vector<std::string>& originals, const std::vector<std::string>& shown,
                               const std::vector<std::string>& edited);

// The folders tried in turn for the temporary file: the current folder,
// then a folder of the user's own (never the shared temporary folder).
std::vector<std::filesystem::path> EditorTempFolders();

// Hands the editor text back: drops the error marks that end its lines (a
// mark inside a Print text or a comment stays), writes the temporary
// file (text and CR LF; the name is replaced, never written through a link),
// clears the program and replays the lines written, in editor mode, then
// shows the batch error report. Ends text-editor mode. Returns "" when the
// text was replayed; otherwise why not: when the file could not be written
// anywhere nothing was touched (the program, the editor text and text-editor
// mode stay, batch mode is off); a replay that stopped early keeps the lines
// read so far and leaves the program untitled, so that a save cannot put
// part of the program in place of its file.
std::string ReadBackEditorText(Workspace& ws, std::string text,
                               const StatementRegistry& registry = StandardStatements(),
                               const std::vector<std::filesystem::path>& folders = EditorTempFolders());

// Compile && Check's round trip: the program through its own editor text and
// back. "" when it was replayed to its end, else why it stopped (then text-
// editor mode has ended and batch mode is off); tells nothing itself.
std::string EditorRoundTrip(Workspace& ws, const StatementRegistry& registry = StandardStatements(),
                            const std::vector<std::filesystem::path>& folders = EditorTempFolders());

// The undo ring: the last ten states of the text, the current one included.
class UndoRing {
public:
    static constexpr int kSlots = 10;
    void reset();
    // A change of the text; ignored while a snapshot is being put back.
    void changed(const std::string& text);
    // The text to put back, or nothing when there is no step to take, with
    // the caret at the first character where it differs from the text it
    // replaces (so the next key lands where the change was). The caller puts
    // it back with UndoReplaying set, so that it takes no snapshot.
    std::optional<EditorBuffer> undo();
    std::optional<EditorBuffer> redo();
    int position() const { return UndoPosition; }
    int newest() const { return NewestSnapshot; }
    bool UndoReplaying = false;

private:
    std::vector<std::string> UndoSnapshots = std::vector<std::string>(kSlots + 1);
    int UndoPosition = 0;
    int NewestSnapshot = 0;
};

// Comment block and Uncomment block over the whole lines the selection
// touches; the changed block is selected afterwards.
void CommentBlock(EditorBuffer& buffer);
void UncommentBlock(EditorBuffer& buffer);

}  // namespace trell
