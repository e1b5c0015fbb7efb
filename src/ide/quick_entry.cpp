#include "ide/quick_entry.h"

#include <algorithm>

#include "core/display.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/command_panel_table.h"
#include "ide/panel_host.h"
#include "ide/standard_statements.h"

namespace trell {

namespace {

void SetCommand(Workspace& ws, PanelHost& host, std::string command) {
    ws.QuickCommand = std::move(command);
    host.showQuickCommand(ws.QuickCommand);
}

void ClearCommand(Workspace& ws, PanelHost& host) { SetCommand(ws, host, ""); }

void RunItem(Workspace& ws, const StatementRegistry& registry, PanelHost& host, const char* item,
             const std::string* prefill = nullptr) {
    if (const PanelItem* i = FindPanelItem(item)) RunPanelItem(ws, registry, host, *i, prefill);
}

// Runs a statement's OK handler with txt1 filled, as if its dialog had been
// confirmed without being shown.
void OkWithoutDialog(Workspace& ws, const StatementRegistry& registry, std::string_view kind, const std::string& txt1) {
    const Statement* st = registry.byKind(kind);
    if (!st) return;
    auto form = st->newForm(ws);
    auto* text = dynamic_cast<TextForm*>(form.get());
    if (!text) return;
    text->txt1 = txt1;
    st->ok(ws, *form);
}

// Takes the pending placeholder out of the program. It has no rows yet, so
// the listing stays as it is.
void RemovePlaceholder(Workspace& ws) {
    const int p = ws.SelectedLine;
    ws.InsertLineMode = false;
    ws.RenumberFollowing = false;
    if (p < 1 || p > ws.LineCount) return;
    for (int i = p; i < ws.LineCount; ++i) ws.ProgramLines[i] = std::move(ws.ProgramLines[i + 1]);
    ws.ProgramLines[ws.LineCount] = ProgramLine{};
    --ws.LineCount;
    ws.DeletedLine = p;
    RefreshBasicList(ws);
    ws.DeletedLine = 0;
    ws.LineErrorFlag = false;
}

// Step 4 of the key handler: the comparisons after an appended character.
void Compare(Workspace& ws, const StatementRegistry& registry, PanelHost& host) {
    // a. Variables: "x=", "a(", "w_l=", "w_h=".
    for (int i = 1; i <= ws.VarCount; ++i) {
        if (ws.QuickCommand.empty()) break;  // an empty command matches no variable
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        const std::string c = UpperCase(TrimAll(ws.QuickCommand));
        const bool match = (v.Size == 0 && c == v.Key + "=") || (v.Size > 0 && c == v.Key + "(") ||
                           (EndsWith(v.Type, "WORD") && (c == v.Key + "_L=" || c == v.Key + "_H="));
        if (!match) continue;
        const std::string typed = ws.QuickCommand;
        RunItem(ws, registry, host, "mnuExp", &typed);
        ClearCommand(ws, host);
    }

    // b. A label: the command ends in a colon.
    if (!ws.QuickCommand.empty() && ws.QuickCommand.back() == ':') {
        const std::string name = ws.QuickCommand.substr(0, ws.QuickCommand.size() - 1);
        OkWithoutDialog(ws, registry, "Label", name);
        ClearCommand(ws, host);
        AfterStatement(ws, host);
    }

    // c. Statement keywords.
    const std::string k = UpperCase(ws.QuickCommand);
    for (const QuickKeyword& q : QuickKeywords()) {
        if (q.command != k) continue;
        RunItem(ws, registry, host, q.item.c_str());
        ClearCommand(ws, host);
        break;
    }

    // d. Assembly mnemonics.
    const std::string m = UpperCase(ws.QuickCommand);
    const auto& withOperand = QuickOperandMnemonics();
    const auto& bare = QuickBareMnemonics();
    if (std::find(withOperand.begin(), withOperand.end(), m) != withOperand.end()) {
        const std::string text = ws.QuickCommand + " ";
        RunItem(ws, registry, host, "mnuAsm", &text);
        ClearCommand(ws, host);
    } else if (std::find(bare.begin(), bare.end(), m) != bare.end()) {
        const std::string text = ws.QuickCommand;
        OkWithoutDialog(ws, registry, "Asm", text);
        ClearCommand(ws, host);
        AfterStatement(ws, host);
    }
}

}  // namespace

const std::vector<QuickKeyword>& QuickKeywords() {
    static const std::vector<QuickKeyword> table = [] {
        std::vector<QuickKeyword> v = {{"VAR", "mnuVar"}};
        for (const StatementDescription& d : StandardStatements().descriptions())
            if (d.menu)
                for (const std::string& key : d.quickKeys) v.push_back({key, d.menu->item});
        return v;
    }();
    return table;
}

const std::vector<std::string>& QuickOperandMnemonics() {
    static const std::vector<std::string> list = {"MOVF",  "MOVWF", "MOVLW", "CLRF",  "SWAPF", "ADDWF", "ADDLW",
                                                  "SUBWF", "SUBLW", "INCF",  "DECF",  "IORWF", "ANDWF", "XORWF",
                                                  "IORLW", "ANDLW", "XORLW", "COMF",  "BCF",   "BSF",   "RLF",
                                                  "RRF",   "BTFSC", "BTFSS", "RETLW"};
    return list;
}

const std::vector<std::string>& QuickBareMnemonics() {
    static const std::vector<std::string> list = {"CLRW", "RETFIE", "NOP"};
    return list;
}

std::string TrimAll(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

char QuickCommandCharacter(int keyCode, int shift) {
    using namespace keys;
    switch (keyCode) {
    case kSpace: return ' ';
    case kColonKey: return ':';
    case kEqualsKey: return '=';
    case kUnderscoreKey: return '_';
    case kQuoteKey: return '\'';
    default: break;
    }
    if (keyCode == kDigit0 + 9 && shift == kShift) return '(';
    if (keyCode >= kDigit0 && keyCode <= kDigit0 + 9) return static_cast<char>('0' + keyCode - kDigit0);
    if (keyCode >= kLetterA && keyCode <= kLetterA + 25) {
        const char upper = static_cast<char>('A' + keyCode - kLetterA);
        return shift == 0 ? static_cast<char>(upper - 'A' + 'a') : upper;
    }
    return 0;
}

void EndKeyboardInsertMode(Workspace& ws, PanelHost& host) {
    const bool pending = ws.InsertLineMode;
    ws.KeyboardInsertMode = false;
    if (!pending) return;
    RemovePlaceholder(ws);
    host.focusProgramList();
}

bool FormKeyDown(Workspace& ws, const StatementRegistry& registry, PanelHost& host, int& keyCode, int shift) {
    using namespace keys;
    // Step 1: Ctrl+Enter edits the line, Enter with any other modifiers
    // switches keyboard-insert mode.
    if (keyCode == kEnter) keyCode = shift == kCtrl ? kNumpadStar : kNumpadMinus;

    switch (keyCode) {
    case kNumpadMinus:
    case kInsert:
        ClearCommand(ws, host);
        if (!ws.KeyboardInsertMode) {
            ws.KeyboardInsertMode = true;
            host.insertLine();
        } else {
            EndKeyboardInsertMode(ws, host);
        }
        return true;
    case kEsc:
        EndKeyboardInsertMode(ws, host);
        return true;
    case kDelete:
        ClearCommand(ws, host);
        host.deleteLine();
        return true;
    case kNumpadStar:
        ClearCommand(ws, host);
        host.editLine();
        return true;
    case kNumpad6:
    case kNumpad4: {
        ClearCommand(ws, host);
        // The ratio is a single-precision value.
        const double step = keyCode == kNumpad6 ? 0.01 : -0.01;
        ws.BasicPaneRatio = static_cast<float>(static_cast<float>(ws.BasicPaneRatio) + step);
        host.setResolution();
        return true;
    }
    case kBackspace:
        if (!ws.QuickCommand.empty()) {
            std::string shorter = ws.QuickCommand;
            shorter.pop_back();
            SetCommand(ws, host, shorter);
        }
        return true;
    default:
        break;
    }

    const char c = QuickCommandCharacter(keyCode, shift);
    if (c == 0) return false;
    SetCommand(ws, host, ws.QuickCommand + c);
    Compare(ws, registry, host);
    return true;
}

}  // namespace trell
