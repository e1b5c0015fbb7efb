#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// ---- What the capture and compare statements share ----

// Module 2 (CCP2 on RC1) exists only on devices with two CCP modules.
bool HasSecondCcp(const Workspace& ws);
// Reported when a line names module 2 on a device without it: its rows
// would name registers the device lacks.
extern const char* const kNoSecondCcp;
// The module's pin in its TRIS register: RC2 (module 1) and RC1 (module 2),
// and RB3 for module 1 on devices without port C.
std::string CcpPinOperand(const Workspace& ws, int module);
// The same pin by name ("RC2", "RC1", "RB3"), and the captions the dialogs
// give the module: "RC2/CCP1" in the capture and compare dialogs,
// "PWM 1 (RC2)" in the PWM dialogs.
std::string CcpPinName(const Workspace& ws, int module);
std::string CcpModuleCaption(const Workspace& ws, int module);
std::string PwmChannelCaption(const Workspace& ws, int module);

// frmCaptureConfig and frmCompareConfig: the Timer 1 set-up, the module,
// the event, "Interrupt" and "Configure Timer".
struct CcpConfigForm : StatementForm {
    bool compare = false;
    bool optExternal = false;     // optInternal when false
    int cmbPrescaler = 0;         // "/1" "/2" "/4" "/8"
    bool chkOE = false;
    int module = 1;               // OptCCP1 / optCCP2
    int event = 0;                // cmbEdge (capture) or cmbEvent (compare)
    bool chkInterrupt = true;
    bool Cfg_tmr_check = true;
    bool optCCP2Enabled = true;
    bool chkOEEnabled = false;
    bool timerFrameEnabled = true;  // Frame2, Frame3, cmbPrescaler, optInternal, optExternal
    std::vector<std::string> events;  // the event list's items

    // The dialog's click handlers; the loader runs them as a click would.
    void cfgTmrCheckClick(bool ticked);
    void optExternalClick();
    void optInternalClick();
    void selectModule(int m);
    std::string BuildParameters() const;
};
void LoadCcpConfigDialog(CcpConfigForm& form, std::string_view operands);
// The rows of Capture_Config or Compare_Config (module 2 checked by the caller).
std::vector<std::string> CcpConfigRows(const Workspace& ws, const CcpConfigForm& form);

// frmCaptureRead and frmCompareRead: the module and a 16-bit variable.
struct CcpReadForm : StatementForm {
    int module = 1;
    bool optCCP2Enabled = true;
    std::vector<std::string> cmbVar;
    std::string selected;
    // cmbVar_Click: a variable chosen in the dialog replaces what the loader could not read.
    void choose(const std::string& entry);
    std::string ParamText() const;
};
// message leads the fault of a module item that is neither 1 nor 2.
void LoadCcpReadDialog(CcpReadForm& form, std::string_view operands, const std::string& message);

// frmCaptureOff, frmCaptureWait, frmCompareOff, frmCompareWait: the two
// module boxes, the second shown only where the device has it.
struct CcpChannelForm : StatementForm {
    bool chkCCP1 = true;
    bool chkCCP2 = false;
    bool chkCCP2Visible = true;
    std::string ParamText() const;   // "All", "1", "2" or ""
};
void LoadCcpChannelDialog(CcpChannelForm& form, std::string_view operands);

// A statement of the capture or compare family with one of the forms above.
class CcpConfigStatement : public FormStatement<CcpConfigForm> {
public:
    explicit CcpConfigStatement(bool compare) : compare_(compare) {}
    std::string kind() const override { return compare_ ? "Compare_Config" : "Capture_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CcpConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CcpConfigForm& form) const override;
    void generate(Workspace& ws, CcpConfigForm& form) const override;

private:
    bool compare_;
};

class CcpReadStatement : public FormStatement<CcpReadForm> {
public:
    explicit CcpReadStatement(bool compare) : compare_(compare) {}
    std::string kind() const override { return compare_ ? "Compare_Read" : "Capture_Read"; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CcpReadForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CcpReadForm& form) const override;
    void generate(Workspace& ws, CcpReadForm& form) const override;

private:
    bool compare_;
};

// Capture_Off, Capture_Wait, Compare_Off, Compare_Wait.
class CcpChannelStatement : public FormStatement<CcpChannelForm> {
public:
    CcpChannelStatement(bool compare, bool wait) : compare_(compare), wait_(wait) {}
    std::string kind() const override;
    bool makesLabels() const override { return wait_; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    void load(const Workspace&, CcpChannelForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace&, const CcpChannelForm& form) const override;
    void generate(Workspace& ws, CcpChannelForm& form) const override;

private:
    bool compare_, wait_;
};

// The statements of this file, described for the registry.
StatementDescriptions CaptureDescriptions();

}  // namespace trell
