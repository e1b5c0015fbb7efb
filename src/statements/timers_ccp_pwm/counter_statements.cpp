/*
 * Loads, writes back and generates the counter statements, which run TMR0 or TMR1 on pin edges;
 * UsesTmr1 picks the timer for the device. Config, Read and Write go through a form that newForm
 * prepares and load fills, while Start and Reset take no operands and have fixed rows. The
 * generated rows share state at run time: Counter_Config leaves the prescaler bits in
 * Qorvane_TIMER3 and the interrupt choice in bit 2 of Qorvane_STATUS1. Write and Reset put the
 * prescaler bits back and Start tests the interrupt bit, so a program has to run Counter_Config
 * before them.
 */
#include "statements/timers_ccp_pwm/counter_statements.h"

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/register_tables.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/timers_ccp_pwm/item_faults.h"
#include "statements/timers_ccp_pwm/timer_statements.h"

namespace trell {

namespace {

const char* const kCounterWriteFault = "Error in Counter_Write parameters";

// Both mnemonics are padded to the same width, which keeps the operands in one column. Callers may
// pass a masked number such as p & 4, where any nonzero result means set.
std::string SetOrClear(bool set, const std::string& operand) {
    return std::string(set ? "BSF    " : "BCF    ") + operand;
}

}  // namespace

// ---- Counter_Config ----

std::string CounterConfigForm::BuildParameters() const {
    const std::string flag = int_check ? "1" : "0";
    if (!tmr1)
        return std::string(highToLow ? "falling, " : "rising, ") + std::to_string(1 << (pr - 1)) + ", " + flag;
    // The same rule holds for the four TMR1 ratios, where prescale 4 gives 8. An untouched TMR1
    // form reads "async, 0, 1, 0".
    return std::string(sync ? "sync, " : "async, ") + (pinRC1 ? "1, " : "0, ") + std::to_string(1 << (prescale - 1)) +
           ", " + flag;
}

// form.tmr1 must be set before the call, since it decides which items are expected. Items are
// taken from the front of the list one by one, so the order of the reads is the order in the line.
// On TMR0 "rising, 8, 1" sets highToLow to false, pr to 4 and int_check to true.
void LoadCounterConfigDialog(CounterConfigForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    // An item that names nothing would silently become the default: the
    // line keeps what was typed and the first such item is reported.
    auto fault = [&](const char* item, const char* expected, const std::string& found) {
        HoldFault(form, ItemFault("Error in Counter_Config parameters", item, expected, found));
    };
    // Looks for the item among the decimal texts of the powers of two and stores the position, not
    // the ratio: "32" gives 6. A match leaves the lambda at once, so the fault is reached only
    // when no ratio fits, and the target then keeps its value.
    auto ratio = [&](int count, int& target, const char* expected) {
        const std::string item = PopListItem(list);
        for (int k = 1; k <= count; ++k)
            if (item == std::to_string(1 << (k - 1))) return void(target = k);
        fault("prescaler", expected, item);
    };
    if (!form.tmr1) {
        const std::string edge = PopListItem(list);
        // Case does not matter when reading, but BuildParameters writes the word back in small
        // letters.
        if (UpperCase(edge) == "FALLING" || UpperCase(edge) == "RISING") form.highToLow = UpperCase(edge) == "FALLING";
        else fault("edge", "falling or rising", edge);
        ratio(9, form.pr, "1, 2, 4, 8, 16, 32, 64, 128 or 256");
    } else {
        const std::string mode = PopListItem(list);
        if (UpperCase(mode) == "SYNC" || UpperCase(mode) == "ASYNC") form.sync = UpperCase(mode) == "SYNC";
        else fault("mode", "sync or async", mode);
        const std::string pin = PopListItem(list);
        if (pin == "0" || pin == "1") form.pinRC1 = pin == "1";
        else fault("pin", "0 (RC0) or 1 (RC1)", pin);
        // TMR1 has four ratios only, so a 16 that is valid on TMR0 is a fault here.
        ratio(4, form.prescale, "1, 2, 4 or 8");
    }
    // The interrupt flag is the last item in both layouts, so it is read after the branches join.
    const std::string flag = PopListItem(list);
    if (flag == "1" || flag == "0") form.int_check = flag == "1";
    else fault("interrupt flag", "1 or 0", flag);
    if (form.tmr1) HoldItemsLeftOver(form, operands, {"mode", "pin", "prescaler", "interrupt flag"});
    else HoldItemsLeftOver(form, operands, {"edge", "prescaler", "interrupt flag"});
}

// The timer is chosen from the workspace, not from form.tmr1, so the form should come from newForm
// for the same device. Fields of the other timer are ignored.
std::vector<std::string> CounterConfigRows(const Workspace& ws, const CounterConfigForm& f) {
    std::vector<std::string> rows;
    const std::string irq = SetOrClear(f.int_check, "Qorvane_STATUS1, 2");
    if (!UsesTmr1(ws)) {
        const std::string option = OptionRegisterName(ws.PicType);
        // The PS bits count from ratio 2, so pr 2 gives 0 and pr 9 gives 7. Ratio 1 has no code of
        // its own: PSA is set instead, which takes the prescaler away from TMR0, and the PS bits
        // are cleared.
        const int p = f.pr == 1 ? 0 : f.pr - 2;
        // The value saved in Qorvane_TIMER3 repeats the low four bits of the option register: 8 is
        // the PSA bit alone, other values are the PS code. For ratio 8, pr is 4 and p is 2, so
        // only PS1 is set and 2 is saved.
        rows = {"BSF    " + option + ", T0CS",
                SetOrClear(f.highToLow, option + ", T0SE"),
                SetOrClear(f.pr == 1, option + ", PSA"),
                SetOrClear(p & 4, option + ", PS2"),
                SetOrClear(p & 2, option + ", PS1"),
                SetOrClear(p & 1, option + ", PS0"),
                "MOVLW  " + std::to_string(f.pr == 1 ? 8 : p),
                "MOVWF  Qorvane_TIMER3",
                SetOrClear(f.int_check, "INTCON, T0IE")};
    } else {
        // Moves the ratio code to bits 4 and 5 of T1CON: prescale 3, which is ratio 4, gives 32,
        // the T1CKPS1 bit.
        const int q = (f.prescale - 1) * 16;
        // The saved literal must agree with the single-bit rows above it: 4 stands for NOT_T1SYNC
        // and 8 for T1OSCEN. Async with pin 0 and ratio 4 saves 32 + 4 = 36. TMR1ON is not
        // touched, so these rows do not start the counter.
        rows = {"BSF    T1CON, TMR1CS",
                SetOrClear(!f.sync, "T1CON, NOT_T1SYNC"),
                SetOrClear(f.prescale >= 3, "T1CON, T1CKPS1"),
                SetOrClear(f.prescale == 2 || f.prescale == 4, "T1CON, T1CKPS0"),
                SetOrClear(f.pinRC1, "T1CON, T1OSCEN"),
                "MOVLW  " + std::to_string(q + (f.sync ? 0 : 4) + (f.pinRC1 ? 8 : 0)),
                "MOVWF  Qorvane_TIMER3",
                SetOrClear(f.int_check, "PIE1, TMR1IE")};
    }
    // These rows follow for either timer. Bit 2 has to keep the interrupt choice, because the
    // later statements test it before they enable the interrupt again.
    rows.insert(rows.end(), {"BCF    Qorvane_STATUS1, 0", "BCF    Qorvane_STATUS1, 1", irq, "BCF    Qorvane_STATUS1, 6"});
    return rows;
}

std::unique_ptr<StatementForm> CounterConfigStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CounterConfigForm>();
    // Set before load, which reads a different list of items for each timer.
    f->tmr1 = UsesTmr1(ws);
    return f;
}

void CounterConfigStatement::load(const Workspace&, CounterConfigForm& form, std::string_view operands) const {
    LoadCounterConfigDialog(form, operands);
}

LineRecord CounterConfigStatement::record(const Workspace&, const CounterConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.BuildParameters();
    r.text = "Counter_Config " + r.op1;
    return r;
}

void CounterConfigStatement::generate(Workspace& ws, CounterConfigForm& form) const {
    // The fields need no check here: an unknown item leaves its field at a valid choice, and the
    // fault is held while loading.
    if (ws.LineErrorFlag) return;
    for (const std::string& row : CounterConfigRows(ws, form))
        EmitAsmLine(ws, row);
}

// ---- Counter_Read ----

void LoadCounterReadDialog(CounterReadForm& form, std::string_view operands) { LoadTimerReadDialog(form, operands); }

std::unique_ptr<StatementForm> CounterReadStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CounterReadForm>();
    f->tmr1 = UsesTmr1(ws);
    f->Combo1 = TimerVariableList(ws);
    return f;
}

void CounterReadStatement::load(const Workspace&, CounterReadForm& form, std::string_view operands) const {
    LoadCounterReadDialog(form, operands);
}

LineRecord CounterReadStatement::record(const Workspace&, const CounterReadForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.variable();
    r.text = "Counter_Read " + r.op1;
    return r;
}

void CounterReadStatement::generate(Workspace& ws, CounterReadForm& form) const {
    // The counter is the timer counting pin edges: it is read the same way.
    GenerateTimerRead(ws, form.variable());
}

// ---- Counter_Write ----

WriteParameters ReadCounterWriteParameters(const CounterWriteForm& f) {
    WriteParameters p;
    // For a variable the literal stays empty and the value 0, so generate must go by optVar before
    // it uses either.
    if (f.optVar) {
        p.ParamText = f.selected;
        p.ParamError = f.selected.empty();
        return p;
    }
    p.ParamText = f.txtNum;
    // The limit depends on the timer, so tmr1 is passed along and only the ok result is tested
    // here.
    const NumberReading n = ReadTimerNumber(f.txtNum, f.tmr1);
    p.ParamError = !n.ok;
    p.NumberLiteral = n.literal;
    p.value = n.value;
    return p;
}

void PlaceNumberOrVariable(NumberOrVariableForm& form, const std::string& operand) {
    if (!operand.empty()) {
        // The list's own spelling is stored rather than the typed one, so the dialog and the rows
        // use the declared name.
        const std::string entry = FindChoice(form.Combo1, operand);
        if (!entry.empty()) {
            form.selected = entry;
            form.optVar = true;
            return;
        }
    }
    // An empty or unknown operand ends here without a report; the callers read the form back and
    // hold the fault themselves.
    form.txtNum = operand;
    form.optVar = false;
}

void LoadCounterWriteDialog(CounterWriteForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    PlaceNumberOrVariable(form, PopListItem(list));
    // Neither a listed variable nor a number the counter takes.
    if (ReadCounterWriteParameters(form).ParamError) HoldFault(form, kCounterWriteFault);
    HoldItemsLeftOver(form, operands, {"value"});
}

std::unique_ptr<StatementForm> CounterWriteStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CounterWriteForm>();
    f->tmr1 = UsesTmr1(ws);
    f->Combo1 = TimerVariableList(ws);
    return f;
}

void CounterWriteStatement::load(const Workspace&, CounterWriteForm& form, std::string_view operands) const {
    LoadCounterWriteDialog(form, operands);
}

LineRecord CounterWriteStatement::record(const Workspace&, const CounterWriteForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = ReadCounterWriteParameters(form).ParamText;
    r.text = "Counter_Write " + r.op1;
    return r;
}

void CounterWriteStatement::generate(Workspace& ws, CounterWriteForm& f) const {
    const WriteParameters p = ReadCounterWriteParameters(f);
    // Also in an included file: a faulty operand gives no rows.
    if (p.ParamError && !ws.LineErrorFlag) ReportError(ws, kCounterWriteFault);
    if (ws.LineErrorFlag) return;
    // A negative value (eight hex digits or 32 binary digits with the top
    // bit set) goes by its bytes, never as a 32-bit literal.
    const std::string number = p.value < 0 ? std::to_string(p.value) : p.NumberLiteral;
    std::vector<std::string> rows;
    if (!UsesTmr1(ws)) {
        const std::string option = OptionRegisterName(ws.PicType);
        // The timer interrupt is off while the counter and its prescaler are being changed; the
        // last two rows below bring it back.
        rows.push_back("BCF    INTCON, T0IE");
        if (f.optVar) rows.push_back("MOVF   " + f.selected + ", W");
        else rows.push_back("MOVLW  " + (p.value < 0 ? LowByteLiteral(ws, number) : number));
        // The mask keeps the upper four option bits, and the OR puts back the prescaler bits saved
        // by Counter_Config. BTFSC skips the next row when bit 2 is clear, so T0IE is set only if
        // the interrupt was asked for.
        rows.insert(rows.end(), {"MOVWF  TMR0", "MOVLW  B'11110000'", "ANDWF  " + option, "MOVF   Qorvane_TIMER3, W",
                                 "IORWF  " + option, "BTFSC  Qorvane_STATUS1, 2", "BSF    INTCON, T0IE"});
    } else {
        // TMR1 is stopped so that no carry can pass between the writes of its two bytes.
        rows.push_back("BCF    T1CON, TMR1ON");
        // A 16-bit variable is reached through two symbols, its name in capitals with _L and _H.
        rows.push_back(f.optVar ? "MOVF   " + UpperCase(f.selected) + "_L, W" : "MOVLW  " + LowByteLiteral(ws, number));
        rows.push_back("MOVWF  TMR1L");
        rows.push_back(f.optVar ? "MOVF   " + UpperCase(f.selected) + "_H, W" : "MOVLW  " + HighByteLiteral(ws, number));
        // The mask keeps TMR1CS, so the pin stays the clock, and clears bits 2 to 5 for the saved
        // settings. The final row starts the counter even if it was stopped before this statement.
        rows.insert(rows.end(), {"MOVWF  TMR1H", "MOVLW  B'11000010'", "ANDWF  T1CON,F", "MOVF   Qorvane_TIMER3, W",
                                 "IORWF  T1CON, F", "BSF    T1CON,TMR1ON"});
    }
    for (const std::string& row : rows) EmitAsmLine(ws, row);
}

// ---- Counter_Start and Counter_Reset ----

std::vector<std::string> CounterStartRows(const Workspace& ws) {
    // TMR0 has no on bit: selecting the pin with T0CS is what makes it count. The BTFSC row guards
    // only the one row after it, so nothing may be put between them.
    if (!UsesTmr1(ws))
        return {"BSF    " + OptionRegisterName(ws.PicType) + ", T0CS", "BTFSC  Qorvane_STATUS1, 2",
                "BSF    INTCON, T0IE"};
    // TMR1 has its own on bit, so starting it leaves the clock source as Counter_Config set it.
    return {"BSF    T1CON, TMR1ON", "BTFSC  Qorvane_STATUS1, 2", "BSF    PIE1, TMR1IE"};
}

std::vector<std::string> CounterResetRows(const Workspace& ws) {
    if (!UsesTmr1(ws)) {
        const std::string option = OptionRegisterName(ws.PicType);
        // Clears the count with the interrupt off, then restores the prescaler bits in the same
        // way as Counter_Write.
        return {"BCF    INTCON, T0IE",        "CLRF   TMR0",          "MOVLW  B'11110000'",
                "ANDWF  " + option + ", F",   "MOVF   Qorvane_TIMER3, W", "IORWF  " + option,
                "BTFSC  Qorvane_STATUS1, 2",  "BSF    INTCON, T0IE"};
    }
    // The interrupt goes off and the timer stops before the two bytes are cleared. The mask
    // empties bits 2 to 5 for the saved settings; only then does the timer run again, and the
    // interrupt returns last, if bit 2 asks for it.
    return {"BCF    PIE1, TMR1IE",     "BCF    T1CON, TMR1ON",     "CLRF   TMR1H",
            "CLRF   TMR1L",            "MOVLW  B'11000011'",       "ANDWF  T1CON, F",
            "MOVF   Qorvane_TIMER3, W", "IORWF  T1CON, F",         "BSF    T1CON, TMR1ON",
            "BTFSC  Qorvane_STATUS1, 2", "BSF    PIE1, TMR1IE"};
}

// The registry entry uses the same row function, so a change to the rows reaches both ways of
// adding the statement.
void AddCounterStart(Workspace& ws) { AddFixedStatement(ws, "Counter_Start", "Counter_Start", CounterStartRows(ws)); }

void AddCounterReset(Workspace& ws) { AddFixedStatement(ws, "Counter_Reset", "Counter_Reset", CounterResetRows(ws)); }

// The needs have to match the rows: Config, Write and Reset use Qorvane_TIMER3 and ask for timer3,
// while Start only tests the status bit. A row that begins to use one of these registers needs the
// matching flag here.
StatementDescriptions CounterDescriptions() {
    return {
        {.statement = std::make_shared<CounterConfigStatement>(), .keywords = {"COUNTER_CONFIG"},
         .helpKey = "Counter_Config", .rule = KeywordRule::Squeezed, .editDialog = "frmCounter_Config",
         .menu = MenuEntry{"mnuCounter", 1, "mnuCounterConfig", "Counter_Config"},
         .needs = {.status = true, .timer3 = true}},
        {.statement = std::make_shared<CounterReadStatement>(), .keywords = {"COUNTER_READ"},
         .helpKey = "Counter_Read", .rule = KeywordRule::Squeezed, .editDialog = "frmCounter_Read",
         .menu = MenuEntry{"mnuCounter", 2, "mnuCounterRead", "Counter_Read"}},
        {.statement = std::make_shared<CounterWriteStatement>(), .keywords = {"COUNTER_WRITE"},
         .helpKey = "Counter_Write", .rule = KeywordRule::Squeezed, .editDialog = "frmCounter_Write",
         .menu = MenuEntry{"mnuCounter", 3, "mnuCounterWrite", "Counter_Write"},
         .needs = {.status = true, .timer3 = true}},
        {.statement = std::make_shared<TimerFixedStatement>("Counter_Start", &CounterStartRows),
         .keywords = {"COUNTER_START"}, .helpKey = "Counter_Start", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuCounter", 4, "mnuCounterStart", "Counter_Start", PanelShape::Procedure},
         .needs = {.status = true}},
        {.statement = std::make_shared<TimerFixedStatement>("Counter_Reset", &CounterResetRows),
         .keywords = {"COUNTER_RESET"}, .helpKey = "Counter_Reset", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuCounter", 5, "mnuCounterReset", "Counter_Reset", PanelShape::Procedure},
         .needs = {.status = true, .timer3 = true}},
    };
}

}  // namespace trell
