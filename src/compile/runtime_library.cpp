#include "compile/runtime_library.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compile/ram_allocation.h"
#include "core/device_database.h"
#include "core/file_access.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

const std::vector<std::string> kAux3To7 = {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H",
                                           "AUX5_L", "AUX6_H", "AUX6_L", "AUX7_H", "AUX7_L"};

// What a listing row that names a routine marks as used; the first pattern
// that a row contains decides.
struct UsagePattern {
    std::string_view Pattern;
    std::vector<std::string> Marks;
};

const std::vector<UsagePattern>& UsagePatterns() {
    static const std::vector<std::string> outputChain = {"char_out", "check_busy_flag", "var_common_out"};
    static const std::vector<UsagePattern> list = {
        {"ADD16", {"add16"}},
        {"SUB16", {"sub16"}},
        {"CSIGN16", {"csign16"}},
        {"MULU8", {"mulu8"}},
        {"MULS8", {"muls8", "mulu8"}},
        {"MULU16", {"mulu16"}},
        {"MULS16", {"muls16", "mulu16"}},
        {"DIVU8", {"divu8"}},
        {"DIVS8", {"divs8", "divu8"}},
        {"DIVU16", {"divu16"}},
        {"DIVS16", {"divs16", "divu16"}},
        {"GREU8", {"greu8"}},
        {"GRES8", {"gres8", "greu8"}},
        {"GREU16", {"greu16"}},
        {"GRES16", {"gres16", "greu16"}},
        {"LESU8", {"lesu8"}},
        {"LESS8", {"less8", "lesu8"}},
        {"LESU16", {"lesu16"}},
        {"LESS16", {"less16", "lesu16"}},
        {"EQU8", {"equ8"}},
        {"EQU16", {"equ16"}},
        {"BIT_READ", {"bit_read"}},
        {"BIT_WRITE", {"bit_write"}},
        {"EEPROM_READ", {"eeprom_read"}},
        {"EEPROM_WRITE", {"eeprom_write"}},
        {"FP_ADD", {"fp_add"}},
        {"FP_SUB", {"fp_sub"}},
        {"FP_MUL", {"fp_mul"}},
        {"FP_DIV", {"fp_div"}},
        {"FP_I2F", {"fp_i2f"}},
        {"FP_F2I", {"fp_f2i"}},
        {"CHAR_OUT", {"char_out", "check_busy_flag"}},
        {"LCD_SETUP", {"lcd_setup"}},
        {"LCD_WRITE", {"lcd_write", "check_busy_flag"}},
        {"LCD_PRINTAT", {"lcd_printat", "check_busy_flag"}},
        {"VAR_BYTE_OUT", {"var_byte_out", "var_word_out", "var_real_out", "char_out", "check_busy_flag", "var_common_out"}},
        {"VAR_SBYTE_OUT", {"var_sbyte_out", "var_word_out", "var_real_out", "char_out", "check_busy_flag", "var_common_out"}},
        {"VAR_WORD_OUT", {"var_word_out", "var_real_out", "char_out", "check_busy_flag", "var_common_out"}},
        {"VAR_SWORD_OUT", {"var_sword_out", "var_word_out", "var_real_out", "char_out", "check_busy_flag", "var_common_out"}},
        // var_real_out prints the whole part through var_word_out.
        {"VAR_REAL_OUT", {"var_real_out", "var_word_out", "char_out", "check_busy_flag", "var_common_out"}},
    };
    return list;
}

// "*MOVWF*S#*": MOVWF, later an S directly followed by a digit.
bool StoresIntoTemporary(std::string_view row) {
    const size_t m = row.find("MOVWF");
    if (m == std::string_view::npos) return false;
    for (size_t i = m + 5; i + 1 < row.size(); ++i)
        if (row[i] == 'S' && row[i + 1] >= '0' && row[i + 1] <= '9') return true;
    return false;
}

// The number that starts at the seventh character of the row without blanks.
int TemporaryNumber(std::string_view row) {
    const std::string s = Squeeze(row);
    long long n = 0;
    for (size_t i = 6; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        n = n * 10 + (s[i] - '0');
        if (n > kMaxVariables) return kMaxVariables;  // more would not fit the table anyway
    }
    return static_cast<int>(n);
}

}  // namespace

const std::vector<LibraryFileInfo>& LibraryFileTable() {
    static const std::vector<LibraryFileInfo> table = {
        {"lcd_setup.asm", 25, 2, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_H", "AUX6_L",
                                  "AUX7_H", "AUX7_L", "AUX8_H", "AUX8_L"}},
        {"lcd_write.asm", 7, 1, {}},
        {"lcd_printat.asm", 11, 1, {}},
        {"char_out.asm", 9, 1, {}},
        {"check_busy_flag.asm", 22, 1, {}},
        {"var_byte_out.asm", 5, 1, {}},
        {"var_sbyte_out.asm", 12, 3, {}},
        {"var_word_out.asm", 44, 13, {}},
        {"var_sword_out.asm", 14, 3, {}},
        // Its working bytes are lcd_setup's: a program that prints a REAL
        // without an LCD_Config line still declares them.
        {"var_real_out.asm", 172, 38, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_H", "AUX6_L",
                                       "AUX7_H", "AUX7_L", "AUX8_H", "AUX8_L"}},
        {"var_common_out.asm", 105, 10, {}},
        {"add16.asm", 7, 0, {}},
        {"sub16.asm", 12, 1, {}},
        {"csign16.asm", 6, 0, {}},
        {"mulu8.asm", 15, 2, {}},
        {"muls8.asm", 31, 4, {"ASM_FLAGS"}},
        {"mulu16.asm", 36, 2, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_L", "ASM_FLAGS"}},
        {"muls16.asm", 43, 4, {}},
        {"divu8.asm", 31, 2, {}},
        {"divs8.asm", 29, 4, {"ASM_FLAGS"}},
        {"divu16.asm", 68, 3, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_L", "AUX6_H", "AUX7_L"}},
        {"divs16.asm", 42, 4, {"ASM_FLAGS"}},
        {"greu8.asm", 11, 1, {}},
        {"gres8.asm", 15, 5, {}},
        {"greu16.asm", 22, 3, {}},
        {"gres16.asm", 15, 5, {}},
        {"lesu8.asm", 11, 1, {}},
        {"less8.asm", 15, 5, {}},
        {"lesu16.asm", 22, 3, {}},
        {"less16.asm", 15, 5, {}},
        {"equ8.asm", 10, 1, {}},
        {"equ16.asm", 12, 1, {}},
        {"bit_read.asm", 12, 0, {}},
        {"bit_write.asm", 21, 0, {}},
        {"eeprom_read.asm", 6, 0, {}},
        {"eeprom_write.asm", 16, 0, {}},
        {"fp_add.asm", 282, 31, kAux3To7},
        {"fp_mul.asm", 123, 10, kAux3To7},
        {"fp_div.asm", 187, 13, [] { auto v = kAux3To7; v.push_back("AUX8_L"); return v; }()},
        {"fp_i2f.asm", 79, 8, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L", "AUX5_H", "AUX5_L", "AUX6_H", "AUX6_L"}},
        {"fp_f2i.asm", 100, 8, {"AUX3_H", "AUX3_L", "AUX4_H", "AUX4_L"}},
    };
    return table;
}

int PageselWords(const Workspace& ws, int n) { return ws.CodePages == 1 ? 0 : 2 * n; }

namespace {

// The per-family files of the EEPROM routines with their real sizes: the
// listed 6 and 16 words fit none of the layouts once a routine selects its
// banks itself (it can be called in any bank) and keeps an interrupt block's
// EEPROM access out of its own.
struct FamilyRoutine {
    std::string_view File;
    int Words16F84, Words16F62x, Words16F87x;
};
constexpr FamilyRoutine kFamilyRoutines[] = {
    {"eeprom_read.asm", 18, 16, 20},
    {"eeprom_write.asm", 26, 27, 30},
};

// The 16F7x rows name the 16F87x routines although they have no data EEPROM:
// their program-memory registers sit where the 16F87x keeps the EEPROM's, so
// a program that calls the routine anyway gets an assembler error for EEADR.
EepromRoutineFamily FamilyOf(const std::string& pic) {
    const DeviceInfo* device = FindDevice(pic);
    return device ? device->EepromRoutines : EepromRoutineFamily::F84;
}

const FamilyRoutine* FindFamilyRoutine(std::string_view file) {
    for (const FamilyRoutine& r : kFamilyRoutines)
        if (r.File == file) return &r;
    return nullptr;
}

}  // namespace

std::string RoutineFileForDevice(const Workspace& ws, const std::string& file) {
    return RoutineFileForDevice(ws.PicType, file);
}

std::string RoutineFileForDevice(const std::string& picType, const std::string& file) {
    if (!FindFamilyRoutine(file)) return file;
    const std::string stem = file.substr(0, file.size() - 4);
    switch (FamilyOf(picType)) {
    case EepromRoutineFamily::F62x: return stem + "_16f62x.asm";
    case EepromRoutineFamily::F87x: return stem + "_16f87x.asm";
    case EepromRoutineFamily::F84: break;
    }
    return file;
}

int RoutineWords(const Workspace& ws, const LibraryFileInfo& file) {
    const FamilyRoutine* r = FindFamilyRoutine(file.File);
    if (!r) return file.Words;
    switch (FamilyOf(ws.PicType)) {
    case EepromRoutineFamily::F62x: return r->Words16F62x;
    case EepromRoutineFamily::F87x: return r->Words16F87x;
    case EepromRoutineFamily::F84: break;
    }
    return r->Words16F84;
}

namespace {

// The usage patterns by their first two characters, so that one pass over a
// row finds every pattern it contains (the redraw scans every row). The
// table of pairs holds bucket numbers only: the pages of it that rows never
// reach are never touched.
struct PatternIndex {
    const std::vector<UsagePattern>& patterns = UsagePatterns();
    std::vector<std::uint16_t> bucketOf = std::vector<std::uint16_t>(65536, 0);  // 0: no pattern starts so
    std::vector<std::vector<int>> buckets = std::vector<std::vector<int>>(1);
    std::array<bool, 256> starts{};  // characters a pattern begins with
    PatternIndex() {
        for (int i = 0; i < static_cast<int>(patterns.size()); ++i) {
            const std::string_view p = patterns[static_cast<size_t>(i)].Pattern;
            starts[static_cast<unsigned char>(p[0])] = true;
            std::uint16_t& b = bucketOf[PairKey(p[0], p[1])];
            if (b == 0) {
                b = static_cast<std::uint16_t>(buckets.size());
                buckets.emplace_back();
            }
            buckets[b].push_back(i);
        }
    }
    static size_t PairKey(char a, char b) {
        return static_cast<size_t>(static_cast<unsigned char>(a)) * 256 + static_cast<unsigned char>(b);
    }
    // The first pattern in table order that the row contains, or -1.
    int firstIn(std::string_view row) const {
        int best = -1;
        for (size_t i = 0; i + 1 < row.size(); ++i) {
            if (!starts[static_cast<unsigned char>(row[i])]) continue;
            const std::uint16_t b = bucketOf[PairKey(row[i], row[i + 1])];
            if (b == 0) continue;
            for (int p : buckets[b]) {
                if (best != -1 && p >= best) break;
                if (row.compare(i, patterns[static_cast<size_t>(p)].Pattern.size(),
                                patterns[static_cast<size_t>(p)].Pattern) == 0)
                    best = p;
            }
        }
        return best;
    }
};

}  // namespace

namespace {

// Whether the listing holds exactly the rows the last scan read.
bool SameRows(const BuildState::RoutineScan& last, const Workspace& ws) {
    if (last.ends.size() != static_cast<size_t>(ws.AsmRowCount)) return false;
    size_t from = 0;
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const std::string& row = ws.AsmListing[k].Text;
        const size_t to = last.ends[static_cast<size_t>(k - 1)];
        if (to - from != row.size() || last.text.compare(from, row.size(), row) != 0) return false;
        from = to;
    }
    return true;
}

void KeepRows(BuildState::RoutineScan& last, const Workspace& ws) {
    last.text.clear();
    last.ends.clear();
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        last.text += ws.AsmListing[k].Text;
        last.ends.push_back(last.text.size());
    }
    last.used = ws.UsedRoutines;
    last.maxTemp = ws.MaxTemp;
}

void ScanRows(Workspace& ws, const PatternIndex& index) {
    const auto& patterns = index.patterns;
    // Each pattern's marks go in once, however many rows call its routine.
    std::vector<bool> marked(patterns.size(), false);
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const std::string& row = ws.AsmListing[k].Text;
        if (StoresIntoTemporary(row)) {
            const int n = TemporaryNumber(row);
            if (n > ws.MaxTemp) ws.MaxTemp = n;
        }
        const int p = index.firstIn(row);
        if (p >= 0 && !marked[static_cast<size_t>(p)]) {
            marked[static_cast<size_t>(p)] = true;
            const UsagePattern& u = patterns[static_cast<size_t>(p)];
            ws.UsedRoutines.insert(u.Marks.begin(), u.Marks.end());
        }
    }
}

}  // namespace

void ScanRuntimeUsage(Workspace& ws) {
    static const PatternIndex index;  // immutable after construction
    BuildState::RoutineScan& last = ws.LastRoutineScan;
    ws.UsedRoutines.clear();
    ws.MaxTemp = 0;
    if (ws.AsmRowCount > 0 && SameRows(last, ws)) {
        ws.UsedRoutines = last.used;
        ws.MaxTemp = last.maxTemp;
    } else {
        ScanRows(ws, index);
        // An empty listing costs nothing to scan and would only push out the
        // listing a later redraw brings back.
        if (ws.AsmRowCount > 0) KeepRows(last, ws);
    }
    SelectRuntimeLibrary(ws);
    AllocateRam(ws);
}

void AddCompilerVariable(Workspace& ws, const std::string& name) {
    for (int i = 1; i <= ws.CompilerVarCount; ++i)
        if (ws.CompilerVars[i].Key == name) return;
    if (ws.CompilerVarCount >= kMaxVariables) return;  // the RAM map then reports the memory full
    const int i = ++ws.CompilerVarCount;
    VarEntry& e = ws.CompilerVars[i];
    e = VarEntry{};
    e.Key = name;
    e.Type = "BYTE";
    e.Bank = BankOfAddress(ws, RamAddress(ws, ws.Bank0First + i - 1));
}

void SelectRuntimeLibrary(Workspace& ws) {
    ws.CompilerVarCount = 0;
    ws.LibraryFileCount = 0;
    ws.LibraryWordCount = 0;
    ws.LibraryFiles.assign(1, std::string());
    const auto used = [&](const std::string& mark) { return ws.UsedRoutines.count(mark) != 0; };
    for (const LibraryFileInfo& f : LibraryFileTable()) {
        if (f.File == "add16.asm" && ws.IRUsedAny) {
            AddCompilerVariable(ws, "STATUS_TEMP");
            AddCompilerVariable(ws, "PCLATH_TEMP");
            AddCompilerVariable(ws, "FSR_TEMP");
        }
        const std::string mark = f.File.substr(0, f.File.size() - 4);
        if (!used(mark) && !(mark == "fp_add" && used("fp_sub"))) continue;
        ws.LibraryFiles.push_back(f.File);
        ++ws.LibraryFileCount;
        ws.LibraryWordCount += RoutineWords(ws, f) + PageselWords(ws, f.PageselRows);
        for (const std::string& v : f.Variables) AddCompilerVariable(ws, v);
    }
    ws.ProgramStart = ws.LibraryWordCount + ws.StartAddress + ws.HeaderWordCount;

    for (const char* v : {"AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX"}) AddCompilerVariable(ws, v);
    if (ws.NeedsStatusByte || ws.IRUsedTimer || ws.IRUsedCounter || ws.IRUsedCapture || ws.IRUsedCompare)
        AddCompilerVariable(ws, "Qorvane_STATUS1");
    if (ws.NeedsTimerByte1 || ws.IRUsedTimer) AddCompilerVariable(ws, "Qorvane_TIMER1");
    if (ws.NeedsTimerByte2 || ws.IRUsedTimer) AddCompilerVariable(ws, "Qorvane_TIMER2");
    if (ws.NeedsTimerByte3 || ws.IRUsedTimer) AddCompilerVariable(ws, "Qorvane_TIMER3");

    // The temporaries go in without the duplicate test.
    for (int n = 0; n <= ws.MaxTemp && ws.CompilerVarCount < kMaxVariables; ++n) {
        const int i = ++ws.CompilerVarCount;
        VarEntry& e = ws.CompilerVars[i];
        e = VarEntry{};
        e.Key = "S" + std::to_string(n);
        e.Type = "BYTE";
        e.Bank = BankOfAddress(ws, RamAddress(ws, ws.Bank0First + i - 1));
    }

    // The bytes in which the interrupt routine saves each compiler variable.
    if (ws.IRUsedAny) {
        const int count = ws.CompilerVarCount;
        for (int i = 1; i <= count; ++i) {
            const std::string key = ws.CompilerVars[i].Key;
            if (key == "STATUS_TEMP" || key == "PCLATH_TEMP" || StartsWith(key, "TEMP_")) continue;
            AddCompilerVariable(ws, "TEMP_" + key);
        }
    }
}

namespace {

// A routine file's name must name a file in the routine folder, nothing outside it.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// The largest routine file read: the longest routine of the library is a
// few KB.
constexpr std::size_t kMaxRoutineFileBytes = 1u << 20;

}  // namespace

RoutineReader RoutineFolderReader(std::string folder, std::string picType) {
    return [folder = std::move(folder), picType = std::move(picType)](const std::string& name,
                                                                       std::vector<std::string>& lines) {
        if (!IsPlainFileName(name)) return std::string(kFileMissing);
        std::string bytes;
        const std::string path = folder + "/" + RoutineFileForDevice(picType, name);
        if (std::string why = ReadFileBytes(path, bytes, kMaxRoutineFileBytes); !why.empty()) return why;
        lines = SplitTextLines(bytes);
        return std::string();
    };
}

}  // namespace trell
