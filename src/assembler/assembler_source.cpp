#include "assembler/assembler_source.h"

#include <unordered_map>

#include "assembler/assembly_work.h"
#include "core/capacities.h"
#include "core/numbers.h"
#include "core/text.h"

namespace trell {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// Whether the row holds " EQU " in any case.
bool ContainsEqu(std::string_view row) {
    for (size_t p = 0; p + 5 <= row.size(); ++p) {
        if (row[p] != ' ' || row[p + 4] != ' ') continue;
        const char e = row[p + 1], q = row[p + 2], u = row[p + 3];
        if ((e == 'E' || e == 'e') && (q == 'Q' || q == 'q') && (u == 'U' || u == 'u')) return true;
    }
    return false;
}

// A label row of one word: column 1 and no blank before its trailing blanks.
bool IsLoneLabel(const std::string& row) {
    return !row.empty() && !IsBlankChar(row[0]) && !HasBlank(TrimRight(row));
}

}  // namespace

void InsertRowAfter(AssemblyWork& w, int p, const std::string& text) {
    if (p < 1 || p > static_cast<int>(w.rows.size())) {
        w.error("Compiler Error - H1");
        return;
    }
    w.rows.insert(w.rows.begin() + p, text);
}

void ReplaceRow(AssemblyWork& w, int p, const std::string& text) {
    if (p < 1 || p > static_cast<int>(w.rows.size())) {
        w.error("Compiler Error - H2");
        return;
    }
    w.rows[static_cast<size_t>(p - 1)] = text;
}

void DeleteRow(AssemblyWork& w, int p) {
    if (p < 1 || p > static_cast<int>(w.rows.size())) {
        w.error("Compiler Error - H3");
        return;
    }
    w.rows.erase(w.rows.begin() + (p - 1));
}

std::string TabsToBlanks(std::string text) {
    for (char& c : text)
        if (c == '\t') c = ' ';
    return text;
}

bool IsBlankRow(std::string_view text) {
    for (char c : text)
        if (!IsBlankChar(c)) return false;
    return true;
}

bool HasBlank(std::string_view text) {
    for (char c : text)
        if (IsBlankChar(c)) return true;
    return false;
}

bool IsOrgRow(std::string_view row) {
    const size_t p = row.find("ORG ");
    return p != std::string_view::npos && row.find("0X", p + 4) != std::string_view::npos;
}

bool ReadHex16(std::string_view digits, int& value) {
    if (digits.empty()) return false;
    long v = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0) return false;
        v = v * 16 + d;
        if (v > 0xFFFF) return false;
    }
    value = v >= 0x8000 ? static_cast<int>(v) - 0x10000 : static_cast<int>(v);
    return true;
}

void LoadAsmSource(AssemblyWork& w, std::vector<std::string>&& rows) {
    w.rows.clear();
    w.rows.reserve(rows.size());
    for (size_t i = 3; i < rows.size(); ++i) {
        if (static_cast<int>(w.rows.size()) >= kMaxSourceRows) {
            w.error("Assembler source too long: more than " + std::to_string(kMaxSourceRows) + " rows.");
            break;
        }
        w.rows.push_back(TabsToBlanks(std::move(rows[i])));
    }
}

void StripComments(AssemblyWork& w) {
    for (std::string& row : w.rows) {
        const size_t p = row.find(';');
        if (p != std::string::npos) row.erase(p);
    }
}

// The passes that keep or join rows write them over the ones already read,
// in place, and then cut the rows after the last one kept.
static void KeepRow(std::vector<std::string>& rows, size_t& kept, std::string& row) {
    std::string& to = rows[kept++];
    if (&to != &row) to = std::move(row);  // a string moved onto itself would empty
}

void DropBlankRows(AssemblyWork& w) {
    size_t kept = 0;
    for (std::string& row : w.rows)
        if (!IsBlankRow(row)) KeepRow(w.rows, kept, row);
    w.rows.resize(kept);
}

void CollectEquSymbols(AssemblyWork& w) {
    size_t kept = 0;
    for (std::string& row : w.rows) {
        // Most rows are instructions: look for " EQU " before making a copy.
        if (!ContainsEqu(row)) {
            size_t first = 0;
            while (first < row.size() && row[first] == ' ') ++first;
            if (StartsWithUpper(std::string_view(row).substr(first), "#DEFINE")) continue;
            KeepRow(w.rows, kept, row);
            continue;
        }
        const std::string u = UpperCase(row);
        const std::string name = Squeeze(u.substr(0, u.find(" EQU ")));
        const size_t x = u.find("0X");
        int value = 0;
        // Only "0x" and hexadecimal digits make a value; anything else would
        // give the symbol an address nobody wrote.
        if (x == std::string::npos || !ReadHex16(Squeeze(u.substr(x + 2)), value)) {
            w.error(Trim(row) + " >> Incorrect symbol value.");
        } else if (static_cast<int>(w.symbols.size()) >= kMaxRegisters) {
            w.error(Trim(row) + " >> Symbol table full (" + std::to_string(kMaxRegisters) + " entries).");
        } else {
            w.symbols.push_back(RegisterEntry{name, value});
        }
    }
    w.rows.resize(kept);
    FoldBankedAddresses(w);
}

void FoldBankedAddresses(AssemblyWork& w) {
    for (RegisterEntry& r : w.symbols) {
        int& a = r.Address;
        if (a >= 0 && a <= 511)
            a &= 0x7F;
        else if (w.in.alert)
            w.in.alert("Compiler Error - HA1");
    }
}

void CompleteLoneLabels(AssemblyWork& w) {
    std::vector<std::string>& rows = w.rows;
    const size_t count = rows.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        std::string row = std::move(rows[i]);
        if (IsLoneLabel(row)) {
            const bool last = i + 1 == count;
            if (last || IsOrgRow(rows[i + 1]) || !IsBlankChar(rows[i + 1][0])) {
                row += " NOP";
            } else {
                row += " " + rows[i + 1];
                ++i;
            }
        }
        KeepRow(rows, kept, row);
    }
    rows.resize(kept);
}

void AssignLocations(AssemblyWork& w) {
    std::vector<LabelEntry>& labels = w.out.labels;
    labels.clear();
    // First definition of each name, case ignored, as PAGESEL finds labels.
    std::unordered_map<std::string, int> defined;
    bool tableFullReported = false;
    int L = 0;
    int lastPage = 0, lastOffset = 0;

    auto defineLabel = [&](std::string& row) {
        const size_t blank = row.find(' ');
        const std::string name = row.substr(0, blank);
        const std::string before = NormalForm(row);
        row = blank == std::string::npos ? std::string() : row.substr(blank + 1);
        const std::string key = UpperCase(name);
        // A second definition would silently lose to the first one; a label named
        // like the built-in boot-loader label would be reached by PAGESEL and by
        // CALL/GOTO at different places.
        if (key == kBootCodeLabel)
            w.error(before + " >> Reserved label name: " + name);
        else if (defined.count(key))
            w.error(before + " >> Label defined twice: " + name);
        if (static_cast<int>(labels.size()) >= kMaxLabels) {
            if (!tableFullReported)
                w.error("Too many labels: the label table holds " + std::to_string(kMaxLabels) + ".");
            tableFullReported = true;
            return;
        }
        LabelEntry e;
        e.Name = name;
        if (L >= 0 && L <= 0x1FFF) {
            e.Page = L >> 11;
            e.Offset = L & 0x7FF;
        } else {
            e.Page = lastPage;
            e.Offset = lastOffset;
        }
        lastPage = e.Page;
        lastOffset = e.Offset;
        labels.push_back(e);
        defined.emplace(key, static_cast<int>(labels.size()));
    };

    for (std::string& row : w.rows) {
        if (Contains(row, "PAGESEL")) {
            if (!IsBlankChar(row[0])) defineLabel(row);
            L += 2;
        } else if (IsOrgRow(row)) {
            int v = 0;
            const std::string digits = Squeeze(row.substr(row.find("0X") + 2));
            if (ReadHex16(digits, v)) L = v;
        } else if (IsBlankChar(row[0])) {
            L += 1;
        } else {
            defineLabel(row);
            L += 1;
        }
    }
}

void ExpandPagesel(AssemblyWork& w) {
    std::unordered_map<std::string, int> pageOf;  // upper-cased name -> page of its first label
    for (auto l = w.out.labels.rbegin(); l != w.out.labels.rend(); ++l) pageOf[UpperCase(l->Name)] = l->Page;

    std::vector<std::string> out;
    out.reserve(w.rows.size() + w.rows.size() / 4);
    for (std::string& row : w.rows) {
        if (!Contains(row, "PAGESEL")) {
            out.push_back(std::move(row));
            continue;
        }
        std::string c = Squeeze(row);
        if (!c.empty()) c.pop_back();
        const size_t paren = c.find('(');
        const std::string label = paren == std::string::npos ? c : c.substr(paren + 1);
        int page = -1;
        if (label == kBootCodeLabel) {
            page = 3;
        } else if (auto it = pageOf.find(label); it != pageOf.end()) {
            page = it->second;
        }
        if (page < 0) {
            w.error(c + " >> Label does not exist: " + label);
            out.push_back(std::move(row));
            continue;
        }
        out.push_back(page >= 2 ? "     BSF   PCLATH, 4" : "     BCF   PCLATH, 4");
        out.push_back(page % 2 ? "     BSF   PCLATH, 3" : "     BCF   PCLATH, 3");
    }
    w.rows = std::move(out);
}

// The normal form written over the row itself: it is never longer.
static void NormaliseInPlace(std::string& row) {
    // Through a local pointer: a char written through the string itself
    // could, for all the compiler knows, change where the string points.
    char* const p = row.data();
    size_t b = 0, e = row.size();
    while (b < e && IsBlankChar(p[b])) ++b;
    while (e > b && IsBlankChar(p[e - 1])) --e;
    size_t w = 0;
    bool seenBlank = false;
    for (size_t k = b; k < e; ++k) {
        const char c = p[k];
        if (!IsBlankChar(c)) {
            p[w++] = UpperChar(c);
            continue;
        }
        while (k + 1 < e && IsBlankChar(p[k + 1])) ++k;
        // Blanks around a comma go. A blank between two parts of one operand
        // ("5 7") stays, so that the operand is refused whole instead of
        // being read as the parts run together.
        if (!seenBlank || (p[w - 1] != ',' && p[k + 1] != ',')) p[w++] = ' ';
        seenBlank = true;
    }
    row.resize(w);
}

std::string NormalForm(std::string_view row) {
    std::string r(row);
    NormaliseInPlace(r);
    return r;
}

void NormaliseRows(AssemblyWork& w) {
    for (std::string& row : w.rows) NormaliseInPlace(row);
}

}  // namespace trell
