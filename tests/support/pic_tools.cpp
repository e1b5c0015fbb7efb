#include "support/pic_tools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace trell::testing {

bool ToolOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const fs::path candidate = fs::path(dir) / name;
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return true;
    }
    return false;
}

bool HavePicTools() { return ToolOnPath("gpasm") && ToolOnPath("gpsim"); }

ScratchDir::ScratchDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    const std::string name =
        "trell-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    path_ = fs::temp_directory_path() / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    if (std::getenv("TRELL_KEEP_SCRATCH")) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void WriteTextFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

std::string Quoted(const fs::path& p) {
    std::string q = "'";
    for (char c : p.string()) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

}  // namespace

CommandResult RunIn(const fs::path& dir, const std::string& command) {
    const fs::path outFile = dir / "command-output.txt";
    const std::string line = "cd " + Quoted(dir) + " && (" + command + ") > " + Quoted(outFile) + " 2>&1";
    const int status = std::system(line.c_str());
    CommandResult r;
    r.exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    std::error_code ec;
    if (fs::exists(outFile, ec)) r.output = ReadTextFile(outFile);
    return r;
}

std::map<uint32_t, uint16_t> ReadHexWords(const fs::path& hexFile) {
    std::map<uint32_t, uint16_t> words;
    std::istringstream in(ReadTextFile(hexFile));
    std::string rec;
    uint32_t base = 0;
    auto byteAt = [&](size_t i) { return static_cast<uint32_t>(std::stoul(rec.substr(1 + 2 * i, 2), nullptr, 16)); };
    while (std::getline(in, rec)) {
        while (!rec.empty() && (rec.back() == '\r' || rec.back() == '\n')) rec.pop_back();
        if (rec.size() < 11 || rec[0] != ':') continue;
        const uint32_t count = byteAt(0);
        const uint32_t offset = (byteAt(1) << 8) | byteAt(2);
        const uint32_t type = byteAt(3);
        if (rec.size() < 11 + 2 * count) throw std::runtime_error("short HEX record: " + rec);
        if (type == 4) {
            base = ((byteAt(4) << 8) | byteAt(5)) << 16;
        } else if (type == 0) {
            for (uint32_t i = 0; i + 1 < count; i += 2) {
                const uint32_t address = base + offset + i;
                words[address / 2] = static_cast<uint16_t>(byteAt(4 + i) | (byteAt(5 + i) << 8));
            }
        } else if (type == 1) {
            break;
        }
    }
    return words;
}

CommandResult Gpasm(const fs::path& dir, const std::string& stem, const std::string& processor) {
    return RunIn(dir, "gpasm -p " + processor + " -o " + stem + ".hex " + stem + ".asm");
}

void WriteHexWords(const fs::path& hexFile, const std::map<uint32_t, uint16_t>& words) {
    std::string text;
    auto record = [&](uint32_t type, uint32_t offset, const std::vector<uint8_t>& data) {
        char buf[16];
        uint32_t sum = uint32_t(data.size()) + (offset >> 8) + (offset & 0xFF) + type;
        std::snprintf(buf, sizeof buf, ":%02X%04X%02X", unsigned(data.size()), unsigned(offset & 0xFFFF),
                      unsigned(type));
        text += buf;
        for (uint8_t b : data) {
            std::snprintf(buf, sizeof buf, "%02X", unsigned(b));
            text += buf;
            sum += b;
        }
        std::snprintf(buf, sizeof buf, "%02X\n", unsigned((0x100 - (sum & 0xFF)) & 0xFF));
        text += buf;
    };
    record(4, 0, {0, 0});
    std::vector<uint8_t> data;
    uint32_t start = 0, next = 0;
    auto flush = [&] {
        if (!data.empty()) record(0, start * 2, data);
        data.clear();
    };
    for (const auto& [address, word] : words) {
        if (address > 0x7FFF) throw std::runtime_error("word address beyond 16-bit byte addresses");
        if (data.empty() || address != next || data.size() == 16) {
            flush();
            start = address;
        }
        data.push_back(uint8_t(word & 0xFF));
        data.push_back(uint8_t(word >> 8));
        next = address + 1;
    }
    flush();
    record(1, 0, {});
    WriteTextFile(hexFile, text);
}

SimRun Gpsim(const fs::path& dir, const std::string& stem, const std::string& processor, unsigned watchAddress,
             unsigned endAddress, unsigned long cycleLimit, const std::vector<unsigned>& readBack) {
    char buf[64];
    std::string script;
    script += "log on " + stem + ".log\n";
    std::snprintf(buf, sizeof buf, "log w 0x%X\n", watchAddress);
    script += buf;
    std::snprintf(buf, sizeof buf, "break e 0x%X\n", endAddress);
    script += buf;
    script += "break c " + std::to_string(cycleLimit) + "\n";
    script += "run\nlog off\npc\n";
    for (unsigned address : readBack) {
        std::snprintf(buf, sizeof buf, "reg(0x%X)\n", address);
        script += buf;
    }
    script += "quit\n";
    WriteTextFile(dir / (stem + ".stc"), script);

    SimRun run;
    // The time limit only guards against a simulator that never stops; the
    // cycle limit ends a program that runs away long before it.
    const CommandResult r =
        RunIn(dir, "timeout 120 gpsim -i -p " + processor + " -c " + stem + ".stc " + stem + ".hex");
    run.output = r.output;
    std::snprintf(buf, sizeof buf, "pc = 0x%x\n", endAddress);
    const size_t pcAt = r.output.find(buf);
    run.reachedEnd = pcAt != std::string::npos;

    // Each reg() command prints one "name[...] = $hh" line, in order.
    if (pcAt != std::string::npos) {
        const std::regex value("\\] = \\$([0-9A-Fa-f]+)");
        const std::string after = r.output.substr(pcAt);
        size_t k = 0;
        for (auto it = std::sregex_iterator(after.begin(), after.end(), value);
             it != std::sregex_iterator() && k < readBack.size(); ++it, ++k)
            run.finalValues[readBack[k]] = static_cast<uint8_t>(std::stoul((*it)[1], nullptr, 16));
    }

    std::error_code ec;
    if (!fs::exists(dir / (stem + ".log"), ec)) return run;
    std::snprintf(buf, sizeof buf, "\\(0x%04X\\)", watchAddress);
    const std::regex write("Wrote: 0x([0-9A-Fa-f]+) to [^ ]*" + std::string(buf));
    // An instruction's trace starts with its cycle number. When the log is
    // closed gpsim repeats the last instruction it traced; a second trace of
    // one cycle is that repetition, not a second write.
    const std::regex trace("^0x([0-9A-Fa-f]+) ");
    std::istringstream log(ReadTextFile(dir / (stem + ".log")));
    std::string line;
    std::smatch m;
    std::string cycle, previousCycle;
    bool repeated = false;
    while (std::getline(log, line)) {
        if (std::regex_search(line, m, trace)) {
            previousCycle = cycle;
            cycle = m[1];
            repeated = cycle == previousCycle;
            continue;
        }
        if (!repeated && std::regex_search(line, m, write))
            run.writes.push_back(static_cast<uint8_t>(std::stoul(m[1], nullptr, 16)));
    }
    return run;
}

}  // namespace trell::testing
