#include "statements/timers_ccp_pwm/timer_statements.h"

#include <algorithm>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/numbers.h"
#include "core/register_tables.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/timers_ccp_pwm/item_faults.h"

namespace trell {

const char* const kNoClockMessage = "The clock frequency is 0 Hz: set the clock before timing with the timer.";

namespace {

const char* const kIllegalParameter = "Illegal parameter.";
const char* const kIllegalParameterLead = "Illegal parameter";
const char* const kTimerWriteFault = "Error in Timer_Write parameters";
const char* const kNotFirstLine = "Must be at the start of the program.";
const char* const kRealTimePeriodFault = "The period must be a number from 1 to 12.";
const char* const kRealTimeNeedsTmr1 = "Periods 10 to 12 need Timer1: this device has Timer0 only.";

std::string OptionReg(const Workspace& ws) { return OptionRegisterName(ws.PicType); }

// The prescaler, the timer's value and the reload bytes for a period: the
// rows Timer_Config and Timer_Write's ms form share.
struct PeriodRows {
    PrescalerChoice prescaler;
    long long reload = 0;
};
PeriodRows ComputePeriod(const Workspace& ws, double periodMs) {
    const bool tmr1 = UsesTmr1(ws);
    const TimerClock clock = TimerClockOf(ws.ClockMHz, tmr1);
    PeriodRows r;
    r.prescaler = SearchPrescaler(clock.cycleTime, periodMs, tmr1);
    r.reload = ReloadValue(clock.cycleTime, periodMs, r.prescaler.ratio, tmr1);
    return r;
}

std::string PsaRow(const Workspace& ws, const PrescalerChoice& p) {
    return std::string(p.prescalerToWatchdog ? "BSF" : "BCF") + "    " + OptionReg(ws) + ", PSA";
}

}  // namespace

bool UsesTmr1(const Workspace& ws) { return ws.TimerCount != 1; }

// ---- Timer_Config ----

PeriodReading ReadPeriodBox(const std::string& text, const TimerClock& clock, double minimumMs) {
    PeriodReading r;
    r.text = text;
    const std::optional<double> v = ParseDialogNumber(text);
    if (!v) return r;
    r.numeric = true;
    r.periodMs = *v;
    if (clock.valid()) {
        // The chip would run another period than the line says.
        const TimerPeriodRange range = TimerPeriodRangeOf(clock, minimumMs);
        if (!range.holds(*v)) {
            r.fault = TimerPeriodFault(clock, range, Trim(text));
            return r;
        }
        r.periodMs = range.onBounds(*v);
    }
    r.text = FormatFixed(r.periodMs, 2);
    return r;
}

void LoadTimerConfigDialog(TimerConfigForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string period = PopListItem(list);
    const std::string flag = PopListItem(list);
    if (const std::optional<double> ms = ReadNumberItem(period)) {
        form.Text1 = ShortestNumberText(*ms);
        const TimerPeriodRange range = TimerPeriodRangeOf(form.clock, form.clock.minimumMs);
        if (form.clock.valid() && !range.holds(*ms)) HoldFault(form, TimerPeriodFault(form.clock, range, period));
    } else {
        HoldFault(form, ItemFault(kIllegalParameterLead, "period", "a number of milliseconds", period));
    }
    // Without a flag item "Interrupt" stays unticked.
    if (flag == "1" || flag == "0" || flag.empty()) form.timer_int = flag == "1";
    else HoldFault(form, ItemFault(kIllegalParameterLead, "interrupt flag", "1 or 0", flag));
    HoldItemsLeftOver(form, operands, {"period", "interrupt flag"});
}

std::vector<std::string> TimerConfigRows(const Workspace& ws, double periodMs, bool interrupt) {
    const PeriodRows p = ComputePeriod(ws, periodMs);
    const std::string status0 = std::string(interrupt ? "BSF" : "BCF") + "    Qorvane_STATUS1, 0";
    if (!UsesTmr1(ws)) {
        const std::string option = OptionReg(ws);
        return {"BCF    " + option + ", T0CS",
                PsaRow(ws, p.prescaler),
                "MOVLW  B'11000000'",
                "ANDWF  " + option + ", F",
                "MOVLW  " + p.prescaler.bits,
                "IORWF  " + option + ", F",
                "MOVWF  Qorvane_Timer3",
                interrupt ? "BSF    INTCON, T0IE" : "BCF    INTCON, T0IE",
                status0,
                "BCF    Qorvane_STATUS1, 1",
                "BCF    Qorvane_STATUS1, 2",
                "BCF    Qorvane_STATUS1, 6",
                "BCF    INTCON, T0IF",
                "MOVLW  " + std::to_string(p.reload),
                "MOVWF  TMR0",
                "MOVWF  Qorvane_TIMER1"};
    }
    return {"MOVLW  " + p.prescaler.bits,
            "MOVWF  T1CON",
            "MOVWF  Qorvane_Timer3",
            interrupt ? "BSF    PIE1, TMR1IE" : "BCF    PIE1, TMR1IE",
            status0,
            "BCF    Qorvane_STATUS1, 1",
            "BCF    Qorvane_STATUS1, 2",
            "BCF    Qorvane_STATUS1, 6",
            "BCF    PIR1, TMR1IF",
            "MOVLW  " + std::to_string(p.reload / 256),
            "MOVWF  TMR1H",
            "MOVWF  Qorvane_TIMER2",
            "MOVLW  " + std::to_string(p.reload % 256),
            "MOVWF  TMR1L",
            "MOVWF  Qorvane_TIMER1"};
}

std::unique_ptr<StatementForm> TimerConfigStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<TimerConfigForm>();
    f->tmr1 = UsesTmr1(ws);
    f->clock = TimerClockOf(ws.ClockMHz, f->tmr1);
    const TimerPeriodRange range = TimerPeriodRangeOf(f->clock, f->clock.minimumMs);
    f->lblRange = f->clock.valid() ? "Range : " + range.minimumText + " - " + range.maximumText
                                   : "Range : none at a clock of 0 Hz";
    return f;
}

void TimerConfigStatement::load(const Workspace&, TimerConfigForm& form, std::string_view operands) const {
    LoadTimerConfigDialog(form, operands);
}

namespace {
std::string TimerConfigOperands(const TimerConfigForm& f) {
    const PeriodReading r = ReadPeriodBox(f.Text1, f.clock, f.clock.minimumMs);
    return CommaToDot(r.text) + ", " + (f.timer_int ? "1" : "0");
}
}  // namespace

LineRecord TimerConfigStatement::record(const Workspace&, const TimerConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = TimerConfigOperands(form);
    r.text = "Timer_Config " + r.op1;
    return r;
}

void TimerConfigStatement::generate(Workspace& ws, TimerConfigForm& f) const {
    if (ws.LineErrorFlag) return;
    const PeriodReading r = ReadPeriodBox(f.Text1, f.clock, f.clock.minimumMs);
    if (!r.numeric) ReportError(ws, kIllegalParameter);
    else if (!f.clock.valid()) ReportError(ws, kNoClockMessage);
    else if (!r.fault.empty()) ReportError(ws, r.fault);
    if (ws.LineErrorFlag) return;
    for (const std::string& row : TimerConfigRows(ws, r.periodMs, f.timer_int)) EmitAsmLine(ws, row);
}

// ---- Timer_Read and Timer_Write ----

std::vector<std::string> TimerVariableList(const Workspace& ws) {
    return UsesTmr1(ws) ? WordVariableChoices(ws) : VariableByteChoices(ws);
}

void LoadTimerReadDialog(TimerReadForm& form, std::string_view operands) {
    // No variable of the listed kind: the same fault OK reports.
    form.load(operands, TimerVariableFault(form.tmr1));
}

std::unique_ptr<StatementForm> TimerReadStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<TimerReadForm>();
    f->tmr1 = UsesTmr1(ws);
    f->Combo1 = TimerVariableList(ws);
    return f;
}

void TimerReadStatement::load(const Workspace&, TimerReadForm& form, std::string_view operands) const {
    LoadTimerReadDialog(form, operands);
}

LineRecord TimerReadStatement::record(const Workspace&, const TimerReadForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.variable();
    r.text = "Timer_Read " + r.op1;
    return r;
}

std::string TimerVariableFault(bool tmr1) { return tmr1 ? "Must be an 16-bit variable." : "Must be an 8-bit variable."; }

void GenerateTimerRead(Workspace& ws, const std::string& variable) {
    const bool tmr1 = UsesTmr1(ws);
    if (variable.empty() && !ws.LineErrorFlag) ReportError(ws, TimerVariableFault(tmr1));
    if (ws.LineErrorFlag) return;
    if (!tmr1) {
        EmitAsmLine(ws, "MOVF   TMR0, W");
        EmitAsmLine(ws, "MOVWF  " + variable);
        return;
    }
    EmitAsmLine(ws, "MOVF   TMR1L, W");
    EmitAsmLine(ws, "MOVWF  " + variable + "_L");
    EmitAsmLine(ws, "MOVF   TMR1H, W");
    EmitAsmLine(ws, "MOVWF  " + variable + "_H");
}

void TimerReadStatement::generate(Workspace& ws, TimerReadForm& form) const {
    GenerateTimerRead(ws, form.variable());
}

NumberReading ReadNumberOperand(const std::string& t) {
    NumberReading r;
    if (t.empty()) return r;
    if (t.size() > 1 && t[0] == '%') {
        const std::string digits = t.substr(1);
        if (digits.find_first_not_of("01") != std::string::npos) return r;
        const size_t first = digits.find('1');
        if (first != std::string::npos && digits.size() - first > 32) return r;  // past 32 bits
        r.value = BinaryToValue(digits);
        r.literal = "B'" + digits + "'";
    } else if (t.size() > 1 && t[0] == '$') {
        const std::string digits = t.substr(1);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return HexDigitValue(c) >= 0; })) return r;
        const size_t first = digits.find_first_not_of('0');
        if (first != std::string::npos && digits.size() - first > 8) return r;
        unsigned long long u = 0;
        for (char c : digits) u = u * 16 + static_cast<unsigned>(HexDigitValue(c));
        r.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        r.literal = "0x" + UpperCase(digits);
    } else {
        if (t.find_first_not_of("0123456789") != std::string::npos) return r;
        const size_t first = t.find_first_not_of('0');
        if (first != std::string::npos && t.size() - first > 12) return r;
        r.value = first == std::string::npos ? 0 : std::stoll(t.substr(first));
        r.literal = t;
    }
    r.ok = true;
    return r;
}

NumberReading ReadTimerNumber(const std::string& text, bool tmr1) {
    NumberReading n = ReadNumberOperand(text);
    const long long low = tmr1 ? -32768 : -128, high = tmr1 ? 65535 : 255;
    if (n.value < low || n.value > high) n.ok = false;
    return n;
}

TimerWriteParameters ReadTimerWriteParameters(const TimerWriteForm& f) {
    TimerWriteParameters p;
    switch (f.choice) {
    case TimerWriteForm::Choice::Number: {
        p.ParamText = f.txtNum;
        const NumberReading n = ReadTimerNumber(f.txtNum, f.tmr1);
        p.ParamError = !n.ok;
        p.NumberLiteral = n.literal;
        p.value = n.value;
        break;
    }
    case TimerWriteForm::Choice::Variable:
        p.ParamText = f.selected;
        p.ParamError = f.selected.empty();
        break;
    case TimerWriteForm::Choice::Ms: {
        const std::optional<double> v = ParseDialogNumber(f.txtms);
        if (!v) {
            // Kept with its "ms", so the line reads back in the ms form.
            p.ParamError = true;
            p.txtms = f.txtms;
            p.ParamText = f.txtms + "ms";
            break;
        }
        p.periodMs = *v;
        if (f.clock.valid()) {
            const TimerPeriodRange range = TimerPeriodRangeOf(f.clock, kTimerWriteMinimumMs);
            if (!range.holds(*v)) {
                // Kept as typed: the chip would run another period than the line says.
                p.ParamError = true;
                p.txtms = f.txtms;
                p.ParamText = CommaToDot(Trim(f.txtms)) + "ms";
                p.fault = TimerPeriodFault(f.clock, range, p.ParamText);
                break;
            }
            p.periodMs = range.onBounds(*v);
        }
        p.txtms = FormatFixed(p.periodMs, 2);
        p.ParamText = CommaToDot(p.txtms) + "ms";
        break;
    }
    }
    return p;
}

void LoadTimerWriteDialog(TimerWriteForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string item = PopListItem(list);
    if (item.size() > 2 && EndsWith(UpperCase(item), "MS")) {
        form.choice = TimerWriteForm::Choice::Ms;
        const std::string before = item.substr(0, item.size() - 2);
        if (const std::optional<double> ms = ReadNumberItem(before)) {
            form.txtms = ShortestNumberText(*ms);
            const TimerPeriodRange range = TimerPeriodRangeOf(form.clock, kTimerWriteMinimumMs);
            if (form.clock.valid() && !range.holds(*ms)) HoldFault(form, TimerPeriodFault(form.clock, range, item));
        } else {
            HoldFault(form, kTimerWriteFault);
        }
        HoldItemsLeftOver(form, operands, {"value"});
        return;
    }
    if (!item.empty()) {
        const std::string entry = FindChoice(form.Combo1, item);
        if (!entry.empty()) {
            form.selected = entry;
            form.choice = TimerWriteForm::Choice::Variable;
            HoldItemsLeftOver(form, operands, {"value"});
            return;
        }
    }
    form.txtNum = item;
    form.choice = TimerWriteForm::Choice::Number;
    // Neither a listed variable nor a number the timer takes.
    if (ReadTimerWriteParameters(form).ParamError) HoldFault(form, kTimerWriteFault);
    HoldItemsLeftOver(form, operands, {"value"});
}

std::unique_ptr<StatementForm> TimerWriteStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<TimerWriteForm>();
    f->tmr1 = UsesTmr1(ws);
    f->Combo1 = TimerVariableList(ws);
    f->clock = TimerClockOf(ws.ClockMHz, f->tmr1);
    const TimerPeriodRange range = TimerPeriodRangeOf(f->clock, kTimerWriteMinimumMs);
    f->optmsCaption = f->clock.valid() ? "ms (" + range.minimumText + " - " + range.maximumText + ")"
                                       : "ms (none at a clock of 0 Hz)";
    return f;
}

void TimerWriteStatement::load(const Workspace&, TimerWriteForm& form, std::string_view operands) const {
    LoadTimerWriteDialog(form, operands);
}

LineRecord TimerWriteStatement::record(const Workspace&, const TimerWriteForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = ReadTimerWriteParameters(form).ParamText;
    r.text = "Timer_Write " + r.op1;
    return r;
}

void TimerWriteStatement::generate(Workspace& ws, TimerWriteForm& f) const {
    const TimerWriteParameters p = ReadTimerWriteParameters(f);
    // Also in an included file: a faulty operand gives no rows.
    if (ws.LineErrorFlag) return;
    if (p.ParamError) ReportError(ws, p.fault.empty() ? kTimerWriteFault : p.fault);
    else if (f.choice == TimerWriteForm::Choice::Ms && !f.clock.valid()) ReportError(ws, kNoClockMessage);
    if (ws.LineErrorFlag) return;

    const bool tmr1 = UsesTmr1(ws);
    const std::string option = OptionReg(ws);
    std::vector<std::string> rows;
    rows.push_back(tmr1 ? "BCF    T1CON, TMR1ON" : "BSF    " + option + ", T0CS");
    switch (f.choice) {
    case TimerWriteForm::Choice::Ms: {
        const PeriodRows pr = ComputePeriod(ws, p.periodMs);
        if (!tmr1) {
            rows.insert(rows.end(), {PsaRow(ws, pr.prescaler), "MOVLW  B'11000000'", "ANDWF  " + option + ", F",
                                     "MOVLW  " + pr.prescaler.bits, "IORWF  " + option + ", F",
                                     "MOVWF  Qorvane_Timer3", "MOVLW  " + std::to_string(pr.reload), "MOVWF  TMR0",
                                     "MOVWF  Qorvane_TIMER1"});
        } else {
            rows.insert(rows.end(),
                        {"MOVLW  " + pr.prescaler.bits, "MOVWF  T1CON", "MOVWF  Qorvane_Timer3",
                         "MOVLW  " + std::to_string(pr.reload / 256), "MOVWF  TMR1H", "MOVWF  Qorvane_TIMER2",
                         "MOVLW  " + std::to_string(pr.reload % 256), "MOVWF  TMR1L", "MOVWF  Qorvane_TIMER1"});
        }
        break;
    }
    case TimerWriteForm::Choice::Number: {
        // A negative value (eight hex digits or 32 binary digits with the
        // top bit set) goes by its bytes, never as a 32-bit literal.
        const std::string number = p.value < 0 ? std::to_string(p.value) : p.NumberLiteral;
        if (!tmr1) {
            rows.push_back("MOVLW  " + (p.value < 0 ? LowByteLiteral(ws, number) : number));
            rows.push_back("MOVWF  TMR0");
        } else {
            rows.push_back("MOVLW  " + LowByteLiteral(ws, number));
            rows.push_back("MOVWF  TMR1L");
            rows.push_back("MOVLW  " + HighByteLiteral(ws, number));
            rows.push_back("MOVWF  TMR1H");
        }
        break;
    }
    case TimerWriteForm::Choice::Variable:
        if (!tmr1) {
            rows.push_back("MOVF   " + f.selected + ", W");
            rows.push_back("MOVWF  TMR0");
        } else {
            rows.push_back("MOVF   " + UpperCase(f.selected) + "_L, W");
            rows.push_back("MOVWF  TMR1L");
            rows.push_back("MOVF   " + UpperCase(f.selected) + "_H, W");
            rows.push_back("MOVWF  TMR1H");
        }
        break;
    }
    if (f.choice != TimerWriteForm::Choice::Ms) {
        // The prescaler Timer_Config saved.
        if (!tmr1)
            rows.insert(rows.end(), {"MOVLW  B'11110000'", "ANDWF  " + option + ", F", "MOVF   Qorvane_TIMER3, W",
                                     "IORWF  " + option + ", F"});
        else
            rows.insert(rows.end(),
                        {"MOVLW  B'11001111'", "ANDWF  T1CON,F", "MOVF   Qorvane_TIMER3, W", "IORWF  T1CON, F"});
    }
    if (!tmr1) rows.insert(rows.end(), {"BCF    " + option + ", T0CS", "BSF    INTCON, T0IE"});
    else rows.insert(rows.end(), {"BSF    T1CON,TMR1ON", "BSF    PIE1, TMR1IE"});
    for (const std::string& row : rows) EmitAsmLine(ws, row);
}

// ---- Timer_Start, Timer_Stop, Timer_Countdown ----

std::vector<std::string> TimerStartRows(const Workspace& ws) {
    if (!UsesTmr1(ws))
        return {"BCF    " + OptionReg(ws) + ", T0CS", "BTFSC  Qorvane_STATUS1, 0", "BSF    INTCON, T0IE"};
    return {"BSF    T1CON, TMR1ON", "BTFSC  Qorvane_STATUS1, 0", "BSF    PIE1, TMR1IE"};
}

std::vector<std::string> TimerStopRows(const Workspace& ws) {
    if (!UsesTmr1(ws)) return {"BCF    INTCON, T0IE", "BSF    " + OptionReg(ws) + ", T0CS"};
    return {"BCF    PIE1, TMR1IE", "BCF    T1CON, TMR1ON"};
}

std::vector<std::string> TimerCountdownRows(const Workspace& ws, int label) {
    const std::string name = "wait_countdown_time_expired" + std::to_string(label);
    const bool tmr1 = UsesTmr1(ws);
    return {"pagesel (" + name + ")", name, tmr1 ? "btfss  PIR1, TMR1IF" : "btfss  INTCON, T0IF",
            "goto   " + name, tmr1 ? "bcf    PIR1, TMR1IF" : "bcf    INTCON, T0IF"};
}

std::unique_ptr<StatementForm> TimerFixedStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

LineRecord TimerFixedStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind_;
    r.text = kind_;
    r.keepOp4 = true;
    return r;
}

void TimerFixedStatement::generate(Workspace& ws, StatementForm&) const {
    for (const std::string& row : rows_(ws)) EmitAsmLine(ws, row);
}

std::unique_ptr<StatementForm> TimerCountdownStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

LineRecord TimerCountdownStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    return r;
}

void TimerCountdownStatement::generate(Workspace& ws, StatementForm&) const {
    for (const std::string& row : TimerCountdownRows(ws, ws.CurrentLabel)) EmitAsmLine(ws, row);
}

void AddTimerStart(Workspace& ws) { AddFixedStatement(ws, "Timer_Start", "Timer_Start", TimerStartRows(ws)); }

void AddTimerStop(Workspace& ws) { AddFixedStatement(ws, "Timer_Stop", "Timer_Stop", TimerStopRows(ws)); }

void AddTimerCountdown(Workspace& ws) {
    TimerCountdownStatement st;
    EmptyForm form;
    st.ok(ws, form);
}

// ---- Timer_RT ----

void TimerRTForm::choose(int k) {
    selected = k;
    heldFaults.clear();
}

void LoadTimerRTDialog(TimerRTForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string item = PopListItem(list);
    int period = 0;
    for (int k = 1; k <= 12; ++k)
        if (item == std::to_string(k)) period = k;
    if (period > 0) form.selected = period;
    else HoldFault(form, kRealTimePeriodFault);
    HoldItemsLeftOver(form, operands, {"period"});
}

std::vector<std::string> TimerRTRows(const Workspace& ws, int period) {
    if (period >= 1 && period <= 9) {
        const std::string option = OptionReg(ws);
        std::vector<std::string> rows = {"CLRF   TMR0", "MOVLW  B'11010000'", "ANDWF  " + option + ", F",
                                         "BCF    " + option + ", T0CS"};
        if (period == 1) {
            rows.push_back("BSF    " + option + ", PSA");
        } else {
            rows.push_back("BCF    " + option + ", PSA");
            if (period >= 3) {
                rows.push_back("MOVLW  0x0" + std::to_string(period - 2));
                rows.push_back("IORWF  " + option + ", F");
            }
        }
        rows.insert(rows.end(), {"BCF    Qorvane_STATUS1, 0", "BCF    Qorvane_STATUS1, 1", "BCF    Qorvane_STATUS1, 2",
                                 "BSF    Qorvane_STATUS1, 6", "BSF    INTCON, T0IE"});
        return rows;
    }
    if (period >= 10 && period <= 12) {
        static const char* const kT1con[] = {"B'00010000'", "B'00100000'", "B'00110000'"};
        return {"CLRF   TMR1H",
                "CLRF   TMR1L",
                std::string("MOVLW  ") + kT1con[period - 10],
                "MOVWF  T1CON",
                "BCF    Qorvane_STATUS1, 0",
                "BCF    Qorvane_STATUS1, 1",
                "BCF    Qorvane_STATUS1, 2",
                "BSF    Qorvane_STATUS1, 6",
                "BCF    PIR1, TMR1IF",
                "BSF    PIE1, TMR1IE",
                "BSF    T1CON, TMR1ON"};
    }
    return {};
}

std::unique_ptr<StatementForm> TimerRTStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<TimerRTForm>();
    f->timerCountOne = ws.TimerCount == 1;
    f->LblFreq = "Frequency = " + ShortestNumberText(ws.ClockMHz) + " MHz";
    const TimerClock clock = TimerClockOf(ws.ClockMHz, false);
    for (int k = 1; k <= 12; ++k) {
        f->enabled[k] = !(f->timerCountOne && k > 9);
        f->captions[k] = f->enabled[k] ? RealTimePeriodCaption(clock, k) : "---";
    }
    return f;
}

void TimerRTStatement::load(const Workspace&, TimerRTForm& form, std::string_view operands) const {
    LoadTimerRTDialog(form, operands);
}

LineRecord TimerRTStatement::record(const Workspace&, const TimerRTForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.ParamText();
    r.text = "Timer_RT " + r.op1;
    return r;
}

void TimerRTStatement::generate(Workspace& ws, TimerRTForm& f) const {
    if (!ws.LineErrorFlag && !ws.IncludeMode && ws.CurrentLine != 1) ReportError(ws, kNotFirstLine);
    if (ws.LineErrorFlag) return;
    if (f.selected >= 10 && ws.TimerCount == 1) {
        ReportError(ws, kRealTimeNeedsTmr1);
        return;
    }
    if (f.selected >= 1 && f.selected <= 9) ws.RealTimeTimer = "0";
    else if (f.selected >= 10) ws.RealTimeTimer = "1";
    for (const std::string& row : TimerRTRows(ws, f.selected)) EmitAsmLine(ws, row);
}

StatementDescriptions TimerDescriptions() {
    return {
        {.statement = std::make_shared<TimerConfigStatement>(), .keywords = {"TIMER_CONFIG"},
         .helpKey = "Timer_Config", .rule = KeywordRule::Squeezed, .editDialog = "frmTimer_Config",
         .menu = MenuEntry{"mnuTimer", 1, "mnuTimerConfig", "Timer_Config"},
         .needs = {.status = true, .timer1 = true, .timer2 = true, .timer3 = true}},
        {.statement = std::make_shared<TimerReadStatement>(), .keywords = {"TIMER_READ"}, .helpKey = "Timer_Read",
         .rule = KeywordRule::Squeezed, .editDialog = "frmTimer_Read",
         .menu = MenuEntry{"mnuTimer", 2, "mnuTimerRead", "Timer_Read"}},
        {.statement = std::make_shared<TimerWriteStatement>(), .keywords = {"TIMER_WRITE"}, .helpKey = "Timer_Write",
         .rule = KeywordRule::Squeezed, .editDialog = "frmTimer_Write",
         .menu = MenuEntry{"mnuTimer", 3, "mnuTimerWrite", "Timer_Write"},
         .needs = {.status = true, .timer1 = true, .timer2 = true, .timer3 = true}},
        {.statement = std::make_shared<TimerFixedStatement>("Timer_Start", &TimerStartRows),
         .keywords = {"TIMER_START"}, .helpKey = "Timer_Start", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuTimer", 4, "mnuTimerStart", "Timer_Start", PanelShape::Procedure},
         .needs = {.status = true}},
        {.statement = std::make_shared<TimerFixedStatement>("Timer_Stop", &TimerStopRows),
         .keywords = {"TIMER_STOP"}, .helpKey = "Timer_Stop", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuTimer", 5, "mnuTimerStop", "Timer_Stop", PanelShape::Procedure}},
        {.statement = std::make_shared<TimerCountdownStatement>(), .keywords = {"TIMER_COUNTDOWN"},
         .helpKey = "Timer_Countdown", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuTimer", 6, "mnuTimerCountdown", "Timer_Countdown", PanelShape::Procedure},
         .needs = {.status = true}},
        {.statement = std::make_shared<TimerRTStatement>(), .keywords = {"TIMER_RT"}, .helpKey = "Timer_RT",
         .rule = KeywordRule::Squeezed, .editDialog = "frmTimer_RealTime",
         .menu = MenuEntry{"mnuTimer", 7, "mnuTimerRealTime", "Timer_RT"},
         .needs = {.status = true}},
    };
}

}  // namespace trell
