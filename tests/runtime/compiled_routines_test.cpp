// The run-time routines as compiled programs use them: BASIC statements
// (assignments, IF conditions, FOR loops over WORD and SWORD variables)
// compiled by the compile driver for a board, assembled by the built-in
// assembler with the routine files, and run in gpsim from an Intel HEX file.
// Every value the program shows and leaves must be what a C++ model of the
// same statements computes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "compile/memory_map.h"
#include "core/display.h"
#include "core/program_store.h"
#include "core/text.h"
#include "runtime/basic_harness.h"
#include "support/pic_tools.h"

namespace {

using namespace trell;
using namespace trell::testing;

// ---------------------------------------------------------------------------
// Types, values and the model.

enum class Type { Byte, SByte, Word, SWord };

struct TypeInfo {
    const char* name;
    int bits;
    bool isSigned;
    const char* a;  // left operand variable
    const char* b;  // right operand variable
    const char* r;  // result variable
};

const TypeInfo& Info(Type t) {
    static const TypeInfo info[] = {{"BYTE", 8, false, "BYA", "BYB", "BYR"},
                                    {"SBYTE", 8, true, "SBA", "SBB", "SBR"},
                                    {"WORD", 16, false, "WDA", "WDB", "WDR"},
                                    {"SWORD", 16, true, "SWA", "SWB", "SWR"}};
    return info[static_cast<int>(t)];
}

// OUTV receives every byte the program shows, SOUT the SBYTE results.
const BasicDeclarations kVariables = {"BYA, BYB, BYR, FLAG, OUTV", "WDA, WDB, WDR, CNT, LPV", "SBA, SBB, SBR, SOUT",
                                      "SWA, SWB, SWR, SLPV"};

uint32_t Mask(Type t) { return Info(t).bits == 8 ? 0xFFu : 0xFFFFu; }
int64_t MinOf(Type t) { return Info(t).isSigned ? -(int64_t(Mask(t)) + 1) / 2 : 0; }
int64_t MaxOf(Type t) { return Info(t).isSigned ? int64_t(Mask(t)) / 2 : int64_t(Mask(t)); }

// The bits a value of the type is stored as, and the value bits stand for.
uint16_t Bits(Type t, int64_t v) { return static_cast<uint16_t>(static_cast<uint64_t>(v) & Mask(t)); }
int64_t ValueOf(Type t, uint32_t bits) {
    bits &= Mask(t);
    if (Info(t).isSigned && bits > Mask(t) / 2) return int64_t(bits) - int64_t(Mask(t)) - 1;
    return int64_t(bits);
}

// An arithmetic operation and the routine its statement calls.
struct Operation {
    const char* routine;
    Type type;
    char op;  // '+', '-', '*', '/', or 'n' for a negation
};

// What the routines' header comments define: results keep their low bits;
// a quotient rounds toward zero; a division by zero gives the largest
// unsigned value, or for signed types the largest or smallest value by the
// sign of the dividend.
uint16_t Model(const Operation& o, int64_t a, int64_t b) {
    const Type t = o.type;
    switch (o.op) {
        case '+': return Bits(t, a + b);
        case '-': return Bits(t, a - b);
        case 'n': return Bits(t, -a);
        case '*': return Bits(t, a * b);
        default:
            if (b == 0) return Info(t).isSigned ? Bits(t, a < 0 ? MinOf(t) : MaxOf(t)) : Bits(t, MaxOf(t));
            return Bits(t, a / b);  // C++ rounds toward zero too
    }
}

// 0, 1, the extremes of the type, mixed signs and both sides of the byte
// boundary.
std::vector<int64_t> EdgeValues(Type t) {
    switch (t) {
        case Type::Byte: return {0, 1, 2, 15, 16, 100, 127, 128, 200, 254, 255};
        case Type::SByte: return {0, 1, -1, 2, -2, 15, -16, 100, -100, 126, 127, -127, -128};
        case Type::Word: return {0, 1, 2, 255, 256, 257, 1000, 0x1234, 0x7FFF, 0x8000, 0x8001, 0xFF00, 0xFFFE, 0xFFFF};
        case Type::SWord:
            return {0, 1, -1, 2, -2, 255, 256, -255, -256, -257, 1000, -1000, 0x1234, 32767, -32767, -32768};
    }
    return {};
}

// A few values through every path, for the small device.
std::vector<int64_t> PathValues(Type t) {
    switch (t) {
        case Type::Byte: return {0, 1, 7, 128, 255};
        case Type::SByte: return {0, 1, -1, 7, 127, -128};
        case Type::Word: return {0, 1, 7, 0x00FF, 0x0100, 0x8000, 0xFFFF};
        case Type::SWord: return {0, 1, -1, 7, 0x01FF, 32767, -32768};
    }
    return {};
}

using Pairs = std::vector<std::pair<int64_t, int64_t>>;

Pairs CrossProduct(const std::vector<int64_t>& values) {
    Pairs p;
    for (int64_t a : values)
        for (int64_t b : values) p.push_back({a, b});
    return p;
}

// Pseudo-random pairs with a fixed seed (raw mt19937 output, which the
// standard fixes bit for bit): random bit lengths give small and large
// operands alike, a random sign gives mixed signs.
Pairs RandomPairs(Type t, int count, unsigned seed) {
    std::mt19937 gen(seed);
    const int bits = Info(t).bits;
    auto value = [&] {
        const uint32_t length = gen() % uint32_t(bits + 1);
        uint32_t v = gen() & ((1u << length) - 1);
        if (gen() & 1) v = 0u - v;
        return ValueOf(t, v);
    };
    Pairs p;
    for (int i = 0; i < count; ++i) {
        const int64_t a = value();
        p.push_back({a, value()});
    }
    return p;
}

// Equal operands and one above and one below on either side (for 16 bits
// also one above and below in the high byte).
Pairs NeighbourPairs(Type t, const std::vector<int64_t>& around) {
    std::vector<int64_t> steps = {0, 1, -1};
    if (Info(t).bits == 16) {
        steps.push_back(256);
        steps.push_back(-256);
    }
    Pairs p;
    for (int64_t v : around)
        for (int64_t s : steps) {
            const int64_t w = ValueOf(t, Bits(t, v + s));
            p.push_back({v, w});
            if (s != 0) p.push_back({w, v});
        }
    return p;
}

// A number as the statements write it.
std::string Literal(int64_t v) { return std::to_string(v); }

// ---------------------------------------------------------------------------
// Probes: a few lines of a program and the bytes they must show.

struct Probe {
    std::vector<std::string> lines;
    std::vector<uint8_t> shown;                              // bytes written to the watched variable
    std::vector<std::pair<std::string, uint8_t>> finals;     // variable bytes after the lines
    unsigned long cycles = 1000;                             // enough for the lines
    std::string what;
};

bool IsWide(Type t) { return Info(t).bits == 16; }

// Stores the model's value of a variable, and, with `watch`, shows it.
void Expect(Probe& p, Type t, const std::string& var, uint16_t bits, const std::string& watch = "") {
    if (IsWide(t)) {
        p.finals.push_back({var + "_H", uint8_t(bits >> 8)});
        p.finals.push_back({var + "_L", uint8_t(bits & 0xFF)});
    } else {
        p.finals.push_back({var, uint8_t(bits)});
    }
    if (watch.empty()) return;
    if (IsWide(t)) {
        p.lines.push_back(watch + " = " + var + "_H");
        p.lines.push_back(watch + " = " + var + "_L");
        p.shown.push_back(uint8_t(bits >> 8));
        p.shown.push_back(uint8_t(bits & 0xFF));
    } else {
        p.lines.push_back(watch + " = " + var);
        p.shown.push_back(uint8_t(bits));
    }
}

std::string WatchFor(Type t) { return t == Type::SByte ? "SOUT" : "OUTV"; }

// R = A op B, or R = A op <number> when `literal`, or R = -A.
Probe ArithmeticProbe(const Operation& o, int64_t a, int64_t b, bool literal) {
    const TypeInfo& ti = Info(o.type);
    Probe p;
    p.lines.push_back(std::string(ti.a) + " = " + Literal(a));
    std::string right;
    if (o.op == 'n') {
        right = std::string("-") + ti.a;
    } else if (literal) {
        right = std::string(ti.a) + " " + o.op + " " + Literal(b);
    } else {
        p.lines.push_back(std::string(ti.b) + " = " + Literal(b));
        right = std::string(ti.a) + " " + o.op + " " + ti.b;
    }
    p.lines.push_back(std::string(ti.r) + " = " + right);
    p.what = std::string(o.routine) + ": " + p.lines.back() + " with " + ti.a + " = " + Literal(a) +
             (o.op == 'n' || literal ? "" : std::string(", ") + ti.b + " = " + Literal(b));
    Expect(p, o.type, ti.a, Bits(o.type, a));
    if (o.op != 'n' && !literal) Expect(p, o.type, ti.b, Bits(o.type, b));
    Expect(p, o.type, ti.r, Model(o, a, b), WatchFor(o.type));
    return p;
}

std::vector<Probe> ArithmeticProbes(const Operation& o, bool full) {
    std::vector<Probe> probes;
    if (!full) {
        for (const auto& [a, b] : CrossProduct(PathValues(o.type))) probes.push_back(ArithmeticProbe(o, a, b, false));
        return probes;
    }
    for (const auto& [a, b] : CrossProduct(EdgeValues(o.type))) probes.push_back(ArithmeticProbe(o, a, b, false));
    const Pairs random = RandomPairs(o.type, 300, 20240517u + unsigned(o.op) * 7u + unsigned(o.type));
    for (size_t i = 0; i < random.size(); ++i) {
        const auto [a, b] = random[i];
        // Some right operands as numbers; a number after an operator has no sign.
        probes.push_back(ArithmeticProbe(o, a, b, i % 4 == 3 && b >= 0));
    }
    return probes;
}

// The six relations, each through IF ... THEN / END IF setting FLAG, and an
// equality with a number through IF ... ELSE.
struct Relation {
    const char* text;
    bool (*holds)(int64_t, int64_t);
};

const std::vector<Relation>& Relations() {
    static const std::vector<Relation> r = {
        {"=", [](int64_t a, int64_t b) { return a == b; }},  {"<>", [](int64_t a, int64_t b) { return a != b; }},
        {">", [](int64_t a, int64_t b) { return a > b; }},   {"<", [](int64_t a, int64_t b) { return a < b; }},
        {">=", [](int64_t a, int64_t b) { return a >= b; }}, {"<=", [](int64_t a, int64_t b) { return a <= b; }},
    };
    return r;
}

Probe ComparisonProbe(Type t, int64_t a, int64_t b) {
    const TypeInfo& ti = Info(t);
    const std::string A = ti.a, B = ti.b;
    Probe p;
    p.lines = {A + " = " + Literal(a), B + " = " + Literal(b)};
    p.what = "relations of " + A + " = " + Literal(a) + " and " + B + " = " + Literal(b) + " (" + ti.name +
             "), in the order = <> > < >= <=, = " + Literal(b) + " as a number, and A < B | !A = B & A > 0";
    Expect(p, t, A, Bits(t, a));
    Expect(p, t, B, Bits(t, b));
    uint8_t flag = 0;
    for (const Relation& r : Relations()) {
        flag = r.holds(a, b) ? 1 : 0;
        for (const std::string& l : {std::string("FLAG = 0"), "IF " + A + " " + r.text + " " + B + " THEN",
                                     std::string("FLAG = 1"), std::string("END IF"), std::string("OUTV = FLAG")})
            p.lines.push_back(l);
        p.shown.push_back(flag);
    }
    // The number's magnitude must fit the type; the sign is an operator.
    if (b != MinOf(t)) {
        flag = a == b ? 1 : 0;
        for (const std::string& l : {"IF " + A + " = " + Literal(b) + " THEN", std::string("FLAG = 1"),
                                     std::string("ELSE"), std::string("FLAG = 0"), std::string("END IF"),
                                     std::string("OUTV = FLAG")})
            p.lines.push_back(l);
        p.shown.push_back(flag);
    }
    // Relations joined by "|", "&" and "!": each truth value waits in a
    // temporary while the next relation calls its routine.
    flag = (a < b) || (a != b && a > 0) ? 1 : 0;
    const std::string compound = "IF " + A + " < " + B + " | !" + A + " = " + B + " & " + A + " > 0 THEN";
    for (const std::string& l : {std::string("FLAG = 0"), compound, std::string("FLAG = 1"), std::string("END IF"),
                                 std::string("OUTV = FLAG")})
        p.lines.push_back(l);
    p.shown.push_back(flag);
    p.finals.push_back({"FLAG", flag});
    return p;
}

std::vector<Probe> ComparisonProbes(Type t, bool full) {
    std::vector<Probe> probes;
    const std::vector<int64_t> values = full ? EdgeValues(t) : PathValues(t);
    Pairs pairs = CrossProduct(values);
    const Pairs near = NeighbourPairs(t, values);
    pairs.insert(pairs.end(), near.begin(), near.end());
    if (full) {
        const Pairs random = RandomPairs(t, 120, 977u + unsigned(t));
        pairs.insert(pairs.end(), random.begin(), random.end());
        std::vector<int64_t> around;
        for (size_t i = 0; i < 15; ++i) around.push_back(random[i].first);
        const Pairs moreNear = NeighbourPairs(t, around);
        pairs.insert(pairs.end(), moreNear.begin(), moreNear.end());
    }
    for (const auto& [a, b] : pairs) probes.push_back(ComparisonProbe(t, a, b));
    return probes;
}

// Expressions that call several routines, so that a routine's result is an
// operand of the next while other operands wait in the temporaries.
struct Formula {
    const char* text;  // A, B and R stand for the type's variables
    bool signedOnly;
    int64_t (*model)(Type, int64_t, int64_t);
};

int64_t Apply(Type t, char op, int64_t a, int64_t b) { return ValueOf(t, Model({"", t, op}, a, b)); }

const std::vector<Formula>& Formulas() {
    static const std::vector<Formula> f = {
        {"R = A * B - A / B", false,
         [](Type t, int64_t a, int64_t b) { return Apply(t, '-', Apply(t, '*', a, b), Apply(t, '/', a, b)); }},
        {"R = (A + B) * (A - B)", false,
         [](Type t, int64_t a, int64_t b) { return Apply(t, '*', Apply(t, '+', a, b), Apply(t, '-', a, b)); }},
        {"R = A - (B - (A - B)) / 3", false,
         [](Type t, int64_t a, int64_t b) {
             return Apply(t, '-', a, Apply(t, '/', Apply(t, '-', b, Apply(t, '-', a, b)), 3));
         }},
        {"R = -(A - B) * B / A", true,
         [](Type t, int64_t a, int64_t b) {
             return Apply(t, '/', Apply(t, '*', Apply(t, 'n', Apply(t, '-', a, b), 0), b), a);
         }},
    };
    return f;
}

std::string Substitute(const std::string& text, Type t) {
    std::string out;
    for (char c : text) {
        if (c == 'A') out += Info(t).a;
        else if (c == 'B') out += Info(t).b;
        else if (c == 'R') out += Info(t).r;
        else out += c;
    }
    return out;
}

std::vector<Probe> FormulaProbes(Type t, bool full) {
    const TypeInfo& ti = Info(t);
    Pairs pairs = CrossProduct(PathValues(t));
    if (full) {
        const Pairs random = RandomPairs(t, 100, 31337u + unsigned(t));
        pairs.insert(pairs.end(), random.begin(), random.end());
    }
    std::vector<Probe> probes;
    for (const Formula& f : Formulas()) {
        if (f.signedOnly && !ti.isSigned) continue;
        for (const auto& [a, b] : pairs) {
            Probe p;
            p.lines = {std::string(ti.a) + " = " + Literal(a), std::string(ti.b) + " = " + Literal(b),
                       Substitute(f.text, t)};
            p.what = p.lines.back() + " with " + ti.a + " = " + Literal(a) + ", " + ti.b + " = " + Literal(b);
            Expect(p, t, ti.a, Bits(t, a));
            Expect(p, t, ti.b, Bits(t, b));
            Expect(p, t, ti.r, Bits(t, f.model(t, a, b)), WatchFor(t));
            p.cycles = 3000;
            probes.push_back(p);
        }
    }
    return probes;
}

// FOR v = a TO b ... NEXT over a WORD or SWORD variable; the NEXT tests with
// EQU16. Number bounds, or variable bounds that may wrap around.
Probe LoopProbe(Type t, int64_t a, int64_t b, bool variableBounds) {
    const TypeInfo& ti = Info(t);
    const std::string v = t == Type::Word ? "LPV" : "SLPV";
    Probe p;
    std::string bounds = Literal(a) + " TO " + Literal(b);
    if (variableBounds) {
        p.lines = {std::string(ti.a) + " = " + Literal(a), std::string(ti.b) + " = " + Literal(b)};
        bounds = std::string(ti.a) + " TO " + ti.b;
        Expect(p, t, ti.a, Bits(t, a));
        Expect(p, t, ti.b, Bits(t, b));
    }
    for (const std::string& l : {std::string("CNT = 0"), "FOR " + v + " = " + bounds, std::string("CNT = CNT + 1"),
                                 std::string("NEXT")})
        p.lines.push_back(l);
    // The body runs for a, a + 1, ... up to b, through the wrap-around.
    const uint16_t passes = uint16_t(((b - a) & 0xFFFF) + 1);
    p.what = "FOR " + v + " = " + bounds + (variableBounds ? " with " + Literal(a) + " TO " + Literal(b) : "") +
             ": passes, then the loop variable";
    Expect(p, Type::Word, "CNT", passes, "OUTV");
    Expect(p, t, v, Bits(t, b), "OUTV");
    p.cycles = 1000 + 100ul * (passes ? passes : 65536);
    return p;
}

std::vector<Probe> LoopProbes(Type t, bool full) {
    std::vector<Probe> probes;
    struct Bounds {
        int64_t a, b;
    };
    std::vector<Bounds> numbers, variables;
    if (t == Type::Word) {
        numbers = {{0, 0}, {0, 1}, {0, 255}, {0, 256}, {255, 256}, {250, 260}, {0x1234, 0x1234}, {0xFF00, 0xFF10},
                   {0xFFF0, 0xFFFF}, {0xFFFF, 0xFFFF}};
        variables = {{7, 7}, {0, 300}, {0xFFFE, 3}, {0xFF80, 0x80}, {0x7FFF, 0x8001}, {0xFFFF, 0}};
    } else {
        numbers = {{-3, 2}, {-1, 0}, {-256, -255}, {-300, 300}, {32760, 32767}, {-32768, -32760}, {-129, -127}};
        variables = {{-5, -5}, {-2, 2}, {32767, -32768}, {32700, -32700}, {-32768, -32767}, {255, 256}};
    }
    if (!full) {
        numbers.resize(3);
        variables.resize(3);
    }
    for (const Bounds& x : numbers) probes.push_back(LoopProbe(t, x.a, x.b, false));
    for (const Bounds& x : variables) probes.push_back(LoopProbe(t, x.a, x.b, true));
    if (full) {
        std::mt19937 gen(4242u + unsigned(t));
        for (int i = 0; i < 40; ++i) {
            const int64_t a = ValueOf(t, gen() & 0xFFFF);
            const int64_t b = ValueOf(t, Bits(t, a + int64_t(gen() % 200)));
            // Number bounds must not run backwards; wrapping pairs take variables.
            probes.push_back(LoopProbe(t, a, b, i % 2 == 1 || b < a));
        }
    }
    return probes;
}

// ---------------------------------------------------------------------------
// Programs: as many probes as the device's program memory takes, then an
// end loop where the simulation stops.

struct Device {
    std::string picType;
    BasicDeclarations variables;
};

// Program words a listing row costs once compiled: the bank-switching pass
// adds up to two rows after each call and each label.
int RowWords(const Workspace& ws, const std::string& row) {
    if (IsNotInstructionRow(row)) return 2;
    if (StartsWith(row, "PAGESEL")) return PageselWords(ws, 1);
    if (StartsWith(row, "CALL")) return 3;
    return 1;
}

const std::vector<std::string> kEnd = {"DONE:", "GOTO DONE"};

struct Outcome {
    std::vector<std::string> failures;
    bool tooLarge = false;  // the program did not fit the device
};

bool IsSizeFault(const std::string& fault) {
    return StartsWith(fault, "Program memory full") || StartsWith(fault, "The assembly listing is full");
}

// Compiles and runs the probes of one program and compares what it shows
// and leaves with the model.
Outcome RunProgram(const Device& device, const std::string& watch, const std::vector<Probe>& probes,
                   const std::string& tag) {
    Outcome out;
    auto fail = [&](const std::string& s) { out.failures.push_back(s); };
    BasicSession session(device.picType, "Dovrin-1", device.variables);
    Workspace& ws = session.ws;
    std::vector<std::string> lines;
    for (const Probe& p : probes) lines.insert(lines.end(), p.lines.begin(), p.lines.end());
    lines.insert(lines.end(), kEnd.begin(), kEnd.end());
    std::vector<std::string> faults = EnterBasicLines(ws, lines);
    const std::vector<std::string> compile = CompileForBoard(ws, InstalledRuntimeFolder());
    faults.insert(faults.end(), compile.begin(), compile.end());
    if (!faults.empty() && probes.size() > 1 && std::all_of(faults.begin(), faults.end(), IsSizeFault)) {
        out.tooLarge = true;
        return out;
    }
    if (!faults.empty()) {
        std::string all;
        for (const std::string& x : faults) all += "\n  " + x;
        fail("the program did not compile:" + all);
        return out;
    }

    ScratchDir dir(tag);
    std::vector<std::string> readBack;
    std::map<std::string, uint8_t> finals;
    unsigned long cycles = 20'000;
    std::vector<uint8_t> shown;
    for (const Probe& p : probes) {
        for (const auto& [name, value] : p.finals) {
            if (!finals.count(name)) readBack.push_back(name);
            finals[name] = value;
        }
        shown.insert(shown.end(), p.shown.begin(), p.shown.end());
        cycles += p.cycles;
    }
    const BasicRun run = RunCompiledProgram(ws, dir.path(), watch, "DONE", cycles, readBack);
    if (!run.sim.reachedEnd) fail("the program did not reach its end:\n" + run.sim.output);
    if (run.sim.writes.size() != shown.size())
        fail(std::to_string(run.sim.writes.size()) + " bytes shown, " + std::to_string(shown.size()) + " expected");

    int wrong = 0;
    size_t at = 0;
    for (const Probe& p : probes) {
        if (at + p.shown.size() > run.sim.writes.size()) break;
        const auto from = run.sim.writes.begin() + long(at);
        const std::vector<uint8_t> got(from, from + long(p.shown.size()));
        if (got != p.shown && ++wrong <= 12) {
            std::ostringstream s;
            s << p.what << ": got";
            for (uint8_t b : got) s << " " << int(b);
            s << ", want";
            for (uint8_t b : p.shown) s << " " << int(b);
            fail(s.str());
        }
        at += p.shown.size();
    }
    if (wrong > 12) fail(std::to_string(wrong) + " probes wrong in all");
    for (const auto& [name, value] : finals) {
        const auto it = run.finalValues.find(name);
        if (it == run.finalValues.end())
            fail(name + " was not read back");
        else if (it->second != value)
            fail(name + " ends as " + std::to_string(it->second) + ", want " + std::to_string(value));
    }
    return out;
}

// Runs the probes as one program, or, when the bank switches made it too
// large for the device, as two.
Outcome RunFitting(const Device& device, const std::string& watch, const std::vector<Probe>& probes,
                   const std::string& tag) {
    Outcome o = RunProgram(device, watch, probes, tag);
    if (!o.tooLarge) return o;
    const auto half = probes.begin() + long(probes.size() / 2);
    o = RunFitting(device, watch, std::vector<Probe>(probes.begin(), half), tag + "a");
    const Outcome second = RunFitting(device, watch, std::vector<Probe>(half, probes.end()), tag + "b");
    o.failures.insert(o.failures.end(), second.failures.begin(), second.failures.end());
    return o;
}

// Splits the probes into programs that fit the device and runs them side by
// side.
void RunProbes(const Device& device, const std::string& watch, const std::vector<Probe>& probes,
               const std::string& tag) {
    // Size each program from the probes' listing rows and the library they call.
    std::vector<std::vector<Probe>> programs;
    {
        BasicSession sizing(device.picType, "Dovrin-1", device.variables);
        Workspace& ws = sizing.ws;
        int used = 0, largest = 0, budget = 0;
        for (const Probe& p : probes) {
            const int rowsBefore = ws.AsmRowCount;
            ReplayBasicLines(ws, p.lines);
            int words = 0;
            for (int k = rowsBefore + 1; k <= ws.AsmRowCount; ++k) words += RowWords(ws, ws.AsmListing[k].Text);
            if (budget == 0) {
                RefreshAssemblerList(ws);  // the library the probes call
                budget = ws.ProgramWords - ws.ProgramStart - 16;
            }
            largest = std::max(largest, words);
            if (programs.empty() || used + words > budget) {
                programs.emplace_back();
                used = 0;
            }
            programs.back().push_back(p);
            used += words;
            // Keep the sizing listing short: only the counts matter.
            if (ws.AsmRowCount > 2000) ClearProgram(ws);
        }
        ASSERT_GT(budget, largest) << "a single probe does not fit the device";
    }

    // Two programs at a time: each is one gpsim process, and the other tests
    // run beside these.
    std::vector<Outcome> outcomes(programs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < programs.size(); i = next++) {
            try {
                outcomes[i] = RunFitting(device, watch, programs[i], tag + "-" + std::to_string(i));
            } catch (const std::exception& e) {
                outcomes[i].failures.push_back(e.what());
            }
        }
    };
    std::vector<std::thread> workers;
    for (size_t n = 0; n < std::min<size_t>(programs.size(), 2); ++n) workers.emplace_back(work);
    for (std::thread& w : workers) w.join();
    for (size_t i = 0; i < outcomes.size(); ++i)
        for (const std::string& f : outcomes[i].failures)
            ADD_FAILURE() << "program " << i + 1 << " of " << programs.size() << " on the " << device.picType << ": "
                          << f;
}

// ---------------------------------------------------------------------------
// The routines, grouped by the statements that call them.

struct Group {
    std::string name;
    std::string watch;
    std::function<std::vector<Probe>(bool full)> probes;
};

Group Arithmetic(const std::string& name, std::vector<Operation> ops) {
    const std::string watch = WatchFor(ops.front().type);
    return {name, watch, [ops](bool full) {
                std::vector<Probe> all;
                for (const Operation& o : ops) {
                    const std::vector<Probe> p = ArithmeticProbes(o, full);
                    all.insert(all.end(), p.begin(), p.end());
                }
                return all;
            }};
}

const std::vector<Group>& Groups() {
    static const std::vector<Group> groups = {
        Arithmetic("ADD16", {{"ADD16", Type::Word, '+'}, {"ADD16", Type::SWord, '+'}}),
        Arithmetic("SUB16", {{"SUB16", Type::Word, '-'}, {"SUB16", Type::SWord, '-'}}),
        Arithmetic("CSIGN16", {{"CSIGN16", Type::SWord, 'n'}}),
        Arithmetic("MULU8", {{"MULU8", Type::Byte, '*'}}),
        Arithmetic("MULS8", {{"MULS8", Type::SByte, '*'}}),
        Arithmetic("MULU16", {{"MULU16", Type::Word, '*'}}),
        Arithmetic("MULS16", {{"MULS16", Type::SWord, '*'}}),
        Arithmetic("DIVU8", {{"DIVU8", Type::Byte, '/'}}),
        Arithmetic("DIVS8", {{"DIVS8", Type::SByte, '/'}}),
        Arithmetic("DIVU16", {{"DIVU16", Type::Word, '/'}}),
        Arithmetic("DIVS16", {{"DIVS16", Type::SWord, '/'}}),
        {"EQU8_GREU8_LESU8", "OUTV", [](bool full) { return ComparisonProbes(Type::Byte, full); }},
        {"EQU8_GRES8_LESS8", "OUTV", [](bool full) { return ComparisonProbes(Type::SByte, full); }},
        {"EQU16_GREU16_LESU16", "OUTV", [](bool full) { return ComparisonProbes(Type::Word, full); }},
        {"EQU16_GRES16_LESS16", "OUTV", [](bool full) { return ComparisonProbes(Type::SWord, full); }},
        {"EQU16_WordLoops", "OUTV", [](bool full) { return LoopProbes(Type::Word, full); }},
        {"BYTE_Formulas", "OUTV", [](bool full) { return FormulaProbes(Type::Byte, full); }},
        {"SBYTE_Formulas", "SOUT", [](bool full) { return FormulaProbes(Type::SByte, full); }},
        {"WORD_Formulas", "OUTV", [](bool full) { return FormulaProbes(Type::Word, full); }},
        {"SWORD_Formulas", "OUTV", [](bool full) { return FormulaProbes(Type::SWord, full); }},
        {"EQU16_SwordLoops", "OUTV", [](bool full) { return LoopProbes(Type::SWord, full); }},
    };
    return groups;
}

const Group& FindGroup(const std::string& name) {
    for (const Group& g : Groups())
        if (g.name == name) return g;
    throw std::runtime_error("no group " + name);
}

class CompiledRoutines : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim is not installed";
    }
};

TEST_P(CompiledRoutines, ComputeWhatTheModelComputesOnAFourPageDevice) {
    const Group& g = FindGroup(GetParam());
    RunProbes({"16F877", kVariables}, g.watch, g.probes(true), LowerCase(g.name) + "-877");
}

TEST_P(CompiledRoutines, ComputeWhatTheModelComputesOnAOnePageDevice) {
    const Group& g = FindGroup(GetParam());
    RunProbes({"16F84", kVariables}, g.watch, g.probes(false), LowerCase(g.name) + "-84");
}

// Arrays first push the variables into banks 2 and 3, so that nearly every
// statement switches banks around the routine calls, which expect bank 0.
TEST_P(CompiledRoutines, ComputeWhatTheModelComputesWithTheVariablesInBanks2And3) {
    const Group& g = FindGroup(GetParam());
    BasicDeclarations upper = kVariables;
    upper.bytes = "PAD(70), PAE(78), " + upper.bytes;
    RunProbes({"16F877", upper}, g.watch, g.probes(false), LowerCase(g.name) + "-banks");
}

std::vector<std::string> GroupNames() {
    std::vector<std::string> names;
    for (const Group& g : Groups()) names.push_back(g.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Library, CompiledRoutines, ::testing::ValuesIn(GroupNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
