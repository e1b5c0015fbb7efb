#include "core/assignment_compiler.h"

#include <vector>

#include "core/expression_compiler.h"
#include "core/expression_scanner.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

namespace {

using Rows = std::vector<std::string>;

const char* const kNotDefined = "Variable name not defined.";
const char* const kIncorrectExpression = "Incorrect expression.";
const char* const kOutOfRangeVariable = "Variable out of range.";

// Only blanks go: a tab or any other character stays part of the text.
std::string DropBlanks(const std::string& text) {
    std::string r;
    r.reserve(text.size());
    for (char c : text)
        if (c != ' ') r += c;
    return r;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool AllOf(const std::string& text, size_t from, const char* set) {
    for (size_t i = from; i < text.size(); ++i) {
        bool found = false;
        for (const char* p = set; *p; ++p)
            if (text[i] == *p) found = true;
        if (!found) return false;
    }
    return true;
}

void EmitRows(Workspace& ws, const Rows& rows) {
    for (const std::string& r : rows) EmitAsmLine(ws, r);
}

// A number of a constant right side or of a bitwise operand.
struct Number {
    long long value = 0;
    bool huge = false;       // beyond what any field holds
    std::string rowForm;     // as it goes into the rows
    std::string valueText;   // the value in decimal, for messages
};

Number FromToken(const std::string& token, bool negative) {
    const NumberValue n = ConvertNumber(token);
    Number r;
    r.value = negative ? -n.value : n.value;
    r.huge = n.tooLarge;
    r.rowForm = n.asmForm;
    r.valueText = n.tooLarge ? n.text : std::to_string(r.value);
    return r;
}

// The ranges the constant tables tell apart.
enum class Band { Zero, Small, HighByte, Word, HighWord, NegByte, NegWord, Other };

Band BandOf(const Number& n) {
    const long long v = n.value;
    if (n.huge) return Band::Other;
    if (v == 0) return Band::Zero;
    if (v >= 1 && v <= 127) return Band::Small;
    if (v >= 128 && v <= 255) return Band::HighByte;
    if (v >= 256 && v <= 32767) return Band::Word;
    if (v >= 32768 && v <= 65535) return Band::HighWord;
    if (v >= -128 && v <= -1) return Band::NegByte;
    if (v >= -32768 && v <= -129) return Band::NegWord;
    return Band::Other;
}

// The element address rows: FSR points at the element (at its high byte for
// a word element). A word element store with a numeric index writes three of
// its rows with a wider mnemonic field.
void EmitElementAddress(Workspace& ws, const std::string& name, const std::string& index, const std::string& type,
                        bool wide = false) {
    const bool numeric = AllDigits(index);
    if (IsByteType(type)) {
        EmitAsmLine(ws, "MOVF   " + name + ", W");
        EmitAsmLine(ws, numeric ? "ADDLW  " + index : "ADDWF  " + index + ", W");
        EmitAsmLine(ws, "MOVWF  FSR");
        return;
    }
    if (numeric) {
        EmitAsmLine(ws, "MOVLW  " + index);
        EmitAsmLine(ws, wide ? "MOVWF   AUX" : "MOVWF  AUX");
        EmitAsmLine(ws, wide ? "BCF     STATUS, C" : "BCF    STATUS, C");
        EmitAsmLine(ws, wide ? "RLF     AUX, W" : "RLF    AUX, W");
    } else {
        EmitAsmLine(ws, "BCF    STATUS, C");
        EmitAsmLine(ws, "RLF    " + index + ", W");
    }
    EmitAsmLine(ws, "ADDWF  " + name + "_H, W");
    EmitAsmLine(ws, "MOVWF  FSR");
}

void EmitTargetAddress(Workspace& ws, bool wide = false) {
    EmitElementAddress(ws, ws.ArrayTargetName, ws.ArrayTargetIndex, ws.AssignTargetType, wide);
}

// ---- constant right side ----

// Reads the constant; false after reporting its format fault.
bool ReadConstant(Workspace& ws, const std::string& text, Number& n) {
    if (text.size() > 1 && text[0] == '%') {
        if (!AllOf(text, 1, "01")) {
            ReportError(ws, "Incorrect binary format.");
            return false;
        }
        n = FromToken(text, false);
        return true;
    }
    if (text.size() > 1 && text[0] == '$') {
        const std::string upper = UpperCase(text);
        if (!AllOf(upper, 1, "0123456789ABCDEF")) {
            ReportError(ws, "Incorrect hex format.");
            return false;
        }
        n = FromToken(upper, false);
        return true;
    }
    const bool negative = !text.empty() && text[0] == '-';
    const std::string digits = negative ? text.substr(1) : text;
    if (!AllDigits(digits)) {
        ReportError(ws, kIncorrectExpression);
        return false;
    }
    n = FromToken(digits, negative);
    n.rowForm = text;  // as typed, leading zeros kept
    return true;
}

// What the tables give for a constant and a target type: the kind of rows or
// the fault.
enum class ConstantAction { Clear, Literal, BytePair, Fault };

struct ConstantPlan {
    ConstantAction action = ConstantAction::Fault;
    std::string fault;
};

ConstantPlan PlanConstant(const Number& n, const std::string& type) {
    const bool isByte = IsByteType(type);
    const bool isWord = IsWordType(type);
    ConstantPlan p;
    auto rows = [&p](ConstantAction a) {
        p.action = a;
        return p;
    };
    auto fault = [&p](std::string m) {
        p.action = ConstantAction::Fault;
        p.fault = std::move(m);
        return p;
    };
    const std::string rangeWithValue = std::string(kOutOfRangeVariable) + ": " + n.valueText;
    switch (BandOf(n)) {
    case Band::Zero:
        if (isByte || isWord) return rows(ConstantAction::Clear);
        break;
    case Band::Small:
        if (isByte || isWord) return rows(ConstantAction::Literal);
        break;
    case Band::HighByte:
        if (type == "SBYTE") return fault(kOutOfRangeVariable);
        if (isByte || isWord) return rows(ConstantAction::Literal);
        break;
    case Band::Word:
        if (isByte) return fault(kOutOfRangeVariable);
        if (isWord) return rows(ConstantAction::BytePair);
        break;
    case Band::HighWord:
        if (type == "WORD") return rows(ConstantAction::BytePair);
        if (isByte || isWord) return fault(rangeWithValue);
        break;
    case Band::NegByte:
        if (type == "SBYTE" || type == "SWORD") return rows(ConstantAction::BytePair);
        if (isByte || isWord) return fault(kOutOfRangeVariable);
        break;
    case Band::NegWord:
        if (type == "SWORD") return rows(ConstantAction::BytePair);
        if (isByte || isWord) return fault(kOutOfRangeVariable);
        break;
    case Band::Other:
        return fault("Number out of range : " + n.valueText);
    }
    p.action = ConstantAction::Fault;  // a type no table knows: no rows
    return p;
}

void StoreConstantInVariable(Workspace& ws, const ConstantPlan& plan, const std::string& lit) {
    const std::string x = UpperCase(ws.AssignTarget);
    const bool isByte = IsByteType(ws.AssignTargetType);
    switch (plan.action) {
    case ConstantAction::Clear:
        if (isByte) EmitAsmLine(ws, "CLRF   " + x);
        else EmitRows(ws, {"CLRF   " + x + "_L", "CLRF   " + x + "_H"});
        break;
    case ConstantAction::Literal:
        if (isByte) EmitRows(ws, {"MOVLW  " + lit, "MOVWF  " + x});
        else EmitRows(ws, {"MOVLW  " + lit, "MOVWF  " + x + "_L", "CLRF   " + x + "_H"});
        break;
    case ConstantAction::BytePair:
        // An SBYTE takes the low byte of its negative value.
        EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, lit));
        if (isByte) {
            EmitAsmLine(ws, "MOVWF  " + x);
        } else {
            EmitAsmLine(ws, "MOVWF  " + x + "_L");
            EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, lit));
            EmitAsmLine(ws, "MOVWF  " + x + "_H");
        }
        break;
    case ConstantAction::Fault:
        break;
    }
}

// A word element is written high byte first.
void StoreConstantInElement(Workspace& ws, const ConstantPlan& plan, const std::string& lit) {
    const bool isByte = IsByteType(ws.AssignTargetType);
    if (plan.action == ConstantAction::Fault) return;
    EmitTargetAddress(ws);
    switch (plan.action) {
    case ConstantAction::Clear:
        if (isByte) EmitRows(ws, {"CLRW", "MOVWF  INDF"});
        else EmitRows(ws, {"CLRW", "MOVWF  INDF", "INCF   FSR, F", "CLRW", "MOVWF  INDF"});
        break;
    case ConstantAction::Literal:
        if (isByte) EmitRows(ws, {"MOVLW  " + lit, "MOVWF  INDF"});
        else EmitRows(ws, {"CLRW", "MOVWF  INDF", "INCF   FSR, F", "MOVLW  " + lit, "MOVWF  INDF"});
        break;
    case ConstantAction::BytePair:
        if (isByte) {
            EmitRows(ws, {"MOVLW  " + LowByteLiteral(ws, lit), "MOVWF  INDF"});
        } else {
            EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, lit));
            EmitRows(ws, {"MOVWF  INDF", "INCF   FSR, F"});
            EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, lit));
            EmitAsmLine(ws, "MOVWF  INDF");
        }
        break;
    case ConstantAction::Fault:
        break;
    }
}

// ---- array elements ----

struct Element {
    bool found = false;
    std::string name, index, type;
};

Element ScanElement(const Workspace& ws, const std::string& text) {
    Element e;
    const std::string s = DropBlanks(text);
    if (s.size() <= 3 || s.back() != ')') return e;
    const size_t open = s.find('(');
    if (open == std::string::npos || open == 0) return e;
    const std::string name = UpperCase(s.substr(0, open));
    const std::string index = UpperCase(s.substr(open + 1, s.size() - open - 2));
    if (AllDigits(index)) {
        // Compared digit by digit, so a long index cannot overflow.
        const size_t first = index.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : index.substr(first);
        if (significant.size() > 3 || std::stoi(significant) > 255) return e;
    } else {
        bool byteVariable = false;
        for (int i = 1; i <= ws.VarCount && !byteVariable; ++i) {
            const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
            byteVariable = v.Key == index && IsByteType(v.Type);
        }
        if (!byteVariable) return e;
    }
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Size > 0 && v.Key == name) {
            e.found = true;
            e.name = name;
            e.index = index;
            e.type = v.Type;
            return e;
        }
    }
    return e;
}

// ---- bitwise operands ----

struct Operand {
    bool isNumber = false;
    std::string text;  // upper-cased name, or the number's row form
    std::string type;  // a variable's type
    Number number;
};

// Reads one operand; false after reporting its fault.
bool ReadOperand(Workspace& ws, const std::string& text, Operand& op) {
    if (text.empty()) {
        // Would otherwise become an instruction with an empty literal.
        ReportError(ws, kIncorrectExpression);
        return false;
    }
    if (text.size() > 1 && (text[0] == '%' || text[0] == '$')) {
        const bool binary = text[0] == '%';
        if (!AllOf(text, 1, binary ? "01" : "0123456789ABCDEF")) {
            ReportError(ws, binary ? "Incorrect binary format." : "Incorrect hex format.");
            return false;
        }
        op.isNumber = true;
        op.number = FromToken(text, false);
        op.text = op.number.rowForm;
        return true;
    }
    if (AllDigits(text)) {
        op.isNumber = true;
        op.number = FromToken(text, false);
        op.text = text;
        return true;
    }
    // The first matching entry decides the type.
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Key == text) {
            op.type = v.Type;
        } else if (EndsWith(v.Type, "WORD") && (v.Key + "_H" == text || v.Key + "_L" == text)) {
            op.type = "BYTE";
        } else {
            continue;
        }
        op.text = text;
        return true;
    }
    ReportError(ws, kNotDefined);
    return false;
}

bool NumberFitsVariable(const Number& n, const std::string& type) {
    if (n.huge) return false;
    const long long v = n.value;
    if (type == "BYTE") return v >= 0 && v <= 255;
    if (type == "SBYTE") return v >= -128 && v <= 127;
    if (type == "WORD") return v >= 0 && v <= 65535;
    if (type == "SWORD") return v >= -32768 && v <= 32767;
    return false;
}

std::string Padded(const std::string& mnemonic) { return mnemonic + Blanks(7 - static_cast<int>(mnemonic.size())); }

}  // namespace

bool SplitAssignment(Workspace& ws, const std::string& text) {
    ws.AssignTarget.clear();
    ws.AssignSource.clear();
    const std::string s = DropBlanks(text);
    const size_t eq = s.find('=');
    if (eq == std::string::npos || s.size() < 3) {
        ws.LineErrorFlag = true;
        return false;
    }
    ws.AssignTarget = s.substr(0, eq);
    ws.AssignSource = s.substr(eq + 1);
    return true;
}

bool IsDeclaredVariable(const Workspace& ws, const std::string& name) { return !VariableType(ws, name).empty(); }

std::string VariableType(const Workspace& ws, const std::string& name) {
    const std::string n = UpperCase(name);
    std::string type;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Key == n) type = v.Type;
        else if (EndsWith(v.Type, "WORD") && (v.Key + "_H" == n || v.Key + "_L" == n)) type = "BYTE";
    }
    return type;
}

void GetTargetType(Workspace& ws) {
    const std::string t = VariableType(ws, ws.AssignTarget);
    if (!t.empty()) ws.AssignTargetType = t;
}

void StoreConstant(Workspace& ws) {
    Number n;
    if (!ReadConstant(ws, ws.AssignSource, n)) return;
    ws.AssignSource = n.rowForm;
    if (!ws.ArrayTargetFound && !IsDeclaredVariable(ws, ws.AssignTarget)) {
        ReportError(ws, kNotDefined);
        return;
    }
    const ConstantPlan plan = PlanConstant(n, ws.AssignTargetType);
    if (plan.action == ConstantAction::Fault) {
        if (!plan.fault.empty()) ReportError(ws, plan.fault);
        return;
    }
    if (ws.ArrayTargetFound) StoreConstantInElement(ws, plan, n.rowForm);
    else StoreConstantInVariable(ws, plan, n.rowForm);
}

void StoreResult(Workspace& ws) {
    const std::string& e = ws.ExprType;
    const std::string& t = ws.AssignTargetType;
    if (!ws.ArrayTargetFound && !IsDeclaredVariable(ws, ws.AssignTarget)) {
        ReportError(ws, kNotDefined);
        return;
    }
    const bool same8 = e == t && IsByteType(e);
    const bool same16 = e == t && IsWordType(e);
    const bool zeroExtend = e == "BYTE" && t == "WORD";
    const bool signExtend = e == "SBYTE" && t == "SWORD";
    if (!same8 && !same16 && !zeroExtend && !signExtend) {
        ReportError(ws, "Incorrect data types: " + t + "=" + e);
        return;
    }
    if (!ws.ArrayTargetFound) {
        const std::string x = UpperCase(ws.AssignTarget);
        if (same8) EmitAsmLine(ws, "MOVWF  " + x);
        else if (same16)
            EmitRows(ws, {"MOVF   AUX1_L, W", "MOVWF  " + x + "_L", "MOVF   AUX1_H, W", "MOVWF  " + x + "_H"});
        else if (zeroExtend) EmitRows(ws, {"MOVWF  " + x + "_L", "CLRF   " + x + "_H"});
        else
            EmitRows(ws, {"MOVWF  " + x + "_L", "CLRW", "BTFSC  " + x + "_L, 7", "MOVLW  0xFF", "MOVWF  " + x + "_H"});
        return;
    }
    // The value in W is saved before the address rows take W.
    if (same8) {
        EmitAsmLine(ws, "MOVWF  AUX");
        EmitTargetAddress(ws);
        EmitRows(ws, {"MOVF   AUX, W", "MOVWF  INDF"});
    } else if (same16) {
        EmitTargetAddress(ws, true);
        EmitRows(ws, {"MOVF   AUX1_H, W", "MOVWF  INDF", "INCF   FSR, F", "MOVF   AUX1_L, W", "MOVWF  INDF"});
    } else if (zeroExtend) {
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        EmitTargetAddress(ws);
        EmitRows(ws, {"CLRW", "MOVWF  INDF", "INCF   FSR, F", "MOVF   AUX1_L, W", "MOVWF  INDF"});
    } else {
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        EmitTargetAddress(ws);
        EmitRows(ws, {"CLRW", "BTFSC  AUX1_L, 7", "MOVLW  0xFF", "MOVWF  INDF", "INCF   FSR, F", "MOVF   AUX1_L, W",
                      "MOVWF  INDF"});
    }
}

void OptimizeIncDec(Workspace& ws) {
    const std::string& src = ws.AssignSource;
    if (src.size() <= 2) return;
    const bool increment = EndsWith(src, "+1");
    if (!increment && !EndsWith(src, "-1")) return;
    const std::string v = UpperCase(src.substr(0, src.size() - 2));
    const std::string t = UpperCase(ws.AssignTarget);
    const std::string tv = VariableType(ws, v);
    if (tv.empty()) return;

    Rows rows;
    const Rows addOneToTarget = {"MOVLW  1", "ADDWF  " + t + "_L, F", "BTFSC  STATUS, C", "INCF   " + t + "_H, F"};
    if (t == v) {
        if (increment) {
            if (IsByteType(tv)) rows = {"INCF   " + v + ", F"};
            else rows = addOneToTarget;
        } else {
            // The low byte is tested for zero first, so the high byte takes the borrow.
            if (IsByteType(tv)) rows = {"DECF   " + v + ", F"};
            else rows = {"MOVF   " + v + "_L, F", "BTFSC  STATUS, Z", "DECF   " + v + "_H, F", "DECF   " + v + "_L, F"};
        }
    } else {
        if (!increment) return;
        const std::string tt = VariableType(ws, t);
        if (tt == tv && IsByteType(tt)) {
            rows = {"INCF   " + v + ", W", "MOVWF  " + t};
        } else if (tt == tv && IsWordType(tt)) {
            rows = {"MOVF   " + v + "_L, W", "MOVWF  " + t + "_L", "MOVF   " + v + "_H, W", "MOVWF  " + t + "_H"};
        } else if (tt == "WORD" && tv == "BYTE") {
            rows = {"MOVF   " + v + ", W", "MOVWF  " + t + "_L", "CLRF   " + t + "_H"};
        } else if (tt == "SWORD" && tv == "SBYTE") {
            rows = {"MOVF   " + v + ", W", "MOVWF  " + t + "_L", "CLRW", "BTFSC  " + t + "_L, 7", "MOVLW  0xFF",
                    "MOVWF  " + t + "_H"};
        } else {
            return;
        }
        if (IsWordType(tt)) rows.insert(rows.end(), addOneToTarget.begin(), addOneToTarget.end());
    }
    EmitRows(ws, rows);
    ws.IncDecEmitted = true;
}

bool EmitBitwiseOp(Workspace& ws) {
    const std::string& src = ws.AssignSource;
    char opChar = 0;
    for (char c : {'&', '|', '~', '!'})
        if (src.find(c) != std::string::npos) {
            opChar = c;
            break;
        }
    if (!opChar) return false;

    const size_t p = src.find(opChar);
    const bool complement = opChar == '!';
    const std::string leftText = UpperCase(complement ? src.substr(p + 1) : src.substr(0, p));
    const std::string rightText = UpperCase(src.substr(p + 1));
    std::string wf, lw;
    if (opChar == '&') wf = "ANDWF", lw = "ANDLW";
    else if (opChar == '|') wf = "IORWF", lw = "IORLW";
    else if (opChar == '~') wf = "XORWF", lw = "XORLW";
    wf = Padded(wf);
    lw = Padded(lw);

    Operand l, r;
    if (!ReadOperand(ws, leftText, l)) return true;
    if (complement) r = l;
    else if (!ReadOperand(ws, rightText, r)) return true;

    std::string type;
    if (l.isNumber && r.isNumber) {
        ReportError(ws, kIncorrectExpression);
        return true;
    }
    if (!l.isNumber && !r.isNumber) {
        if (l.type != r.type) {
            ReportError(ws, "Expression data types must be the same.");
            return true;
        }
        type = l.type;
    } else {
        const Operand& var = l.isNumber ? r : l;
        const Operand& num = l.isNumber ? l : r;
        if (!NumberFitsVariable(num.number, var.type)) {
            ReportError(ws, "Number out of range: " + num.number.valueText);
            return true;
        }
        type = var.type;
    }
    ws.ExprType = type;

    const bool bothVariables = !l.isNumber && !r.isNumber;
    const Operand& var = l.isNumber ? r : l;
    const Operand& num = l.isNumber ? l : r;
    if (IsByteType(type)) {
        if (complement) EmitAsmLine(ws, "COMF   " + l.text + ", W");
        else if (bothVariables) EmitRows(ws, {"MOVF   " + l.text + ", W", wf + r.text + ", W"});
        else EmitRows(ws, {"MOVF   " + var.text + ", W", lw + num.text});
    } else {
        const std::string a = var.text;
        if (complement) {
            EmitRows(ws, {"COMF   " + a + "_L, W", "MOVWF  AUX1_L", "COMF   " + a + "_H, W", "MOVWF  AUX1_H"});
        } else if (bothVariables) {
            EmitRows(ws, {"MOVF   " + a + "_L, W", wf + r.text + "_L, W", "MOVWF  AUX1_L", "MOVF   " + a + "_H, W",
                          wf + r.text + "_H, W", "MOVWF  AUX1_H"});
        } else {
            EmitRows(ws, {"MOVF   " + a + "_L, W", lw + LowByteLiteral(ws, num.text), "MOVWF  AUX1_L",
                          "MOVF   " + a + "_H, W"});
            EmitRows(ws, {lw + HighByteLiteral(ws, num.text), "MOVWF  AUX1_H"});
        }
    }
    ws.BitwiseEmitted = true;
    GetTargetType(ws);
    ws.ArrayTargetFound = false;  // an element is no target of this form
    StoreResult(ws);
    return true;
}

bool ScanArraySource(Workspace& ws, const std::string& text) {
    const Element e = ScanElement(ws, text);
    ws.ArraySourceFound = e.found;
    if (e.found) {
        ws.ArraySourceName = e.name;
        ws.ArraySourceIndex = e.index;
        ws.ExprType = e.type;
    }
    return e.found;
}

bool ScanArrayTarget(Workspace& ws, const std::string& text) {
    const Element e = ScanElement(ws, text);
    ws.ArrayTargetFound = e.found;
    if (e.found) {
        ws.ArrayTargetName = e.name;
        ws.ArrayTargetIndex = e.index;
        ws.AssignTargetType = e.type;
    }
    return e.found;
}

void EmitArrayRead(Workspace& ws) {
    const std::string& type = ws.ExprType;
    if (!IsByteType(type) && !IsWordType(type)) return;
    EmitElementAddress(ws, ws.ArraySourceName, ws.ArraySourceIndex, type);
    if (IsByteType(type))
        EmitAsmLine(ws, "MOVF   INDF, W");
    else
        EmitRows(ws, {"MOVF   INDF, W", "MOVWF  AUX1_H", "INCF   FSR, F", "MOVF   INDF, W", "MOVWF  AUX1_L"});
}

void CompileAssignment(Workspace& ws) {
    ws.IncDecEmitted = false;
    ws.BitwiseEmitted = false;
    OptimizeIncDec(ws);
    if (ws.IncDecEmitted) return;
    // A bitwise form is complete also when it reported a fault: compiling its
    // text again as an expression would only add misleading messages.
    if (EmitBitwiseOp(ws)) return;

    StartScan(ws, ws.AssignSource);
    ws.ExprType = "START";
    if (!ScanArraySource(ws, ws.AssignSource)) ScanExpression(ws);
    if (!ScanArrayTarget(ws, ws.AssignTarget)) GetTargetType(ws);
    if (ws.ExprType == "START") {
        StoreConstant(ws);
        return;
    }
    StartScan(ws, ws.AssignSource);
    ws.TempDepth = 0;
    if (ws.ArraySourceFound) EmitArrayRead(ws);
    else CompileExpression(ws);
    StoreResult(ws);
}

void GenerateAssignment(Workspace& ws, const std::string& text) {
    if (!SplitAssignment(ws, text)) {
        ReportError(ws, "Incorrect expression in basic line " + std::to_string(ws.CurrentLine));
        return;
    }
    CompileAssignment(ws);
}

}  // namespace trell
