#pragma once
// The state of one pass of the expression compiler, shared with the condition
// compiler, which runs several expressions in one pass. Not for other callers.
#include <string>
#include <vector>

#include "core/expression_scanner.h"

namespace trell {
struct Workspace;

namespace expr {

// Deeper nesting of parentheses is refused: the descent is recursive, and a
// garbled line must not exhaust the stack.
inline constexpr int kMaxNesting = 100;

struct Pass {
    Pass(Workspace& w, ScanCopy c) : ws(w), copy(c) {}
    Workspace& ws;
    ScanCopy copy;
    int depth = 0;
    // Set when the text was given up (too deep); nothing more is reported.
    bool abandoned = false;

    // Type pass: numbers read before a variable fixed the type, checked when it does.
    struct Pending {
        long long value;
        bool tooLarge;
        bool negated;
        std::string text;
    };
    std::vector<Pending> pending;
    // Set while the factor being read directly follows a minus sign.
    bool negated = false;
    // Type pass, per relation of a condition.
    bool numberBeforeType = false;
    bool factorMissing = false;

    void report(const std::string& message);
    void match(const std::string& c);
};

void ScanExpr(Pass& p);
void CompileExpr(Pass& p);

// The 16-bit operand pair S(n-1):S(n) into AUX2_L:AUX2_H, then the routine.
void PopPairAndCall(Workspace& ws, const std::string& routine);
void EmitCall(Workspace& ws, const std::string& routine);
std::string Temp(int n);

}  // namespace expr
}  // namespace trell
