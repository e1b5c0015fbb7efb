#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One FOR loop of the include file being compiled: what its NEXT needs,
// since an included file records no lines to search.
struct ForFrame {
    std::string Variable;
    std::string StartValue;
    std::string EndValue;
    int LabelNo = 0;
    std::string State;  // "OTVOREN" while open, "ZATVOREN" once its NEXT was compiled
};

// One IF block of the include file being compiled.
struct IfFrame {
    int LabelNo = 0;
    std::string State;  // "OTVOREN" while open, "ZATVOREN" once its END IF was compiled
    bool HasElse = false;
};

// One procedure of the program or of an include file.
struct ProcEntry {
    std::string Definition;
    std::string Name;
    int ParamCount = 0;
    std::array<std::string, kMaxProcParams + 1> ParamNames{};
    std::array<std::string, kMaxProcParams + 1> ParamTypes{};
    std::string Scope;  // "INTERNAL" or "EXTERNAL"
    bool operator==(const ProcEntry&) const = default;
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
    // The FOR loop being checked: its parts as split (numbers rewritten into
    // their assembly form by the check) and the values of number bounds.
    std::string ForVariable, ForStart, ForEnd;
    bool ForStartIsNumber = false;
    bool ForEndIsNumber = false;
    long long ForStartNumber = 0;
    long long ForEndNumber = 0;

    // Block stacks of the include file being compiled (frames 1..depth;
    // frames are closed, never removed).
    std::vector<ForFrame> ForStack = std::vector<ForFrame>(kMaxBlockFrames + 1);
    std::vector<IfFrame> IfStack = std::vector<IfFrame>(kMaxBlockFrames + 1);
    int ForDepth = 0;
    int IfDepth = 0;

    std::string IncludedProcName;
    // The procedure whose PROC was compiled last without fault.
    std::string OpenProcName;
    std::vector<ProcEntry> ProcTable = std::vector<ProcEntry>(kMaxProcs + 1);
    int ProcCount = 0;
    std::vector<std::string> UsedProcSignatures = std::vector<std::string>(kMaxProcs + 1);
    int UsedProcCount = 0;
};

}  // namespace trell
