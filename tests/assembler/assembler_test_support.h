/*
 * Supplies a fixed 16F877 and a way to assemble plain text rows on it. An AsmRun owns the header,
 * listing and routine names as strings; source() fills the header and empties the other two, and
 * assemble() points the input's views at those strings, runs the assembler and keeps the result.
 * The register and bit tables are built once and shared by the runs. A test that needs another
 * device or a routine reader changes the run's input before it assembles.
 */
#pragma once
// Device tables and small drivers for the assembler tests, which run the
// assembler on rows, without a workspace.
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assembler.h"

namespace trell::testing {

// The 16F877's registers (every bank copy).
inline const std::vector<RegisterEntry>& Registers16F877() {
    struct R {
        const char* name;
        int address;
        // The digits name the banks that hold the register: 3210 is banks 3, 2, 1 and 0, while 20
        // is banks 2 and 0, as TMR0 at 0x01 and 0x101 shows.
        int bankCode;
    };
    // Addresses are bank * 0x80 plus the offset in the bank. A test of the source preparation
    // reads TRISA by its index, so the order of the rows matters.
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
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<RegisterEntry> table = [] {
        std::vector<RegisterEntry> t;
        for (const R& r : regs) t.push_back(RegisterEntry{r.name, r.address, r.bankCode});
        return t;
    }();
    return table;
}

// The bit names the tests use.
inline const std::vector<BitNameEntry>& BitNames16F877() {
    struct B {
        const char* name;
        int bit;
        // Name of the register the bit belongs to, spelled as in the register table.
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
    static const std::vector<BitNameEntry> table = [] {
        std::vector<BitNameEntry> t;
        for (const B& b : bits) t.push_back(BitNameEntry{b.name, b.bit, b.reg});
        return t;
    }();
    return table;
}

inline std::vector<std::string_view> Views(const std::vector<std::string>& rows) {
    // The views point into the strings of rows, which must outlive them and stay unchanged while
    // they are in use.
    return {rows.begin(), rows.end()};
}

// One run of the assembler on owned rows: the header behind its three
// directive rows, the listing and the routine list, on a device of the
// 16F877's tables and program memory (8192 words, four pages).
struct AsmRun {
    std::vector<std::string> header, listing, libraryFiles;
    // The three sizes have to agree: 4 pages * 2048 words = 8192, whose last address is 8191.
    AssemblyInput in = [] {
        AssemblyInput i;
        i.registers = Registers16F877();
        i.bitNames = BitNames16F877();
        i.programWords = 8192;
        i.lastCodeAddress = 8191;
        i.codePages = 4;
        return i;
    }();
    AssemblyResult result;

    // Sets the header to the directive rows and `rows`, with an empty listing.
    void source(const std::vector<std::string>& rows) {
        // Callers that need a listing or routine names set them after this call, as both are
        // cleared below.
        header = {"LIST p= 16F877", "INCLUDE \"p16F877.inc\"", "RADIX DEC"};
        header.insert(header.end(), rows.begin(), rows.end());
        listing.clear();
        libraryFiles.clear();
    }
    const AssemblyResult& assemble() {
        // The views are taken afresh for each run, because a change to a row list since the last
        // run may have moved its strings. The returned reference shows the next outcome once
        // assemble() is called again.
        in.header = Views(header);
        in.listing = Views(listing);
        in.libraryFiles = Views(libraryFiles);
        result = Assemble(in);
        return result;
    }
};

// Assembles the rows behind the three directive rows on the 16F877.
inline AssemblyResult AssembleRows(const std::vector<std::string>& rows) {
    AsmRun run;
    run.source(rows);
    // Returned by value, since run ends with this function.
    return run.assemble();
}

}  // namespace trell::testing
