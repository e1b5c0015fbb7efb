#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One label of the assembler's source: where it points in program memory.
struct LabelEntry {
    std::string Name;  // as written in its row
    int Offset = 0;    // location within the page, 0..2047
    int Page = 0;      // program-memory page, 0..3
};

// One assembled program word with its address and the row it came from.
struct WordEntry {
    std::string Text;  // four hexadecimal digits
    int Address = 0;
    std::string Source;
};

// The memory map, the header, the interrupt flags and the assembler's results.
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

    // The assembler's tables, rebuilt by every run. Entry 0 of each is unused.
    std::vector<std::string> AsmErrorLines = std::vector<std::string>(1);  // 1..AsmErrorCount
    int AsmErrorCount = 0;
    int AsmWordCount = 0;
    std::vector<std::string> SourceRows = std::vector<std::string>(1);  // 1..SourceRowCount
    int SourceRowCount = 0;
    std::vector<LabelEntry> LabelTable = std::vector<LabelEntry>(1);  // 1..LabelCount
    int LabelCount = 0;
    // ORG marks ("-" and four digits) and words (four digits), with the row each came from.
    std::vector<std::string> AsmWords = std::vector<std::string>(1);  // 1..AsmEntryCount
    std::vector<std::string> AsmWordSources = std::vector<std::string>(1);
    int AsmEntryCount = 0;
    std::vector<WordEntry> WordTable = std::vector<WordEntry>(1);  // 1..WordCount
    int WordCount = 0;
    // The bytes for the board's boot loader, BoardStream[0] to BoardStream[BoardStreamCount - 1].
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
