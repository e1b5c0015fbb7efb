#pragma once
#include <string>

namespace trell {
struct Workspace;

// The arithmetic expression compiler. An expression has one type, fixed by a
// type pass that emits nothing (ScanExpression); the emitting pass
// (CompileExpression) then reads the same text again and leaves the value in
// W (BYTE, SBYTE) or in AUX1_H:AUX1_L (WORD, SWORD). Left operands wait in the
// one-byte temporaries S1, S2, ... counted by ws.TempDepth.
//
// Both passes read from the scanner's current look-ahead (StartScan in
// expression_scanner.h) and stop at the first character no rule takes.

// Type pass: sets ws.ExprType from the first variable when it is "START" and
// reports "Expression data types must be the same." and "Number out of range: "
// faults. A number read before the first variable is checked once the
// variable has fixed the type. ExprType stays "START" when the text names no
// declared variable.
void ScanExpression(Workspace& ws);

// Emitting pass with ws.ExprType fixed (in condition mode the first variable
// fixes it). Rows go through EmitAsmLine, faults through ReportError. Text
// left after the expression ("A ^ B") is "Incorrect expression." unless the
// pass reported a fault already.
void CompileExpression(Workspace& ws);

// Saves the current value (W, or AUX1_H:AUX1_L for a 16-bit type) in the next
// temporaries; nothing when ExprType is none of the four types.
void GenPush(Workspace& ws);

// Whether a number (a magnitude) fits the type: BYTE 0-255, SBYTE 0-127,
// WORD 0-65535, SWORD 0-32767; any value fits while the type is unknown.
// Directly after a minus sign SBYTE takes 128 and SWORD 32768 too (-128 and
// -32768 are values of the type).
bool NumberFitsType(long long value, const std::string& type, bool negated = false);

}  // namespace trell
