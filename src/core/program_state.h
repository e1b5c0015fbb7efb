#pragma once
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One BASIC line of the program.
struct ProgramLine {
    std::string Kind;   // internal statement name ("Exp", "For", ...)
    int Level = 0;      // nesting level, 0 outermost
    std::string Text;   // display text, also the line's form in project files
    std::string Op1, Op2, Op3;
    std::string Op4;    // own label number as decimal text, or a PROC's name
    bool operator==(const ProgramLine&) const = default;
};

// The program lines and the counters that number lines and labels.
struct ProgramState {
    // Element 0 is the empty line before line 1; lines 1..LineCount are the program.
    std::vector<ProgramLine> ProgramLines = std::vector<ProgramLine>(kMaxProgramLines + 1);
    int LineCount = 0;
    int CurrentLine = 0;
    int SelectedLine = 0;
    int DeletedLine = 0;
    int LabelCounter = 0;
    int CurrentLabel = 0;
};

}  // namespace trell
