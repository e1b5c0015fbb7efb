#pragma once
#include <set>
#include <string>
#include <vector>

#include "core/assembly_result.h"
#include "core/capacities.h"

namespace trell {

// The memory map, the header, the interrupt flags and the last assembly.
struct BuildState {
    int ProgramWordsUsed = 0;
    int ProgramStart = 0;
    int StartAddress = 0;
    std::vector<std::string> LibraryFiles = std::vector<std::string>(1);  // 1..LibraryFileCount
    int LibraryFileCount = 0;
    int HeaderWordCount = 0;
    std::vector<std::string> HeaderLines = std::vector<std::string>(1);  // 1..HeaderLineCount
    int HeaderLineCount = 0;

    // Run-time library: the routines the listing calls (file names without
    // ".asm", plus "fp_sub"), the files they need (LibraryFiles) and their words.
    std::set<std::string> UsedRoutines;
    int LibraryWordCount = 0;
    // What the last scan of the listing for routine calls found, with the rows
    // it read: a redraw of an unchanged listing reuses it. Kept by content, so
    // no way of changing the listing can leave it stale.
    struct RoutineScan {
        std::string text;          // the rows one after another
        std::vector<size_t> ends;  // where each row ends in text
        std::set<std::string> used;
        int maxTemp = 0;
    } LastRoutineScan;

    // RAM map: user bytes, array pointer set-up, the definitions view (lstVar).
    int UserVarBytes = 0;
    std::vector<std::string> ArraySetupRows = std::vector<std::string>(1);  // 1..ArraySetupCount
    int ArraySetupCount = 0;
    std::vector<std::string> DefinitionRows;
    bool DataMemoryFull = false;
    std::string DataMemoryFullName;  // the variable that did not fit
    bool ProgramMemoryFull = false;

    // The status pane (lstStatus), nine rows, refilled by UpdateStatus.
    std::vector<std::string> StatusRows;

    // The last assembly of Compile && Check: its words, errors, figures and
    // the board's record stream.
    AssemblyResult LastAssembly;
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
