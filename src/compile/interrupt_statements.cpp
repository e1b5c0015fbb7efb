/*
 * Turns the four interrupt statements into dialog state, listing records and PIC instructions. For
 * the two statements with operands, a loader splits the operand text item by item into a form,
 * operandText writes the form back as text for the record, and generate emits one BSF or BCF row
 * for each of the two choices. Items that cannot be read end up in the form's heldFaults, which
 * the form's own choice methods can clear. The two global statements have no operands and take
 * everything from a flag fixed at construction and the device's timer count.
 */
#include "compile/interrupt_statements.h"

#include "core/register_tables.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

// ---- Interrupt_Ext ----

void InterruptExtForm::chooseEnable() {
    heldFaults.clear();
    enableChosen = true;
    frame1Enabled = true;
    // Enabling resets the edge to rising, whatever was chosen before, so a falling edge has to be
    // chosen after this call.
    chooseRising();
}

void InterruptExtForm::chooseDisable() {
    heldFaults.clear();
    enableChosen = false;
    frame1Enabled = false;
    // Only the rising choice is dropped: disabling a fresh form gives "0", but disabling one set
    // to falling gives "0, falling".
    risingChosen = false;
}

void InterruptExtForm::chooseRising() {
    heldFaults.clear();
    risingChosen = true;
    fallingChosen = false;
}

void InterruptExtForm::chooseFalling() {
    heldFaults.clear();
    fallingChosen = true;
    risingChosen = false;
}

std::string InterruptExtForm::operandText() const {
    std::string text = enableChosen ? "1" : "0";
    // With neither edge chosen the edge item is left out, as after disabling a fresh form.
    if (risingChosen) text += ", rising";
    else if (fallingChosen) text += ", falling";
    return text;
}

namespace {

// The first item of both statements: the interrupt on or off.
bool ReadState(std::vector<std::string>& faults, const std::string& state) {
    // The match is exact, so an empty item or "01" is a fault too. The fault goes into the
    // caller's list rather than the form, where a later choice would drop it.
    if (state == "1" || state == "0") return true;
    faults.push_back("Interrupt state must be 1 (enable) or 0 (disable): " + state);
    return false;
}


}  // namespace

void LoadInterruptExtDialog(InterruptExtForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string state = PopListItem(list);
    // Held once the choices are made: a choice drops what is held.
    std::vector<std::string> faults;
    if (ReadState(faults, state)) {
        // The state is applied before the edge because both calls change the rising choice. For
        // "1,falling", chooseEnable picks rising and chooseFalling then replaces it; the other way
        // round the edge read from the text would be lost.
        if (state == "1") form.chooseEnable();
        else form.chooseDisable();
    }
    // Without an edge the dialog's choice stays.
    const std::string edge = PopListItem(list);
    if (UpperCase(edge) == "RISING") form.chooseRising();
    else if (UpperCase(edge) == "FALLING") form.chooseFalling();
    else if (!edge.empty()) faults.push_back("Interrupt edge must be rising or falling: " + edge);
    // This replaces the whole list, so faults from an earlier load do not survive, and whatever is
    // to be added to it has to come afterwards.
    form.heldFaults = faults;
    HoldItemsLeftOver(form, operands, {"interrupt state", "edge"});
}

std::unique_ptr<StatementForm> InterruptExtStatement::newForm(const Workspace&) const {
    return std::make_unique<InterruptExtForm>();
}

void InterruptExtStatement::load(const Workspace&, InterruptExtForm& form, std::string_view operands) const {
    LoadInterruptExtDialog(form, operands);
}

LineRecord InterruptExtStatement::record(const Workspace&, const InterruptExtForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    // The text is built from op1, so the two agree, for example "Interrupt_Ext 1, rising".
    r.text = "Interrupt_Ext " + r.op1;
    return r;
}

void InterruptExtStatement::generate(Workspace& ws, InterruptExtForm& f) const {
    // INTEDG set: the interrupt comes on the rising edge of RB0/INT.
    EmitAsmLine(ws, std::string(f.risingChosen ? "BSF" : "BCF") + "    " + OptionRegisterName(ws.PicType) + ", INTEDG");
    // The edge row goes out first, so the pin already has its chosen edge when INTE is set.
    EmitAsmLine(ws, f.enableChosen ? "BSF    INTCON, INTE" : "BCF    INTCON, INTE");
}

// ---- Interrupt_PortB ----

void InterruptPortBForm::choose(bool enable, bool pullUps) {
    // The comparison has to come before the assignments. After loading "1,5" the box is still off
    // with a fault held: choose(true, false) keeps that fault, choose(true, true) drops it.
    if (enable != enableChosen || pullUps != puChecked) heldFaults.clear();
    enableChosen = enable;
    puChecked = pullUps;
}

std::string InterruptPortBForm::operandText() const {
    // Both items are written each time, so "1" loaded into a fresh form comes back as "1, 0".
    return std::string(enableChosen ? "1" : "0") + (puChecked ? ", 1" : ", 0");
}

void LoadInterruptPortBDialog(InterruptPortBForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string state = PopListItem(list);
    std::vector<std::string> faults;
    // An unreadable state leaves enableChosen as it was.
    if (ReadState(faults, state)) form.enableChosen = state == "1";
    // Without a pull-up item the box keeps its state.
    const std::string pullUp = PopListItem(list);
    if (pullUp == "1") form.puChecked = true;
    else if (pullUp == "0") form.puChecked = false;
    else if (!pullUp.empty()) faults.push_back("Pull-up must be 1 (on) or 0 (off): " + pullUp);
    form.heldFaults = faults;
    HoldItemsLeftOver(form, operands, {"interrupt state", "pull-up"});
}

std::unique_ptr<StatementForm> InterruptPortBStatement::newForm(const Workspace&) const {
    return std::make_unique<InterruptPortBForm>();
}

void InterruptPortBStatement::load(const Workspace&, InterruptPortBForm& form, std::string_view operands) const {
    LoadInterruptPortBDialog(form, operands);
}

LineRecord InterruptPortBStatement::record(const Workspace&, const InterruptPortBForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "Interrupt_PortB " + r.op1;
    return r;
}

void InterruptPortBStatement::generate(Workspace& ws, InterruptPortBForm& f) const {
    // NOT_RBPU is active low: cleared, it turns the pull-ups on.
    EmitAsmLine(ws, std::string(f.puChecked ? "BCF" : "BSF") + "    " + OptionRegisterName(ws.PicType) + ", NOT_RBPU");
    EmitAsmLine(ws, f.enableChosen ? "BSF    INTCON, RBIE" : "BCF    INTCON, RBIE");
}

// ---- Interrupt_Enable / Interrupt_Disable ----

std::vector<std::string> GlobalInterruptRows(const Workspace& ws, bool enable) {
    const std::string op = enable ? "BSF" : "BCF";
    std::vector<std::string> rows{op + "    INTCON, GIE"};
    // GIE comes first, so when disabling, the global gate is closed before PEIE is touched. With a
    // TimerCount of 3, disabling gives BCF rows for GIE and PEIE; with 1, the GIE row alone.
    if (ws.TimerCount != 1) rows.push_back(op + "    INTCON, PEIE");
    return rows;
}

std::unique_ptr<StatementForm> GlobalInterruptStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

LineRecord GlobalInterruptStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    r.keepOp4 = true;  // as every statement without operands
    return r;
}

void GlobalInterruptStatement::generate(Workspace& ws, StatementForm&) const {
    for (const std::string& row : GlobalInterruptRows(ws, enable_)) EmitAsmLine(ws, row);
}

void AddInterruptEnable(Workspace& ws) {
    // The rows are worked out at the time of the call, from the workspace's current TimerCount.
    AddFixedStatement(ws, "Interrupt_Enable", "Interrupt_Enable", GlobalInterruptRows(ws, true));
}

void AddInterruptDisable(Workspace& ws) {
    AddFixedStatement(ws, "Interrupt_Disable", "Interrupt_Disable", GlobalInterruptRows(ws, false));
}

StatementDescriptions InterruptStatementDescriptions() {
    // The two statements with operands name an edit dialog and use the Squeezed rule; the global
    // pair uses Fixed and shares one class, told apart by the constructor's flag. The numbers 1 to
    // 4 in the menu entries are distinct under mnuNov.
    return {
        {.statement = std::make_shared<InterruptExtStatement>(), .keywords = {"INTERRUPT_EXT"},
         .helpKey = "Interrupt_Ext", .rule = KeywordRule::Squeezed, .editDialog = "frmInterrupt_Ext",
         .menu = MenuEntry{"mnuNov", 1, "mnuInterruptExt", "Interrupt_Ext"}},
        {.statement = std::make_shared<InterruptPortBStatement>(), .keywords = {"INTERRUPT_PORTB"},
         .helpKey = "Interrupt_PortB", .rule = KeywordRule::Squeezed, .editDialog = "frmInterrupt_PortB",
         .menu = MenuEntry{"mnuNov", 2, "mnuInterruptPortB", "Interrupt_PortB"}},
        {.statement = std::make_shared<GlobalInterruptStatement>(true), .keywords = {"INTERRUPT_ENABLE"},
         .helpKey = "", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuNov", 3, "mnuInterruptEnable", "Interrupt_Enable", PanelShape::Procedure}},
        {.statement = std::make_shared<GlobalInterruptStatement>(false), .keywords = {"INTERRUPT_DISABLE"},
         .helpKey = "", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuNov", 4, "mnuInterruptDisable", "Interrupt_Disable", PanelShape::Procedure}},
    };
}

}  // namespace trell
