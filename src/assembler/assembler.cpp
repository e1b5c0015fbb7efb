/*
 * Turns assembler source into program words by running fixed passes over one shared AssemblyWork,
 * then formats the result as text. The order matters: symbols and label locations must be known
 * before PAGESEL is expanded and instructions are encoded, and the board stream is made from the
 * finished word table. Faults are collected in the result, so later passes still run after an
 * error.
 */
#include "assembler/assembler.h"

#include "assembler/assembler_encoder.h"
#include "assembler/assembler_input.h"
#include "assembler/assembler_source.h"
#include "assembler/assembly_work.h"
#include "assembler/record_stream.h"

namespace trell {

void AssemblyWork::error(const std::string& text) {
    std::vector<std::string>& errors = out.errors;
    // The last place is kept for the notice: with 9,999 errors stored, the next becomes "only the
    // first 9999 are listed" and later ones are dropped.
    if (static_cast<int>(errors.size()) >= kMaxAsmErrors) return;
    errors.push_back(static_cast<int>(errors.size()) + 1 == kMaxAsmErrors
                         ? "Too many errors: only the first " + std::to_string(kMaxAsmErrors - 1) + " are listed."
                         : text);
}

AssemblyResult Assemble(const AssemblyInput& input) {
    AssemblyWork w(input);
    w.progress(8);
    // The device's registers as symbols of their own: this run folds their
    // addresses and adds the source's symbols.
    w.symbols.assign(input.registers.begin(), input.registers.end());
    w.progress(16);
    LoadAsmSource(w, JoinAssemblerInput(w));
    w.progress(24);
    StripComments(w);
    w.progress(32);
    DropBlankRows(w);
    w.progress(40);
    CollectEquSymbols(w);
    w.progress(48);
    CompleteLoneLabels(w);
    w.progress(56);
    AssignLocations(w);
    w.progress(64);
    ExpandPagesel(w);
    w.progress(80);
    NormaliseRows(w);
    w.progress(88);
    EncodeInstructions(w);
    w.progress(96);
    BuildWordTable(w);
    w.progress(98);
    w.out.boardStream = BoardStream(w.out.words);

    // An entry such as "-0004" is an ORG address and takes no word; "2805" is one. The entries are
    // counted because the word table stops at its own limit.
    for (const std::string& e : w.entries)
        if (e.empty() || e[0] != '-') ++w.out.wordCount;
    if (w.out.wordCount > input.programWords)
        w.error("Program memory full ! " + std::to_string(w.out.wordCount) + " lines used (max: " +
                std::to_string(input.programWords) + ")");
    return std::move(w.out);
}

// Gives the count and the rule even without errors, unlike AssemblySummary.
std::vector<std::string> AssemblySummaryLines(const AssemblyResult& result) {
    std::vector<std::string> lines = {"Errors: " + std::to_string(result.errors.size()), std::string(85, '-')};
    lines.insert(lines.end(), result.errors.begin(), result.errors.end());
    return lines;
}

std::string AssemblySummary(const AssemblyResult& result) {
    if (result.errors.empty()) return {};
    std::string s;
    for (const std::string& line : AssemblySummaryLines(result)) s += line + "\r\n";
    return s;
}

std::vector<std::string> FormatWordTable(const AssemblyResult& result) {
    std::vector<std::string> rows;
    rows.reserve(result.words.size());
    for (const WordEntry& w : result.words) {
        // Four upper-case hexadecimal digits of the address's low 16 bits.
        const auto a = static_cast<unsigned>(w.Address) & 0xFFFF;
        // Four places for digits and a blank, filled from the right: address 0x1F with word 2805
        // gives "001F 2805".
        std::string& row = rows.emplace_back(5, ' ');
        for (int d = 0; d < 4; ++d) row[static_cast<size_t>(3 - d)] = "0123456789ABCDEF"[(a >> (4 * d)) & 0xF];
        row += w.Text;
    }
    return rows;
}

}  // namespace trell
