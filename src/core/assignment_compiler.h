#pragma once
#include <string>

namespace trell {
struct Workspace;

// The assignment compiler: "<target> = <right side>" where the target is a
// variable, one byte of a word variable (X_H, X_L) or an array element, and
// the right side is a number, an expression, an array element, a variable
// plus or minus one, or one bitwise operation. Rows go through EmitAsmLine,
// faults through ReportError. The state of the assignment being compiled
// lives in the workspace (AssignTarget, AssignSource, AssignTargetType, the
// Array* values), overwritten by every assignment.

// Drops every blank and cuts the text at its first "=" into AssignTarget and
// AssignSource. A text without "=" or shorter than three characters is
// malformed: both stay "", LineErrorFlag is set and the result is false.
bool SplitAssignment(Workspace& ws, const std::string& text);

// Whether the name (any case) is a declared variable: a VarTable key, or the
// _H or _L byte of a WORD or SWORD entry.
bool IsDeclaredVariable(const Workspace& ws, const std::string& name);
// The name's type by that rule ("BYTE" for the byte of a word), the last
// matching entry winning; "" when the name is not declared.
std::string VariableType(const Workspace& ws, const std::string& name);
// AssignTargetType := the type of AssignTarget; unchanged when undeclared.
void GetTargetType(Workspace& ws);

// A right side that is a single number, stored into the target.
void StoreConstant(Workspace& ws);
// The value the right side's code left in W (8-bit) or AUX1_H:AUX1_L
// (16-bit) stored into the target, widening BYTE to WORD and SBYTE to SWORD.
void StoreResult(Workspace& ws);

// A declared variable followed by "+1" or "-1" as increment or decrement
// rows; sets IncDecEmitted when it produced the code. Reports nothing.
void OptimizeIncDec(Workspace& ws);

// A right side holding "&", "|", "~" or "!": one AND, OR, XOR or complement
// of numbers and declared variables, stored into a plain target. Returns
// true when the right side was such a form: the assignment is then complete,
// whether the rows were emitted (BitwiseEmitted) or a fault was reported.
bool EmitBitwiseOp(Workspace& ws);

// Whether the text is an element NAME(index) of a declared array, the index a
// number 0 to 255 or a BYTE or SBYTE variable. ScanArraySource sets
// ArraySourceFound and, for an element, its name, index and ExprType;
// ScanArrayTarget sets ArrayTargetFound, its name, index and AssignTargetType.
bool ScanArraySource(Workspace& ws, const std::string& text);
bool ScanArrayTarget(Workspace& ws, const std::string& text);
// Reads the right side's element into W or AUX1_H:AUX1_L.
void EmitArrayRead(Workspace& ws);

// Compiles the split assignment (AssignTarget, AssignSource) in its fixed
// order: increment or decrement shortcut, bitwise form, then array element,
// expression or constant.
void CompileAssignment(Workspace& ws);

// What the assignment statement generates for its text: the split, its
// message "Incorrect expression in basic line <n>" when malformed, else the
// compiled assignment.
void GenerateAssignment(Workspace& ws, const std::string& text);

}  // namespace trell
