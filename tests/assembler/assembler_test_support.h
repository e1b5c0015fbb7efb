#pragma once
// Device tables and small drivers for the assembler tests.
#include <string>
#include <vector>

#include "assembler/assembler.h"
#include "core/workspace.h"

namespace trell::testing {

// The 16F877's registers (every bank copy) and the bit names the tests use.
inline void Fill16F877Tables(Workspace& ws) {
    struct R {
        const char* name;
        int address;
        int bankCode;
    };
    static const R regs[] = {
        {"INDF", 0x00, 3210},    {"TMR0", 0x01, 20},      {"PCL", 0x02, 3210},     {"STATUS", 0x03, 3210},
        {"FSR", 0x04, 3210},     {"PORTA", 0x05, 0},      {"PORTB", 0x06, 20},     {"PORTC", 0x07, 0},
        {"PORTD", 0x08, 0},      {"PORTE", 0x09, 0},      {"PCLATH", 0x0A, 3210},  {"INTCON", 0x0B, 3210},
        {"PIR1", 0x0C, 0},       {"PIR2", 0x0D, 0},       {"TMR1L", 0x0E, 0},      {"TMR1H", 0x0F, 0},
        {"T1CON", 0x10, 0},      {"TMR2", 0x11, 0},       {"T2CON", 0x12, 0},      {"SSPBUF", 0x13, 0},
        {"SSPCON", 0x14, 0},     {"CCPR1L", 0x15, 0},     {"CCPR1H", 0x16, 0},     {"CCP1CON", 0x17, 0},
        {"RCSTA", 0x18, 0},      {"TXREG", 0x19, 0},      {"RCREG", 0x1A, 0},      {"CCPR2L", 0x1B, 0},
        {"CCPR2H", 0x1C, 0},     {"CCP2CON", 0x1D, 0},    {"ADRESH", 0x1E, 0},     {"ADCON0", 0x1F, 0},
        {"INDF", 0x80, 3210},    {"OPTION_REG", 0x81, 31}, {"PCL", 0x82, 3210},    {"STATUS", 0x83, 3210},
        {"FSR", 0x84, 3210},     {"TRISA", 0x85, 1},      {"TRISB", 0x86, 31},     {"TRISC", 0x87, 1},
        {"TRISD", 0x88, 1},      {"TRISE", 0x89, 1},      {"PCLATH", 0x8A, 3210},  {"INTCON", 0x8B, 3210},
        {"PIE1", 0x8C, 1},       {"PIE2", 0x8D, 1},       {"PCON", 0x8E, 1},       {"SSPCON2", 0x91, 1},
        {"PR2", 0x92, 1},        {"SSPADD", 0x93, 1},     {"SSPSTAT", 0x94, 1},    {"TXSTA", 0x98, 1},
        {"SPBRG", 0x99, 1},      {"ADRESL", 0x9E, 1},     {"ADCON1", 0x9F, 1},     {"INDF", 0x100, 3210},
        {"TMR0", 0x101, 20},     {"PCL", 0x102, 3210},    {"STATUS", 0x103, 3210}, {"FSR", 0x104, 3210},
        {"PORTB", 0x106, 20},    {"PCLATH", 0x10A, 3210}, {"INTCON", 0x10B, 3210}, {"EEDATA", 0x10C, 2},
        {"EEADR", 0x10D, 2},     {"EEDATH", 0x10E, 2},    {"EEADRH", 0x10F, 2},    {"INDF", 0x180, 3210},
        {"OPTION_REG", 0x181, 31}, {"PCL", 0x182, 3210},  {"STATUS", 0x183, 3210}, {"FSR", 0x184, 3210},
        {"TRISB", 0x186, 31},    {"PCLATH", 0x18A, 3210}, {"INTCON", 0x18B, 3210}, {"EECON1", 0x18C, 3},
        {"EECON2", 0x18D, 3},
    };
    ws.RegisterCount = 0;
    for (const R& r : regs) {
        ++ws.RegisterCount;
        ws.RegisterTable[ws.RegisterCount] = RegisterEntry{r.name, r.address, r.bankCode};
    }
    struct B {
        const char* name;
        int bit;
        const char* reg;
    };
    static const B bits[] = {
        {"C", 0, "STATUS"},      {"DC", 1, "STATUS"},     {"Z", 2, "STATUS"},     {"NOT_PD", 3, "STATUS"},
        {"NOT_TO", 4, "STATUS"}, {"RP0", 5, "STATUS"},    {"RP1", 6, "STATUS"},   {"IRP", 7, "STATUS"},
        {"RBIF", 0, "INTCON"},   {"INTF", 1, "INTCON"},   {"T0IF", 2, "INTCON"},  {"RBIE", 3, "INTCON"},
        {"INTE", 4, "INTCON"},   {"T0IE", 5, "INTCON"},   {"PEIE", 6, "INTCON"},  {"GIE", 7, "INTCON"},
        {"TMR1IF", 0, "PIR1"},   {"TMR2IF", 1, "PIR1"},   {"CCP1IF", 2, "PIR1"},  {"TXIF", 4, "PIR1"},
        {"RCIF", 5, "PIR1"},     {"ADIF", 6, "PIR1"},     {"TMR1ON", 0, "T1CON"}, {"RD", 0, "EECON1"},
        {"WR", 1, "EECON1"},     {"WREN", 2, "EECON1"},   {"EEPGD", 7, "EECON1"}, {"PSA", 3, "OPTION_REG"},
        {"T0CS", 5, "OPTION_REG"}, {"GO", 2, "ADCON0"},   {"ADON", 0, "ADCON0"},
    };
    ws.BitNameCount = 0;
    for (const B& b : bits) {
        ++ws.BitNameCount;
        ws.BitNameTable[ws.BitNameCount] = BitNameEntry{b.name, b.bit, b.reg};
    }
}

// A device of the 16F877's program memory (8192 words, four pages).
inline void Select16F877(Workspace& ws) {
    ws.PicType = "16F877";
    ws.ProgramWords = 8192;
    ws.LastCodeAddress = 8191;
    ws.CodePages = 4;
    Fill16F877Tables(ws);
}

// Puts the rows into HeaderLines behind the three directive rows, with an empty listing.
inline void SetSource(Workspace& ws, const std::vector<std::string>& rows) {
    ws.HeaderLines.assign(1, std::string());
    ws.HeaderLines.push_back("LIST p= 16F877");
    ws.HeaderLines.push_back("INCLUDE \"p16F877.inc\"");
    ws.HeaderLines.push_back("RADIX DEC");
    for (const auto& r : rows) ws.HeaderLines.push_back(r);
    ws.HeaderLineCount = static_cast<int>(ws.HeaderLines.size()) - 1;
    ws.AsmRowCount = 0;
    ws.LibraryFileCount = 0;
}

// Assembles the rows on a fresh copy of the 16F877 tables.
inline void AssembleRows(Workspace& ws, const std::vector<std::string>& rows, const std::string& folder = ".") {
    SetSource(ws, rows);
    AssemblerHooks hooks;
    hooks.loadDeviceTables = [](Workspace& w) { Fill16F877Tables(w); };
    hooks.runtimeFolder = folder;
    RunAssemblerPasses(ws, hooks);
}

inline std::vector<std::string> AsmErrors(const Workspace& ws) {
    return {ws.AsmErrorLines.begin() + 1, ws.AsmErrorLines.begin() + 1 + ws.AsmErrorCount};
}

}  // namespace trell::testing
