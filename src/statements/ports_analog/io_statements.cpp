#include "statements/ports_analog/io_statements.h"

#include <algorithm>
#include <stdexcept>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/program_state.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

using T = IOStatementType;
using M = IOCheckMode;

const char kPortLetters[] = "ABCDE";

// The pin count behind the k-th port of the map; 0 past its end.
int PinsOfPortOption(const std::string& portMap, int k) {
    const size_t at = static_cast<size_t>(2 * k - 1);
    if (at >= portMap.size()) return 0;
    const char c = portMap[at];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}


std::string Keyword(T type) { return std::string(InfoOf(type).kind) + " "; }

}  // namespace

const std::vector<IOStatementInfo>& AllIOStatements() {
    static const std::vector<IOStatementInfo> all = {
        {T::SetPort, "SetPort", "SETPORT", "Set Port", "Set Port", "SetPort  Port,Pin", "Pin={value,variable}", "",
         "Set Port", M::PortValue, true, false, true},
        {T::PortOut, "PortOut", "PORTOUT", "Port Out", "Port Out", "PortOut  Port,Pin", "Pin={value,variable}", "",
         "Port Out", M::PortValue, true, false, true},
        {T::PinHigh, "PinHigh", "PINHIGH", "Pin High", "Pin High", "PinHigh  Port,Pin", "Pin=value", "", "Pin High",
         M::Pin, false, true, false},
        {T::PinLow, "PinLow", "PINLOW", "Pin Low", "Pin Low", "PinLow  Port,Pin", "Pin=value", "", "Pin Low", M::Pin,
         false, true, false},
        {T::PortRd, "PortRd", "PORTRD", "Port Read", "Port Rd", "PortRd  Port,Variable", "Variable=variable", "",
         "Port Read", M::PortRead, false, false, true},
        {T::PinRd, "PinRd", "PINRD", "Pin Read", "Pin Rd", "PinRd  Port,Pin,Variable", "Pin=value",
         "Variable=variable", "Pin Read", M::PinRead, false, true, true},
    };
    return all;
}

// Looked up by type, not by position, so the table's order is free.
const IOStatementInfo& InfoOf(IOStatementType type) {
    const auto& all = AllIOStatements();
    const auto found = std::find_if(all.begin(), all.end(), [type](const IOStatementInfo& i) { return i.type == type; });
    if (found == all.end()) throw std::logic_error("An I/O statement type has no row in the I/O statement table.");
    return *found;
}

// ---- The dialog's form ----

std::string IOForm::variableText() const {
    if (selectedVariable < 0 || selectedVariable >= static_cast<int>(variables.size())) return "";
    return variables[static_cast<size_t>(selectedVariable)];
}

void IOForm::buildPinPattern() {
    // Pin 7 first, pin 0 last, one digit per shown box. SetPort ticks an
    // output (0), PortOut a high pin (1).
    const bool setPort = type == T::SetPort;
    PinPattern = "%";
    for (int k = 8; k >= 1; --k) {
        if (k > visiblePins) continue;
        const bool ticked = pinTicked[static_cast<size_t>(k - 1)];
        PinPattern += (ticked != setPort) ? '1' : '0';
    }
}

void IOForm::rebuildReadText() {
    if (type == T::PortRd) txt1 = PortChoice + ", " + variableText();
    else txt1 = PortChoice + ", " + PinChoice + ", " + variableText();
}

void IOForm::clickPort(int k) {
    if (k < 1 || k > 5) return;
    selectedPort = k;
    const int pins = PinsOfPortOption(portMap, k);
    PortChoice = std::string(1, kPortLetters[k - 1]);
    if (info().pinBoxes) {
        visiblePins = pins;
        buildPinPattern();
        txt1 = PortChoice + ", " + (selectedVariable >= 0 ? variableText() : PinPattern);
        return;
    }
    if (type != T::PortRd) visiblePins = pins;
    if (info().mode == M::Pin) txt1 = PortChoice + ", " + PinChoice;
    else rebuildReadText();
}

void IOForm::setPin(int k, bool ticked) {
    if (k < 1 || k > 8 || !info().pinBoxes) return;
    pinTicked[static_cast<size_t>(k - 1)] = ticked;
    if (type == T::SetPort) lblInOut[static_cast<size_t>(k - 1)] = ticked ? kPinOutput : kPinInput;
    buildPinPattern();
    txt1 = PortChoice + ", " + PinPattern;
}

void IOForm::clickBit(int k) {
    if (k < 1 || k > 8 || !info().pinOptions) return;
    selectedPin = k;
    PinChoice = std::to_string(k - 1);
    if (type == T::PinRd) rebuildReadText();
    else txt1 = PortChoice + ", " + PinChoice;
}

void IOForm::chooseVariable(int index) {
    if (!info().variableList || index < 0 || index >= static_cast<int>(variables.size())) return;
    selectedVariable = index;
    if (info().pinBoxes) {
        for (int k = 1; k <= 8; ++k)
            if (pinTicked[static_cast<size_t>(k - 1)]) setPin(k, false);
        txt1 = PortChoice + ", " + variableText();
        return;
    }
    rebuildReadText();
}

void IOForm::clear(const Workspace& ws) {
    if (info().mode == M::Pin) {
        // The remembered port and pin stay: a later pin click alone shows them.
        selectedPort = 0;
        selectedPin = 0;
        txt1.clear();
        return;
    }
    PortChoice.clear();
    PinChoice.clear();
    PinPattern.clear();
    if (info().variableList) {
        variables = VariableByteChoices(ws);
        selectedVariable = -1;
    }
    selectedPort = 0;
    selectedPin = 0;
    if (info().pinBoxes)
        for (int k = 1; k <= 8; ++k)
            if (pinTicked[static_cast<size_t>(k - 1)]) setPin(k, false);
    txt1.clear();
}

std::unique_ptr<IOForm> LoadIOForm(const Workspace& ws, IOStatementType type) {
    auto f = std::make_unique<IOForm>();
    f->type = type;
    f->portMap = ws.PortMap;
    std::string ports;
    for (char c : ws.PortMap)
        if (c >= 'A' && c <= 'E') ports += ports.empty() ? std::string(1, c) : std::string(",") + c;
    const IOStatementInfo& info = InfoOf(type);
    f->label6 = "Type: PIC" + ws.PicType;
    f->label5 = "Syntax:";
    f->label4 = info.syntax;
    f->label2 = "Port={" + ports + "}";
    f->label3 = info.label3;
    f->label10 = info.label10;
    f->visiblePorts = std::min(5, static_cast<int>(ws.PortMap.size() / 2));
    f->visiblePins = type == T::PortRd ? 0 : 8;
    if (type == T::SetPort) f->lblInOut.fill(kPinInput);
    if (info.variableList) f->variables = VariableByteChoices(ws, true);
    return f;
}

void LoadIODialog(IOForm& f) {
    const IOOperands ops = ParseIOOperands(f.txt1, f.type == T::PinRd);
    const std::string port = UpperCase(ops.IOOperand1);
    for (int k = 1; k <= 5; ++k)
        if (port == std::string(1, kPortLetters[k - 1])) f.clickPort(k);

    const IOStatementInfo& info = f.info();
    if (info.pinBoxes) {
        const std::string& value = ops.IOOperand2;
        if (StartsWith(value, "%") && value.size() <= 9) {
            const int n = static_cast<int>(value.size()) - 1;
            for (int j = 1; j <= n; ++j) {
                const bool one = value[static_cast<size_t>(j)] == '1';
                const bool zero = value[static_cast<size_t>(j)] == '0';
                const bool tick = f.type == T::SetPort ? zero : one;
                const int box = n - j + 1;
                if (f.pinTicked[static_cast<size_t>(box - 1)] != tick) f.setPin(box, tick);
            }
            return;
        }
    }
    if (info.pinOptions) {
        const std::string& pin = ops.IOOperand2;
        if (pin.size() == 1 && pin[0] >= '0' && pin[0] <= '7') f.clickBit(pin[0] - '0' + 1);
    }
    if (!info.variableList) return;
    const std::string variable = Trim(f.type == T::PinRd ? ops.IOOperand3 : ops.IOOperand2);
    if (variable.empty()) return;
    if (const int i = FindChoiceIndex(f.variables, variable); i >= 0) f.chooseVariable(i);
}

// ---- Rows ----

std::vector<std::string> IORows(IOStatementType type, const IOOperands& ops, int label) {
    const std::string port = UpperCase(ops.IOOperand1);
    const std::string second = UpperCase(ops.IOOperand2);
    const std::string load = ops.IOValueKind == "VAR" ? "MOVF   " + second + ", W" : "MOVLW  " + ops.IOOperand2;
    switch (type) {
    case T::SetPort:
        return {load, "MOVWF  TRIS" + port};
    case T::PortOut:
        return {load, "MOVWF  PORT" + port};
    case T::PinHigh:
        return {"BSF    PORT" + port + ", " + second};
    case T::PinLow:
        return {"BCF    PORT" + port + ", " + second};
    case T::PortRd:
        return {"MOVF   PORT" + port + ", W", "MOVWF  " + second};
    case T::PinRd: {
        // W is 0 unless the pin reads high; both paths meet at the label.
        const std::string n = std::to_string(label);
        return {"PAGESEL (IOLab" + n + ")", "MOVLW  0", "BTFSS  PORT" + port + ", " + second,
                "GOTO   IOLab" + n,         "MOVLW  1", "IOLab" + n,
                "MOVWF  " + ops.IOOperand3};
    }
    }
    return {};
}

// ---- The statement ----

std::unique_ptr<StatementForm> IOStatement::newForm(const Workspace& ws) const { return LoadIOForm(ws, type_); }

void IOStatement::load(const Workspace& ws, IOForm& form, std::string_view operands) const {
    IOForm& f = form;
    f.txt1 = std::string(operands);
    // The last operand would take in whatever follows it: refused first.
    const std::string second = type_ == T::SetPort || type_ == T::PortOut ? "value"
                               : type_ == T::PortRd                     ? "variable"
                                                                        : "pin";
    HoldItemsLeftOver(f, operands, type_ == T::PinRd ? std::vector<std::string_view>{"port", "pin", "variable"}
                                                     : std::vector<std::string_view>{"port", second});
    if (!f.heldFaults.empty()) return;
    // An operand the check refuses is held, so the line stays as typed.
    IOOperands ops = ParseIOOperands(f.txt1, type_ == T::PinRd);
    for (std::string& fault : IOOperandFaults(ws, ops, InfoOf(type_).mode)) f.heldFaults.push_back(std::move(fault));
}

void IOStatement::loadForEdit(const Workspace&, IOForm& form, const ProgramLine& line) const {
    IOForm& f = form;
    // A line kept as typed holds all its operands in Op1.
    std::string text = line.Op1;
    if (!line.Op2.empty()) text += "," + line.Op2;
    if (type_ == T::PinRd && !line.Op2.empty()) text += "," + line.Op3;
    f.txt1 = text;
    LoadIODialog(f);
    // The handlers the loader set off rewrote the text box.
    f.txt1 = text;
}

std::string IOStatement::editorText(const Workspace&, const IOForm& form) const {
    return Keyword(type_) + form.txt1;
}

bool IOStatement::prepare(Workspace&, IOForm& form) const {
    IOForm& f = form;
    f.parsed = ParseIOOperands(f.txt1, type_ == T::PinRd);
    return true;
}

LineRecord IOStatement::record(const Workspace&, const IOForm& form) const {
    const IOOperands& ops = form.parsed;
    LineRecord r;
    r.kind = kind();
    r.text = Keyword(type_) + ops.IOOperand1 + " , " + ops.IOOperand2;
    if (type_ == T::PinRd) r.text += " , " + ops.IOOperand3;
    r.op1 = ops.IOOperand1;
    r.op2 = ops.IOOperand2;
    r.op3 = ops.IOOperand3;
    return r;
}

void IOStatement::generate(Workspace& ws, IOForm& form) const {
    IOOperands& ops = form.parsed;
    CheckIOOperands(ws, ops, InfoOf(type_).mode);
    if (ws.LineErrorFlag) return;
    for (const std::string& row : IORows(type_, ops, ws.CurrentLabel)) EmitAsmLine(ws, row);
}

StatementDescriptions IODescriptions() {
    // The items of the I/O Port menu, in its order.
    struct Item {
        IOStatementType type;
        int position;
        const char* item;
        const char* caption;
    };
    using T = IOStatementType;
    const Item items[] = {{T::SetPort, 1, "mnuSetPort", "Set Port"}, {T::PortOut, 4, "mnuPortOut", "Port Out"},
                          {T::PinHigh, 2, "mnuPinHigh", "Pin High"}, {T::PinLow, 3, "mnuPinLow", "Pin Low"},
                          {T::PortRd, 6, "mnuPortRd", "Port Rd"},    {T::PinRd, 5, "mnuPinRd", "Pin Rd"}};
    StatementDescriptions v;
    for (const Item& i : items) {
        const IOStatementInfo& info = InfoOf(i.type);
        v.push_back({.statement = std::make_shared<IOStatement>(i.type), .keywords = {info.keyword},
                     .helpKey = info.helpKey, .rule = KeywordRule::Squeezed,
                     .editDialog = std::string("frm") + info.kind, .editFromOperands = true,
                     .menu = MenuEntry{"mnuIO", i.position, i.item, i.caption},
                     .quickKeys = {info.keyword, UpperCase(i.caption)}});
    }
    return v;
}

}  // namespace trell
