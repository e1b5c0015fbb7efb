#include "ide/edit_line.h"

#include "core/statement.h"
#include "core/workspace.h"
#include "ide/panel_host.h"

namespace trell {

const std::vector<EditLineKind>& EditLineKinds() {
    static const std::vector<EditLineKind> kinds = [] {
        std::vector<EditLineKind> v = {
            {"Exp", "frmExp"},       {"For", "frmFor"},           {"If", "frmIf"},
            {"Label", "frmLabel"},   {"Goto", "frmGoto"},         {"Gosub", "frmGosub"},
            {"Asm", "frmAsm"},       {"Comment", "frmComment"},   {"SetPort", "frmSetPort"},
            {"PortOut", "frmPortOut"}, {"PinHigh", "frmPinHigh"}, {"PinLow", "frmPinLow"},
            {"PinRd", "frmPinRd"},   {"PortRd", "frmPortRd"},     {"Delay", "frmDelay"},
            {"Call", "frmCall"},     {"Proc", "frmProc"},
        };
        const std::vector<std::pair<const char*, const char*>> loaded = {
            {"ADC_Store", "frmADCStore"},
            {"ADC_Config", "frmADC"},
            {"Comparator_Config", "frmComparator_Config"},
            {"Comparator_Read", "frmComparator_Read"},
            {"PWM_Config", "frmPWM_Config"},
            {"PWM_Period", "frmPWM_Period"},
            {"PWM_Duty", "frmPWM_Duty"},
            {"PWM_Reg", "frmPWM_Reg"},
            {"PWM_Off", "frmPWM_Off"},
            {"Timer_Config", "frmTimer_Config"},
            {"Timer_Read", "frmTimer_Read"},
            {"Timer_Write", "frmTimer_Write"},
            {"Timer_RT", "frmTimer_RealTime"},
            {"Counter_Config", "frmCounter_Config"},
            {"Counter_Read", "frmCounter_Read"},
            {"Counter_Write", "frmCounter_Write"},
            {"Capture_Config", "frmCaptureConfig"},
            {"Capture_Read", "frmCaptureRead"},
            {"Capture_Off", "frmCaptureOff"},
            {"Capture_Wait", "frmCaptureWait"},
            {"Compare_Config", "frmCompareConfig"},
            {"Compare_Read", "frmCompareRead"},
            {"Compare_Off", "frmCompareOff"},
            {"Compare_Write", "frmCompareWrite"},
            {"Compare_Wait", "frmCompareWait"},
            {"Compare_Timer", "frmCompareTimer"},
            {"USART_Config", "frmUS_Config"},
            {"Receive", "frmUS_Receive"},
            {"Transmit", "frmUS_Transmit"},
            {"RX_err_chk", "frmUS_ErrChk"},
            {"Mem_Read", "frmMemRead"},
            {"Mem_Write", "frmMemWrite"},
            {"EEPROM_Read", "frmEEPROMRead"},
            {"EEPROM_Write", "frmEEPROMWrite"},
            {"LCD_Config", "frmLCD_Config"},
            {"LCD_Mode", "frmLCD_Mode"},
            {"LCD_Control", "frmLCD_Control"},
            {"LCD_Shift", "frmLCD_Shift"},
            {"Print", "frmLCD_Print"},
            {"SPI_Config", "frmSPI_Config"},
            {"SPI_Send", "frmSPI_Send"},
            {"SPI_err_chk", "frmSPI_ErrChk"},
            {"SPI_Receive", "frmSPI_Receive"},
            {"Interrupt_Ext", "frmInterrupt_Ext"},
            {"Interrupt_PortB", "frmInterrupt_PortB"},
            {"Peek", "frmPeek"},
            {"Poke", "frmPoke"},
            {"Float", "frmFloat"},
            {"Shift", "frmShift"},
        };
        for (const auto& [kind, dialog] : loaded) v.push_back({kind, dialog, false});
        return v;
    }();
    return kinds;
}

const EditLineKind* FindEditLineKind(std::string_view kind, const std::vector<EditLineKind>& kinds) {
    for (const EditLineKind& k : kinds)
        if (k.kind == kind) return &k;  // exact, with case
    return nullptr;
}

void EditLineCommand(Workspace& ws, const StatementRegistry& registry, PanelHost& host,
                     const std::vector<EditLineKind>& kinds) {
    if (ws.InsertLineMode) return;
    const int row = ws.BasicListIndex;
    if (row != 0) {
        bool reopens = false;
        if (ws.CurrentLine != 0 && row >= 1 && row <= ws.LineCount) {
            const std::string& kind = ws.ProgramLines[row].Kind;
            const Statement* st = registry.byKind(kind);
            reopens = FindEditLineKind(kind, kinds) && st && st->hasDialog() && host.hasDialog(kind);
        }
        EditSession session;
        if (reopens) session = EditLine(ws, registry);
        if (session) {
            host.showStatementDialog(*session.statement, *session.form);
            // However the dialog closed, no edit stays pending.
            if (ws.EditLineMode) CancelStatement(ws);
        } else {
            CancelStatement(ws);
        }
    }
    host.focusProgramList();
}

}  // namespace trell
