#include "statements/timers_ccp_pwm/pwm_statements.h"

#include <algorithm>
#include <cmath>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/item_faults.h"
#include "statements/timers_ccp_pwm/timer_arithmetic.h"

namespace trell {

const char* const kPwmFractionalDutyMessage =
    "The duty cycle must be a whole number of percent (0 to 100): the register takes no fraction.";

namespace {

const char* const kPwmChannelFault = "A channel must be selected.";

void EmitRows(Workspace& ws, const std::vector<std::string>& rows) {
    for (const std::string& row : rows) EmitAsmLine(ws, row);
}

// Module 2's rows on a device without it would name registers it lacks.
bool RefuseSecondModule(Workspace& ws, bool module2) {
    if (!module2 || HasSecondCcp(ws)) return false;
    ReportError(ws, kNoSecondCcp);
    return true;
}

LineRecord Record(const std::string& kind, const std::string& operands) {
    LineRecord r;
    r.kind = kind;
    r.op1 = operands;
    r.text = kind + " " + operands;
    return r;
}

}  // namespace

// ---- PWM_Config ----

std::unique_ptr<StatementForm> PwmConfigStatement::newForm(const Workspace& ws) const {
    return std::make_unique<PwmConfigForm>(NewPwmConfigForm(ws.PicType, ws.ClockMHz, ws.CCPCount, ws.TimerCount));
}

void PwmConfigStatement::load(const Workspace&, PwmConfigForm& form, std::string_view operands) const {
    LoadPWMConfigDialog(form, operands);
}

std::string PwmConfigStatement::editorText(const Workspace& ws, const PwmConfigForm& form) const {
    PwmConfigForm f = form;
    CalculatePWMConfig(f);  // what prepare does before the line is recorded
    return record(ws, f).text;
}

bool PwmConfigStatement::prepare(Workspace&, PwmConfigForm& form) const {
    CalculatePWMConfig(form);
    return true;
}

LineRecord PwmConfigStatement::record(const Workspace&, const PwmConfigForm& form) const {
    return Record(kind(), BuildPWMConfigText(form));
}

void PwmConfigStatement::generate(Workspace& ws, PwmConfigForm& f) const {
    if (ws.LineErrorFlag) return;
    CalculatePWMConfig(f);
    if (f.CheckResult != kPwmAccepted) return ReportError(ws, PwmCheckMessage(f.CheckResult));
    if (const std::string fault = PwmPostscaleBoxFault(f); !fault.empty()) return ReportError(ws, fault);
    if (RefuseSecondModule(ws, f.Check2)) return;
    EmitRows(ws, PWMConfigRows(f));
}

// ---- PWM_Period ----

std::unique_ptr<StatementForm> PwmPeriodStatement::newForm(const Workspace& ws) const {
    return std::make_unique<PwmPeriodForm>(NewPwmPeriodForm(ws.ClockMHz));
}

void PwmPeriodStatement::load(const Workspace&, PwmPeriodForm& form, std::string_view operands) const {
    LoadPWMPeriodDialog(form, operands);
}

std::string PwmPeriodStatement::editorText(const Workspace& ws, const PwmPeriodForm& form) const {
    PwmPeriodForm f = form;
    CalculatePWMPeriod(f);  // what prepare does before the line is recorded
    return record(ws, f).text;
}

bool PwmPeriodStatement::prepare(Workspace&, PwmPeriodForm& form) const {
    CalculatePWMPeriod(form);
    return true;
}

LineRecord PwmPeriodStatement::record(const Workspace&, const PwmPeriodForm& form) const {
    return Record(kind(), BuildPWMPeriodText(form));
}

void PwmPeriodStatement::generate(Workspace& ws, PwmPeriodForm& f) const {
    if (ws.LineErrorFlag) return;
    CalculatePWMPeriod(f);
    if (f.CheckResult != kPwmAccepted) return ReportError(ws, PwmCheckMessage(f.CheckResult));
    EmitRows(ws, PWMPeriodRows(f));
}

// ---- PWM_Duty ----

void LoadPWMDutyDialog(PwmDutyForm& f, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string duty = PopListItem(list);
    const std::string mask = PopListItem(list);
    if (const std::optional<double> percent = ReadNumberItem(duty)) f.Dc_box = NumberText(*percent);
    else HoldFault(f, PwmItemFault("duty cycle", "a number of percent", duty));
    if (!TickByMask(mask, f.Check1, f.Check2)) HoldFault(f, PwmItemFault("channel mask", kPwmMaskValues, mask));
    HoldItemsLeftOver(f, operands, {"duty cycle", "channel mask"});
}

int CheckPWMDutyInput(const PwmDutyForm& f) {
    if (Trim(f.Dc_box).empty()) return kPwmIncorrect;
    const std::optional<double> v = ParseDialogNumber(f.Dc_box);
    if (!v) return kPwmIncorrect;
    if (*v < 0 || *v > 100) return kPwmOutOfRange;
    // The literal is an 8-bit whole number: 12.5 cannot be written into it.
    if (*v != std::floor(*v)) return kPwmFractionalDuty;
    if (!f.Check1 && !f.Check2) return kPwmIncorrect;
    return kPwmAccepted;
}

std::string BuildPWMDutyText(const PwmDutyForm& f) {
    return CommaToDot(f.Dc_box) + ", " + ChannelMask(f.Check1, f.Check2);
}

std::vector<std::string> PWMDutyRows(int duty, bool check1, bool check2) {
    std::vector<std::string> rows;
    // The routines may be on another code page: select theirs before each
    // call (the rows are dropped on a one-page device).
    auto module = [&](const std::string& first, const char* n) {
        rows.insert(rows.end(), {first,
                                 "MOVLW  " + std::to_string(duty),
                                 "MOVWF  AUX1_L",
                                 "MOVF   PR2,W",
                                 "MOVWF  AUX2_L",
                                 "CLRF   AUX2_H",
                                 "PAGESEL (MULU16)",
                                 "CALL   MULU16",
                                 "MOVF   AUX1_H,W",
                                 "MOVWF  AUX2_H",
                                 "MOVF   AUX1_L,W",
                                 "MOVWF  AUX2_L",
                                 "MOVLW  100",
                                 "MOVWF  AUX1_L",
                                 "CLRF   AUX1_H",
                                 "PAGESEL (DIVU16)",
                                 "CALL   DIVU16",
                                 "MOVF   AUX1_L,W",
                                 std::string("MOVWF  CCPR") + n + "L",
                                 std::string("BCF    CCP") + n + "CON,5",
                                 std::string("BCF    CCP") + n + "CON,4"});
    };
    if (check1) module("CLRF   AUX1_H", "1");
    if (check2) module("CLRF  AUX1_H", "2");
    return rows;
}

std::unique_ptr<StatementForm> PwmDutyStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<PwmDutyForm>();
    f->check2Visible = ws.CCPCount != 1;
    return f;
}

void PwmDutyStatement::load(const Workspace&, PwmDutyForm& form, std::string_view operands) const {
    LoadPWMDutyDialog(form, operands);
}

LineRecord PwmDutyStatement::record(const Workspace&, const PwmDutyForm& form) const {
    return Record(kind(), BuildPWMDutyText(form));
}

void PwmDutyStatement::generate(Workspace& ws, PwmDutyForm& f) const {
    if (ws.LineErrorFlag) return;
    const int check = CheckPWMDutyInput(f);
    if (check == kPwmFractionalDuty) return ReportError(ws, kPwmFractionalDutyMessage);
    if (check != kPwmAccepted) return ReportError(ws, PwmCheckMessage(check));
    if (RefuseSecondModule(ws, f.Check2)) return;
    const int duty = static_cast<int>(std::clamp(*ParseDialogNumber(f.Dc_box), 0.0, 100.0));
    EmitRows(ws, PWMDutyRows(duty, f.Check1, f.Check2));
}

// ---- PWM_Reg ----

void LoadPWMRegDialog(PwmRegForm& f, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string variable = PopListItem(list);
    const std::string mask = PopListItem(list);
    const std::string entry = variable.empty() ? "" : FindChoice(f.Combo1, variable);
    if (!entry.empty()) f.selected = entry;
    else HoldFault(f, PwmItemFault("variable", "a WORD or SWORD variable", variable));
    if (!TickByMask(mask, f.Check1, f.Check2)) HoldFault(f, PwmItemFault("channel mask", kPwmMaskValues, mask));
    HoldItemsLeftOver(f, operands, {"variable", "channel mask"});
}

std::vector<std::string> PWMRegRows(const std::string& v, bool check1, bool check2) {
    std::vector<std::string> rows;
    auto module = [&](const char* n) {
        const std::string con = std::string("CCP") + n + "CON";
        rows.insert(rows.end(), {"MOVF    " + v + "_H, W", "MOVWF   AUX1_H", "MOVF    " + v + "_L, W",
                                 "MOVWF   AUX1_L", "BCF     " + con + ", 4", "BTFSC   AUX1_L, 0",
                                 "BSF     " + con + ", 4", "BCF     " + con + ", 5", "BTFSC   AUX1_L, 1",
                                 "BSF     " + con + ", 5", "RRF     AUX1_H, F", "RRF     AUX1_L, F",
                                 "RRF     AUX1_H, F", "RRF     AUX1_L, F", "MOVF    AUX1_L, W",
                                 std::string("MOVWF   CCPR") + n + "L"});
    };
    if (check1) module("1");
    if (check2) module("2");
    return rows;
}

std::unique_ptr<StatementForm> PwmRegStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<PwmRegForm>();
    f->Combo1 = WordVariableChoices(ws);
    f->check2Visible = ws.CCPCount != 1;
    return f;
}

void PwmRegStatement::load(const Workspace&, PwmRegForm& form, std::string_view operands) const {
    LoadPWMRegDialog(form, operands);
}

namespace {
std::string PwmRegOperands(const PwmRegForm& f) { return f.selected + ", " + ChannelMask(f.Check1, f.Check2); }
}  // namespace

LineRecord PwmRegStatement::record(const Workspace&, const PwmRegForm& form) const {
    return Record(kind(), PwmRegOperands(form));
}

void PwmRegStatement::generate(Workspace& ws, PwmRegForm& f) const {
    if (ws.LineErrorFlag) return;
    if (f.selected.empty() || (!f.Check1 && !f.Check2)) return ReportError(ws, "Incorrect parameters.");
    if (RefuseSecondModule(ws, f.Check2)) return;
    EmitRows(ws, PWMRegRows(f.selected, f.Check1, f.Check2));
}

// ---- PWM_Off ----

void LoadPWMOffDialog(PwmOffForm& f, std::string_view operands) {
    std::string list = Squeeze(operands);
    const std::string item = PopListItem(list);
    // Letter case is no matter: "ccp1" names module 1 as "CCP1" does.
    const std::string word = UpperCase(item);
    f.chkCCP1 = word != "CCP2";
    f.chkCCP2 = word != "CCP1";
    // Only "All" means both modules; no channel is what the dialog records
    // with neither box ticked.
    if (item.empty()) HoldFault(f, kPwmChannelFault);
    else if (word != "ALL" && word != "CCP1" && word != "CCP2")
        HoldFault(f, ItemFault("A channel must be selected", "channel", "All, CCP1 or CCP2", item));
    HoldItemsLeftOver(f, operands, {"channel"});
}

std::unique_ptr<StatementForm> PwmOffStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<PwmOffForm>();
    f->chkCCP2Visible = ws.CCPCount != 1;
    return f;
}

void PwmOffStatement::load(const Workspace&, PwmOffForm& form, std::string_view operands) const {
    LoadPWMOffDialog(form, operands);
}

LineRecord PwmOffStatement::record(const Workspace&, const PwmOffForm& form) const {
    return Record(kind(), form.channelWord());
}

void PwmOffStatement::generate(Workspace& ws, PwmOffForm& f) const {
    if (ws.LineErrorFlag) return;
    if (!f.chkCCP1 && !f.chkCCP2) return ReportError(ws, kPwmChannelFault);
    if (RefuseSecondModule(ws, f.chkCCP2)) return;
    if (f.chkCCP1) EmitAsmLine(ws, "CLRF   CCP1CON");
    if (f.chkCCP2) EmitAsmLine(ws, "CLRF   CCP2CON");
}

StatementDescriptions PwmDescriptions() {
    return {
        {.statement = std::make_shared<PwmConfigStatement>(), .keywords = {"PWM_CONFIG"}, .helpKey = "PWM_Config",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPWM_Config",
         .menu = MenuEntry{"mnuPWM", 1, "mnuPWMConfig", "PWM_Config"}},
        {.statement = std::make_shared<PwmPeriodStatement>(), .keywords = {"PWM_PERIOD"}, .helpKey = "PWM_Period",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPWM_Period",
         .menu = MenuEntry{"mnuPWM", 2, "mnuPWMPeriod", "PWM_Period"}},
        {.statement = std::make_shared<PwmDutyStatement>(), .keywords = {"PWM_DUTY"}, .helpKey = "PWM_Duty",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPWM_Duty",
         .menu = MenuEntry{"mnuPWM", 3, "mnuPWMDuty", "PWM_Duty"}},
        {.statement = std::make_shared<PwmRegStatement>(), .keywords = {"PWM_REG"}, .helpKey = "PWM_Reg",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPWM_Reg",
         .menu = MenuEntry{"mnuPWM", 4, "mnuPWMReg", "PWM_Reg"}},
        {.statement = std::make_shared<PwmOffStatement>(), .keywords = {"PWM_OFF"}, .helpKey = "PWM_Off",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPWM_Off",
         .menu = MenuEntry{"mnuPWM", 5, "mnuPWMOff", "PWM_Off"}},
    };
}

}  // namespace trell
