// What an interrupt block leaves to the program it interrupted, run in gpsim
// with every general-purpose byte set to a pattern first: the main program
// must compute what its lines say, and every byte that no variable owns must
// still hold the pattern.
//
// - Blocks whose last statement leaves a RAM bank other than bank 0 selected.
//   The routine's exit reads its saved STATUS, PCLATH, FSR and compiler bytes
//   in bank 0: reached from another bank it would hand the interrupted program
//   bytes of that bank instead.
// - A block that reads the data EEPROM while the main program reads and
//   writes it: the address and data registers are shared, and a write still
//   running takes nothing new into them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/make_workspace.h"
#include "core/display.h"
#include "core/new_program.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"
#include "support/pic_tools.h"
#include "support/ram_pattern_run.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

std::string Fillers(const std::string& prefix, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += ", " + prefix + std::to_string(i);
    return s;
}

// A program replayed from its text as File > Open does, compiled for a board.
struct CompiledProgram {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    Strings faults;

    explicit CompiledProgram(const Strings& text) {
        NewProgram(ws);
        if (std::string why = ReplayProjectText(ws, text); !why.empty()) faults.push_back(why);
        ws.BatchMode = false;
        for (int i = 1; i <= ws.BatchErrorCount; ++i) faults.push_back(ws.BatchErrorLines[i]);
        RefreshBasicList(ws);
        RefreshAssemblerList(ws);
        ws.BoardName = "Dovrin-1";
        for (const std::string& f : CompileForBoard(ws, InstalledRuntimeFolder())) faults.push_back(f);
    }

    int bankOf(const std::string& key) const {
        for (int i = 1; i <= ws.VarCount; ++i)
            if (ws.VarTable[i].Key == UpperCase(key)) return ws.VarTable[i].Bank;
        return -1;
    }
};

// Edges on a pin of port B: a rise at each listed cycle, the fall half a
// gap later, nothing after the last.
std::string PinEdges(const std::string& pin, const std::vector<long>& rises, long high) {
    std::string points;
    for (long r : rises) points += (points.empty() ? "" : ", ") + std::to_string(r) + ", 1, " +
                                   std::to_string(r + high) + ", 0";
    return "stimulus asynchronous_stimulus\ninitial_state 0\nstart_cycle 0\n{ " + points +
           " }\nname edges\nend\nnode nedge\nattach nedge edges " + pin + "\n";
}

// Rises every `gap` cycles from `first`; a gap that is no multiple of a
// loop's length lands the interrupts on ever other rows of it.
std::vector<long> Rises(int count, long first, long gap) {
    std::vector<long> v;
    for (int k = 0; k < count; ++k) v.push_back(first + k * gap);
    return v;
}

GpsimRun RunWithPattern(const Workspace& ws, const std::string& tag, const std::string& setup, int endAddress,
                        unsigned long cycles, const std::vector<int>& readBack = {}, bool dumpEeprom = false) {
    GpsimSession session;
    session.setup = setup;
    session.endAddress = endAddress;
    session.cycleLimit = cycles;
    session.readBack = readBack;
    session.dumpEeprom = dumpEeprom;
    return RunWithRamPattern(ws, tag, session);
}

// The interrupt routine keeps W in W_TEMP, which every bank reaches: 0x7F,
// and the bank 1 byte some devices keep it in.
const RamExpectation kWTemp = {.alsoWritten = {0x7F, 0xFF}};

// Count lands in bank 1 behind the buffer, so the external interrupt's block
// ends in bank 1 with the flag of INTCON, which every bank has: nothing else
// brings bank 0 back before the jump to the exit.
TEST(InterruptExitOnThePic, ExternalBlockEndingInBankOneCountsEveryEdge) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const CompiledProgram p({"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE Buf(76),Count",
                             "     SetPort D, 0", "     Count = 0", "     IR_Ext_Begin",
                             "        Count = Count + 1", "     IR_Ext_End", "     Interrupt_Ext 1, rising",
                             "     Interrupt_Enable", "Show :", "     PortOut D, Count", "     GOTO Show"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_EQ(p.bankOf("Count"), 1);
    const GpsimRun run = RunWithPattern(p.ws, "exit_bank1_ext", PinEdges("portb0", Rises(12, 400, 331), 150), -1,
                                        400 + 13 * 331, {0x08});
    ASSERT_FALSE(run.registers.empty()) << run.output;
    ASSERT_TRUE(run.readBack.count(0x08)) << run.output;
    EXPECT_EQ(run.readBack.at(0x08), 12) << "PORTD";
    ExpectRam(p.ws, run, {{"Count", 12}, {"Buf", VariableAddress(p.ws, "BUF0")}}, kWTemp);
}

// The same on a 16F628 with the port B change interrupt: the block reads the
// port (which ends the change) and counts in bank 1, on both edges.
TEST(InterruptExitOnThePic, PortBBlockEndingInBankOneCountsEveryChange) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const CompiledProgram p({"PIC 16F628", "FREQ 4", "BYTE Buf(77),Count,Pins,Copy", "     Count = 0",
                             "     IR_PortB_Begin", "        PortRd B, Pins", "        Count = Count + 1",
                             "     IR_PortB_End", "     Interrupt_PortB 1, 0", "     Interrupt_Enable", "Show :",
                             "     Copy = Count", "     GOTO Show"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_EQ(p.bankOf("Count"), 1);
    const GpsimRun run =
        RunWithPattern(p.ws, "exit_bank1_portb", PinEdges("portb4", Rises(12, 400, 331), 150), -1, 400 + 13 * 331);
    ASSERT_FALSE(run.registers.empty()) << run.output;
    ExpectRam(p.ws, run, {{"Count", 24}, {"Copy", 24}, {"Pins", 0}, {"Buf", VariableAddress(p.ws, "BUF0")}}, kWTemp);
}

// A block ending in bank 2 or 3 of a 16F877 while the main program fills an
// array through FSR, compares (a routine CALL and the carry), and loops with
// page selections standing apart from their jumps: a STATUS, FSR or PCLATH
// given back wrong turns up in the sum, in a byte written outside the array
// or in a jump to an empty page.
struct FarBank {
    int bank;
    int fillers;  // BYTEs between the main program's variables and Count
};

class FarBankExit : public ::testing::TestWithParam<FarBank> {};

TEST_P(FarBankExit, MainProgramComputesWhatItsLinesSay) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const FarBank c = GetParam();
    const CompiledProgram p({"PIC 16F877", "FREQ 20",
                             "BYTE Arr(8), I, V, Pass, Sum" + Fillers("G", c.fillers) + ", Count",
                             "     Count = 0", "     Sum = 0", "     IR_Ext_Begin", "        Count = Count + 1",
                             "     IR_Ext_End", "     Interrupt_Ext 1, rising", "     Interrupt_Enable",
                             "     FOR Pass = 1 TO 150", "        FOR I = 0 TO 7", "           Arr(I) = Pass + I",
                             "        NEXT", "        FOR I = 0 TO 7", "           V = Arr(I)",
                             "           IF V > Pass THEN", "              Sum = Sum + V", "           ELSE",
                             "              Sum = Sum + 1", "           END IF", "        NEXT", "     NEXT",
                             "     Interrupt_Disable", "DONE:", "     GOTO DONE"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_EQ(p.bankOf("Count"), c.bank);
    ASSERT_EQ(p.bankOf("Arr"), 0);
    const int edges = 60;
    const GpsimRun run = RunWithPattern(p.ws, "exit_far_bank", PinEdges("portb0", Rises(edges, 500, 577), 200),
                                        LabelAddress(p.ws, "DONE"), 400000);
    ASSERT_TRUE(run.reachedEnd) << run.output;
    int sum = 0;
    for (int pass = 1; pass <= 150; ++pass)
        for (int i = 0; i <= 7; ++i) sum += pass + i > pass ? pass + i : 1;
    std::map<std::string, int> want = {{"Count", edges}, {"Sum", sum & 0xFF}, {"Pass", 150}, {"I", 7},
                                       {"V", 157},       {"Arr", VariableAddress(p.ws, "ARR0")}};
    for (int i = 0; i <= 7; ++i) want["ARR" + std::to_string(i)] = 150 + i;
    ExpectRam(p.ws, run, want, kWTemp);
}

INSTANTIATE_TEST_SUITE_P(Banks, FarBankExit, ::testing::Values(FarBank{2, 170}, FarBank{3, 250}),
                         [](const ::testing::TestParamInfo<FarBank>& i) {
                             return "Bank" + std::to_string(i.param.bank);
                         });

// A real-time timer block on a 16F877 at 20 MHz (an interrupt every 512
// cycles) that reads EEPROM address 20, beside a main program that reads
// address 10 again and again, then writes a run of addresses.
Strings EepromBesideTheBlock(const Strings& mainLoop) {
    Strings text = {"PIC 16F877",
                    "FREQ 20",
                    "BYTE T, V, K, D, Pass, Bad, Ticks, TBad",
                    "     Timer_RT 2",
                    "     EEPROM_Write 10, 111",
                    "     EEPROM_Write 20, 222",
                    "     Bad = 0",
                    "     TBad = 0",
                    "     Ticks = 0",
                    "     IR_Timer_Begin",
                    "        EEPROM_Read 20, T",
                    "        IF T <> 222 THEN",
                    "           TBad = TBad + 1",
                    "        END IF",
                    "        Ticks = Ticks + 1",
                    "     IR_Timer_End",
                    "     Interrupt_Enable"};
    text.insert(text.end(), mainLoop.begin(), mainLoop.end());
    text.insert(text.end(), {"     Interrupt_Disable", "DONE:", "     GOTO DONE"});
    return text;
}

GpsimRun RunEeprom(const CompiledProgram& p, const std::string& tag) {
    return RunWithPattern(p.ws, tag, "", LabelAddress(p.ws, "DONE"), 3000000, {}, true);
}

TEST(EepromBesideAnInterruptBlock, MainProgramReadsTheAddressItAsks) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const CompiledProgram p(EepromBesideTheBlock({"     FOR K = 1 TO 250", "        EEPROM_Read 10, V",
                                                  "        IF V <> 111 THEN", "           Bad = Bad + 1",
                                                  "        END IF", "     NEXT"}));
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    const GpsimRun r = RunEeprom(p, "eeprom_read_beside_block");
    ASSERT_TRUE(r.reachedEnd) << r.output;
    const int ticks = r.reg(VariableAddress(p.ws, "TICKS"));
    EXPECT_GE(ticks, 20) << "too few interrupts to meet the reads";
    ExpectRam(p.ws, r, {{"Bad", 0}, {"TBad", 0}, {"T", 222}, {"V", 111}, {"K", 250}, {"Ticks", ticks}}, kWTemp);
}

// Each write is read back at once; the last pass's bytes stay.
TEST(EepromBesideAnInterruptBlock, MainProgramWritesEveryAddressItAsks) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const CompiledProgram p(EepromBesideTheBlock({"     FOR Pass = 1 TO 40", "        FOR K = 30 TO 59",
                                                  "           D = K + Pass", "           EEPROM_Write K, D",
                                                  "           EEPROM_Read K, V", "           IF V <> D THEN",
                                                  "              Bad = Bad + 1", "           END IF", "        NEXT",
                                                  "     NEXT"}));
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    const GpsimRun r = RunEeprom(p, "eeprom_write_beside_block");
    ASSERT_TRUE(r.reachedEnd) << r.output;
    ASSERT_FALSE(r.eeprom.empty()) << r.output;
    std::map<int, int> model = {{10, 111}, {20, 222}};
    for (int a = 30; a <= 59; ++a) model[a] = a + 40;
    for (int a = 0; a < 256; ++a) {
        const int byte = r.eeprom.count(a) ? r.eeprom.at(a) : -1;
        EXPECT_EQ(byte, model.count(a) ? model[a] : 0) << "EEPROM address " << a;
    }
    const int ticks = r.reg(VariableAddress(p.ws, "TICKS"));
    EXPECT_GE(ticks, 100) << "too few interrupts to meet the writes";
    ExpectRam(p.ws, r,
              {{"Bad", 0}, {"TBad", 0}, {"T", 222}, {"Pass", 40}, {"K", 59}, {"D", 99}, {"V", 99}, {"Ticks", ticks}},
              kWTemp);
}

// The routines meet a write still running when an interrupt block calls
// them during the main program's write (a real write takes milliseconds;
// until it ends the chip takes nothing new into EEADR, EEDATA or EECON1).
// The program's own rows start such a write here, right before each call.
Strings StartWrite(const std::string& pic, int address, int value) {
    Strings rows = {"     #MOVLW  " + std::to_string(address), "     #MOVWF  EEADR",
                    "     #MOVLW  " + std::to_string(value), "     #MOVWF  EEDATA"};
    if (pic == "16F877") rows.push_back("     #BCF    EECON1, EEPGD");
    rows.insert(rows.end(), {"     #BSF    EECON1, WREN", "     #MOVLW  0x55", "     #MOVWF  EECON2",
                             "     #MOVLW  0xAA", "     #MOVWF  EECON2", "     #BSF    EECON1, WR",
                             "     #BCF    EECON1, WREN"});
    return rows;
}

TEST(EepromRoutinesOnThePic, WaitForAWriteStillRunning) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    for (const std::string pic : {"16F84", "16F628", "16F877"}) {
        SCOPED_TRACE(pic);
        Strings text = {"PIC " + pic, "BYTE V, V2, V3"};
        for (const std::string& row : StartWrite(pic, 40, 77)) text.push_back(row);
        text.push_back("     EEPROM_Read 40, V");
        for (const std::string& row : StartWrite(pic, 41, 55)) text.push_back(row);
        text.insert(text.end(), {"     EEPROM_Write 42, 99", "     EEPROM_Read 41, V2", "     EEPROM_Read 42, V3",
                                 "DONE:", "     GOTO DONE"});
        const CompiledProgram p(text);
        ASSERT_TRUE(p.faults.empty()) << p.faults.front();
        const GpsimRun r = RunEeprom(p, "eeprom_write_running");
        ASSERT_TRUE(r.reachedEnd) << r.output;
        ASSERT_FALSE(r.eeprom.empty()) << r.output;
        for (const auto& [address, value] : std::map<int, int>{{40, 77}, {41, 55}, {42, 99}}) {
            const int byte = r.eeprom.count(address) ? r.eeprom.at(address) : -1;
            EXPECT_EQ(byte, value) << "EEPROM address " << address;
        }
        ExpectRam(p.ws, r, {{"V", 77}, {"V2", 55}, {"V3", 99}}, kWTemp);
    }
}

}  // namespace
