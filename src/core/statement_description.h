#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/statement.h"

namespace trell {

// How the recogniser cuts a keyword's line into the operands its statement reads.
enum class KeywordRule {
    Pic,                // the device line
    Freq,               // the clock line, through the frequency dialog
    OscillatorRC,       // the oscillator lines
    OscillatorCrystal,
    Ignored,            // recognised and left alone in every mode (older files)
    Declaration,        // a BYTE, WORD, SBYTE, SWORD or REAL line, through the Variables dialog
    Squeezed,           // operand: the squeezed line after the keyword
    Spaced,             // operand: the line without its leading blanks, after the keyword
    Include,            // operand: the line as read, from two characters after its first "E"
    Delay,              // operand: the squeezed line after the keyword (its loader reads the rest)
    Fixed,              // no operand: only blanks may follow the keyword, anything else refuses the line
    NoStatement,        // a keyword the language knows but no statement records
    InlineAssembly,     // ".", "*" and "#": the rest of the line is assembly text
    ByForm,             // not looked up by keyword: the recogniser knows the line by its form
                        // (an assignment, a label, a comment, IF ... THEN)
};

// How a menu item's handler runs.
enum class PanelShape {
    Dialog,          // the statement's dialog, then the focus and the keyboard-insert chain
    Procedure,       // the statement recorded at once, then the focus and the chain
    Variables,       // the Variables dialog unless an insert is pending; no chain
    Include,         // nothing in keyboard-insert mode or during an Edit Line; no chain
    InterruptBlock,  // an interrupt block of the ISR menu: a procedure behind the menu's guard
};

// A statement's item in the Commands menu (or a submenu of it, or of Tools).
struct MenuEntry {
    std::string menu{};   // the submenu that holds it: "mnuBasicCommands", "mnuIO", ...
    int position = 0;     // its place in that submenu, from 1
    std::string item{};   // "mnuFor"
    std::string caption{};  // "For"
    PanelShape shape = PanelShape::Dialog;
    bool separatorAfter = false;
};

// A statement's own button on the command panel, which runs its menu item.
// The panel lays the buttons out in rows of two (three in the IF row).
struct PanelButtonEntry {
    std::string name{};     // "cmdFor"
    std::string caption{};  // "For"
    int tag = 0;            // the "Tag" its colour is computed from
    int row = 0;            // from 0 at the top
    int column = 0;         // from 0 at the left
};

// The shared bytes of the generated program that a line of the statement
// uses: the compile driver has the program carry each byte one of its lines
// needs (Qorvane_STATUS1, Qorvane_TIMER1 to Qorvane_TIMER3).
struct StatusBytes {
    bool status = false;
    bool timer1 = false;
    bool timer2 = false;
    bool timer3 = false;
    bool operator==(const StatusBytes&) const = default;
};

// Everything the program knows about one statement, written beside it: the
// engine registry, the recogniser's keyword table, Edit Line, the command
// panel and the menus are all derived from these.
struct StatementDescription {
    std::shared_ptr<Statement> statement{};
    std::vector<std::string> keywords{};  // upper case, without blanks; the first is the main one
    std::string helpKey{};              // "" when the statement has no topic of its own
    KeywordRule rule = KeywordRule::Squeezed;
    std::string editDialog{};           // the dialog Edit Line reopens the line in; "" when it is not reopened
    bool editFromOperands = false;      // the dialog is filled from the line's operands, not through the loader
    std::optional<MenuEntry> menu{};
    std::optional<PanelButtonEntry> button{};
    // What the quick entry takes, typed in full, for the statement's menu item.
    std::vector<std::string> quickKeys{};
    StatusBytes needs{};
    // The statement opens a block: the lines after it stand one level deeper.
    bool opensBlock = false;
};

using StatementDescriptions = std::vector<StatementDescription>;

}  // namespace trell
