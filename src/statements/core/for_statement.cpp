#include "statements/core/for_statement.h"

#include "core/display.h"
#include "core/for_next.h"
#include "core/listing.h"
#include "core/program_store.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {
// Rows a NEXT can take at its peak, error rows included.
constexpr int kNextRowsAtMost = 32;
}  // namespace

std::unique_ptr<StatementForm> ForStatement::newForm(const Workspace&) const { return std::make_unique<ForForm>(); }

void ForStatement::loadForEdit(const Workspace&, ForForm& form, const ProgramLine& line) const {
    form.txt1 = line.Op1 + "=" + line.Op2 + " TO " + line.Op3;
}

std::string ForStatement::editorText(const Workspace&, const ForForm& form) const {
    return "FOR " + form.txt1;
}

bool ForStatement::prepare(Workspace& ws, ForForm& form) const {
    // A text that cannot be split is still recorded, with empty parts.
    SplitForText(ws, form.txt1);
    return true;
}

LineRecord ForStatement::record(const Workspace& ws, const ForForm& form) const {
    LineRecord r;
    r.kind = "For";
    r.text = "FOR " + ws.ForVariable + " = " + ws.ForStart + " TO " + ws.ForEnd;
    // A loop refused for its STEP keeps the blanks that tell STEP from the
    // end value, so its NEXT says the same.
    if (!ForStepFault(ws, form.txt1).empty()) r.text = "FOR " + Trim(form.txt1);
    r.op1 = ws.ForVariable;
    r.op2 = ws.ForStart;
    r.op3 = ws.ForEnd;
    return r;
}

void ForStatement::generate(Workspace& ws, ForForm& form) const {
    const bool splitOk = SplitFor(form.txt1).ok;
    if (ws.IncludeMode) {
        // The loop's frame, for its NEXT; pushed even when the text is faulty.
        if (ws.ForDepth >= kMaxBlockFrames) {
            ReportError(ws, kTooManyForLoops);
            return;
        }
        ForFrame& f = ws.ForStack[++ws.ForDepth];
        f = ForFrame{ws.ForVariable, ws.ForStart, ws.ForEnd, ws.CurrentLabel, "OTVOREN"};
    }
    if (!splitOk) {
        ReportError(ws, kIncorrectForParameters);
        return;
    }
    // The blanks tell STEP from the end value, so the text as typed is read.
    const std::string& typed = form.typedOperands.empty() ? form.txt1 : form.typedOperands;
    if (const std::string fault = ForStepFault(ws, typed); !fault.empty()) {
        ReportError(ws, fault);
        return;
    }
    if (CheckForParameters(ws)) GenForStart(ws);
}

void ForStatement::ok(Workspace& ws, ForForm& form) const {
    const bool edit = ws.EditLineMode && !ws.IncludeMode && !ws.SkipStatement && !ws.textEditorMode();
    const int line = ws.SelectedLine;
    RunStatementFrame(ws, *this, form);
    if (edit && line >= 1 && line <= ws.LineCount && ws.ProgramLines[line].Kind == "For") RegenerateNext(ws, line);
}

void RegenerateNext(Workspace& ws, int forLine) {
    const int level = ws.ProgramLines[forLine].Level;
    int i = 0;
    for (int k = forLine + 1; k <= ws.LineCount; ++k) {
        if (ws.ProgramLines[k].Kind == "Next" && ws.ProgramLines[k].Level == level) {
            i = k;
            break;
        }
    }
    if (i == 0) return;

    // The NEXT is deleted before it is generated again: make sure the new
    // one fits, so a full listing never loses the line.
    int oldRows = 0;
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        if (ws.AsmListing[k].Line == i) ++oldRows;
    if (ws.AsmRowCount - oldRows + kNextRowsAtMost > kMaxAsmRows) {
        ws.ui().beep(3);
        ws.ui().messageBox("Error detected",
                           "The assembly listing is full (10000 rows): the loop's NEXT was not regenerated.",
                           Ui::Icon::Warning);
        return;
    }

    ws.BasicListIndex = i;
    DeleteBasicLine(ws);
    if (ws.LineCount != i - 1) {
        // Lines follow: a placeholder keeps the NEXT at its place.
        ws.BasicListIndex = i;
        InsertLine(ws);
    }
    AddNextStatement(ws);
    RefreshAssemblerList(ws);
}

StatementDescriptions ForDescriptions() {
    return {
        {.statement = std::make_shared<ForStatement>(), .keywords = {"FOR"}, .helpKey = "For",
         .rule = KeywordRule::Squeezed, .editDialog = "frmFor", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 3, "mnuFor", "For"},
         .button = PanelButtonEntry{"cmdFor", "For", 3, 1, 0},
         .quickKeys = {"FOR"},
         .opensBlock = true},
    };
}

}  // namespace trell
