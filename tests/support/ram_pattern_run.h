#pragma once
// A compiled program run in gpsim with every general-purpose byte set to a
// pattern first, and the check that follows: each variable holds what the
// program stored in it, and every other byte still holds the pattern, so a
// store into a wrong bank or a wrong byte shows.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/workspace.h"
#include "support/gpsim_session.h"

namespace trell::testing {

// The general-purpose bytes of the device, bank by bank.
std::vector<int> GeneralPurposeAddresses(const Workspace& ws);

// The pattern byte of an address: neighbours and the same offset in each
// bank hold different values.
int RamPattern(int address);

// Writes the program's bootable image to a scratch folder named by `tag`
// and runs it with every general-purpose byte preset to RamPattern (through
// GpsimSession::fill, so the run keeps the pattern for its check). `session`
// says the rest (attachments, where the run ends, what is read back); its
// folder, program and processor are set here.
GpsimRun RunWithRamPattern(const Workspace& ws, const std::string& tag, GpsimSession session);

// What ExpectRam allows or demands beyond the common check.
struct RamExpectation {
    // Bytes besides the compiler's own that the program may write (W_TEMP
    // of an interrupt routine).
    std::set<int> alsoWritten;
    // Every named variable lies outside the bytes 0x70-0x7F that all banks
    // share, where a store into a wrong bank would not show.
    bool outsideSharedBytes = false;
};

// Each variable byte of `want` (by name) holds its value; every other
// general-purpose byte outside the compiler's variables still holds the
// pattern.
void ExpectRam(const Workspace& ws, const GpsimRun& run, const std::map<std::string, int>& want,
               const RamExpectation& expectation = {});

}  // namespace trell::testing
