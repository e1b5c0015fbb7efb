#include "core/listing.h"

#include <algorithm>

#include "core/display.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

void EmitAsmLine(Workspace& ws, std::string text) {
    if (ws.NoBankMark) text += ";*";
    if (ws.CodePages == 1 && StartsWithUpper(text, "PAGESEL")) return;
    if (ws.EditLineMode) BeginLineReplace(ws);
    if (ws.InsertLineMode)
        InsertAsmRow(ws, text);
    else
        AppendAsmRow(ws, text);
}

void AppendAsmRow(Workspace& ws, const std::string& text) {
    if (ws.AsmRowCount >= kMaxAsmRows) {
        ws.RowOverflow = true;
        return;
    }
    ++ws.AsmRowCount;
    // Written over in place: a replay fills rows an earlier program held, and
    // their room serves again.
    AsmRow& row = ws.AsmListing[ws.AsmRowCount];
    row.Line = ws.LineCount;
    row.Text.assign(text);
    for (char& c : row.Text) c = UpperChar(c);
}

void BeginLineReplace(Workspace& ws) {
    if (!ws.ReplacePending) return;
    DeleteAsmRows(ws, ws.SelectedLine);
    ws.ReplacePending = false;
    ws.InsertLineMode = true;
    ws.RenumberFollowing = true;
}

// First row whose line is `line` or later; AsmRowCount + 1 when there is none.
static int FirstRowFrom(const Workspace& ws, int line) {
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        if (ws.AsmListing[k].Line >= line) return k;
    return ws.AsmRowCount + 1;
}

void InsertAsmRow(Workspace& ws, const std::string& text) {
    if (ws.AsmRowCount >= kMaxAsmRows) {
        ws.RowOverflow = true;
        return;
    }
    const int pos = FirstRowFrom(ws, ws.SelectedLine) + ws.LineRowCount;
    ++ws.AsmRowCount;
    for (int k = ws.AsmRowCount; k > pos; --k) {
        ws.AsmListing[k] = std::move(ws.AsmListing[k - 1]);
        if (ws.RenumberFollowing) ++ws.AsmListing[k].Line;
    }
    ws.RenumberFollowing = false;
    ws.AsmListing[pos] = AsmRow{ws.SelectedLine, UpperCase(text)};
    ++ws.LineRowCount;
}

void DeleteAsmRows(Workspace& ws, int p) {
    if (p <= 0) return;
    if (p == 1 && ws.LineCount == 1) {
        ws.AsmRowCount = 0;
        return;
    }
    int out = 1;
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        AsmRow& row = ws.AsmListing[k];
        if (row.Line == p) continue;
        if (row.Line > p) --row.Line;
        if (out != k) ws.AsmListing[out] = std::move(row);
        ++out;
    }
    ws.AsmRowCount = out - 1;
}

bool AddBatchError(Workspace& ws, const std::string& entry) {
    if (ws.BatchErrorCount >= kMaxBatchErrors) return false;
    ++ws.BatchErrorCount;
    if (static_cast<int>(ws.BatchErrorLines.size()) <= ws.BatchErrorCount)
        ws.BatchErrorLines.resize(ws.BatchErrorCount + 1);
    ws.BatchErrorLines[ws.BatchErrorCount] = entry;
    return true;
}

void ReportError(Workspace& ws, const std::string& message) {
    if (ws.BatchMode) {
        const std::string& line = ws.TrimmedLine.empty() ? ws.SqueezedLine : ws.TrimmedLine;
        AddBatchError(ws, line + "  > " + message);
    } else {
        ws.ui().beep(3);
        ws.ui().messageBox("Error detected", message, Ui::Icon::Warning);
    }
    ws.LineErrorFlag = true;
    EmitAsmLine(ws, "ERROR");
}

void MarkErrorLine(Workspace& ws) {
    const int line = ws.CurrentLine;
    if (line <= 0) return;
    DeleteAsmRows(ws, line);
    if (ws.AsmRowCount >= kMaxAsmRows) {
        ws.RowOverflow = true;
        return;
    }
    const int s = FirstRowFrom(ws, line);
    ++ws.AsmRowCount;
    for (int k = ws.AsmRowCount; k > s; --k) {
        ws.AsmListing[k] = std::move(ws.AsmListing[k - 1]);
        ++ws.AsmListing[k].Line;
    }
    // A line is marked once, however many faults it holds (an INCLUDE line
    // is marked for every faulty line of its file).
    ProgramLine& pl = ws.ProgramLines[line];
    const std::string_view unmarked = WithoutErrorMarks(pl.Text);
    ws.AsmListing[s] = AsmRow{line, kErrorRowPrefix + std::string(unmarked)};
    pl.Text = std::string(unmarked) + kErrorLineMark;
    if (!ws.BatchMode) RefreshBasicList(ws);
}

std::string_view WithoutErrorMarks(std::string_view text) {
    const std::string_view mark = kErrorLineMark;
    while (text.ends_with(mark)) text.remove_suffix(mark.size());
    return text;
}

std::string WithoutLineEndErrorMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        out += WithoutErrorMarks(text.substr(start, end - start));
        if (end == text.size()) break;
        out += text[end];
        start = end + 1;
    }
    return out;
}

}  // namespace trell
