#include "core/expression_compiler.h"

#include "core/expression_pass.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

bool NumberFitsType(long long value, const std::string& type, bool negated) {
    if (type == "BYTE") return value >= 0 && value <= 255;
    if (type == "SBYTE") return value >= 0 && value <= (negated ? 128 : 127);
    if (type == "WORD") return value >= 0 && value <= 65535;
    if (type == "SWORD") return value >= 0 && value <= (negated ? 32768 : 32767);
    return true;
}

namespace {

const char* const kTypeMismatch = "Expression data types must be the same.";

bool Typed(const Workspace& ws) { return IsByteType(ws.ExprType) || IsWordType(ws.ExprType); }

// Whether the name is the low or high byte of a WORD or SWORD entry.
bool IsByteOf(const VarEntry& e, const std::string& name) {
    return EndsWith(e.Type, "WORD") && (e.Key + "_L" == name || e.Key + "_H" == name);
}

void OutOfRange(expr::Pass& p, const std::string& text) { p.report("Number out of range: " + text); }

// Fixes the type from a variable, or checks the variable against it.
void ApplyType(expr::Pass& p, const std::string& type) {
    Workspace& ws = p.ws;
    if (ws.ExprType == "START") {
        ws.ExprType = type;
        // Numbers read before this variable are checked against its type now.
        for (const expr::Pass::Pending& n : p.pending)
            if (n.tooLarge || !NumberFitsType(n.value, ws.ExprType, n.negated)) OutOfRange(p, n.text);
        p.pending.clear();
    } else if (ws.ExprType != type) {
        p.report(kTypeMismatch);
    }
}

// Row generators; each reads ExprType and emits nothing when it is none of the four.

void GenLoadVariable(Workspace& ws, const std::string& v) {
    if (IsByteType(ws.ExprType)) {
        EmitAsmLine(ws, "MOVF   " + v + ", W");
    } else if (IsWordType(ws.ExprType)) {
        EmitAsmLine(ws, "MOVF   " + v + "_L, W");
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        EmitAsmLine(ws, "MOVF   " + v + "_H, W");
        EmitAsmLine(ws, "MOVWF  AUX1_H");
    }
}

void GenLoadConstant(Workspace& ws, const std::string& c) {
    if (IsByteType(ws.ExprType)) {
        EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, c));
    } else if (IsWordType(ws.ExprType)) {
        EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, c));
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, c));
        EmitAsmLine(ws, "MOVWF  AUX1_H");
    }
}

void GenAddOrSubtract(Workspace& ws, const char* op8, const char* routine16) {
    if (IsByteType(ws.ExprType)) {
        EmitAsmLine(ws, std::string(op8) + "  " + expr::Temp(ws.TempDepth) + ", W");
        --ws.TempDepth;
    } else if (IsWordType(ws.ExprType)) {
        expr::PopPairAndCall(ws, routine16);
    }
}

void GenAdd(Workspace& ws) { GenAddOrSubtract(ws, "ADDWF", "ADD16"); }
void GenSubtract(Workspace& ws) { GenAddOrSubtract(ws, "SUBWF", "SUB16"); }

// Multiply and divide: one routine per type.
void GenMulDiv(Workspace& ws, bool multiply) {
    const std::string& t = ws.ExprType;
    const char* base = multiply ? "MUL" : "DIV";
    if (IsByteType(t)) {
        const std::string routine = std::string(base) + (t == "BYTE" ? "U8" : "S8");
        EmitAsmLine(ws, "MOVWF  AUX");
        EmitAsmLine(ws, "MOVF   " + expr::Temp(ws.TempDepth) + ", W");
        EmitAsmLine(ws, t == "BYTE" ? "MOVWF  AUX1_L" : "MOVWF  AUX2_L");
        expr::EmitCall(ws, routine);
        EmitAsmLine(ws, "MOVF   AUX, W");
        --ws.TempDepth;
    } else if (IsWordType(t)) {
        expr::PopPairAndCall(ws, std::string(base) + (t == "WORD" ? "U16" : "S16"));
    }
}

void GenNegate(expr::Pass& p) {
    Workspace& ws = p.ws;
    if (ws.ExprType == "SBYTE") {
        EmitAsmLine(ws, "SUBLW  0    ; -W->W");
    } else if (ws.ExprType == "SWORD") {
        expr::EmitCall(ws, "CSIGN16");
    } else if (ws.ExprType == "BYTE" || ws.ExprType == "WORD") {
        p.report("The minus operator can be used on SBYTE or SWORD data types only.");
    }
}

// ---- type pass ----

void ScanName(expr::Pass& p) {
    Workspace& ws = p.ws;
    GetName(ws, ScanCopy::PreScan);
    const std::string name = ws.Token;
    if (ws.LookAhead == "(") {
        // An array element is no operand here: it fixes nothing.
        p.match("(");
        p.match(ws.LookAhead);
        return;
    }
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        if (e.Key == name) ApplyType(p, e.Type);
        if (IsByteOf(e, name)) ApplyType(p, "BYTE");
    }
}

void ScanNumber(expr::Pass& p) {
    Workspace& ws = p.ws;
    GetNum(ws, ScanCopy::PreScan);
    if (ws.Token.empty()) {
        p.factorMissing = true;
        return;
    }
    const NumberValue n = ConvertNumber(ws.Token);
    if (ws.ExprType == "START") {
        p.pending.push_back({n.value, n.tooLarge, p.negated, n.text});
        p.numberBeforeType = true;
    } else if (n.tooLarge || !NumberFitsType(n.value, ws.ExprType, p.negated)) {
        OutOfRange(p, n.text);
    }
}

bool EnterParenthesis(expr::Pass& p) {
    if (p.depth >= expr::kMaxNesting) {
        p.report("Expression is nested too deeply.");
        p.abandoned = true;
        // Give up the rest of the text, so every loop above ends at once.
        p.ws.ExprPos = static_cast<int>(p.ws.ExprText.size()) + 1;
        p.ws.LookAhead.clear();
        return false;
    }
    ++p.depth;
    return true;
}

void ScanFactor(expr::Pass& p) {
    Workspace& ws = p.ws;
    if (p.abandoned) return;
    if (ws.LookAhead == "(") {
        if (!EnterParenthesis(p)) return;
        p.match("(");
        expr::ScanExpr(p);
        p.match(")");
        --p.depth;
    } else if (IsAlpha(ws.LookAhead)) {
        ScanName(p);
    } else {
        ScanNumber(p);
    }
}

void ScanTerm(expr::Pass& p, bool first) {
    Workspace& ws = p.ws;
    bool minus = false;
    if (first && IsAddop(ws.LookAhead)) {
        minus = ws.LookAhead == "-";
        p.match(ws.LookAhead);
    }
    p.negated = minus;
    ScanFactor(p);
    p.negated = false;
    while (!p.abandoned && IsMulop(ws.LookAhead)) {
        p.match(ws.LookAhead);
        ScanFactor(p);
    }
}

// ---- emitting pass ----

void CompileIdent(expr::Pass& p) {
    Workspace& ws = p.ws;
    GetName(ws, ScanCopy::Emitting);
    const std::string name = ws.Token;
    if (ws.LookAhead == "(") {
        p.match("(");
        p.match(")");
        p.report("Syntax error in expression.");
        return;
    }
    bool varFound = false;
    bool byteName = false;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        if (e.Key == name) varFound = true;
        if (IsByteOf(e, name)) {
            if (ws.ExprType == "START") ws.ExprType = "BYTE";
            else if (ws.ExprType != "BYTE") p.report(kTypeMismatch);
            byteName = true;
            break;
        }
    }
    if (!varFound && !byteName) {
        p.report("Variable name not defined.");
        return;
    }
    if (ws.ConditionMode && varFound) {
        // Each relation takes its type from its first variable.
        for (int i = 1; i <= ws.VarCount; ++i) {
            const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
            if (e.Key != name) continue;
            if (ws.ExprType == "START") ws.ExprType = e.Type;
            else if (ws.ExprType != e.Type) p.report(kTypeMismatch);
        }
    }
    GenLoadVariable(ws, name);
}

void CompileNumber(expr::Pass& p) {
    Workspace& ws = p.ws;
    GetNum(ws, ScanCopy::Emitting);
    if (ws.Token.empty()) return;
    const NumberValue n = ConvertNumber(ws.Token);
    if (!n.hasDigits) {
        // "$" or "%" without a digit would give a literal the assembler cannot read.
        p.report("Numerical value expected.");
        return;
    }
    if (ws.ConditionMode && Typed(ws) && (n.tooLarge || !NumberFitsType(n.value, ws.ExprType, p.negated)))
        OutOfRange(p, n.text);
    ws.Token = n.asmForm;
    GenLoadConstant(ws, ws.Token);
}

void CompileFactor(expr::Pass& p) {
    Workspace& ws = p.ws;
    if (p.abandoned) return;
    if (ws.LookAhead == "(") {
        if (!EnterParenthesis(p)) return;
        p.match("(");
        expr::CompileExpr(p);
        p.match(")");
        --p.depth;
    } else if (IsAlpha(ws.LookAhead)) {
        CompileIdent(p);
    } else {
        CompileNumber(p);
    }
}

void CompileSignedFactor(expr::Pass& p) {
    Workspace& ws = p.ws;
    const bool minus = ws.LookAhead == "-";
    if (IsAddop(ws.LookAhead)) p.match(ws.LookAhead);
    p.negated = minus;
    CompileFactor(p);
    p.negated = false;
    if (minus && !p.abandoned) GenNegate(p);
}

void CompileTerm(expr::Pass& p, bool first) {
    Workspace& ws = p.ws;
    if (first) CompileSignedFactor(p);
    else CompileFactor(p);
    while (!p.abandoned && IsMulop(ws.LookAhead)) {
        GenPush(ws);
        const bool multiply = ws.LookAhead == "*";
        p.match(multiply ? "*" : "/");
        CompileFactor(p);
        if (p.abandoned) return;
        GenMulDiv(ws, multiply);
    }
}

}  // namespace

namespace expr {

void Pass::report(const std::string& message) {
    if (!abandoned) ReportError(ws, message);
}

void Pass::match(const std::string& c) {
    if (abandoned) return;
    const std::string expected = c;  // c may be the look-ahead itself
    Match(ws, expected, copy);
}

std::string Temp(int n) { return "S" + std::to_string(n); }

void EmitCall(Workspace& ws, const std::string& routine) {
    EmitAsmLine(ws, "PAGESEL (" + routine + ")");
    EmitAsmLine(ws, "CALL   " + routine);
}

void PopPairAndCall(Workspace& ws, const std::string& routine) {
    EmitAsmLine(ws, "MOVF   " + Temp(ws.TempDepth) + ", W");
    EmitAsmLine(ws, "MOVWF  AUX2_H");
    --ws.TempDepth;
    EmitAsmLine(ws, "MOVF   " + Temp(ws.TempDepth) + ", W");
    EmitAsmLine(ws, "MOVWF  AUX2_L");
    --ws.TempDepth;
    EmitCall(ws, routine);
}

void ScanExpr(Pass& p) {
    Workspace& ws = p.ws;
    ScanTerm(p, true);
    while (!p.abandoned && IsAddop(ws.LookAhead)) {
        p.match(ws.LookAhead);
        ScanTerm(p, false);
    }
}

void CompileExpr(Pass& p) {
    Workspace& ws = p.ws;
    CompileTerm(p, true);
    while (!p.abandoned && IsAddop(ws.LookAhead)) {
        GenPush(ws);
        const bool add = ws.LookAhead == "+";
        p.match(add ? "+" : "-");
        CompileTerm(p, false);
        if (p.abandoned) return;
        if (add) GenAdd(ws);
        else GenSubtract(ws);
    }
}

}  // namespace expr

void ScanExpression(Workspace& ws) {
    expr::Pass p(ws, ScanCopy::PreScan);
    expr::ScanExpr(p);
    // Numbers still pending belong to a text without a variable: a constant,
    // which its statement checks against its target.
}

void CompileExpression(Workspace& ws) {
    expr::Pass p(ws, ScanCopy::Emitting);
    expr::CompileExpr(p);
    // Text the grammar does not take ("A ^ B", "A + B)") would otherwise be
    // dropped and the expression compiled without it.
    SkipWhite(ws);
    if (!p.abandoned && !ws.LineErrorFlag && !ws.LookAhead.empty()) ReportError(ws, "Incorrect expression.");
}

void GenPush(Workspace& ws) {
    if (IsByteType(ws.ExprType)) {
        ++ws.TempDepth;
        EmitAsmLine(ws, "MOVWF  " + expr::Temp(ws.TempDepth));
    } else if (IsWordType(ws.ExprType)) {
        ++ws.TempDepth;
        EmitAsmLine(ws, "MOVF   AUX1_L, W");
        EmitAsmLine(ws, "MOVWF  " + expr::Temp(ws.TempDepth));
        ++ws.TempDepth;
        EmitAsmLine(ws, "MOVF   AUX1_H, W");
        EmitAsmLine(ws, "MOVWF  " + expr::Temp(ws.TempDepth));
    }
}

}  // namespace trell
