#include "statements/core/delay_statement.h"

#include <optional>

#include "core/capacities.h"
#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/core/delay_calculator.h"

namespace trell {

namespace {

// What is wrong with a typed time, if anything: no number, or a number
// outside the range the dialog shows (the chip would wait another time than
// the line says).
std::optional<std::string> TimeFault(float clockMHz, const std::string& typed) {
    const std::optional<double> ms = ParseDelayNumber(typed);
    if (!ms) return kDelayNumberFault;
    const DelayRange range = DelayRangeAt(clockMHz);
    if (range.holds(*ms)) return std::nullopt;
    return "Delay time must be " + range.minText + " to " + range.maxText + " ms at " + DelayClockText(clockMHz) +
           ": " + Trim(typed);
}

// The rows the delay would place, counted before any is made: a precision
// delay may end in NOPs, and each is a row.
long long RowsOf(const Workspace& ws, const DelayResult& r) {
    DelayResult loops = r;
    loops.nops = 0;
    long long n = r.nops;
    for (const DelayRow& row : DelayRows(loops, 0))
        if (ws.CodePages > 1 || !StartsWithUpper(row.text, "PAGESEL")) ++n;
    return n;
}

// Rows the running statement can still place: the free ones, and an edited
// line's old rows, which its first row removes.
long long ListingRoom(const Workspace& ws) {
    long long room = kMaxAsmRows - ws.AsmRowCount;
    if (ws.EditLineMode && ws.ReplacePending)
        for (int k = 1; k <= ws.AsmRowCount; ++k)
            if (ws.AsmListing[k].Line == ws.SelectedLine) ++room;
    return room;
}

}  // namespace

void DelayForm::calculate() {
    const DelayResult r = CalculateDelay(clockMHz, Text3, optim2, pageselCycles);
    if (r.invalid) return;
    if (r.clamped) Text3 = r.clampedText;
    Text2 = DelayCycleTimeText(clockMHz);
    Text4 = r.actualText;
    Text5 = r.errorText;
}

void DelayForm::calculateAsTyped() {
    if (TimeFault(clockMHz, Text3)) {
        Text4.clear();
        Text5.clear();
        return;
    }
    calculate();  // a time OK takes lies in the range: nothing is clamped
}

std::string DelayForm::timeText() const { return CommaToDot(Text3); }

std::unique_ptr<StatementForm> DelayStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<DelayForm>();
    f->clockMHz = ws.ClockMHz;
    f->pageselCycles = ws.CodePages > 1 ? 2 : 0;
    f->rangebox1 = DelayRangeText(ws.ClockMHz);
    f->Text1 = DelayClockText(ws.ClockMHz);
    f->Text2 = DelayCycleTimeText(ws.ClockMHz);
    return f;
}

void DelayStatement::load(const Workspace&, DelayForm& form, std::string_view operands) const {
    DelayForm& f = form;
    const std::string text(operands);
    const size_t comma = text.find(',');
    f.Text3 = text.substr(0, comma);
    if (auto fault = TimeFault(f.clockMHz, f.Text3)) f.heldFaults.push_back(*fault);
    // Without a mode the delay keeps the dialog's precision mode.
    const std::string mode = comma == std::string::npos ? "0" : text.substr(comma + 1, text.find(',', comma + 1) - comma - 1);
    if (mode == "1") f.chooseMemory();
    else if (mode == "0") f.choosePrecision();
    else f.heldFaults.push_back("Delay mode must be 0 (precision) or 1 (saving memory): " + mode);
    HoldItemsLeftOver(f, text, {"time", "mode"});
}

void DelayStatement::loadForEdit(const Workspace& ws, DelayForm& form, const ProgramLine& line) const {
    // A line kept as typed holds all its operands in Op1.
    if (line.Op2.empty()) return load(ws, form, Squeeze(line.Op1));
    DelayForm& f = form;
    f.Text3 = line.Op1;
    if (line.Op2 == "1") f.chooseMemory();
    else f.choosePrecision();
}

LineRecord DelayStatement::record(const Workspace&, const DelayForm& form) const {
    const DelayForm& f = form;
    LineRecord r;
    r.kind = kind();
    r.op1 = f.timeText();
    r.op2 = f.modeText();
    r.text = "Delay " + r.op1 + ", " + r.op2;
    return r;
}

void DelayStatement::generate(Workspace& ws, DelayForm& form) const {
    DelayForm& f = form;
    if (auto fault = TimeFault(f.clockMHz, f.Text3)) {
        ReportError(ws, *fault);
        return;
    }
    const DelayResult r = CalculateDelay(f.clockMHz, f.Text3, f.optim2, f.pageselCycles);
    // Rows that cannot all be placed are not made: the frame takes the
    // statement back as it does when the listing fills.
    if (RowsOf(ws, r) > ListingRoom(ws)) {
        ws.RowOverflow = true;
        return;
    }
    f.calculate();
    for (const DelayRow& row : DelayRows(r, ws.CurrentLabel)) {
        ws.NoBankMark = !row.bankRow;
        EmitAsmLine(ws, row.text);
    }
    ws.NoBankMark = false;
}

StatementDescriptions DelayDescriptions() {
    return {
        {.statement = std::make_shared<DelayStatement>(), .keywords = {"DELAY"}, .helpKey = "Delay",
         .rule = KeywordRule::Delay, .editDialog = "frmDelay", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 20, "mnuDelay", "Delay"},
         .button = PanelButtonEntry{"cmdDelay", "Delay", 33, 16, 1},
         .quickKeys = {"DELAY"}},
    };
}

}  // namespace trell
