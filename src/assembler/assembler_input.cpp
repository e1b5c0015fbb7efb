#include "assembler/assembler_input.h"

#include <algorithm>

#include "assembler/assembler_encoder.h"
#include "assembler/assembler_source.h"
#include "assembler/assembly_work.h"
#include "core/file_access.h"
#include "core/text.h"
#include "core/text_helpers.h"

namespace trell {

namespace {

size_t FirstWordEnd(std::string_view t) {
    const size_t e = t.find_first_of(" (;,");
    return e == std::string_view::npos ? t.size() : e;
}

// A file-name row of a run-time routine: a name of the library list, or any
// single word ending in ".asm", which would otherwise be taken for a label.
bool IsLibraryFileRow(const AssemblyInput& in, const std::string& trimmed) {
    for (std::string_view f : in.libraryFiles)
        if (trimmed == f) return true;
    return !trimmed.empty() && !HasBlank(trimmed) && EndsWith(LowerCase(trimmed), ".asm");
}

using Definitions = std::vector<std::pair<std::string, std::string>>;

// The names the program's "#DEFINE" rows give (such as LCD_Config's pins),
// split as the bank pass splits them: the name, then the rest of the row.
Definitions ListingDefinitions(const AssemblyInput& in) {
    Definitions defs;
    for (std::string_view row : in.listing) {
        // Looked at in place: only the few "#DEFINE" rows are copied.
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
void AppendRoutine(const AssemblyInput& in, const std::vector<std::string>& lines, const Definitions& defs,
                   std::vector<std::string>& out) {
    for (const std::string& line : lines) {
        std::string row = AssemblerRowForm(line);
        if (row.empty()) continue;
        if (!defs.empty()) row = ApplyDefinitions(std::move(row), defs);
        if (in.codePages == 1) {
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

std::vector<std::string> JoinAssemblerInput(AssemblyWork& work) {
    const AssemblyInput& in = work.in;
    std::vector<std::string> out;
    out.reserve(in.header.size() + in.listing.size() + 512);
    // The directive rows, which the assembler skips by position.
    for (size_t i = 0; i < 3; ++i) out.emplace_back(i < in.header.size() ? in.header[i] : std::string_view());

    const Definitions defs = ListingDefinitions(in);
    for (size_t i = 3; i < in.header.size(); ++i) {
        const std::string_view row = in.header[i];
        const std::string name = Trim(TabsToBlanks(std::string(row)));
        if (IsLibraryFileRow(in, name)) {
            std::vector<std::string> lines;
            const std::string why = in.readRoutine ? in.readRoutine(name, lines) : kFileMissing;
            if (!why.empty()) {
                work.error(why == kFileMissing ? name + " not found" : name + " cannot be read: " + why);
                continue;
            }
            AppendRoutine(in, lines, defs, out);
            continue;
        }
        std::string form = AssemblerRowForm(row);
        if (!form.empty()) out.push_back(std::move(form));
    }
    for (std::string_view row : in.listing) {
        std::string form = AssemblerRowForm(row);
        if (!form.empty()) out.push_back(std::move(form));
    }
    return out;
}

std::vector<std::string> JoinAssemblerInput(const AssemblyInput& input) {
    AssemblyWork work(input);
    return JoinAssemblerInput(work);
}

}  // namespace trell
