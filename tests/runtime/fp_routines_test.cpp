// The float routines of the run-time library (runtime/fp_*.asm), assembled by
// gpasm into a small driver program and run in gpsim: every result must equal
// the C++ model of the format bit for bit, on a one-page device, on a
// four-page device, and with a page boundary cutting the routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/fp_model.h"
#include "support/gpsim_session.h"

namespace {

namespace fs = std::filesystem;
using namespace trell::testing;

// Checks the float routines in two ways: by counting and scanning their assembly text, and by
// running them in gpsim against the model in fp_model.h. The table in FpRoutines() supplies sizes,
// registers and operand shape to both. For a run, Program() turns a batch of cases into one driver
// whose results are written one byte at a time to a single address, and RunAndCompare() cuts that
// stream of writes back into results. Program(), CaseWords() and Expected() must therefore agree
// on register order, words per case and case index.
const fs::path kSourceRuntime = fs::path(TRELL_SOURCE_DIR) / "runtime";

// Selects the operand and result registers in Program(), the size in CaseWords() and the byte
// order in Expected(); a new shape needs a branch in each of them and in AllCases().
enum class Shape { Binary, IntToFloat, FloatToInt };

struct FpRoutine {
    std::string entry;             // entry label the rows call
    std::string file;
    // Excludes PAGESEL rows, which are counted apart because they exist only in the multi-page
    // build, where each assembles to two words. FP_ADD's file is 282 words on one page and 282 + 2
    // * 31 = 344 on four.
    int words;                     // as the memory map counts the file
    int pageselRows;
    std::vector<std::string> vars; // compiler variables registered for the file
    Shape shape;
};

const std::vector<std::string> kAux3To7 = {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H",
                                           "AUX5_L", "AUX6_H", "AUX6_L", "AUX7_H", "AUX7_L"};

// Takes the list by value, so the shared kAux3To7 stays as it is.
std::vector<std::string> With(std::vector<std::string> v, const std::string& more) {
    v.push_back(more);
    return v;
}

const std::vector<FpRoutine>& FpRoutines() {
    // Static, so the references handed out by FindFp() stay valid after the call. FP_ADD and
    // FP_SUB are two entries into one file and so carry the same counts.
    static const std::vector<FpRoutine> all = {
        {"FP_ADD", "fp_add.asm", 282, 31, kAux3To7, Shape::Binary},
        {"FP_SUB", "fp_add.asm", 282, 31, kAux3To7, Shape::Binary},
        {"FP_MUL", "fp_mul.asm", 123, 10, kAux3To7, Shape::Binary},
        {"FP_DIV", "fp_div.asm", 187, 13, With(kAux3To7, "AUX8_L"), Shape::Binary},
        {"FP_I2F", "fp_i2f.asm", 79, 8,
         {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_H", "AUX6_L"}, Shape::IntToFloat},
        {"FP_F2I", "fp_f2i.asm", 100, 8, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L"}, Shape::FloatToInt},
    };
    return all;
}

const FpRoutine& FindFp(const std::string& entry) {
    for (const FpRoutine& r : FpRoutines())
        if (r.entry == entry) return r;
    // Throwing turns a misspelt entry into a failed test, where a reference to nothing would be
    // undefined behaviour.
    throw std::runtime_error("no routine " + entry);
}

// The order matters: the position in this list becomes the register address, 0x20 + i, in the
// generated programs. FP_DIV has the longest list, 16 names, which ends at 0x2F and stays below
// kOut.
std::vector<std::string> VariablesFor(const FpRoutine& r) {
    std::vector<std::string> vars = {"AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX"};
    for (const std::string& v : r.vars)
        if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
    return vars;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string Code(const std::string& line) {
    // Without a semicolon find() gives npos and substr() keeps the whole line. Trimming the end
    // makes a line of blanks, or of blanks and a comment, come out empty.
    std::string code = line.substr(0, line.find(';'));
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.pop_back();
    return code;
}

bool IsPagesel(const std::string& line) {
    const std::string code = Code(line);
    const size_t b = code.find_first_not_of(" \t");
    // The b > 0 test demands indentation, so a label in column one that begins with PAGESEL is not
    // taken for the directive.
    return b != std::string::npos && b > 0 && code.compare(b, 7, "PAGESEL") == 0;
}

// The one-page build drops the page selects, which is why its size is the table's words alone.
std::string RoutineText(const FpRoutine& r, bool multiPage) {
    std::string out;
    for (const std::string& line : Lines(ReadTextFile(kSourceRuntime / r.file)))
        if (multiPage || !IsPagesel(line)) out += line + "\n";
    return out;
}

// ---------------------------------------------------------------------------
// The text: the table's words and page selects, only the file's registers,
// the padding after the last instruction that runs.

struct TextCount {
    // liveWords is measured in the multi-page build, with a page select as two words, and stops at
    // the padding. It bounds the places where a page boundary can cut code that runs.
    int words = 0, pageselRows = 0, liveWords = 0;
    std::vector<std::string> faults;
};

TextCount CountText(const FpRoutine& r) {
    TextCount c;
    const std::vector<std::string> vars = VariablesFor(r);
    bool padding = false;
    std::string previous;
    for (const std::string& line : Lines(ReadTextFile(kSourceRuntime / r.file))) {
        if (line == "; Padding.") {
            // Execution must not fall through into the padding, so the last instruction before the
            // marker has to be a RETURN. Labels and comments in between do not disturb the check,
            // because they leave `previous` alone.
            if (previous != "RETURN") c.faults.push_back("padding does not follow a RETURN");
            padding = true;
            continue;
        }
        const std::string code = Code(line);
        // Instructions are recognised by a leading space; a label in column one, or a line that is
        // empty once its comment is gone, takes no word.
        if (code.empty() || code[0] != ' ') continue;
        std::istringstream in(code);
        std::string mnemonic, operands, word;
        in >> mnemonic;
        while (in >> word) operands += word;
        if (mnemonic == "PAGESEL") {
            ++c.pageselRows;
            if (!padding) c.liveWords += 2;
            // A skip instruction passes over one word, but a page select is two: the skip would
            // leave its second half to run and set only part of the page bits.
            if (previous == "BTFSC" || previous == "BTFSS" || previous == "DECFSZ" || previous == "INCFSZ")
                c.faults.push_back("page select after a skip: " + line);
        } else {
            ++c.words;
            if (!padding) ++c.liveWords;
            if (padding && mnemonic != "NOP") c.faults.push_back("padding holds " + line);
            const std::string reg = operands.substr(0, operands.find(','));
            // Jump targets and literals that start with a digit are not registers. What remains
            // must be STATUS or a name registered for the file, since the routine may touch no
            // other variable.
            const bool registerOperand = mnemonic != "GOTO" && mnemonic != "CALL" && !reg.empty() &&
                                         !std::isdigit(static_cast<unsigned char>(reg[0]));
            if (registerOperand && reg != "STATUS" && std::find(vars.begin(), vars.end(), reg) == vars.end())
                c.faults.push_back("register not registered for the file: " + line);
        }
        previous = mnemonic;
    }
    return c;
}

TEST(FpRoutineText, EachFileHasTheTableSizeAndUsesOnlyItsRegisters) {
    for (const FpRoutine& r : FpRoutines()) {
        SCOPED_TRACE(r.file);
        const TextCount c = CountText(r);
        for (const std::string& f : c.faults) ADD_FAILURE() << f;
        EXPECT_EQ(c.words, r.words);
        EXPECT_EQ(c.pageselRows, r.pageselRows);
    }
}

// ---------------------------------------------------------------------------
// Cases.

struct Case {
    // Binary uses a and b, FloatToInt only a, IntToFloat only n.
    Fp a{}, b{};
    int32_t n = 0;  // IntToFloat operand
};

// The first byte is the exponent biased by 127, and the top bit of the second is the sign over an
// implied leading one. 0x80200000 has exponent 128 and mantissa 1.25, so it is 2.5.
Fp F(uint32_t hex) { return Fp{uint8_t(hex >> 24), uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex)}; }

const std::vector<uint32_t> kEdgeFloats = {
    0x00000000,  // zero
    0x00800000,  // -0
    0x7F000000, 0x7F800000,  // 1, -1
    0xFF7FFFFF, 0xFFFFFFFF,  // largest magnitudes
    0x00000001, 0x00800001,  // smallest magnitudes
    0x00400000,              // 1.5 * 2^-127
    0x7E7FFFFF,              // just below 1
    0x7F000001, 0x7F800001,  // just above 1
    0x80490FDB, 0x7B4CCCCC, 0x82200000, 0xC1C00000, 0x3E000000, 0x8E7FFF00, 0x8E000000, 0x96FFFFFF,
};

std::vector<Case> BinaryEdgeCases() {
    std::vector<Case> cases;
    // Ordered pairs, 20 * 20 = 400, so each value is met as left and right operand, as a divisor,
    // and against itself.
    for (uint32_t a : kEdgeFloats)
        for (uint32_t b : kEdgeFloats) cases.push_back({F(a), F(b)});
    // Sums that cancel wholly or down to the last bits.
    cases.push_back({F(0x85480000), F(0x85C80000)});
    // One unit in the last place is left, so the result must be shifted up 23 places and the
    // exponent falls from 0x85 to 0x6E.
    cases.push_back({F(0x85480001), F(0x85C80000)});
    // Both are positive, so these cancel under FP_SUB: 1 - (1 - 2^-24) leaves 2^-24, which is
    // 0x67000000.
    cases.push_back({F(0x7F000000), F(0x7E7FFFFF)});
    cases.push_back({F(0x7F000000), F(0x6100000F)});  // 1 - tiny: truncates below 1
    cases.push_back({F(0x7F000000), F(0x61800000)});
    cases.push_back({F(0x01000001), F(0x01800000)});  // difference below the smallest
    return cases;
}

Fp RandomFloat(std::mt19937& gen, int exponentCentre, int spread) {
    Fp f{};
    // The draw is uniform over centre - spread to centre + spread. Clamping piles what falls
    // outside onto exponents 0 and 255, so the ends of the range come up more often.
    int e = exponentCentre + int(gen() % (2 * spread + 1)) - spread;
    f[0] = uint8_t(std::clamp(e, 0, 255));
    f[1] = uint8_t(gen());
    f[2] = uint8_t(gen());
    f[3] = uint8_t(gen());
    return f;
}

std::vector<Case> BinaryRandomCases(int count, unsigned seed) {
    // A fixed seed gives the same cases on every run, so a failure can be repeated.
    std::mt19937 gen(seed);
    std::vector<Case> cases;
    for (int i = 0; i < count; ++i) {
        // Near exponents make additions interact bit by bit; far ones test
        // alignment, overflow and underflow.
        const int centre = int(gen() % 256);
        const int spread = i % 3 == 0 ? 127 : (i % 3 == 1 ? 3 : 30);
        // Operands in a braced list are evaluated left to right, which keeps the order of the
        // draws, and so the cases, fixed.
        cases.push_back({RandomFloat(gen, centre, spread), RandomFloat(gen, centre, spread)});
    }
    return cases;
}

std::vector<Case> IntEdgeCases() {
    std::vector<Case> cases;
    for (int32_t n : {0, 1, -1, 2, -2, 3, 100, -100, 127, -128, 128, 255, 256, -129, 32767, -32768, 32766,
                      -32767, 65535, 8388607, -8388608, -8388607, 123456, -654321})
        cases.push_back({{}, {}, n});
    std::mt19937 gen(7331u);
    for (int i = 0; i < 80; ++i) {
        int32_t n = int32_t(gen() & 0xFFFFFF);
        // Shifting by 0 to 23 places spreads the values over all bit lengths; plain 24-bit draws
        // would nearly all be large.
        n >>= int(gen() % 24);
        // Sign-extends from bit 23: 0x800000 becomes -8388608 and 0xFFFFFF becomes -1. Bit 23 can
        // survive only a shift of zero, so shifted values stay non-negative.
        if (n & 0x800000) n -= 0x1000000;
        cases.push_back({{}, {}, n});
    }
    return cases;
}

std::vector<Case> FloatToIntCases() {
    std::vector<Case> cases;
    for (uint32_t a : kEdgeFloats) cases.push_back({F(a)});
    // 0.5, 1.5, -1.5, 2.9, -2.9, 127, -128, 200.7, 32767, 32767.99, 32768, -32768, -32768.5, -32769, 65535
    for (uint32_t a : {0x7E000000u, 0x7F400000u, 0x7FC00000u, 0x8039999Au, 0x80B9999Au, 0x857E0000u, 0x86800000u,
                       0x8648B333u, 0x8D7FFE00u, 0x8D7FFFFFu, 0x8E000000u, 0x8E800000u, 0x8E800080u, 0x8E800100u,
                       0x8E7FFF00u, 0x7E7FFFFFu, 0x7EFFFFFFu})
        cases.push_back({F(a)});
    std::mt19937 gen(4242u);
    // Exponents 124 to 144 straddle both limits of the conversion: below 127 the result is 0, and
    // from 142 it saturates.
    for (int i = 0; i < 80; ++i) cases.push_back({RandomFloat(gen, 134, 10)});
    return cases;
}

// The bytes come in the order in which Program() copies them out. `index` must be the case number
// Program() used, because the guard bytes of IntToFloat are derived from it.
std::vector<uint8_t> Expected(const FpRoutine& r, const Case& c, int index) {
    switch (r.shape) {
        case Shape::Binary: {
            Fp q;
            if (r.entry == "FP_ADD") q = FpAdd(c.a, c.b);
            else if (r.entry == "FP_SUB") q = FpAdd(c.a, c.b, true);
            else if (r.entry == "FP_MUL") q = FpMul(c.a, c.b);
            else q = FpDiv(c.a, c.b);
            return {q[0], q[1], q[2], q[3]};
        }
        case Shape::IntToFloat: {
            const Fp q = FpFromInt(c.n);
            const uint8_t k = uint8_t(index * 37);
            // The four bytes that hold operand 1 while operand 2 is converted.
            return {q[0], q[1], q[2], q[3], uint8_t(k ^ 0x11), uint8_t(k ^ 0x22), uint8_t(k ^ 0x44), uint8_t(k ^ 0x88)};
        }
        case Shape::FloatToInt: {
            // Going through uint16_t gives the two's-complement bytes, high byte first: -2 becomes
            // FF, FE.
            const uint16_t v = uint16_t(FpToInt(c.a));
            return {uint8_t(v >> 8), uint8_t(v)};
        }
    }
    return {};
}

// ---------------------------------------------------------------------------
// The driver program.

constexpr unsigned kOut = 0x4F;  // bank 0 on both devices, above every variable

struct Layout {
    std::string processor;
    bool multiPage;
    // Word addresses: where the routine starts, where the final loop sits, and the limit that
    // RunAndCompare() uses to size a batch so that the driver stays below it.
    unsigned routineAt, endAt, driverEnd;
};

// A one-page device with room for many cases a program.
Layout OnePage() { return {"p16f628", false, 0x600, 0x7F0, 0x5F0}; }
// A page boundary (2K) falls `split` words into the routine; pages 2 and 3
// differ in both page bits.
Layout Cut(unsigned split) { return {"p16f877", true, 0x1800 - split, 0x1FF0, 0x1700}; }

std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

// Must match what Program() emits for a case: two words for each register loaded, two for the
// flags, the call, and two for each byte copied out. A page select makes the call three words. A
// binary case takes 16 + 2 + 1 + 8 = 27 words on one page and 29 on four.
int CaseWords(const FpRoutine& r, bool multiPage) {
    const int call = multiPage ? 3 : 1;
    switch (r.shape) {
        case Shape::Binary: return 16 + 2 + call + 8;
        case Shape::IntToFloat: return 14 + 2 + call + 16;
        case Shape::FloatToInt: return 8 + 2 + call + 4;
    }
    return 0;
}

std::string Program(const FpRoutine& r, const Layout& d, const std::vector<Case>& cases, int firstIndex) {
    std::ostringstream s;
    s << "    RADIX DEC\n    INCLUDE \"" << d.processor << ".inc\"\n    __CONFIG _WDT_OFF & _XT_OSC\n";
    const std::vector<std::string> vars = VariablesFor(r);
    for (size_t i = 0; i < vars.size(); ++i) s << vars[i] << " EQU " << Hex(0x20 + unsigned(i)) << "\n";
    s << "TEST_OUT EQU " << Hex(kOut) << "\n    ORG 0\n";
    // Each variable starts with its own pattern, 165 for the first and 184 for the second, so a
    // routine that counts on cleared memory gives wrong results.
    for (size_t i = 0; i < vars.size(); ++i)
        s << "    MOVLW  " << (0xA5 ^ (i * 29)) % 256 << "\n    MOVWF  " << vars[i] << "\n";
    // The mask lets callers pass a shifted integer whole. For n = -1 each of the three bytes comes
    // out as 255.
    auto load = [&](unsigned v, const std::string& reg) { s << "    MOVLW  " << (v & 0xFF) << "\n    MOVWF  " << reg << "\n"; };
    auto out = [&](const std::string& reg) { s << "    MOVF   " << reg << ", W\n    MOVWF  TEST_OUT\n"; };
    int n = firstIndex;
    for (const Case& c : cases) {
        switch (r.shape) {
            case Shape::Binary:
                // The bytes of an operand are not in consecutive registers. The result comes back
                // in the four registers that held the first operand, which is why the same names
                // are copied out after the call.
                load(c.a[0], "AUX5_H"), load(c.a[1], "AUX1_L"), load(c.a[2], "AUX1_H"), load(c.a[3], "AUX2_L");
                load(c.b[0], "AUX7_L"), load(c.b[1], "AUX4_L"), load(c.b[2], "AUX4_H"), load(c.b[3], "AUX5_L");
                break;
            case Shape::IntToFloat: {
                // The same k as in Expected(). It changes from case to case, so a byte left over
                // from the previous conversion does not pass for a preserved one.
                const unsigned k = unsigned(n * 37) & 0xFF;
                load(unsigned(c.n) >> 16, "AUX3_L"), load(unsigned(c.n) >> 8, "AUX5_L"), load(unsigned(c.n), "AUX6_L");
                load(k ^ 0x11, "AUX5_H"), load(k ^ 0x22, "AUX1_L"), load(k ^ 0x44, "AUX1_H"), load(k ^ 0x88, "AUX2_L");
                break;
            }
            case Shape::FloatToInt:
                load(c.a[0], "AUX2_H"), load(c.a[1], "AUX1_L"), load(c.a[2], "AUX1_H"), load(c.a[3], "AUX2_L");
                break;
        }
        // The two low bits of the case number set C and Z, so four successive cases enter with all
        // four combinations; case 2 has C clear and Z set. This comes after the loads and just
        // before the call, so the routine sees these flags and must not depend on them.
        s << ((n & 1) ? "    BSF    STATUS, C\n" : "    BCF    STATUS, C\n");
        s << ((n & 2) ? "    BSF    STATUS, Z\n" : "    BCF    STATUS, Z\n");
        // CALL takes its upper address bits from PCLATH, so they are set again for every case,
        // whatever page the previous call left selected.
        if (d.multiPage) s << "    PAGESEL (" << r.entry << ")\n";
        s << "    CALL   " << r.entry << "\n";
        switch (r.shape) {
            case Shape::Binary: out("AUX5_H"), out("AUX1_L"), out("AUX1_H"), out("AUX2_L"); break;
            case Shape::IntToFloat:
                out("AUX2_H"), out("AUX3_L"), out("AUX5_L"), out("AUX6_L");
                out("AUX5_H"), out("AUX1_L"), out("AUX1_H"), out("AUX2_L");
                break;
            case Shape::FloatToInt: out("AUX1_H"), out("AUX2_L"); break;
        }
        ++n;
    }
    // The routine may have left another page selected, and GOTO also takes its page from PCLATH.
    if (d.multiPage) s << "    PAGESEL (TEST_DONE)\n";
    s << "    GOTO   TEST_DONE\n    ORG " << Hex(d.routineAt) << "\n" << RoutineText(r, d.multiPage);
    // A loop on itself at endAt, the address at which the simulator is told the run has ended.
    s << "    ORG " << Hex(d.endAt) << "\nTEST_DONE\n    GOTO   TEST_DONE\n    END\n";
    return s.str();
}

std::string Bytes(const std::vector<uint8_t>& v) {
    std::string s;
    char buf[4];
    for (uint8_t b : v) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        s += buf;
    }
    return s;
}

std::string Show(const FpRoutine& r, const Case& c) {
    if (r.shape == Shape::IntToFloat) return std::to_string(c.n);
    std::string s = Bytes({c.a[0], c.a[1], c.a[2], c.a[3]});
    if (r.shape == Shape::Binary) s += ", " + Bytes({c.b[0], c.b[1], c.b[2], c.b[3]});
    return s;
}

void RunAndCompare(const FpRoutine& r, const Layout& d, const std::vector<Case>& cases, const std::string& tag) {
    // Takes off two words per variable for the initial patterns and three for the closing page
    // select and GOTO. FP_ADD on one page: (1520 - 30 - 3) / 27 gives 55 cases a program.
    const size_t perProgram = (d.driverEnd - 2 * VariablesFor(r).size() - 3) / size_t(CaseWords(r, d.multiPage));
    int failures = 0;
    for (size_t first = 0; first < cases.size(); first += perProgram) {
        const std::vector<Case> batch(cases.begin() + first, cases.begin() + std::min(cases.size(), first + perProgram));
        ScratchDir dir("fp-" + tag);
        // Passing `first` keeps the case numbers running across batches, in step with the index
        // given to Expected() below.
        WriteTextFile(dir.path() / "prog.asm", Program(r, d, batch, int(first)));
        const CommandResult as = Gpasm(dir.path(), "prog", d.processor);
        ASSERT_EQ(as.exitCode, 0) << as.output;
        const SimRun run = Gpsim(dir.path(), "prog", d.processor, kOut, d.endAt, 20'000 + 3'000 * batch.size());
        EXPECT_TRUE(run.reachedEnd) << r.entry << ": the program did not reach its end\n" << run.output;
        // Only the length is wanted here, and it is the same for each case of a routine.
        const size_t width = Expected(r, batch[0], 0).size();
        EXPECT_EQ(run.writes.size(), batch.size() * width) << r.entry << ": results missing";
        // Stops at the last complete result, so a run that ended early is still compared as far as
        // it got; the shortfall itself is reported by the count above.
        for (size_t i = 0; i < batch.size() && (i + 1) * width <= run.writes.size(); ++i) {
            const std::vector<uint8_t> got(run.writes.begin() + long(i * width), run.writes.begin() + long((i + 1) * width));
            const std::vector<uint8_t> want = Expected(r, batch[i], int(first + i));
            // Every mismatch is counted but only the first 12 are printed, so a broken routine
            // does not flood the log.
            if (got != want && ++failures <= 12)
                ADD_FAILURE() << r.entry << " (" << Show(r, batch[i]) << "): got " << Bytes(got) << ", want "
                              << Bytes(want);
        }
    }
    EXPECT_EQ(failures, 0) << r.entry << ": " << failures << " wrong results";
}

std::vector<Case> AllCases(const FpRoutine& r) {
    switch (r.shape) {
        case Shape::Binary: {
            std::vector<Case> cases = BinaryEdgeCases();
            const std::vector<Case> random = BinaryRandomCases(400, 20261217u + unsigned(r.entry[4]));
            cases.insert(cases.end(), random.begin(), random.end());
            return cases;
        }
        case Shape::IntToFloat: return IntEdgeCases();
        case Shape::FloatToInt: return FloatToIntCases();
    }
    return {};
}

// A few cases through every path, for the runs with a page boundary inside.
std::vector<Case> PathCases(const FpRoutine& r) {
    std::vector<Case> all = AllCases(r);
    std::vector<Case> some;
    // Seven shares no factor with the 20 values of the edge grid, so the step keeps moving through
    // the second operands and does not settle on a few. The 806 binary cases become 116.
    for (size_t i = 0; i < all.size(); i += 7) some.push_back(all[i]);
    return some;
}

class FpRoutineRun : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A skip in SetUp() keeps the test body from running. The text and model tests do not use
        // this fixture, so they still run without the tools.
        if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    }
    const FpRoutine& routine() const { return FindFp(GetParam()); }
};

TEST_P(FpRoutineRun, AssemblesToTheTableSizeOnOneAndFourPages) {
    const FpRoutine& r = routine();
    for (const bool multiPage : {false, true}) {
        ScratchDir dir("fp-size");
        const std::string processor = multiPage ? "p16f877" : "p16f84";
        std::ostringstream s;
        // No __CONFIG row here, unlike in Program(): the hex file must hold the routine's words
        // alone for the count below to be its size.
        s << "    RADIX DEC\n    INCLUDE \"" << processor << ".inc\"\n";
        const std::vector<std::string> vars = VariablesFor(r);
        for (size_t i = 0; i < vars.size(); ++i) s << vars[i] << " EQU " << Hex(0x20 + unsigned(i)) << "\n";
        s << "    ORG 0\n" << RoutineText(r, multiPage) << "    END\n";
        WriteTextFile(dir.path() / "size.asm", s.str());
        const CommandResult as = Gpasm(dir.path(), "size", processor);
        ASSERT_EQ(as.exitCode, 0) << as.output;
        EXPECT_EQ(int(ReadHexWords(dir.path() / "size.hex").size()), r.words + (multiPage ? 2 * r.pageselRows : 0))
            << processor;
    }
}

TEST_P(FpRoutineRun, MatchesTheModelOnAOnePageDevice) {
    const FpRoutine& r = routine();
    RunAndCompare(r, OnePage(), AllCases(r), "one");
}

TEST_P(FpRoutineRun, MatchesTheModelOnAFourPageDeviceCutInTheMiddle) {
    const FpRoutine& r = routine();
    // The split is in words of the multi-page build, which is what liveWords measures, so the
    // boundary falls halfway through the code that runs.
    RunAndCompare(r, Cut(unsigned(CountText(r).liveWords / 2)), AllCases(r), "four");
}

TEST_P(FpRoutineRun, WorksWhereverAPageBoundaryCutsIt) {
    const FpRoutine& r = routine();
    const int live = CountText(r).liveWords;
    // Samples about 17 positions however long the routine is: 100 live words give a stride of 6
    // and splits 1, 7, up to 97. The floor of 1 keeps the loop advancing for a routine under 16
    // words.
    const int stride = std::max(1, live / 16);
    for (int split = 1; split < live; split += stride) {
        SCOPED_TRACE("page boundary " + std::to_string(split) + " words into " + r.file);
        RunAndCompare(r, Cut(unsigned(split)), PathCases(r), "cut");
        // One bad position is enough to show the fault, and each further one costs more assembler
        // and simulator runs.
        if (HasFailure()) break;
    }
}

std::vector<std::string> Entries() {
    std::vector<std::string> names;
    // These strings also become the test names, so they must be unique and hold only letters,
    // digits and underscores.
    for (const FpRoutine& r : FpRoutines()) names.push_back(r.entry);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Library, FpRoutineRun, ::testing::ValuesIn(Entries()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The model itself, against values worked by hand from the format.
TEST(FpModel, KnownResults) {
    EXPECT_EQ(FpAdd(F(0x7F000000), F(0x7F000000)), F(0x80000000));           // 1 + 1 = 2
    EXPECT_EQ(FpAdd(F(0x7F000000), F(0x7F800000)), kFpZero);                 // 1 - 1
    // The leading bit drops one place, so the exponent becomes 0x7E, and the truncated mantissa is
    // all ones.
    EXPECT_EQ(FpAdd(F(0x7F000000), F(0x61000000), true), F(0x7E7FFFFF));     // 1 - 2^-30 truncates
    EXPECT_EQ(FpAdd(F(0xFF7FFFFF), F(0xFF7FFFFF)), F(0xFF7FFFFF));           // saturates
    EXPECT_EQ(FpMul(F(0x80200000), F(0x82200000)), F(0x83480000));           // 2.5 * 10 = 25
    // The quotient of the mantissas is 2/3, whose leading 24 bits are AAAAAA; dropping the implied
    // one leaves 2AAAAA, and the exponent is 125, or 0x7D.
    EXPECT_EQ(FpDiv(F(0x7F000000), F(0x80400000)), F(0x7D2AAAAA));           // 1 / 3
    // Division by zero gives the largest magnitude with the sign of the dividend.
    EXPECT_EQ(FpDiv(F(0x7F800000), kFpZero), F(0xFFFFFFFF));
    EXPECT_EQ(FpFromInt(-1), F(0x7F800000));
    // The leading one of 255 is bit 7, so the exponent is 127 + 7 = 134, or 0x86.
    EXPECT_EQ(FpFromInt(255), F(0x867F0000));
    EXPECT_EQ(FpToInt(F(0x80333333)), 2);
    EXPECT_EQ(FpToInt(F(0x80B33333)), -2);                                   // -2.8 toward zero
    EXPECT_EQ(FpToInt(F(0x8E000000)), 32767);                                // 32768 saturates
    // -32768 fits exactly, yet it takes the same saturating branch as larger magnitudes, since its
    // exponent is already 142.
    EXPECT_EQ(FpToInt(F(0x8E800000)), -32768);
}

}  // namespace
