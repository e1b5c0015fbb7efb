// The run-time routine library (runtime/*.asm): the text suits the built-in
// assembler, each file takes the size the memory map counts for it, and each
// routine computes what a C++ model of its contract computes, run in gpsim
// after gpasm has assembled it into a small driver program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "support/gpsim_session.h"

namespace {

namespace fs = std::filesystem;
using namespace trell::testing;

const fs::path kSourceRuntime = fs::path(TRELL_SOURCE_DIR) / "runtime";
const fs::path kBuiltRuntime = fs::path(TRELL_BINARY_DIR) / "runtime";

// Where the operands go and where the result comes from.
enum class Shape {
    Binary16,   // AUX2_H:AUX2_L op AUX1_H:AUX1_L -> AUX1_H:AUX1_L
    Negate16,   // AUX1_H:AUX1_L -> AUX1_H:AUX1_L
    Binary8,    // <left> op AUX -> AUX
    Compare8,   // AUX1_L rel AUX -> AUX (1 or 0)
    Compare16,  // AUX2_H:AUX2_L rel AUX1_H:AUX1_L -> AUX (1 or 0)
};

using Model = uint16_t (*)(uint16_t left, uint16_t right);

struct Routine {
    std::string name;                // entry label; the file is its lower-case name + ".asm"
    int words;                       // program words the memory map counts for the file
    int pageselRows;                 // page-select rows it counts (2 words each on a multi-page device)
    std::vector<std::string> vars;   // compiler variables registered for the file
    std::string twin;                // the unsigned routine that always comes with a signed one
    Shape shape;
    std::string left;                // Binary8: register of the left operand
    Model model;
};

int8_t S8(uint16_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }
int16_t S16(uint16_t v) { return static_cast<int16_t>(v); }
uint16_t Lo8(int v) { return static_cast<uint16_t>(v & 0xFF); }
uint16_t Lo16(long v) { return static_cast<uint16_t>(v & 0xFFFF); }

// The contracts, written from the header comments of the files.
const std::vector<Routine>& Routines() {
    static const std::vector<Routine> all = {
        {"ADD16", 7, 0, {}, "", Shape::Binary16, "", [](uint16_t a, uint16_t b) { return Lo16(a + b); }},
        {"SUB16", 12, 1, {}, "", Shape::Binary16, "", [](uint16_t a, uint16_t b) { return Lo16(long(a) - b); }},
        {"CSIGN16", 6, 0, {}, "", Shape::Negate16, "", [](uint16_t a, uint16_t) { return Lo16(-long(a)); }},
        {"MULU8", 15, 2, {}, "", Shape::Binary8, "AUX1_L",
         [](uint16_t a, uint16_t b) { return Lo8(int(a & 0xFF) * int(b & 0xFF)); }},
        {"MULS8", 31, 4, {"ASM_FLAGS"}, "MULU8", Shape::Binary8, "AUX2_L",
         [](uint16_t a, uint16_t b) { return Lo8(S8(a) * S8(b)); }},
        {"MULU16", 36, 2, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_L", "ASM_FLAGS"}, "", Shape::Binary16, "",
         [](uint16_t a, uint16_t b) { return Lo16(long(a) * long(b)); }},
        {"MULS16", 43, 4, {}, "MULU16", Shape::Binary16, "",
         [](uint16_t a, uint16_t b) { return Lo16(long(S16(a)) * S16(b)); }},
        {"DIVU8", 31, 2, {}, "", Shape::Binary8, "AUX1_L",
         [](uint16_t a, uint16_t b) { return (b & 0xFF) == 0 ? uint16_t(255) : Lo8((a & 0xFF) / (b & 0xFF)); }},
        {"DIVS8", 29, 4, {"ASM_FLAGS"}, "DIVU8", Shape::Binary8, "AUX2_L",
         [](uint16_t a, uint16_t b) {
             if (S8(b) == 0) return S8(a) < 0 ? uint16_t(0x80) : uint16_t(0x7F);
             return Lo8(S8(a) / S8(b));  // C++ division rounds toward zero
         }},
        {"DIVU16", 68, 3,
         {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_L", "AUX6_H", "AUX7_L"}, "",
         Shape::Binary16, "", [](uint16_t a, uint16_t b) { return b == 0 ? uint16_t(0xFFFF) : uint16_t(a / b); }},
        {"DIVS16", 42, 4, {"ASM_FLAGS"}, "DIVU16", Shape::Binary16, "",
         [](uint16_t a, uint16_t b) {
             if (b == 0) return S16(a) < 0 ? uint16_t(0x8000) : uint16_t(0x7FFF);
             return Lo16(long(S16(a)) / S16(b));
         }},
        {"GREU8", 11, 1, {}, "", Shape::Compare8, "", [](uint16_t a, uint16_t b) { return uint16_t(a > b); }},
        {"GRES8", 15, 5, {}, "GREU8", Shape::Compare8, "",
         [](uint16_t a, uint16_t b) { return uint16_t(S8(a) > S8(b)); }},
        {"GREU16", 22, 3, {}, "", Shape::Compare16, "", [](uint16_t a, uint16_t b) { return uint16_t(a > b); }},
        {"GRES16", 15, 5, {}, "GREU16", Shape::Compare16, "",
         [](uint16_t a, uint16_t b) { return uint16_t(S16(a) > S16(b)); }},
        {"LESU8", 11, 1, {}, "", Shape::Compare8, "", [](uint16_t a, uint16_t b) { return uint16_t(a < b); }},
        {"LESS8", 15, 5, {}, "LESU8", Shape::Compare8, "",
         [](uint16_t a, uint16_t b) { return uint16_t(S8(a) < S8(b)); }},
        {"LESU16", 22, 3, {}, "", Shape::Compare16, "", [](uint16_t a, uint16_t b) { return uint16_t(a < b); }},
        {"LESS16", 15, 5, {}, "LESU16", Shape::Compare16, "",
         [](uint16_t a, uint16_t b) { return uint16_t(S16(a) < S16(b)); }},
        {"EQU8", 10, 1, {}, "", Shape::Compare8, "", [](uint16_t a, uint16_t b) { return uint16_t(a == b); }},
        {"EQU16", 12, 1, {}, "", Shape::Compare16, "", [](uint16_t a, uint16_t b) { return uint16_t(a == b); }},
    };
    return all;
}

const Routine& Find(const std::string& name) {
    for (const Routine& r : Routines())
        if (r.name == name) return r;
    throw std::runtime_error("no routine " + name);
}

// The run-time routines' reserved label names, in upper case as the
// assembler needs them for CALL and GOTO.
const std::set<std::string>& ReservedLabels() {
    static const std::set<std::string> names = [] {
        const char* lower[] = {
            "equ8_clear_w", "equ16_clear_w", "mulu8_loop", "mulu8_shift", "mulu8_check_sign", "mulu8_byte2",
            "mulu8_fix_sign", "mulu16_loop", "mulu16_shift", "muls16_check_sign", "muls16_check_word2",
            "muls16_fix_sign", "divu8_loop", "divu8_rem_pos", "divs8_check_sign", "divs8_check_byte2",
            "divs8_fix_sign", "divu16_loop", "divu16_rem_pos", "divu16_sub_h", "divs16_check_sign",
            "divs16_check_word2", "divs16_fix_sign", "greu8_clear_w", "gres8_set_w", "gres8_check_w",
            "gres8_clear_w", "greu16_lower_byte", "gree16_clear_w", "gres16_check_aux2", "gres16_clear_w",
            "lesu8_clear_w", "less8_check_w", "less8_set_w", "less8_clear_w", "lesu16_lower_byte",
            "lesu16_clear_w", "less16_check_aux2", "less16_set_w", "less16_clear_w"};
        std::set<std::string> s;
        for (const char* n : lower) {
            std::string u = n;
            for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            s.insert(u);
        }
        return s;
    }();
    return names;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string FileName(const Routine& r) { return Lower(r.name) + ".asm"; }

std::string RoutineText(const Routine& r) { return ReadTextFile(kSourceRuntime / FileName(r)); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The row without its comment and trailing blanks.
std::string Code(const std::string& line) {
    std::string code = line.substr(0, line.find(';'));
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.pop_back();
    return code;
}

bool IsPageselRow(const std::string& line) {
    const std::string code = Trim(Code(line));
    return code.rfind("PAGESEL", 0) == 0;
}

// A one-page device has no page-select rows: the library text loses them.
std::string WithoutPagesel(const std::string& text) {
    std::string out;
    for (const std::string& line : Lines(text))
        if (!IsPageselRow(line)) out += line + "\n";
    return out;
}

// ---------------------------------------------------------------------------
// The text against the built-in assembler's conventions.

const std::set<std::string> kNoOperand = {"CLRW", "NOP", "CLRWDT", "RETFIE", "RETURN", "SLEEP"};
const std::set<std::string> kRegister = {"CLRF", "MOVWF"};
const std::set<std::string> kLiteral = {"ADDLW", "ANDLW", "IORLW", "MOVLW", "RETLW", "SUBLW", "XORLW"};
const std::set<std::string> kJump = {"GOTO", "CALL"};
const std::set<std::string> kRegisterDest = {"ADDWF", "ANDWF", "COMF",  "DECF", "DECFSZ", "INCF",  "INCFSZ",
                                             "IORWF", "MOVF",  "RLF",   "RRF",  "SUBWF",  "SWAPF", "XORWF"};
const std::set<std::string> kRegisterBit = {"BCF", "BSF", "BTFSC", "BTFSS"};
const std::set<std::string> kSkips = {"BTFSC", "BTFSS", "DECFSZ", "INCFSZ"};

std::vector<std::string> VariablesFor(const Routine& r) {
    std::vector<std::string> vars = {"AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX"};
    auto add = [&](const std::vector<std::string>& more) {
        for (const std::string& v : more)
            if (std::find(vars.begin(), vars.end(), v) == vars.end()) vars.push_back(v);
    };
    add(r.vars);
    if (!r.twin.empty()) add(Find(r.twin).vars);
    return vars;
}

bool IsDecimal(const std::string& s, int lo, int hi) {
    if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), ::isdigit)) return false;
    const int v = std::stoi(s);
    return v >= lo && v <= hi;
}

struct TextFacts {
    std::vector<std::string> faults;
    std::vector<std::string> labels;
    int words = 0;
    int pageselRows = 0;
    int liveWords = 0;  // words before the padding, page selects at two words
    bool jumps = false; // a GOTO or CALL among the rows that run
};

TextFacts CheckText(const Routine& r) {
    TextFacts f;
    const std::vector<std::string> lines = Lines(RoutineText(r));
    const std::vector<std::string> vars = VariablesFor(r);
    std::set<std::string> registers(vars.begin(), vars.end());
    registers.insert("STATUS");

    // Labels first, so jumps may go forward.
    std::set<std::string> defined;
    for (const std::string& line : lines) {
        const std::string code = Code(line);
        if (!code.empty() && code[0] != ' ' && code[0] != '\t') defined.insert(Trim(code));
    }
    auto fault = [&](size_t i, const std::string& what) {
        f.faults.push_back(FileName(r) + ":" + std::to_string(i + 1) + ": " + what + "  [" + lines[i] + "]");
    };
    auto target = [&](const std::string& label) { return defined.count(label) || label == r.twin; };

    std::string previous;        // mnemonic of the previous instruction
    bool previousWasLabel = false;
    bool inPadding = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (Trim(line) == "; Padding.") {
            if (previous != "RETURN" && previous != "GOTO") fault(i, "padding after a row that does not leave");
            inPadding = true;
            continue;
        }
        const std::string code = Code(line);
        if (Trim(code).empty()) continue;
        if (code != Upper(code)) fault(i, "not upper case");
        if (code[0] != ' ' && code[0] != '\t') {
            const std::string label = Trim(code);
            if (label.find_first_of(" \t") != std::string::npos) fault(i, "a label row holds more than the label");
            if (f.labels.empty() && label != r.name) fault(i, "the first label is not the entry label");
            if (label != r.name && !ReservedLabels().count(label)) fault(i, "label is neither the entry nor reserved");
            if (previousWasLabel) fault(i, "two labels in a row (the assembler would add a NOP)");
            if (inPadding) fault(i, "label in the padding");
            f.labels.push_back(label);
            previousWasLabel = true;
            continue;
        }
        previousWasLabel = false;
        const std::string row = Trim(code);
        const size_t blank = row.find_first_of(" \t");
        const std::string mnemonic = row.substr(0, blank);
        std::string operands = blank == std::string::npos ? "" : row.substr(blank);
        operands.erase(std::remove_if(operands.begin(), operands.end(), [](char c) { return c == ' ' || c == '\t'; }),
                       operands.end());
        const size_t comma = operands.find(',');
        const std::string first = operands.substr(0, comma);
        const std::string second = comma == std::string::npos ? "" : operands.substr(comma + 1);

        if (mnemonic == "PAGESEL") {
            ++f.pageselRows;
            if (!inPadding) f.liveWords += 2;
            if (operands.size() < 3 || operands.front() != '(' || operands.back() != ')' ||
                !target(operands.substr(1, operands.size() - 2)))
                fault(i, "page select of an unknown label or not in the form PAGESEL (LABEL)");
            if (kSkips.count(previous)) fault(i, "page select right after a skip");
            previous = mnemonic;
            continue;
        }
        ++f.words;
        if (!inPadding) ++f.liveWords;
        if (inPadding && mnemonic != "NOP") fault(i, "padding holds more than NOP and page selects");
        if (kNoOperand.count(mnemonic)) {
            if (!operands.empty()) fault(i, "operand on an instruction without one");
        } else if (kRegister.count(mnemonic)) {
            if (!registers.count(operands)) fault(i, "register not available to this file");
        } else if (kLiteral.count(mnemonic)) {
            if (!IsDecimal(operands, 0, 255)) fault(i, "literal is not a decimal 0 to 255");
        } else if (kJump.count(mnemonic)) {
            if (!target(operands)) fault(i, "jump to a label outside this file and its twin");
            if (!inPadding) f.jumps = true;
        } else if (kRegisterDest.count(mnemonic)) {
            if (!registers.count(first)) fault(i, "register not available to this file");
            if (second != "W" && second != "F") fault(i, "destination must be written as W or F");
        } else if (kRegisterBit.count(mnemonic)) {
            if (!registers.count(first)) fault(i, "register not available to this file");
            const bool named = first == "STATUS" && (second == "C" || second == "Z" || second == "DC");
            if (!named && !IsDecimal(second, 0, 7)) fault(i, "bit is neither 0 to 7 nor a STATUS bit name");
        } else {
            fault(i, "not an instruction of the 14-bit core");
        }
        previous = mnemonic;
    }
    if (previousWasLabel) f.faults.push_back(FileName(r) + ": ends with a label");
    if (!inPadding) f.liveWords = f.words + 2 * f.pageselRows;
    return f;
}

TEST(RuntimeLibraryText, EachFileSuitsTheBuiltInAssemblerAndTheTable) {
    for (const Routine& r : Routines()) {
        SCOPED_TRACE(FileName(r));
        ASSERT_TRUE(fs::exists(kSourceRuntime / FileName(r)));
        const TextFacts f = CheckText(r);
        for (const std::string& fault : f.faults) ADD_FAILURE() << fault;
        EXPECT_EQ(f.words, r.words);
        EXPECT_EQ(f.pageselRows, r.pageselRows);
    }
}

TEST(RuntimeLibraryText, NoLabelIsDefinedTwiceInTheLibrary) {
    std::map<std::string, std::string> owner;
    for (const Routine& r : Routines())
        for (const std::string& label : CheckText(r).labels) {
            const auto [it, fresh] = owner.emplace(label, FileName(r));
            EXPECT_TRUE(fresh) << label << " in " << FileName(r) << " and " << it->second;
        }
}

TEST(RuntimeLibraryText, TheBuildCopiesTheFilesBesideTheExecutable) {
    for (const Routine& r : Routines()) {
        ASSERT_TRUE(fs::exists(kBuiltRuntime / FileName(r))) << kBuiltRuntime / FileName(r);
        EXPECT_EQ(ReadTextFile(kBuiltRuntime / FileName(r)), RoutineText(r)) << FileName(r);
    }
}

// ---------------------------------------------------------------------------
// Sizes and results with gpasm and gpsim.

constexpr unsigned kOutRegister = 0x4F;  // bank 0 on every device used here

struct Case {
    uint16_t left = 0;
    uint16_t right = 0;
};

int Width(const Routine& r) { return (r.shape == Shape::Binary8 || r.shape == Shape::Compare8) ? 8 : 16; }

// 0, 1, the extremes of each type, values either side of the byte boundary.
std::vector<uint16_t> EdgeValues(int width) {
    if (width == 8) return {0, 1, 2, 3, 7, 10, 100, 126, 127, 128, 129, 200, 254, 255};
    return {0, 1, 2, 7, 100, 0x00FF, 0x0100, 0x0101, 0x1234, 0x7FFF, 0x8000, 0x8001, 0xFF00, 0xFFFE, 0xFFFF};
}

// Equal operands, and one above and one below (for 16 bits also in the high
// byte), around the edge values and around some pseudo-random ones.
std::vector<Case> NeighbourCases(const Routine& r, std::vector<uint16_t> around) {
    const uint16_t mask = Width(r) == 8 ? 0xFF : 0xFFFF;
    std::vector<Case> cases;
    for (uint16_t v : around) {
        std::vector<uint16_t> others = {v, uint16_t((v + 1) & mask), uint16_t((v - 1) & mask)};
        if (Width(r) == 16) {
            others.push_back(uint16_t(v + 0x100));
            others.push_back(uint16_t(v - 0x100));
        }
        for (uint16_t w : others) {
            cases.push_back({v, w});
            if (w != v) cases.push_back({w, v});
        }
    }
    return cases;
}

// A fixed seed keeps every run the same; only raw mt19937 output is used,
// which the standard fixes bit for bit.
std::vector<Case> RandomCases(const Routine& r, int count) {
    std::mt19937 gen(20240517u + static_cast<unsigned>(r.name.size()));
    const int width = Width(r);
    const uint32_t mask = width == 8 ? 0xFF : 0xFFFF;
    auto value = [&](bool anyLength) {
        // Random bit lengths give small divisors and quotients of every size,
        // a random sign gives mixed signs.
        const uint32_t length = anyLength ? gen() % (width + 1) : width;
        uint32_t v = gen() & ((1u << length) - 1);
        if (gen() & 1) v = (0u - v);
        return static_cast<uint16_t>(v & mask);
    };
    std::vector<Case> cases;
    for (int i = 0; i < count; ++i) {
        const bool anyLength = i % 4 != 0;
        const uint16_t a = value(anyLength);
        const uint16_t b = value(anyLength);
        cases.push_back({a, b});
    }
    return cases;
}

std::vector<Case> EdgeCases(const Routine& r) {
    std::vector<Case> cases;
    const std::vector<uint16_t> edges = EdgeValues(Width(r));
    for (uint16_t a : edges) {
        if (r.shape == Shape::Negate16) {
            cases.push_back({a, 0});
            continue;
        }
        for (uint16_t b : edges) cases.push_back({a, b});
    }
    if (r.shape != Shape::Negate16) {
        const std::vector<Case> near = NeighbourCases(r, edges);
        cases.insert(cases.end(), near.begin(), near.end());
    }
    return cases;
}

std::vector<Case> AllCases(const Routine& r) {
    std::vector<Case> cases = EdgeCases(r);
    const std::vector<Case> random = RandomCases(r, 400);
    cases.insert(cases.end(), random.begin(), random.end());
    if (r.shape != Shape::Negate16) {
        std::vector<uint16_t> around;
        for (size_t i = 0; i < 40; ++i) around.push_back(random[i].left);
        const std::vector<Case> near = NeighbourCases(r, around);
        cases.insert(cases.end(), near.begin(), near.end());
    }
    return cases;
}

// A few cases through every path: zero, one, minus one, the extremes, a
// division by zero, an overflowing quotient.
std::vector<Case> PathCases(const Routine& r) {
    const std::vector<uint16_t> v = Width(r) == 8 ? std::vector<uint16_t>{0, 1, 7, 127, 128, 255}
                                                  : std::vector<uint16_t>{0, 1, 7, 0x01FF, 0x7FFF, 0x8000, 0xFFFF};
    std::vector<Case> cases;
    for (uint16_t a : v)
        for (uint16_t b : v) cases.push_back({a, b});
    return cases;
}

struct Device {
    std::string processor;  // gpasm and gpsim name
    bool multiPage;
    unsigned routineAt;     // where the routine under test starts
    unsigned twinAt;
    unsigned endAt;         // the end loop, where the simulation stops
    unsigned driverEnd;     // the driver's rows stay below this address
};

// A four-page device, with the routine placed so that the boundary between
// pages 2 and 3 falls `split` words into it; the unsigned twin sits on
// page 3, the driver on pages 0 to 2.
Device FourPage(unsigned split) { return {"p16f877", true, 0x1800 - split, 0x1C00, 0x1FF0, 0x1700}; }
Device OnePage() { return {"p16f84", false, 0x300, 0x380, 0x3F0, 0x300}; }

std::string Hex(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

int ResultBytes(const Routine& r) {
    return (r.shape == Shape::Binary16 || r.shape == Shape::Negate16) ? 2 : 1;
}

// Words one case costs in the driver.
int CaseWords(const Routine& r, bool multiPage) {
    const int loads = (r.shape == Shape::Binary16 || r.shape == Shape::Compare16) ? 8 : 4;
    return loads + 2 + (multiPage ? 3 : 1) + 2 * ResultBytes(r);
}

std::string Program(const Routine& r, const Device& d, const std::vector<Case>& cases) {
    std::ostringstream s;
    s << "    RADIX DEC\n"
      << "    INCLUDE \"" << d.processor << ".inc\"\n"
      << "    __CONFIG _WDT_OFF & _XT_OSC\n";
    const std::vector<std::string> vars = VariablesFor(r);
    for (size_t i = 0; i < vars.size(); ++i) s << vars[i] << " EQU " << Hex(0x20 + unsigned(i)) << "\n";
    s << "TEST_OUT EQU " << Hex(kOutRegister) << "\n";
    s << "    ORG 0\n";
    // Something other than zero in every variable, so that no routine can
    // lean on a cleared scratch byte.
    for (size_t i = 0; i < vars.size(); ++i) s << "    MOVLW  " << (0xA5 ^ (i * 29)) % 256 << "\n    MOVWF  " << vars[i] << "\n";

    auto load16 = [&](uint16_t v, const char* hi, const char* lo) {
        s << "    MOVLW  " << (v >> 8) << "\n    MOVWF  " << hi << "\n";
        s << "    MOVLW  " << (v & 0xFF) << "\n    MOVWF  " << lo << "\n";
    };
    auto load8 = [&](uint16_t v, const std::string& reg) { s << "    MOVLW  " << (v & 0xFF) << "\n    MOVWF  " << reg << "\n"; };
    int n = 0;
    for (const Case& c : cases) {
        switch (r.shape) {
            case Shape::Binary16:
            case Shape::Compare16:
                load16(c.left, "AUX2_H", "AUX2_L");
                load16(c.right, "AUX1_H", "AUX1_L");
                break;
            case Shape::Negate16: load16(c.left, "AUX1_H", "AUX1_L"); break;
            case Shape::Binary8:
                load8(c.left, r.left);
                load8(c.right, "AUX");
                break;
            case Shape::Compare8:
                load8(c.left, "AUX1_L");
                load8(c.right, "AUX");
                break;
        }
        // The flags on entry vary from case to case: callers leave them as
        // their last rows happened to set them.
        s << ((n & 1) ? "    BSF    STATUS, C\n" : "    BCF    STATUS, C\n");
        s << ((n & 2) ? "    BSF    STATUS, Z\n" : "    BCF    STATUS, Z\n");
        if (d.multiPage) s << "    PAGESEL (" << r.name << ")\n";
        s << "    CALL   " << r.name << "\n";
        if (ResultBytes(r) == 2) {
            s << "    MOVF   AUX1_H, W\n    MOVWF  TEST_OUT\n    MOVF   AUX1_L, W\n    MOVWF  TEST_OUT\n";
        } else {
            s << "    MOVF   AUX, W\n    MOVWF  TEST_OUT\n";
        }
        ++n;
    }
    if (d.multiPage) s << "    PAGESEL (TEST_DONE)\n";
    s << "    GOTO   TEST_DONE\n";

    auto place = [&](const Routine& x, unsigned at) {
        const std::string text = RoutineText(x);
        s << "    ORG " << Hex(at) << "\n" << (d.multiPage ? text : WithoutPagesel(text));
    };
    place(r, d.routineAt);
    if (!r.twin.empty()) place(Find(r.twin), d.twinAt);
    s << "    ORG " << Hex(d.endAt) << "\nTEST_DONE\n    GOTO   TEST_DONE\n    END\n";
    return s.str();
}

std::string Show(const Routine& r, uint16_t v) {
    std::ostringstream s;
    const bool byte = Width(r) == 8;
    s << (byte ? (v & 0xFF) : v) << " (" << (byte ? int(S8(v)) : int(S16(v))) << ", " << Hex(v) << ")";
    return s.str();
}

// Runs the cases in as few programs as the driver space allows and compares
// each result with the model.
void RunAndCompare(const Routine& r, const Device& d, const std::vector<Case>& cases, const std::string& tag) {
    // The driver: two words per variable set up, the cases, three words to end.
    const size_t perProgram = (d.driverEnd - 2 * VariablesFor(r).size() - 3) / size_t(CaseWords(r, d.multiPage));
    int failures = 0;
    for (size_t first = 0; first < cases.size(); first += perProgram) {
        const std::vector<Case> batch(cases.begin() + first, cases.begin() + std::min(cases.size(), first + perProgram));
        ScratchDir dir(Lower(r.name) + "-" + tag);
        WriteTextFile(dir.path() / "prog.asm", Program(r, d, batch));
        const CommandResult as = Gpasm(dir.path(), "prog", d.processor);
        if (as.exitCode != 0) {
            ADD_FAILURE() << "gpasm failed for " << r.name << ":\n" << as.output;
            return;
        }
        // No routine takes more than a few hundred cycles a call; the limit ends
        // a program that runs away.
        const unsigned long cycleLimit = 20'000 + 2'000 * batch.size();
        const SimRun run = Gpsim(dir.path(), "prog", d.processor, kOutRegister, d.endAt, cycleLimit);
        EXPECT_TRUE(run.reachedEnd) << r.name << ": the program did not reach its end\n" << run.output;
        const size_t bytes = size_t(ResultBytes(r));
        EXPECT_EQ(run.writes.size(), batch.size() * bytes) << r.name << ": results missing";
        for (size_t i = 0; i < batch.size() && (i + 1) * bytes <= run.writes.size(); ++i) {
            const uint16_t got = bytes == 2 ? uint16_t(run.writes[2 * i] << 8 | run.writes[2 * i + 1]) : run.writes[i];
            const uint16_t want = r.model(batch[i].left, batch[i].right);
            if (got != want && ++failures <= 12) {
                ADD_FAILURE() << r.name << " left " << Show(r, batch[i].left) << " right " << Show(r, batch[i].right)
                              << ": got " << Show(r, got) << ", want " << Show(r, want);
            }
        }
    }
    EXPECT_EQ(failures, 0) << r.name << ": " << failures << " wrong results";
}

// Number of program words the file takes when assembled alone at address 0
// (its twin, where it calls one, out of the way at `twinAt`).
int AssembledWords(const Routine& r, const std::string& processor, bool multiPage, unsigned twinAt,
                   std::string& diagnostics) {
    ScratchDir dir(Lower(r.name) + "-size");
    std::ostringstream s;
    s << "    RADIX DEC\n    INCLUDE \"" << processor << ".inc\"\n";
    const std::vector<std::string> vars = VariablesFor(r);
    for (size_t i = 0; i < vars.size(); ++i) s << vars[i] << " EQU " << Hex(0x20 + unsigned(i)) << "\n";
    const std::string text = RoutineText(r);
    s << "    ORG 0\n" << (multiPage ? text : WithoutPagesel(text));
    if (!r.twin.empty()) {
        const std::string twin = RoutineText(Find(r.twin));
        s << "    ORG " << Hex(twinAt) << "\n" << (multiPage ? twin : WithoutPagesel(twin));
    }
    s << "    END\n";
    WriteTextFile(dir.path() / "size.asm", s.str());
    const CommandResult as = Gpasm(dir.path(), "size", processor);
    if (as.exitCode != 0) {
        diagnostics = as.output;
        return -1;
    }
    int words = 0;
    for (const auto& [address, word] : ReadHexWords(dir.path() / "size.hex"))
        if (address < twinAt) ++words;
    return words;
}

class RuntimeRoutine : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    }
    const Routine& routine() const { return Find(GetParam()); }
};

TEST_P(RuntimeRoutine, AssemblesToTheSizeTheMemoryMapCounts) {
    const Routine& r = routine();
    std::string diagnostics;
    EXPECT_EQ(AssembledWords(r, "p16f84", false, 0x200, diagnostics), r.words) << diagnostics;
    EXPECT_EQ(AssembledWords(r, "p16f877", true, 0x400, diagnostics), r.words + 2 * r.pageselRows) << diagnostics;
}

TEST_P(RuntimeRoutine, MatchesItsModelOnAFourPageDevice) {
    const Routine& r = routine();
    // The page boundary falls in the middle of the rows that run.
    const unsigned split = unsigned(CheckText(r).liveWords / 2);
    RunAndCompare(r, FourPage(split), AllCases(r), "four");
}

TEST_P(RuntimeRoutine, MatchesItsModelOnAOnePageDevice) {
    const Routine& r = routine();
    RunAndCompare(r, OnePage(), EdgeCases(r), "one");
}

std::vector<std::string> RoutineNames() {
    std::vector<std::string> names;
    for (const Routine& r : Routines()) names.push_back(r.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Library, RuntimeRoutine, ::testing::ValuesIn(RoutineNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every jump is preceded by a page select of its target, so a routine that
// jumps works wherever a page boundary cuts it (and a signed routine whatever
// page its unsigned twin is on).
class RuntimeRoutineWithJumps : public RuntimeRoutine {};

TEST_P(RuntimeRoutineWithJumps, WorksWhereverAPageBoundaryCutsIt) {
    const Routine& r = routine();
    const int live = CheckText(r).liveWords;
    for (int split = 1; split < live; ++split) {
        SCOPED_TRACE("page boundary " + std::to_string(split) + " words into " + r.name);
        RunAndCompare(r, FourPage(unsigned(split)), PathCases(r), "split");
        if (HasFailure()) break;
    }
}

std::vector<std::string> NamesWithJumps() {
    std::vector<std::string> names;
    for (const Routine& r : Routines())
        if (fs::exists(kSourceRuntime / FileName(r)) && CheckText(r).jumps) names.push_back(r.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Library, RuntimeRoutineWithJumps, ::testing::ValuesIn(NamesWithJumps()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
