#include "statements/timers_ccp_pwm/pwm_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/device_database.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "statements/timers_ccp_pwm/item_faults.h"
#include "statements/timers_ccp_pwm/timer_arithmetic.h"

namespace trell {

const char* const kPwmNoClockMessage = "The clock frequency is 0 MHz: set the clock before calculating a PWM period.";

namespace {

bool Blank(const std::string& text) { return Trim(text).empty(); }

// A box's value; the check has made sure it is a number.
double Value(const std::string& text) { return ParseDialogNumber(text).value_or(0.0); }

// A number derived from another with three decimals, as the boxes show it.
std::string Derived(double v) { return FormatFixed(Int(v * 1000.0 + 0.5) / 1000.0, 3); }

// The other box of a pair, from the governing box's value taken onto the
// limits: what the calculator writes stays within the range it is judged by.
// The write makes the derived box govern from now on, as any change does.
template <class Form> void DeriveFrequency(Form& f) {
    const double P = PwmPeriodRange(f.limits).onBounds(Value(f.Pwmp_box));
    f.setFrequencyText(Derived(PwmFrequencyRange(f.limits).onBounds(1000.0 / P)));
}
template <class Form> void DerivePeriod(Form& f) {
    const double F = PwmFrequencyRange(f.limits).onBounds(Value(f.Pwmf_box));
    f.setPeriodText(Derived(PwmPeriodRange(f.limits).onBounds(1000.0 / F)));
}

// The period the hardware is set for, in ns: the Input Period on the limits.
template <class Form> double PeriodNs(const Form& f) {
    return PwmPeriodRange(f.limits).onBounds(Value(f.Pwmp_box)) * 1000.0;
}

PwmRange RangeOf(double low, double high) {
    PwmRange r;
    r.low = low;
    r.high = high;
    r.heldLow = low;
    r.heldHigh = high;
    // The label's two decimals and the three a calculated box carries.
    for (const std::string& text : {FormatFixed(low, 2), Derived(low)})
        r.heldLow = std::min(r.heldLow, ParseDialogNumber(text).value_or(low));
    for (const std::string& text : {FormatFixed(high, 2), Derived(high)})
        r.heldHigh = std::max(r.heldHigh, ParseDialogNumber(text).value_or(high));
    return r;
}

}  // namespace

PwmRange PwmFrequencyRange(const PwmLimits& l) { return RangeOf(l.FreqMin, l.FreqMax); }
PwmRange PwmPeriodRange(const PwmLimits& l) { return RangeOf(l.PeriodMin, l.PeriodMax); }

PwmLimits PwmLimitsOf(float clockMHz) {
    PwmLimits l;
    const double mhz = static_cast<double>(clockMHz);
    if (!(mhz > 0) || !std::isfinite(1000.0 / mhz)) return l;
    l.Tosc = 1000.0 / mhz;
    l.PeriodMin = 4.0 * l.Tosc / 1000.0;
    l.PeriodMax = 16384.0 * l.Tosc / 1000.0;
    l.FreqMin = 1000.0 / l.PeriodMax;
    l.FreqMax = 1000.0 / l.PeriodMin;
    return l;
}

std::string PwmRangeText(const PwmLimits& l, bool frequency) {
    if (!l.valid()) return "none at a clock of 0 MHz";
    return frequency ? FormatFixed(l.FreqMin, 2) + " - " + FormatFixed(l.FreqMax, 2)
                     : FormatFixed(l.PeriodMin, 2) + " - " + FormatFixed(l.PeriodMax, 2);
}

Timer2Setting ChooseTimer2(double periodNs, double Tosc) {
    Timer2Setting t;
    const double q = periodNs / (1024.0 * Tosc);
    // Above 16 only through the three-decimal rounding of a derived period:
    // the largest prescale, with PR2 held at its top.
    t.prescale = q <= 1 ? 1 : q <= 4 ? 4 : 16;
    t.x = periodNs / (4.0 * t.prescale * Tosc) - 1.0;
    t.PR2 = static_cast<int>(std::clamp<long long>(Int(t.x + 0.5), 0, 255));
    return t;
}

std::vector<std::string> PrescaleRows(int prescale) {
    if (prescale == 1) return {"bcf    T2CON,T2CKPS1", "bcf    T2CON,T2CKPS0"};
    if (prescale == 4) return {"bcf    T2CON,T2CKPS1", "bsf    T2CON,T2CKPS0"};
    return {"bsf    T2CON,T2CKPS1", "bcf    T2CON,T2CKPS0"};
}

std::string NumberText(double value) {
    if (!std::isfinite(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.20f", value);
        s = buf;
        if (s.find('.') != std::string::npos) {
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
        }
    }
    if (s == "-0") s = "0";
    return s;
}

double Round3(double v) { return static_cast<double>(Int(v * 1000.0 + 0.5)) / 1000.0; }

std::string ChannelMask(bool check1, bool check2) {
    return check1 && check2 ? "3" : check1 ? "1" : check2 ? "2" : "0";
}

bool TickByMask(const std::string& mask, bool& check1, bool& check2) {
    if (mask.size() != 1 || mask[0] < '0' || mask[0] > '3') return false;
    check1 = mask == "1" || mask == "3";
    check2 = mask == "2" || mask == "3";
    return true;
}

std::string PwmItemFault(std::string_view item, std::string_view expected, std::string_view found) {
    return ItemFault("Incorrect parameters", item, expected, found);
}

const char* const kPwmMaskValues = "0, 1, 2 or 3";

std::string PwmCheckMessage(int checkResult) {
    switch (checkResult) {
    case kPwmOutOfRange: return "Out of range.";
    case kPwmIncorrect: return "Incorrect parameters.";
    case kPwmNoClock: return kPwmNoClockMessage;
    default: return "";
    }
}

// ---- PWM_Config ----

void PwmConfigForm::setFrequencyText(const std::string& text) {
    if (text == Pwmf_box) return;
    Pwmf_box = text;
    PeriodEntered = false;
}

void PwmConfigForm::setPeriodText(const std::string& text) {
    if (text == Pwmp_box) return;
    Pwmp_box = text;
    PeriodEntered = true;
}

void PwmConfigForm::setInterrupt(bool ticked) {
    pwm_int_check = ticked;
    if (ticked) Postscale_box.clear();
}

void PwmConfigForm::clear() {
    setFrequencyText("");
    setPeriodText("");
    Dc_box.clear();
    Onper_box.clear();
    Postscale_box.clear();
    for (std::string* r : {&F_act, &Per_act, &Abs_err, &Rel_err, &Text2, &Act_duty, &Act_on_time, &Duty_abs_arr,
                           &Duty_rel_err})
        r->clear();
    pwm_int_check = Check1 = Check2 = false;
}

std::string PwmPostscaleFault(std::string_view typed) {
    return "PWM postscale must be 1 to 16: " + std::string(typed);
}

PostscaleReading ReadPostscale(std::string_view text) {
    PostscaleReading r;
    // As the line keeps it: without blanks, "." for a decimal sign.
    const std::string t = CommaToDot(Squeeze(text));
    if (t.empty()) return r;
    const std::optional<double> v = ParseDialogNumber(t);
    if (v && (*v < 1 || *v > 16)) r.fault = PwmPostscaleFault(t);
    else if (!v || *v != std::floor(*v))
        r.fault = PwmItemFault("postscale", "a whole number from 1 to 16, or 0 for no interrupt", t);
    else r.value = static_cast<int>(*v);
    return r;
}

std::string PwmPostscaleBoxFault(const PwmConfigForm& f) {
    return f.pwm_int_check ? ReadPostscale(f.Postscale_box).fault : "";
}

PwmConfigForm NewPwmConfigForm(const std::string& picType, float clockMHz, int ccpCount, int timerCount) {
    PwmConfigForm f;
    f.picType = picType;
    f.timerCountOne = timerCount == 1;
    f.check2Visible = ccpCount != 1;
    f.limits = PwmLimitsOf(clockMHz);
    f.lblFreqRange = PwmRangeText(f.limits, true);
    f.lblPerRange = PwmRangeText(f.limits, false);
    return f;
}

void LoadPWMConfigDialog(PwmConfigForm& f, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string period = PopListItem(list);
    const std::string duty = PopListItem(list);
    const std::string mask = PopListItem(list);
    const std::string postscale = PopListItem(list);
    if (const std::optional<double> us = ReadNumberItem(period)) f.setPeriodText(NumberText(*us));
    else HoldFault(f, PwmItemFault("period", "a number of microseconds", period));
    if (const std::optional<double> percent = ReadNumberItem(duty)) f.Dc_box = NumberText(*percent);
    else HoldFault(f, PwmItemFault("duty cycle", "a number of percent", duty));
    // Without a mask module 1 alone; without a postscale Interrupt with postscale 1.
    if (mask.empty()) TickByMask("1", f.Check1, f.Check2);
    else if (!TickByMask(mask, f.Check1, f.Check2)) HoldFault(f, PwmItemFault("channel mask", kPwmMaskValues, mask));
    // "0" is no interrupt; none at all is Interrupt with postscale 1; any
    // other is read as the dialog reads its Postscale box.
    if (postscale != "0") {
        f.setInterrupt(true);
        f.Postscale_box = postscale;
        if (const std::string fault = ReadPostscale(postscale).fault; !fault.empty()) HoldFault(f, fault);
    } else {
        f.setInterrupt(false);
        f.Postscale_box.clear();
    }
    HoldItemsLeftOver(f, operands, {"period", "duty cycle", "channel mask", "postscale"});
}

int CheckPWMConfigInput(PwmConfigForm& f) {
    f.CheckResult = [&]() -> int {
        if (!f.limits.valid()) return kPwmNoClock;
        const PwmLimits& l = f.limits;
        if (Blank(f.Pwmf_box) && Blank(f.Pwmp_box)) return kPwmIncorrect;
        if (Blank(f.Onper_box) && Blank(f.Dc_box)) return kPwmIncorrect;
        if (!Blank(f.Pwmf_box)) {
            const auto v = ParseDialogNumber(f.Pwmf_box);
            if (!v) return kPwmIncorrect;
            if (!PwmFrequencyRange(l).holds(*v)) return kPwmOutOfRange;
        }
        if (!Blank(f.Onper_box)) {
            const auto v = ParseDialogNumber(f.Onper_box);
            if (!v) return kPwmIncorrect;
            if (*v < 0) return kPwmOutOfRange;
            const auto p = Blank(f.Pwmp_box) ? std::nullopt : ParseDialogNumber(f.Pwmp_box);
            if (!p) return kPwmIncorrect;
            if (*v > *p) f.Onper_box = f.Pwmp_box;
        }
        if (!Blank(f.Pwmp_box)) {
            const auto v = ParseDialogNumber(f.Pwmp_box);
            if (!v) return kPwmIncorrect;
            if (!PwmPeriodRange(l).holds(*v)) return kPwmOutOfRange;
        }
        if (!Blank(f.Dc_box)) {
            const auto v = ParseDialogNumber(f.Dc_box);
            if (!v) return kPwmIncorrect;
            if (*v < 0 || *v > 100) return kPwmOutOfRange;
        }
        if (!f.Check1 && !f.Check2) return kPwmIncorrect;
        return kPwmAccepted;
    }();
    return f.CheckResult;
}

void CalculatePWMConfig(PwmConfigForm& f) {
    if (CheckPWMConfigInput(f) != kPwmAccepted) return;
    const double Tosc = f.limits.Tosc;

    // 1. The governing box gives the other; an emptied governing box hands
    // over to the other of its pair, which the check found filled.
    const bool periodGoverns = f.PeriodEntered ? !Blank(f.Pwmp_box) : Blank(f.Pwmf_box);
    if (periodGoverns) DeriveFrequency(f);
    else DerivePeriod(f);

    // 2 - 5. Prescale, PR2 and the period the hardware gives.
    const Timer2Setting t = ChooseTimer2(PeriodNs(f), Tosc);
    f.prescale = t.prescale;
    f.PR2 = t.PR2;
    const double A = static_cast<double>(f.PR2 + 1) * 4.0 * Tosc * f.prescale;
    f.Per_act = NumberText(A / 1000.0);

    // 6, 7. Frequency and its errors (actual minus wanted).
    f.F_act = NumberText(static_cast<double>(Int(1000000.0 / A * 1000.0 + 0.5)) / 1000.0);
    const double Fa = Value(f.F_act), F = Value(f.Pwmf_box);
    f.Abs_err = NumberText(Round3(Fa - F));
    f.Rel_err = NumberText(Round3((Fa - F) * 100.0 / Fa));

    // 8, 9. PR2 x 4 and the resolution.
    const int steps = 4 * f.PR2 + 4;
    f.txtPr2 = std::to_string(f.PR2 * 4);
    f.Text2 = NumberText(static_cast<double>(Int(std::log2(static_cast<double>(steps)) * 10.0 + 0.5)) / 10.0);

    // 10. Duty or on-time, by the governing box.
    const bool onTimeGoverns = f.OnTimeEntered ? !Blank(f.Onper_box) : Blank(f.Dc_box);
    if (onTimeGoverns) {
        f.Dc_box = FormatFixed(Value(f.Onper_box) / (A / 1000.0) * 100.0, 3);
    } else {
        f.Onper_box = FormatFixed(Value(f.Dc_box) * Value(f.Per_act) / 100.0, 3);
        if (Value(f.Pwmp_box) < Value(f.Onper_box)) f.Onper_box = f.Pwmp_box;
    }

    // 11, 12. The duty value and what it really gives (wanted minus actual).
    f.D = Int(Value(f.Dc_box) / 100.0 * steps);
    const double fraction = static_cast<double>(f.D) / steps;
    f.Act_duty = NumberText(static_cast<double>(Int(fraction * 10000.0 + 0.5)) / 100.0);
    f.Act_on_time = NumberText(Value(f.Per_act) * fraction);
    const double T = Value(f.Onper_box), Ta = Value(f.Act_on_time);
    f.Duty_abs_arr = NumberText(Round3(T - Ta));
    f.Duty_rel_err = Ta == 0 ? "0" : NumberText(Round3((T - Ta) * 100.0 / Ta));

    // 13. The duty register and the two low bits.
    f.dutyRegister = static_cast<int>(std::min<long long>(Int(static_cast<double>(f.D) / 4.0), 255));
    f.lowBits = static_cast<int>(f.D % 4);

    // 14. The postscale, read as a line's item is: one it refuses stays as
    // typed for OK to refuse with the same message; an empty box is 1.
    if (!f.pwm_int_check) return;
    const PostscaleReading post = ReadPostscale(f.Postscale_box);
    if (!post.fault.empty()) return;
    if (Blank(f.Postscale_box)) f.Postscale_box = "1";
    f.PostscaleBits = (post.value - 1) * 8;
}

std::string BuildPWMConfigText(const PwmConfigForm& f) {
    return CommaToDot(f.Pwmp_box) + ", " + CommaToDot(f.Dc_box) + ", " + ChannelMask(f.Check1, f.Check2) + ", " +
           (f.pwm_int_check ? CommaToDot(Squeeze(f.Postscale_box)) : std::string("0"));
}

std::vector<std::string> PWMConfigRows(const PwmConfigForm& f) {
    std::vector<std::string> rows = PrescaleRows(f.prescale);
    rows.push_back("CLRF   TMR2");
    rows.push_back("MOVLW  " + std::to_string(f.PR2));
    rows.push_back("MOVWF  PR2");
    // The device row says where CCP1 is; devices without a module get the
    // port C rows, which their assembly then refuses.
    const bool portB = DeviceOrDefault(f.picType).Ccp1Pin == std::string("RB3");
    auto module = [&](const char* n, const char* pin) {
        const std::string con = std::string("CCP") + n + "CON";
        rows.insert(rows.end(), {"MOVLW  " + std::to_string(f.dutyRegister), std::string("MOVWF  CCPR") + n + "L",
                                 "CLRF   " + con, "MOVLW  B'00001111'", "IORWF  " + con + ", F",
                                 "MOVLW  " + std::to_string(f.lowBits * 16), "IORWF  " + con + ", F", pin});
    };
    if (f.Check1) module("1", portB ? "BCF    TRISB, 3" : "BCF    TRISC, 2");
    if (f.Check2) module("2", portB ? "BCF    TRISB, 1" : "BCF    TRISC, 1");
    rows.push_back("BSF    T2CON, TMR2ON");
    if (f.pwm_int_check) {
        rows.insert(rows.end(), {f.timerCountOne ? "BSF    INTCON, EEIE" : "BSF    INTCON, PEIE",
                                 "BSF    PIE1, TMR2IE", "MOVLW  b'10000111'", "ANDWF  T2CON, F",
                                 "MOVLW  " + std::to_string(f.PostscaleBits), "IORWF  T2CON, F"});
    } else {
        rows.push_back("BCF    PIE1, TMR2IE");
    }
    return rows;
}

// ---- PWM_Period ----

void PwmPeriodForm::setFrequencyText(const std::string& text) {
    if (text == Pwmf_box) return;
    Pwmf_box = text;
    PeriodEntered = false;
}

void PwmPeriodForm::setPeriodText(const std::string& text) {
    if (text == Pwmp_box) return;
    Pwmp_box = text;
    PeriodEntered = true;
}

void PwmPeriodForm::clear() {
    setFrequencyText("");
    setPeriodText("");
}

PwmPeriodForm NewPwmPeriodForm(float clockMHz) {
    PwmPeriodForm f;
    f.limits = PwmLimitsOf(clockMHz);
    f.lblFreqRange = PwmRangeText(f.limits, true);
    f.lblPerRange = PwmRangeText(f.limits, false);
    f.freqToolTip = "Range:  " + f.lblFreqRange;
    f.perToolTip = "Range:  " + f.lblPerRange;
    return f;
}

void LoadPWMPeriodDialog(PwmPeriodForm& f, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string period = PopListItem(list);
    if (const std::optional<double> us = ReadNumberItem(period)) f.setPeriodText(NumberText(*us));
    else HoldFault(f, PwmItemFault("period", "a number of microseconds", period));
    HoldItemsLeftOver(f, operands, {"period"});
}

int CheckPWMPeriodInput(PwmPeriodForm& f) {
    f.CheckResult = [&]() -> int {
        if (!f.limits.valid()) return kPwmNoClock;
        const PwmLimits& l = f.limits;
        if (Blank(f.Pwmf_box) && Blank(f.Pwmp_box)) return kPwmIncorrect;
        if (!Blank(f.Pwmf_box)) {
            const auto v = ParseDialogNumber(f.Pwmf_box);
            if (!v) return kPwmIncorrect;
            if (!PwmFrequencyRange(l).holds(*v)) return kPwmOutOfRange;
        }
        if (Blank(f.Pwmp_box)) return kPwmAccepted;
        const auto v = ParseDialogNumber(f.Pwmp_box);
        if (!v) return kPwmIncorrect;
        if (!PwmPeriodRange(l).holds(*v)) return kPwmOutOfRange;
        return kPwmAccepted;
    }();
    return f.CheckResult;
}

void CalculatePWMPeriod(PwmPeriodForm& f) {
    if (CheckPWMPeriodInput(f) != kPwmAccepted) return;
    const bool periodGoverns = f.PeriodEntered ? !Blank(f.Pwmp_box) : Blank(f.Pwmf_box);
    if (periodGoverns) DeriveFrequency(f);
    else DerivePeriod(f);
    const Timer2Setting t = ChooseTimer2(PeriodNs(f), f.limits.Tosc);
    f.prescale = t.prescale;
    f.PR2 = t.PR2;
}

std::string BuildPWMPeriodText(const PwmPeriodForm& f) { return CommaToDot(f.Pwmp_box); }

std::vector<std::string> PWMPeriodRows(const PwmPeriodForm& f) {
    std::vector<std::string> rows = PrescaleRows(f.prescale);
    rows.push_back("MOVLW  " + std::to_string(f.PR2));
    rows.push_back("MOVWF  PR2");
    return rows;
}

}  // namespace trell
