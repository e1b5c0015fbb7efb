#include "ide/recogniser.h"

#include <algorithm>
#include <array>

#include "core/device_database.h"
#include "core/display.h"
#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "compile/status_figures.h"
#include "ide/freq_form.h"
#include "ide/recogniser_keywords.h"

namespace trell {

void RunStatement(Workspace& ws, const Statement& statement, std::string_view operands) {
    auto form = statement.newForm(ws);
    LoadFromText(ws, statement, *form, operands, ws.TrimmedLine);
    statement.ok(ws, *form);
}

bool IsLabelLine(std::string_view squeezed) {
    if (squeezed.empty() || squeezed.back() != ':') return false;
    const char first = squeezed.front();
    return first != '\'' && first != '.' && first != '*' && first != '#';
}

std::vector<std::string> BatchErrorReport(const Workspace& ws) {
    std::vector<std::string> lines;
    lines.push_back("Errors: " + std::to_string(ws.BatchErrorCount));
    lines.push_back("--------------");
    for (int i = 1; i <= ws.BatchErrorCount && i < static_cast<int>(ws.BatchErrorLines.size()); ++i)
        lines.push_back(ws.BatchErrorLines[static_cast<size_t>(i)]);
    return lines;
}

int UnrecognisedLineCount(const Workspace& ws) {
    int count = 0;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
        // A label, GOTO or GOSUB line without its name says nothing the
        // program can do: it counts as a line that was not read.
        const bool nameless = (l.Kind == "Label" || l.Kind == "Goto" || l.Kind == "Gosub") && Squeeze(l.Op1).empty();
        if (nameless || EndsWith(l.Text, kUnrecognisedMark)) ++count;
    }
    return count;
}

HeaderSettings CurrentHeaderSettings(const Workspace& ws) { return {ws.PicType, ws.ClockMHz, ws.RCOscillator}; }

void ShowBatchErrorReport(Workspace& ws) {
    if (ws.BatchErrorCount > 0) ws.ui().showErrorReport(BatchErrorReport(ws));
}

namespace {

enum class Outcome { NotKeyword, Ran, Unrecognised };

// A header line that cannot be read as written: the program goes on with
// other settings, so the line is reported, quoting it, and counted.
void ReportHeaderLine(Workspace& ws, const std::string& line, const std::string& message) {
    ++ws.HeaderLinesNotRead;
    if (ws.BatchMode) {
        AddBatchError(ws, TrimLeft(line) + "  > " + message);
    } else {
        ws.ui().beep(3);
        ws.ui().messageBox("Error detected", message, Ui::Icon::Warning);
    }
}

// The device names keep their spelling: "16f84" names no device.
void ReadDeviceLine(Workspace& ws, std::string_view name, const std::string& line,
                    const std::optional<HeaderSettings>& kept) {
    if (FindDevice(std::string(name))) {
        ws.PicType = std::string(name);
        SetPicType(ws);
        return;
    }
    ws.PicType = kept ? kept->picType : std::string(kDefaultPicType);
    SetPicType(ws);
    if (kept && ws.PicType == kept->picType && ClockInRange(ws, kept->clockMHz)) ws.ClockMHz = kept->clockMHz;
    ReportHeaderLine(ws, line, Trim(line) + " names no device: the program uses the " + ws.PicType);
}

// The operand is a number of MHz and nothing else ("." as the decimal sign,
// as the writer writes it), within the device's range.
void ReadClockLine(Workspace& ws, std::string_view operand, const std::string& line,
                   const std::optional<HeaderSettings>& kept) {
    const std::optional<double> mhz =
        operand.find(',') == std::string_view::npos ? ParseDialogNumber(operand) : std::nullopt;
    if (mhz && ClockInRange(ws, *mhz)) {
        FreqForm form = FreqFormLoad(ws);
        form.txt1 = std::string(operand);
        FreqOk(ws, form);
        return;
    }
    if (kept && ClockInRange(ws, kept->clockMHz)) {
        ws.ClockMHz = kept->clockMHz;
        UpdateStatus(ws);
    }
    if (!mhz) {
        const std::string typed = OperandsAsTyped(Trim(line), operand);
        ReportHeaderLine(ws, line, typed.empty() ? "FREQ takes a number of MHz" : "FREQ takes a number of MHz: " + typed);
        return;
    }
    ReportHeaderLine(ws, line, Trim(line) + " is out of range for the " + ws.PicType + " (above 0 and up to " +
                                   ClockText(ws.MaxClockMHz) + " MHz): the program uses " + ClockText(ws.ClockMHz) +
                                   " MHz");
}

// OSCILLATOR RC and OSCILLATOR CRYSTAL take nothing after the keyword.
void ReadOscillatorLine(Workspace& ws, bool rc, std::string_view rest, const std::string& line,
                        const std::optional<HeaderSettings>& kept) {
    if (rest.empty()) {
        ws.RCOscillator = rc;
        return;
    }
    if (kept) ws.RCOscillator = kept->rcOscillator;
    ReportHeaderLine(ws, line, Trim(line) + " names no oscillator: the program uses the " +
                                   (ws.RCOscillator ? "RC" : "crystal") + " oscillator");
}

Outcome Run(Workspace& ws, const StatementRegistry& registry, std::string_view keyword, std::string_view operands) {
    const Statement* st = registry.byKeyword(keyword);
    if (!st) return Outcome::Unrecognised;
    RunStatement(ws, *st, operands);
    return Outcome::Ran;
}

Outcome Declare(Workspace& ws, int box, std::string_view operands, std::string* message) {
    VariablesForm form = VariablesFormFromLists(ws);
    std::array<std::string*, 5> boxes = {&form.txt1, &form.txt2, &form.txt3, &form.txt4, &form.txt5};
    size_t total = operands.size() + 1;
    for (const std::string* b : boxes) total += b->size();
    if (total > kMaxDeclarationText) {
        *message = "Too many declarations: the declaration lists hold at most " +
                   std::to_string(kMaxDeclarationText) + " characters.";
        return Outcome::Unrecognised;
    }
    std::string& b = *boxes[static_cast<size_t>(box - 1)];
    b = b.empty() ? std::string(operands) : b + "," + std::string(operands);
    VariablesOk(ws, form, DeclarationFaults::SkipItem);
    return Outcome::Ran;
}

Outcome ParseKeyword(Workspace& ws, std::string_view candidate, const std::string& squeezed, const std::string& line,
                     ReadMode mode, const StatementRegistry& registry, std::string* message,
                     const std::optional<HeaderSettings>& kept) {
    const RecogniserKeyword* k = FindRecogniserKeyword(candidate);
    if (!k) return Outcome::NotKeyword;
    const bool include = mode == ReadMode::Include;
    const std::string_view rest = std::string_view(squeezed).substr(std::min(k->keyword.size(), squeezed.size()));
    switch (k->rule) {
    case KeywordRule::Pic:
        if (!include) ReadDeviceLine(ws, rest, line, kept);
        return Outcome::Ran;
    case KeywordRule::Freq:
        if (!include) ReadClockLine(ws, rest, line, kept);
        return Outcome::Ran;
    case KeywordRule::OscillatorRC:
    case KeywordRule::OscillatorCrystal:
        if (!include) ReadOscillatorLine(ws, k->rule == KeywordRule::OscillatorRC, rest, line, kept);
        return Outcome::Ran;
    case KeywordRule::Ignored:
        return Outcome::Ran;
    case KeywordRule::Declaration:
        return Declare(ws, k->declarationBox, rest, message);
    case KeywordRule::Squeezed:
    case KeywordRule::Delay:
        return Run(ws, registry, k->keyword, rest);
    case KeywordRule::Spaced: {
        const std::string trimmed = TrimLeft(line);
        return Run(ws, registry, k->keyword, std::string_view(trimmed).substr(std::min(k->keyword.size(), trimmed.size())));
    }
    case KeywordRule::Include: {
        size_t e = line.find_first_of("Ee");
        const size_t from = e == std::string::npos ? line.size() : std::min(e + 2, line.size());
        return Run(ws, registry, k->keyword, std::string_view(line).substr(from));
    }
    case KeywordRule::Fixed: {
        // Taken by its prefix like every keyword; what follows it refuses the line.
        const Statement* st = registry.byKeyword(k->keyword);
        if (!st) return Outcome::Unrecognised;
        auto form = st->newForm(ws);
        LoadWithoutOperands(*form, line, k->keyword.size());
        st->ok(ws, *form);
        return Outcome::Ran;
    }
    case KeywordRule::NoStatement:
        return Outcome::Unrecognised;
    case KeywordRule::ByForm:  // never in the keyword table
        return Outcome::NotKeyword;
    case KeywordRule::InlineAssembly: {
        const Statement* st = registry.byKind("Asm");
        if (!st) return Outcome::Unrecognised;
        const size_t at = line.find_first_not_of(' ');
        const std::string text = at == std::string::npos ? "" : line.substr(at + 1);
        RunStatement(ws, *st, (candidate == "#" ? "#" : "*") + text);
        return Outcome::Ran;
    }
    }
    return Outcome::NotKeyword;
}

bool SameWithSuffix(std::string_view text, const std::string& key, std::string_view suffix) {
    return text.size() == key.size() + suffix.size() && text.substr(0, key.size()) == key &&
           text.substr(key.size()) == suffix;
}

// Whether a name followed by the given character starts an assignment to a
// declared variable: its name, its _L or _H byte, or an array (or REAL) head
// followed by "(".
bool AssignsVariable(const Workspace& ws, std::string_view upperName, char next) {
    if (next != '=' && next != '(') return false;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[static_cast<size_t>(i)];
        if (next == '(') {
            if (v.Size > 0 && upperName == v.Key) return true;
        } else if (upperName == v.Key || SameWithSuffix(upperName, v.Key, "_L") ||
                   SameWithSuffix(upperName, v.Key, "_H")) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseStatementLine(Workspace& ws, std::string_view candidate, const std::string& squeezed,
                        const std::string& line, ReadMode mode, const StatementRegistry& registry) {
    std::string message;
    return ParseKeyword(ws, candidate, squeezed, line, mode, registry, &message, std::nullopt) == Outcome::Ran;
}

StatementLineReader::StatementLineReader(Workspace& ws, ReadMode mode, const StatementRegistry& registry)
    : ws_(ws), mode_(mode), registry_(registry) {}

void StatementLineReader::runFound(const char* kind, std::string_view operands, const std::string& trimmed) {
    const Statement* st = registry_.byKind(kind);
    if (!st) return unrecognised(trimmed);
    RunStatement(ws_, *st, operands);
}

void StatementLineReader::unrecognised(const std::string& trimmed, const std::string& message) {
    // The comment keeps the line in the program (a comment records nothing
    // in include mode); the mark makes it fail again when it is read back.
    if (mode_ != ReadMode::Include)
        if (const Statement* comment = registry_.byKind("Comment"))
            RunStatement(ws_, *comment, trimmed + kUnrecognisedMark);
    AddBatchError(ws_, trimmed + "  > " + message);
}

// A line whose first word, as written up to "=", "(" or a blank, names a
// declared variable assigns it, even when the word begins with a keyword
// (NEXTX = 1, PICVAL = 3, FORMAT = 1).
bool StatementLineReader::assignmentByFirstWord(const std::string& squeezed, const std::string& trimmed) {
    const size_t end = trimmed.find_first_of("=( ");
    if (end == 0 || end == std::string::npos || end >= squeezed.size()) return false;
    const std::string word = UpperCase(std::string_view(trimmed).substr(0, end));
    return AssignsVariable(ws_, word, squeezed[end]);
}

bool StatementLineReader::assignmentAt(const std::string& upperCandidate) {
    return AssignsVariable(ws_, std::string_view(upperCandidate).substr(0, upperCandidate.size() - 1),
                           upperCandidate.back());
}

void StatementLineReader::readLine(std::string line) {
    std::replace(line.begin(), line.end(), '\t', ' ');
    std::string squeezed = Squeeze(line);
    ws_.SqueezedLine = squeezed;
    if (mode_ != ReadMode::Include) ws_.TrimmedLine = TrimLeft(line);
    if (squeezed.empty()) {
        squeezed = "'";
        line = "'";
        ws_.SqueezedLine = squeezed;
    }
    if (squeezed == "**") {
        rawAsmBlock_ = !rawAsmBlock_;
        return;
    }
    const std::string trimmed = TrimLeft(line);
    if (rawAsmBlock_) return runFound("Asm", "*" + line, trimmed);
    if (IsLabelLine(squeezed)) {
        const std::string_view name = std::string_view(squeezed).substr(0, squeezed.size() - 1);
        // In an include file keywords come first, but "RETURN :" or "SLEEP :"
        // is a label line all the same: its label statement refuses the name
        // rather than the keyword's statement compiling the instruction.
        if (mode_ != ReadMode::Include || IsMnemonicName(name)) return runFound("Label", name, trimmed);
    }
    if (assignmentByFirstWord(squeezed, trimmed)) return runFound("Exp", trimmed, trimmed);

    // Candidates grow one character at a time; none longer than a keyword or
    // a variable's name with "_L=" can match anything, so the search ends there.
    const std::string upper = UpperCase(squeezed);
    size_t limit = std::max<size_t>(LongestRecogniserKeyword(), 2);
    for (int i = 1; i <= ws_.VarCount; ++i) limit = std::max(limit, ws_.VarTable[static_cast<size_t>(i)].Key.size() + 3);
    limit = std::min(limit, upper.size());
    std::string candidate;
    // Only a keyword that refuses the line writes a message, and then the
    // search ends: one message serves every candidate.
    std::string message = kUnrecognisedMessage;
    for (size_t n = 1; n <= limit; ++n) {
        candidate.assign(upper, 0, n);
        if ((candidate.back() == '=' || candidate.back() == '(') && assignmentAt(candidate))
            return runFound("Exp", trimmed, trimmed);

        switch (ParseKeyword(ws_, candidate, squeezed, line, mode_, registry_, &message, kept_)) {
        case Outcome::Ran:
            return;
        case Outcome::Unrecognised:
            return unrecognised(trimmed, message);
        case Outcome::NotKeyword:
            break;
        }

        if (n == 1 && candidate == "'") {
            const size_t markLength = std::string_view(kUnrecognisedMark).size();
            if (line.size() > markLength && EndsWith(line, kUnrecognisedMark) && trimmed.size() > markLength) {
                // A line that failed before fails again, under its own text.
                const std::string text = trimmed.substr(1, trimmed.size() - 1 - markLength);
                return unrecognised(TrimLeft(text));
            }
            if (mode_ == ReadMode::Include) return;  // a comment does nothing in an include file
            return runFound("Comment", std::string_view(line).substr(line.find('\'') + 1), trimmed);
        }

        if (n == 2 && candidate == "IF") {
            if (!EndsWith(upper, "THEN")) return unrecognised(trimmed);
            // The condition lies between the IF and THEN tokens, whatever the
            // blanks around them.
            const std::string t = Trim(line);
            size_t from = 0;
            for (int seen = 0; seen < 2 && from < t.size(); ++from)
                if (t[from] != ' ') ++seen;
            size_t to = t.size();
            for (int seen = 0; seen < 4 && to > 0;)
                if (t[--to] != ' ') ++seen;
            const std::string condition = from < to ? Trim(std::string_view(t).substr(from, to - from)) : "";
            if (condition.empty()) return unrecognised(trimmed);
            return runFound("If", condition, trimmed);
        }
    }

    if (mode_ == ReadMode::Include && squeezed.back() == ':')
        return runFound("Label", std::string_view(squeezed).substr(0, squeezed.size() - 1), trimmed);
    unrecognised(trimmed);
}

}  // namespace trell
