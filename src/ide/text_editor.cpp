#include "ide/text_editor.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <new>
#include <system_error>
#include <unordered_map>

#include "core/capacities.h"
#include "core/display.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "core/file_access.h"
#include "ide/project_file.h"
#include "ide/recogniser.h"

namespace trell {

std::string EditorBuffer::selectedText() const {
    const size_t start = std::min(selStart, text.size());
    return text.substr(start, std::min(selLength, text.size() - start));
}

void EditorBuffer::replaceSelection(std::string_view with) {
    const size_t start = std::min(selStart, text.size());
    const size_t length = std::min(selLength, text.size() - start);
    text.replace(start, length, with);
    selStart = start + with.size();
    selLength = 0;
}

bool EnterTextEditor(Workspace& ws) {
    if (ws.EditLineMode || ws.InsertLineMode) return false;
    ws.MainTag = "EDIT";
    return true;
}

void LeaveTextEditor(Workspace& ws) { ws.MainTag.clear(); }

Ui::Answer AskToAcceptEditorText(Workspace& ws) {
    return ws.ui().askWithIcon(kEditorCloseTitle, kEditorCloseQuestion, Ui::Buttons::YesNoCancel, Ui::Answer::Yes,
                               Ui::Icon::Question);
}

namespace {

// A program line as the editor shows it: the display text's first five
// blanks give way to eight, labels stand at two, an empty comment is blank.
std::string EditorLine(std::string t) {
    if (StartsWith(t, "     ")) t.erase(0, 5);
    if (!(EndsWith(t, ":") && !StartsWith(t, "*"))) t.insert(0, 6, ' ');
    if (Trim(t) == "'") t.clear();
    return "  " + t;
}

}  // namespace

std::string EditorText(Workspace& ws) {
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    AppendProgramHeader(ws, out);
    if (ws.LineCount > 0) {
        int shown = -1;
        for (int i = 1; i <= ws.LineCount; ++i) {
            const int percent = static_cast<int>(static_cast<long long>(i) * 100 / ws.LineCount);
            if (percent != shown) ws.ui().progress(shown = percent, true);
            line(EditorLine(ws.ProgramLines[static_cast<size_t>(i)].Text));
        }
        ws.ui().progress(0, false);
    }
    return out;
}

std::string KeepUntouchedLines(const std::vector<std::string>& originals, const std::vector<std::string>& shown,
                               const std::vector<std::string>& edited) {
    const size_t count = std::min(originals.size(), shown.size());
    std::vector<const std::string*> bytes(edited.size(), nullptr);
    size_t head = 0;
    while (head < count && head < edited.size() && edited[head] == shown[head]) {
        bytes[head] = &originals[head];
        ++head;
    }
    size_t tail = 0;
    while (tail < count - head && tail < edited.size() - head &&
           edited[edited.size() - 1 - tail] == shown[count - 1 - tail]) {
        bytes[edited.size() - 1 - tail] = &originals[count - 1 - tail];
        ++tail;
    }
    std::unordered_map<std::string_view, std::deque<size_t>> unpaired;
    for (size_t i = head; i < count - tail; ++i) unpaired[shown[i]].push_back(i);
    for (size_t j = head; j < edited.size() - tail; ++j) {
        const auto it = unpaired.find(edited[j]);
        if (it == unpaired.end() || it->second.empty()) continue;
        bytes[j] = &originals[it->second.front()];
        it->second.pop_front();
    }
    std::string out;
    for (size_t j = 0; j < edited.size(); ++j) {
        if (j > 0) out += "\r\n";
        out += bytes[j] ? *bytes[j] : edited[j];
    }
    return out;
}

std::vector<std::filesystem::path> EditorTempFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    std::filesystem::path current = std::filesystem::current_path(ec);
    if (!ec) folders.push_back(current);
    // Never the shared temporary folder itself: another user could have put
    // a file or link under the name there.
    std::filesystem::path own = UserScratchFolder();
    if (!own.empty() && own != current) folders.push_back(own);
    return folders;
}

namespace {

// The hand-back without the message about a stop, which its two callers
// word differently. touched: whether the program was cleared.
std::string HandBack(Workspace& ws, std::string text, const StatementRegistry& registry,
                     const std::vector<std::filesystem::path>& folders, bool& touched) {
    touched = false;
    text = WithoutLineEndErrorMarks(text) + "\r\n";

    // The current folder may be read-only (a program started from a
    // read-only place): a folder of the user's own serves then. The file is
    // replaced under its name, never written through a link planted there;
    // it is a copy of text held in memory, so it is not synced to the disk.
    std::string why = "no folder to write to";
    bool written = false;
    for (const auto& folder : folders) {
        why = WriteFileReplacing((folder / kEditorTempFileName).string(), text, kScratchWrite);
        if ((written = why.empty())) break;
    }
    if (!written) {
        ws.BatchMode = false;
        return std::string("the text could not be written to ") + kEditorTempFileName + " (" + why + ")";
    }

    touched = true;
    // A device, clock or oscillator line of the text that cannot be read
    // keeps what the program has now.
    const HeaderSettings kept = CurrentHeaderSettings(ws);
    NewProgram(ws);
    // The lines are those just written: the file stays for the person to
    // look at, but nothing put in its place meanwhile is read.
    std::string stop;
    std::vector<std::string> lines;
    try {
        lines = SplitTextLines(text);
    } catch (const std::bad_alloc&) {
        stop = "the text is too large for the memory";
    }
    if (stop.empty() && lines.size() > kMaxProjectFileLines) stop = "the text has too many lines";
    text = std::string();
    ws.ProgramLines[0].Level = 0;
    ws.BatchMode = true;
    ws.BatchErrorCount = 0;
    ws.ui().progress(0, true);
    ws.MainTag.clear();
    if (stop.empty()) {
        // The CR LF after the text makes one more, blank line: its empty
        // comment is not part of the program. It is left out before the
        // replay rather than taken back after it, so that a program at the
        // line or listing limit is not refused for a line it does not have.
        if (!lines.empty()) {
            std::string last = lines.back();
            std::replace(last.begin(), last.end(), '\t', ' ');
            const std::string squeezed = Squeeze(last);
            if (squeezed.empty() || squeezed == "'") lines.pop_back();
        }
        stop = ReplayLines(ws, lines, ReadMode::Editor, registry, kept);
    }
    ws.ui().progress(0, false);
    ws.BatchMode = false;
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    ShowBatchErrorReport(ws);
    return stop;
}

}  // namespace

std::string ReadBackEditorText(Workspace& ws, std::string text, const StatementRegistry& registry,
                               const std::vector<std::filesystem::path>& folders) {
    bool touched = false;
    const std::string stop = HandBack(ws, std::move(text), registry, folders, touched);
    if (stop.empty()) return stop;
    if (!touched) {
        TellFileError(ws, "The program was left as it was: " + stop + ".");
    } else {
        // Part of the text is not in the program: it must not be saved
        // under the file's name as if it were the whole.
        ws.ProgramFileName = kUntitledFileName;
        TellFileError(ws, "Reading the text back stopped at " + stop +
                              ".\r\nThe program is now untitled, so that saving it cannot overwrite the file with part of it.");
    }
    return stop;
}

std::string EditorRoundTrip(Workspace& ws, const StatementRegistry& registry,
                            const std::vector<std::filesystem::path>& folders) {
    if (!EnterTextEditor(ws)) {
        ws.BatchMode = false;
        return "the editor cannot open while a line is being edited or inserted";
    }
    bool touched = false;
    std::string stop = HandBack(ws, EditorText(ws), registry, folders, touched);
    LeaveTextEditor(ws);
    return stop;
}

// --- undo ring ------------------------------------------------------------

void UndoRing::reset() {
    UndoPosition = 0;
    NewestSnapshot = 0;
    UndoReplaying = false;
    std::fill(UndoSnapshots.begin(), UndoSnapshots.end(), std::string());
}

void UndoRing::changed(const std::string& text) {
    if (UndoReplaying) return;
    if (++UndoPosition > kSlots) {
        UndoPosition = kSlots;
        std::rotate(UndoSnapshots.begin() + 1, UndoSnapshots.begin() + 2, UndoSnapshots.end());
    }
    UndoSnapshots[static_cast<size_t>(UndoPosition)] = text;
    NewestSnapshot = UndoPosition;
}

namespace {

// The state at `to` put back over the state at `from`, the caret where the
// two first differ: never inside a UTF-8 character or between CR and LF.
EditorBuffer Restored(const std::string& from, const std::string& to) {
    const auto differ = std::mismatch(to.begin(), to.end(), from.begin(), from.end());
    size_t caret = static_cast<size_t>(differ.first - to.begin());
    while (caret > 0 && caret < to.size() &&
           ((static_cast<unsigned char>(to[caret]) & 0xC0) == 0x80 || (to[caret] == '\n' && to[caret - 1] == '\r')))
        --caret;
    return EditorBuffer{to, caret, 0};
}

}  // namespace

std::optional<EditorBuffer> UndoRing::undo() {
    if (UndoPosition <= 1) return std::nullopt;  // the oldest state is shown already
    const size_t from = static_cast<size_t>(UndoPosition--);
    return Restored(UndoSnapshots[from], UndoSnapshots[from - 1]);
}

std::optional<EditorBuffer> UndoRing::redo() {
    if (UndoPosition >= NewestSnapshot) return std::nullopt;
    const size_t from = static_cast<size_t>(UndoPosition++);
    return Restored(UndoSnapshots[from], UndoSnapshots[from + 1]);
}

// --- comment and uncomment --------------------------------------------------

namespace {

// Widens the selection back to its line's start, takes the block out (a
// closing CR LF stays out of it) and puts the changed block back selected.
template <typename Change>
void ChangeBlock(EditorBuffer& b, Change change) {
    b.selStart = std::min(b.selStart, b.text.size());
    b.selLength = std::min(b.selLength, b.text.size() - b.selStart);
    while (b.selStart > 0 && !(b.selStart >= 2 && b.text.compare(b.selStart - 2, 2, "\r\n") == 0)) {
        --b.selStart;
        ++b.selLength;
    }
    std::string block = b.text.substr(b.selStart, b.selLength);
    std::string tail;
    if (EndsWith(block, "\r\n")) {
        block.resize(block.size() - 2);
        tail = "\r\n";
    }
    block = change(block);
    b.text.replace(b.selStart, b.selLength, block + tail);
    b.selLength = block.size();
}

}  // namespace

void CommentBlock(EditorBuffer& buffer) {
    ChangeBlock(buffer, [](const std::string& block) {
        std::string out = "'";
        for (size_t i = 0; i < block.size(); ++i) {
            out += block[i];
            if (block[i] == '\n' && i > 0 && block[i - 1] == '\r') out += '\'';
        }
        return out;
    });
}

void UncommentBlock(EditorBuffer& buffer) {
    ChangeBlock(buffer, [](const std::string& block) {
        std::string out;
        size_t lineStart = 0;
        while (true) {
            size_t end = block.find("\r\n", lineStart);
            std::string line = block.substr(lineStart, end == std::string::npos ? std::string::npos : end - lineStart);
            if (size_t q = line.find('\''); q != std::string::npos) line.erase(q, 1);
            out += line;
            if (end == std::string::npos) break;
            out += "\r\n";
            lineStart = end + 2;
        }
        return out;
    });
}

}  // namespace trell
