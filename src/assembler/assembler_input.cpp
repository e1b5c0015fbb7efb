#include "assembler/assembler_input.h"

#include <algorithm>

#include "assembler/assembler.h"
#include "core/file_access.h"
#include "core/text_helpers.h"
#include "assembler/assembler_encoder.h"
#include "assembler/assembler_source.h"
#include "compile/runtime_library.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

size_t FirstWordEnd(std::string_view t) {
    const size_t e = t.find_first_of(" (;,");
    return e == std::string_view::npos ? t.size() : e;
}

// A file-name row of a run-time routine: a name of the library list, or any
// single word ending in ".asm", which would otherwise be taken for a label.
bool IsLibraryFileRow(const Workspace& ws, const std::string& trimmed) {
    for (int i = 1; i <= ws.LibraryFileCount && i < static_cast<int>(ws.LibraryFiles.size()); ++i)
        if (trimmed == ws.LibraryFiles[i]) return true;
    return !trimmed.empty() && !HasBlank(trimmed) && EndsWith(LowerCase(trimmed), ".asm");
}

// A routine file's name must name a file in the routine folder, nothing outside it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// The largest routine file read: the longest routine of the library is a
// few KB.
constexpr std::size_t kMaxRoutineFileBytes = 1u << 20;

// A routine file's lines through the guarded reader: "" when read, else why not.
std::string ReadRoutineLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (std::string why = ReadFileBytes(path, bytes, kMaxRoutineFileBytes); !why.empty()) return why;
    lines = SplitTextLines(bytes);
    return "";
}

using Definitions = std::vector<std::pair<std::string, std::string>>;

// The names the program's "#DEFINE" rows give (such as LCD_Config's pins),
// split as the bank pass splits them: the name, then the rest of the row.
Definitions ListingDefinitions(const Workspace& ws) {
    Definitions defs;
    for (int i = 1; i <= ws.AsmRowCount; ++i) {
        // Looked at in place: only the few "#DEFINE" rows are copied.
        std::string_view row = ws.AsmListing[i].Text;
        row.remove_prefix(std::min(row.find_first_not_of(' '), row.size()));
        if (!StartsWithUpper(row, "#DEFINE")) continue;
        std::string rest = TrimLeft(row.substr(7));
        const std::string name = UpperCase(SplitBefore(rest, ' '));
        if (!name.empty()) defs.emplace_back(name, UpperCase(rest));
    }
    return defs;
}

bool IsWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Replaces each defined name standing as a whole word in a routine row's code.
std::string ApplyDefinitions(std::string row, const Definitions& defs) {
    const size_t end = row.find(';');
    std::string code = row.substr(0, end);
    const std::string comment = end == std::string::npos ? "" : row.substr(end);
    for (const auto& [name, text] : defs) {
        size_t at = 0;
        while ((at = code.find(name, at)) != std::string::npos) {
            const size_t after = at + name.size();
            const bool whole = (at == 0 || !IsWordCharacter(code[at - 1])) &&
                               (after >= code.size() || !IsWordCharacter(code[after]));
            if (!whole) {
                at = after;
                continue;
            }
            code.replace(at, name.size(), text);
            at += text.size();
        }
    }
    return code + comment;
}

// Appends a routine file's rows, the program's definitions applied (the
// routines come before the rows that define them). On a one-page device its
// PAGESEL rows go, as the library's word counts have it; a label on such a
// row stays.
void AppendRoutine(const Workspace& ws, const std::vector<std::string>& lines, const Definitions& defs,
                   std::vector<std::string>& out) {
    for (const std::string& line : lines) {
        std::string row = AssemblerRowForm(line);
        if (row.empty()) continue;
        if (!defs.empty()) row = ApplyDefinitions(std::move(row), defs);
        if (ws.CodePages == 1) {
            const std::string code = row.substr(0, row.find(';'));
            const bool label = row[0] != ' ';
            const size_t labelEnd = label ? FirstWordEnd(code) : 0;
            if (code.find("PAGESEL", labelEnd) != std::string::npos) {
                if (!label) continue;
                row = code.substr(0, labelEnd);
            }
        }
        out.push_back(std::move(row));
    }
}

}  // namespace

bool IsAssemblerKeyword(std::string_view word) {
    return word == "ORG" || word == "PAGESEL" || LookUpInstruction(word).group != InstructionGroup::None;
}

std::string AssemblerRowForm(std::string_view row) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t b = 0, e = row.size();
    while (b < e && blank(row[b])) ++b;
    while (e > b && blank(row[e - 1])) --e;
    if (b == e || row[b] == ';') return {};
    const std::string_view body = row.substr(b, e - b);
    // A row in column 1 is indented when its first word is a keyword; no
    // keyword is longer than PAGESEL.
    bool indent = b != 0;
    if (!indent) {
        size_t w = 0;
        while (w < body.size() && body[w] != ' ' && body[w] != '\t' && body[w] != '(' && body[w] != ';' &&
               body[w] != ',')
            ++w;
        char word[7];
        if (w <= sizeof word) {
            for (size_t k = 0; k < w; ++k) word[k] = UpperChar(body[k]);
            indent = IsAssemblerKeyword(std::string_view(word, w));
        }
    }
    const size_t lead = indent ? 5 : 0;
    std::string t(lead + body.size(), ' ');
    char* const out = t.data() + lead;
    for (size_t k = 0; k < body.size(); ++k) {
        const char c = body[k];
        out[k] = c == '\t' ? ' ' : UpperChar(c);
    }
    return t;
}

std::vector<std::string> JoinAssemblerInput(Workspace& ws, const std::string& folder) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(ws.HeaderLineCount + ws.AsmRowCount) + 512);
    // The directive rows, which the assembler skips by position.
    for (int i = 1; i <= 3; ++i) out.push_back(i <= ws.HeaderLineCount ? ws.HeaderLines[i] : std::string());

    const Definitions defs = ListingDefinitions(ws);
    for (int i = 4; i <= ws.HeaderLineCount; ++i) {
        const std::string& row = ws.HeaderLines[i];
        const std::string name = Trim(TabsToBlanks(row));
        if (IsLibraryFileRow(ws, name)) {
            std::vector<std::string> lines;
            const std::string why = IsPlainFileName(name)
                                        ? ReadRoutineLines(folder + "/" + RoutineFileForDevice(ws, name), lines)
                                        : kFileMissing;
            if (!why.empty()) {
                AddAsmError(ws, why == kFileMissing ? name + " not found" : name + " cannot be read: " + why);
                continue;
            }
            AppendRoutine(ws, lines, defs, out);
            continue;
        }
        std::string form = AssemblerRowForm(row);
        if (!form.empty()) out.push_back(std::move(form));
    }
    for (int i = 1; i <= ws.AsmRowCount; ++i) {
        std::string form = AssemblerRowForm(ws.AsmListing[i].Text);
        if (!form.empty()) out.push_back(std::move(form));
    }
    return out;
}

}  // namespace trell
