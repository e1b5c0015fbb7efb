#include "core/display.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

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

namespace {

// Each mnemonic's characters as the first bytes of a number read from memory
// (lowest byte first), and the mask of those bytes; none is longer than seven.
struct MnemonicBytes {
    std::array<std::uint64_t, kMnemonics.size()> bytes{}, mask{};
    constexpr MnemonicBytes() {
        for (size_t i = 0; i < kMnemonics.size(); ++i) {
            for (size_t k = 0; k < kMnemonics[i].size(); ++k)
                bytes[i] |= static_cast<std::uint64_t>(static_cast<unsigned char>(kMnemonics[i][k])) << (8 * k);
            mask[i] = (std::uint64_t{1} << (8 * kMnemonics[i].size())) - 1;
        }
    }
};
constexpr MnemonicBytes kMnemonicBytesAndMasks;
constexpr const auto& kMnemonicBytes = kMnemonicBytesAndMasks.bytes;
constexpr const auto& kMnemonicMask = kMnemonicBytesAndMasks.mask;

// Eight characters read as one number, lowest byte first, with UpperChar
// applied to each: a byte from 'a' to 'z' loses 0x20, every other byte
// (those from 0x80 too) stays.
std::uint64_t UpperEight(const char* p) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, 8);
    } else {
        for (int k = 7; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(p[k]);
    }
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    const std::uint64_t low7 = v & ~kHigh;
    const std::uint64_t atLeastA = low7 + kOnes * (0x80 - 'a');      // high bit set where low7 >= 'a'
    const std::uint64_t pastZ = low7 + kOnes * (0x80 - ('z' + 1));   // high bit set where low7 > 'z'
    const std::uint64_t lower = atLeastA & ~pastZ & ~v & kHigh;      // and the byte itself below 0x80
    return v - (lower >> 2);                                          // 0x80 >> 2 is the 0x20 of the case
}

}  // namespace

bool IsMnemonicName(std::string_view name) {
    const std::string upper = UpperCase(name);
    for (std::string_view m : kMnemonics)
        if (upper == m) return true;
    return false;
}

bool IsNotInstructionRow(std::string_view rowText) {
    // Upper-cased and trimmed of blanks, compared in place: the listing
    // redraw asks this of every row. Only the mnemonics of the row's first
    // letter are tried.
    struct Letters {
        std::array<std::array<unsigned char, 8>, 26> of{};  // indices of the mnemonics by first letter
        std::array<unsigned char, 26> count{};
        constexpr Letters() {
            for (unsigned char i = 0; i < kMnemonics.size(); ++i) {
                const int l = kMnemonics[i][0] - 'A';
                of[static_cast<size_t>(l)][count[static_cast<size_t>(l)]++] = i;
            }
        }
    };
    static constexpr Letters kByLetter;
    const std::string_view t = TrimmedView(rowText);
    if (t.empty()) return true;
    const char first = UpperChar(t[0]);
    if (first < 'A' || first > 'Z') return true;
    const auto l = static_cast<size_t>(first - 'A');
    if (t.size() >= 8) {
        // The row's first eight characters upper-cased at once, each mnemonic
        // then compared as that number's first bytes.
        const std::uint64_t head = UpperEight(t.data());
        for (unsigned char n = 0; n < kByLetter.count[l]; ++n) {
            const unsigned char m = kByLetter.of[l][n];
            if ((head & kMnemonicMask[m]) == kMnemonicBytes[m]) return false;
        }
        return true;
    }
    for (unsigned char n = 0; n < kByLetter.count[l]; ++n)
        if (StartsWithUpper(t, kMnemonics[kByLetter.of[l][n]])) return false;
    return true;
}

bool IsInstructionListingRow(const Workspace& ws, int k) {
    const AsmRow& row = ws.AsmListing[k];
    const std::string_view kind = ws.ProgramLines[row.Line].Kind;
    if (kind == std::string_view("Comment")) return false;
    if (kind == std::string_view("Label")) return StartsWith(row.Text, "BSF") || StartsWith(row.Text, "BCF");
    return !IsNotInstructionRow(row.Text) && !StartsWith(row.Text, ";");
}

namespace {

// The program words listing row k takes: none for a label or comment, a page
// select's cost (two words on a device with pages, none on one page), else one.
int RowWords(const Workspace& ws, int k, int pageselCost) {
    if (!IsInstructionListingRow(ws, k)) return 0;
    return StartsWith(ws.AsmListing[k].Text, "PAGESEL") ? pageselCost : 1;
}

// The program words the listing's instructions take.
int CountProgramWords(const Workspace& ws) {
    const int pageselCost = ws.memoryMap().pageselWords(ws, 1);
    int used = 0;
    for (int k = 1; k <= ws.AsmRowCount; ++k) used += RowWords(ws, k, pageselCost);
    return used;
}

// The listing pane's rows, written through next(), which hands out the next
// row to fill; counts the program words on the way.
template <class Next> void WriteListingPaneRows(Workspace& ws, Next&& next) {
    std::vector<std::string>& rows = ws.AsmPaneRows;
    if (ws.LibraryFileCount > 0 || ws.HeaderWordCount > 0)
        next() = "; 0x" + Hex(ws.StartAddress) + " - 0x" + Hex(ws.ProgramStart - 1) + " = occupied by compiler";
    else
        next() = ";Start program address : 0x" + Hex(ws.ProgramStart);
    ws.AsmPaneRowSource.push_back(0);
    rows.reserve(static_cast<size_t>(ws.AsmRowCount) + 1);
    ws.AsmPaneRowSource.reserve(static_cast<size_t>(ws.AsmRowCount) + 1);
    const int pageselCost = ws.memoryMap().pageselWords(ws, 1);
    int used = 0;
    char number[16];
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const AsmRow& row = ws.AsmListing[k];
        const int words = RowWords(ws, k, pageselCost);
        used += words;
        if (pageselCost == 0 && StartsWith(row.Text, "PAGESEL")) continue;
        std::string& r = next();
        if (!ws.AddressLayout) {
            // The line number padded to five places, then the row.
            const auto n = static_cast<size_t>(std::to_chars(number, number + sizeof number, row.Line).ptr - number);
            const size_t width = n < 5 ? 5 : n;
            r.resize(width + row.Text.size());
            std::memcpy(r.data(), number, n);
            std::memset(r.data() + n, ' ', width - n);
            std::memcpy(r.data() + width, row.Text.data(), row.Text.size());
            ws.AsmPaneRowSource.push_back(k);
            continue;
        } else if (words > 0) {
            r += "0x";
            r += Hex(ws.ProgramStart + used - 1);
            r += '\t';
        } else {
            r.append(ws.ProgramLines[row.Line].Kind == "Label" ? 5 : 6, ' ');
            r += '\t';
        }
        r += row.Text;
        ws.AsmPaneRowSource.push_back(k);
    }
    ws.ProgramWordsUsed = used;
}

}  // namespace

void RefreshAssemblerList(Workspace& ws) {
    // Tab stops are the view's business; nothing to do here in batch mode.
    if (ws.BatchMode) return;
    // The pane's rows are written over in place: a redraw of a long listing
    // then reuses the room of the one before.
    std::vector<std::string>& rows = ws.AsmPaneRows;
    size_t shown = 0;
    const auto next = [&rows, &shown]() -> std::string& {
        if (shown == rows.size()) rows.emplace_back();
        std::string& r = rows[shown++];
        r.clear();
        return r;
    };
    ws.AsmPaneRowSource.clear();
    if (ws.AsmRowCount == 0) {
        ws.MaxTemp = 0;
        ws.CurrentLine = 0;
        ws.ProgramWordsUsed = 0;
    } else {
        ws.memoryMap().scanRuntimeUsage(ws);
        if (ws.ui().showsListingPane()) WriteListingPaneRows(ws, next);
        else ws.ProgramWordsUsed = CountProgramWords(ws);
    }
    rows.resize(shown);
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
