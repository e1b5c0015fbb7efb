#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/statement.h"

namespace trell {

// The PWM calculator: Timer 2's prescale and PR2 and the 10-bit duty value
// from the clock and a wanted period or frequency and duty.

// The limits the clock gives.
struct PwmLimits {
    double Tosc = 0;       // oscillator period in ns
    double PeriodMin = 0;  // us: 4 Tosc
    double PeriodMax = 0;  // us: 16384 Tosc
    double FreqMin = 0;    // kHz
    double FreqMax = 0;    // kHz
    // A clock of 0 MHz gives no oscillator period: nothing can be computed.
    bool valid() const { return Tosc > 0; }
};
PwmLimits PwmLimitsOf(float clockMHz);

// "lo - hi", both with two decimals; a clock of 0 MHz has no range.
std::string PwmRangeText(const PwmLimits& limits, bool frequency);

// The frequencies or periods a box takes. Each limit also holds the texts
// it is shown and written with: the range label's two decimals, and the
// three a calculated box carries into the line. So a bound chosen in the
// dialog, and what the dialog records for it, read back; a value past both
// the limit and its texts is out of range. A value the range holds is taken
// onto the limits for the calculation.
struct PwmRange {
    double low = 0, high = 0;          // the limits
    double heldLow = 0, heldHigh = 0;  // the limits widened to their texts
    // Never 0 or below, whatever a label rounded to "0.00".
    bool holds(double v) const { return v > 0 && v >= heldLow && v <= heldHigh; }
    double onBounds(double v) const { return v < low ? low : v > high ? high : v; }
};
PwmRange PwmFrequencyRange(const PwmLimits& limits);
PwmRange PwmPeriodRange(const PwmLimits& limits);

// Timer 2 for a period in ns: prescale 1, 4 or 16 and PR2 0 .. 255.
struct Timer2Setting {
    int prescale = 1;
    int PR2 = 0;
    double x = 0;  // the unrounded PR2
};
Timer2Setting ChooseTimer2(double periodNs, double Tosc);
// The two T2CON prescale rows.
std::vector<std::string> PrescaleRows(int prescale);

// A number as the runtime writes it: up to fifteen significant digits,
// no trailing zeros ("1232", "0.812", "9.74").
std::string NumberText(double value);
// Int(v x 1000 + 0.5) / 1000.
double Round3(double v);
// The mask "0" .. "3" of two channel boxes, and the boxes of a loaded mask
// (false, the boxes unchanged, for any other text).
std::string ChannelMask(bool check1, bool check2);
bool TickByMask(const std::string& mask, bool& check1, bool& check2);
// A PWM loader's fault: "Incorrect parameters: the <item> must be ...".
std::string PwmItemFault(std::string_view item, std::string_view expected, std::string_view found);
extern const char* const kPwmMaskValues;

// Results of a check: accepted, out of range, incorrect parameters, no clock.
enum PwmCheck { kPwmAccepted = 0, kPwmOutOfRange = 1, kPwmIncorrect = 2, kPwmNoClock = 3 };
// The message of a refused check ("" when accepted).
std::string PwmCheckMessage(int checkResult);
extern const char* const kPwmNoClockMessage;

// frmPWM_Config: the calculator's boxes and results.
struct PwmConfigForm : StatementForm {
    std::string Pwmf_box, Pwmp_box, Dc_box, Onper_box, Postscale_box;
    std::string F_act, Per_act, Abs_err, Rel_err, txtPr2, Text2;
    std::string Act_duty, Act_on_time, Duty_abs_arr, Duty_rel_err;
    bool Check1 = true, Check2 = false, pwm_int_check = false;
    bool check2Visible = true;
    std::string lblFreqRange, lblPerRange;

    PwmLimits limits;
    int prescale = 1;
    int PR2 = 0;
    long long D = 0;
    int dutyRegister = 0, lowBits = 0;
    int PostscaleBits = 0;
    bool PeriodEntered = false;
    bool OnTimeEntered = false;
    int CheckResult = kPwmAccepted;
    std::string picType;
    bool timerCountOne = false;

    // The Change handlers of the two period boxes: the box written last governs.
    void setFrequencyText(const std::string& text);
    void setPeriodText(const std::string& text);
    // The LostFocus handlers of the duty boxes.
    void dutyLostFocus() { OnTimeEntered = false; }
    void onTimeLostFocus() { OnTimeEntered = true; }
    // "Interrupt": ticked shows an empty Postscale box, unticked hides it.
    void setInterrupt(bool ticked);
    // "Clear".
    void clear();
};

// A postscale outside the "(1..16)" the dialog shows, as typed: "PWM
// postscale must be 1 to 16: 99999".
std::string PwmPostscaleFault(std::string_view typed);
// A postscale as the Postscale box and a line's item both give it: blanks
// dropped, a whole number 1 to 16 in any spelling of a number ("4", "4.0",
// "+4", "4,0" in the box); nothing at all is 1. A text refused gives the same
// message from the box and from the line the dialog records for it.
struct PostscaleReading {
    int value = 1;
    std::string fault;  // "" when read
};
PostscaleReading ReadPostscale(std::string_view text);
// The fault of the Postscale box while Interrupt is ticked ("" otherwise):
// OK refuses the box as typed.
std::string PwmPostscaleBoxFault(const PwmConfigForm& form);

PwmConfigForm NewPwmConfigForm(const std::string& picType, float clockMHz, int ccpCount, int timerCount);
void LoadPWMConfigDialog(PwmConfigForm& form, std::string_view operands);
int CheckPWMConfigInput(PwmConfigForm& form);
// "Calculate": the check, then the boxes and results (sets CheckResult).
void CalculatePWMConfig(PwmConfigForm& form);
std::string BuildPWMConfigText(const PwmConfigForm& form);
// The rows of the last accepted calculation.
std::vector<std::string> PWMConfigRows(const PwmConfigForm& form);

// frmPWM_Period: the period half of the calculator.
struct PwmPeriodForm : StatementForm {
    std::string Pwmf_box, Pwmp_box;
    std::string lblFreqRange, lblPerRange, freqToolTip, perToolTip;
    PwmLimits limits;
    int prescale = 1;
    int PR2 = 0;
    bool PeriodEntered = false;
    int CheckResult = kPwmAccepted;

    void setFrequencyText(const std::string& text);
    void setPeriodText(const std::string& text);
    void clear();
};

PwmPeriodForm NewPwmPeriodForm(float clockMHz);
void LoadPWMPeriodDialog(PwmPeriodForm& form, std::string_view operands);
int CheckPWMPeriodInput(PwmPeriodForm& form);
void CalculatePWMPeriod(PwmPeriodForm& form);
std::string BuildPWMPeriodText(const PwmPeriodForm& form);
std::vector<std::string> PWMPeriodRows(const PwmPeriodForm& form);

}  // namespace trell
