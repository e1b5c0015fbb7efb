// A BASIC program computing with REAL variables, compiled by Compile && Check
// for a board, assembled by the built-in assembler with the float routines,
// and run in gpsim from RAM filled with a pattern: its REAL, SBYTE and SWORD
// results must be the C++ model's, bit for bit, and the routine files must
// take the words the memory map counts for them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/statement.h"
#include "core/text.h"
#include "core/variables.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "runtime/fp_model.h"
#include "support/registered_statements.h"

namespace {

using namespace trell;
using namespace trell::testing;

constexpr uint8_t kPattern = 0xA5;

Fp F(uint32_t hex) { return Fp{uint8_t(hex >> 24), uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex)}; }

void Enter(Workspace& ws, const std::string& line) {
    if (!StartsWith(UpperCase(line), "FLOAT ")) {
        EnterBasicLine(ws, line);
        return;
    }
    const Statement* st = &trell::testing::RegisteredKind("Float");
    auto form = st->newForm(ws);
    st->load(ws, *form, line.substr(6));
    st->ok(ws, *form);
}

// Rows at `at` that fill data memory with the pattern (bank 0 and, on a
// device with a second bank of its own, bank 1) and then jump to
// Program_Start; the reset vector jumps to them.
void AddRamFill(std::map<uint32_t, uint16_t>& words, uint32_t at, int start, bool twoBanks, int firstRam,
                int bankZeroEnd) {
    std::vector<uint16_t> code = {
        0x1383,                                  // BCF    STATUS, IRP
        uint16_t(0x3000 | firstRam), 0x0084,     // MOVLW  first; MOVWF  FSR
        0x3000 | kPattern, 0x0080,               // loop: MOVLW  pattern; MOVWF  INDF
        0x0A84,                                  // INCF   FSR, F
        0x0804, uint16_t(0x3A00 | bankZeroEnd),  // MOVF   FSR, W; XORLW  end of bank 0
        0x1903,                                  // BTFSC  STATUS, Z
        uint16_t(twoBanks ? 0x1684 : 0x0000),    // BSF    FSR, 5 (on to 0xA0), or NOP
        0x0804, uint16_t(0x3A00 | (twoBanks ? 0xF0 : bankZeroEnd)),  // MOVF FSR, W; XORLW end
        0x1D03,                                  // BTFSS  STATUS, Z
        uint16_t(0x2800 | ((at + 3) & 0x7FF)),   // GOTO   loop
        uint16_t(0x3000 | ((start >> 8) & 0xFF)), 0x008A,  // MOVLW high(Program_Start); MOVWF PCLATH
        uint16_t(0x2800 | (start & 0x7FF)),      // GOTO   Program_Start
    };
    for (size_t i = 0; i < code.size(); ++i) words[at + uint32_t(i)] = code[i];
    words[0] = uint16_t(0x3000 | ((at >> 8) & 0xFF));
    words[1] = 0x008A;
    words[2] = uint16_t(0x2800 | (at & 0x7FF));
}

struct Device {
    const char* pic;
    bool multiPage;
    uint32_t fillAt;
    bool twoBanks;
    int firstRam, bankZeroEnd;
    std::vector<unsigned> untouched;  // data addresses no variable takes
};

const std::vector<std::string> kProgram = {
    "N = -7",
    "Float X = 2.5",
    "Float Y = -3.14",
    "Float Z = X * Y",
    "Float Z = Z + N",
    "Float Q = Z / X",
    "Float S = Q",
    "Float Q = Q - 1.5",
    "Float Y = S",
    "FLAG = 1",
    "Done:",
    "GOTO Done",
};

struct Library {
    const char* file;
    const char* firstLabel;
    int words, pageselRows;
};
const std::vector<Library> kLibrary = {{"fp_add.asm", "FP_SUB", 282, 31},
                                       {"fp_mul.asm", "FP_MUL", 123, 10},
                                       {"fp_div.asm", "FP_DIV", 187, 13},
                                       {"fp_i2f.asm", "FP_I2F", 79, 8},
                                       {"fp_f2i.asm", "FP_F2I", 100, 8}};

class RealProgram : public ::testing::TestWithParam<Device> {};

TEST_P(RealProgram, ComputesWhatTheModelComputes) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    const Device& d = GetParam();
    BasicSession session(d.pic, "Dovrin-1", {"FLAG", "", "N", "S"});
    Workspace& ws = session.ws;
    VariablesForm reals = VariablesFormFromLists(ws);
    reals.txt5 = "X,Y,Z,Q";
    VariablesOk(ws, reals);
    EXPECT_TRUE(session.ui.messages.empty());
    EXPECT_EQ(ws.CodePages > 1, d.multiPage);

    ws.BatchMode = true;
    for (const std::string& line : kProgram) Enter(ws, line);
    ws.BatchMode = false;
    ASSERT_EQ(ws.BatchErrorCount, 0);
    const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
    ASSERT_TRUE(faults.empty()) << faults.front();

    // The routine files, in the library's order, each taking its words.
    std::vector<std::string> listed(ws.LibraryFiles.begin() + 1, ws.LibraryFiles.begin() + 1 + ws.LibraryFileCount);
    std::vector<std::string> expected;
    for (const Library& l : kLibrary) expected.push_back(l.file);
    ASSERT_EQ(listed, expected);
    const std::map<uint32_t, uint16_t> assembled = AssembledWords(ws);
    for (size_t k = 0; k < kLibrary.size(); ++k) {
        SCOPED_TRACE(kLibrary[k].file);
        const int begin = LabelAddress(ws, kLibrary[k].firstLabel);
        const int end = k + 1 < kLibrary.size() ? LabelAddress(ws, kLibrary[k + 1].firstLabel)
                                                : LabelAddress(ws, "Program_Start");
        ASSERT_GE(begin, 0);
        int words = 0;
        for (int a = begin; a < end; ++a) words += int(assembled.count(uint32_t(a)));
        const int want = kLibrary[k].words + (d.multiPage ? 2 * kLibrary[k].pageselRows : 0);
        EXPECT_EQ(words, want);
        EXPECT_EQ(end - begin, want);
    }

    // The run, from RAM full of the pattern.
    std::map<uint32_t, uint16_t> image = BootableImage(ws);
    ASSERT_FALSE(image.count(d.fillAt));
    AddRamFill(image, d.fillAt, LabelAddress(ws, "Program_Start"), d.twoBanks, d.firstRam, d.bankZeroEnd);
    std::vector<std::string> names;
    for (const char* r : {"X", "Y", "Z", "Q"})
        for (int b = 1; b <= 4; ++b) names.push_back(r + std::to_string(b));
    for (const char* v : {"S_H", "S_L", "N", "FLAG"}) names.push_back(v);
    std::vector<unsigned> addresses;
    for (const std::string& n : names) {
        const int a = VariableAddress(ws, n);
        ASSERT_GE(a, 0) << n;
        addresses.push_back(unsigned(a));
    }
    for (unsigned a : d.untouched)
        for (const std::string& n : names) ASSERT_NE(unsigned(VariableAddress(ws, n)), a);
    addresses.insert(addresses.end(), d.untouched.begin(), d.untouched.end());
    ScratchDir dir(std::string("real-program-") + d.pic);
    WriteHexWords(dir.path() / "prog.hex", image);
    const SimRun run = Gpsim(dir.path(), "prog", SimulatorProcessor(ws), unsigned(VariableAddress(ws, "FLAG")),
                             unsigned(LabelAddress(ws, "Done")), 200'000, addresses);
    ASSERT_TRUE(run.reachedEnd) << run.output;

    auto real = [&](size_t k) {
        Fp f;
        for (size_t b = 0; b < 4; ++b) f[b] = run.finalValues.at(addresses[4 * k + b]);
        return f;
    };
    const Fp x = F(0x80200000);      // 2.5
    const Fp y0 = F(0x80C8F5C2);     // -3.14, truncated
    const Fp z = FpAdd(FpMul(x, y0), FpFromInt(-7));
    const Fp q0 = FpDiv(z, x);
    const int16_t s = FpToInt(q0);
    const Fp q = FpAdd(q0, F(0x7F400000), true);  // - 1.5
    const Fp y = FpFromInt(s);
    EXPECT_EQ(real(0), x);
    EXPECT_EQ(real(1), y);
    EXPECT_EQ(real(2), z);
    EXPECT_EQ(real(3), q);
    EXPECT_EQ(s, -5);  // -14.85 / 2.5 = -5.94, toward zero
    EXPECT_EQ(run.finalValues.at(addresses[16]), uint8_t(uint16_t(s) >> 8));
    EXPECT_EQ(run.finalValues.at(addresses[17]), uint8_t(s));
    EXPECT_EQ(run.finalValues.at(addresses[18]), uint8_t(-7));
    EXPECT_EQ(run.finalValues.at(addresses[19]), 1);
    for (size_t i = names.size(); i < addresses.size(); ++i)
        EXPECT_EQ(run.finalValues.at(addresses[i]), kPattern) << "untouched byte at " << addresses[i];
}

INSTANTIATE_TEST_SUITE_P(Devices, RealProgram,
                         ::testing::Values(Device{"16F877", true, 0x1F00, true, 0x20, 0x80, {0x6F, 0xA0, 0xEF}},
                                           Device{"16F84", false, 0x3E0, false, 0x0C, 0x50, {0x4F}}),
                         [](const auto& info) { return std::string("PIC") + info.param.pic; });

}  // namespace
