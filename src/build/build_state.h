#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// The memory map, the header, the interrupt flags and the assembler's results.
struct BuildState {
    int ProgramWordsUsed = 0;
    int ProgramStart = 0;
    int StartAddress = 0;
    int LibraryFileCount = 0;
    int HeaderWordCount = 0;
    std::vector<std::string> HeaderLines = std::vector<std::string>(1);  // 1..HeaderLineCount
    int HeaderLineCount = 0;

    // Run-time library: the routines the listing calls (file names without
    // ".asm", plus "fp_sub"), the files they need and their words.
    std::set<std::string> UsedRoutines;
    std::vector<std::string> LibraryFiles = std::vector<std::string>(1);  // 1..LibraryFileCount
    int LibraryWordCount = 0;

    // RAM map: user bytes, array pointer set-up, the definitions view (lstVar).
    int UserVarBytes = 0;
    std::vector<std::string> ArraySetupRows = std::vector<std::string>(1);  // 1..ArraySetupCount
    int ArraySetupCount = 0;
    std::vector<std::string> DefinitionRows;
    bool DataMemoryFull = false;
    bool ProgramMemoryFull = false;

    // The status pane (lstStatus), nine rows, refilled by UpdateStatus.
    std::vector<std::string> StatusRows;

    std::vector<std::string> AsmErrorLines = std::vector<std::string>(1);  // 1..AsmErrorCount
    int AsmErrorCount = 0;
    int AsmWordCount = 0;
    std::vector<std::uint8_t> BoardStream;
    int BoardStreamCount = 0;
    int CommPort = 0;

    bool IRUsedAny = false, IRUsedADC = false, IRUsedTX = false, IRUsedRX = false,
         IRUsedTimer = false, IRUsedCounter = false, IRUsedPWM = false, IRUsedCapture = false,
         IRUsedCompare = false, IRUsedExt = false, IRUsedPortB = false, IRUsedComparator = false;
    bool NeedsStatusByte = false, NeedsTimerByte1 = false, NeedsTimerByte2 = false,
         NeedsTimerByte3 = false;
    std::string RealTimeTimer;

    std::string BoardName;  // "" for none
    // The device the settings name for Comm port n (entries 1 to 4); "" means
    // the n-th serial port the system lists.
    std::vector<std::string> CommPortDevices = std::vector<std::string>(5);
};

}  // namespace trell
