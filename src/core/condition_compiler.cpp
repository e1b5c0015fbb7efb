#include "core/condition_compiler.h"

#include "core/expression_compiler.h"
#include "core/expression_pass.h"
#include "core/expression_scanner.h"
#include "core/listing.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

namespace {

enum class Relation { None, Equal, NotEqual, Greater, Less, GreaterOrEqual, LessOrEqual };

struct RelationalOperator {
    Relation relation = Relation::None;
    int length = 0;
};

// The operator at the look-ahead, with the character after it taken from the text.
RelationalOperator PeekRelation(const Workspace& ws) {
    const std::string& c = ws.LookAhead;
    const size_t next = static_cast<size_t>(ws.ExprPos);  // 0-based index of position ExprPos + 1
    const char d = next < ws.ExprText.size() ? ws.ExprText[next] : '\0';
    if (c == "=") {
        if (d == '>') return {Relation::GreaterOrEqual, 2};
        if (d == '<') return {Relation::LessOrEqual, 2};
        return {Relation::Equal, 1};
    }
    if (c == "<") {
        if (d == '>') return {Relation::NotEqual, 2};
        if (d == '=') return {Relation::LessOrEqual, 2};
        return {Relation::Less, 1};
    }
    if (c == ">") {
        if (d == '<') return {Relation::NotEqual, 2};
        if (d == '=') return {Relation::GreaterOrEqual, 2};
        return {Relation::Greater, 1};
    }
    return {};
}

void SkipRelation(Workspace& ws, const RelationalOperator& op) {
    for (int i = 0; i < op.length; ++i) GetChar(ws);
    SkipWhite(ws);
}

// Keeps ConditionMode set for one pass and restores it afterwards.
struct ConditionModeScope {
    explicit ConditionModeScope(Workspace& w) : ws(w), saved(w.ConditionMode) { ws.ConditionMode = true; }
    ~ConditionModeScope() { ws.ConditionMode = saved; }
    Workspace& ws;
    bool saved;
};

const char* const kNoVariable = "Variable has not been declared.";
const char* const kMalformedRelation = "Incorrect expression.";

// ---- type pass ----

void ScanRelation(expr::Pass& p) {
    Workspace& ws = p.ws;
    ws.ExprType = "START";
    p.pending.clear();
    p.numberBeforeType = false;
    p.factorMissing = false;
    expr::ScanExpr(p);
    const RelationalOperator op = PeekRelation(ws);
    if (op.relation != Relation::None) {
        SkipRelation(ws, op);
        expr::ScanExpr(p);
    }
    // The rows of such a relation would compare with a temporary or read an
    // AUX that nothing wrote, so the whole line is refused instead. A relation
    // that names a variable is refused as malformed ("A == 1", "A != 1").
    if (ws.ExprType == "START" && !p.factorMissing)
        p.report(kNoVariable);
    else if (ws.ExprType == "START" || op.relation == Relation::None || p.numberBeforeType || p.factorMissing)
        p.report(kMalformedRelation);
}

void ScanNotFactor(expr::Pass& p) {
    if (p.ws.LookAhead == "!") p.match("!");
    ScanRelation(p);
}

void ScanAndTerm(expr::Pass& p) {
    ScanNotFactor(p);
    while (!p.abandoned && p.ws.LookAhead == "&") {
        p.match("&");
        ScanNotFactor(p);
    }
}

// ---- emitting pass ----

struct Comparison {
    std::string routine;
    bool invert;
};

Comparison ComparisonFor(Relation r, const std::string& type) {
    const bool wide = IsWordType(type);
    const bool isSigned = type == "SBYTE" || type == "SWORD";
    const std::string width = wide ? "16" : "8";
    const std::string sign = isSigned ? "S" : "U";
    switch (r) {
    case Relation::Equal: return {"EQU" + width, false};
    case Relation::NotEqual: return {"EQU" + width, true};
    case Relation::Greater: return {"GRE" + sign + width, false};
    case Relation::Less: return {"LES" + sign + width, false};
    case Relation::GreaterOrEqual: return {"LES" + sign + width, true};
    case Relation::LessOrEqual: return {"GRE" + sign + width, true};
    case Relation::None: break;
    }
    return {"", false};
}

void GenInvert(Workspace& ws) {
    EmitAsmLine(ws, "MOVLW  1");
    EmitAsmLine(ws, "XORWF  AUX, F");
}

void GenCompare(Workspace& ws, Relation r) {
    const Comparison c = ComparisonFor(r, ws.ExprType);
    if (IsByteType(ws.ExprType)) {
        EmitAsmLine(ws, "MOVWF  AUX");
        EmitAsmLine(ws, "MOVF   " + expr::Temp(ws.TempDepth) + ", W");
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        expr::EmitCall(ws, c.routine);
        if (c.invert) GenInvert(ws);
        EmitAsmLine(ws, "MOVF   AUX, W");
        --ws.TempDepth;
    } else if (IsWordType(ws.ExprType)) {
        expr::PopPairAndCall(ws, c.routine);
        if (c.invert) GenInvert(ws);
        EmitAsmLine(ws, "MOVF   AUX, W");
    }
}

// And, or, exclusive or of the saved truth value with AUX.
void GenLogical(Workspace& ws, const char* instruction) {
    if (!IsByteType(ws.ExprType) && !IsWordType(ws.ExprType)) return;
    EmitAsmLine(ws, "MOVF   " + expr::Temp(ws.TempDepth) + ", W");
    EmitAsmLine(ws, std::string(instruction) + "  AUX, F");
    --ws.TempDepth;
    EmitAsmLine(ws, "MOVF   AUX, W");
}

void GenNot(Workspace& ws) {
    if (!IsByteType(ws.ExprType) && !IsWordType(ws.ExprType)) return;
    GenInvert(ws);
    EmitAsmLine(ws, "MOVF   AUX, W");
}

// The truth value so far waits as one byte while the next operand is compiled.
void PushTruthValue(Workspace& ws) {
    const std::string type = ws.ExprType;
    ws.ExprType = "BYTE";
    GenPush(ws);
    ws.ExprType = type;
}

void GenEndIfBranch(Workspace& ws) {
    const std::string n = std::to_string(ws.CurrentLabel);
    EmitAsmLine(ws, "PAGESEL (ENDIFLab" + n + ")");
    EmitAsmLine(ws, "BTFSS  AUX, 0");
    EmitAsmLine(ws, "GOTO   ENDIFLab" + n);
}

void CompileRelation(expr::Pass& p) {
    Workspace& ws = p.ws;
    ws.ExprType = "START";
    expr::CompileExpr(p);
    const RelationalOperator op = PeekRelation(ws);
    if (op.relation == Relation::None || p.abandoned) return;
    GenPush(ws);
    SkipRelation(ws, op);
    expr::CompileExpr(p);
    if (!p.abandoned) GenCompare(ws, op.relation);
}

void CompileNotFactor(expr::Pass& p) {
    if (p.ws.LookAhead == "!") {
        p.match("!");
        CompileRelation(p);
        GenNot(p.ws);
    } else {
        CompileRelation(p);
    }
}

void CompileAndTerm(expr::Pass& p) {
    Workspace& ws = p.ws;
    CompileNotFactor(p);
    while (!p.abandoned && ws.LookAhead == "&") {
        PushTruthValue(ws);
        p.match("&");
        CompileNotFactor(p);
        GenLogical(ws, "ANDWF");
    }
}

}  // namespace

void ScanCondition(Workspace& ws) {
    ConditionModeScope mode(ws);
    expr::Pass p(ws, ScanCopy::PreScan);
    ScanAndTerm(p);
    while (!p.abandoned && (ws.LookAhead == "|" || ws.LookAhead == "~")) {
        p.match(ws.LookAhead);
        ScanAndTerm(p);
    }
}

void CompileCondition(Workspace& ws) {
    ConditionModeScope mode(ws);
    expr::Pass p(ws, ScanCopy::Emitting);
    CompileAndTerm(p);
    while (!p.abandoned && (ws.LookAhead == "|" || ws.LookAhead == "~")) {
        const bool isOr = ws.LookAhead == "|";
        PushTruthValue(ws);
        p.match(isOr ? "|" : "~");
        CompileAndTerm(p);
        GenLogical(ws, isOr ? "IORWF" : "XORWF");
    }
    // Text the grammar does not take (such as "A=1 AND B=2") would otherwise
    // be dropped and the condition compiled without it.
    SkipWhite(ws);
    if (!ws.LineErrorFlag && !ws.LookAhead.empty()) ReportError(ws, "Incorrect expression.");
    GenEndIfBranch(ws);
}

void CompileIfCondition(Workspace& ws, const std::string& condition) {
    // A fault reported before (a loader's) is kept; this pass's faults are told apart.
    const bool faultBefore = ws.LineErrorFlag;
    ws.LineErrorFlag = false;
    ws.ConditionMode = true;
    StartScan(ws, condition);
    ws.ExprType = "START";
    ScanCondition(ws);
    const bool faulty = ws.LineErrorFlag || faultBefore;
    if (!faulty) {
        StartScan(ws, condition);
        ws.TempDepth = 0;
        ws.ConditionMode = true;
        CompileCondition(ws);
    }
    ws.ConditionMode = false;
    ws.LineErrorFlag = ws.LineErrorFlag || faultBefore;
}

}  // namespace trell
