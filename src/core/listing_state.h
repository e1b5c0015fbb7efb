#pragma once
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One generated assembly row, owned by a program line.
struct AsmRow {
    int Line = 0;
    std::string Text;
    bool operator==(const AsmRow&) const = default;
};

// The assembly listing, its placement flags and the batch error list.
struct ListingState {
    std::vector<AsmRow> AsmListing = std::vector<AsmRow>(kMaxAsmRows + 1);
    int AsmRowCount = 0;
    bool NoBankMark = false;
    bool ReplacePending = false;
    bool RenumberFollowing = false;
    int LineRowCount = 0;
    bool LineErrorFlag = false;
    bool BatchMode = false;
    // Entries 1..BatchErrorCount; element 0 unused.
    std::vector<std::string> BatchErrorLines = std::vector<std::string>(1);
    int BatchErrorCount = 0;
    std::string TrimmedLine;
    std::string SqueezedLine;
    // Set when a row could not be placed because the listing was full; the
    // statement frame then takes the statement back.
    bool RowOverflow = false;
    // Statements a full table refused; a reader that sees it grow knows its
    // program lacks a line of the text it read, and RefusalReason says which
    // table was full ("the assembly listing is full").
    int RefusedStatements = 0;
    std::string RefusalReason;
    // Device, clock and oscillator lines a reader could not take as written:
    // the program then names other settings than its text, so an open that
    // met one must not keep the file's name.
    int HeaderLinesNotRead = 0;
};

}  // namespace trell
