#include "core/register_tables.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "core/device_database.h"
#include "core/workspace.h"

namespace trell {

namespace {

// 16F873, 16F874, 16F876 and 16F877 (the 16F873 and 16F876 list PORTD,
// PORTE, TRISD and TRISE too). The other 16F87x and 16F7x devices are told
// as differences from this list.
const std::vector<RegisterDef>& F87xRegisters() {
    static const std::vector<RegisterDef> list = {
        // bank 0
        {"INDF", 0}, {"TMR0", 1}, {"PCL", 2}, {"STATUS", 3}, {"FSR", 4}, {"PORTA", 5}, {"PORTB", 6},
        {"PORTC", 7}, {"PORTD", 8}, {"PORTE", 9}, {"PCLATH", 10}, {"INTCON", 11}, {"PIR1", 12},
        {"PIR2", 13}, {"TMR1L", 14}, {"TMR1H", 15}, {"T1CON", 16}, {"TMR2", 17}, {"T2CON", 18},
        {"SSPBUF", 19}, {"SSPCON", 20}, {"CCPR1L", 21}, {"CCPR1H", 22}, {"CCP1CON", 23}, {"RCSTA", 24},
        {"TXREG", 25}, {"RCREG", 26}, {"CCPR2L", 27}, {"CCPR2H", 28}, {"CCP2CON", 29}, {"ADRESH", 30},
        {"ADCON0", 31},
        // bank 1
        {"INDF", 128}, {"OPTION_REG", 129}, {"PCL", 130}, {"STATUS", 131}, {"FSR", 132}, {"TRISA", 133},
        {"TRISB", 134}, {"TRISC", 135}, {"TRISD", 136}, {"TRISE", 137}, {"PCLATH", 138}, {"INTCON", 139},
        {"PIE1", 140}, {"PIE2", 141}, {"PCON", 142}, {"SSPCON2", 145}, {"PR2", 146}, {"SSPADD", 147},
        {"SSPSTAT", 148}, {"TXSTA", 152}, {"SPBRG", 153}, {"ADRESL", 158}, {"ADCON1", 159},
        // bank 2
        {"INDF", 256}, {"TMR0", 257}, {"PCL", 258}, {"STATUS", 259}, {"FSR", 260}, {"PORTB", 262},
        {"PCLATH", 266}, {"INTCON", 267}, {"EEDATA", 268}, {"EEADR", 269}, {"EEDATH", 270}, {"EEADRH", 271},
        // bank 3
        {"INDF", 384}, {"OPTION_REG", 385}, {"PCL", 386}, {"STATUS", 387}, {"FSR", 388}, {"TRISB", 390},
        {"PCLATH", 394}, {"INTCON", 395}, {"EECON1", 396}, {"EECON2", 397},
    };
    return list;
}

// 16F627 and 16F628.
const std::vector<RegisterDef>& F62xRegisters() {
    static const std::vector<RegisterDef> list = {
        // bank 0
        {"INDF", 0}, {"TMR0", 1}, {"PCL", 2}, {"STATUS", 3}, {"FSR", 4}, {"PORTA", 5}, {"PORTB", 6},
        {"PCLATH", 10}, {"INTCON", 11}, {"PIR1", 12}, {"TMR1L", 14}, {"TMR1H", 15}, {"T1CON", 16},
        {"TMR2", 17}, {"T2CON", 18}, {"CCPR1L", 21}, {"CCPR1H", 22}, {"CCP1CON", 23}, {"RCSTA", 24},
        {"TXREG", 25}, {"RCREG", 26}, {"CMCON", 31},
        // bank 1
        {"INDF", 128}, {"OPTION", 129}, {"PCL", 130}, {"STATUS", 131}, {"FSR", 132}, {"TRISA", 133},
        {"TRISB", 134}, {"PCLATH", 138}, {"INTCON", 139}, {"PIE1", 140}, {"PCON", 142}, {"PR2", 146},
        {"TXSTA", 152}, {"SPBRG", 153}, {"EEDATA", 154}, {"EEADR", 155}, {"EECON1", 156}, {"EECON2", 157},
        {"VRCON", 159},
        // bank 2
        {"INDF", 256}, {"TMR0", 257}, {"PCL", 258}, {"STATUS", 259}, {"FSR", 260}, {"PORTB", 262},
        {"PCLATH", 266}, {"INTCON", 267},
        // bank 3
        {"INDF", 384}, {"OPTION", 385}, {"PCL", 386}, {"STATUS", 387}, {"FSR", 388}, {"TRISB", 390},
        {"PCLATH", 394}, {"INTCON", 395},
    };
    return list;
}

// 16C84, 16F84 and 16F84A; the 16F83 names its option register OPTION.
const std::vector<RegisterDef>& F84Registers() {
    static const std::vector<RegisterDef> list = {
        // bank 0
        {"INDF", 0}, {"TMR0", 1}, {"PCL", 2}, {"STATUS", 3}, {"FSR", 4}, {"PORTA", 5}, {"PORTB", 6},
        {"EEDATA", 8}, {"EEADR", 9}, {"PCLATH", 10}, {"INTCON", 11},
        // bank 1
        {"INDF", 128}, {"OPTION_REG", 129}, {"PCL", 130}, {"STATUS", 131}, {"FSR", 132}, {"TRISA", 133},
        {"TRISB", 134}, {"EECON1", 136}, {"EECON2", 137}, {"PCLATH", 138}, {"INTCON", 139},
    };
    return list;
}

using Names = std::initializer_list<const char*>;

std::vector<RegisterDef> Without(std::vector<RegisterDef> list, Names removed) {
    std::erase_if(list, [&](const RegisterDef& r) {
        return std::any_of(removed.begin(), removed.end(), [&](const char* n) { return r.Name == n; });
    });
    return list;
}

// The 16F7x list: ADRES for ADRESH, program-memory registers for the EEPROM ones.
std::vector<RegisterDef> F7xRegisters() {
    std::vector<RegisterDef> list = Without(F87xRegisters(), {"SSPCON2", "ADRESL", "EECON2"});
    static const std::map<std::string, std::string> renamed = {
        {"ADRESH", "ADRES"}, {"EEDATA", "PMDATA"}, {"EEADR", "PMADR"},
        {"EEDATH", "PMDATH"}, {"EEADRH", "PMADRH"}, {"EECON1", "PMCON1"}};
    for (RegisterDef& r : list)
        if (auto it = renamed.find(r.Name); it != renamed.end()) r.Name = it->second;
    return list;
}

std::vector<RegisterDef> RegisterDefs(const DeviceInfo& device) {
    switch (device.Registers) {
    case RegisterFamily::F87x: return F87xRegisters();
    case RegisterFamily::F870:
        return Without(F87xRegisters(), {"PORTD", "PORTE", "SSPBUF", "SSPCON", "CCPR2L", "CCPR2H", "CCP2CON",
                                          "TRISD", "TRISE", "SSPCON2", "SSPADD", "SSPSTAT"});
    case RegisterFamily::F871:
        return Without(F87xRegisters(),
                       {"SSPBUF", "SSPCON", "CCPR2L", "CCPR2H", "CCP2CON", "SSPCON2", "SSPADD", "SSPSTAT"});
    case RegisterFamily::F872:
        return Without(F87xRegisters(), {"PORTD", "PORTE", "RCSTA", "TXREG", "RCREG", "CCPR2L", "CCPR2H",
                                          "CCP2CON", "TRISD", "TRISE", "TXSTA", "SPBRG"});
    case RegisterFamily::F7x: return F7xRegisters();
    case RegisterFamily::F62x: return F62xRegisters();
    case RegisterFamily::F84: return F84Registers();
    case RegisterFamily::F83: {
        std::vector<RegisterDef> list = F84Registers();
        for (RegisterDef& r : list)
            if (r.Name == "OPTION_REG") r.Name = "OPTION";
        return list;
    }
    }
    return {};
}

bool IsTwoBankDevice(const DeviceInfo& device) { return device.RamBanks == 2; }

// The banks in which a register answers, as decimal digits, highest first.
int BankCode(const RegisterDef& r, bool twoBanks) {
    const std::string& n = r.Name;
    if (n == "INDF" || n == "PCL" || n == "STATUS" || n == "FSR" || n == "PCLATH" || n == "INTCON")
        return twoBanks ? 10 : 3210;
    if (n == "TMR0" || n == "PORTB") return twoBanks ? 0 : 20;
    if (n == "OPTION_REG" || n == "OPTION" || n == "TRISB") return twoBanks ? 1 : 31;
    return r.Address / 128;
}

struct BitDef {
    const char* BitName;
    int BitNo;
    const char* Register;
};

// The bit names shared by every device, in table order (entries 1 to 180).
const std::vector<BitDef>& BaseBitNames() {
    static const std::vector<BitDef> list = [] {
        struct Group {
            const char* reg;
            std::vector<std::pair<const char*, int>> bits;
        };
        const std::vector<Group> groups = {
            {"STATUS", {{"IRP", 7}, {"RP1", 6}, {"RP0", 5}, {"NOT_TO", 4}, {"NOT_PD", 3}, {"Z", 2}, {"DC", 1}, {"C", 0}}},
            {"INTCON", {{"GIE", 7}, {"PEIE", 6}, {"T0IE", 5}, {"INTE", 4}, {"RBIE", 3}, {"T0IF", 2}, {"INTF", 1}, {"RBIF", 0}}},
            {"PIR1", {{"PSPIF", 7}, {"ADIF", 6}, {"RCIF", 5}, {"TXIF", 4}, {"SSPIF", 3}, {"CCP1IF", 2}, {"TMR2IF", 1}, {"TMR1IF", 0}}},
            {"PIR2", {{"EEIF", 4}, {"BCLIF", 3}, {"CCP2IF", 0}}},
            {"T1CON", {{"T1CKPS1", 5}, {"T1CKPS0", 4}, {"T1OSCEN", 3}, {"NOT_T1SYNC", 2}, {"TMR1CS", 1}, {"TMR1ON", 0}}},
            {"T2CON", {{"TOUTPS3", 6}, {"TOUTPS2", 5}, {"TOUTPS1", 4}, {"TOUTPS0", 3}, {"TMR2ON", 2}, {"T2CKPS1", 1}, {"T2CKPS0", 0}}},
            {"SSPCON", {{"WCOL", 7}, {"SSPOV", 6}, {"SSPEN", 5}, {"CKP", 4}, {"SSPM3", 3}, {"SSPM2", 2}, {"SSPM1", 1}, {"SSPM0", 0}}},
            {"CCP1CON", {{"CCP1X", 5}, {"CCP1Y", 4}, {"CCP1M3", 3}, {"CCP1M2", 2}, {"CCP1M1", 1}, {"CCP1M0", 0}}},
            {"RCSTA", {{"SPEN", 7}, {"RX9", 6}, {"SREN", 5}, {"CREN", 4}, {"ADDEN", 3}, {"FERR", 2}, {"OERR", 1}, {"RX9D", 0}}},
            {"CCP2CON", {{"CCP2X", 5}, {"CCP2Y", 4}, {"CCP2M3", 3}, {"CCP2M2", 2}, {"CCP2M1", 1}, {"CCP2M0", 0}}},
            {"ADCON0", {{"ADCS1", 7}, {"ADCS0", 6}, {"CHS2", 5}, {"CHS1", 4}, {"CHS0", 3}, {"GO", 2}, {"ADON", 0}}},
            {"OPTION_REG", {{"NOT_RBPU", 7}, {"INTEDG", 6}, {"T0CS", 5}, {"T0SE", 4}, {"PSA", 3}, {"PS2", 2}, {"PS1", 1}, {"PS0", 0}}},
            {"TRISE", {{"IBF", 7}, {"OBF", 6}, {"IBOV", 5}, {"PSPMODE", 4}, {"TRISE2", 2}, {"TRISE1", 1}, {"TRISE0", 0}}},
            {"PIE1", {{"PSPIE", 7}, {"ADIE", 6}, {"RCIE", 5}, {"TXIE", 4}, {"SSPIE", 3}, {"CCP1IE", 2}, {"TMR2IE", 1}, {"TMR1IE", 0}}},
            {"PIE2", {{"---", 7}, {"---", 6}, {"---", 5}, {"EEIE", 4}, {"BCLIE", 3}, {"---", 2}, {"---", 1}, {"CCP2IE", 0}}},
            {"PCON", {{"---", 7}, {"---", 6}, {"---", 5}, {"---", 4}, {"---", 3}, {"---", 2}, {"POR", 1}, {"NOT_BOR", 0}}},
            {"SSPCON2", {{"GCEN", 7}, {"ACKSTAT", 6}, {"ACKDT", 5}, {"ACKEN", 4}, {"RCEN", 3}, {"PEN", 2}, {"RSEN", 1}, {"SEN", 0}}},
            {"SSPSTAT", {{"SMP", 7}, {"CKE", 6}, {"D_A", 5}, {"P", 4}, {"S", 3}, {"R_W", 2}, {"UA", 1}, {"BF", 0}}},
            {"TXSTA", {{"CSRC", 7}, {"TX9", 6}, {"TXEN", 5}, {"SYNC", 4}, {"BRGH", 2}, {"TRMT", 1}, {"TX9D", 0}}},
            {"ADCON1", {{"ADFM", 7}, {"PCFG3", 3}, {"PCFG2", 2}, {"PCFG1", 1}, {"PCFG0", 0}}},
            {"EECON1", {{"EEPGD", 7}, {"WRERR", 3}, {"WREN", 2}, {"WR", 1}, {"RD", 0}}},
            {"PMCON1", {{"RD", 0}}},
            {"CMCON", {{"C2OUT", 7}, {"C1OUT", 6}, {"C2INV", 5}, {"C1INV", 4}, {"CIS", 3}, {"CM2", 2}, {"CM1", 1}, {"CM0", 0}}},
            {"VRCON", {{"VREN", 7}, {"VROE", 6}, {"VRR", 5}, {"---", 4}, {"VR3", 3}, {"VR2", 2}, {"VR1", 1}, {"VR0", 0}}},
            {"TMR0", {{"---", 7}, {"---", 6}, {"---", 5}, {"---", 4}, {"---", 3}, {"---", 2}, {"---", 1}, {"---", 0}}},
            {"TRISA", {{"---", 7}, {"---", 6}, {"---", 5}, {"---", 4}, {"---", 3}, {"---", 2}, {"---", 1}, {"---", 0}}},
        };
        std::vector<BitDef> all;
        for (const Group& g : groups)
            for (const auto& [name, no] : g.bits) all.push_back({name, no, g.reg});
        return all;
    }();
    return list;
}

// Device-dependent bit entries: entry number (1-based) and its value.
struct BitOverride {
    int Entry;
    BitDef Value;
};

const std::vector<BitOverride>& F84BitOverrides() {
    static const std::vector<BitOverride> list = {{10, {"EEIE", 6, "INTCON"}}};
    return list;
}

const std::vector<BitOverride>& F62xBitOverrides() {
    static const std::vector<BitOverride> list = {
        {17, {"EEIF", 7, "PIR1"}},        {18, {"CMIF", 6, "PIR1"}},       {21, {"---", 3, "PIR1"}},
        {91, {"EEIE", 7, "PIE1"}},        {92, {"CMIE", 6, "PIE1"}},       {95, {"---", 3, "PIE1"}},
        {111, {"OSCF", 3, "PCON"}},
        {165, {"NOT_RBPU", 7, "OPTION"}}, {166, {"INTEDG", 6, "OPTION"}},  {167, {"T0CS", 5, "OPTION"}},
        {168, {"T0SE", 4, "OPTION"}},     {169, {"PSA", 3, "OPTION"}},     {170, {"PS2", 2, "OPTION"}},
        {171, {"PS1", 1, "OPTION"}},      {172, {"PS0", 0, "OPTION"}},
        {173, {"TRISA7", 7, "TRISA"}},    {174, {"TRISA6", 6, "TRISA"}},   {175, {"---", 5, "TRISA"}},
        {176, {"TRISA4", 4, "TRISA"}},    {177, {"TRISA3", 3, "TRISA"}},   {178, {"TRISA2", 2, "TRISA"}},
        {179, {"TRISA1", 1, "TRISA"}},    {180, {"TRISA0", 0, "TRISA"}},
    };
    return list;
}

}  // namespace

std::vector<DeviceRegister> DeviceRegisters(const std::string& picType) {
    const DeviceInfo* device = FindDevice(picType);
    if (device == nullptr) return {};
    const bool twoBanks = IsTwoBankDevice(*device);
    std::vector<DeviceRegister> out;
    for (const RegisterDef& r : RegisterDefs(*device)) out.push_back({r.Name, r.Address, BankCode(r, twoBanks)});
    return out;
}

std::string OptionRegisterName(const std::string& picType) {
    const RegisterFamily family = DeviceOrDefault(picType).Registers;
    return (family == RegisterFamily::F62x || family == RegisterFamily::F83) ? "OPTION" : "OPTION_REG";
}

void LoadRegisterTable(Workspace& ws) {
    const std::vector<DeviceRegister> regs = DeviceRegisters(ws.PicType);
    ws.RegisterCount = static_cast<int>(regs.size());
    for (size_t i = 0; i < regs.size(); ++i) {
        RegisterEntry& e = ws.RegisterTable[i + 1];
        e.Name = regs[i].Name;
        e.Address = regs[i].Address;
        e.BankCode = regs[i].BankCode;
    }
}

void LoadBitNameTable(Workspace& ws) {
    const std::vector<BitDef>& base = BaseBitNames();
    ws.BitNameCount = kBitNameCount;
    for (int i = 1; i <= kBitNameCount; ++i) {
        const BitDef& b = base[static_cast<size_t>(i - 1)];
        ws.BitNameTable[i] = {b.BitName, b.BitNo, b.Register};
    }
    const DeviceInfo* device = FindDevice(ws.PicType);
    if (device == nullptr) return;
    const std::vector<BitOverride>* overrides = nullptr;
    if (IsTwoBankDevice(*device)) overrides = &F84BitOverrides();
    else if (device->Registers == RegisterFamily::F62x) overrides = &F62xBitOverrides();
    if (overrides == nullptr) return;
    for (const BitOverride& o : *overrides) ws.BitNameTable[o.Entry] = {o.Value.BitName, o.Value.BitNo, o.Value.Register};
}

void LoadDeviceTables(Workspace& ws) {
    LoadRegisterTable(ws);
    LoadBitNameTable(ws);
}

}  // namespace trell
