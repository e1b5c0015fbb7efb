#include "core/statement.h"

#include <algorithm>
#include <charconv>

#include "core/display.h"
#include "core/listing.h"
#include "core/statement_description.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

std::unique_ptr<StatementForm> Statement::newForm(const Workspace&) const {
    return std::make_unique<TextForm>();
}

void Statement::load(const Workspace&, StatementForm& form, std::string_view operands) const {
    if (auto* t = dynamic_cast<TextForm*>(&form)) t->txt1 = std::string(operands);
}

void Statement::loadForEdit(const Workspace& ws, StatementForm& form, const ProgramLine& line) const {
    load(ws, form, line.Op1);
}

void Statement::ok(Workspace& ws, StatementForm& form) const { RunStatementFrame(ws, *this, form); }

bool Statement::prepare(Workspace&, StatementForm&) const { return true; }

std::string Statement::editorText(const Workspace& ws, const StatementForm& form) const {
    return record(ws, form).text;
}

void HoldFault(StatementForm& form, std::string fault) {
    if (form.heldFaults.empty()) form.heldFaults.push_back(std::move(fault));
}

std::string ItemsLeftOver(std::string_view lastItem, std::string_view rest) {
    if (rest.empty()) return "Nothing may follow the " + std::string(lastItem) + ", not even a comma.";
    return "Nothing may follow the " + std::string(lastItem) + ": " + std::string(rest);
}

std::string LeftOverItemsFault(std::string_view operands, const std::vector<std::string_view>& items) {
    const std::string list = Squeeze(operands);
    if (list.empty() || items.size() == 0) return "";
    // Walk the named items; a shorter list may still end in a comma.
    size_t at = 0;
    std::string_view previous;
    for (std::string_view item : items) {
        const size_t comma = list.find(',', at);
        if (comma == std::string::npos) return at > 0 && at == list.size() ? ItemsLeftOver(previous, "") : "";
        previous = item;
        at = comma + 1;
    }
    return ItemsLeftOver(previous, list.substr(at));
}

void HoldItemsLeftOver(StatementForm& form, std::string_view operands, const std::vector<std::string_view>& items) {
    if (std::string fault = LeftOverItemsFault(operands, items); !fault.empty()) HoldFault(form, std::move(fault));
}

void LoadFromText(const Workspace& ws, const Statement& statement, StatementForm& form, std::string_view operands,
                  std::string_view typedLine) {
    statement.load(ws, form, operands);
    form.heldFromText = !form.heldFaults.empty();
    form.typedLine = TrimRight(typedLine);
    form.typedOperands = OperandsAsTyped(form.typedLine, operands);
}

std::string OperandsAsTyped(std::string_view typedLine, std::string_view operands) {
    const auto nonBlank = [](std::string_view s) {
        return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\t'; }));
    };
    const size_t total = nonBlank(typedLine), wanted = nonBlank(operands);
    if (wanted > total) return std::string(operands);
    size_t skip = total - wanted, at = 0;
    while (at < typedLine.size() && skip > 0)
        if (typedLine[at++] != ' ' && typedLine[at - 1] != '\t') --skip;
    std::string rest = Trim(typedLine.substr(at));
    // The loader's text must be what the line ends with; otherwise it came
    // from elsewhere and is kept as given.
    if (Squeeze(rest) != Squeeze(operands)) return std::string(operands);
    return rest;
}

void LoadWithoutOperands(StatementForm& form, std::string_view typedLine, size_t keywordLength) {
    const std::string typed = Trim(typedLine);
    const std::string squeezed = Squeeze(typed);
    if (squeezed.size() <= keywordLength) return;
    // The message quotes the line: the keyword and what follows it as typed.
    const std::string rest = OperandsAsTyped(typed, std::string_view(squeezed).substr(keywordLength));
    const std::string keyword = TrimRight(std::string_view(typed).substr(0, typed.size() - rest.size()));
    HoldFault(form, "Nothing may follow " + keyword + ": " + rest);
    form.heldFromText = true;
    form.typedLine = typed;
    form.typedOperands = rest;
}

void ShowHeldFaults(Workspace& ws, StatementForm& form) {
    for (const std::string& fault : form.heldFaults) {
        ws.ui().beep(3);
        ws.ui().messageBox("Error detected", fault, Ui::Icon::Warning);
    }
    form.heldFaults.clear();
}

int OpeningLevel(const Workspace& ws, int index) {
    const ProgramLine& prev = ws.ProgramLines[index - 1];
    const StatementDescription* opener = ws.statements().descriptionOfKind(prev.Kind);
    return opener && opener->opensBlock ? prev.Level + 1 : prev.Level;
}

int ClosingLevel(const Workspace& ws, int index, std::initializer_list<std::string_view> openers) {
    const ProgramLine& prev = ws.ProgramLines[index - 1];
    if (std::find(openers.begin(), openers.end(), prev.Kind) != openers.end()) return prev.Level;
    return std::max(0, prev.Level - 1);
}

std::string IndentedText(int level, std::string_view text) {
    return Blanks(5 + 3 * level) + std::string(text);
}

namespace {

// A full table that refuses a statement: the message, and the reason a
// reader that stops there gives.
struct FullTable {
    const char* message;
    const char* reason;
};

const FullTable kProgramFull{"The program is full (10000 lines): the statement was not added.",
                             "the program is full"};
const FullTable kListingFull{"The assembly listing is full (10000 rows): the statement was not added.",
                             "the assembly listing is full"};
const FullTable kLabelsFull{"No label numbers are left (32767 used): the statement was not added.",
                            "no label numbers are left"};
const FullTable kErrorsFull{"The error list is full (65535 entries): the statement was not added.",
                            "the error list is full"};

// Tells the person that a full table refused the statement: a batch entry
// while the batch list has room, otherwise a message box.
void RefuseStatement(Workspace& ws, const FullTable& full) {
    ++ws.RefusedStatements;
    ws.RefusalReason = full.reason;
    if (ws.BatchMode) {
        const std::string& line = ws.TrimmedLine.empty() ? ws.SqueezedLine : ws.TrimmedLine;
        if (AddBatchError(ws, line + "  > " + full.message)) return;
    }
    ws.ui().beep(3);
    ws.ui().messageBox("Error detected", full.message, Ui::Icon::Warning);
}

// What the frame needs to take a statement back when the listing overflows.
struct Undo {
    enum class Mode { Include, Append, Insert, Edit } mode = Mode::Append;
    int index = 0;
    int rowCountBefore = 0;
    int labelCounterBefore = 0;
    ProgramLine oldLine;
    std::vector<AsmRow> oldRows;  // the edited line's rows
};

void RemoveRowsOfLine(Workspace& ws, int line, bool renumberLater) {
    int out = 1;
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        AsmRow& row = ws.AsmListing[k];
        if (row.Line == line) continue;
        if (renumberLater && row.Line > line) --row.Line;
        if (out != k) ws.AsmListing[out] = std::move(row);
        ++out;
    }
    ws.AsmRowCount = out - 1;
}

void Rollback(Workspace& ws, const Undo& u) {
    ws.LabelCounter = u.labelCounterBefore;
    switch (u.mode) {
    case Undo::Mode::Include:
        ws.AsmRowCount = std::min(ws.AsmRowCount, u.rowCountBefore);
        break;
    case Undo::Mode::Append:
        RemoveRowsOfLine(ws, u.index, false);
        ws.ProgramLines[u.index] = ProgramLine{};
        ws.LineCount = u.index - 1;
        break;
    case Undo::Mode::Insert:
        if (!ws.RenumberFollowing) {  // rows were placed: later lines were renumbered up
            RemoveRowsOfLine(ws, u.index, true);
            ws.RenumberFollowing = true;
        }
        ws.ProgramLines[u.index] = u.oldLine;
        break;
    case Undo::Mode::Edit:
        if (!ws.ReplacePending) {
            const bool placed = !ws.RenumberFollowing;
            RemoveRowsOfLine(ws, u.index, false);
            // Put the old rows back where the line's rows stand.
            int s = 1;
            while (s <= ws.AsmRowCount && ws.AsmListing[s].Line < u.index) ++s;
            if (!placed)  // the old rows went and the later lines were renumbered down
                for (int k = s; k <= ws.AsmRowCount; ++k) ++ws.AsmListing[k].Line;
            const int n = static_cast<int>(u.oldRows.size());
            for (int k = ws.AsmRowCount; k >= s; --k) ws.AsmListing[k + n] = std::move(ws.AsmListing[k]);
            for (int i = 0; i < n; ++i) ws.AsmListing[s + i] = u.oldRows[static_cast<size_t>(i)];
            ws.AsmRowCount += n;
        }
        ws.ProgramLines[u.index] = u.oldLine;
        break;
    }
    ws.RowOverflow = false;
}

void ResetStatementFlags(Workspace& ws) {
    ws.InsertLineMode = false;
    ws.EditLineMode = false;
    ws.ReplacePending = false;
    ws.LineRowCount = 0;
    ws.LineErrorFlag = false;
    ws.TempDepth = 0;
    ws.NoBankMark = false;
    ws.ConditionMode = false;
    ws.RowOverflow = false;
}

}  // namespace

void CancelStatement(Workspace& ws) {
    ws.EditLineMode = false;
    ws.ReplacePending = false;
}

void RunStatementFrame(Workspace& ws, const Statement& st, StatementForm& form) {
    // A line read from text with an item its loader could not read is kept
    // exactly as typed, reported and marked, and emits no rows.
    const bool heldFromText = !form.heldFaults.empty() && form.heldFromText;
    ws.LineErrorFlag = false;
    ws.RowOverflow = false;
    bool labelLine = false;
    Undo undo;
    undo.rowCountBefore = ws.AsmRowCount;
    undo.labelCounterBefore = ws.LabelCounter;

    // 1. Include mode: code only, no line.
    if (ws.IncludeMode) {
        if (ws.SkipStatement) return;
        undo.mode = Undo::Mode::Include;
        if (ws.AsmRowCount >= kMaxAsmRows) return RefuseStatement(ws, kListingFull);
        if (ws.BatchMode && ws.BatchErrorCount >= kMaxBatchErrors) return RefuseStatement(ws, kErrorsFull);
        // A line held from text goes on to be reported and to mark the
        // INCLUDE line, as a fault found while generating does.
        if (!heldFromText) {
            if (!st.prepare(ws, form)) {
                ResetStatementFlags(ws);
                return;
            }
            if (st.makesLabels()) {
                if (ws.LabelCounter >= kMaxLabelNumber) return RefuseStatement(ws, kLabelsFull);
                ws.CurrentLabel = ++ws.LabelCounter;
            }
        }
    } else {
        // 2. Text-editor mode: the statement types itself into the editor.
        if (ws.textEditorMode()) {
            ws.ui().insertEditorText(st.editorText(ws, form) + "\r\n");
            return;
        }
        // Full tables refuse the statement before anything changes.
        const bool placed = ws.InsertLineMode || ws.EditLineMode;
        const FullTable* refusal = nullptr;
        if (!placed && ws.LineCount >= kMaxProgramLines) refusal = &kProgramFull;
        else if (ws.AsmRowCount >= kMaxAsmRows) refusal = &kListingFull;
        else if (st.makesLabels() && !ws.EditLineMode && ws.LabelCounter >= kMaxLabelNumber) refusal = &kLabelsFull;
        else if (ws.BatchMode && ws.BatchErrorCount >= kMaxBatchErrors) refusal = &kErrorsFull;
        if (refusal) {
            RefuseStatement(ws, *refusal);
            CancelStatement(ws);
            return;
        }

        // 3. Record the line.
        if (!heldFromText && !st.prepare(ws, form)) {
            ws.LineErrorFlag = false;
            CancelStatement(ws);
            return;
        }
        int index;
        if (placed) {
            index = ws.SelectedLine;
            undo.mode = ws.EditLineMode ? Undo::Mode::Edit : Undo::Mode::Insert;
            undo.oldLine = ws.ProgramLines[index];
            if (ws.EditLineMode)
                for (int k = 1; k <= ws.AsmRowCount; ++k)
                    if (ws.AsmListing[k].Line == index) undo.oldRows.push_back(ws.AsmListing[k]);
        } else {
            index = ++ws.LineCount;
            undo.mode = Undo::Mode::Append;
        }
        undo.index = index;
        ws.CurrentLine = index;

        LineRecord rec;
        const bool keptAsTyped = heldFromText && !form.typedLine.empty();
        if (keptAsTyped) {
            // A refused closing statement (NEXT, END IF ...) stands at the
            // level it closes, so the lines after it keep theirs; a refused
            // label stays at column 1.
            const LineRecord own = st.record(ws, form);
            rec.level = own.level;
            rec.isLabel = own.isLabel;
            rec.kind = st.kind();
            rec.text = form.typedLine;
            rec.op1 = form.typedOperands;
        } else {
            rec = st.record(ws, form);
        }
        ProgramLine& line = ws.ProgramLines[index];
        const std::string oldOp4 = line.Op4;
        line.Kind = rec.kind;
        line.Level = rec.level ? *rec.level : OpeningLevel(ws, index);
        if (rec.isLabel) line.Text = keptAsTyped ? rec.text : rec.text + " :";
        else line.Text = IndentedText(line.Level, rec.text);
        labelLine = rec.isLabel;
        line.Op1 = rec.op1;
        line.Op2 = rec.op2;
        line.Op3 = rec.op3;
        if (st.makesLabels()) {
            if (!ws.EditLineMode) {
                ws.CurrentLabel = ++ws.LabelCounter;
                line.Op4 = std::to_string(ws.CurrentLabel);
            } else {
                int n = 0;
                std::from_chars(oldOp4.data(), oldOp4.data() + oldOp4.size(), n);
                ws.CurrentLabel = n;
                line.Op4 = oldOp4;
            }
        } else if (!rec.keepOp4) {
            line.Op4 = rec.op4;
        } else {
            line.Op4 = oldOp4;
        }
        RefreshBasicList(ws);
    }

    // 4. Checks and rows; faults the loader found come first.
    ws.LineRowCount = 0;
    for (const std::string& fault : form.heldFaults) ReportError(ws, fault);
    form.heldFaults.clear();
    if (!heldFromText) st.generate(ws, form);
    // An edited statement that emitted no row still replaces the old rows.
    if (ws.EditLineMode && ws.ReplacePending) {
        RemoveRowsOfLine(ws, ws.SelectedLine, false);
        ws.ReplacePending = false;
    }

    // 5. Error marking. A line read from text that a check after its loader
    // refused keeps the text as typed too, not the statement's layout of it.
    if (!ws.RowOverflow && ws.LineErrorFlag) {
        if (!ws.IncludeMode && !heldFromText && !form.typedLine.empty()) {
            // The operands stay as read, for Edit Line.
            ProgramLine& line = ws.ProgramLines[undo.index];
            line.Text = labelLine ? form.typedLine : IndentedText(line.Level, form.typedLine);
            RefreshBasicList(ws);
        }
        MarkErrorLine(ws);
    }
    if (ws.RowOverflow) {
        Rollback(ws, undo);
        RefuseStatement(ws, kListingFull);
        const bool insertPending = undo.mode == Undo::Mode::Insert;
        ResetStatementFlags(ws);
        ws.InsertLineMode = insertPending;  // the placeholder stays pending
        if (!ws.IncludeMode) {
            RefreshBasicList(ws);
            RefreshAssemblerList(ws);
        }
        return;
    }

    // 6. Listing redraw, 7. reset.
    RefreshAssemblerList(ws);
    ResetStatementFlags(ws);
}

LineRecord FixedStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind_;
    r.text = text_;
    r.keepOp4 = true;
    return r;
}

void FixedStatement::generate(Workspace& ws, StatementForm&) const {
    for (const std::string& row : rows_) EmitAsmLine(ws, row);
}

void AddFixedStatement(Workspace& ws, const std::string& kind, const std::string& text,
                       const std::vector<std::string>& rows) {
    FixedStatement st(kind, text, rows);
    EmptyForm form;
    RunStatementFrame(ws, st, form);
}

EditSession EditLine(Workspace& ws, const StatementRegistry& registry) {
    EditSession session;
    if (ws.CurrentLine == 0) return session;
    const int row = ws.BasicListIndex;
    if (row < 1 || row > ws.LineCount) return session;
    const ProgramLine& line = ws.ProgramLines[row];
    const Statement* st = registry.byKind(line.Kind);
    if (!st || !st->hasDialog()) return session;
    ws.SelectedLine = row;
    ws.EditLineMode = true;
    ws.ReplacePending = true;
    session.statement = st;
    session.form = st->newForm(ws);
    st->loadForEdit(ws, *session.form, line);
    return session;
}

StatementRegistry::StatementRegistry() = default;
StatementRegistry::StatementRegistry(StatementRegistry&&) noexcept = default;
StatementRegistry& StatementRegistry::operator=(StatementRegistry&&) noexcept = default;
StatementRegistry::~StatementRegistry() = default;

const Statement* StatementRegistry::add(const StatementDescription& description) {
    Statement* s = description.statement.get();
    s->helpKey_ = description.helpKey;
    descriptions_.push_back(description);
    const std::string kind = s->kind();
    descriptionByKind_.emplace(kind, descriptions_.size() - 1);
    if (description.keywords.empty()) rows_.push_back(Row{"", kind, description.helpKey, s});
    for (const std::string& k : description.keywords) rows_.push_back(Row{k, kind, description.helpKey, s});
    return s;
}

const Statement* StatementRegistry::add(std::unique_ptr<Statement> statement, std::vector<std::string> keywords,
                                        std::string helpKey) {
    StatementDescription d;
    d.statement = std::move(statement);
    d.keywords = std::move(keywords);
    d.helpKey = std::move(helpKey);
    return add(d);
}

const StatementRegistry::Row* StatementRegistry::rowOfKind(std::string_view kind) const {
    for (const Row& r : rows_)
        if (r.kind == kind) return &r;
    return nullptr;
}

const StatementDescription* StatementRegistry::descriptionOfKind(std::string_view kind) const {
    auto it = descriptionByKind_.find(kind);
    return it == descriptionByKind_.end() ? nullptr : &descriptions_[it->second];
}

const Statement* StatementRegistry::byKind(std::string_view kind) const {
    const Row* r = rowOfKind(kind);
    return r ? r->statement : nullptr;
}

const Statement* StatementRegistry::byKeyword(std::string_view keyword) const {
    if (keyword.empty()) return nullptr;
    for (const Row& r : rows_)
        if (r.keyword == keyword) return r.statement;
    return nullptr;
}

}  // namespace trell
