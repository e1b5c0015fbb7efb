#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text.h"

namespace trell {
struct Workspace;
struct ProgramLine;

// The control values of one statement dialog, as plain data. Loaders fill it
// from operand text and never touch the program: a fault a loader finds is
// held here and reported once the line is recorded.
struct StatementForm {
    virtual ~StatementForm() = default;
    std::vector<std::string> heldFaults;
    // The line as it was typed, when the form was loaded from text: a line
    // that is refused, by its loader or by a check after it, is recorded
    // with it unchanged, so the next save keeps what the person wrote
    // instead of the defaults put in place of what could not be read or the
    // statement's own layout of it.
    bool heldFromText = false;  // the loader held a fault
    std::string typedLine;
    std::string typedOperands;
};

// A form for statements that have no controls.
struct EmptyForm : StatementForm {};

// A form with one operand text box (txt1).
struct TextForm : StatementForm {
    std::string txt1;
};

// What the frame writes into the program line.
struct LineRecord {
    std::string kind;
    std::string text;              // statement text, without the indentation
    std::string op1, op2, op3;
    std::string op4;               // used when keepOp4 is false and the statement makes no labels
    bool keepOp4 = false;          // fixed statements leave Op4 as it is
    bool isLabel = false;          // display text is the text and " :", unindented
    std::optional<int> level;      // closing statements compute their own level
};

// One statement of the language: its form, loader and OK handler. The OK
// handler runs the recording frame; a statement fills in the hooks.
class Statement {
public:
    virtual ~Statement() = default;
    virtual std::string kind() const = 0;
    // The key of its help topic, as its registry's description gives it.
    const std::string& helpKey() const { return helpKey_; }
    virtual bool hasDialog() const { return true; }
    // The form as the freshly opened dialog has it for the current device.
    virtual std::unique_ptr<StatementForm> newForm(const Workspace& ws) const;
    // Fills the form from a line's operand text (recogniser).
    virtual void load(const Workspace& ws, StatementForm& form, std::string_view operands) const;
    // Fills the form from a recorded line's operands (Edit Line); by default
    // the line's first operand goes through the loader.
    virtual void loadForEdit(const Workspace& ws, StatementForm& form, const ProgramLine& line) const;
    // The OK handler: records the line and emits its rows.
    virtual void ok(Workspace& ws, StatementForm& form) const;

    // Hooks of the recording frame.
    virtual bool makesLabels() const { return false; }
    // The statement's text for the editor in text-editor mode (CR LF is
    // added): by default the text its line is recorded with.
    virtual std::string editorText(const Workspace& ws, const StatementForm& form) const;
    // Parsing before recording; false records and emits nothing.
    virtual bool prepare(Workspace& ws, StatementForm& form) const;
    // The line to record (kind, text, operands, level).
    virtual LineRecord record(const Workspace& ws, const StatementForm& form) const = 0;
    // The checks and rows.
    virtual void generate(Workspace& ws, StatementForm& form) const = 0;

private:
    friend class StatementRegistry;
    std::string helpKey_;
};

// Holds a loader's fault unless one is held already: a line reports its first
// unreadable item, while the loader goes on filling the other controls for
// Edit Line.
void HoldFault(StatementForm& form, std::string fault);

// "Nothing may follow the interrupt mode: 7"; with nothing after the comma,
// "Nothing may follow the interrupt mode, not even a comma."
std::string ItemsLeftOver(std::string_view lastItem, std::string_view rest);
// Nothing may follow a statement's last item, not even a comma: a text that
// would otherwise be dropped from the line when it is recorded again. The
// fault for an operand list that, blanks removed, has more items than
// `items` names (in order) or ends in a comma; "" for any other list.
std::string LeftOverItemsFault(std::string_view operands, const std::vector<std::string_view>& items);
// Holds that fault (HoldFault) when there is one.
void HoldItemsLeftOver(StatementForm& form, std::string_view operands, const std::vector<std::string_view>& items);

// Loads a form from a line's operand text: the loader fills the controls and
// the form keeps the line as typed for the case the line is refused.
// typedLine is the line without its indentation; operands are the part the
// loader reads (blanks may have been squeezed out of them).
void LoadFromText(const Workspace& ws, const Statement& statement, StatementForm& form, std::string_view operands,
                  std::string_view typedLine);
// The operands as they stand in the typed line: what is left of it once as
// many non-blank characters as the keyword has are passed. operands is the
// text the loader was given; its non-blank characters end the typed line.
std::string OperandsAsTyped(std::string_view typedLine, std::string_view operands);
// Loads the form of a statement without operands from its line (without the
// indentation), whose keyword has keywordLength non-blank characters: only
// blanks may follow the keyword. Anything else is held as a fault, as an
// extra item is, so the line is kept as typed, reported and marked.
void LoadWithoutOperands(StatementForm& form, std::string_view typedLine, size_t keywordLength);
// Shows the faults a loader held while Edit Line filled a dialog, and clears
// them: the dialog then holds the defaults in the unreadable places.
void ShowHeldFaults(Workspace& ws, StatementForm& form);

// Runs the recording frame for a statement whose form is filled.
void RunStatementFrame(Workspace& ws, const Statement& statement, StatementForm& form);
// What a dialog closed without OK does: ends a pending Edit Line, leaving the
// line, its rows and the flags as they were before it.
void CancelStatement(Workspace& ws);

// Nesting level by the opening rule for a line recorded at index.
int OpeningLevel(const Workspace& ws, int index);
// Level of NEXT, ELSE and END IF: one above the previous line, never below 0,
// except directly after the line they close, whose level they take.
int ClosingLevel(const Workspace& ws, int index, std::initializer_list<std::string_view> openers);
// Five blanks, three per level, then the statement text.
std::string IndentedText(int level, std::string_view text);

// Records a statement without operands and emits its fixed rows.
void AddFixedStatement(Workspace& ws, const std::string& kind, const std::string& text,
                       const std::vector<std::string>& rows);

// A statement without operands: fixed kind, text and rows.
class FixedStatement : public Statement {
public:
    FixedStatement(std::string kind, std::string text, std::vector<std::string> rows)
        : kind_(std::move(kind)), text_(std::move(text)), rows_(std::move(rows)) {}
    std::string kind() const override { return kind_; }
    bool hasDialog() const override { return false; }
    LineRecord record(const Workspace&, const StatementForm&) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    std::string kind_, text_;
    std::vector<std::string> rows_;
};

// Starts Edit Line on the program pane's selected line. Returns the statement
// whose dialog is to be shown, with its filled form, or nothing when the line's
// kind has no dialog (the edit is then not pending).
class StatementRegistry;
struct EditSession {
    const Statement* statement = nullptr;
    std::unique_ptr<StatementForm> form;
    explicit operator bool() const { return statement != nullptr; }
};
EditSession EditLine(Workspace& ws, const StatementRegistry& registry);

// Maps each keyword and each kind to its statement, and keeps the
// statements' descriptions for the tables derived from them.
struct StatementDescription;
class StatementRegistry {
public:
    struct Row {
        std::string keyword;  // as the recogniser matches it, upper case without blanks
        std::string kind;
        std::string helpKey;
        const Statement* statement;
    };
    StatementRegistry();
    StatementRegistry(StatementRegistry&&) noexcept;
    StatementRegistry& operator=(StatementRegistry&&) noexcept;
    ~StatementRegistry();

    // Adds a described statement.
    const Statement* add(const StatementDescription& description);
    // Adds a statement with its keywords (the first is its main keyword) and help key.
    const Statement* add(std::unique_ptr<Statement> statement, std::vector<std::string> keywords,
                         std::string helpKey);
    const Statement* byKind(std::string_view kind) const;
    const Statement* byKeyword(std::string_view keyword) const;
    const Row* rowOfKind(std::string_view kind) const;
    // The description of the statement a line of this kind was recorded by.
    const StatementDescription* descriptionOfKind(std::string_view kind) const;
    const std::vector<Row>& rows() const { return rows_; }
    // One per statement, in the order they were added.
    const std::vector<StatementDescription>& descriptions() const { return descriptions_; }

private:
    std::vector<StatementDescription> descriptions_;
    std::vector<Row> rows_;
    // Every line's kind is looked up while a program is recorded and compiled.
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> descriptionByKind_;
};

}  // namespace trell
