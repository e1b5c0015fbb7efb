#pragma once
// Small helpers of the tests that run a generated program in gpsim and read
// the RAM dump it prints.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace trell::testing {

inline bool HaveTool(const char* name) {
    const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

inline std::string RunCommand(const std::string& cmd) {
    std::string out;
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    return out;
}

// The byte at a data address from gpsim's RAM dump ("0040:  fe 00 ...").
inline int DumpedByte(const std::string& dump, int address) {
    char head[16];
    std::snprintf(head, sizeof head, "%04x:", address & ~0xF);
    const size_t p = dump.find(head);
    if (p == std::string::npos) return -1;
    std::istringstream line(dump.substr(p + 5, 3 * 16 + 4));
    std::string byte;
    for (int i = 0; i <= (address & 0xF); ++i) line >> byte;
    return static_cast<int>(std::stoul(byte, nullptr, 16));
}

}  // namespace trell::testing
