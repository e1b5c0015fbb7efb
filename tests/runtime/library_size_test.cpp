// Each run-time routine file, assembled by the built-in assembler into a
// compiled program, takes the program words the memory map counts for it, so
// that ProgramStart and the status pane's figures are the truth.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "runtime/basic_harness.h"

namespace {

using namespace trell;
using namespace trell::testing;

struct LibraryFile {
    const char* file;
    int words;        // on a one-page device
    int pageselRows;  // two words each on a device with more than one page
};

// The integer arithmetic and comparison files, in the order the library is listed.
const std::vector<LibraryFile> kFiles = {
    {"add16.asm", 7, 0},   {"sub16.asm", 12, 1},  {"csign16.asm", 6, 0}, {"mulu8.asm", 15, 2},
    {"muls8.asm", 31, 4},  {"mulu16.asm", 36, 2}, {"muls16.asm", 43, 4}, {"divu8.asm", 31, 2},
    {"divs8.asm", 29, 4},  {"divu16.asm", 68, 3}, {"divs16.asm", 42, 4}, {"greu8.asm", 11, 1},
    {"gres8.asm", 15, 5},  {"greu16.asm", 22, 3}, {"gres16.asm", 15, 5}, {"lesu8.asm", 11, 1},
    {"less8.asm", 15, 5},  {"lesu16.asm", 22, 3}, {"less16.asm", 15, 5}, {"equ8.asm", 10, 1},
    {"equ16.asm", 12, 1},
};

// Statements that between them call every routine of those files.
std::vector<std::string> CallEveryRoutine() {
    std::vector<std::string> lines = {"WDR = WDA + WDB", "WDR = WDA - WDB", "SWR = -SWA",      "BYR = BYA * BYB",
                                      "SBR = SBA * SBB", "WDR = WDA * WDB", "SWR = SWA * SWB", "BYR = BYA / BYB",
                                      "SBR = SBA / SBB", "WDR = WDA / WDB", "SWR = SWA / SWB"};
    for (const char* prefix : {"BY", "SB", "WD", "SW"})
        for (const char* relation : {"=", ">", "<"}) {
            lines.push_back(std::string("IF ") + prefix + "A " + relation + " " + prefix + "B THEN");
            lines.push_back("FLAG = 1");
            lines.push_back("END IF");
        }
    return lines;
}

std::string EntryLabel(const std::string& file) { return UpperCase(file.substr(0, file.size() - 4)); }

// The number in the status pane's program memory row.
int StatusProgramWords(const Workspace& ws) {
    const std::string head = "Program Memory  : ";
    for (const std::string& row : ws.StatusRows)
        if (StartsWith(row, head)) return std::stoi(row.substr(head.size()));
    return -1;
}

TEST(CompiledLibrarySize, EachFileTakesTheWordsTheMemoryMapCounts) {
    for (const std::string device : {"16F84", "16F877"}) {
        SCOPED_TRACE(device);
        BasicSession session(device, "Dovrin-1",
                             {"BYA, BYB, BYR, FLAG", "WDA, WDB, WDR", "SBA, SBB, SBR", "SWA, SWB, SWR"});
        Workspace& ws = session.ws;
        const bool multiPage = ws.CodePages > 1;
        EXPECT_EQ(multiPage, device == "16F877");
        EXPECT_TRUE(EnterBasicLines(ws, CallEveryRoutine()).empty());
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << faults.front();

        std::vector<std::string> listed(ws.LibraryFiles.begin() + 1, ws.LibraryFiles.begin() + 1 + ws.LibraryFileCount);
        std::vector<std::string> expected;
        for (const LibraryFile& f : kFiles) expected.push_back(f.file);
        ASSERT_EQ(listed, expected);

        const std::map<uint32_t, uint16_t> words = AssembledWords(ws);
        // On this board the header holds no word: the library starts at its ORG.
        int at = 4;
        int total = 0;
        for (size_t k = 0; k < kFiles.size(); ++k) {
            SCOPED_TRACE(kFiles[k].file);
            const int begin = LabelAddress(ws, EntryLabel(kFiles[k].file));
            const int end = k + 1 < kFiles.size() ? LabelAddress(ws, EntryLabel(kFiles[k + 1].file))
                                                  : LabelAddress(ws, "Program_Start");
            EXPECT_EQ(begin, at);
            int assembled = 0;
            for (int a = begin; a < end; ++a) assembled += int(words.count(uint32_t(a)));
            const int want = kFiles[k].words + (multiPage ? 2 * kFiles[k].pageselRows : 0);
            EXPECT_EQ(assembled, want);
            EXPECT_EQ(end - begin, want);
            at = end;
            total += want;
        }
        EXPECT_EQ(ws.LibraryWordCount, total);
        EXPECT_EQ(LabelAddress(ws, "Program_Start"), ws.ProgramStart);
        EXPECT_EQ(ws.ProgramStart, 4 + total);
        // The status pane counts up to the last word the assembler placed.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(StatusProgramWords(ws), int(words.rbegin()->first) + 1);
    }
}

}  // namespace
