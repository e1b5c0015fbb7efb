#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One FOR or IF block of the include file being compiled.
struct BlockFrame {
    std::string State;   // "OTVOREN" (open) or "ZATVOREN" (closed)
    int Label = 0;       // the label number the block took
    bool HasElse = false;
    std::string Variable;  // FOR frames: the loop variable and bounds
    std::string Start;
    std::string End;
};

// One procedure of the program or of an include file.
struct ProcEntry {
    std::string Definition;
    std::string Name;
    int ParamCount = 0;
    std::array<std::string, kMaxProcParams + 1> ParamNames{};
    std::array<std::string, kMaxProcParams + 1> ParamTypes{};
    std::string Scope;  // "INTERNAL" or "EXTERNAL"
};

// Values shared between the statements and the expression, condition,
// assignment and loop compilers while one statement is generated.
struct CompilerState {
    int TempDepth = 0;
    int MaxTemp = 0;
    std::string ExprType = "START";
    std::string ExprText;
    int ExprPos = 0;
    // The scanner's look-ahead character (upper-cased, "" past the end) and
    // the last name or number it read.
    std::string LookAhead;
    std::string Token;
    std::string AssignTarget;
    std::string AssignSource;
    std::string AssignTargetType;
    bool IncDecEmitted = false;
    bool BitwiseEmitted = false;
    // The array element of an assignment's right side and of its target.
    bool ArraySourceFound = false;
    std::string ArraySourceName, ArraySourceIndex;
    bool ArrayTargetFound = false;
    std::string ArrayTargetName, ArrayTargetIndex;
    std::string ForVariable, ForStart, ForEnd;

    // Block stacks of the include file being compiled (frames 1..depth).
    std::vector<BlockFrame> ForStack = std::vector<BlockFrame>(kMaxBlockFrames + 1);
    std::vector<BlockFrame> IfStack = std::vector<BlockFrame>(kMaxBlockFrames + 1);
    int ForDepth = 0;
    int IfDepth = 0;

    std::string IncludedProcName;
    std::vector<ProcEntry> ProcTable = std::vector<ProcEntry>(kMaxProcs + 1);
    int ProcCount = 0;
    std::vector<std::string> UsedProcSignatures = std::vector<std::string>(kMaxProcs + 1);
    int UsedProcCount = 0;
};

}  // namespace trell
