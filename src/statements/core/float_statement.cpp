/*
 * Compiles assignments and single operations on four-byte floats, such as r = a * 2.5, into
 * assembler rows. newForm puts the decimal sign and the usable variables into a FloatForm;
 * ParseFloatParams then reads statement text against them through the form's own setters, which
 * keep the label text in step, and record stores that text. generate checks the number boxes,
 * derives the kind of each item from the variable table and takes the assignment or the operation
 * path. Both paths hand values to the fp_ routines in fixed AUX registers, so the order of the
 * emitted rows matters.
 */
#include "statements/core/float_statement.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/core/float_format.h"

namespace trell {

namespace {
std::string Squeezed(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// The list item equal to the text, blanks trimmed and case ignored.
std::optional<std::string> FindItem(const std::vector<std::string>& items, const std::string& text) {
    const std::string key = UpperCase(Trim(text));
    // The item comes back in the list's spelling, so a name typed in another case still reaches
    // the rows as the list has it.
    for (const std::string& item : items)
        if (UpperCase(Trim(item)) == key) return item;
    return std::nullopt;
}

// A number a number box takes: regional, or written with "." as the
// statement text always writes it, and in the float range.
bool IsNumberOperand(const FloatForm& f, const std::string& text) {
    // The second reading lets 2.5 pass where the regional sign is a comma, by trying it as 2,5.
    const bool regional = ReadRegionalNumber(text, f.decimalSign) || ReadRegionalNumber(DotToComma(text), f.decimalSign);
    return regional && FloatInRange(Val(text));
}

// Accepts what FindOperand accepts but leaves the form alone, so UnreadableItem can test pieces of
// the text after the form was cleared.
bool IsOperand(const FloatForm& f, const std::string& text) {
    return (!text.empty() && FindItem(f.items, text)) || IsNumberOperand(f, text);
}

// FindFloatOperand1 and FindFloatOperand2.
bool FindOperand(FloatForm& f, int n, const std::string& text) {
    if (!text.empty()) {
        if (const auto item = FindItem(f.items, text)) {
            // Both calls belong to the if: click stores the name, choose makes the variable count
            // instead of the number box.
            if (n == 1) f.clickOperand1(*item), f.chooseVariable1();
            else f.clickOperand2(*item), f.chooseVariable2();
            return true;
        }
    }
    if (IsNumberOperand(f, text)) {
        f.lblRegional = RegionalNumberText(3.14, f.decimalSign);
        // Any label other than 3.14 means the regional sign is no point: 2.5 then goes into the
        // box as 2,5, to be read again with decimalSign at generation.
        const std::string box = f.lblRegional != "3.14" ? DotToComma(text) : text;
        if (n == 1) f.typeNumber1(box), f.chooseNumber1();
        else f.typeNumber2(box), f.chooseNumber2();
        return true;
    }
    // A miss empties only the number box. The list text and the chosen mode stay, so a caller that
    // gives up must clear them itself.
    if (n == 1) f.typeNumber1("");
    else f.typeNumber2("");
    return false;
}

// The item of a right-hand side that no form accepts: operand 2 when a
// readable operand 1 and an operator stand before it, the operator when a
// readable operand 1 is followed by anything else, otherwise operand 1.
const char* UnreadableItem(const FloatForm& f, const std::string& rhs) {
    // A piece may end only where a token ends: with x1 in the list, x12 must not be read as x1
    // followed by 2.
    const auto inToken = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ','; };
    // The longest piece is tried first, and end stops at 1 so that it is never empty. With x1 in
    // the list, x1*? blames operand 2, x1&y the operator and ?+x1 operand 1.
    for (size_t end = rhs.size(); end-- > 1;) {
        if (inToken(rhs[end]) || !IsOperand(f, rhs.substr(0, end))) continue;
        const char next = rhs[end];
        return next == '*' || next == '/' || next == '+' || next == '-' ? kFloatOperand2Error : kFloatOperatorError;
    }
    return kFloatOperand1Error;
}

bool FindResult(FloatForm& f, const std::string& name) {
    if (name.empty()) return false;
    const auto item = FindItem(f.items, name);
    if (!item) return false;
    f.clickResult(*item);
    return true;
}

// The kind of a list's text: "REAL-VAR", the variable's type, or "".
std::string KindOf(const Workspace& ws, const std::string& name) {
    const std::string key = UpperCase(name);
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        // Four BYTEs hold a float. A plain BYTE keeps its type, which is neither a float nor an
        // integer kind here, so the generators report it.
        if (e.Key == key) return e.Type == "BYTE" && e.Size == 4 ? "REAL-VAR" : e.Type;
    }
    return "";
}

struct Kinds {
    std::string result, op1, op2;
};

Kinds GetFloatOperandKinds(const Workspace& ws, const FloatForm& f) {
    Kinds k;
    if (ws.VarCount == 0) return k;
    k.result = KindOf(ws, f.cmbRes);
    // The chosen mode decides, so a name still standing in the list box does not matter while a
    // number is chosen.
    k.op1 = f.optNum1 ? "REAL-NUM" : KindOf(ws, f.cmbOP1);
    k.op2 = f.optNum2 ? "REAL-NUM" : KindOf(ws, f.cmbOP2);
    return k;
}

// SplitFloatOperand: the four byte names of a REAL, the four literals of a
// number, the name of an SBYTE (parts[0]), the low and high byte of an SWORD.
std::vector<std::string> SplitFloatOperand(const FloatForm& f, int n, const std::string& kind) {
    const std::string& name = n == 1 ? f.cmbOP1 : f.cmbOP2;
    if (kind == "REAL-VAR") return {name + "1", name + "2", name + "3", name + "4"};
    if (kind == "REAL-NUM") {
        const auto v = ReadRegionalNumber(n == 1 ? f.txtNumOP1 : f.txtNumOP2, f.decimalSign);
        // 10 encodes as 82200000 and gives 0x82, 0x20, 0x00, 0x00, exponent first like the bytes
        // name1 to name4 of a variable. generate has already refused a box that cannot be read.
        const std::string t = DecimalToFloatHex(v ? *v : 0);
        return {"0x" + t.substr(0, 2), "0x" + t.substr(2, 2), "0x" + t.substr(4, 2), "0x" + t.substr(6, 2)};
    }
    if (kind == "SWORD") return {name + "_L", name + "_H"};
    if (kind == "SBYTE") return {name};
    // The list is empty for other kinds, so the kind must be checked before parts are indexed.
    return {};
}

bool IsFloatKind(const std::string& kind) { return kind == "REAL-VAR" || kind == "REAL-NUM"; }
bool IsIntegerKind(const std::string& kind) { return kind == "SBYTE" || kind == "SWORD"; }

void LoadFloat(Workspace& ws, const std::string& kind, const std::vector<std::string>& parts,
               const char* const stores[4]) {
    // An integer operand 2 is already in its stores when LoadFloatOperand2 comes here, so no rows
    // are due and only the routine call follows.
    if (!IsFloatKind(kind)) return;
    for (int k = 0; k < 4; ++k) {
        EmitAsmLine(ws, (kind == "REAL-VAR" ? "MOVF   " + parts[k] + ", w" : "MOVLW  " + parts[k]));
        EmitAsmLine(ws, std::string("MOVWF  ") + stores[k]);
    }
}

// Exponent byte first. The arithmetic routines also leave their result in these four registers,
// where GenerateFloatOperation picks it up.
const char* const kOperand1Stores[4] = {"AUX5_H", "AUX1_L", "AUX1_H", "AUX2_L"};
const char* const kOperand2Stores[4] = {"AUX7_L", "AUX4_L", "AUX4_H", "AUX5_L"};

void LoadFloatOperand2(Workspace& ws, const FloatForm& f, const std::string& kind,
                       const std::vector<std::string>& parts) {
    LoadFloat(ws, kind, parts, kOperand2Stores);
    const std::string& op = f.operation;
    const char* routine = op == "*" ? "fp_MUL" : op == "/" ? "fp_DIV" : op == "+" ? "fp_ADD" : op == "-" ? "fp_SUB" : nullptr;
    if (!routine) {
        ReportError(ws, kFloatExpressionError);
        return;
    }
    // PAGESEL must stand before the CALL, which carries only part of the address and takes the
    // page from the last selection.
    EmitAsmLine(ws, std::string("PAGESEL (") + routine + ")");
    EmitAsmLine(ws, std::string("CALL   ") + routine);
}

// Widens an SBYTE or SWORD to 24 bits in AUX3_L, AUX5_L, AUX6_L.
void LoadIntegerOperand(Workspace& ws, const std::string& kind, const std::vector<std::string>& parts) {
    if (kind == "SBYTE") {
        // The first RLF moves the sign bit into the carry, the second brings it into bit 0 of W,
        // and ANDLW isolates it. Subtracting it from the cleared bytes leaves 0xFF for a negative
        // value and 0 otherwise: -2 (FE) becomes FF FF FE.
        for (const std::string& row : {"MOVF   " + parts[0] + ", w", std::string("MOVWF  AUX6_L"), std::string("CLRF   AUX3_L"),
                                       std::string("CLRF   AUX5_L"), std::string("RLF    AUX6_L, w"),
                                       std::string("RLF    AUX6_L, w"), std::string("ANDLW  1"),
                                       std::string("SUBWF  AUX5_L, f"), std::string("SUBWF  AUX3_L, f")})
            EmitAsmLine(ws, row);
    } else if (kind == "SWORD") {
        // The same sign extension, taken from the high byte, so AUX5_L must be loaded before the
        // rotations. 300 (012C) becomes 00 01 2C.
        for (const std::string& row : {"MOVF   " + parts[0] + ", w", std::string("MOVWF  AUX6_L"), "MOVF   " + parts[1] + ", w",
                                       std::string("MOVWF  AUX5_L"), std::string("CLRF   AUX3_L"),
                                       std::string("RLF    AUX5_L, w"), std::string("RLF    AUX5_L, w"),
                                       std::string("ANDLW  1"), std::string("SUBWF  AUX3_L, f")})
            EmitAsmLine(ws, row);
    }
}

void EmitRows(Workspace& ws, std::initializer_list<std::string> rows) {
    for (const std::string& row : rows) EmitAsmLine(ws, row);
}

// Converts the widened integer and copies the float that fp_i2f leaves in AUX2_H, AUX3_L, AUX5_L,
// AUX6_L. The order matters for operand 2: its last store is AUX5_L, which must be read into
// AUX4_H before it is overwritten.
void ConvertIntegerInto(Workspace& ws, const char* const stores[4]) {
    EmitRows(ws, {"PAGESEL (fp_i2f)", "call   fp_i2f", "MOVF   AUX2_H, W", std::string("MOVWF  ") + stores[0],
                  "MOVF   AUX3_L, W", std::string("MOVWF  ") + stores[1], "MOVF   AUX5_L, W",
                  std::string("MOVWF  ") + stores[2], "MOVF   AUX6_L, W", std::string("MOVWF  ") + stores[3]});
}

// Operand 1 has to be finished before operand 2 is stored: widening an integer uses AUX5_L, which
// later holds the last byte of operand 2.
void GenerateFloatOperation(Workspace& ws, const FloatForm& f, const Kinds& k) {
    // Operand 1 into AUX5_H, AUX1_L, AUX1_H, AUX2_L.
    const std::vector<std::string> p1 = SplitFloatOperand(f, 1, k.op1);
    if (IsFloatKind(k.op1)) {
        LoadFloat(ws, k.op1, p1, kOperand1Stores);
    } else if (IsIntegerKind(k.op1)) {
        LoadIntegerOperand(ws, k.op1, p1);
        ConvertIntegerInto(ws, kOperand1Stores);
    } else {
        ReportError(ws, kFloatOperand1Error);
    }
    // Operand 2 into AUX7_L, AUX4_L, AUX4_H, AUX5_L, and the operation.
    const std::vector<std::string> p2 = SplitFloatOperand(f, 2, k.op2);
    if (IsFloatKind(k.op2)) {
        LoadFloatOperand2(ws, f, k.op2, p2);
    } else if (IsIntegerKind(k.op2)) {
        LoadIntegerOperand(ws, k.op2, p2);
        ConvertIntegerInto(ws, kOperand2Stores);
        LoadFloatOperand2(ws, f, k.op2, p2);
    } else {
        ReportError(ws, kFloatOperand2Error);
    }
    // The result.
    const std::string& r = f.cmbRes;
    if (k.result == "REAL-VAR") {
        EmitRows(ws, {"MOVF   AUX5_H, w", "MOVWF  " + r + "1", "MOVF   AUX1_L, w", "MOVWF  " + r + "2",
                      "MOVF   AUX1_H, w", "MOVWF  " + r + "3", "MOVF   AUX2_L, w", "MOVWF  " + r + "4"});
    } else if (k.result == "SBYTE") {
        // fp_f2i takes the exponent in AUX2_H, while the operation leaves it in AUX5_H. The other
        // three bytes already lie where the routine expects them.
        EmitRows(ws, {"MOVF   AUX5_H, w", "MOVWF  AUX2_H", "PAGESEL (fp_f2i)", "CALL   fp_f2i", "MOVF   AUX2_L, w",
                      "MOVWF  " + r});
    } else if (k.result == "SWORD") {
        // The low byte comes back in AUX2_L and the high byte in AUX1_H.
        EmitRows(ws, {"MOVF   AUX5_H, w", "MOVWF  AUX2_H", "PAGESEL (fp_F2I)", "CALL   fp_F2I", "MOVF   AUX2_L, w",
                      "MOVWF  " + r + "_L", "MOVF   AUX1_H, w", "MOVWF  " + r + "_H"});
    } else {
        ReportError(ws, kFloatResultError);
    }
}

// The kinds of target and source decide: floats are copied byte by byte, an integer becomes a
// float through fp_i2f, and a float variable becomes an integer through fp_f2i. Other pairs, such
// as an integer target with a typed number, are reported.
void GenerateFloatAssignment(Workspace& ws, const FloatForm& f, const Kinds& k) {
    const std::string& r = f.cmbRes;
    if (k.result == "REAL-VAR") {
        if (!IsFloatKind(k.op1) && !IsIntegerKind(k.op1)) {
            ReportError(ws, kFloatOperand1Error);
            return;
        }
        const std::vector<std::string> p = SplitFloatOperand(f, 1, k.op1);
        if (k.op1 == "REAL-VAR" || k.op1 == "REAL-NUM") {
            const std::string load = k.op1 == "REAL-VAR" ? "MOVF   " : "MOVLW  ";
            const std::string tail = k.op1 == "REAL-VAR" ? ", w" : "";
            for (int b = 0; b < 4; ++b) {
                EmitAsmLine(ws, load + p[b] + tail);
                EmitAsmLine(ws, "MOVWF  " + r + std::to_string(b + 1));
            }
            return;
        }
        LoadIntegerOperand(ws, k.op1, p);
        EmitRows(ws, {"PAGESEL (fp_i2f)", "call   fp_i2f", "MOVF   AUX2_H, w", "MOVWF  " + r + "1", "MOVF   AUX3_L, w",
                      "MOVWF  " + r + "2", "MOVF   AUX5_L, w", "MOVWF  " + r + "3", "MOVF   AUX6_L, w",
                      "MOVWF  " + r + "4"});
        return;
    }
    if (IsIntegerKind(k.result) && k.op1 == "REAL-VAR") {
        const std::vector<std::string> p = SplitFloatOperand(f, 1, k.op1);
        // The last of these rows leaves the low byte in W, so both branches below must store it
        // before W is used again.
        EmitRows(ws, {"MOVF   " + p[0] + ", w", "MOVWF  AUX2_H", "MOVF   " + p[1] + ", w", "MOVWF  AUX1_L",
                      "MOVF   " + p[2] + ", w", "MOVWF  AUX1_H", "MOVF   " + p[3] + ", w", "MOVWF  AUX2_L",
                      "PAGESEL (fp_f2i)", "CALL   fp_f2i", "MOVF   AUX2_L, w"});
        if (k.result == "SBYTE") {
            EmitAsmLine(ws, "MOVWF  " + r);
        } else {
            EmitRows(ws, {"MOVWF  " + r + "_L", "MOVF   AUX1_H, w", "MOVWF  " + r + "_H"});
        }
        return;
    }
    ReportError(ws, kIllegalFloatOperation);
}

}  // namespace

// Clears the held faults itself, since it does not pass through showExpression.
void FloatForm::clickResult(const std::string& item) {
    heldFaults.clear();
    cmbRes = item;
    lblRes = item + " = ";
}
void FloatForm::clickOperand1(const std::string& item) {
    cmbOP1 = item;
    showExpression();
}
void FloatForm::clickOperand2(const std::string& item) {
    cmbOP2 = item;
    showExpression();
}
void FloatForm::chooseVariable1() {
    optNum1 = false;
    showExpression();
}
void FloatForm::chooseNumber1() {
    optNum1 = true;
    showExpression();
}
void FloatForm::chooseVariable2() {
    optNum2 = false;
    showExpression();
}
void FloatForm::chooseNumber2() {
    optNum2 = true;
    showExpression();
}
void FloatForm::typeNumber1(const std::string& text) {
    txtNumOP1 = text;
    showExpression();
}
void FloatForm::typeNumber2(const std::string& text) {
    txtNumOP2 = text;
    showExpression();
}
void FloatForm::clickOperator(const std::string& op) {
    operation = op;
    showExpression();
    frameOp2Visible = true;
}
void FloatForm::tickAssignmentOnly(bool ticked) {
    chkSamoDodela = ticked;
    // EXPR in place of an operator marks an assignment. Unticking leaves no operator, so one has
    // to be clicked before an operation can be generated.
    operation = ticked ? "EXPR" : "";
    frameOp2Visible = frameOperVisible = !ticked;
    showExpression();
}

// Rebuilds the text that record stores, so a setter that changes an operand, a mode or the
// operator has to call it. With 2,5 in the box, * and x it gives "2.5 * x"; for EXPR operand 2 is
// left out.
void FloatForm::showExpression() {
    // A change after the load replaces what the loader could not read.
    heldFaults.clear();
    const std::string op1 = optNum1 ? CommaToDot(txtNumOP1) : cmbOP1;
    const std::string op2 = optNum2 ? CommaToDot(txtNumOP2) : cmbOP2;
    lblIzraz = op1 + " ";
    if (operation != "EXPR") lblIzraz += operation + " " + op2;
}

bool FloatForm::numberBoxValid(int operand) const {
    const auto v = ReadRegionalNumber(operand == 1 ? txtNumOP1 : txtNumOP2, decimalSign);
    return v && FloatInRange(*v);
}

// Tries an assignment, then * and /, then +, then -, and keeps the first that reads. The
// assignment goes first so that -5 or 1E+5 stays one number, and * and / precede the signs because
// 1E+5*x must not be split at its plus. A failed attempt may leave operands in the form; a later
// match overwrites both.
void ParseFloatParams(FloatForm& f, std::string_view operands) {
    std::string text = Squeezed(operands);
    const std::string result = SplitBefore(text, '=');
    if (!FindResult(f, result)) {
        f.heldFaults.push_back(kFloatResultError);
        return;
    }
    const std::string rhs = text;

    // Assignment.
    if (FindOperand(f, 1, rhs)) {
        f.tickAssignmentOnly(true);
        return;
    }
    // "*" and "/".
    for (const char op : {'*', '/'}) {
        // Each operator starts from a fresh copy, because SplitBefore takes the part it returns
        // out of its argument.
        std::string rest = rhs;
        const std::string op1 = SplitBefore(rest, op);
        if (!op1.empty() && FindOperand(f, 1, op1) && FindOperand(f, 2, rest)) {
            f.clickOperator(std::string(1, op));
            return;
        }
    }
    // "+": a number may carry an exponent sign (1E+5).
    if (rhs.size() > 2) {
        std::string rest = rhs;
        if (rest[0] == '+') rest.erase(0, 1);
        const std::string op1 = SplitBefore(rest, '+');
        if (!op1.empty()) {
            bool found = FindOperand(f, 1, op1);
            // In 1E+5+x the first split gives 1E. When that is no operand, the next piece is
            // joined back on, so 1E+5 is tried and x remains as operand 2.
            if (!found) found = FindOperand(f, 1, op1 + "+" + SplitBefore(rest, '+'));
            if (found && FindOperand(f, 2, rest)) {
                f.clickOperator("+");
                return;
            }
        }
    }
    // "-": a leading minus is operand 1's sign.
    if (rhs.size() > 2) {
        std::string rest = rhs;
        std::string sign;
        // The sign is set aside so that the split does not fall on it, then put back for the
        // lookup: -3-x gives -3 and x. An exponent as in 1E-5-x is rejoined as for plus.
        if (rest[0] == '-') {
            sign = "-";
            rest.erase(0, 1);
        }
        const std::string op1 = SplitBefore(rest, '-');
        if (!op1.empty()) {
            bool found = FindOperand(f, 1, sign + op1);
            if (!found) found = FindOperand(f, 1, sign + op1 + "-" + SplitBefore(rest, '-'));
            if (found && FindOperand(f, 2, rest)) {
                f.clickOperator("-");
                return;
            }
        }
    }
    // Nothing matched: what the failed attempts selected on the way is
    // cleared, and the item that failed is held.
    f.cmbOP1.clear();
    f.cmbOP2.clear();
    f.txtNumOP1.clear();
    f.txtNumOP2.clear();
    f.optNum1 = f.optNum2 = false;
    f.showExpression();
    // This must follow showExpression, which clears heldFaults.
    f.heldFaults.push_back(UnreadableItem(f, rhs));
}

std::unique_ptr<StatementForm> FloatStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<FloatForm>();
    // The sign and the item list must be set before load, which matches operands against both.
    f->decimalSign = ws.RegionalDecimalSign;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        if ((e.Type == "BYTE" && e.Size == 4) || StartsWith(e.Type, "S")) f->items.push_back(e.Name);
    }
    // The lists are sorted, case ignored.
    SortChoices(f->items);
    f->showExpression();
    return f;
}

void FloatStatement::load(const Workspace&, FloatForm& form, std::string_view operands) const {
    ParseFloatParams(form, operands);
}

LineRecord FloatStatement::record(const Workspace&, const FloatForm& f) const {
    LineRecord r;
    r.kind = "Float";
    r.text = "Float " + f.lblRes + f.lblIzraz;
    // The whole expression goes into op1, with a point as decimal sign whatever the region, in the
    // form ParseFloatParams reads.
    r.op1 = f.lblRes + f.lblIzraz;
    return r;
}

void FloatStatement::generate(Workspace& ws, FloatForm& f) const {
    // This runs before any row is emitted, because SplitFloatOperand passes the number to
    // DecimalToFloatHex, which requires it to be in range.
    if ((f.optNum1 && !f.numberBoxValid(1)) || (f.optNum2 && !f.numberBoxValid(2))) {
        ReportError(ws, kFloatNumberOutOfRange);
        return;
    }
    const Kinds k = GetFloatOperandKinds(ws, f);
    // With both operand 2 boxes empty the statement counts as an assignment, even if an operator
    // was clicked.
    if (f.operation == "EXPR" || (f.cmbOP2.empty() && f.txtNumOP2.empty())) GenerateFloatAssignment(ws, f, k);
    else GenerateFloatOperation(ws, f, k);
}

StatementDescriptions FloatDescriptions() {
    return {
        {.statement = std::make_shared<FloatStatement>(), .keywords = {"FLOAT"}, .helpKey = "Float",
         .rule = KeywordRule::Squeezed, .editDialog = "frmFloat",
         .menu = MenuEntry{"mnuBasicCommands", 2, "mnuFloat", "Float"},
         .button = PanelButtonEntry{"cmdFloat", "Float", 30, 14, 0},
         .quickKeys = {"FLOAT"}},
    };
}

}  // namespace trell
