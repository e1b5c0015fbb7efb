#pragma once
#include <string>
#include <vector>

#include "assembler/assembler.h"

namespace trell {

// The state of one run of the assembler, which its passes read and write in
// turn; the result grows as they go.
struct AssemblyWork {
    explicit AssemblyWork(const AssemblyInput& input) : in(input) {}

    const AssemblyInput& in;
    // The source rows the passes work on.
    std::vector<std::string> rows;
    // The device's registers, then the symbols of the source's EQU rows.
    std::vector<RegisterEntry> symbols;
    // ORG marks ("-" and four digits) and words (four digits), with the row each came from.
    std::vector<std::string> entries;
    std::vector<std::string> entrySources;
    AssemblyResult out;

    // Adds a fault; a full list keeps its last place for a note that more were found.
    void error(const std::string& text);
    void progress(int percent) const {
        if (in.progress) in.progress(percent);
    }
};

}  // namespace trell
