#pragma once
#include <string>

namespace trell {
struct Workspace;

// The condition compiler of the IF statement. A condition is relations between
// two expressions ("=", "<>" or "><", ">", "<", ">=" or "=>", "<=" or "=<"),
// optionally negated by "!", joined by "&" (and), then "|" (or) and "~"
// (exclusive or). Each relation has its own type, fixed by its first variable.
// The rows leave the truth value (1 or 0) in AUX and W and end with the jump
// to ENDIFLab<CurrentLabel> when it is false.

// Type pass over the whole condition from the current look-ahead; emits
// nothing. Besides the expression faults it reports once for every relation
// that cannot be compiled soundly: "Variable has not been declared." for one
// without a declared variable, "Incorrect expression." for one where a number
// comes before the relation's first variable, one without a relational
// operator and one with a missing operand (an empty one included). It leaves ExprType at the last
// relation's type.
void ScanCondition(Workspace& ws);

// Emitting pass over the whole condition from the current look-ahead, ending
// with "PAGESEL (ENDIFLab<n>)", "BTFSS  AUX, 0", "GOTO   ENDIFLab<n>".
void CompileCondition(Workspace& ws);

// The IF statement's compilation of its condition text: the type pass with
// ConditionMode set and, when the statement has no fault by then, the
// emitting pass with TempDepth 0. ConditionMode is clear afterwards. Faults
// set LineErrorFlag (the statement frame then marks the line); a fault set
// before the call is kept and stops the emitting pass.
void CompileIfCondition(Workspace& ws, const std::string& condition);

}  // namespace trell
