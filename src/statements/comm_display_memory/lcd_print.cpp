#include "statements/comm_display_memory/lcd_print.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/ui.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/byte_operands.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

namespace {


// A REAL head and a BYTE array of index 4 look alike: after a REAL head comes its byte 1.
bool IsRealHead(const Workspace& ws, int i) {
    const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
    return e.Type == "BYTE" && e.Size == 4 && i < ws.VarCount &&
           ws.VarTable[static_cast<size_t>(i + 1)].Key == e.Key + "1";
}

std::string Item(const std::vector<std::string>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : "";
}

const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7"};

int DigitIndex(const std::string& text) {
    for (int i = 0; i < 8; ++i)
        if (text == kDigits[i]) return i;
    return -1;
}

bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

const char* const kControlCharacters =
    "A Print text must be one line: line breaks, tabs and other control characters cannot be printed.";

// A refusal before anything is recorded: the batch list or a message box.
void Refuse(Workspace& ws, const std::string& message) {
    if (ws.BatchMode) {
        const std::string& line = ws.TrimmedLine.empty() ? ws.SqueezedLine : ws.TrimmedLine;
        if (AddBatchError(ws, line + "  > " + message)) return;
    }
    ws.ui().beep(3);
    ws.ui().messageBox("Error detected", message, Ui::Icon::Warning);
}

}  // namespace

std::string PrintForm::chosenVar() const { return Item(varItems, cmbVar); }

bool PrintForm::chosenIsReal() const {
    return cmbVar >= 0 && std::find(realNames.begin(), realNames.end(), chosenVar()) != realNames.end();
}

void PrintForm::chooseVar(int index) {
    if (index < 0 || index >= static_cast<int>(varItems.size())) return;
    cmbVar = index;
    digitsEnabled = chosenIsReal();
}

std::string PrintForm::preview() const {
    const std::string L = cmbLeft >= 0 ? kDigits[cmbLeft] : "";
    const std::string R = cmbRight >= 0 ? kDigits[cmbRight] : "";
    if (L == "0") return "-1.23456789e+14";
    if (R == "0") return "-1e+14";
    if (L.empty() || R.empty()) return "";
    std::string t = "-" + std::string(static_cast<size_t>(cmbLeft - 1), '0') + "1.";
    for (int k = 1; k <= cmbRight; ++k) t += static_cast<char>('0' + k % 10);
    return t;
}

std::string PrintForm::paramText() const {
    std::string t;
    switch (source) {
    case PrintSource::Text: t = "\"" + txtText + "\""; break;
    case PrintSource::Var:
        t = chosenVar();
        if (digitsEnabled)
            t += ", " + std::string(cmbLeft >= 0 ? kDigits[cmbLeft] : "") + ", " +
                 std::string(cmbRight >= 0 ? kDigits[cmbRight] : "");
        break;
    case PrintSource::ChrNum: t = "CHR(" + txtChrNum + ")"; break;
    case PrintSource::ChrVar: t = "CHR(" + Item(chrVarItems, cmbChrVar) + ")"; break;
    }
    if (printAt) {
        t += ", " + (xVar ? Item(xItems, cmbXvar) : txtXnum);
        t += ", " + (yVar ? Item(yItems, cmbYvar) : txtYnum);
    }
    return t;
}

std::string PrintForm::paramMessage() const {
    switch (source) {
    case PrintSource::Text:
        if (txtText.size() > 160) return "String length must be 0..160";
        break;
    case PrintSource::Var:
        if (cmbVar < 0) return "No variable is chosen.";
        if (digitsEnabled && (cmbLeft < 0 || cmbRight < 0)) return "No number of digits is chosen for the REAL.";
        break;
    case PrintSource::ChrNum: {
        const NumberLiteral n = ReadNumberLiteral(txtChrNum);
        if (!n.isNumber) return "Must be a number.";
        if (n.value < 32 || n.value > 127) return "Number out of range.";
        break;
    }
    case PrintSource::ChrVar:
        if (cmbChrVar < 0) return "No variable is chosen.";
        break;
    }
    if (printAt) {
        const std::array<std::tuple<bool, int, const std::string*, int>, 2> coords = {
            std::tuple{xVar, cmbXvar, &txtXnum, 39}, std::tuple{yVar, cmbYvar, &txtYnum, 1}};
        for (const auto& [isVar, choice, box, top] : coords) {
            if (isVar) {
                if (choice < 0) return "No variable is chosen for the position.";
                continue;
            }
            const NumberLiteral n = ReadNumberLiteral(*box);
            if (!n.isNumber) return "Must be a number.";
            if (n.value < 0 || n.value > top) return "Number out of range";
        }
    }
    return "";
}

std::unique_ptr<PrintForm> NewPrintForm(const Workspace& ws) {
    auto f = std::make_unique<PrintForm>();
    // The variable bytes, array and REAL heads left out.
    f->chrVarItems = f->xItems = f->yItems = VariableByteChoices(ws);
    // cmbVar skips the four bytes after a REAL head.
    std::vector<std::string> vars;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        if (IsRealHead(ws, i)) {
            vars.push_back(e.Name);
            f->realNames.push_back(e.Name);
            i += 4;
        } else if (IsWordType(e.Type)) {
            vars.insert(vars.end(), {e.Name, e.Name + "_L", e.Name + "_H"});
        } else {
            vars.push_back(e.Name);
        }
    }
    f->varItems = std::move(vars);
    SortChoices(f->varItems);
    if (!ws.EditLineMode) f->cmbLeft = f->cmbRight = 0;
    return f;
}

std::unique_ptr<StatementForm> PrintStatement::newForm(const Workspace& ws) const { return NewPrintForm(ws); }

void PrintStatement::load(const Workspace&, PrintForm& form, std::string_view operands) const {
    PrintForm& f = form;
    std::string text = std::string(operands);
    text = text.find('"') != std::string::npos ? Trim(text) : Squeeze(text);
    const std::string whole = Trim(std::string(operands));
    // An item that cannot be read keeps the operands as they came and holds
    // a fault naming the item.
    auto unread = [&](const std::string& message) {
        f.unread = whole;
        f.unreadFault = message;
        f.heldFaults.push_back(message);
    };
    const char* const kLeft = "Number of digits before the point";
    const char* const kRight = "Number of digits after the point";
    // A comma that ends the line follows the last item, wherever the quote
    // marks stand: a text ends with its closing quote, so the comma is never
    // part of it, and recording the line again would drop it.
    const bool trailingComma = !whole.empty() && whole.back() == ',';
    const char* lastItem = "text";

    std::string first = PopListItem(text);
    while (text.find('"') != std::string::npos) first += "," + PopListItem(text);
    first = Trim(first);

    const int var = FindChoiceIndex(f.varItems, first);
    if (var >= 0) {
        f.source = PrintSource::Var;
        f.chooseVar(var);
        lastItem = "variable";
        if (f.digitsEnabled) {
            const std::string left = Trim(PopListItem(text));
            const std::string right = Trim(PopListItem(text));
            if (!left.empty() || !right.empty()) {
                lastItem = "number of digits after the point";
                const int l = DigitIndex(left), r = DigitIndex(right);
                if (l < 0) return unread(left.empty() ? ItemMissing(kLeft) : ItemNotAllowed(kLeft, "0..7", left));
                if (r < 0) return unread(right.empty() ? ItemMissing(kRight) : ItemNotAllowed(kRight, "0..7", right));
                f.cmbLeft = l;
                f.cmbRight = r;
            } else if (f.cmbLeft < 0 || f.cmbRight < 0) {
                // An edited line lost its digits: none are made up.
                return unread(ItemMissing(kLeft));
            }
        } else {
            f.cmbLeft = f.cmbRight = 0;
        }
    } else if (first.size() >= 2 && first.front() == '"' && first.back() == '"') {
        f.source = PrintSource::Text;
        f.txtText = first.substr(1, first.size() - 2);
    } else if (first.size() >= 6 && StartsWith(first, "CHR(") && EndsWith(first, ")")) {
        lastItem = "CHR( )";
        const std::string inner = first.substr(4, first.size() - 5);
        if (ReadNumberLiteral(inner).isNumber) {
            f.source = PrintSource::ChrNum;
            f.txtChrNum = inner;
        } else {
            const int c = FindChoiceIndex(f.chrVarItems, inner);
            if (c < 0) return unread(ItemNotAllowed("CHR( )", "a number or an 8-bit variable", inner));
            f.source = PrintSource::ChrVar;
            f.cmbChrVar = c;
        }
    } else if (first.empty()) {
        return unread(ItemMissing("What to print"));
    } else {
        return unread(ItemNotAllowed("What to print", "a quoted text, a variable or CHR( )", first));
    }

    const std::string x = Trim(PopListItem(text));
    const std::string y = Trim(PopListItem(text));
    if (!Trim(text).empty()) return unread(ItemsLeftOver("line Y", Trim(text)));
    if (trailingComma) return unread(ItemsLeftOver(y.empty() ? lastItem : "line Y", ""));
    // A value out of its range is the OK's own fault; found here, the line
    // keeps its text as typed.
    auto checked = [&] {
        if (const std::string m = f.paramMessage(); !m.empty()) unread(m);
    };
    if (x.empty() && y.empty()) return checked();
    if (x.empty()) return unread(ItemMissing("Column X"));
    if (y.empty()) return unread(ItemMissing("Line Y"));
    const std::array<std::tuple<const std::string*, bool*, int*, std::string*, const std::vector<std::string>*,
                                const char*>,
                     2>
        coords = {std::tuple{&x, &f.xVar, &f.cmbXvar, &f.txtXnum, &f.xItems, "Column X"},
                  std::tuple{&y, &f.yVar, &f.cmbYvar, &f.txtYnum, &f.yItems, "Line Y"}};
    for (const auto& [value, isVar, choice, box, items, name] : coords) {
        if (ReadNumberLiteral(*value).isNumber) {
            *isVar = false;
            *box = *value;
        } else {
            const int k = FindChoiceIndex(*items, *value);
            if (k < 0) return unread(ItemNotAllowed(name, "a number or an 8-bit variable", *value));
            *isVar = true;
            *choice = k;
        }
    }
    f.printAt = true;
    checked();
}

void PrintStatement::ok(Workspace& ws, PrintForm& form) const {
    const PrintForm& f = form;
    if (f.unread.empty() && f.source == PrintSource::Text && HasControlCharacter(f.txtText) &&
        !(ws.IncludeMode && ws.SkipStatement)) {
        // Such a text would split the line in the program and its file.
        Refuse(ws, kControlCharacters);
        CancelStatement(ws);
        return;
    }
    Statement::ok(ws, form);
}

LineRecord PrintStatement::record(const Workspace&, const PrintForm& form) const {
    const PrintForm& f = form;
    LineRecord r;
    r.kind = kind();
    r.op1 = f.unread.empty() ? f.paramText() : f.unread;
    r.text = "Print " + r.op1;
    return r;
}

void PrintStatement::generate(Workspace& ws, PrintForm& form) const {
    PrintForm& f = form;
    if (ws.LineErrorFlag) return;
    // Edit Line showed the fault as the dialog opened; an OK without a new
    // choice keeps the line as it was, refused.
    if (!f.unread.empty()) return ReportError(ws, f.unreadFault);
    const std::string message = f.paramMessage();
    if (!message.empty()) return ReportError(ws, message);

    auto load = [&](bool isVar, const std::vector<std::string>& items, int choice, const std::string& box) {
        if (isVar) return "MOVF   " + Item(items, choice) + ", W";
        return "MOVLW  " + ReadNumberLiteral(box).literal;
    };
    auto call = [&](const std::string& routine) {
        EmitAsmLine(ws, "PAGESEL (" + routine + ")");
        EmitAsmLine(ws, "CALL   " + routine);
    };
    if (f.printAt) {
        EmitAsmLine(ws, load(f.xVar, f.xItems, f.cmbXvar, f.txtXnum));
        EmitAsmLine(ws, "MOVWF  AUX1_L");
        EmitAsmLine(ws, load(f.yVar, f.yItems, f.cmbYvar, f.txtYnum));
        EmitAsmLine(ws, "MOVWF  AUX1_H");
        call("lcd_printat");
    }

    switch (f.source) {
    case PrintSource::Text: {
        if (f.txtText.empty()) {
            EmitAsmLine(ws, ";");
            break;
        }
        ws.NoBankMark = true;
        for (size_t i = 0; i < f.txtText.size(); ++i) {
            const int code = static_cast<unsigned char>(f.txtText[i]);
            if (code < 32 || code > 127) {
                ReportError(ws, "Character " + std::to_string(code) +
                                    " cannot be printed: the LCD takes the character codes 32 to 127.");
                continue;
            }
            EmitAsmLine(ws, "MOVLW  " + std::to_string(code));
            if (i + 1 == f.txtText.size()) ws.NoBankMark = false;
            call("char_out");
        }
        ws.NoBankMark = false;
        break;
    }
    case PrintSource::Var: {
        const std::string E = f.chosenVar();
        const VarEntry* entry = nullptr;
        int index = 0;
        for (int i = 1; i <= ws.VarCount && !entry; ++i) {
            const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
            if (e.Name == E || e.Name + "_L" == E || e.Name + "_H" == E) entry = &e, index = i;
        }
        if (!entry) return ReportError(ws, "No variable " + E + " is declared.");
        std::string routine;
        if (IsRealHead(ws, index)) {
            const std::string& R = entry->Name;
            for (const auto& [byte, reg] : {std::pair{"1", "AUX1_H"}, {"2", "AUX1_L"}, {"3", "AUX2_H"}, {"4", "AUX2_L"}}) {
                EmitAsmLine(ws, "MOVF   " + R + byte + ", W");
                EmitAsmLine(ws, std::string("MOVWF  ") + reg);
            }
            EmitAsmLine(ws, std::string("MOVLW  ") + kDigits[f.cmbLeft]);
            EmitAsmLine(ws, "MOVWF  S0");
            EmitAsmLine(ws, std::string("MOVLW  ") + kDigits[f.cmbRight]);
            EmitAsmLine(ws, "MOVWF  AUX3_L");
            routine = "var_real_out";
        } else if (((EndsWith(E, "_H") || EndsWith(E, "_L")) && EndsWith(entry->Type, "WORD")) ||
                   entry->Type == "BYTE" || entry->Type == "SBYTE") {
            EmitAsmLine(ws, "MOVF   " + E + ", W");
            EmitAsmLine(ws, "MOVWF  AUX1_L");
            routine = entry->Type == "SBYTE" ? "var_sbyte_out" : "var_byte_out";
        } else {
            EmitAsmLine(ws, "MOVF   " + E + "_H, W");
            EmitAsmLine(ws, "MOVWF  AUX1_H");
            EmitAsmLine(ws, "MOVF   " + E + "_L, W");
            EmitAsmLine(ws, "MOVWF  AUX1_L");
            routine = entry->Type == "SWORD" ? "var_sword_out" : "var_word_out";
        }
        call(routine);
        break;
    }
    case PrintSource::ChrNum:
        EmitAsmLine(ws, "MOVLW  " + ReadNumberLiteral(f.txtChrNum).literal);
        call("char_out");
        break;
    case PrintSource::ChrVar:
        EmitAsmLine(ws, "MOVF   " + Item(f.chrVarItems, f.cmbChrVar) + ", W");
        call("char_out");
        break;
    }
}

}  // namespace trell
