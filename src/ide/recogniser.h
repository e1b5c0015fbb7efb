#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"
#include "core/workspace_services.h"
#include "ide/standard_statements.h"

namespace trell {
struct Workspace;

// Program text becomes a program by replaying it: each line is classified,
// its statement's form is filled from the line and the statement's OK
// handler runs as if the person had pressed OK. No widget is involved.
//
// What each statement's loader receives (Statement::load):
// - most statements: the squeezed line (every blank and tab removed, case
//   kept) after the keyword;
// - PRINT, SPI_CONFIG, SPI_SEND, SPI_RECEIVE, SPI_ERR_CHK and SHIFT: the line
//   without its leading blanks, after the keyword's length (inner blanks kept);
// - INCLUDE: the line as read from two characters after its first "E";
// - DELAY: the squeezed line after the keyword; the loader takes the number
//   before the first "," as the time and the last character ("1" or not) as
//   the memory-saving option; a line without a comma must not stop it;
// - inline assembly ("Asm"): a marker and the text. "#" followed by the text
//   ticks the bank-handler box, "*" followed by the text leaves it clear; a
//   line written with "." arrives as "*", a line of a "**" block as "*"
//   followed by the whole line;
// - assignment ("Exp"): the line without its leading blanks;
// - IF ("If"): the condition between the IF and THEN tokens, without the
//   blanks around it;
// - label ("Label"): the squeezed line without its closing ":";
// - comment ("Comment"): the text after the first "'";
// - statements without operands: nothing. Only blanks may follow their
//   keyword; anything else is refused as an extra item is (the keyword is
//   still taken by its prefix, so NEXTX=1 is a NEXT refused for "X=1").
// A keyword whose statement is not registered makes its line unrecognised:
// listed in the batch errors and kept as an error comment, never dropped.

enum class ReadMode { ProjectFile, Editor, Include };

// The mark of a line no statement recognised, and its batch entry's text.
inline constexpr const char* kUnrecognisedMark = "     < Error in Basic line.";
inline constexpr const char* kUnrecognisedMessage = "Error in Basic line";

// What a program uses in place of a device, FREQ or OSCILLATOR line that
// names nothing the system knows or holds more than its operand. Such a line
// is reported with the line as typed and what was used instead (a batch
// entry, or a message box outside batch mode) and counted in
// HeaderLinesNotRead. Without these settings an unknown device gives the
// 16F877 and a clock or oscillator stays as it is.
struct HeaderSettings {
    std::string picType;
    float clockMHz = 0;
    bool rcOscillator = false;
};
HeaderSettings CurrentHeaderSettings(const Workspace& ws);

// ReadStatementLine: reads the lines of one text in turn. The "**" block
// state lives as long as the reader.
class StatementLineReader {
public:
    StatementLineReader(Workspace& ws, ReadMode mode,
                        const StatementRegistry& registry = StandardStatements());
    void readLine(std::string line);
    // The editor's hand-back: a header line that cannot be read keeps the
    // device, clock and oscillator the program had.
    void keepHeaderSettings(HeaderSettings kept) { kept_ = std::move(kept); }

private:
    bool assignmentByFirstWord(const std::string& line, const std::string& trimmed);
    bool assignmentAt(const std::string& upperCandidate);
    void runFound(const char* kind, std::string_view operands, const std::string& trimmed);
    void unrecognised(const std::string& trimmed, const std::string& message = kUnrecognisedMessage);

    Workspace& ws_;
    ReadMode mode_;
    const StatementRegistry& registry_;
    bool rawAsmBlock_ = false;
    std::optional<HeaderSettings> kept_;
};

// ParseStatementLine: when the candidate is one of the keywords and its
// statement is there, hands the line to it and returns true; otherwise
// returns false and changes nothing.
bool ParseStatementLine(Workspace& ws, std::string_view candidate, const std::string& squeezed,
                        const std::string& line, ReadMode mode,
                        const StatementRegistry& registry = StandardStatements());

// Whether a squeezed line is a label line of program text: it ends with ":"
// and begins with neither a comment's "'" nor an assembly line's ".", "*"
// or "#".
bool IsLabelLine(std::string_view squeezed);

// How many program lines are kept as unrecognised lines (error comments
// ending with the unrecognised-line mark) or as label, GOTO or GOSUB lines
// without a name.
int UnrecognisedLineCount(const Workspace& ws);

// The error report of a reader: "Errors: " and the count, a rule, the entries.
std::vector<std::string> BatchErrorReport(const Workspace& ws);
// Shows the report when the batch error list has entries.
void ShowBatchErrorReport(Workspace& ws);

// Fills a statement's form from operand text and runs its OK handler.
void RunStatement(Workspace& ws, const Statement& statement, std::string_view operands);

}  // namespace trell
