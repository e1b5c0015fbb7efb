#pragma once
// One way to run a program in gpsim from a test: the session says what the
// simulator loads, what is attached and preset, where the run stops and which
// register writes are logged; Run() writes the script, runs gpsim and reads
// its log and its dumps back as plain data. What a test attaches and checks
// stays in the test.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/pic_tools.h"

namespace trell::testing {

struct GpsimWrite {
    unsigned long cycle = 0;  // the instruction cycle that made it
    int address = 0;
    int value = 0;
};

struct GpsimRun {
    std::string output;            // gpsim's console output, for failure messages and test-specific reading
    bool reachedEnd = false;       // the pc printed after the run is the end address
    std::vector<GpsimWrite> writes;  // the logged writes, in order
    std::map<int, int> registers;  // the register file as the run left it (unimplemented bytes absent)
    std::map<int, int> eeprom;     // the data EEPROM, when the session asked for it
    std::map<int, int> readBack;   // the registers the session asked for, printed one by one
    std::map<int, int> pattern;    // what the session's fill() preset, by address

    // The RAM-pattern check: "" when every byte fill() preset, outside
    // `written`, still holds its value after the run; otherwise the first
    // changed bytes, named (with the variable `names` gives the address).
    std::string patternChanges(const std::set<int>& written = {},
                               const std::map<int, std::string>& names = {}) const;

    // A byte of the register file, or -1 when the dump has none there.
    int reg(int address) const;
    // (cycle, value) of each logged write to one register.
    std::vector<std::pair<long, int>> writesTo(int address) const;
};

struct GpsimSession {
    std::filesystem::path dir;         // holds the program; gpsim runs there
    std::string program = "prog.hex";  // a HEX file, or a .cod file of gpasm (it names the processor and labels)
    std::string processor;             // gpsim's device name ("p16f877"); not with a .cod file
    std::string setup;                 // script lines before the run: modules, nodes, attachments, stimuli
    std::map<int, int> preset;         // registers set before the run
    std::vector<int> logWrites;        // registers whose writes are logged with their cycle
    int endAddress = -1;               // the run stops when the program reaches this address,
    std::string endLabel;              // or this label of a .cod file,
    unsigned long cycleLimit = 0;      // or after this many cycles (0: no limit)
    std::string commands = "run\n";    // what runs the program: a test that steps or talks to a module writes its own
    std::vector<int> readBack;         // registers printed after the run
    bool dumpEeprom = false;

    // Presets every address with one value (a pattern that shows a store into
    // a wrong bank); the run's patternChanges() checks them.
    void fill(const std::vector<int>& addresses, int value);
    // The same with a value of each address's own, so that a byte copied to
    // another address shows too.
    void fill(const std::vector<int>& addresses, const std::function<int(int)>& valueAt);
    std::map<int, int> pattern;  // what fill() preset

    GpsimRun run() const;
};

// The RAM-pattern check over a register dump: the bytes of `pattern` outside
// `written` that the dump shows holding another value, named ("" for none),
// each with the variable `names` gives its address. A byte the dump lacks is
// not RAM of the chip and is passed over; a run without a dump is named.
std::string PatternChanges(const std::map<int, int>& pattern, const std::map<int, int>& registers,
                           const std::set<int>& written = {}, const std::map<int, std::string>& names = {});

// gpsim runs CLRW only in the form 0x0103 (the form gpasm writes), while the
// chip ignores the low seven bits: the words as gpsim must be handed them.
void WithGpsimClrw(std::map<uint32_t, uint16_t>& words);

// The common run of a routine or program: dir/<stem>.hex until the program
// reaches `endAddress` or `cycleLimit` instruction cycles have passed,
// logging each write to the file register `watchAddress`; then reads the
// registers `readBack`.
struct SimRun {
    bool reachedEnd = false;        // stopped at the end address, not at the cycle limit
    std::vector<uint8_t> writes;    // every value written to the watched register, in order
    std::map<unsigned, uint8_t> finalValues;  // the registers asked for, as the run left them
    std::string output;             // gpsim's console output, for failure messages
};
SimRun Gpsim(const std::filesystem::path& dir, const std::string& stem, const std::string& processor,
             unsigned watchAddress, unsigned endAddress, unsigned long cycleLimit,
             const std::vector<unsigned>& readBack = {});

}  // namespace trell::testing
