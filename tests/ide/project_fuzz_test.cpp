// Random and mutated project files through the reader: whatever the bytes,
// the reader ends, and the program and listing stay within their tables and
// in line order.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "core/display.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/recogniser.h"
#include "ide/standard_statements.h"
#include "support/echo_statements.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;

namespace {

// The entries mix well-formed lines, out-of-range values and half-finished statements, none with a
// line break, because RandomProgram adds the line end itself. Mutate inserts the same entries at
// arbitrary byte positions. Adding or removing an entry changes what the fixed seed picks, since
// the index is taken modulo the size.
const std::vector<std::string> kFragments = {
    "PIC 16F84", "PIC 16F628", "pic", "FREQ 4", "FREQ 0", "FREQ 1e999", "FREQ -3", "OSCILLATOR RC",
    "OSCILLATOR CRYSTAL", "StartAddress 0", "BYTE a, b", "BYTE a", "WORD w", "SBYTE s(3)", "SWORD q",
    "REAL r", "BYTE ,,", "BYTE a(99999)", "**", "     FOR I = 1 TO 10", "NEXT", "IF a > 1 THEN", "IF THEN",
    "ELSE", "END IF", "LOOP:", "*LOOP:", "#  BSF STATUS, RP0", ". x", "'comment", "'x     < Error in Basic line.",
    "GOTO LOOP", "GOSUB LOOP", "a = 1", "a(2) = w", "w_L = 3", "Delay 100, 1", "Delay", "PRINT \"x\"",
    "INCLUDE lcd.bsc", "RX9_STORE a, b", "IR_ADC_Begin", "IR_ADC_End", "IR_Timer_Begin", "IR_Timer_End",
    "IR_Ext_Begin", "IR_Ext_End", "IR_PortB_Begin", "IR_PortB_End", "Interrupt_Enable", "Interrupt_Disable",
    "Interrupt_Ext 1, falling", "Interrupt_PortB 0, 1", "Interrupt_Ext", "END PROC", "PROC p(a)", "CALL p(a)",
    "=", "(", ":", "'", "*", "#", ".", "IF", "THEN", "FOR", "IR_", "      <<< Error in Basic line.",
};

// One draw serves two purposes: its low two bits choose the source and higher bits choose the
// byte. A draw of 4 takes bias[1], a line feed, and a draw of 0x4101 takes 0x41, the letter A.
// About a quarter of the bytes are therefore separators and markers.
std::string RandomBytes(std::mt19937& rng, size_t length) {
    static const std::string bias = "\r\n\t :=('*#.,\"$%";
    std::string s;
    for (size_t i = 0; i < length; ++i) {
        const unsigned r = rng();
        s += (r & 3) == 0 ? bias[(r >> 2) % bias.size()] : static_cast<char>(r >> 8);
    }
    return s;
}

std::string RandomProgram(std::mt19937& rng) {
    std::string s;
    // The count runs from 0 to 59, so an empty program is among the inputs.
    const int lines = static_cast<int>(rng() % 60);
    for (int i = 0; i < lines; ++i) {
        s += kFragments[rng() % kFragments.size()];
        s += (rng() % 8 == 0) ? "\n" : "\r\n";
    }
    return s;
}

// Works on its own copy and applies one to eight edits, each to the result of the one before.
std::string Mutate(std::mt19937& rng, std::string s) {
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        // The position may equal the size, which insert accepts but indexing does not. Case 0
        // therefore wraps it: at 10 in a ten-byte string changes byte 0.
        const size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 6) {
        case 0:
            if (!s.empty()) s[at % s.size()] = static_cast<char>(rng());
            break;
        case 1:
            s.insert(at, kFragments[rng() % kFragments.size()]);
            break;
        case 2:
            if (at < s.size()) s.erase(at, rng() % 20);
            break;
        case 3:
            s.insert(at, RandomBytes(rng, rng() % 40));
            break;
        case 4:
            // substr returns a separate string, so inserting a piece of s into s does not read
            // from the buffer being changed. The emptiness test also keeps the modulo from
            // dividing by zero.
            if (!s.empty()) s.insert(at, s.substr(rng() % s.size(), rng() % 200));
            break;
        default:
            s.insert(at, std::string(rng() % 3000, static_cast<char>(rng())));
            break;
        }
    }
    return s;
}

// The tables count from 1, so entry 0 is left out of both loops. The counts are asserted first,
// because the loops index by them.
void CheckTables(const Workspace& ws) {
    ASSERT_GE(ws.LineCount, 0);
    ASSERT_LE(ws.LineCount, kMaxProgramLines);
    ASSERT_GE(ws.AsmRowCount, 0);
    ASSERT_LE(ws.AsmRowCount, kMaxAsmRows);
    ASSERT_LE(ws.VarCount, kMaxVariables);
    int previous = 0;
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const int line = ws.AsmListing[k].Line;
        ASSERT_GE(line, previous);
        ASSERT_LE(line, ws.LineCount);
        previous = line;
    }
    for (int i = 1; i <= ws.LineCount; ++i) ASSERT_GE(ws.ProgramLines[i].Level, 0);
}

TEST(ProjectFuzz, RandomAndMutatedFilesNeverBreakTheReader) {
    const StatementRegistry echo = MakeEchoRegistry();
    std::mt19937 rng(20240611);
    RecordingUi ui;
    // One workspace serves all rounds, so anything a round leaves behind meets the next input.
    Workspace ws = MakeWorkspace(ui);
    TempFolder folder;
    NoFileDialogs dialogs;
    double slowest = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        switch (round % 3) {
        case 0:
            bytes = RandomBytes(rng, rng() % 2000);
            break;
        case 1:
            bytes = RandomProgram(rng);
            break;
        default:
            bytes = Mutate(rng, RandomProgram(rng));
            break;
        }
        // The registry alternates by 2 and the input kind by 3, so all six pairings occur. Rounds
        // divisible by 50 are even, which means the path through a disk file runs with the echo
        // registry.
        const StatementRegistry& registry = round % 2 == 0 ? echo : StandardStatements();
        const auto start = std::chrono::steady_clock::now();
        if (round % 50 == 0) {
            // Now and then the whole road: a file on disk, opened.
            WriteBytes(folder.file("f.bsc"), bytes);
            ws.OpenFromCommandLine = true;
            ws.CommandLineFile = folder.file("f.bsc");
            OpenProgramFile(ws, dialogs, registry);
        } else {
            NewProgram(ws);
            const auto lines = SplitTextLines(bytes);
            if (round % 7 == 3) {
                // An include file's lines, after a program line.
                ws.BatchMode = true;
                ws.IncludeMode = true;
                StatementLineReader reader(ws, ReadMode::Include, registry);
                for (const std::string& l : lines) reader.readLine(l);
                // The flag lives in the shared workspace, so leaving it set would make later
                // rounds read as include files.
                ws.IncludeMode = false;
            } else {
                ReplayProjectText(ws, lines, registry);
            }
            ws.BatchMode = false;
            RefreshBasicList(ws);
            RefreshAssemblerList(ws);
        }
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        SCOPED_TRACE(round);
        CheckTables(ws);
        // An ASSERT inside CheckTables leaves only that function, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        ui.messages.clear();
        ui.errorReports.clear();
    }
    EXPECT_LT(slowest, 5.0);
}

}  // namespace
