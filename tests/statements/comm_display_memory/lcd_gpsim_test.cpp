// A program with LCD_Config, the control statements and Print, compiled for
// a board, assembled with the LCD routines and run in gpsim. The writes to
// the control port (A) and the data port (B) are logged and decoded
// afterwards as an HD44780 would see them on E's falling edges; the
// controller's busy flag reads 0 through a pull-down on D7.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/new_program.h"
#include "core/ui.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"

using namespace trell;
using namespace trell::testing;

namespace {

// What the controller received, in order.
struct LcdEvent {
    bool data = false;      // RS = 1
    int byte = 0;
    unsigned long rise = 0; // cycles of E's rising and falling edge
    unsigned long fall = 0;
};

struct BusLog {
    std::vector<LcdEvent> writes;      // E falling with R/W = 0
    std::vector<unsigned long> reads;  // E high times of the busy-flag reads
    bool dataWhileReading = false;     // the PIC drove port B while R/W = 1 and E high
};

// Reads gpsim's log of writes to PORTA (RS bit 0, R/W bit 1, E bit 2),
// PORTB (the bus) and their TRIS registers: a pin set as an input drives
// nothing, so the controller sees it low.
BusLog Decode(const std::vector<GpsimWrite>& writes) {
    constexpr int kPortA = 0x05, kPortB = 0x06, kTrisA = 0x85, kTrisB = 0x86;
    BusLog out;
    unsigned long rise = 0;
    int porta = 0, portb = 0, trisa = 0xFF, trisb = 0xFF;
    bool eBefore = false;
    for (const GpsimWrite& w : writes) {
        const unsigned long cycle = w.cycle;
        if (w.address == kPortB) portb = w.value;
        else if (w.address == kTrisB) trisb = w.value;
        else if (w.address == kPortA) porta = w.value;
        else if (w.address == kTrisA) trisa = w.value;
        if (w.address != kPortA && w.address != kTrisA) continue;
        const int pins = porta & ~trisa;
        const bool eNow = pins & 4;
        if (!eBefore && eNow) rise = cycle;
        if (eBefore && !eNow) {
            if (pins & 2) out.reads.push_back(cycle - rise);
            else out.writes.push_back({(pins & 1) != 0, portb & ~trisb & 0xFF, rise, cycle});
        }
        eBefore = eNow;
    }
    return out;
}

// An HD44780 in 8-bit mode, two lines: the display RAM and the address counter.
struct Hd44780 {
    std::map<int, char> ram;
    int address = 0;
    bool increment = true;
    std::string shown;  // every character written, in order
    void apply(const LcdEvent& e) {
        if (e.data) {
            ram[address] = static_cast<char>(e.byte);
            shown += static_cast<char>(e.byte);
            address = increment ? address + 1 : address - 1;
            if (address == 0x28) address = 0x40;
            if (address == 0x68) address = 0x00;
            return;
        }
        if (e.byte & 0x80) address = e.byte & 0x7F;
        else if (e.byte == 1) ram.clear(), address = 0, increment = true;
        else if ((e.byte & 0xFE) == 2) address = 0;
        else if ((e.byte & 0xFC) == 4) increment = (e.byte & 2) != 0;
    }
    std::string line(int base, int n) const {
        std::string s;
        for (int k = 0; k < n; ++k) {
            const auto it = ram.find(base + k);
            s += it == ram.end() ? ' ' : it->second;
        }
        return s;
    }
};

struct RealCase {
    double value;
    int bytes[4];
    int left, right;
    const char* shown;
};

// Bytes as the float format truncates them; what each prints, worked by hand
// from var_real_out's contract.
const std::vector<RealCase> kReals = {
    {3.14, {128, 72, 245, 194}, 3, 2, "003.14"},   {-0.5, {126, 128, 0, 0}, 0, 1, "-0.5"},
    {1234.5678, {137, 26, 82, 43}, 0, 3, "1234.568"}, {0, {0, 0, 0, 0}, 1, 2, "0.00"},
    {1e6, {146, 116, 36, 0}, 0, 0, "#"},           {2.5, {128, 32, 0, 0}, 1, 0, "3"},
    {0.1, {123, 76, 204, 204}, 0, 3, "0.100"},     {65535, {142, 127, 255, 0}, 5, 0, "65535"},
    {-0.4, {125, 204, 204, 204}, 7, 1, "-0000000.4"}, {9.999, {130, 31, 251, 231}, 1, 2, "10.00"},
    {-32768, {142, 128, 0, 0}, 0, 0, "-32768"},    {0.0078125, {120, 0, 0, 0}, 2, 7, "00.0078125"},
};

struct Device {
    const char* pic;
    std::vector<std::string> digitalPortA;  // rows that make RA0 to RA2 digital
    std::vector<std::pair<int, int>> ram;   // general-purpose RAM ranges
};

// Replays the program, compiles it for the board and runs it in gpsim up to
// its label DONE, the controller's busy flag reading 0 through a pull-down on
// D7. Every general-purpose byte holds a pattern first, so a store into a
// wrong bank shows: only the program's own bytes may change. `registers`
// takes the register file as it stands at DONE.
void RunOnTheLcd(Workspace& ws, const Device& device, const std::vector<std::string>& lines, BusLog& bus,
                 std::map<int, int>* registers = nullptr) {
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, lines), "");
    ws.BatchMode = false;
    ASSERT_EQ(ws.BatchErrorCount, 0) << ws.BatchErrorLines[1];
    ws.BoardName = "Dovrin-1";
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << faults.front();

    ScratchDir dir("lcd_gpsim");
    WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
    GpsimSession session;
    session.dir = dir.path();
    session.processor = SimulatorProcessor(ws);
    session.setup =
        "module library libgpsim_modules.so\nmodule load pulldown D7\nnode n7\nattach n7 D7.pin portb7\n";
    std::vector<int> ram;
    for (const auto& [first, last] : device.ram)
        for (int a = first; a <= last; ++a) ram.push_back(a);
    session.fill(ram, 0x5A);
    session.logWrites = {0x05, 0x06, 0x85, 0x86};
    session.endAddress = LabelAddress(ws, "DONE");
    session.cycleLimit = 4000000;
    const GpsimRun run = session.run();
    ASSERT_TRUE(run.reachedEnd) << run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0);

    std::set<int> own;
    for (int i = 1; i <= ws.EquCount; ++i) own.insert(static_cast<int>(std::stoul(ws.EquList[i].Address, nullptr, 16)));
    EXPECT_EQ(run.patternChanges(own), "");
    EXPECT_EQ(run.reg(0x86), 0x00);  // TRISB: the bus is an output again
    EXPECT_EQ(run.reg(0x85) & 7, 0);   // TRISA: RS, R/W and E outputs

    bus = Decode(run.writes);
    if (registers) *registers = run.registers;
}

const Device k16F877{"16F877", {"#movlw 6", "#movwf ADCON1"}, {{0x20, 0x6F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}};
const Device k16F628{"16F628", {"#movlw 7", "#movwf CMCON"}, {{0x20, 0x6F}, {0xA0, 0xEF}, {0x120, 0x14F}}};
const Device k16F84{"16F84", {}, {{0x0C, 0x4F}}};

// The device's highest clock: the 16F84 runs at up to 10 MHz.
std::string ClockLine(const Device& device) {
    return std::string(device.pic) == "16F84" ? "FREQ 10" : "FREQ 20";
}

class LcdOnThePic : public ::testing::TestWithParam<Device> {};

INSTANTIATE_TEST_SUITE_P(
    Devices, LcdOnThePic, ::testing::Values(k16F877, k16F628, k16F84),
    [](const ::testing::TestParamInfo<Device>& info) { return std::string("PIC") + info.param.pic; });

TEST_P(LcdOnThePic, InitialisationAndPrintsReachTheController) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const Device& device = GetParam();
    std::vector<std::string> lines = {std::string("PIC ") + device.pic, ClockLine(device), "OSCILLATOR CRYSTAL", "BYTE Small",
                                      "SBYTE Neg",  "WORD Count", "SWORD Minus", "REAL Temp"};
    // Port A digital, so E's pin changes keep RS and R/W.
    lines.insert(lines.end(), device.digitalPortA.begin(), device.digitalPortA.end());
    lines.insert(lines.end(), {"LCD_Config 1, 1, 1, 0, 1, 1, 0, A, 0, A, 1, A, 2, B",
                                      "Print \"Hi\"", "Small = 205", "Print Small", "Neg = -7", "Print Neg",
                                      "Count = 60000", "Print Count, 3, 1", "Minus = -1234", "Print Minus", "Small = 0", "Print Small", "Neg = -128", "Print Neg",
                                      "Count = 0", "Print Count", "Minus = 32767", "Print Minus",
                                      "Print CHR(65)", "LCD_Home", "Print CHR(Small)", "LCD_Mode 0, 0",
                                      "LCD_Control 1, 0, 0", "LCD_Shift 1, 1", "LCD_Clear"});
    for (const RealCase& r : kReals) {
        for (int k = 0; k < 4; ++k) lines.push_back("Temp" + std::to_string(k + 1) + " = " + std::to_string(r.bytes[k]));
        lines.push_back("Print Temp, " + std::to_string(r.left) + ", " + std::to_string(r.right));
        lines.push_back("Print \"|\"");
    }
    lines.insert(lines.end(), {"Done:", "GOTO Done"});

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    BusLog bus;
    RunOnTheLcd(ws, device, lines, bus);
    if (HasFatalFailure()) return;
    ASSERT_GE(bus.writes.size(), 7u);

    // Start-up: three 48s without a busy check, at least 15 ms, 4.1 ms and
    // 100 us apart at 20 MHz (5 cycles a microsecond), then the function set
    // (two lines: 56), display on with cursor and blink, clear, entry mode.
    const std::vector<int> start = {48, 48, 48, 56, 15, 1, 6};
    for (size_t k = 0; k < start.size(); ++k) {
        EXPECT_FALSE(bus.writes[k].data) << k;
        EXPECT_EQ(bus.writes[k].byte, start[k]) << k;
    }
    EXPECT_GE(bus.writes[0].fall, 75000u);
    EXPECT_GE(bus.writes[1].fall - bus.writes[0].fall, 20500u);
    EXPECT_GE(bus.writes[2].fall - bus.writes[1].fall, 500u);
    // The busy flag is read before every later byte.
    EXPECT_GE(bus.reads.size(), bus.writes.size() - 3);

    // E stays high at least 450 ns (3 cycles of 200 ns) on every pulse.
    for (const LcdEvent& e : bus.writes) EXPECT_GE(e.fall - e.rise, 3u) << e.byte;
    for (unsigned long high : bus.reads) EXPECT_GE(high, 3u);

    Hd44780 lcd;
    std::vector<int> instructions;
    for (size_t k = 0; k < bus.writes.size(); ++k) {
        if (!bus.writes[k].data && k >= start.size()) instructions.push_back(bus.writes[k].byte);
        lcd.apply(bus.writes[k]);
    }
    std::string reals;
    for (const RealCase& c : kReals) reals += std::string(c.shown) + "|";
    EXPECT_EQ(lcd.shown, "Hi205-760000-12340-128032767A" + std::string(1, 0) + reals);
    // Print At column 3, line 1; LCD_Home; LCD_Mode 0, 0; LCD_Control 1, 0,
    // 0; LCD_Shift 1, 1; LCD_Clear.
    EXPECT_EQ(instructions, (std::vector<int>{128 + 64 + 3, 2, 4, 12, 28, 1}));
}

// A program that prints REALs and no integer: var_real_out prints the
// whole part through var_word_out, which must be there although no Print
// names it.
TEST_P(LcdOnThePic, RealsPrintedAlone) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const Device& device = GetParam();
    std::vector<std::string> lines = {std::string("PIC ") + device.pic, ClockLine(device), "OSCILLATOR CRYSTAL", "REAL Temp",
                                      "REAL Other"};
    lines.insert(lines.end(), device.digitalPortA.begin(), device.digitalPortA.end());
    lines.push_back("LCD_Config 1, 1, 1, 0, 1, 1, 0, A, 0, A, 1, A, 2, B");
    const RealCase& first = kReals[0];   // 3.14 with 3 and 2 digits
    const RealCase& second = kReals[1];  // -0.5 with 0 and 1 digits
    for (int k = 0; k < 4; ++k) lines.push_back("Temp" + std::to_string(k + 1) + " = " + std::to_string(first.bytes[k]));
    for (int k = 0; k < 4; ++k) lines.push_back("Other" + std::to_string(k + 1) + " = " + std::to_string(second.bytes[k]));
    lines.insert(lines.end(), {"Print Temp, " + std::to_string(first.left) + ", " + std::to_string(first.right),
                               "Print Other, " + std::to_string(second.left) + ", " + std::to_string(second.right),
                               "Done:", "GOTO Done"});

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    BusLog bus;
    RunOnTheLcd(ws, device, lines, bus);
    if (HasFatalFailure()) return;
    Hd44780 lcd;
    for (const LcdEvent& e : bus.writes) lcd.apply(e);
    EXPECT_EQ(lcd.shown, std::string(first.shown) + second.shown);
    EXPECT_EQ(lcd.line(0, 10), "003.14-0.5");
}

}  // namespace

namespace {

// Each LCD and number-output file, assembled into a program, takes the words
// the memory map counts for it.
TEST(LcdLibrarySize, EachFileTakesTheWordsTheMemoryMapCounts) {
    struct File {
        const char* label;
        int words, pageselRows;
    };
    const std::vector<File> files = {{"LCD_SETUP", 25, 2},      {"LCD_WRITE", 7, 1},      {"LCD_PRINTAT", 11, 1},
                                     {"CHAR_OUT", 9, 1},        {"CHECK_BUSY_FLAG", 22, 1}, {"VAR_BYTE_OUT", 5, 1},
                                     {"VAR_SBYTE_OUT", 12, 3},  {"VAR_WORD_OUT", 44, 13},  {"VAR_SWORD_OUT", 14, 3},
                                     {"VAR_REAL_OUT", 172, 38}, {"VAR_COMMON_OUT", 105, 10}};
    for (const std::string device : {"16F84", "16F877"}) {
        SCOPED_TRACE(device);
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        ASSERT_EQ(ReplayProjectText(ws, {"PIC " + device, "BYTE B", "SBYTE SB", "WORD W1", "SWORD SW", "REAL R",
                                         "LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B", "Print B, 1, 1",
                                         "Print SB", "Print W1", "Print SW", "Print R, 2, 2"}),
                  "");
        ws.BatchMode = false;
        ws.BoardName = "Dovrin-1";
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << faults.front();
        const bool multiPage = ws.CodePages > 1;
        const std::map<uint32_t, uint16_t> words = AssembledWords(ws);
        for (size_t k = 0; k < files.size(); ++k) {
            SCOPED_TRACE(files[k].label);
            const int begin = LabelAddress(ws, files[k].label);
            const int end = k + 1 < files.size() ? LabelAddress(ws, files[k + 1].label) : LabelAddress(ws, "Program_Start");
            ASSERT_GE(begin, 0);
            int assembled = 0;
            for (int a = begin; a < end; ++a) assembled += int(words.count(uint32_t(a)));
            const int want = files[k].words + (multiPage ? 2 * files[k].pageselRows : 0);
            EXPECT_EQ(end - begin, want);
            EXPECT_EQ(assembled, want);
        }
    }
}

// The data sheets' way of writing a bank-1 register in inline assembly with
// the bank handler on: the program selects bank 1 and bank 0 again itself,
// and LCD_Config after it must still select bank 1 for TRISB and TRISA.
struct OwnBankRows {
    Device device;
    std::vector<std::string> lines;  // up to LCD_Config
    int address, value;              // the bank-1 register they write
};

class OwnBankRowsOnThePic : public ::testing::TestWithParam<OwnBankRows> {};

INSTANTIATE_TEST_SUITE_P(
    Devices, OwnBankRowsOnThePic,
    ::testing::Values(OwnBankRows{k16F877,
                                  {"     #MOVLW 6", "     #BSF STATUS,RP0", "     #MOVWF ADCON1", "     #BCF STATUS,RP0"},
                                  0x9F, 6},
                      // The 62x and the 16F84 name their option register differently.
                      OwnBankRows{k16F628,
                                  {"#movlw 7", "#movwf CMCON", "#MOVLW 135", "#BSF STATUS,RP0", "#MOVWF OPTION",
                                   "#BCF STATUS,RP0"},
                                  0x81, 135},
                      OwnBankRows{k16F84, {"#MOVLW 135", "#bsf  status, rp0", "#MOVWF OPTION_REG", "#BCF STATUS,5"},
                                  0x81, 135}),
    [](const ::testing::TestParamInfo<OwnBankRows>& info) { return std::string("PIC") + info.param.device.pic; });

TEST_P(OwnBankRowsOnThePic, LcdConfigAfterThemReachesTheController) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const OwnBankRows& c = GetParam();
    std::vector<std::string> lines = {std::string("PIC ") + c.device.pic, ClockLine(c.device), "OSCILLATOR CRYSTAL"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    lines.insert(lines.end(),
                 {"     LCD_Config 1, 0, 0, 0, 1, 1, 0, A, 0, A, 1, A, 2, B", "Print \"Hi\"", "Done:", "GOTO Done"});

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    BusLog bus;
    std::map<int, int> registers;
    RunOnTheLcd(ws, c.device, lines, bus, &registers);  // TRISB and TRISA among its checks
    if (HasFatalFailure()) return;
    EXPECT_EQ(registers[c.address], c.value);
    // The start-up bytes come before any busy-flag read sets TRISB again:
    // LCD_Config's own rows made the bus an output.
    ASSERT_GE(bus.writes.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(bus.writes[k].byte, 48) << k;
    Hd44780 lcd;
    for (const LcdEvent& e : bus.writes) lcd.apply(e);
    EXPECT_EQ(lcd.shown, "Hi");
}

}  // namespace
