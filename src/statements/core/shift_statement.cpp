#include "statements/core/shift_statement.h"

#include <algorithm>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/core/peek_poke.h"

namespace trell {

namespace {


std::string TypeOf(const Workspace& ws, const std::string& name) {
    for (int i = 1; i <= ws.VarCount; ++i)
        if (ws.VarTable[static_cast<size_t>(i)].Name == name) return ws.VarTable[static_cast<size_t>(i)].Type;
    return "";
}

// One shift step. `field` is the mnemonic field's width; `inLoop` marks the
// body of the counted loop.
std::vector<std::string> Body(const std::string& v, const std::string& type, bool left, int field) {
    auto op = [&](const std::string& m) { return m + Blanks(field - static_cast<int>(m.size())); };
    const bool word = type == "WORD" || type == "SWORD";
    std::vector<std::string> rows;
    if (left) {
        rows.push_back("BCF    STATUS, C");
        if (word) {
            rows.push_back(op("RLF") + v + "_L, F");
            rows.push_back(op("RLF") + v + "_H, F");
        } else {
            rows.push_back(op("RLF") + v + ", F");
        }
        return rows;
    }
    if (type == "BYTE") return {"BCF    STATUS, C", op("RRF") + v + ", F"};
    // The first row copies the sign bit into the carry.
    if (type == "SBYTE") return {op("RLF") + v + ", W", op("RRF") + v + ", F"};
    if (type == "WORD") return {"BCF    STATUS, C", op("RRF") + v + "_H, F", op("RRF") + v + "_L, F"};
    return {op("RLF") + v + "_H, W", op("RRF") + v + "_H, F", op("RRF") + v + "_L, F"};
}

}  // namespace

const std::vector<std::string>& ShiftCounts() {
    static const std::vector<std::string> counts = [] {
        std::vector<std::string> v;
        for (int i = 1; i <= 16; ++i) v.push_back(std::to_string(i));
        return v;
    }();
    return counts;
}

void ShiftForm::touched() {
    typed.reset();
    heldFaults.clear();
}

std::string ShiftForm::operandText() const {
    if (typed) {
        std::string text;
        for (size_t i = 0; i < typed->size(); ++i) text += (i ? ", " : "") + (*typed)[i];
        return text;
    }
    return Combo1 + ", " + (optLeft ? "Left" : "Right") + ", " + (optNum ? Combo2 : Combo3);
}

std::unique_ptr<StatementForm> ShiftStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<ShiftForm>();
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (v.Size < 1) f->shiftVariables.push_back(v.Name);
    }
    SortChoices(f->shiftVariables);
    f->countVariables = VariableByteChoices(ws);
    if (ws.EditLineMode) f->Combo2.clear();
    return f;
}

void ShiftStatement::load(const Workspace&, ShiftForm& form, std::string_view operands) const {
    ShiftForm& f = form;
    std::string list = Squeeze(operands);
    const std::string var = PopListItem(list);
    const std::string dir = PopListItem(list);
    const std::string count = PopListItem(list);
    std::vector<std::string> faults;
    if (var.empty()) faults.push_back("Variable must be selected.");
    else if (const std::string v = FindChoice(f.shiftVariables, var); !v.empty()) f.Combo1 = v;
    else faults.push_back("Unknown variable: " + var);
    const std::string d = UpperCase(dir);
    if (d == "LEFT") f.optLeft = true;
    else if (d == "RIGHT") f.optLeft = false;
    else faults.push_back("Direction must be Left or Right: " + dir);
    // Without a count the dialog's count stays.
    if (!count.empty()) {
        if (const std::string v = FindChoice(f.countVariables, count); !v.empty()) {
            f.Combo3 = v;
            f.optNum = false;
        } else if (const std::string n = FindChoice(ShiftCounts(), count); !n.empty()) {
            f.Combo2 = n;
            f.optNum = true;
        } else {
            faults.push_back("Shift count must be 1 to 16 or a variable: " + count);
        }
    }
    if (std::string fault = LeftOverItemsFault(operands, {"variable", "direction", "shift count"}); !fault.empty())
        faults.push_back(std::move(fault));
    if (!faults.empty()) {
        std::string direction = dir;
        if (d == "LEFT") direction = "Left";
        else if (d == "RIGHT") direction = "Right";
        f.typed = std::vector<std::string>{var, direction, count};
        if (!list.empty()) f.typed->push_back(list);
        f.heldFaults = faults;
    }
}

LineRecord ShiftStatement::record(const Workspace&, const ShiftForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "Shift " + r.op1;
    return r;
}

void ShiftStatement::generate(Workspace& ws, ShiftForm& form) const {
    ShiftForm& f = form;
    if (f.typed) return;
    // A count left empty (Edit Line meeting a count no longer listed) would
    // give no rows or rows loading an empty name.
    const std::string count = f.optNum ? f.Combo2 : f.Combo3;
    if (f.Combo1.empty() || count.empty()) {
        ReportError(ws, "Error in Shift parameters.");
        return;
    }
    const std::string& v = f.Combo1;
    const std::string type = TypeOf(ws, v);
    const bool word = type == "WORD" || type == "SWORD";
    const int n = f.optNum ? std::stoi(count) : 0;
    if (f.optNum && n <= (word ? 2 : 3)) {
        for (int i = 0; i < n; ++i)
            for (const std::string& row : Body(v, type, f.optLeft, 7)) EmitAsmLine(ws, row);
        return;
    }
    // A right shift of an SWORD by a number writes a six-character field.
    const int field = (type == "SWORD" && !f.optLeft && f.optNum) ? 6 : 7;
    const std::string c = std::to_string(ws.CurrentLabel);
    if (f.optNum) EmitAsmLine(ws, "MOVLW  " + count);
    else EmitAsmLine(ws, "MOVF   " + count + ", W");
    EmitAsmLine(ws, "MOVWF  AUX");
    EmitAsmLine(ws, "LabShift" + c);
    for (const std::string& row : Body(v, type, f.optLeft, field)) EmitAsmLine(ws, row);
    EmitAsmLine(ws, "PAGESEL (LabShift" + c + ")");
    EmitAsmLine(ws, "DECFSZ AUX, F");
    EmitAsmLine(ws, std::string(field == 6 ? "GOTO  " : "GOTO   ") + "LabShift" + c);
}

StatementDescriptions ShiftDescriptions() {
    return {
        {.statement = std::make_shared<ShiftStatement>(), .keywords = {"SHIFT"}, .helpKey = "Shift",
         .rule = KeywordRule::Spaced, .editDialog = "frmShift",
         .menu = MenuEntry{"mnuBasicCommands", 23, "mnuShift", "Shift"},
         .button = PanelButtonEntry{"cmdShift", "Shift", 17, 7, 1}},
    };
}

}  // namespace trell
