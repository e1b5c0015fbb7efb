#include "support/gpsim_session.h"

#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace trell::testing {

namespace {

constexpr const char* kEndOfRun = "== end of the run ==";

std::string Hex(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(value));
    return buf;
}

// The log holds, for each traced instruction, a line that starts with its
// cycle number and then the writes it made. When the log is closed gpsim
// repeats the last instruction it traced: a second trace of one cycle is
// that repetition, not a second write.
std::vector<GpsimWrite> ParseWriteLog(const std::string& log) {
    const std::regex trace("^0x([0-9A-Fa-f]+) ");
    const std::regex write("Wrote: 0x([0-9A-Fa-f]+) to [^ ]*\\(0x([0-9A-Fa-f]+)\\)");
    std::vector<GpsimWrite> writes;
    std::istringstream in(log);
    std::smatch m;
    std::string cycle, previous;
    bool repeated = false;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, trace)) {
            previous = cycle;
            cycle = m[1];
            repeated = cycle == previous;
            continue;
        }
        if (!repeated && std::regex_search(line, m, write))
            writes.push_back({cycle.empty() ? 0 : std::stoul(cycle, nullptr, 16), std::stoi(m[2], nullptr, 16),
                              std::stoi(m[1], nullptr, 16)});
    }
    return writes;
}

// The dumps in the output: rows "0080:  00 ff -- ..." of sixteen bytes; a
// row at 0000 begins a new dump.
std::vector<std::map<int, int>> ParseDumps(const std::string& output) {
    std::vector<std::map<int, int>> dumps;
    std::istringstream in(output);
    for (std::string row; std::getline(in, row);) {
        if (row.size() < 5 || row[4] != ':' || !std::isxdigit(static_cast<unsigned char>(row[0]))) continue;
        const int base = std::stoi(row.substr(0, 4), nullptr, 16);
        if (base == 0 || dumps.empty()) dumps.emplace_back();
        std::istringstream bytes(row.substr(5));
        std::string b;
        for (int i = 0; i < 16 && bytes >> b; ++i)
            if (b != "--") dumps.back()[base + i] = std::stoi(b, nullptr, 16);
    }
    return dumps;
}

}  // namespace

int GpsimRun::reg(int address) const {
    const auto it = registers.find(address);
    return it == registers.end() ? -1 : it->second;
}

std::vector<std::pair<long, int>> GpsimRun::writesTo(int address) const {
    std::vector<std::pair<long, int>> out;
    for (const GpsimWrite& w : writes)
        if (w.address == address) out.emplace_back(static_cast<long>(w.cycle), w.value);
    return out;
}

std::string GpsimRun::patternChanges(const std::set<int>& written, const std::map<int, std::string>& names) const {
    return PatternChanges(pattern, registers, written, names);
}

std::string PatternChanges(const std::map<int, int>& pattern, const std::map<int, int>& registers,
                           const std::set<int>& written, const std::map<int, std::string>& names) {
    if (!pattern.empty() && registers.empty()) return "no register dump after the run";
    std::string named;
    int changed = 0;
    for (const auto& [address, value] : pattern) {
        const auto it = registers.find(address);
        if (written.count(address) || it == registers.end() || it->second == value) continue;
        if (++changed > 5) continue;
        const auto name = names.find(address);
        named += (changed > 1 ? ", " : "") + Hex(address) + (name == names.end() ? "" : " (" + name->second + ")") +
                 " = " + Hex(it->second) + " (was " + Hex(value) + ")";
    }
    if (changed == 0) return "";
    return "RAM bytes changed: " + named + (changed > 5 ? ", ... (" + std::to_string(changed) + " in all)" : "");
}

void GpsimSession::fill(const std::vector<int>& addresses, int value) {
    fill(addresses, [value](int) { return value; });
}

void GpsimSession::fill(const std::vector<int>& addresses, const std::function<int(int)>& valueAt) {
    for (int a : addresses) preset[a] = pattern[a] = valueAt(a);
}

GpsimRun GpsimSession::run() const {
    const bool logging = !logWrites.empty();
    std::string script = setup;
    for (const auto& [address, value] : preset) script += "reg(" + Hex(address) + ") = " + Hex(value) + "\n";
    if (logging) {
        script += "log on gpsim.log\n";
        for (int a : logWrites) script += "log w " + Hex(a) + "\n";
    }
    if (endAddress >= 0) script += "break e " + Hex(endAddress) + "\n";
    if (!endLabel.empty()) script += "break e " + endLabel + "\n";
    if (cycleLimit) script += "break c " + std::to_string(cycleLimit) + "\n";
    script += commands;
    if (logging) script += "log off\n";
    // A mark, the pc, the registers one by one, then the dumps (whose end
    // prints a pc of its own).
    script += "echo " + std::string(kEndOfRun) + "\npc\n";
    for (int a : readBack) script += "reg(" + Hex(a) + ")\n";
    if (dumpEeprom) script += "dump e\n";
    script += "x\nquit\n";
    WriteTextFile(dir / "gpsim.stc", script);

    // The time limit only guards against a simulator that never stops; the
    // cycle limit ends a program that runs away long before it.
    const bool cod = fs::path(program).extension() == ".cod";
    const std::string load = cod ? "-s " + program : "-p " + processor + " " + program;
    const CommandResult r = RunIn(dir, "timeout 120 gpsim -i " + load + " -c gpsim.stc");

    GpsimRun run;
    run.output = r.output;
    run.pattern = pattern;
    const size_t mark = r.output.rfind(kEndOfRun);
    const size_t pcAt = mark == std::string::npos ? mark : r.output.find("pc = 0x", mark);
    if (pcAt != std::string::npos) {
        char pc[32];
        std::snprintf(pc, sizeof pc, "pc = 0x%x\n", static_cast<unsigned>(endAddress));
        run.reachedEnd = endAddress >= 0 && r.output.compare(pcAt, std::string(pc).size(), pc) == 0;
        // Each reg() command prints one "name[...] = $hh" line, in order.
        const std::regex value("\\] = \\$([0-9A-Fa-f]+)");
        const std::string after = r.output.substr(pcAt);
        size_t k = 0;
        for (auto it = std::sregex_iterator(after.begin(), after.end(), value);
             it != std::sregex_iterator() && k < readBack.size(); ++it, ++k)
            run.readBack[readBack[k]] = std::stoi((*it)[1], nullptr, 16);
    }
    std::vector<std::map<int, int>> dumps = ParseDumps(r.output);
    if (!dumps.empty()) run.registers = dumps.back();
    if (dumpEeprom && dumps.size() >= 2) run.eeprom = dumps[dumps.size() - 2];
    std::error_code ec;
    if (logging && fs::exists(dir / "gpsim.log", ec)) run.writes = ParseWriteLog(ReadTextFile(dir / "gpsim.log"));
    return run;
}

void WithGpsimClrw(std::map<uint32_t, uint16_t>& words) {
    for (auto& [address, word] : words)
        if ((word & 0x3F80) == 0x0100) word = 0x0103;
}

SimRun Gpsim(const fs::path& dir, const std::string& stem, const std::string& processor, unsigned watchAddress,
             unsigned endAddress, unsigned long cycleLimit, const std::vector<unsigned>& readBack) {
    GpsimSession session;
    session.dir = dir;
    session.program = stem + ".hex";
    session.processor = processor;
    session.logWrites = {static_cast<int>(watchAddress)};
    session.endAddress = static_cast<int>(endAddress);
    session.cycleLimit = cycleLimit;
    for (unsigned a : readBack) session.readBack.push_back(static_cast<int>(a));
    const GpsimRun run = session.run();

    SimRun sim;
    sim.reachedEnd = run.reachedEnd;
    sim.output = run.output;
    for (const auto& [cycle, value] : run.writesTo(static_cast<int>(watchAddress)))
        sim.writes.push_back(static_cast<uint8_t>(value));
    // As before: the registers are read only from a run that reached its end.
    if (run.reachedEnd)
        for (const auto& [address, value] : run.readBack)
            sim.finalValues[static_cast<unsigned>(address)] = static_cast<uint8_t>(value);
    return sim;
}

}  // namespace trell::testing
