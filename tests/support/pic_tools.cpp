#include "support/pic_tools.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

}  // namespace trell::testing
