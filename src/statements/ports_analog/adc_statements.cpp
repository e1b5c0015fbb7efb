#include "statements/ports_analog/adc_statements.h"

#include <algorithm>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/register_tables.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

namespace {


std::string RemoveBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The roles of the pins under each configuration: RA0, RA1, RA2, RA3, RA5,
// RE0, RE1, RE2, then the sources of Vref+ and Vref-.
struct ConfigRow {
    int pcfg;
    const char* cells[10];
};
constexpr const char* A = "Analog";
constexpr const char* D = "Digital";
const ConfigRow kConfigRows[] = {
    {0, {A, A, A, A, A, A, A, A, "Vdd", "Vss"}},
    {1, {A, A, A, "Vref+", A, A, A, A, "RA3", "Vss"}},
    {2, {A, A, A, A, A, D, D, D, "Vdd", "Vss"}},
    {3, {A, A, A, "Vref+", A, D, D, D, "RA3", "Vss"}},
    {4, {A, A, D, A, D, D, D, D, "Vdd", "Vss"}},
    {5, {A, A, D, "Vref+", D, D, D, D, "RA3", "Vss"}},
    {6, {D, D, D, D, D, D, D, D, "Vdd", "Vss"}},
    {8, {A, A, "Vref-", "Vref+", A, A, A, A, "RA3", "RA2"}},
    {9, {A, A, A, A, A, A, D, D, "Vdd", "Vss"}},
    {10, {A, A, A, "Vref+", A, A, D, D, "RA3", "Vss"}},
    {11, {A, A, "Vref-", "Vref+", A, A, D, D, "RA3", "RA2"}},
    {12, {A, A, "Vref-", "Vref+", A, D, D, D, "RA3", "RA2"}},
    {13, {A, A, "Vref-", "Vref+", D, D, D, D, "RA3", "RA2"}},
    {14, {A, D, D, D, D, D, D, D, "Vdd", "Vss"}},
    {15, {A, D, "Vref-", "Vref+", D, D, D, D, "RA3", "RA2"}},
};
const char* const kHeadings[10] = {"RA0 (AN0)", "RA1 (AN1)", "RA2 (AN2)", "RA3 (AN3)", "RA5 (AN4)",
                                   "RE0 (AN5)", "RE1 (AN6)", "RE2 (AN7)", "Vref+",     "Vref-"};

}  // namespace

bool HasEightBitConverter(const std::string& picType) {
    for (const DeviceRegister& r : DeviceRegisters(picType))
        if (r.Name == "ADRES") return true;
    return false;
}

int ConversionClockBits(float clockMHz, bool rcOscillator) {
    int bits = 0;
    if (clockMHz <= 20.0f) bits = 128;
    if (clockMHz <= 5.0f) bits = 64;
    if (clockMHz <= 1.25f) bits = 0;
    if (rcOscillator) bits = 192;
    return bits;
}

PortConfigGrid BuildPortConfigGrid(int adChannelCount, bool eightBitConverter) {
    PortConfigGrid g;
    if (adChannelCount != 8 && adChannelCount != 5) return g;
    const bool eight = adChannelCount == 8;
    g.columns = eight ? 11 : 7;
    auto pick = [&](const char* const* from) {
        std::vector<std::string> row;
        for (int c = 0; c < 10; ++c)
            if (eight || c < 5 || c > 7) row.push_back(from[c]);
        if (eight) row.push_back("");  // the eleventh column
        return row;
    };
    g.cells.push_back(pick(kHeadings));
    for (const ConfigRow& r : kConfigRows) {
        // The 8-bit converters have PCFG2:PCFG0 only: 8 to 15 would act as 0 to 7.
        if (eightBitConverter && r.pcfg > 6) continue;
        g.configs.push_back(r.pcfg);
        g.cells.push_back(pick(r.cells));
    }
    return g;
}

// ---- ADC_Config ----

const std::vector<int>& ADCConfigForm::allConfigs() {
    static const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    return all;
}

bool ADCConfigForm::offers(int config) const {
    const auto& v = offeredConfigs();
    return std::find(v.begin(), v.end(), config) != v.end();
}

void ADCConfigForm::clickChannel(int n) {
    if (n < 0 || n > 7) return;
    channel = n;
}
void ADCConfigForm::clickPower(bool on) { powerOn = on; }
void ADCConfigForm::clickResultFormat(bool right) { rightJustified = right; }
void ADCConfigForm::clickPortConfig(int config) {
    if (config >= 0 && config <= 15 && config != 7) pcfg = config;
}
void ADCConfigForm::clickInterrupt(bool on) { interrupt = on; }

std::string ADCConfigForm::operandText() const {
    return std::to_string(channel) + ", " + (powerOn ? "1" : "0") + ", " + (rightJustified ? "1" : "0") + ", " +
           std::to_string(pcfg) + ", " + (interrupt ? "1" : "0");
}

int ADCConfigForm::adcon0(float clockMHz, bool rcOscillator) const {
    return channel * 8 + (powerOn ? 1 : 0) + ConversionClockBits(clockMHz, rcOscillator);
}

int ADCConfigForm::adcon1() const {
    // An 8-bit converter has no result format bit.
    return (rightJustified && !eightBit ? 128 : 0) + pcfg;
}

std::unique_ptr<ADCConfigForm> LoadADCConfigForm(const Workspace& ws) {
    auto f = std::make_unique<ADCConfigForm>();
    f->Label4 = ws.PicType;
    f->channelCount = ws.ADChannelCount;
    f->eightBit = HasEightBitConverter(ws.PicType);
    f->grid = BuildPortConfigGrid(ws.ADChannelCount, f->eightBit);
    for (int n = 0; n < 8; ++n) f->channelVisible[static_cast<size_t>(n)] = ws.ADChannelCount != 5 || n < 5;
    if (f->eightBit) {
        // The one 8-bit result register: no format to choose.
        f->rightJustified = false;
        f->resultFormatEnabled = false;
    }
    return f;
}

void LoadADCConfigDialog(ADCConfigForm& f, std::string_view operands) {
    std::string list = RemoveBlanks(operands);
    // The first item that cannot be read ends the loader; the message names it.
    auto fault = [&](const std::string& item) { f.heldFaults.push_back(std::string(kADCConfigFault) + " " + item); };
    const std::string channel = PopListItem(list);
    const std::string power = PopListItem(list);
    const std::string right = PopListItem(list);
    const std::string pcfg = PopListItem(list);
    const std::string irq = PopListItem(list);

    if (f.channelCount == 5 || f.channelCount == 8) {
        const char top = f.channelCount == 5 ? '4' : '7';
        if (channel.size() != 1 || channel[0] < '0' || channel[0] > top)
            return fault(std::string("Channel must be 0 to ") + top + ": " + channel);
        f.clickChannel(channel[0] - '0');
    }
    if (power != "0" && power != "1") return fault("Power must be 1 (on) or 0 (off): " + power);
    f.clickPower(power == "1");
    if (right != "0" && right != "1")
        return fault("Result format must be 1 (right justified) or 0 (left justified): " + right);
    f.clickResultFormat(right == "1");
    int config = -1;
    for (int c : f.offeredConfigs())
        if (pcfg == std::to_string(c)) config = c;
    if (config < 0) return fault("Port configuration must be one the device offers: " + pcfg);
    f.clickPortConfig(config);
    if (irq != "0" && irq != "1") return fault("Interrupt must be 1 (on) or 0 (off): " + irq);
    f.clickInterrupt(irq == "1");
    HoldItemsLeftOver(f, operands, {"channel", "power", "result format", "port configuration", "interrupt"});
}

std::unique_ptr<StatementForm> ADCConfigStatement::newForm(const Workspace& ws) const { return LoadADCConfigForm(ws); }

void ADCConfigStatement::load(const Workspace&, ADCConfigForm& form, std::string_view operands) const {
    LoadADCConfigDialog(form, operands);
}

LineRecord ADCConfigStatement::record(const Workspace&, const ADCConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "ADC_Config " + r.op1;
    return r;
}

void ADCConfigStatement::generate(Workspace& ws, ADCConfigForm& form) const {
    const ADCConfigForm& f = form;
    const std::string movlw0 = "MOVLW  " + std::to_string(f.adcon0(ws.ClockMHz, ws.RCOscillator));
    const std::string movlw1 = "MOVLW  " + std::to_string(f.adcon1());
    const std::string adon = f.powerOn ? "BSF    ADCON0, ADON" : "BCF    ADCON0, ADON";
    std::vector<std::string> rows;
    if (f.interrupt) {
        rows = {movlw0,
                "MOVWF  ADCON0",
                movlw1,
                "MOVWF  ADCON1",
                "BCF    PIR1, ADIF",
                "BSF    PIE1, ADIE",
                ws.TimerCount == 1 ? "BSF    INTCON, EEIE" : "BSF    INTCON, PEIE",
                adon};
    } else {
        rows = {"BCF    PIE1, ADIE", movlw0, "MOVWF  ADCON0", movlw1, "MOVWF  ADCON1", adon};
    }
    for (const std::string& row : rows) EmitAsmLine(ws, row);
}

// ---- ADC_Store ----

std::unique_ptr<ADCStoreForm> LoadADCStoreForm(const Workspace& ws) {
    auto f = std::make_unique<ADCStoreForm>();
    f->Combo1 = WordVariableChoices(ws);
    return f;
}

void LoadADCStoreDialog(ADCStoreForm& f, std::string_view operand) { f.load(operand, kADCStoreFault); }

std::unique_ptr<StatementForm> ADCStoreStatement::newForm(const Workspace& ws) const { return LoadADCStoreForm(ws); }

void ADCStoreStatement::load(const Workspace&, ADCStoreForm& form, std::string_view operands) const {
    LoadADCStoreDialog(form, operands);
}

LineRecord ADCStoreStatement::record(const Workspace&, const ADCStoreForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "ADC_Store " + r.op1;
    return r;
}

void ADCStoreStatement::generate(Workspace& ws, ADCStoreForm& form) const {
    if (form.typed) return;  // the loader's fault was reported
    const std::string v = form.variable();
    if (v.empty()) {
        ReportError(ws, kADCStoreFault);
        return;
    }
    std::vector<std::string> rows;
    if (HasEightBitConverter(ws.PicType))  // one 8-bit result: it is the value, so the high byte is zero
        rows = {"MOVF   ADRES, W", "MOVWF  " + v + "_L", "CLRF   " + v + "_H"};
    else
        rows = {"MOVF   ADRESL, W", "MOVWF  " + v + "_L", "MOVF   ADRESH, W", "MOVWF  " + v + "_H"};
    for (const std::string& row : rows) EmitAsmLine(ws, row);
}

StatementDescriptions ADCDescriptions() {
    return {
        {.statement = std::make_shared<ADCConfigStatement>(), .keywords = {"ADC_CONFIG"}, .helpKey = "ADC_Config",
         .rule = KeywordRule::Squeezed, .editDialog = "frmADC",
         .menu = MenuEntry{"mnuAD", 1, "mnuADConfig", "ADC_Config"},
         .quickKeys = {"ADC_CONFIG"}},
        {.statement = std::make_shared<FixedStatement>("ADC_On", "ADC_On", std::vector<std::string>{"BSF    ADCON0, ADON"}),
         .keywords = {"ADC_ON"}, .helpKey = "ADC_On", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuAD", 2, "mnuADOn", "ADC_On", PanelShape::Procedure}},
        {.statement = std::make_shared<FixedStatement>("ADC_Off", "ADC_Off", std::vector<std::string>{"BCF    ADCON0, ADON"}),
         .keywords = {"ADC_OFF"}, .helpKey = "ADC_Off", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuAD", 3, "mnuADOff", "ADC_Off", PanelShape::Procedure}},
        {.statement = std::make_shared<FixedStatement>("ADC_Start", "ADC_Start", std::vector<std::string>{"BSF    ADCON0, GO"}),
         .keywords = {"ADC_START"}, .helpKey = "ADC_Start", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuAD", 4, "mnuADStart", "ADC_Start", PanelShape::Procedure}},
        {.statement = std::make_shared<ADCStoreStatement>(), .keywords = {"ADC_STORE"}, .helpKey = "ADC_Store",
         .rule = KeywordRule::Squeezed, .editDialog = "frmADCStore",
         .menu = MenuEntry{"mnuAD", 5, "mnuADStore", "ADC_Store"}},
    };
}

}  // namespace trell
