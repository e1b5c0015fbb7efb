#include "compile/interrupt_blocks.h"

#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

using Rows = std::vector<std::string>;

Rows ClearTimerFlag(const Workspace& ws) {
    // TMR1 unless the real-time timer runs on TMR0 or the device has TMR0 alone.
    if (ws.RealTimeTimer != "0" && ws.TimerCount != 1) return {"BCF    PIR1, TMR1IF"};
    return {"BCF    INTCON, T0IF"};
}

Rows ClearCounterFlag(const Workspace& ws) {
    if (ws.TimerCount == 1) return {"BCF    INTCON, T0IF"};
    return {"BCF    PIR1, TMR1IF"};
}

// Bit 5 of the status byte tells which module capture uses (clear: module 1);
// compare uses the other one.
Rows ClearCaptureFlag(const Workspace& ws) {
    if (ws.CCPCount == 2)
        return {"BTFSS  Qorvane_STATUS1, 5", "BCF    PIR1, CCP1IF", "BTFSC  Qorvane_STATUS1, 5",
                "BCF    PIR2, CCP2IF"};
    return {"BCF    PIR1, CCP1IF"};
}

Rows ClearCompareFlag(const Workspace& ws) {
    if (ws.CCPCount == 2)
        return {"BTFSC  Qorvane_STATUS1, 5", "BCF    PIR1, CCP1IF", "BTFSS  Qorvane_STATUS1, 5",
                "BCF    PIR2, CCP2IF"};
    return {"BCF    PIR1, CCP1IF"};
}

const char* const kNoUsart = "This PIC does not have a USART.";

const std::vector<InterruptSource> kSources = {
    {"ADC", "adc_interrupt_routine", &BuildState::IRUsedADC, &DeviceState::ADChannelCount,
     "This PIC does not have an A/D Converter.", [](const Workspace&) { return Rows{"BCF    PIR1, ADIF"}; }},
    {"TX", "transmit_interrupt_routine", &BuildState::IRUsedTX, &DeviceState::HasUSART, kNoUsart,
     [](const Workspace&) { return Rows{"BCF    PIR1, TXIF"}; }},
    {"RX", "receive_interrupt_routine", &BuildState::IRUsedRX, &DeviceState::HasUSART, kNoUsart,
     [](const Workspace&) { return Rows{"BCF    PIR1, RCIF"}; }},
    {"Timer", "timer_interrupt_routine", &BuildState::IRUsedTimer, nullptr, "", ClearTimerFlag},
    {"Counter", "counter_interrupt_routine", &BuildState::IRUsedCounter, nullptr, "", ClearCounterFlag},
    {"PWM", "pwm_interrupt_routine", &BuildState::IRUsedPWM, &DeviceState::CCPCount,
     "This PIC does not have a PWM peripheral.", [](const Workspace&) { return Rows{"BCF    PIR1, TMR2IF"}; }},
    {"Capture", "capture_interrupt_routine", &BuildState::IRUsedCapture, nullptr, "", ClearCaptureFlag},
    {"Compare", "compare_interrupt_routine", &BuildState::IRUsedCompare, nullptr, "", ClearCompareFlag},
    {"Ext", "ext_interrupt_routine", &BuildState::IRUsedExt, nullptr, "",
     [](const Workspace&) { return Rows{"BCF    INTCON, INTF"}; }},
    {"PortB", "PortB_interrupt_routine", &BuildState::IRUsedPortB, nullptr, "",
     [](const Workspace&) { return Rows{"BCF    INTCON, RBIF"}; }},
    {"Comparator", "comparator_interrupt_routine", &BuildState::IRUsedComparator, &DeviceState::ComparatorCount,
     "This PIC does not have a comparator.", [](const Workspace&) { return Rows{"BCF    PIR1, CMIF"}; }},
};

// The menu lists the sources in its own order.
const char* const kMenuOrder[] = {"ADC",     "PWM",     "TX",  "RX",    "Timer",     "Counter",
                                  "Capture", "Compare", "Ext", "PortB", "Comparator"};

bool DeviceHasUnit(const Workspace& ws, const InterruptSource& s) {
    return s.requiredUnit == nullptr || ws.*(s.requiredUnit) != 0;
}

}  // namespace

const std::vector<InterruptSource>& InterruptSources() { return kSources; }

const InterruptSource* FindInterruptSource(std::string_view name) {
    for (const InterruptSource& s : kSources)
        if (s.name == name) return &s;
    return nullptr;
}

std::string BeginKeyword(const InterruptSource& s) { return "IR_" + std::string(s.name) + "_Begin"; }
std::string EndKeyword(const InterruptSource& s) { return "IR_" + std::string(s.name) + "_End"; }
std::string SkipLabel(const InterruptSource& s) { return "Skip_IR_" + std::string(s.name) + "_Block"; }

// ---- Begin ----

std::unique_ptr<StatementForm> InterruptBlockBegin::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

LineRecord InterruptBlockBegin::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    return r;
}

void InterruptBlockBegin::generate(Workspace& ws, StatementForm&) const {
    if (!DeviceHasUnit(ws, source_)) {
        ReportError(ws, std::string(source_.missingUnitMessage));
        return;
    }
    EmitAsmLine(ws, "PAGESEL (" + SkipLabel(source_) + ")");
    EmitAsmLine(ws, "GOTO   " + SkipLabel(source_));
    EmitAsmLine(ws, std::string(source_.handlerLabel));
    // A statement the full listing took back marks nothing.
    if (ws.RowOverflow) return;
    ws.*(source_.usedFlag) = true;
    ws.IRUsedAny = true;
}

// ---- End ----

std::unique_ptr<StatementForm> InterruptBlockEnd::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

LineRecord InterruptBlockEnd::record(const Workspace& ws, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    // One level up, but an empty block closes at its begin line's level:
    // otherwise an empty block inside an IF or FOR would be refused.
    r.level = ClosingLevel(ws, ws.CurrentLine, {BeginKeyword(source_)});
    return r;
}

void InterruptBlockEnd::generate(Workspace& ws, StatementForm&) const {
    if (!ws.IncludeMode) {
        // The nearest earlier line of the same level must be this source's begin.
        const int index = ws.CurrentLine;
        const int level = ws.ProgramLines[index].Level;
        bool matched = false;
        for (int i = index - 1; i >= 1; --i) {
            if (ws.ProgramLines[i].Level == level) {
                matched = ws.ProgramLines[i].Kind == BeginKeyword(source_);
                break;
            }
        }
        if (!matched) {
            ReportError(ws, "Must be at the start of the program, after " + BeginKeyword(source_) + ".");
            return;
        }
    }
    for (const std::string& row : source_.flagClearRows(ws)) EmitAsmLine(ws, row);
    EmitAsmLine(ws, "PAGESEL (restore_context)");
    EmitAsmLine(ws, "GOTO   restore_context");
    EmitAsmLine(ws, SkipLabel(source_));
}

// ---- Procedures and the menu ----

bool AddInterruptBlock(Workspace& ws, std::string_view keyword) {
    const std::string key = UpperCase(keyword);
    for (const InterruptSource& s : kSources) {
        if (key == UpperCase(BeginKeyword(s))) {
            InterruptBlockBegin st(s);
            EmptyForm form;
            st.ok(ws, form);
            return true;
        }
        if (key == UpperCase(EndKeyword(s))) {
            InterruptBlockEnd st(s);
            EmptyForm form;
            st.ok(ws, form);
            return true;
        }
    }
    return false;
}

void ClearInterruptUsedFlags(Workspace& ws) {
    ws.IRUsedAny = false;
    for (const InterruptSource& s : kSources) ws.*(s.usedFlag) = false;
}

const std::vector<IsrMenuItem>& IsrMenuItems() {
    static const std::vector<IsrMenuItem> items = [] {
        std::vector<IsrMenuItem> v;
        for (const char* name : kMenuOrder) {
            const InterruptSource& s = *FindInterruptSource(name);
            v.push_back({BeginKeyword(s), false});
            v.push_back({EndKeyword(s), true});
        }
        v.back().separatorAfter = false;
        return v;
    }();
    return items;
}

bool IsrMenuItemRuns(const Workspace& ws, std::string_view caption) {
    for (const InterruptSource& s : kSources) {
        if (caption != BeginKeyword(s)) continue;
        // Only the A/D, PWM and USART items are guarded; the comparator's item
        // runs its statement, whose device check tells why it refuses.
        if (s.requiredUnit == nullptr || s.name == "Comparator") return true;
        return DeviceHasUnit(ws, s) && !(ws.*(s.usedFlag));
    }
    return true;
}

bool RunIsrMenuItem(Workspace& ws, std::string_view caption) {
    if (!IsrMenuItemRuns(ws, caption)) return false;
    return AddInterruptBlock(ws, caption);
}

namespace {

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

// The block's item of the ISR menu, where the menu's order puts it.
MenuEntry IsrMenuEntry(const std::string& caption) {
    const std::vector<IsrMenuItem>& items = IsrMenuItems();
    for (size_t k = 0; k < items.size(); ++k)
        if (items[k].caption == caption)
            return MenuEntry{"mnuInt", static_cast<int>(k) + 1, IsrItemName(caption), caption,
                             PanelShape::InterruptBlock, items[k].separatorAfter};
    return MenuEntry{};
}

}  // namespace

StatementDescriptions InterruptBlockDescriptions() {
    // No dialog and no help topic of their own.
    StatementDescriptions v;
    for (const InterruptSource& s : InterruptSources()) {
        for (bool begin : {true, false}) {
            const std::string keyword = begin ? BeginKeyword(s) : EndKeyword(s);
            std::shared_ptr<Statement> st;
            if (begin) st = std::make_shared<InterruptBlockBegin>(s);
            else st = std::make_shared<InterruptBlockEnd>(s);
            // The quick entry takes every block but the comparator's.
            std::vector<std::string> quick;
            if (s.name != "Comparator") quick.push_back(UpperCase(keyword));
            v.push_back({.statement = std::move(st), .keywords = {UpperCase(keyword)}, .helpKey = "",
                         .rule = KeywordRule::Fixed, .menu = IsrMenuEntry(keyword), .quickKeys = quick,
                         .opensBlock = begin});
        }
    }
    return v;
}

}  // namespace trell
