#pragma once
// Running the independent PIC tools (gpasm from gputils, gpsim) from tests:
// finding them, assembling a source, reading and writing HEX files. Runs in
// the simulator go through support/gpsim_session.h.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace trell::testing {

// True when an executable of that name is on PATH.
bool ToolOnPath(const std::string& name);

// True when both gpasm and gpsim are on PATH.
bool HavePicTools();

// A fresh, empty folder under the system's temporary folder, removed again
// when the object goes (unless TRELL_KEEP_SCRATCH is set in the environment,
// which helps when a simulation needs a closer look).
class ScratchDir {
public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct CommandResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command inside `dir` and collects its output.
CommandResult RunIn(const std::filesystem::path& dir, const std::string& command);

void WriteTextFile(const std::filesystem::path& file, const std::string& text);
std::string ReadTextFile(const std::filesystem::path& file);

// Program words of an Intel HEX file by word address (byte address / 2).
std::map<uint32_t, uint16_t> ReadHexWords(const std::filesystem::path& hexFile);

// Writes words (by word address) as an Intel HEX file the way gpasm does for
// a 14-bit device: low byte first, at most eight words a record, runs of
// consecutive addresses together.
void WriteHexWords(const std::filesystem::path& hexFile, const std::map<uint32_t, uint16_t>& words);

// Assembles dir/<stem>.asm with gpasm for the processor (such as "p16f877");
// on success the words are in dir/<stem>.hex.
CommandResult Gpasm(const std::filesystem::path& dir, const std::string& stem, const std::string& processor);

}  // namespace trell::testing
