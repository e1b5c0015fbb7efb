#include "statements/ports_analog/wait_loop_statement.h"

#include "core/capacities.h"
#include "core/listing.h"
#include "core/workspace.h"

namespace trell {

namespace {

// A label number stored in Op4: decimal digits of a number that a label
// could have been given.
bool HoldsLabelNumber(const std::string& op4) {
    if (op4.empty() || op4.size() > 5) return false;
    for (char c : op4)
        if (c < '0' || c > '9') return false;
    const int n = std::stoi(op4);
    return n >= 1 && n <= kMaxLabelNumber;
}

}  // namespace

std::vector<std::string> ADCWaitRows(int label) {
    const std::string n = std::to_string(label);
    return {"ADCLab" + n, "PAGESEL (ADCLab" + n + ")", "BTFSC  ADCON0, GO", "GOTO   ADCLab" + n};
}

std::vector<std::string> ComparatorWaitRows(int label) {
    const std::string n = std::to_string(label);
    return {"PAGESEL (comp_poll_wait" + n + ")", "comp_poll_wait" + n, "BTFSS  PIR1, CMIF", "GOTO   comp_poll_wait" + n};
}

LineRecord WaitLoopStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    return r;
}

void WaitLoopStatement::generate(Workspace& ws, StatementForm&) const {
    if (ws.EditLineMode && !ws.IncludeMode) {
        // The recording kept the replaced line's Op4 as the label number. A
        // number that is not there (the line was of another kind) would give
        // the loop a label that is not its own.
        ProgramLine& line = ws.ProgramLines[ws.CurrentLine];
        const bool keep = type_ == Type::Comparator && HoldsLabelNumber(line.Op4);
        if (!keep && ws.LabelCounter < kMaxLabelNumber) {
            ws.CurrentLabel = ++ws.LabelCounter;
            line.Op4 = std::to_string(ws.CurrentLabel);
        }
    }
    const int n = ws.CurrentLabel;
    for (const std::string& row : type_ == Type::ADC ? ADCWaitRows(n) : ComparatorWaitRows(n)) EmitAsmLine(ws, row);
}

StatementDescriptions WaitLoopDescriptions() {
    return {
        {.statement = std::make_shared<WaitLoopStatement>(WaitLoopStatement::Type::ADC), .keywords = {"ADC_WAIT"},
         .helpKey = "ADC_Wait", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuAD", 6, "mnuADWait", "ADC_Wait", PanelShape::Procedure}},
        {.statement = std::make_shared<WaitLoopStatement>(WaitLoopStatement::Type::Comparator),
         .keywords = {"COMPARATOR_WAIT"}, .helpKey = "Comparator_Wait", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuComparator", 3, "mnuComparatorWait", "Comparator_Wait", PanelShape::Procedure}},
    };
}

}  // namespace trell
