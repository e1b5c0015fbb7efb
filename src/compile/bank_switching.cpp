#include "compile/bank_switching.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

constexpr const char* kRp0Clear = "BCF    STATUS, RP0";
constexpr const char* kRp0Set = "BSF    STATUS, RP0";
constexpr const char* kRp1Clear = "BCF    STATUS, RP1";
constexpr const char* kRp1Set = "BSF    STATUS, RP1";
constexpr const char* kIrpClear = "BCF    STATUS, IRP";
constexpr const char* kIrpSet = "BSF    STATUS, IRP";
constexpr const char* kPlaceholder = "; Bank handler";
constexpr const char* kWrongBank = "Wrong Bank (compiler's error";
// Labels of the jumps this pass writes around a skip and the row it guards.
constexpr std::string_view kJumpLabelPrefix = "BANKLAB";
// The interrupt routine's common exit, as the blocks' end rows name it.
constexpr std::string_view kInterruptExit = "RESTORE_CONTEXT";

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

size_t FirstWordStart(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && IsBlankChar(text[b])) ++b;
    return b;
}

size_t FirstWordEnd(std::string_view text, size_t from) {
    // The characters that end a word, looked up in one step: the pass asks
    // this several times of every row.
    struct Ends {
        std::array<bool, 256> is{};
        constexpr Ends() {
            for (unsigned char c : {' ', '\t', ';', '('}) is[c] = true;
        }
    };
    static constexpr Ends kEnds;
    size_t e = from;
    while (e < text.size() && !kEnds.is[static_cast<unsigned char>(text[e])]) ++e;
    return e;
}

std::string_view FirstWord(std::string_view text) {
    const size_t b = FirstWordStart(text);
    return text.substr(b, FirstWordEnd(text, b) - b);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool CodeHasBank(int code, int bank) {
    const std::string digits = std::to_string(code);
    return digits.find(static_cast<char>('0' + bank)) != std::string::npos;
}

int LowestBankOf(int code) {
    const std::string digits = std::to_string(code);
    int lowest = 9;
    for (char c : digits) lowest = std::min(lowest, c - '0');
    return lowest;
}

bool IsSkipRow(std::string_view text) {
    const std::string_view m = FirstWord(text);
    return m == "BTFSC" || m == "BTFSS" || m == "INCFSZ" || m == "DECFSZ";
}

bool IsWordType(const std::string& type) { return type == "WORD" || type == "SWORD"; }

// The position of the row's first comma before any comment, or npos.
size_t OperandComma(std::string_view text) {
    const size_t comma = text.find(',');
    return comma < text.find(';') ? comma : std::string_view::npos;
}

// The text after the row's first comma, up to a comment, without blanks
// around it; empty without a comma.
std::string_view SecondOperand(std::string_view text) {
    const size_t b = OperandComma(text);
    if (b == std::string_view::npos) return {};
    const size_t e = std::min(text.size(), text.find(';', b));
    return TrimmedView(text.substr(b + 1, e - b - 1));
}

// A bit number in a form the assembler reads (5, 0X5, B'101'); -1 otherwise.
int BitNumber(std::string_view text) {
    int base = 10;
    if (StartsWith(text, "0X")) {
        base = 16;
        text.remove_prefix(2);
    } else if (StartsWith(text, "B'") && text.size() > 3 && text.back() == '\'') {
        base = 2;
        text = text.substr(2, text.size() - 3);
    }
    if (text.empty() || text.size() > 8) return -1;
    int v = 0;
    for (char c : text) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
        if (d >= base) return -1;
        v = v * base + d;
    }
    return v;
}

// What an upper-cased row does to the bits of STATUS that select the bank.
struct StatusWrite {
    enum Kind { None, Set, Clear, Whole } kind = None;
    int bits = 0;  // 1: RP0, 2: RP1 (for Set and Clear)
};

StatusWrite StatusWriteOf(std::string_view text) {
    if (RowOperand(text) != "STATUS") return {};
    const std::string_view m = FirstWord(text);
    const std::string_view second = SecondOperand(text);
    if (m == "BSF" || m == "BCF") {
        const int bit = BitNumber(second);
        const int bits = second == "RP0" || bit == 5 ? 1 : second == "RP1" || bit == 6 ? 2 : 0;
        if (bits == 0) return {};
        return {m == "BSF" ? StatusWrite::Set : StatusWrite::Clear, bits};
    }
    if (m == "MOVWF" || m == "CLRF") return {StatusWrite::Whole};
    static constexpr std::array<std::string_view, 14> kWithDestination = {
        "ADDWF", "ANDWF", "COMF", "DECF", "DECFSZ", "INCF", "INCFSZ",
        "IORWF", "MOVF",  "RLF",  "RRF",  "SUBWF",  "SWAPF", "XORWF"};
    if (std::find(kWithDestination.begin(), kWithDestination.end(), m) == kWithDestination.end()) return {};
    // Without a destination the result goes to the register.
    const bool toRegister = OperandComma(text) == std::string_view::npos || second == "F" || second == "1";
    return toRegister ? StatusWrite{StatusWrite::Whole} : StatusWrite{};
}

using TextIndex = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

// First index (in table order) of each upper-cased key: rows are upper-cased,
// while some names are registered in mixed case.
template <typename Table, typename KeyOf>
TextIndex FirstIndexByKey(const Table& table, int count, KeyOf keyOf) {
    TextIndex m;
    m.reserve(static_cast<size_t>(count) * 2);
    for (int i = 1; i <= count; ++i) m.emplace(UpperCase(keyOf(table[i])), i);
    return m;
}

int Find(const TextIndex& index, std::string_view key) {
    if (key.empty()) return 0;
    const auto it = index.find(key);
    return it == index.end() ? 0 : it->second;
}

// The label a "PAGESEL (NAME)" row selects the page of.
std::string PageSelectTarget(std::string_view text) {
    std::string rest = Squeeze(text.substr(std::min(text.size(), FirstWordEnd(text, FirstWordStart(text)))));
    if (!rest.empty() && rest.front() == '(') rest.erase(0, 1);
    if (!rest.empty() && rest.back() == ')') rest.pop_back();
    return rest;
}

// A row that gives the chip no instruction word: an empty row, a comment, a
// directive or a label (as IsLabelRow sees them; a row with the bank handler
// off by what stands before its mark).
bool GivesNoWord(std::string_view text) {
    const std::string_view t = TrimmedView(text);
    return t.empty() || t.front() == ';' || t.front() == '#' || IsLabelRow(t);
}

// The text of a row up to its comment.
std::string_view WithoutComment(std::string_view text) { return TrimmedView(text.substr(0, text.find(';'))); }

class BankPass {
public:
    explicit BankPass(Workspace& ws)
        : ws_(ws),
          compilerVars_(FirstIndexByKey(ws.CompilerVars, ws.CompilerVarCount, [](const VarEntry& e) { return e.Key; })),
          userVars_(FirstIndexByKey(ws.VarTable, ws.VarCount, [](const VarEntry& e) { return e.Key; })),
          registers_(FirstIndexByKey(ws.RegisterTable, ws.RegisterCount, [](const RegisterEntry& e) { return e.Name; })) {}

    std::vector<std::string> run() {
        rows_ = prepare();
        out_.reserve(rows_.size() + rows_.size() / 4);
        const double total = static_cast<double>(rows_.size());
        for (next_ = 0; next_ < rows_.size();) {
            AsmRow row = std::move(rows_[next_++]);
            examine(std::move(row));
            ws_.ui().progress(static_cast<int>(static_cast<double>(next_) * 100.0 / total), true);
        }
        dropMarkers();
        if (static_cast<int>(out_.size()) > kMaxAsmRows) {
            faults_.push_back("The assembly listing is full (10000 rows) after bank switching.");
            return faults_;
        }
        for (size_t i = 0; i < out_.size(); ++i) ws_.AsmListing[i + 1] = std::move(out_[i]);
        ws_.AsmRowCount = static_cast<int>(out_.size());
        return faults_;
    }

private:
    std::vector<AsmRow> prepare() {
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
            size_t first = 0;
            while (first < row.Text.size() && row.Text[first] == ' ') ++first;
            const bool define = StartsWithNoCase(std::string_view(row.Text).substr(first), "#DEFINE");
            if (define) {
                std::string rest = row.Text.size() > 7 ? TrimLeft(std::string_view(row.Text).substr(7)) : "";
                const size_t blank = rest.find(' ');
                std::string name = blank == std::string::npos ? rest : rest.substr(0, blank);
                std::string replacement = blank == std::string::npos ? "" : rest.substr(blank + 1);
                defines.emplace_back(std::move(name), std::move(replacement));
            }
            noteJumpLabel(row.Text);
            rows.push_back(row);
            isDefine.push_back(define);
        }
        if (!defines.empty()) {
            for (auto& define : defines) define.first = UpperCase(define.first);
            for (size_t r = 0; r < rows.size(); ++r) {
                if (isDefine[r]) continue;
                for (const auto& [name, replacement] : defines) {
                    if (name.empty()) continue;
                    const size_t at = FindUpper(rows[r].Text, name);
                    if (at != std::string::npos) rows[r].Text.replace(at, name.size(), replacement);
                }
            }
        }
        return rows;
    }

    // A listing switched before keeps its jump labels: new ones count on.
    void noteJumpLabel(std::string_view text) {
        const std::string_view t = TrimmedView(text);
        if (t.size() <= kJumpLabelPrefix.size() || !StartsWithUpper(t, kJumpLabelPrefix)) return;
        const std::string digits(t.substr(kJumpLabelPrefix.size()));
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return;
        jumpLabels_ = std::max(jumpLabels_, std::stoi(digits));
    }

    // Trim(UpperCase(...)) in place.
    static void Normalise(std::string& text) {
        for (char& c : text) c = UpperChar(c);
        if (const std::string_view t = TrimmedView(text); t.size() != text.size()) text = std::string(t);
    }

    // The texts of up to three rows, kept as the constants they are.
    struct Texts {
        std::array<const char*, 3> text{};
        size_t count = 0;
        void add(const Texts& more) {
            for (const char* t : more) text[count++] = t;
        }
        const char* const* begin() const { return text.data(); }
        const char* const* end() const { return text.data() + count; }
    };

    // The switch rows from prevBank_ to currentBank_.
    Texts switchRows() const {
        const int t = currentBank_, p = prevBank_;
        if (ws_.RamBanks == 2) {
            if (t > 1) return {{kWrongBank}, 1};
            return {{t == 0 ? kRp0Clear : kRp0Set}, 1};
        }
        const char* rp1 = (t >= 2) ? kRp1Set : kRp1Clear;
        const char* rp0 = (t % 2 == 1) ? kRp0Set : kRp0Clear;
        if (p != t && (p ^ t) == 1) rp1 = kPlaceholder;
        if (p != t && (p ^ t) == 2) rp0 = kPlaceholder;
        return {{rp1, rp0}, 2};
    }

    Texts irpRow() const { return {{irpBank_ >= 2 ? kIrpSet : kIrpClear}, 1}; }

    int deviceBits() const { return ws_.RamBanks == 4 ? 3 : 1; }

    void append(int line, const Texts& texts) {
        for (const char* t : texts) out_.push_back(AsmRow{line, t});
    }

    void insertAt(size_t at, int line, const Texts& texts) {
        std::array<AsmRow, 3> add;
        for (size_t i = 0; i < texts.count; ++i) add[i] = AsmRow{line, texts.text[i]};
        out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(add.begin()),
                    std::make_move_iterator(add.begin() + static_cast<std::ptrdiff_t>(texts.count)));
    }

    // A label that the pass writes the bank after: a jump may come to it from
    // anywhere. Rows with the bank handler off are left to the program.
    bool isJumpTarget(const AsmRow& row) const {
        const std::string_view t = row.Text;
        return !t.empty() && t.front() != ';' && t.front() != '#' && !EndsWith(t, ";*") && GivesNoWord(t);
    }

    // The skip instructions that guard the row about to be appended. A skip
    // guards the next instruction word, whatever comments, empty rows and
    // labels stand between, and a skip that guards a skip makes a chain.
    struct Guard {
        size_t first = std::string::npos;  // the chain's first skip; npos when nothing guards the row
        size_t last = 0;                   // the skip that guards the row itself
        int skips = 0;
        bool label = false;    // a label stands between `last` and the row
        bool blocked = false;  // a label stands between two skips of the chain
        bool guarded() const { return first != std::string::npos; }
    };

    Guard guard() const {
        Guard g;
        size_t i = out_.size();
        const auto passRowsWithoutWords = [&](bool& label) {
            while (i > 0 && GivesNoWord(out_[i - 1].Text)) {
                label = label || isJumpTarget(out_[i - 1]);
                --i;
            }
        };
        passRowsWithoutWords(g.label);
        if (i == 0 || !IsSkipRow(out_[i - 1].Text)) return {};
        while (i > 0 && IsSkipRow(out_[i - 1].Text)) {
            g.first = --i;
            if (g.skips++ == 0) g.last = i;
            bool label = false;
            passRowsWithoutWords(label);
            g.blocked = g.blocked || (label && i > 0 && IsSkipRow(out_[i - 1].Text));
        }
        return g;
    }

    void refuse(const char* what, const Guard& g, int line) {
        faults_.push_back("Line " + std::to_string(line) + "  > " + what + " would stand between \"" +
                          out_[g.last].Text + "\" and the instruction it skips: " +
                          TrimLeft(ws_.ProgramLines[line].Text));
    }

    int compilerVar(std::string_view operand) const { return Find(compilerVars_, operand); }

    // A user variable by its name; "_H" and "_L" name the bytes of a word.
    int userVar(std::string_view operand) const {
        if (int i = Find(userVars_, operand)) return i;
        const size_t n = operand.size();
        if (n < 3 || operand[n - 2] != '_' || (operand[n - 1] != 'H' && operand[n - 1] != 'L')) return 0;
        const int i = Find(userVars_, operand.substr(0, n - 2));
        return i != 0 && IsWordType(ws_.VarTable[i].Type) ? i : 0;
    }

    int registerOf(std::string_view operand) const { return Find(registers_, operand); }

    // Whether the register a skip row tests answers in the bank.
    bool skipOperandAnswersIn(const std::string& skipRow, int bank) const {
        const std::string_view op = RowOperand(skipRow);
        if (int i = compilerVar(op)) return ws_.CompilerVars[i].Bank == bank;
        if (int i = userVar(op)) return ws_.VarTable[i].Bank == bank;
        if (int i = registerOf(op)) return CodeHasBank(ws_.RegisterTable[i].BankCode, bank);
        return false;
    }

    // Whether a register of the bank code answers in each bank that the bits
    // not in `unknown` select as they stand.
    bool answersInEveryPossibleBank(int code, int unknown) const {
        for (int bank = 0; bank < ws_.RamBanks; ++bank)
            if ((bank & ~unknown) == (currentBank_ & ~unknown) && !CodeHasBank(code, bank)) return false;
        return true;
    }

    // What a row needs selected: a bank (-1: none) or the IRP bit.
    struct Need {
        int bank = -1;
        bool irp = false;
    };

    // With `anyBank`, as if the row were reached from a bank not known.
    Need needOf(const std::string& text, bool anyBank) {
        if (FirstWord(text) == "CALL") return {};
        const std::string_view operand = RowOperand(text);
        // The interrupt routine's exit reads the bytes it saved in bank 0,
        // whatever bank the block's last row left.
        if (operand == kInterruptExit && FirstWord(text) == "GOTO") return {0};
        if (int i = compilerVar(operand)) return {ws_.CompilerVars[i].Bank};
        if (int j = userVar(operand)) {
            const VarEntry& v = ws_.VarTable[j];
            if (v.Size > 0 && ((v.Bank <= 1) != (irpBank_ <= 1))) irpBank_ = v.Bank;
            return {v.Bank};
        }
        if (text.find("INDF") != std::string::npos) return {-1, true};
        if (int r = registerOf(operand)) {
            const int code = ws_.RegisterTable[r].BankCode;
            if (!answersInEveryPossibleBank(code, anyBank ? deviceBits() : unknownBits_)) return {LowestBankOf(code)};
        }
        return {};
    }

    // Whether the skip that guards a row can be turned around a jump: one
    // skip, not guarding a skip. The jump around INCFSZ and DECFSZ tests RP0,
    // so it needs to know it.
    bool canJumpAround(const Guard& g, const std::string& row, bool rp0Known) const {
        if (g.skips != 1 || IsSkipRow(row)) return false;
        const std::string_view m = FirstWord(out_[g.last].Text);
        return rp0Known || (m != "INCFSZ" && m != "DECFSZ");
    }

    // Appends the row in `bank`. A skip instruction guards only the word after
    // it, so the switch goes before the skip when the skip's register answers
    // in the new bank too; otherwise the skip is turned around a jump.
    void switchTo(AsmRow row, int bank, const Guard& g) {
        if (bank == currentBank_ && unknownBits_ == 0) {
            out_.push_back(std::move(row));
            return;
        }
        const int from = currentBank_;
        const bool rp0Known = (unknownBits_ & 1) == 0;
        // From a bank not known both bits are written, as after a label.
        prevBank_ = unknownBits_ == 0 ? currentBank_ : bank;
        currentBank_ = bank;
        unknownBits_ = 0;
        const Texts rows = switchRows();
        bool hoist = !g.blocked;
        for (size_t k = g.first; hoist && g.guarded() && k < out_.size(); ++k)
            if (IsSkipRow(out_[k].Text)) hoist = skipOperandAnswersIn(out_[k].Text, bank);
        if (hoist) {
            insertAt(g.guarded() ? g.first : out_.size(), row.Line, rows);
        } else if (canJumpAround(g, row.Text, rp0Known)) {
            std::vector<AsmRow> guarded;
            guarded.push_back(std::move(row));
            jumpAround(g, std::move(guarded), rows, rows, from);
            return;
        } else {
            // A skip that guards a skip: no jump keeps both meanings.
            refuse("A bank switch", g, row.Line);
            append(row.Line, rows);
        }
        out_.push_back(std::move(row));
    }

    // The skip that guards `guarded` becomes: the inverted skip, a jump past
    // what stood between them, the `before` rows and `guarded`, and a label
    // after which the `after` rows make the two ways in agree. The page of
    // the jump is selected before the skip, and a page selection still
    // waiting for its jump is restored after the label.
    void jumpAround(const Guard& g, std::vector<AsmRow> guarded, const Texts& before, const Texts& after, int from) {
        std::vector<AsmRow> between(std::make_move_iterator(out_.begin() + static_cast<std::ptrdiff_t>(g.last) + 1),
                                    std::make_move_iterator(out_.end()));
        out_.resize(g.last + 1);
        AsmRow skip = std::move(out_.back());
        out_.pop_back();
        const int line = guarded.front().Line;
        const std::string label = std::string(kJumpLabelPrefix) + std::to_string(++jumpLabels_);
        if (ws_.CodePages > 1) out_.push_back(AsmRow{skip.Line, "PAGESEL (" + label + ")"});
        const std::string_view m = FirstWord(skip.Text);
        if (m == "BTFSC" || m == "BTFSS") {
            const size_t at = FirstWordStart(skip.Text) + 4;
            skip.Text[at] = m == "BTFSC" ? 'S' : 'C';
            out_.push_back(std::move(skip));
        } else {
            // INCFSZ and DECFSZ have no inverse: the row after them runs only
            // when they do not skip, and as the bank bits are known there it
            // always skips the jump.
            const int skipLine = skip.Line;
            out_.push_back(std::move(skip));
            out_.push_back(AsmRow{skipLine, std::string(from % 2 == 1 ? "BTFSS" : "BTFSC") + "  STATUS, RP0"});
        }
        out_.push_back(AsmRow{line, "GOTO   " + label});
        for (AsmRow& r : between) out_.push_back(std::move(r));
        append(line, before);
        for (AsmRow& r : guarded) out_.push_back(std::move(r));
        out_.push_back(AsmRow{line, label});
        append(line, after);
        if (!pendingPageSelect_.empty()) out_.push_back(AsmRow{line, pendingPageSelect_});
    }

    // The word a skip guards with a label between them. A jump to the label
    // comes from any bank, so what the row needs (its bank, or for a row that
    // needs none the bank written again as after any label) is selected after
    // the label, and only a jump around the label and the row keeps the
    // skip's meaning. `guarded` is one row, or a page selection with its jump.
    void guardedAfterLabel(std::vector<AsmRow> guarded, const Guard& g, const Need& need, const char* what) {
        const int from = currentBank_, fromUnknown = unknownBits_;
        const bool call = FirstWord(guarded.back().Text) == "CALL";
        // A row that writes the bank bits keeps what it wrote.
        const bool writesBank = StatusWriteOf(guarded.front().Text).kind != StatusWrite::None;
        int target = need.bank;
        if (target < 0 && fromUnknown == 0) target = from;
        Texts before;
        if (target >= 0) {
            prevBank_ = currentBank_ = target;
            unknownBits_ = 0;
            before = switchRows();
        }
        if (need.irp) before.add(irpRow());
        const int line = guarded.front().Line;
        if (before.count == 0 && guarded.size() == 1) {
            // Nothing to select: the bank is not known after the label.
            out_.push_back(std::move(guarded.front()));
            unknownBits_ = deviceBits();
            return;
        }
        if (canJumpAround(g, guarded.front().Text, (fromUnknown & 1) == 0)) {
            Texts after;
            if (target >= 0 && !writesBank && (fromUnknown != 0 || from != target || call)) {
                prevBank_ = fromUnknown == 0 && from != target ? from : target;
                after = switchRows();
            }
            jumpAround(g, std::move(guarded), before, after, from);
        } else {
            refuse(what, g, line);
            append(line, before);
            for (AsmRow& r : guarded) out_.push_back(std::move(r));
        }
        if (target < 0) unknownBits_ = deviceBits();
    }

    // The row of the input that a guarded page selection is for: the GOTO or
    // CALL of its label as the next instruction, with nothing but comments
    // and empty rows between; 0 when there is none.
    size_t jumpOfPageSelect(const std::string& pageSelect) const {
        const std::string target = PageSelectTarget(WithoutComment(pageSelect));
        for (size_t k = next_; k < rows_.size(); ++k) {
            std::string text = rows_[k].Text;
            Normalise(text);
            const std::string_view code = WithoutComment(text);
            if (code.empty() || text.front() == '#') continue;
            const std::string_view m = FirstWord(code);
            return (m == "GOTO" || m == "CALL") && RowOperand(code) == target ? k : 0;
        }
        return 0;
    }

    // A page selection is two words: a skip must guard it with its jump, or
    // not at all. It goes before the skip (it changes neither the bank nor a
    // flag a skip tests); after a label it stays with its jump, which the
    // skip then jumps around.
    void guardedPageSelect(AsmRow row, const Guard& g, bool leftToUser) {
        const size_t jump = jumpOfPageSelect(row.Text);
        bool testsPc = false;
        for (size_t k = g.first; k < out_.size(); ++k) {
            const std::string_view op = RowOperand(out_[k].Text);
            testsPc = testsPc || (IsSkipRow(out_[k].Text) && (op == "PCLATH" || op == "PCL"));
        }
        if (jump != 0 && !testsPc && !g.label && !g.blocked) {
            if (!leftToUser) notePageSelect(row.Text);
            out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(g.first), std::move(row));
            return;
        }
        if (jump != 0 && !testsPc && g.label) {
            std::vector<AsmRow> guarded;
            guarded.push_back(std::move(row));
            for (; next_ <= jump; ++next_) {
                guarded.push_back(std::move(rows_[next_]));
                Normalise(guarded.back().Text);
            }
            std::vector<std::string> noted;
            for (const AsmRow& r : guarded)
                if (!EndsWith(r.Text, ";*")) noted.push_back(r.Text);
            // The jump around restores the selection that waited before them.
            guardedAfterLabel(std::move(guarded), g, Need{}, "A page selection");
            for (const std::string& text : noted) notePageSelect(text);
            return;
        }
        refuse("A page selection", g, row.Line);
        if (!leftToUser) notePageSelect(row.Text);
        out_.push_back(std::move(row));
    }

    // The last page selection whose GOTO or CALL has not come yet.
    void notePageSelect(const std::string& text) {
        const std::string_view m = FirstWord(text);
        if (m == "PAGESEL") {
            pendingPageSelect_ = text;
            pendingTarget_ = PageSelectTarget(text);
        } else if ((m == "GOTO" || m == "CALL") && RowOperand(text) == pendingTarget_) {
            pendingPageSelect_.clear();
            pendingTarget_.clear();
        }
    }

    bool restatesBank(const AsmRow& row) const {
        const ProgramLine& line = ws_.ProgramLines[row.Line];
        if (line.Kind == "Label" || IsLabelRow(row.Text) || FirstWord(row.Text) == "CALL") return true;
        // The entry label of a procedure.
        return line.Kind == "Proc" && !line.Op4.empty() && row.Text == UpperCase(line.Op4);
    }

    // Follows a row of the program's own that writes the bank bits: a bit set
    // or cleared is known after it, unless a skip may have passed over it;
    // STATUS written as a whole leaves the bank unknown. A two-bank device
    // selects its bank by RP0 alone.
    void follow(const StatusWrite& write, bool underSkip) {
        const int bits = write.kind == StatusWrite::Whole ? deviceBits() : write.bits & deviceBits();
        if (write.kind == StatusWrite::Whole || underSkip) {
            unknownBits_ |= bits;
            return;
        }
        currentBank_ = write.kind == StatusWrite::Set ? (currentBank_ | bits) : (currentBank_ & ~bits);
        unknownBits_ &= ~bits;
    }

    void examine(AsmRow row) {
        Normalise(row.Text);
        if (StartsWith(row.Text, "#") || StartsWith(row.Text, ";")) {
            out_.push_back(std::move(row));
            return;
        }
        const StatusWrite write = StatusWriteOf(row.Text);
        const Guard g = guard();
        // Rows left to the user: nothing is written among them, but what they
        // do to the bank bits is followed (a STATUS restored at the end of a
        // handler leaves the bank unknown).
        const bool leftToUser = row.Text.size() >= 2 && EndsWith(row.Text, ";*");
        if (ws_.CodePages > 1 && g.guarded() && FirstWord(row.Text) == "PAGESEL") {
            guardedPageSelect(std::move(row), g, leftToUser);
        } else if (leftToUser) {
            if (g.label && !GivesNoWord(row.Text)) {
                std::vector<AsmRow> guarded;
                guarded.push_back(std::move(row));
                guardedAfterLabel(std::move(guarded), g, Need{}, "A bank switch");
            } else {
                out_.push_back(std::move(row));
            }
        } else {
            examineRow(std::move(row), g);
        }
        if (write.kind != StatusWrite::None) follow(write, g.guarded());
    }

    void examineRow(AsmRow row, const Guard& g) {
        const std::string& text = row.Text;
        notePageSelect(text);
        if (g.guarded() && GivesNoWord(text)) {
            // Between a skip and the word it guards: a label's bank waits for
            // that word, and an empty row is no jump target at all.
            out_.push_back(std::move(row));
            return;
        }
        if (g.label) {
            const Need need = needOf(text, true);
            std::vector<AsmRow> guarded;
            guarded.push_back(std::move(row));
            guardedAfterLabel(std::move(guarded), g, need, "A bank switch");
            return;
        }
        if (restatesBank(row)) {
            const int line = row.Line;
            out_.push_back(std::move(row));
            if (unknownBits_ == 0) {
                prevBank_ = currentBank_;
                append(line, switchRows());
            } else {
                // A bank partly known is not written again, and nothing of it
                // holds after a callee or for a jump from elsewhere.
                unknownBits_ = deviceBits();
            }
            return;
        }
        const Need need = needOf(text, false);
        if (need.bank >= 0) return switchTo(std::move(row), need.bank, g);
        if (need.irp) {
            if (!g.guarded()) {
                append(row.Line, irpRow());
            } else if (!g.blocked) {
                insertAt(g.first, row.Line, irpRow());
            } else {
                refuse("A bank switch", g, row.Line);
                append(row.Line, irpRow());
            }
        }
        out_.push_back(std::move(row));
    }

    void dropMarkers() {
        std::vector<AsmRow> kept;
        kept.reserve(out_.size());
        for (AsmRow& r : out_) {
            if (r.Text == "; SAVE CONTEXT" || r.Text == "; RETRIEVE CONTEXT" || EqualsUpper(r.Text, "; BANK HANDLER"))
                continue;
            kept.push_back(std::move(r));
        }
        out_ = std::move(kept);
    }

    Workspace& ws_;
    TextIndex compilerVars_, userVars_, registers_;
    std::vector<AsmRow> rows_;  // the listing as prepared; rows_[next_] is examined next
    size_t next_ = 0;
    std::vector<AsmRow> out_;
    std::vector<std::string> faults_;
    int currentBank_ = 0, prevBank_ = 0, irpBank_ = 0;
    // The bank bits (1: RP0, 2: RP1) that the program's own rows left unknown.
    int unknownBits_ = 0;
    int jumpLabels_ = 0;
    std::string pendingPageSelect_, pendingTarget_;
};

}  // namespace

bool IsLabelRow(std::string_view text) {
    static constexpr std::array<std::string_view, 36> kInstructions = {
        "PAGESEL", "NOP",   "CLRW",  "RETFIE", "CLRWDT", "SLEEP",  "RETURN", "MOVF",  "MOVWF", "MOVLW",
        "CLRF",    "SWAPF", "ADDWF", "ADDLW",  "SUBWF",  "SUBLW",  "INCF",   "DECF",  "IORWF", "ANDWF",
        "XORWF",   "IORLW", "ANDLW", "XORLW",  "COMF",   "BCF",    "BSF",    "RLF",   "RRF",   "BTFSC",
        "BTFSS",   "INCFSZ", "DECFSZ", "CALL", "RETLW",  "GOTO"};
    struct Packed {
        std::array<std::uint64_t, kInstructions.size()> of{};
        constexpr Packed() {
            for (size_t i = 0; i < kInstructions.size(); ++i) of[i] = PackedWord(kInstructions[i]);
        }
    };
    static constexpr Packed kPacked;
    const std::string_view t = TrimmedView(text);
    if (StartsWith(t, ";")) return false;
    const std::string_view word = FirstWord(t);
    if (word.size() > 7) return true;  // longer than every instruction
    const std::uint64_t key = PackedWord(word, true);
    return std::none_of(kPacked.of.begin(), kPacked.of.end(), [key](std::uint64_t m) { return m == key; });
}

std::string_view RowOperand(std::string_view text) {
    size_t b = FirstWordEnd(text, FirstWordStart(text));
    if (b < text.size() && text[b] == ';') return {};
    size_t e = b;
    while (e < text.size() && text[e] != ',' && text[e] != ';') ++e;
    while (b < e && IsBlankChar(text[b])) ++b;
    while (e > b && IsBlankChar(text[e - 1])) --e;
    return text.substr(b, e - b);
}

int RegisterBankCode(const Workspace& ws, std::string_view text) {
    const std::string operand = UpperCase(RowOperand(text));
    if (operand.empty()) return 999;
    for (int i = 1; i <= ws.RegisterCount; ++i)
        if (UpperCase(ws.RegisterTable[i].Name) == operand) return ws.RegisterTable[i].BankCode;
    return 999;
}

std::vector<std::string> InsertBankSwitches(Workspace& ws) {
    BankPass pass(ws);
    auto faults = pass.run();
    ws.ui().progress(0, false);
    return faults;
}

}  // namespace trell
