/*
 * Turns the capture and compare statements of the CCP modules into dialog forms, recorded lines
 * and PIC assembly rows. newForm builds a form fitted to the device, load fills it from operand
 * text, record writes it back in the same item order, and generate checks it and emits the rows.
 * Loading rejects nothing: an unreadable item leaves a held fault on the form. Both families share
 * the classes, told apart by a compare flag. Whether the device has module 2 is checked in
 * generate, not while loading.
 */
#include "statements/timers_ccp_pwm/capture_statements.h"

#include <algorithm>

#include "core/choice_lists.h"
#include "core/device_database.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/timers_ccp_pwm/item_faults.h"

namespace trell {

const char* const kNoSecondCcp = "This device has no second CCP module: RC1/CCP2 cannot be used.";

namespace {

const char* const kChannelFault = "A channel must be selected.";
// The same words without the full stop, because ItemFault builds a longer message from them.
const char* const kChannelLead = "A channel must be selected";
const char* const kWordFault = "Must be an 16-bit variable.";

std::string SetOrClear(bool set, const std::string& operand) {
    return std::string(set ? "BSF    " : "BCF    ") + operand;
}

const char* Family(bool compare) { return compare ? "Compare" : "Capture"; }

// A device that is not found gets the plain text, as does one whose module 1 event does not start
// the A/D.
std::string ItemThree(const std::string& picType) {
    const DeviceInfo* device = FindDevice(picType);
    return device && device->Ccp1EventStartsAD ? "Reset TMR1; Start A/D" : "Reset TMR1";
}

}  // namespace

bool HasSecondCcp(const Workspace& ws) { return ws.CCPCount >= 2; }

// Module 2 is on RC1 whatever the ports are, so callers check HasSecondCcp themselves. Module 1
// moves to RB3 when PortMap has no C, which CcpPinOperand then turns into "TRISB, 3".
std::string CcpPinName(const Workspace& ws, int module) {
    if (module == 2) return "RC1";
    return ws.PortMap.find('C') == std::string::npos ? "RB3" : "RC2";
}

std::string CcpPinOperand(const Workspace& ws, int module) {
    const std::string pin = CcpPinName(ws, module);  // "RC2" -> "TRISC, 2"
    return "TRIS" + pin.substr(1, 1) + ", " + pin.substr(2);
}

std::string CcpModuleCaption(const Workspace& ws, int module) {
    return CcpPinName(ws, module) + "/CCP" + std::to_string(module);
}

std::string PwmChannelCaption(const Workspace& ws, int module) {
    return "PWM " + std::to_string(module) + " (" + CcpPinName(ws, module) + ")";
}

// ---- Capture_Config and Compare_Config ----

void CcpConfigForm::cfgTmrCheckClick(bool ticked) {
    Cfg_tmr_check = ticked;
    timerFrameEnabled = ticked;
    // The oscillator box needs both the timer set-up and the external clock. Its tick is left as
    // it was; just the access changes.
    chkOEEnabled = ticked && optExternal;
}

void CcpConfigForm::optExternalClick() {
    optExternal = true;
    chkOEEnabled = true;
}

void CcpConfigForm::optInternalClick() {
    optExternal = false;
    chkOEEnabled = false;
    // The tick is dropped as well as disabled, so BuildParameters does not record an oscillator
    // the user can no longer untick. Going back to external does not restore it.
    chkOE = false;
}

void CcpConfigForm::selectModule(int m) {
    // A click on the option already selected changes nothing.
    if (m == module) return;
    module = m;
    // The event number stays and its caption changes. events[3] is indexed without a check, so a
    // compare form must have the four items from newForm before a module is selected.
    if (compare) events[3] = m == 2 ? "Reset TMR1; Start A/D" : "Reset TMR1";
}

// The item order is the one LoadCcpConfigDialog reads, so the two must change together. A new form
// gives "0, 0, 0, 1, 0, 1, 1": internal clock, prescaler item 0, no oscillator, module 1, event 0,
// interrupt on, timer set-up on.
std::string CcpConfigForm::BuildParameters() const {
    auto bit = [](bool b) { return b ? "1" : "0"; };
    return std::string(bit(optExternal)) + ", " + std::to_string(cmbPrescaler) + ", " + bit(chkOE) + ", " +
           std::to_string(module) + ", " + std::to_string(event) + ", " + bit(chkInterrupt) + ", " +
           bit(Cfg_tmr_check);
}

void LoadCcpConfigDialog(CcpConfigForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string message = std::string("Error in ") + Family(form.compare) + "_Config parameters";
    // An item that names nothing would silently become the default: the
    // line keeps what was typed and the first such item is reported.
    auto item = [&](const char* name, const char* expected, const std::string& values, auto apply) {
        const std::string text = PopListItem(list);
        // The length test matters because values is searched for one character: without it "12" as
        // the module would be read as 1. An empty item fails too. On failure apply is not run, so
        // the form keeps its default for that item and the next one is still read.
        if (text.size() == 1 && values.find(text[0]) != std::string::npos) apply(text[0] - '0');
        else HoldFault(form, ItemFault(message, name, expected, text));
    };
    // The clock source has to come before the oscillator item, since optInternalClick clears chkOE
    // and would wipe a flag already loaded. The timer flag comes last and settles chkOEEnabled
    // from the clock chosen here.
    item("clock source", "0 or 1", "01", [&](int v) { v ? form.optExternalClick() : form.optInternalClick(); });
    item("prescaler", "0, 1, 2 or 3", "0123", [&](int v) { form.cmbPrescaler = v; });
    item("oscillator enable", "1 or 0", "01", [&](int v) { form.chkOE = v == 1; });
    // Selecting through the handler, not by assignment, keeps the compare event caption in step
    // with the module.
    item("module", "1 or 2", "12", [&](int v) { form.selectModule(v); });
    item("event", "0, 1, 2 or 3", "0123", [&](int v) { form.event = v; });
    item("interrupt flag", "1 or 0", "01", [&](int v) { form.chkInterrupt = v == 1; });
    item("timer set-up flag", "1 or 0", "01", [&](int v) { form.cfgTmrCheckClick(v == 1); });
    HoldItemsLeftOver(form, operands,
                      {"clock source", "prescaler", "oscillator enable", "module", "event", "interrupt flag",
                       "timer set-up flag"});
}

std::vector<std::string> CcpConfigRows(const Workspace& ws, const CcpConfigForm& f) {
    const std::string m = std::to_string(f.module);
    const std::string pie = f.module == 2 ? "PIE2" : "PIE1", pir = f.module == 2 ? "PIR2" : "PIR1";
    std::vector<std::string> rows;
    if (f.Cfg_tmr_check) {
        // T1CON from the left: two zeros, two prescaler bits, the oscillator bit, a zero that
        // keeps an external clock synchronised, the clock source and the timer-on bit. External
        // clock, prescaler item 2 and oscillator on give B'00101011'. With the timer box unticked
        // both rows are left out and Timer 1 keeps its present set-up.
        rows.push_back("MOVLW  B'00" + ToBinaryString(f.cmbPrescaler, 2) + ToBinaryString(f.chkOE ? 1 : 0, 1) + "0" +
                       (f.optExternal ? "11'" : "01'"));
        rows.push_back("MOVWF  T1CON");
    }
    // The mode is the family's two bits followed by the event number: capture event 2 (4th rising)
    // gives B'00000110', compare event 3 gives B'00001011'.
    rows.push_back(std::string("MOVLW  B'0000") + (f.compare ? "10" : "01") + ToBinaryString(f.event, 2) + "'");
    rows.push_back("MOVWF  CCP" + m + "CON");
    // Capture reads its pin, compare drives it.
    rows.push_back(SetOrClear(!f.compare, CcpPinOperand(ws, f.module)));
    // Bit 5 names the module: set for capture module 2 and compare module 1.
    rows.push_back(SetOrClear(f.compare == (f.module == 1), "Qorvane_STATUS1, 5"));
    // Bit 3 marks a capture interrupt and bit 4 a compare interrupt, so turning one on clears the
    // other. With interrupts off both are cleared.
    if (f.chkInterrupt) {
        rows.push_back("BSF    " + pie + ",CCP" + m + "IE");
        rows.push_back(SetOrClear(!f.compare, "Qorvane_STATUS1, 3"));
        rows.push_back(SetOrClear(f.compare, "Qorvane_STATUS1, 4"));
        rows.push_back("BCF    " + pir + ",CCP" + m + "IF");
    } else {
        rows.push_back("BCF    " + pie + ",CCP" + m + "IE");
        rows.push_back("BCF    Qorvane_STATUS1, 3");
        rows.push_back("BCF    Qorvane_STATUS1, 4");
    }
    return rows;
}

std::unique_ptr<StatementForm> CcpConfigStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CcpConfigForm>();
    f->compare = compare_;
    f->optCCP2Enabled = HasSecondCcp(ws);
    // An item's position is the event number that goes straight into the low two mode bits of the
    // CCP control register, so these lists cannot be reordered or sorted.
    if (compare_) f->events = {"Set Output", "Clear Output", "Interrupt only", ItemThree(ws.PicType)};
    else f->events = {"falling", "rising", "4th rising", "16th rising"};
    return f;
}

void CcpConfigStatement::load(const Workspace&, CcpConfigForm& form, std::string_view operands) const {
    LoadCcpConfigDialog(form, operands);
}

LineRecord CcpConfigStatement::record(const Workspace&, const CcpConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.BuildParameters();
    r.text = kind() + " " + r.op1;
    return r;
}

void CcpConfigStatement::generate(Workspace& ws, CcpConfigForm& f) const {
    // An error already on the line is not followed by a second one. The next test relies on
    // ReportError raising LineErrorFlag, so that no row is emitted for a module the device lacks.
    if (!ws.LineErrorFlag && f.module == 2 && !HasSecondCcp(ws)) ReportError(ws, kNoSecondCcp);
    if (ws.LineErrorFlag) return;
    for (const std::string& row : CcpConfigRows(ws, f)) EmitAsmLine(ws, row);
}

// ---- Capture_Read and Compare_Read ----

void CcpReadForm::choose(const std::string& entry) {
    selected = entry;
    heldFaults.clear();
}

std::string CcpReadForm::ParamText() const { return (module == 2 ? "2, " : "1, ") + selected; }

void LoadCcpReadDialog(CcpReadForm& form, std::string_view operands, const std::string& message) {
    std::string list = Squeeze(operands);
    const std::string module = PopListItem(list);
    if (module == "1" || module == "2") form.module = module == "2" ? 2 : 1;
    else HoldFault(form, ItemFault(message, "module", "1 or 2", module));
    const std::string name = PopListItem(list);
    // A missing name skips the lookup and ends as the same empty selection as an unknown one, so
    // the single test below covers both.
    form.selected = name.empty() ? "" : FindChoice(form.cmbVar, name);
    // No WORD or SWORD variable of that name: the same fault OK reports.
    if (form.selected.empty()) HoldFault(form, kWordFault);
    HoldItemsLeftOver(form, operands, {"module", "variable"});
}

std::unique_ptr<StatementForm> CcpReadStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CcpReadForm>();
    f->optCCP2Enabled = HasSecondCcp(ws);
    // The loader looks names up in this list, so it must be filled before load runs.
    f->cmbVar = WordVariableChoices(ws);
    return f;
}

void CcpReadStatement::load(const Workspace&, CcpReadForm& form, std::string_view operands) const {
    LoadCcpReadDialog(form, operands,
                      std::string("Error in ") + Family(compare_) + "_Read parameters");
}

LineRecord CcpReadStatement::record(const Workspace&, const CcpReadForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.ParamText();
    r.text = kind() + " " + r.op1;
    return r;
}

void CcpReadStatement::generate(Workspace& ws, CcpReadForm& f) const {
    if (!ws.LineErrorFlag) {
        // The variable is checked first and the module only after it, so a line wrong in both
        // reports one error.
        if (f.selected.empty()) ReportError(ws, kWordFault);
        else if (f.module == 2 && !HasSecondCcp(ws)) ReportError(ws, kNoSecondCcp);
    }
    if (ws.LineErrorFlag) return;
    const std::string m = std::to_string(f.module);
    // The 16-bit value goes through W a byte at a time, low byte first. Module 2 with a variable
    // SPEED copies CCPR2L to SPEED_L and CCPR2H to SPEED_H, so the variable must have both of
    // those names in the assembly.
    EmitAsmLine(ws, "MOVF   CCPR" + m + "L, W");
    EmitAsmLine(ws, "MOVWF  " + f.selected + "_L");
    EmitAsmLine(ws, "MOVF   CCPR" + m + "H, W");
    EmitAsmLine(ws, "MOVWF  " + f.selected + "_H");
}

// ---- Capture_Off, Capture_Wait, Compare_Off, Compare_Wait ----

std::string CcpChannelForm::ParamText() const {
    // The test for both boxes must come first, or two ticks would be recorded as "1".
    if (chkCCP1 && chkCCP2) return "All";
    if (chkCCP1) return "1";
    if (chkCCP2) return "2";
    return "";
}

void LoadCcpChannelDialog(CcpChannelForm& form, std::string_view operands) {
    std::string list = Squeeze(operands);
    std::string channel = PopListItem(list);
    // Letter case is no matter: "all" names both modules as "All" does.
    if (UpperCase(channel) == "ALL") channel = "All";
    // Each box is ticked unless the text names the other module: "1" ticks the first, "2" the
    // second, and "All" both. Empty or unknown text also ticks both, which is why the checks below
    // hold a fault for it.
    form.chkCCP1 = channel != "2";
    form.chkCCP2 = channel != "1";
    // Only "All" means both modules; any other text would silently become
    // "All": the line keeps it and the fault is reported. No channel at all
    // is what the dialog records with neither box ticked.
    if (channel.empty()) HoldFault(form, kChannelFault);
    else if (channel != "1" && channel != "2" && channel != "All")
        HoldFault(form, ItemFault(kChannelLead, "channel", "1, 2 or All", channel));
    HoldItemsLeftOver(form, operands, {"channel"});
}

std::string CcpChannelStatement::kind() const {
    return std::string(Family(compare_)) + (wait_ ? "_Wait" : "_Off");
}

std::unique_ptr<StatementForm> CcpChannelStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<CcpChannelForm>();
    // Hiding the box does not stop the loader from ticking it, so generate still has to test for
    // module 2.
    f->chkCCP2Visible = HasSecondCcp(ws);
    return f;
}

void CcpChannelStatement::load(const Workspace&, CcpChannelForm& form, std::string_view operands) const {
    LoadCcpChannelDialog(form, operands);
}

LineRecord CcpChannelStatement::record(const Workspace&, const CcpChannelForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.ParamText();
    r.text = kind() + " " + r.op1;
    return r;
}

void CcpChannelStatement::generate(Workspace& ws, CcpChannelForm& f) const {
    if (!ws.LineErrorFlag) {
        if (!f.chkCCP1 && !f.chkCCP2) ReportError(ws, kChannelFault);
        else if (f.chkCCP2 && !HasSecondCcp(ws)) ReportError(ws, kNoSecondCcp);
    }
    if (ws.LineErrorFlag) return;
    for (int m = 1; m <= 2; ++m) {
        if (!(m == 1 ? f.chkCCP1 : f.chkCCP2)) continue;
        const std::string n = std::to_string(m);
        if (!wait_) {
            // Clearing the control register switches the module off, and no label is needed.
            EmitAsmLine(ws, "CLRF   CCP" + n + "CON");
            continue;
        }
        // The module digit precedes the label number, so two loops made by one "All" line stay
        // apart: with CurrentLabel 12 a capture wait uses WAIT_CAPTURE_POLL_112 and
        // WAIT_CAPTURE_POLL_212.
        const std::string label = std::string(compare_ ? "WAIT_COMPARE_POLL_" : "WAIT_CAPTURE_POLL_") + n +
                                  std::to_string(ws.CurrentLabel);
        const std::string flag = "PIR" + n + ", CCP" + n + "IF";
        EmitAsmLine(ws, "PAGESEL (" + label + ")");
        EmitAsmLine(ws, label);
        // BTFSS skips the GOTO once the event flag is set. The flag is then cleared, so a later
        // wait needs a new event. With both modules ticked the loops run one after the other,
        // module 1 first.
        EmitAsmLine(ws, "BTFSS  " + flag);
        EmitAsmLine(ws, "GOTO   " + label);
        EmitAsmLine(ws, "BCF    " + flag);
    }
}

// The first constructor flag is false in each row, which makes these the capture variants; the
// second one of CcpChannelStatement picks wait over off. Only the configuration row sets
// needs.status, and only its rows write the status bits.
StatementDescriptions CaptureDescriptions() {
    return {
        {.statement = std::make_shared<CcpConfigStatement>(false), .keywords = {"CAPTURE_CONFIG"},
         .helpKey = "Capture_Config", .rule = KeywordRule::Squeezed, .editDialog = "frmCaptureConfig",
         .menu = MenuEntry{"mnuCapture", 1, "mnuCaptureConfig", "Capture_Config"},
         .needs = {.status = true}},
        {.statement = std::make_shared<CcpReadStatement>(false), .keywords = {"CAPTURE_READ"},
         .helpKey = "Capture_Read", .rule = KeywordRule::Squeezed, .editDialog = "frmCaptureRead",
         .menu = MenuEntry{"mnuCapture", 2, "mnuCaptureRead", "Capture_Read"}},
        {.statement = std::make_shared<CcpChannelStatement>(false, false), .keywords = {"CAPTURE_OFF"},
         .helpKey = "Capture_Off", .rule = KeywordRule::Squeezed, .editDialog = "frmCaptureOff",
         .menu = MenuEntry{"mnuCapture", 3, "mnuCaptureOff", "Capture_Off"}},
        {.statement = std::make_shared<CcpChannelStatement>(false, true), .keywords = {"CAPTURE_WAIT"},
         .helpKey = "Capture_Wait", .rule = KeywordRule::Squeezed, .editDialog = "frmCaptureWait",
         .menu = MenuEntry{"mnuCapture", 4, "mnuCaptureWait", "Capture_Wait"}},
    };
}

}  // namespace trell
