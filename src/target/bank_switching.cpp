/*
 * Walks the assembly listing of a workspace and puts STATUS bit rows in front of the rows whose
 * operand lies in another RAM bank. InsertBankSwitches runs a single BankPass: old switch rows are
 * removed and #DEFINE names expanded, then the rows go one by one into a new list that replaces
 * the listing at the end. The bank left selected by one row decides what the next one needs, so
 * rows must be examined in listing order. Names are looked up among the compiler's variables, then
 * the user's, then the registers. Problems come back as messages.
 */
#include "target/bank_switching.h"

#include <array>
#include <unordered_map>

#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

// Old switch rows are recognised by comparing with these exact texts, inner blanks included, so
// emitted rows and the texts dropped by prepare must stay the same.
constexpr const char* kRp0Clear = "BCF    STATUS, RP0";
constexpr const char* kRp0Set = "BSF    STATUS, RP0";
constexpr const char* kRp1Clear = "BCF    STATUS, RP1";
constexpr const char* kRp1Set = "BSF    STATUS, RP1";
constexpr const char* kIrpClear = "BCF    STATUS, IRP";
constexpr const char* kIrpSet = "BSF    STATUS, IRP";
constexpr const char* kPlaceholder = "; Bank handler";
constexpr const char* kWrongBank = "Wrong Bank (compiler's error";

// Only text is folded to upper case, so prefix must be given in capitals.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The names a row can refer to: the text after each blank up to a comma or the
// end, and that text without a two-character "_?" byte suffix.
template <typename F>
void ForEachNamedToken(std::string_view text, F&& f) {
    // Every blank starts a token. In "BCF    STATUS, RP0" the first three tokens still carry
    // leading blanks and match no plain name; then come "STATUS" and "RP0". The mnemonic has no
    // blank before it and is not offered.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        size_t end = text.find(',', i + 1);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view token = text.substr(i + 1, end - i - 1);
        if (token.empty()) continue;
        f(token, false);
        // "COUNT_H" is offered whole and then as "COUNT", flagged so that a caller can refuse the
        // shortened form.
        if (token.size() >= 3 && token[token.size() - 2] == '_') f(token.substr(0, token.size() - 2), true);
    }
}

// First index (in table order) of each key.
template <typename Table, typename KeyOf>
std::unordered_map<std::string, int> FirstIndexByKey(const Table& table, int count, KeyOf keyOf) {
    std::unordered_map<std::string, int> m;
    m.reserve(static_cast<size_t>(count) * 2);
    // emplace keeps the entry already there, so a duplicate key keeps its lowest index. The tables
    // count from 1, which leaves 0 free to mean not found.
    for (int i = 1; i <= count; ++i) m.emplace(keyOf(table[i]), i);
    return m;
}

// The winner is the match that stands earliest in the table, not the one leftmost in the row.
// Returns 0 when nothing matches.
int FindFirst(const std::unordered_map<std::string, int>& index, std::string_view text, bool allowSuffix) {
    int best = 0;
    ForEachNamedToken(text, [&](std::string_view token, bool suffixed) {
        if (suffixed && !allowSuffix) return;
        auto it = index.find(std::string(token));
        if (it != index.end() && (best == 0 || it->second < best)) best = it->second;
    });
    return best;
}

// Each decimal digit of a bank code is a bank number: code 13 means banks 1 and 3.
bool CodeHasBank(int code, int bank) {
    const std::string digits = std::to_string(code);
    return digits.find(static_cast<char>('0' + bank)) != std::string::npos;
}

// For code 13 this gives 1.
int LowestBankOf(int code) {
    const std::string digits = std::to_string(code);
    int lowest = 9;
    for (char c : digits) lowest = std::min(lowest, c - '0');
    return lowest;
}

bool IsSkipInstruction(std::string_view text) {
    for (std::string_view m : {"BTFSC", "BTFSS", "INCFSZ", "DECFSZ"})
        if (StartsWith(text, m)) return true;
    return false;
}

class BankPass {
public:
    // The maps hold table indices, so the three tables must not be reordered during the pass.
    // Lookups are case-sensitive and examine capitalises the rows, so a key with lower-case
    // letters finds no match.
    explicit BankPass(Workspace& ws)
        : ws_(ws),
          compilerVars_(FirstIndexByKey(ws.CompilerVars, ws.CompilerVarCount, [](const VarEntry& e) { return e.Key; })),
          userVars_(FirstIndexByKey(ws.VarTable, ws.VarCount, [](const VarEntry& e) { return e.Key; })),
          registers_(FirstIndexByKey(ws.RegisterTable, ws.RegisterCount, [](const RegisterEntry& e) { return e.Name; })) {}

    std::vector<std::string> run() {
        std::vector<AsmRow> rows = prepare();
        out_.reserve(rows.size() + rows.size() / 4);
        const double total = static_cast<double>(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            examine(std::move(rows[r]));
            ws_.ui().progress(static_cast<int>(static_cast<double>(r + 1) * 100.0 / total), true);
        }
        dropMarkers();
        // Checked before anything is written back, so an overlong result leaves the listing and
        // its row count as they were. Faults found by insertBefore do not stop the write.
        if (static_cast<int>(out_.size()) > kMaxAsmRows) {
            faults_.push_back("The assembly listing is full (10000 rows) after bank switching.");
            return faults_;
        }
        // out_ counts from 0, the listing from 1.
        for (size_t i = 0; i < out_.size(); ++i) ws_.AsmListing[i + 1] = std::move(out_[i]);
        ws_.AsmRowCount = static_cast<int>(out_.size());
        return faults_;
    }

private:
    std::vector<AsmRow> prepare() {
        // Dropping these rows lets the pass run again on a listing that already holds switches
        // without piling them up.
        static constexpr std::array<std::string_view, 7> kDropped = {kRp0Set, kRp0Clear, kRp1Clear, kRp1Set,
                                                                     kIrpClear, kIrpSet, kPlaceholder};
        std::vector<AsmRow> rows;
        rows.reserve(static_cast<size_t>(ws_.AsmRowCount));
        std::vector<std::pair<std::string, std::string>> defines;
        std::vector<bool> isDefine;
        for (int k = 1; k <= ws_.AsmRowCount; ++k) {
            const AsmRow& row = ws_.AsmListing[k];
            bool dropped = false;
            for (std::string_view d : kDropped) dropped = dropped || row.Text == d;
            if (dropped) continue;
            const std::string lead = TrimLeft(row.Text);
            const bool define = StartsWithNoCase(lead, "#DEFINE");
            if (define) {
                // "#DEFINE LED PORTB,0" yields the name "LED" and the replacement "PORTB,0".
                std::string rest = row.Text.size() > 7 ? TrimLeft(std::string_view(row.Text).substr(7)) : "";
                const size_t blank = rest.find(' ');
                std::string name = blank == std::string::npos ? rest : rest.substr(0, blank);
                std::string replacement = blank == std::string::npos ? "" : rest.substr(blank + 1);
                defines.emplace_back(std::move(name), std::move(replacement));
            }
            rows.push_back(row);
            isDefine.push_back(define);
        }
        // Expansion waits until all defines are collected, so a row standing above its define is
        // expanded too.
        if (!defines.empty()) {
            for (size_t r = 0; r < rows.size(); ++r) {
                if (isDefine[r]) continue;
                for (const auto& [name, replacement] : defines) {
                    // An empty name would be found at position 0 and put its replacement at the
                    // front of the row.
                    if (name.empty()) continue;
                    // Capitalised anew for each define, because an earlier replacement may have
                    // changed the row; a later define can therefore act on text an earlier one
                    // brought in. The position found in the copy is used on the original, so
                    // UpperCase must keep the length.
                    const std::string upper = UpperCase(rows[r].Text);
                    const size_t at = upper.find(UpperCase(name));
                    if (at != std::string::npos) rows[r].Text.replace(at, name.size(), replacement);
                }
            }
        }
        return rows;
    }

    // The switch rows from prevBank_ to currentBank_.
    std::vector<std::string> switchRows() const {
        const int t = currentBank_, p = prevBank_;
        // With two banks RP0 alone selects the bank, so RP1 is left out.
        if (ws_.RamBanks == 2) {
            if (t > 1) return {kWrongBank};
            return {t == 0 ? kRp0Clear : kRp0Set};
        }
        // The bank number is RP1 * 2 + RP0: bank 2 needs RP1 set and RP0 clear.
        std::string rp1 = (t >= 2) ? kRp1Set : kRp1Clear;
        std::string rp0 = (t % 2 == 1) ? kRp0Set : kRp0Clear;
        // An exclusive-or of 1 means that only RP0 differs, so the RP1 row becomes a placeholder:
        // 2 to 3 gives just RP0 set. From 1 to 2 the result is 3 and both rows stay. Equal banks
        // also keep both, which the restore after labels and calls relies on.
        if (p != t && (p ^ t) == 1) rp1 = kPlaceholder;
        if (p != t && (p ^ t) == 2) rp0 = kPlaceholder;
        return {rp1, rp0};
    }

    // The banks in which the register operand of a skip row answers.
    bool skipOperandAnswersIn(const std::string& skipRow, int bank) const {
        // Same table order as in examine, so both resolve a name alike. An operand found nowhere
        // counts as not answering.
        if (int i = FindFirst(compilerVars_, skipRow, true)) return ws_.CompilerVars[i].Bank == bank;
        if (int i = FindFirst(userVars_, skipRow, true)) return ws_.VarTable[i].Bank == bank;
        if (int i = FindFirst(registers_, skipRow, false)) return CodeHasBank(ws_.RegisterTable[i].BankCode, bank);
        return false;
    }

    // Places rows before the row about to be appended, never between a skip
    // instruction and the row it guards.
    void insertBefore(const AsmRow& row, const std::vector<std::string>& inserted, bool bankSwitch) {
        size_t at = out_.size();
        // Steps back over a whole run of skip instructions. With "BTFSS X, 2" last in out_, the
        // switch goes above it, since a row in between would be the one skipped.
        while (at > 0 && IsSkipInstruction(out_[at - 1].Text)) {
            // A switch moved above the skip row also changes the bank in which that row reads its
            // operand. switchTo has already updated currentBank_, so the test is made against the
            // new bank.
            if (bankSwitch && !skipOperandAnswersIn(out_[at - 1].Text, currentBank_)) {
                const int line = row.Line;
                faults_.push_back("Line " + std::to_string(line) + "  > A bank switch would stand between \"" +
                                  out_[at - 1].Text + "\" and the instruction it skips: " +
                                  TrimLeft(ws_.ProgramLines[line].Text));
                // After reporting the fault the rows go to the end of out_, directly before the
                // guarded row.
                at = out_.size();
                break;
            }
            --at;
        }
        std::vector<AsmRow> add;
        for (const std::string& t : inserted) add.push_back(AsmRow{row.Line, t});
        out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
    }

    void switchTo(const AsmRow& row, int bank) {
        if (bank == currentBank_) return;
        // Both banks must be updated before switchRows is called, as it works out the change from
        // them.
        prevBank_ = currentBank_;
        currentBank_ = bank;
        insertBefore(row, switchRows(), true);
    }

    void examine(AsmRow row) {
        row.Text = Trim(UpperCase(row.Text));
        // This refers into row.Text, so it must not be used once row has been moved into out_.
        const std::string& text = row.Text;
        // These rows get no bank handling, but have already been trimmed and capitalised.
        if ((text.size() >= 2 && EndsWith(text, ";*")) || StartsWith(text, "#")) {
            out_.push_back(std::move(row));
            return;
        }
        if (ws_.ProgramLines[row.Line].Kind == "Label" || IsLabelRow(text) || StartsWith(text, "CALL ")) {
            // A label can be reached by jumps from elsewhere, and a called routine may return with
            // another bank selected. Making both banks equal has switchRows write the full
            // selection after the row, so the bits again agree with currentBank_.
            prevBank_ = currentBank_;
            const int line = row.Line;
            out_.push_back(std::move(row));
            for (const std::string& t : switchRows()) out_.push_back(AsmRow{line, t});
            return;
        }
        if (int i = FindFirst(compilerVars_, text, true)) {
            switchTo(row, ws_.CompilerVars[i].Bank);
        } else if (int j = FindFirst(userVars_, text, true)) {
            const VarEntry& v = ws_.VarTable[j];
            // IRP only tells banks 0 and 1 from banks 2 and 3, so the stored bank changes only
            // when the variable lies in the other half: from 0, bank 1 changes nothing and bank 2
            // is taken over. Later INDF rows use the value.
            if (v.Size > 0 && ((v.Bank <= 1) != (irpBank_ <= 1))) irpBank_ = v.Bank;
            switchTo(row, v.Bank);
        } else if (text.find("INDF") != std::string::npos) {
            // IRP does not affect direct addressing, so these rows may move above a skip
            // instruction without the operand check.
            insertBefore(row, {irpBank_ >= 2 ? kIrpSet : kIrpClear}, false);
        } else {
            if (int r = FindFirst(registers_, text, false)) {
                const int code = ws_.RegisterTable[r].BankCode;
                // A register reachable from the current bank needs no switch. For code 13, bank 3
                // is kept, while bank 0 changes to bank 1.
                if (!CodeHasBank(code, currentBank_)) switchTo(row, LowestBankOf(code));
            }
        }
        // Appended last, so that insertBefore finds the end of out_ to be the place just before
        // this row.
        out_.push_back(std::move(row));
    }

    void dropMarkers() {
        std::vector<AsmRow> kept;
        kept.reserve(out_.size());
        for (AsmRow& r : out_) {
            // The placeholder rows come straight from switchRows in mixed case, without passing
            // through examine, hence the capitalising here.
            if (r.Text == "; SAVE CONTEXT" || r.Text == "; RETRIEVE CONTEXT" || UpperCase(r.Text) == "; BANK HANDLER")
                continue;
            kept.push_back(std::move(r));
        }
        out_ = std::move(kept);
    }

    Workspace& ws_;
    std::unordered_map<std::string, int> compilerVars_, userVars_, registers_;
    std::vector<AsmRow> out_;
    std::vector<std::string> faults_;
    // currentBank_ is the bank the RP bits select at the end of out_. The walk starts from bank 0,
    // the one selected after a reset.
    int currentBank_ = 0, prevBank_ = 0, irpBank_ = 0;
};

}  // namespace

// A row is a label when it begins with none of these texts, so an empty row counts as one too. An
// instruction added to the generated code must be listed here, or examine writes a full bank
// selection after it.
bool IsLabelRow(std::string_view text) {
    static constexpr std::array<std::string_view, 37> kPatterns = {
        "PAGESEL", "NOP",   ";",    "CLRW",  "RETFIE", "CLRWDT", "SLEEP",  "RETURN", "MOVF",  "MOVWF",
        "MOVLW",   "CLRF",  "SWAPF", "ADDWF", "ADDLW",  "SUBWF",  "SUBLW",  "INCF",   "DECF",  "IORWF",
        "ANDWF",   "XORWF", "IORLW", "ANDLW", "XORLW",  "COMF",   "BCF",    "BSF",    "RLF",   "RRF",
        "BTFSC",   "BTFSS", "INCFSZ", "DECFSZ", "CALL", "RETLW",  "GOTO"};
    const std::string t = Trim(UpperCase(text));
    for (std::string_view p : kPatterns)
        if (StartsWith(t, p)) return false;
    return true;
}

int RegisterBankCode(const Workspace& ws, std::string_view text) {
    int best = 0;
    ForEachNamedToken(text, [&](std::string_view token, bool suffixed) {
        if (suffixed) return;
        // Once a match is known only smaller indices are tried, so the earliest table entry wins,
        // as in FindFirst. Names are compared as they stand, so the case of text must match the
        // table.
        for (int i = 1; i <= ws.RegisterCount && (best == 0 || i < best); ++i)
            if (ws.RegisterTable[i].Name == token) {
                best = i;
                break;
            }
    });
    // 999 means that no register was named.
    return best == 0 ? 999 : ws.RegisterTable[best].BankCode;
}

// An empty result means that no fault was found. The progress display is reset even when there are
// faults.
std::vector<std::string> InsertBankSwitches(Workspace& ws) {
    BankPass pass(ws);
    auto faults = pass.run();
    ws.ui().progress(0, false);
    return faults;
}

}  // namespace trell
