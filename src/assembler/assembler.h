#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/assembly_result.h"
#include "core/device_state.h"

namespace trell {

// Table sizes of the assembler. The source list may hold a full header and a
// full listing at once; its count is 16-bit, hence its limit.
inline constexpr int kMaxAsmErrors = 10000;
inline constexpr int kMaxSourceRows = 32767;
inline constexpr int kMaxLabels = 5000;
inline constexpr int kMaxAsmEntries = 10000;
inline constexpr int kMaxWordEntries = 9000;

// Reads a run-time routine file by the name its header row gives: "" when
// read, else why not (kFileMissing when there is no such file).
using RoutineReader = std::function<std::string(const std::string& file, std::vector<std::string>& lines)>;

// Everything the assembler reads. It reads no file and shows nothing itself:
// the routine files come through `readRoutine`, the progress and a fault of
// the device's tables go to the caller. The views must outlive the run.
struct AssemblyInput {
    // The program header: its first three rows are the directive rows, which
    // are skipped; a row naming a routine file stands for that file's rows.
    std::vector<std::string_view> header;
    // The listing, assembled after the header.
    std::vector<std::string_view> listing;
    // The routine files the header names.
    std::vector<std::string_view> libraryFiles;
    // The device: its registers as the data sheet places them (every bank's
    // copy), its bit names and its program memory.
    std::span<const RegisterEntry> registers;
    std::span<const BitNameEntry> bitNames;
    int programWords = 0;
    int lastCodeAddress = 0;
    int codePages = 1;
    // Left empty, every routine file named is missing.
    RoutineReader readRoutine;
    // Percentages as the passes go, 8 to 98.
    std::function<void(int percent)> progress;
    // A fault in the device's tables, for a message box ("Compiler Error - HA1").
    std::function<void(const std::string& text)> alert;
};

// Assembles the header, the run-time routines and the listing into program
// words and the board's record stream, with every fault found.
AssemblyResult Assemble(const AssemblyInput& input);

// "" without errors; else the count, a rule of 85 dashes and every entry, each line ending CR LF.
std::string AssemblySummary(const AssemblyResult& result);
// The same as lines without their ends.
std::vector<std::string> AssemblySummaryLines(const AssemblyResult& result);
// The words as rows of address and word in hexadecimal ("0004 2805").
std::vector<std::string> FormatWordTable(const AssemblyResult& result);

}  // namespace trell
