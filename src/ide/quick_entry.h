#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace trell {
struct Workspace;
class StatementRegistry;
class PanelHost;

// Key codes of the main window's key handler (the Windows virtual-key
// numbers); the window maps its toolkit's keys onto them.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kSpace = 32;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kDigit0 = 48;   // to 57
inline constexpr int kLetterA = 65;  // to 90
inline constexpr int kNumpad0 = 96;  // to 105
inline constexpr int kNumpad4 = 100;
inline constexpr int kNumpad6 = 102;
inline constexpr int kNumpadStar = 106;
inline constexpr int kNumpadPlus = 107;
inline constexpr int kNumpadMinus = 109;
inline constexpr int kNumpadPoint = 110;
inline constexpr int kNumpadSlash = 111;
inline constexpr int kF1 = 112;      // to F24 = 135
inline constexpr int kColonKey = 186;       // ";" and ":"
inline constexpr int kEqualsKey = 187;      // "=" and "+"
inline constexpr int kUnderscoreKey = 189;  // "-" and "_"
inline constexpr int kQuoteKey = 222;       // "'" and '"'
// The shift state: the sum of these.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
}  // namespace keys

// A typed quick command and the menu item whose handler it runs.
struct QuickKeyword {
    std::string command;  // upper case, blanks as typed
    std::string item;     // "mnuFor"
};
// In the order they are compared: the first that equals the command wins.
const std::vector<QuickKeyword>& QuickKeywords();
// The assembly mnemonics that open the assembly dialog with the command and a
// blank, and those recorded at once.
const std::vector<std::string>& QuickOperandMnemonics();
const std::vector<std::string>& QuickBareMnemonics();

// frmMain.TrimAll: the text without its blanks.
std::string TrimAll(std::string_view text);

// The character a key appends to the quick command, or 0 for none.
char QuickCommandCharacter(int keyCode, int shift);

// frmMain.Form_KeyDown: the main window sees every key before its controls.
// Enter and Insert switch keyboard-insert mode, Delete and numpad star act on
// the selected line, numpad 4 and 6 move the pane split, and character keys
// build the quick command, which is compared after every character with the
// variables, the label form, the statement keywords and the assembly
// mnemonics. keyCode is rewritten as the handler does (Enter becomes numpad
// star or minus). Returns whether the key was acted on.
bool FormKeyDown(Workspace& ws, const StatementRegistry& registry, PanelHost& host, int& keyCode, int shift);

// Switches keyboard-insert mode off and takes a pending placeholder out again,
// so that the program is as it was before the placeholder was opened.
void EndKeyboardInsertMode(Workspace& ws, PanelHost& host);

}  // namespace trell
