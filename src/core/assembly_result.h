#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trell {

// One label of the assembler's source: where it points in program memory.
struct LabelEntry {
    std::string Name;  // as written in its row
    int Offset = 0;    // location within the page, 0..2047
    int Page = 0;      // program-memory page, 0..3
};

// One assembled program word with its address and the row it came from.
struct WordEntry {
    std::string Text;  // four hexadecimal digits
    int Address = 0;
    std::string Source;
};

// What one run of the assembler (`Assemble`, src/assembler) gave. The
// workspace keeps the last one for the programming window and the boot
// loader, which sit beside the assembler and read only its result.
struct AssemblyResult {
    // Every fault in the order the passes found it; a full list ends with a
    // note that more were found.
    std::vector<std::string> errors;
    std::vector<WordEntry> words;    // in source order, each with its address
    std::vector<LabelEntry> labels;  // in source order; the first of a name counts
    // The bytes for the board's boot loader: records of the words, then ':'.
    std::vector<std::uint8_t> boardStream;
    // Program words the source takes, ORG marks aside; counted before the word
    // table's limit, so it may exceed words.size().
    int wordCount = 0;
};

}  // namespace trell
