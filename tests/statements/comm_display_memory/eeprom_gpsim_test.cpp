// The EEPROM statements on simulated 16F84, 16F628 and 16F877 chips: a
// program replayed from its text writes bytes to several addresses of the
// data EEPROM and reads them back into variables, while an external
// interrupt (a square wave on RB0) keeps arriving; gpsim's data EEPROM must
// then hold exactly what a model of the writes says.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/display.h"
#include "core/new_program.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

constexpr int kPattern = 0xA5;

struct Chip {
    const char* pic;
    int eepromSize;
    std::vector<std::pair<int, int>> ram;  // general-purpose RAM ranges
};

const std::vector<Chip>& Chips() {
    static const std::vector<Chip> chips = {
        {"16F84", 64, {{0x0C, 0x4F}}},
        {"16F628", 128, {{0x20, 0x7F}, {0xA0, 0xEF}, {0x120, 0x14F}}},
        {"16F877", 256, {{0x20, 0x7F}, {0xA0, 0xEF}, {0x110, 0x16F}, {0x190, 0x1EF}}},
    };
    return chips;
}

// The program; `last` is the device's last EEPROM address as "$" digits.
Strings Program(const Chip& chip, const std::string& last) {
    return {std::string("PIC ") + chip.pic,
            "BYTE a, d, r1, r2, r3, r4, hits, h1, h2",
            "IR_Ext_Begin",
            "hits = hits + 1",
            "IR_Ext_End",
            "hits = 0",
            "Interrupt_Ext 1, rising",
            "Interrupt_Enable",
            "h1 = hits",
            "EEPROM_Write 0, 17",
            "h2 = hits",
            "a = 5",
            "d = 200",
            "EEPROM_Write a, d",
            "EEPROM_Write " + last + ", %10100101",
            "EEPROM_Read 0, r1",
            "EEPROM_Read a, r2",
            "EEPROM_Read " + last + ", r3",
            "Interrupt_Disable",
            "EEPROM_Write 6, $5A",
            "EEPROM_Read 6, r4",
            "DONE:",
            "GOTO DONE"};
}

std::string HexText(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "$%X", v);
    return buf;
}

TEST(EepromOnThePic, WritesAndReadsBackWithInterruptsArriving) {
    if (!ToolOnPath("gpsim")) GTEST_SKIP() << "gpsim not installed";
    for (const Chip& chip : Chips()) {
        SCOPED_TRACE(chip.pic);
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        ScratchDir dir("eeprom");
        NewProgram(ws);
        const int last = chip.eepromSize - 1;
        ASSERT_EQ(ReplayProjectText(ws, Program(chip, HexText(last))), "");
        ws.BatchMode = false;
        ASSERT_EQ(ws.BatchErrorCount, 0);
        ASSERT_EQ(ws.EEPROMSize, chip.eepromSize);
        RefreshBasicList(ws);
        RefreshAssemblerList(ws);
        ws.BoardName = "Dovrin-1";
        const Strings faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << faults.front();

        WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
        GpsimSession session;
        session.dir = dir.path();
        session.processor = "p" + LowerCase(chip.pic);
        for (const auto& [from, to] : chip.ram) {
            std::vector<int> bank;
            for (int a = from; a <= to; ++a) bank.push_back(a);
            session.fill(bank, kPattern);
        }
        // A rising edge on RB0 every 90 cycles (a write takes gpsim a few dozen): interrupts arrive before,
        // during and after every write.
        session.setup =
            "stimulus asynchronous_stimulus\ninitial_state 0\nstart_cycle 10\nperiod 90\n{ 45, 1 }\n"
            "name sq\nend\nnode nint\nattach nint sq portb0\n";
        session.endAddress = LabelAddress(ws, "DONE");
        session.cycleLimit = 3000000;
        session.readBack = {0x0B};
        session.dumpEeprom = true;
        const GpsimRun run = session.run();
        ASSERT_TRUE(run.reachedEnd) << "the program never reached DONE\n" << run.output;
        ASSERT_FALSE(run.eeprom.empty()) << run.output;
        ASSERT_FALSE(run.registers.empty()) << run.output;

        // The model: gpsim's EEPROM starts all zero; these are the writes.
        std::map<int, int> model = {{0, 17}, {5, 200}, {last, 0xA5}, {6, 0x5A}};
        for (int a = 0; a < chip.eepromSize; ++a) {
            const int want = model.count(a) ? model[a] : 0;
            EXPECT_EQ(run.eeprom.count(a) ? run.eeprom.at(a) : -1, want) << "EEPROM address " << a;
        }
        auto value = [&](const char* name) { return run.reg(VariableAddress(ws, name)); };
        EXPECT_EQ(value("R1"), 17);
        EXPECT_EQ(value("R2"), 200);
        EXPECT_EQ(value("R3"), 0xA5);
        EXPECT_EQ(value("R4"), 0x5A);
        // Interrupts were served while the first write ran: GIE came back on.
        EXPECT_GT(value("H2"), value("H1")) << "no interrupt during the write";
        // After Interrupt_Disable the last write left GIE off.
        ASSERT_TRUE(run.readBack.count(0x0B)) << run.output;
        EXPECT_EQ(run.readBack.at(0x0B) & 0x80, 0);

        // No byte outside the program's variables changed: no store went
        // into a wrong bank.
        std::set<int> used;
        for (int i = 1; i <= ws.EquCount; ++i)
            used.insert(static_cast<int>(std::stoul(ws.EquList[i].Address, nullptr, 16)));
        used.insert(std::string(chip.pic) == "16F84" ? 0x4F : 0x7F);  // W_TEMP
        EXPECT_EQ(run.patternChanges(used), "");
    }
}

}  // namespace
