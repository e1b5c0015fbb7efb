#include "core/for_next.h"

#include <algorithm>

#include "core/listing.h"
#include "core/numbers.h"
#include "core/simple_statements.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

namespace {

// The loop variable or a variable bound: a declared name, or one byte (_H or
// _L) of a WORD or SWORD variable, which is a BYTE.
struct ForOperand {
    bool found = false;
    std::string type;
};

ForOperand FindForVariable(const Workspace& ws, const std::string& name) {
    const std::string key = UpperCase(name);
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[i];
        if (key == e.Key) return {true, e.Type};
        if (EndsWith(e.Type, "WORD") && (key == e.Key + "_H" || key == e.Key + "_L")) return {true, "BYTE"};
    }
    return {};
}

struct Bound {
    bool isNumber = false;
    long long number = 0;
    ForOperand variable;
};

// Classifies one bound and rewrites a number into its assembly form. False
// when the check has to stop.
bool CheckBound(Workspace& ws, std::string& text, Bound& b) {
    if (text.empty()) {
        // "FOR I = TO 10": there is no value to load.
        ReportError(ws, kIncorrectForParameters);
        return false;
    }
    const OperandNumber n = ReadOperandNumber(text);
    if (!n.fault.empty()) {
        ReportError(ws, n.fault);
        return false;
    }
    if (n.isNumber) {
        b.isNumber = true;
        b.number = n.value;
        text = n.literal;
        return true;
    }
    if (text.find_first_not_of("0123456789-") == std::string::npos) {
        // Digits and minus signs: only an optionally negative integer gives a
        // literal the assembler reads as the value checked here ("1-2" or
        // "-" would load something else).
        const bool negative = text[0] == '-';
        const OperandNumber digits = ReadOperandNumber(negative ? text.substr(1) : text);
        if (!digits.isNumber) {
            ReportError(ws, kIncorrectForParameters);
            return false;
        }
        b.isNumber = true;
        b.number = negative ? -digits.value : digits.value;
        return true;
    }
    b.variable = FindForVariable(ws, text);
    if (!b.variable.found) ReportError(ws, "Variable name not defined.");
    return true;
}

bool InTypeRange(const std::string& type, long long v) {
    if (type == "BYTE") return v >= 0 && v <= 255;
    if (type == "SBYTE") return v >= -128 && v <= 127;
    if (type == "WORD") return v >= 0 && v <= 65535;
    if (type == "SWORD") return v >= -32768 && v <= 32767;
    return true;
}

void CheckRange(Workspace& ws, long long value) {
    if (!InTypeRange(ws.ExprType, value)) ReportError(ws, "Variable out of range.");
}

}  // namespace

ForTextParts SplitFor(const std::string& text) {
    ForTextParts p;
    const std::string s = Squeeze(text);
    const std::string upper = UpperCase(s);
    const size_t eq = s.find('=');
    if (eq == std::string::npos || upper.find("TO") == std::string::npos || s.size() <= 5) return p;
    p.ok = true;
    p.variable = s.substr(0, eq);
    const size_t to = upper.find("TO", eq + 1);
    if (to != std::string::npos) {
        p.start = s.substr(eq + 1, to - eq - 1);
        p.end = s.substr(to + 2);
    }
    return p;
}

std::string ForStepFault(const Workspace& ws, std::string_view typed) {
    std::string text(typed);
    std::replace(text.begin(), text.end(), '\t', ' ');
    text = Trim(text);
    const std::string upper = UpperCase(text);
    const size_t eq = upper.find('=');
    const size_t to = eq == std::string::npos ? eq : upper.find("TO", eq + 1);
    if (to == std::string::npos) return "";
    const size_t end = upper.find_first_not_of(' ', to + 2);
    for (size_t step = upper.find(" STEP", to + 2); step != std::string::npos; step = upper.find(" STEP", step + 1)) {
        if (end >= step) continue;  // STEP is the end value itself
        const ForTextParts p = SplitFor(text);
        if (p.ok && FindForVariable(ws, p.end).found) return "";
        return "FOR has no STEP: " + text;
    }
    return "";
}

void SplitForText(Workspace& ws, const std::string& text) {
    const ForTextParts p = SplitFor(text);
    ws.ForVariable = p.variable;
    ws.ForStart = p.start;
    ws.ForEnd = p.end;
    if (!p.ok) ws.LineErrorFlag = true;
}

bool CheckForParameters(Workspace& ws) {
    ws.ForStartIsNumber = false;
    ws.ForEndIsNumber = false;
    ws.ForStartNumber = 0;
    ws.ForEndNumber = 0;
    const ForOperand loop = FindForVariable(ws, ws.ForVariable);
    ws.ExprType = loop.type;
    if (!loop.found) ReportError(ws, "Variable name not defined.");

    Bound start, end;
    if (!CheckBound(ws, ws.ForStart, start)) return false;
    ws.ForStartIsNumber = start.isNumber;
    ws.ForStartNumber = start.number;
    if (!CheckBound(ws, ws.ForEnd, end)) return false;
    ws.ForEndIsNumber = end.isNumber;
    ws.ForEndNumber = end.number;

    const char* const kMixed = "Data types must be the same in the FOR block.";
    if (loop.found && start.variable.found && start.variable.type != loop.type) ReportError(ws, kMixed);
    if (loop.found && end.variable.found && end.variable.type != loop.type) ReportError(ws, kMixed);
    if (start.isNumber && end.isNumber && start.number > end.number) ReportError(ws, kIncorrectForParameters);
    ws.ExprType = loop.type;
    return true;
}

void GenForStart(Workspace& ws) {
    const std::string& v = ws.ForVariable;
    const std::string& s = ws.ForStart;
    const std::string& type = ws.ExprType;
    if (IsByteType(type)) {
        if (!ws.ForStartIsNumber) EmitAsmLine(ws, "MOVF   " + s + ", W");
        else if (type == "BYTE") EmitAsmLine(ws, "MOVLW  " + s);
        else EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, s));
        EmitAsmLine(ws, "MOVWF  " + v);
    } else if (IsWordType(type)) {
        if (ws.ForStartIsNumber) {
            EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, s));
            EmitAsmLine(ws, "MOVWF  " + v + "_L");
            EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, s));
            EmitAsmLine(ws, "MOVWF  " + v + "_H");
        } else {
            EmitAsmLine(ws, "MOVF   " + s + "_L, W");
            EmitAsmLine(ws, "MOVWF  " + v + "_L");
            EmitAsmLine(ws, "MOVF   " + s + "_H, W");
            EmitAsmLine(ws, "MOVWF  " + v + "_H");
        }
    }
    EmitAsmLine(ws, "AUXLab" + std::to_string(ws.CurrentLabel));
    if (ws.ForStartIsNumber) CheckRange(ws, ws.ForStartNumber);
}

void GenNextCode(Workspace& ws, const std::string& n) {
    const std::string& v = ws.ForVariable;
    const std::string& e = ws.ForEnd;
    const std::string& type = ws.ExprType;
    if (IsByteType(type)) {
        EmitAsmLine(ws, "PAGESEL (NEXTLab" + n + ")");
        if (!ws.ForEndIsNumber) EmitAsmLine(ws, "MOVF   " + e + ", W");
        else if (type == "BYTE") EmitAsmLine(ws, "MOVLW  " + e);
        else EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, e));
        EmitAsmLine(ws, "SUBWF  " + v + ", W");
        EmitAsmLine(ws, "BTFSC  STATUS, Z");
        EmitAsmLine(ws, "GOTO   NEXTLab" + n);
        if (ws.ForEndIsNumber) CheckRange(ws, ws.ForEndNumber);
        EmitAsmLine(ws, "INCF   " + v + ", F");
    } else if (IsWordType(type)) {
        EmitAsmLine(ws, "MOVF   " + v + "_L, W");
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        EmitAsmLine(ws, "MOVF   " + v + "_H, W");
        EmitAsmLine(ws, "MOVWF  AUX1_H");
        if (ws.ForEndIsNumber) {
            EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, e));
            EmitAsmLine(ws, "MOVWF  AUX2_L");
            EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, e));
            EmitAsmLine(ws, "MOVWF  AUX2_H");
        } else {
            EmitAsmLine(ws, "MOVF   " + e + "_L, W");
            EmitAsmLine(ws, "MOVWF  AUX2_L");
            EmitAsmLine(ws, "MOVF   " + e + "_H, W");
            EmitAsmLine(ws, "MOVWF  AUX2_H");
        }
        EmitAsmLine(ws, "PAGESEL (EQU16)");
        EmitAsmLine(ws, "CALL   EQU16");
        EmitAsmLine(ws, "PAGESEL (NEXTLab" + n + ")");
        EmitAsmLine(ws, "BTFSC  AUX, 0");
        EmitAsmLine(ws, "GOTO   NEXTLab" + n);
        if (ws.ForEndIsNumber) CheckRange(ws, ws.ForEndNumber);
        EmitAsmLine(ws, "MOVLW  1");
        EmitAsmLine(ws, "ADDWF  " + v + "_L, F");
        EmitAsmLine(ws, "BTFSC  STATUS, C");
        EmitAsmLine(ws, "INCF   " + v + "_H, F");
    }
    EmitAsmLine(ws, "PAGESEL (AUXLab" + n + ")");
    EmitAsmLine(ws, "GOTO   AUXLab" + n);
    EmitAsmLine(ws, "NEXTLab" + n);
}

// ---- NEXT ----

std::unique_ptr<StatementForm> NextStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

bool NextStatement::prepare(Workspace& ws, StatementForm&) const { return OperandlessTargetValid(ws); }

LineRecord NextStatement::record(const Workspace& ws, const StatementForm&) const {
    LineRecord r;
    r.kind = "Next";
    r.text = "NEXT ";
    r.level = ClosingLevel(ws, ws.CurrentLine, {"For"});
    return r;
}

void NextStatement::generate(Workspace& ws, StatementForm&) const {
    if (ws.IncludeMode) {
        // An included file records no lines: the innermost open loop of the
        // file is this NEXT's FOR. With none open, nothing happens.
        for (int d = ws.ForDepth; d >= 1; --d) {
            ForFrame& f = ws.ForStack[d];
            if (f.State != "OTVOREN") continue;
            ws.ForVariable = f.Variable;
            ws.ForStart = f.StartValue;
            ws.ForEnd = f.EndValue;
            if (CheckForParameters(ws)) GenNextCode(ws, std::to_string(f.LabelNo));
            f.State = "ZATVOREN";
            return;
        }
        return;
    }
    const int level = ws.ProgramLines[ws.CurrentLine].Level;
    for (int i = ws.CurrentLine; i >= 1; --i) {
        const ProgramLine& l = ws.ProgramLines[i];
        if (l.Kind != "For" || l.Level != level) continue;
        // A FOR refused for its STEP keeps its text as typed: the NEXT says
        // the same rather than what the operands read without it give.
        std::string typed = Trim(WithoutErrorMarks(l.Text));
        if (UpperCase(typed.substr(0, 3)) == "FOR") typed.erase(0, 3);
        if (const std::string fault = ForStepFault(ws, typed); !fault.empty()) return ReportError(ws, fault);
        // The FOR's operands are checked again: a fault in them shows on
        // both lines.
        ws.ForVariable = l.Op1;
        ws.ForStart = l.Op2;
        ws.ForEnd = l.Op3;
        if (CheckForParameters(ws)) GenNextCode(ws, l.Op4);
        return;
    }
    ReportError(ws, "Error in FOR..NEXT block.");
}

void AddNextStatement(Workspace& ws) {
    NextStatement st;
    EmptyForm form;
    st.ok(ws, form);
}

StatementDescriptions ForNextDescriptions() {
    return {
        {.statement = std::make_shared<NextStatement>(), .keywords = {"NEXT"}, .helpKey = "Next",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 4, "mnuNext", "Next", PanelShape::Procedure},
         .button = PanelButtonEntry{"cmdNext", "Next", 4, 1, 1},
         .quickKeys = {"NEXT"}},
    };
}

}  // namespace trell
