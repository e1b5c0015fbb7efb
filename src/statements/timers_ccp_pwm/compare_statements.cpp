/*
 * Reads the operands of Compare_Write and Compare_Timer lines into a form and turns the form back
 * into line text and assembly rows. ReadCompareWriteParameters is the one reading of the form:
 * loading uses it to find a bad value, record for the text, generate for the check and the number.
 * The two statements share one class, whose timer flag drops the module and aims the rows at TMR1.
 * The registry list at the end also describes the other compare statements, built from the Ccp
 * classes.
 */
#include "statements/timers_ccp_pwm/compare_statements.h"

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/timers_ccp_pwm/item_faults.h"
#include "statements/timers_ccp_pwm/timer_statements.h"

namespace trell {

WriteParameters ReadCompareWriteParameters(const CompareWriteForm& f) {
    WriteParameters p;
    // With module 2 and the number 500 the text becomes "2, 500"; a timer form has no module item
    // and gives just "500".
    p.ParamText = f.timer ? "" : (f.module == 2 ? "2, " : "1, ");
    if (f.optVar) {
        p.ParamText += f.selected;
        p.ParamError = f.selected.empty();
    } else {
        // The typed text is kept even when it is no valid number, so record writes the line back
        // as it was entered.
        p.ParamText += f.txtNum;
        const NumberReading n = ReadNumberOperand(f.txtNum);
        // The value must fit the 16-bit register pair: 65535 passes, 65536 is an error.
        p.ParamError = !n.ok || n.value < 0 || n.value > 65535;
        p.NumberLiteral = n.literal;
        p.value = n.value;
    }
    return p;
}

namespace {
const char* const kWriteFault = "Error in Compare_Write parameters";

// The value item: a number or a WORD or SWORD variable; held when it is neither.
void PlaceValue(CompareWriteForm& form, const std::string& item, const std::string& fault) {
    // An item that matches no list entry lands in the number box, so reading the form back shows
    // whether it was a usable number.
    PlaceNumberOrVariable(form, item);
    if (ReadCompareWriteParameters(form).ParamError) HoldFault(form, fault);
}
}  // namespace

void LoadCompareWriteDialog(CompareWriteForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string module = PopListItem(list);
    // An unknown module leaves form.module as it was and holds a fault; the value item is still
    // read after it.
    if (module == "1" || module == "2") form.module = module == "2" ? 2 : 1;
    else HoldFault(form, ItemFault(kWriteFault, "module", "1 or 2", module));
    const std::string value = PopListItem(list);
    PlaceValue(form, value,
               ItemFault(kWriteFault, "value", "a number from 0 to 65535 or a WORD or SWORD variable", value));
    HoldItemsLeftOver(form, operands, {"module", "value"});
}

void LoadCompareTimerDialog(CompareWriteForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    PlaceValue(form, PopListItem(list), "Error in Compare_Timer parameters");
    HoldItemsLeftOver(form, operands, {"value"});
}

std::unique_ptr<StatementForm> CompareWriteStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CompareWriteForm>();
    f->timer = timer_;
    f->optCCP2Enabled = HasSecondCcp(ws);
    // The list has to be filled before load runs, because an operand counts as a variable only
    // when it is found here.
    f->Combo1 = WordVariableChoices(ws);
    return f;
}

void CompareWriteStatement::load(const Workspace&, CompareWriteForm& form, std::string_view operands) const {
    if (timer_) LoadCompareTimerDialog(form, operands);
    else LoadCompareWriteDialog(form, operands);
}

LineRecord CompareWriteStatement::record(const Workspace&, const CompareWriteForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = ReadCompareWriteParameters(form).ParamText;
    r.text = kind() + " " + r.op1;
    return r;
}

void CompareWriteStatement::generate(Workspace& ws, CompareWriteForm& f) const {
    const WriteParameters p = ReadCompareWriteParameters(f);
    // Also in an included file: a faulty operand gives no rows.
    if (!ws.LineErrorFlag) {
        if (p.ParamError) ReportError(ws, "Error in " + kind() + " parameters");
        else if (!timer_ && f.module == 2 && !HasSecondCcp(ws)) ReportError(ws, kNoSecondCcp);
    }
    // Tested again after the checks above: a fault found there stops the rows by way of this flag,
    // so this relies on ReportError raising it.
    if (ws.LineErrorFlag) return;
    const std::string m = std::to_string(f.module);
    const std::string low = timer_ ? "TMR1L" : "CCPR" + m + "L", high = timer_ ? "TMR1H" : "CCPR" + m + "H";
    // The timer stands still while its two bytes are written, so the low byte cannot carry into
    // the high byte between the writes. The last row starts it again, even if it was stopped
    // before.
    if (timer_) EmitAsmLine(ws, "BCF    T1CON, TMR1ON");
    if (f.optVar) {
        EmitAsmLine(ws, "MOVF   " + f.selected + "_L, W");
        EmitAsmLine(ws, "MOVWF  " + low);
        EmitAsmLine(ws, "MOVF   " + f.selected + "_H, W");
        EmitAsmLine(ws, "MOVWF  " + high);
    } else {
        // For 500 the low byte is 244 and the high byte 1, as 1 * 256 + 244 = 500.
        EmitAsmLine(ws, "MOVLW  " + LowByteLiteral(ws, p.NumberLiteral));
        EmitAsmLine(ws, "MOVWF  " + low);
        EmitAsmLine(ws, "MOVLW  " + HighByteLiteral(ws, p.NumberLiteral));
        EmitAsmLine(ws, "MOVWF  " + high);
    }
    if (timer_) EmitAsmLine(ws, "BSF    T1CON, TMR1ON");
}

// The numbers in the menu entries do not follow the list order: Compare_Timer carries 6 but stands
// before the entries with 4 and 5.
StatementDescriptions CompareDescriptions() {
    return {
        {.statement = std::make_shared<CcpConfigStatement>(true), .keywords = {"COMPARE_CONFIG"},
         .helpKey = "Compare_Config", .rule = KeywordRule::Squeezed, .editDialog = "frmCompareConfig",
         .menu = MenuEntry{"mnuCompare", 1, "mnuCompareConfig", "Compare_Config"},
         .needs = {.status = true}},
        {.statement = std::make_shared<CcpReadStatement>(true), .keywords = {"COMPARE_READ"},
         .helpKey = "Compare_Read", .rule = KeywordRule::Squeezed, .editDialog = "frmCompareRead",
         .menu = MenuEntry{"mnuCompare", 2, "mnuCompareRead", "Compare_Read"}},
        {.statement = std::make_shared<CompareWriteStatement>(false), .keywords = {"COMPARE_WRITE"},
         .helpKey = "Compare_Write", .rule = KeywordRule::Squeezed, .editDialog = "frmCompareWrite",
         .menu = MenuEntry{"mnuCompare", 3, "mnuCompareWrite", "Compare_Write"}},
        {.statement = std::make_shared<CompareWriteStatement>(true), .keywords = {"COMPARE_TIMER"},
         .helpKey = "Compare_Timer", .rule = KeywordRule::Squeezed, .editDialog = "frmCompareTimer",
         .menu = MenuEntry{"mnuCompare", 6, "mnuCompareTimer", "Compare_Timer"}},
        {.statement = std::make_shared<CcpChannelStatement>(true, false), .keywords = {"COMPARE_OFF"},
         .helpKey = "Compare_Off", .rule = KeywordRule::Squeezed, .editDialog = "frmCompareOff",
         .menu = MenuEntry{"mnuCompare", 4, "mnuCompareOff", "Compare_Off"}},
        {.statement = std::make_shared<CcpChannelStatement>(true, true), .keywords = {"COMPARE_WAIT"},
         .helpKey = "Compare_Wait", .rule = KeywordRule::Squeezed, .editDialog = "frmCompareWait",
         .menu = MenuEntry{"mnuCompare", 5, "mnuCompareWait", "Compare_Wait"}},
    };
}

}  // namespace trell
