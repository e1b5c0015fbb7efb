#include "ide/command_panel_table.h"

#include "compile/interrupt_blocks.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/panel_host.h"

namespace trell {

namespace {

using S = PanelShape;
constexpr bool kBuilt = true;
constexpr bool kNotBuilt = false;

// "IR_Timer_Begin" -> "mnuIRTIMERBegin": the item names of the ISR menu.
std::string IsrItemName(const std::string& caption) {
    std::string name = caption.substr(3);  // without "IR_"
    std::string end;
    for (const char* suffix : {"_Begin", "_End"}) {
        if (EndsWith(name, suffix)) {
            end = std::string(suffix).substr(1);
            name.erase(name.size() - end.size() - 1);
        }
    }
    if (name == "Timer") name = "TIMER";
    return "mnuIR" + name + end;
}

PanelItem E(std::string item, std::string caption, std::string menu, std::string kind, PanelShape shape, bool built,
            bool separatorAfter = false, std::string shortcut = "") {
    PanelItem i;
    i.item = std::move(item);
    i.caption = std::move(caption);
    i.menu = std::move(menu);
    i.kind = std::move(kind);
    i.shape = shape;
    i.built = built;
    i.separatorAfter = separatorAfter;
    i.shortcut = std::move(shortcut);
    return i;
}

std::vector<PanelItem> BuildItems() {
    std::vector<PanelItem> v = {
        E("mnuVar", "&Variables", "mnuCommands", "", S::Variables, kBuilt, false, "F4"),

        E("mnuExp", "Expression", "mnuBasicCommands", "Exp", S::Dialog, kBuilt),
        E("mnuFloat", "Float", "mnuBasicCommands", "Float", S::Dialog, kBuilt),
        E("mnuFor", "For", "mnuBasicCommands", "For", S::Dialog, kBuilt),
        E("mnuNext", "Next", "mnuBasicCommands", "Next", S::Procedure, kBuilt),
        E("mnuIf", "If", "mnuBasicCommands", "If", S::Dialog, kBuilt),
        E("mnuElse", "Else", "mnuBasicCommands", "Else", S::Procedure, kBuilt),
        E("mnuEndIf", "End If", "mnuBasicCommands", "EndIf", S::Procedure, kBuilt),
        E("mnuLabel", "Label", "mnuBasicCommands", "Label", S::Dialog, kBuilt),
        E("mnuGoto", "Goto", "mnuBasicCommands", "Goto", S::Dialog, kBuilt),
        E("mnuGosub", "Gosub", "mnuBasicCommands", "Gosub", S::Dialog, kBuilt),
        E("mnuReturn", "Return", "mnuBasicCommands", "Return", S::Procedure, kBuilt),
        E("mnuProc", "Proc", "mnuBasicCommands", "Proc", S::Dialog, kBuilt),
        E("mnuEndProc", "EndProc", "mnuBasicCommands", "EndProc", S::Procedure, kBuilt),
        E("mnuCall", "Call", "mnuBasicCommands", "Call", S::Dialog, kBuilt),
        E("mnuInclude", "Include", "mnuBasicCommands", "Include", S::Include, kBuilt),
        E("mnuAsm", "Assembly", "mnuBasicCommands", "Asm", S::Dialog, kBuilt),
        E("mnuComment", "Comment", "mnuBasicCommands", "Comment", S::Dialog, kBuilt),
        E("mnuClear", "Clear", "mnuBasicCommands", "Clear", S::Procedure, kBuilt),
        E("mnuSleep", "Sleep", "mnuBasicCommands", "Sleep", S::Procedure, kBuilt),
        E("mnuDelay", "Delay", "mnuBasicCommands", "Delay", S::Dialog, kBuilt),
        E("mnuPeek", "Peek", "mnuBasicCommands", "Peek", S::Dialog, kBuilt),
        E("mnuPoke", "Poke", "mnuBasicCommands", "Poke", S::Dialog, kBuilt),
        E("mnuShift", "Shift", "mnuBasicCommands", "Shift", S::Dialog, kBuilt),

        E("mnuSetPort", "Set Port", "mnuIO", "SetPort", S::Dialog, kBuilt),
        E("mnuPinHigh", "Pin High", "mnuIO", "PinHigh", S::Dialog, kBuilt),
        E("mnuPinLow", "Pin Low", "mnuIO", "PinLow", S::Dialog, kBuilt),
        E("mnuPortOut", "Port Out", "mnuIO", "PortOut", S::Dialog, kBuilt),
        E("mnuPinRd", "Pin Rd", "mnuIO", "PinRd", S::Dialog, kBuilt),
        E("mnuPortRd", "Port Rd", "mnuIO", "PortRd", S::Dialog, kBuilt),

        E("mnuPWMConfig", "PWM_Config", "mnuPWM", "PWM_Config", S::Dialog, kBuilt),
        E("mnuPWMPeriod", "PWM_Period", "mnuPWM", "PWM_Period", S::Dialog, kBuilt),
        E("mnuPWMDuty", "PWM_Duty", "mnuPWM", "PWM_Duty", S::Dialog, kBuilt),
        E("mnuPWMReg", "PWM_Reg", "mnuPWM", "PWM_Reg", S::Dialog, kBuilt),
        E("mnuPWMOff", "PWM_Off", "mnuPWM", "PWM_Off", S::Dialog, kBuilt),

        E("mnuCaptureConfig", "Capture_Config", "mnuCapture", "Capture_Config", S::Dialog, kBuilt),
        E("mnuCaptureRead", "Capture_Read", "mnuCapture", "Capture_Read", S::Dialog, kBuilt),
        E("mnuCaptureOff", "Capture_Off", "mnuCapture", "Capture_Off", S::Dialog, kBuilt),
        E("mnuCaptureWait", "Capture_Wait", "mnuCapture", "Capture_Wait", S::Dialog, kBuilt),

        E("mnuCompareConfig", "Compare_Config", "mnuCompare", "Compare_Config", S::Dialog, kBuilt),
        E("mnuCompareRead", "Compare_Read", "mnuCompare", "Compare_Read", S::Dialog, kBuilt),
        E("mnuCompareWrite", "Compare_Write", "mnuCompare", "Compare_Write", S::Dialog, kBuilt),
        E("mnuCompareOff", "Compare_Off", "mnuCompare", "Compare_Off", S::Dialog, kBuilt),
        E("mnuCompareWait", "Compare_Wait", "mnuCompare", "Compare_Wait", S::Dialog, kBuilt),
        E("mnuCompareTimer", "Compare_Timer", "mnuCompare", "Compare_Timer", S::Dialog, kBuilt),

        E("mnuTimerConfig", "Timer_Config", "mnuTimer", "Timer_Config", S::Dialog, kBuilt),
        E("mnuTimerRead", "Timer_Read", "mnuTimer", "Timer_Read", S::Dialog, kBuilt),
        E("mnuTimerWrite", "Timer_Write", "mnuTimer", "Timer_Write", S::Dialog, kBuilt),
        E("mnuTimerStart", "Timer_Start", "mnuTimer", "Timer_Start", S::Procedure, kBuilt),
        E("mnuTimerStop", "Timer_Stop", "mnuTimer", "Timer_Stop", S::Procedure, kBuilt),
        E("mnuTimerCountdown", "Timer_Countdown", "mnuTimer", "Timer_Countdown", S::Procedure, kBuilt),
        E("mnuTimerRealTime", "Timer_RT", "mnuTimer", "Timer_RT", S::Dialog, kBuilt),

        E("mnuCounterConfig", "Counter_Config", "mnuCounter", "Counter_Config", S::Dialog, kBuilt),
        E("mnuCounterRead", "Counter_Read", "mnuCounter", "Counter_Read", S::Dialog, kBuilt),
        E("mnuCounterWrite", "Counter_Write", "mnuCounter", "Counter_Write", S::Dialog, kBuilt),
        E("mnuCounterStart", "Counter_Start", "mnuCounter", "Counter_Start", S::Procedure, kBuilt),
        E("mnuCounterReset", "Counter_Reset", "mnuCounter", "Counter_Reset", S::Procedure, kBuilt),

        E("mnuADConfig", "ADC_Config", "mnuAD", "ADC_Config", S::Dialog, kBuilt),
        E("mnuADOn", "ADC_On", "mnuAD", "ADC_On", S::Procedure, kBuilt),
        E("mnuADOff", "ADC_Off", "mnuAD", "ADC_Off", S::Procedure, kBuilt),
        E("mnuADStart", "ADC_Start", "mnuAD", "ADC_Start", S::Procedure, kBuilt),
        E("mnuADStore", "ADC_Store", "mnuAD", "ADC_Store", S::Dialog, kBuilt),
        E("mnuADWait", "ADC_Wait", "mnuAD", "ADC_Wait", S::Procedure, kBuilt),

        E("mnuUSARTConfig", "USART_Config", "mnuUSART", "USART_Config", S::Dialog, kBuilt),
        E("mnuReceive", "RX_Store", "mnuUSART", "Receive", S::Dialog, kBuilt),
        E("mnuTransmit", "TX_Load", "mnuUSART", "Transmit", S::Dialog, kBuilt),
        E("mnuWaitTX", "Wait_TX", "mnuUSART", "Wait_TX", S::Procedure, kBuilt),
        E("mnuWaitRX", "Wait_RX", "mnuUSART", "Wait_RX", S::Procedure, kBuilt),
        E("mnuRXerrcheck", "RX_err_chk", "mnuUSART", "RX_err_chk", S::Dialog, kBuilt),

        E("mnuInterruptExt", "Interrupt_Ext", "mnuNov", "Interrupt_Ext", S::Dialog, kBuilt),
        E("mnuInterruptPortB", "Interrupt_PortB", "mnuNov", "Interrupt_PortB", S::Dialog, kBuilt),
        E("mnuInterruptEnable", "Interrupt_Enable", "mnuNov", "Interrupt_Enable", S::Procedure, kBuilt),
        E("mnuInterruptDisable", "Interrupt_Disable", "mnuNov", "Interrupt_Disable", S::Procedure, kBuilt),

        E("mnuEEPROMwrite", "EEPROM_Write", "mnuEEPROM", "EEPROM_Write", S::Dialog, kBuilt),
        E("mnuEEPROMRead", "EEPROM_Read", "mnuEEPROM", "EEPROM_Read", S::Dialog, kBuilt),

        E("mnuComparatorConfig", "Comparator_Config", "mnuComparator", "Comparator_Config", S::Dialog, kBuilt),
        E("mnuComparatorRead", "Comparator_Read", "mnuComparator", "Comparator_Read", S::Dialog, kBuilt),
        E("mnuComparatorWait", "Comparator_Wait", "mnuComparator", "Comparator_Wait", S::Procedure, kBuilt),

        E("mnuLCDconfig", "LCD_Config", "mnuLCD", "LCD_Config", S::Dialog, kBuilt),
        E("mnuLCDCLR", "LCD_Clear", "mnuLCD", "LCD_Clear", S::Procedure, kBuilt),
        E("mnuLCDHome", "LCD_Home", "mnuLCD", "LCD_Home", S::Procedure, kBuilt),
        E("mnuLCDMode", "LCD_Mode", "mnuLCD", "LCD_Mode", S::Dialog, kBuilt),
        E("mnuLCDControl", "LCD_Control", "mnuLCD", "LCD_Control", S::Dialog, kBuilt),
        E("mnuLCDShift", "LCD_Shift", "mnuLCD", "LCD_Shift", S::Dialog, kBuilt),
        E("mnuPrint", "Print", "mnuLCD", "Print", S::Dialog, kBuilt),

        E("mnuSPIConfig", "SPI_Config", "mnuSPI", "SPI_Config", S::Dialog, kBuilt),
        E("mnuSPISend", "SPI_Send", "mnuSPI", "SPI_Send", S::Dialog, kBuilt),
        E("mnuSPIReceive", "SPI_Receive", "mnuSPI", "SPI_Receive", S::Dialog, kBuilt),
        E("mnuSPIErrChk", "SPI_err_chk", "mnuSPI", "SPI_err_chk", S::Dialog, kBuilt),
    };
    // The interrupt blocks, in the ISR menu's order, with its separators.
    for (const IsrMenuItem& isr : IsrMenuItems())
        v.push_back(E(IsrItemName(isr.caption), isr.caption, "mnuInt", isr.caption, S::InterruptBlock, kBuilt,
                      isr.separatorAfter));
    const std::vector<PanelItem> dovrin = {
        E("mnuMemInit", "Mem_Init", "mnuDovrin1commands", "Mem_Init", S::Procedure, kBuilt),
        E("mnuMemRead", "Mem_Read", "mnuDovrin1commands", "Mem_Read", S::Dialog, kBuilt),
        E("mnuMemWrite", "Mem_Write", "mnuDovrin1commands", "Mem_Write", S::Dialog, kBuilt),
    };
    v.insert(v.end(), dovrin.begin(), dovrin.end());
    return v;
}

// Twips of the panel's columns and rows.
constexpr int kLeftWidth = 870, kRightWidth = 960, kRowHeight = 270;

std::vector<PanelButton> BuildButtons() {
    struct Cell {
        const char* name;
        const char* caption;
        int tag;
        const char* target;
        bool popup;
    };
    // Rows of a left and a right button; row 3 is laid out on its own.
    const std::vector<std::pair<Cell, Cell>> rows = {
        {{"cmdAsm", "Asm", 1, "mnuAsm", false}, {"cmdExp", "Expr", 2, "mnuExp", false}},
        {{"cmdFor", "For", 3, "mnuFor", false}, {"cmdNext", "Next", 4, "mnuNext", false}},
        {{}, {}},
        {{"cmdLabel", "Label", 8, "mnuLabel", false}, {"cmdGoto", "Goto", 9, "mnuGoto", false}},
        {{"cmdGosub", "GoSub", 10, "mnuGosub", false}, {"cmdReturn", "Return", 11, "mnuReturn", false}},
        {{"cmdProc", "Proc", 12, "mnuProc", false}, {"cmdEndProc", "EndProc", 13, "mnuEndProc", false}},
        {{"cmdCall", "Call  ", 14, "mnuCall", false}, {"cmdInclude", "Include", 15, "mnuInclude", false}},
        {{"cmdComment", "Comnt", 16, "mnuComment", false}, {"cmdShift", "Shift", 17, "mnuShift", false}},
        {{"cmdPeek", "Peek", 18, "mnuPeek", false}, {"cmdPoke", "Poke", 19, "mnuPoke", false}},
        {{"cmdPWM", "PWM", 20, "mnuPWM", true}, {"cmdIO", "I/O Port", 21, "mnuIO", true}},
        {{"cmdCapture", "Capture", 22, "mnuCapture", true}, {"cmdCompare", "Compare", 23, "mnuCompare", true}},
        {{"cmdTimer", "Timer", 24, "mnuTimer", true}, {"cmdCounter", "Counter", 25, "mnuCounter", true}},
        {{"cmdAD", "A/D", 26, "mnuAD", true}, {"cmdUSART", "USART", 27, "mnuUSART", true}},
        {{"cmdInt", "ISR", 28, "mnuInt", true}, {"cmdNov", "Int", 29, "mnuNov", true}},
        {{"cmdFloat", "Float", 30, "mnuFloat", false}, {"cmdEEPROM", "EEPROM", 31, "mnuEEPROM", true}},
        {{"cmdComparator", "Comp", 32, "mnuComparator", true}, {"cmdLCD", "LCD", 33, "mnuLCD", true}},
        {{"cmdSPI", "SPI", 34, "mnuSPI", true}, {"cmdDelay", "Delay", 33, "mnuDelay", false}},
    };
    std::vector<PanelButton> v;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = static_cast<int>(r) * kRowHeight;
        if (r == 2) {
            v.push_back({"cmdIf", "If", 5, 0, top, 555, kRowHeight, "mnuIf", false});
            v.push_back({"cmdElse", "Else", 6, 555, top, 645, kRowHeight, "mnuElse", false});
            v.push_back({"cmdEndIf", "EndIf", 7, 1200, top, 630, kRowHeight, "mnuEndIf", false});
            continue;
        }
        const Cell& l = rows[r].first;
        const Cell& rt = rows[r].second;
        v.push_back({l.name, l.caption, l.tag, 0, top, kLeftWidth, kRowHeight, l.target, l.popup});
        v.push_back({rt.name, rt.caption, rt.tag, kLeftWidth, top, kRightWidth, kRowHeight, rt.target, rt.popup});
    }
    v.push_back({"cmdVar", "Variables", 35, 0, 17 * kRowHeight, kLeftWidth + kRightWidth, 330, "mnuVar", false});
    return v;
}

}  // namespace

const std::vector<PanelItem>& PanelItems() {
    static const std::vector<PanelItem> items = BuildItems();
    return items;
}

const std::vector<PanelSubmenu>& PanelSubmenus() {
    static const std::vector<PanelSubmenu> menus = {
        {"mnuBasicCommands", "Basic commands", "mnuCommands"},
        {"mnuIO", "I/O Port", "mnuCommands"},
        {"mnuPWM", "PWM", "mnuCommands"},
        {"mnuCapture", "Capture", "mnuCommands"},
        {"mnuCompare", "Compare", "mnuCommands"},
        {"mnuTimer", "Timer", "mnuCommands"},
        {"mnuCounter", "Counter", "mnuCommands"},
        {"mnuAD", "A/D Converter", "mnuCommands"},
        {"mnuUSART", "USART", "mnuCommands"},
        {"mnuNov", "Int", "mnuCommands"},
        {"mnuEEPROM", "EEPROM", "mnuCommands"},
        {"mnuComparator", "Comparator", "mnuCommands"},
        {"mnuLCD", "LCD", "mnuCommands"},
        {"mnuSPI", "SPI", "mnuCommands"},
        {"mnuInt", "ISR", "mnuCommands"},
        {"mnuDovrin1commands", "Dovrin-1 Commands", "mnuTools"},
    };
    return menus;
}

const std::vector<std::string>& CommandsMenuLayout() {
    static const std::vector<std::string> layout = {
        "mnuVar", "-",         "mnuBasicCommands", "-",      "mnuIO",  "mnuPWM",        "mnuCapture",
        "mnuCompare", "mnuTimer", "mnuCounter",   "mnuAD",  "mnuUSART", "mnuNov",      "mnuEEPROM",
        "mnuComparator", "mnuLCD", "mnuSPI",      "-",      "mnuInt"};
    return layout;
}

const std::vector<PanelButton>& PanelButtons() {
    static const std::vector<PanelButton> buttons = BuildButtons();
    return buttons;
}

const PanelItem* FindPanelItem(std::string_view item) {
    for (const PanelItem& i : PanelItems())
        if (i.item == item) return &i;
    return nullptr;
}

const PanelSubmenu* FindPanelSubmenu(std::string_view name) {
    for (const PanelSubmenu& m : PanelSubmenus())
        if (m.name == name) return &m;
    return nullptr;
}

const PanelButton* FindPanelButton(std::string_view name) {
    for (const PanelButton& b : PanelButtons())
        if (b.name == name) return &b;
    return nullptr;
}

bool PanelItemAvailable(const PanelItem& item, const StatementRegistry& registry, const PanelHost& host) {
    if (!item.built) return false;
    if (item.shape == PanelShape::Variables) return true;
    const Statement* st = registry.byKind(item.kind);
    if (!st) return false;
    if (item.shape == PanelShape::Dialog || item.shape == PanelShape::Include)
        return st->hasDialog() && host.hasDialog(item.kind);
    return !st->hasDialog();
}

bool DeviceEnablesButton(const Workspace& ws, std::string_view button) {
    for (const PeripheralButton& b : ws.PeripheralButtons)
        if (b.Name == button) return b.Enabled;
    return button != "cmdAD";
}

bool PanelButtonEnabled(const Workspace& ws, const PanelButton& button, const StatementRegistry& registry,
                        const PanelHost& host) {
    if (!DeviceEnablesButton(ws, button.name)) return false;
    if (!button.popup) {
        const PanelItem* item = FindPanelItem(button.target);
        return item && PanelItemAvailable(*item, registry, host);
    }
    for (const PanelItem& item : PanelItems())
        if (item.menu == button.target && PanelItemAvailable(item, registry, host)) return true;
    return false;
}

void AfterStatement(Workspace& ws, PanelHost& host) {
    host.focusAfterStatement();
    if (ws.KeyboardInsertMode) host.insertLine();
}

void RunPanelItem(Workspace& ws, const StatementRegistry& registry, PanelHost& host, const PanelItem& item,
                  const std::string* prefill) {
    if (!PanelItemAvailable(item, registry, host)) return;
    switch (item.shape) {
    case PanelShape::Variables:
        if (!ws.InsertLineMode) host.showVariablesDialog();
        host.focusAfterStatement();
        return;
    case PanelShape::Include: {
        if (ws.KeyboardInsertMode || ws.EditLineMode) return;
        const Statement* st = registry.byKind(item.kind);
        auto form = st->newForm(ws);
        host.showStatementDialog(*st, *form);
        host.focusAfterStatement();
        return;
    }
    case PanelShape::InterruptBlock:
        if (!RunIsrMenuItem(ws, item.caption)) return;
        AfterStatement(ws, host);
        return;
    case PanelShape::Procedure: {
        const Statement* st = registry.byKind(item.kind);
        auto form = st->newForm(ws);
        st->ok(ws, *form);
        AfterStatement(ws, host);
        return;
    }
    case PanelShape::Dialog: {
        const Statement* st = registry.byKind(item.kind);
        auto form = st->newForm(ws);
        if (prefill)
            if (auto* text = dynamic_cast<TextForm*>(form.get())) text->txt1 = *prefill;
        host.showStatementDialog(*st, *form);
        AfterStatement(ws, host);
        return;
    }
    }
}

}  // namespace trell
