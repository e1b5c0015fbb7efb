// BIT_READ and BIT_WRITE (runtime/bit_read.asm, runtime/bit_write.asm): their
// size, and every bit of bytes in every bank read and written as a C++ model
// says, run in gpsim after gpasm has assembled each routine into a small
// driver, on a one-page device and across a page boundary of a four-page one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/gpsim_session.h"

namespace {

namespace fs = std::filesystem;
using namespace trell::testing;

const fs::path kRuntime = fs::path(TRELL_SOURCE_DIR) / "runtime";

std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

const char* const kVariables[] = {"AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX"};

struct Device {
    std::string processor;
    bool multiPage;
    unsigned auxAt;               // the compiler variables from here
    unsigned outAt;               // where the driver writes each result (bank 0)
    std::vector<unsigned> bytes;  // data addresses of the bytes read and written
};

Device OnePage() { return {"p16f84", false, 0x0C, 0x4F, {0x30, 0x41}}; }
Device FourPage() { return {"p16f877", true, 0x20, 0x7F, {0x30, 0xB0, 0x110, 0x1A0, 0x1EE}}; }

struct Case {
    unsigned address;
    unsigned bit;
    unsigned byte;   // BIT_READ: the byte read; BIT_WRITE: the target's old value
    unsigned value;  // BIT_WRITE: AUX2_L
};

// The driver: for each case it fills the byte and its neighbour with
// patterns, calls the routine, and writes the byte and the neighbour to the
// output register.
std::string Program(const std::string& routine, const Device& d, unsigned routineAt, const std::vector<Case>& cases) {
    std::ostringstream s;
    s << "    RADIX DEC\n    INCLUDE \"" << d.processor << ".inc\"\n    __CONFIG _WDT_OFF & _XT_OSC\n";
    for (size_t i = 0; i < 5; ++i) s << kVariables[i] << " EQU " << Hex(d.auxAt + unsigned(i)) << "\n";
    s << "TEST_OUT EQU " << Hex(d.outAt) << "\n    ORG 0\n";
    auto fill = [&](unsigned address, unsigned value) {
        s << "    MOVLW  " << (address & 0xFF) << "\n    MOVWF  FSR\n    MOVLW  " << value << "\n    MOVWF  INDF\n";
    };
    int n = 0;
    for (const Case& c : cases) {
        s << (c.address > 255 ? "    BSF    STATUS, IRP\n" : "    BCF    STATUS, IRP\n");
        const bool read = routine == "BIT_READ";
        fill(c.address, read ? 0x5A : c.byte);
        fill(c.address + 1, 0xC3);
        s << "    MOVLW  " << c.bit << "\n    MOVWF  AUX\n";
        if (read) s << "    MOVLW  " << c.byte << "\n    MOVWF  AUX1_L\n";
        else s << "    MOVLW  " << c.value << "\n    MOVWF  AUX2_L\n";
        s << "    MOVLW  " << (c.address & 0xFF) << "\n    MOVWF  AUX1_H\n";
        // Flags on entry vary: callers leave them as their last rows set them.
        s << ((n & 1) ? "    BSF    STATUS, C\n" : "    BCF    STATUS, C\n");
        if (d.multiPage) s << "    PAGESEL " << routine << "\n";
        s << "    CALL   " << routine << "\n";
        s << "    MOVLW  " << (c.address & 0xFF) << "\n    MOVWF  FSR\n    MOVF   INDF, W\n    MOVWF  TEST_OUT\n";
        s << "    INCF   FSR, F\n    MOVF   INDF, W\n    MOVWF  TEST_OUT\n";
        ++n;
    }
    const unsigned endAt = d.multiPage ? 0x1FF0 : 0x3F0;
    if (d.multiPage) s << "    PAGESEL TEST_DONE\n";
    s << "    GOTO   TEST_DONE\n";
    s << "    ORG " << Hex(routineAt) << "\n" << ReadTextFile(kRuntime / (routine == "BIT_READ" ? "bit_read.asm" : "bit_write.asm"));
    s << "    ORG " << Hex(endAt) << "\nTEST_DONE\n    GOTO   TEST_DONE\n    END\n";
    return s.str();
}

unsigned Model(const std::string& routine, const Case& c) {
    const unsigned mask = 1u << (c.bit & 7);
    if (routine == "BIT_READ") return (c.byte & mask) ? 1 : 0;
    return (c.value & 1) ? (c.byte | mask) : (c.byte & ~mask & 0xFF);
}

std::vector<Case> Cases(const std::string& routine, const Device& d) {
    std::vector<Case> cases;
    const bool read = routine == "BIT_READ";
    for (unsigned address : d.bytes)
        for (unsigned bit = 0; bit < 8; ++bit)
            for (unsigned v = 0; v < 2; ++v) {
                // The chosen bit is v; the other bits are the opposite, so a
                // neighbouring bit read or written by mistake shows.
                const unsigned mask = 1u << bit;
                const unsigned other = v ? 0 : 0xFF;
                const unsigned byte = (other & ~mask & 0xFF) | (v ? mask : 0);
                if (read) cases.push_back({address, bit, byte, 0});
                else cases.push_back({address, bit, v ? 0xA5 ^ mask : 0xA5 | mask, v ? 0xFFu : 0xFEu});
                if (!read) cases.push_back({address, bit, other ^ (v ? 0 : mask), v});
            }
    // Bit numbers above 7 count by their low three bits.
    cases.push_back({d.bytes[0], 9, 0x02, 1});
    cases.push_back({d.bytes[0], 255, 0x80, 0});
    cases.push_back({d.bytes[0], 8, 0x01, 0});
    return cases;
}

void RunBatch(const std::string& routine, const Device& d, unsigned routineAt, const std::vector<Case>& cases,
              const std::string& tag) {
    ScratchDir dir("bit-routine-" + tag);
    WriteTextFile(dir.path() / "prog.asm", Program(routine, d, routineAt, cases));
    const CommandResult as = Gpasm(dir.path(), "prog", d.processor);
    ASSERT_EQ(as.exitCode, 0) << as.output;
    const unsigned endAt = d.multiPage ? 0x1FF0 : 0x3F0;
    const SimRun run = Gpsim(dir.path(), "prog", d.processor, d.outAt, endAt, 100'000);
    ASSERT_TRUE(run.reachedEnd) << run.output;
    ASSERT_EQ(run.writes.size(), 2 * cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(run.writes[2 * i], Model(routine, c))
            << routine << " at " << Hex(c.address) << " bit " << c.bit << " byte " << c.byte << " value " << c.value;
        EXPECT_EQ(run.writes[2 * i + 1], 0xC3) << routine << ": the byte after " << Hex(c.address) << " changed";
    }
}

// As many programs as the driver space below the routine needs.
void RunCases(const std::string& routine, const Device& d, unsigned routineAt, const std::string& tag) {
    const std::vector<Case> all = Cases(routine, d);
    const size_t perProgram = (routineAt - 16) / 32;
    for (size_t first = 0; first < all.size(); first += perProgram) {
        const std::vector<Case> batch(all.begin() + first, all.begin() + std::min(all.size(), first + perProgram));
        RunBatch(routine, d, routineAt, batch, tag);
    }
}

// Words the file takes when assembled alone.
int AssembledWords(const std::string& file, const std::string& processor) {
    ScratchDir dir("bit-routine-size");
    std::ostringstream s;
    s << "    RADIX DEC\n    INCLUDE \"" << processor << ".inc\"\n";
    for (size_t i = 0; i < 5; ++i) s << kVariables[i] << " EQU " << Hex(0x20 + unsigned(i)) << "\n";
    s << "    ORG 0\n" << ReadTextFile(kRuntime / file) << "    END\n";
    WriteTextFile(dir.path() / "size.asm", s.str());
    if (Gpasm(dir.path(), "size", processor).exitCode != 0) return -1;
    return static_cast<int>(ReadHexWords(dir.path() / "size.hex").size());
}

class BitRoutines : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    }
};

TEST_F(BitRoutines, TakeTheWordsTheMemoryMapCounts) {
    for (const char* processor : {"p16f84", "p16f877"}) {
        EXPECT_EQ(AssembledWords("bit_read.asm", processor), 12) << processor;
        EXPECT_EQ(AssembledWords("bit_write.asm", processor), 21) << processor;
    }
    // Neither file holds a page-select row.
    for (const char* file : {"bit_read.asm", "bit_write.asm"})
        EXPECT_EQ(ReadTextFile(kRuntime / file).find("PAGESEL"), std::string::npos) << file;
}

TEST_F(BitRoutines, ReadEveryBitOnAOnePageDevice) { RunCases("BIT_READ", OnePage(), 0x300, "read-one"); }

TEST_F(BitRoutines, WriteEveryBitOnAOnePageDevice) { RunCases("BIT_WRITE", OnePage(), 0x300, "write-one"); }

// The routine straddles the boundary between pages 2 and 3 at several places.
TEST_F(BitRoutines, ReadEveryBitWhereverAPageBoundaryCutsIt) {
    for (unsigned split : {1u, 3u, 6u, 11u}) {
        SCOPED_TRACE(split);
        RunCases("BIT_READ", FourPage(), 0x1800 - split, "read-four");
    }
}

TEST_F(BitRoutines, WriteEveryBitWhereverAPageBoundaryCutsIt) {
    for (unsigned split : {1u, 8u, 15u}) {
        SCOPED_TRACE(split);
        RunCases("BIT_WRITE", FourPage(), 0x1800 - split, "write-four");
    }
}

}  // namespace
