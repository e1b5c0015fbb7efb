#include "core/variables.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

namespace {

// Raised by a faulty item: ends the parsing of all boxes, or of the item
// alone when lines are replayed. The message is the lead and the name.
struct DeclarationFault {
    std::string lead;
    std::string name;
};

// A letter, then letters, digits and "_": every statement and the assembly
// rows name the variable by it, so a quote or a comma typed into the name
// (a comment after a declaration) would make a name nothing can use.
bool IsVariableName(const std::string& upper) {
    if (upper.empty() || upper[0] < 'A' || upper[0] > 'Z') return false;
    for (char c : upper)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool InVarTable(const Workspace& ws, const std::string& key) {
    for (int i = 1; i <= ws.VarCount; ++i)
        if (ws.VarTable[i].Key == key) return true;
    return false;
}

// The bytes of a word variable (WORD and SWORD entries, array heads and
// elements too) are assembly symbols KEY_L and KEY_H; a variable of such a
// name would share that byte.
bool IsByteOfAWord(const Workspace& ws, const std::string& key) {
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[i];
        if (IsWordType(e.Type) && (key == e.Key + "_L" || key == e.Key + "_H")) return true;
    }
    return false;
}

// Whether the key is taken: by an entry, by a byte of a word entry, or, for a
// word, its own bytes by entries.
bool NameTaken(const Workspace& ws, const std::string& key, bool word) {
    if (InVarTable(ws, key) || IsByteOfAWord(ws, key)) return true;
    return word && (InVarTable(ws, key + "_L") || InVarTable(ws, key + "_H"));
}

void RequireRoom(const Workspace& ws, int entries, const std::string& item) {
    if (ws.VarCount + entries > kMaxVariables)
        throw DeclarationFault{"Too many variables (the table holds " + std::to_string(kMaxVariables) + " entries): ",
                               item};
}

void Append(Workspace& ws, const std::string& key, const std::string& name, const std::string& type, int size) {
    VarEntry& e = ws.VarTable[++ws.VarCount];
    ++ws.VarGeneration;
    e = VarEntry{};
    e.Key = key;
    e.Name = name;
    e.Type = type;
    e.Size = size;
}

// The index of an array declaration: a whole number of 1 or more.
bool ReadIndex(const std::string& text, int& n) {
    if (text.empty() || text.size() > 5) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 32767) return false;
    n = static_cast<int>(value);
    return true;
}

// Declares item as an array when it has the array form NAME(n); false when
// it has not.
bool DeclareArray(Workspace& ws, const std::string& item, const std::string& type) {
    const size_t open = item.find('(');
    if (open == std::string::npos || item.back() != ')' || item.size() <= 3 || open == 0) return false;
    const std::string head = item.substr(0, open);
    const std::string index = item.substr(open + 1, item.size() - open - 2);
    const std::string key = UpperCase(head);
    const bool word = IsWordType(type);
    if (NameTaken(ws, key, word)) throw DeclarationFault{"Duplicate variable name: ", head};
    if (IsCompilerVariableName(ws, key)) throw DeclarationFault{"Forbidden variable name: ", head};
    if (key == "W") throw DeclarationFault{"Forbidden variable name: ", UpperCase(item)};
    if (!IsVariableName(key)) throw DeclarationFault{"Incorrect variable name: ", head};
    int n = 0;
    if (!ReadIndex(index, n)) throw DeclarationFault{"Incorrect index: ", head + "(" + index + ")"};
    RequireRoom(ws, n + 2, item);
    Append(ws, key, head, type, n);
    for (int i = 0; i <= n; ++i) {
        const std::string k = key + std::to_string(i);
        if (NameTaken(ws, k, word)) throw DeclarationFault{"Duplicate variable name: ", head + std::to_string(i)};
        if (IsCompilerVariableName(ws, k)) throw DeclarationFault{"Forbidden variable name: ", head + std::to_string(i)};
        Append(ws, k, head + std::to_string(i), type, 0);
    }
    return true;
}

void CheckPlainName(const Workspace& ws, const std::string& item, const std::string& key, bool word) {
    if (NameTaken(ws, key, word)) throw DeclarationFault{"Duplicate variable name: ", item};
    const bool compilerName = word ? (IsCompilerVariableName(ws, key + "_L") || IsCompilerVariableName(ws, key + "_H"))
                                   : IsCompilerVariableName(ws, key);
    if (compilerName || key == "W") throw DeclarationFault{"Forbidden variable name: ", item};
    if (!IsVariableName(key)) throw DeclarationFault{"Incorrect variable name: ", item};
}

void DeclareItem(Workspace& ws, const std::string& item, const std::string& type) {
    if (DeclareArray(ws, item, type)) return;
    const std::string key = UpperCase(item);
    CheckPlainName(ws, item, key, IsWordType(type));
    RequireRoom(ws, 1, item);
    Append(ws, key, item, type, 0);
}

void DeclareReal(Workspace& ws, const std::string& item) {
    const std::string key = UpperCase(item);
    CheckPlainName(ws, item, key, false);
    RequireRoom(ws, 5, item);
    Append(ws, key, item, "BYTE", 4);
    for (int k = 1; k <= 4; ++k) {
        const std::string byteKey = key + std::to_string(k);
        if (InVarTable(ws, byteKey)) throw DeclarationFault{"Duplicate variable name: ", item + std::to_string(k)};
        if (IsCompilerVariableName(ws, byteKey))
            throw DeclarationFault{"Forbidden variable name: ", item + std::to_string(k)};
        Append(ws, byteKey, item + std::to_string(k), "BYTE", 0);
    }
}

// Blanks and tabs go; a line break separates items like a comma, so a list
// typed over several lines never carries the break into the stored list.
std::string CleanBox(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') continue;
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ',';
            continue;
        }
        out += c;
    }
    return out;
}

// Gathered for the replay under way; a name is told once per kind of fault.
void ShowFault(Workspace& ws, const DeclarationFault& f) {
    std::vector<DeclarationFaultGroup>& groups = ws.PendingDeclarationFaults;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.lead == f.lead; });
    if (group == groups.end()) group = groups.insert(groups.end(), DeclarationFaultGroup{f.lead, {}});
    if (std::find(group->names.begin(), group->names.end(), f.name) == group->names.end())
        group->names.push_back(f.name);
}

void DeclareOne(Workspace& ws, const std::string& item, const std::string& type, DeclarationFaults rule) {
    const int before = ws.VarCount;
    try {
        type == "REAL" ? DeclareReal(ws, item) : DeclareItem(ws, item, type);
    } catch (const DeclarationFault& f) {
        if (rule == DeclarationFaults::StopAtFirst) throw;
        // The item goes whole, entries it made before its fault included.
        ws.VarCount = before;
        ShowFault(ws, f);
    }
}

void ParseBox(Workspace& ws, const std::string& box, const std::string& type, DeclarationFaults rule) {
    std::string item;
    for (char c : box) {
        if (c == ',') {
            if (!item.empty()) {
                DeclareOne(ws, item, type, rule);
                item.clear();
            }
            continue;
        }
        item += c;
    }
    if (!item.empty()) DeclareOne(ws, item, type, rule);
}

}  // namespace

DeclarationReplay::DeclarationReplay(Workspace& ws) : ws_(ws) { ++ws_.DeclarationReplayDepth; }

DeclarationReplay::~DeclarationReplay() {
    if (--ws_.DeclarationReplayDepth > 0) return;
    std::vector<DeclarationFaultGroup> groups;
    groups.swap(ws_.PendingDeclarationFaults);
    for (const DeclarationFaultGroup& g : groups) {
        std::string names;
        for (const std::string& n : g.names) names += (names.empty() ? "" : ", ") + n;
        ws_.ui().messageBox("Error detected", g.lead + names, Ui::Icon::Warning);
    }
}

bool IsByteType(const std::string& type) { return type == "BYTE" || type == "SBYTE"; }
bool IsWordType(const std::string& type) { return type == "WORD" || type == "SWORD"; }

VariablesForm VariablesFormFromLists(const Workspace& ws) {
    return {ws.ByteVarList, ws.WordVarList, ws.SByteVarList, ws.SWordVarList, ws.RealVarList};
}

void VariablesClear(VariablesForm& form) { form = VariablesForm{}; }

std::vector<std::string> VariableListing(const Workspace& ws) {
    std::vector<std::string> rows;
    std::string previous;
    const auto column = [&](const std::string& type) {
        const std::string col = type != previous ? type : "    ";
        previous = type;
        return col + (col.size() == 4 ? "  " : " ");
    };
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[i];
        if (e.Size < 1) {
            rows.push_back(column(e.Type) + e.Name);
            continue;
        }
        // A REAL head and a BYTE array of index 4 look alike: the entry after
        // a REAL head is its byte 1, after an array head its element 0.
        const bool real = e.Type == "BYTE" && e.Size == 4 && i < ws.VarCount && ws.VarTable[i + 1].Key == e.Key + "1";
        if (real) {
            rows.push_back((previous == "REAL  " ? "      " : "REAL  ") + e.Name);
            previous = "REAL  ";
            i += 4;
        } else {
            rows.push_back(column(e.Type) + e.Name + "(" + std::to_string(e.Size) + ")");
            i += e.Size + 1;
        }
    }
    return rows;
}

bool IsCompilerVariableName(const Workspace& ws, const std::string& name) {
    const std::string upper = UpperCase(name);
    for (int i = 1; i <= ws.CompilerVarCount; ++i)
        if (UpperCase(ws.CompilerVars[i].Key) == upper) return true;
    return false;
}

void VariablesOk(Workspace& ws, VariablesForm& form, DeclarationFaults rule) {
    const DeclarationReplay faultsTold(ws);
    ws.memoryMap().selectRuntimeLibrary(ws);
    ws.VarCount = 0;
    ++ws.VarGeneration;
    std::array<std::string*, 5> boxes = {&form.txt1, &form.txt2, &form.txt3, &form.txt4, &form.txt5};
    static const std::array<const char*, 5> types = {"BYTE", "WORD", "SBYTE", "SWORD", "REAL"};
    bool allEmpty = true;
    for (std::string* b : boxes) allEmpty = allEmpty && b->empty();
    if (!allEmpty) {
        for (std::string* b : boxes) {
            *b = CleanBox(*b);
            if (ws.IncludeMode) *b = RemoveDuplicateItems(*b);
        }
        try {
            for (size_t k = 0; k < boxes.size(); ++k) ParseBox(ws, *boxes[k], types[k], rule);
        } catch (const DeclarationFault& f) {
            ShowFault(ws, f);
        }
    }
    ws.memoryMap().allocateRam(ws);
    if (!ws.Compiling) ws.VariableListRows = VariableListing(ws);
    ws.ByteVarList = form.txt1;
    ws.WordVarList = form.txt2;
    ws.SByteVarList = form.txt3;
    ws.SWordVarList = form.txt4;
    ws.RealVarList = form.txt5;
    if (ws.textEditorMode()) {
        static const std::array<const char*, 5> heads = {"BYTE  ", "WORD  ", "SBYTE ", "SWORD ", "REAL  "};
        std::string lines;
        for (size_t k = 0; k < boxes.size(); ++k)
            if (!boxes[k]->empty()) lines += heads[k] + *boxes[k] + "\r\n";
        if (!lines.empty()) ws.ui().insertEditorText(lines);
    }
}

}  // namespace trell
