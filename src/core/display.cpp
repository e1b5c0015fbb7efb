#include "core/display.h"

#include <array>

#include "core/text.h"
#include "core/workspace.h"

namespace trell {

void RefreshBasicList(Workspace& ws) {
    if (ws.BatchMode) return;
    ws.BasicListScrollToSelection = false;
    if (ws.EditLineMode)
        ws.BasicListIndex = ws.SelectedLine;
    else if (ws.InsertLineMode)
        ws.BasicListIndex = ws.SelectedLine + 1;
    else if (ws.DeletedLine > 0)
        ws.BasicListIndex = ws.DeletedLine - 1;
    else {
        ws.BasicListIndex = ws.LineCount > 0 ? ws.LineCount : -1;
        ws.BasicListScrollToSelection = ws.LineCount > 0;
    }
    if (ws.BasicListIndex > ws.LineCount) ws.BasicListIndex = ws.LineCount;
    ws.ui().programPaneChanged();
}

std::string ProgramPaneRow(const Workspace& ws, int n) {
    if (n == 0) return kProgramPaneHeader;
    return "  " + ws.ProgramLines[n].Text;
}

namespace {
// The 35 instructions of the 14-bit core and PAGESEL.
constexpr std::array<std::string_view, 36> kMnemonics = {
    "NOP",   "PAGESEL", "CLRW",  "RETFIE", "CLRWDT", "SLEEP", "RETURN", "MOVF",   "MOVWF",
    "MOVLW", "CLRF",    "SWAPF", "ADDWF",  "ADDLW",  "SUBWF", "SUBLW",  "INCF",   "DECF",
    "IORWF", "ANDWF",   "XORWF", "IORLW",  "ANDLW",  "XORLW", "COMF",   "BCF",    "BSF",
    "RLF",   "RRF",     "BTFSC", "BTFSS",  "INCFSZ", "DECFSZ", "CALL",  "RETLW",  "GOTO"};
}  // namespace

bool IsMnemonicName(std::string_view name) {
    const std::string upper = UpperCase(name);
    for (std::string_view m : kMnemonics)
        if (upper == m) return true;
    return false;
}

bool IsNotInstructionRow(std::string_view rowText) {
    // Upper-cased and trimmed of blanks, compared in place: the listing
    // redraw asks this of every row.
    std::size_t a = 0, b = rowText.size();
    while (a < b && rowText[a] == ' ') ++a;
    while (b > a && rowText[b - 1] == ' ') --b;
    const std::string_view t = rowText.substr(a, b - a);
    auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    for (std::string_view m : kMnemonics) {
        if (t.size() < m.size()) continue;
        std::size_t i = 0;
        while (i < m.size() && upper(t[i]) == m[i]) ++i;
        if (i == m.size()) return false;
    }
    return true;
}

bool IsInstructionListingRow(const Workspace& ws, int k) {
    const AsmRow& row = ws.AsmListing[k];
    const std::string& kind = ws.ProgramLines[row.Line].Kind;
    if (kind == "Comment") return false;
    if (kind == "Label") return StartsWith(row.Text, "BSF") || StartsWith(row.Text, "BCF");
    return !IsNotInstructionRow(row.Text) && !StartsWith(row.Text, ";");
}

static std::string PadNumber(int n) {
    std::string s = std::to_string(n);
    if (s.size() < 5) s += Blanks(static_cast<int>(5 - s.size()));
    return s;
}

void RefreshAssemblerList(Workspace& ws) {
    // Tab stops are the view's business; nothing to do here in batch mode.
    if (ws.BatchMode) return;
    ws.AsmPaneRows.clear();
    ws.AsmPaneRowSource.clear();
    if (ws.AsmRowCount == 0) {
        ws.MaxTemp = 0;
        ws.CurrentLine = 0;
        ws.ProgramWordsUsed = 0;
    } else {
        ws.memoryMap().scanRuntimeUsage(ws);
        if (ws.LibraryFileCount > 0 || ws.HeaderWordCount > 0)
            ws.AsmPaneRows.push_back("; 0x" + Hex(ws.StartAddress) + " - 0x" + Hex(ws.ProgramStart - 1) +
                                     " = occupied by compiler");
        else
            ws.AsmPaneRows.push_back(";Start program address : 0x" + Hex(ws.ProgramStart));
        ws.AsmPaneRowSource.push_back(0);
        ws.AsmPaneRows.reserve(static_cast<size_t>(ws.AsmRowCount) + 1);
        ws.AsmPaneRowSource.reserve(static_cast<size_t>(ws.AsmRowCount) + 1);
        const int pageselCost = ws.memoryMap().pageselWords(ws, 1);
        int used = 0;
        for (int k = 1; k <= ws.AsmRowCount; ++k) {
            const AsmRow& row = ws.AsmListing[k];
            const bool instruction = IsInstructionListingRow(ws, k);
            const bool pagesel = StartsWith(row.Text, "PAGESEL");
            if (instruction) used += pagesel ? pageselCost : 1;
            if (pagesel && pageselCost == 0) continue;
            std::string shown;
            if (!ws.AddressLayout)
                shown = PadNumber(row.Line) + row.Text;
            else if (instruction)
                shown = "0x" + Hex(ws.ProgramStart + used - 1) + "\t" + row.Text;
            else
                shown = Blanks(ws.ProgramLines[row.Line].Kind == "Label" ? 5 : 6) + "\t" + row.Text;
            ws.AsmPaneRows.push_back(std::move(shown));
            ws.AsmPaneRowSource.push_back(k);
        }
        ws.ProgramWordsUsed = used;
    }
    ws.ProgramSaved = false;
    ws.ProgramJustLoaded = false;
    ws.memoryMap().updateStatus(ws);
    SyncAssemblerSelection(ws);
    ws.ui().listingPaneChanged();
}

void SyncAssemblerSelection(Workspace& ws) {
    if (ws.AsmRowCount == 0) return;
    for (size_t r = 1; r < ws.AsmPaneRowSource.size(); ++r) {
        if (ws.AsmListing[ws.AsmPaneRowSource[r]].Line == ws.BasicListIndex) {
            ws.AsmListIndex = static_cast<int>(r);
            return;
        }
    }
}

void SyncBasicSelection(Workspace& ws) {
    if (ws.AsmRowCount == 0) return;
    const int r = ws.AsmListIndex;
    if (r < 0 || r >= static_cast<int>(ws.AsmPaneRowSource.size())) return;
    const int k = ws.AsmPaneRowSource[static_cast<size_t>(r)];
    ws.BasicListIndex = k == 0 ? 0 : ws.AsmListing[k].Line;
}

}  // namespace trell
