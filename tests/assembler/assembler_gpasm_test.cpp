// The built-in assembler against gpasm (gputils) on one reference source that
// uses all 35 instructions with every operand form, address for address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "assembler_test_support.h"
#include "assembler/assembler_encoder.h"

using namespace trell;
using namespace trell::testing;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> ReadRows(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// The same source in gpasm's terms. Where the two differ by design it says the
// same thing in gpasm's words: our PAGESEL is always the pair "bit 4, then bit 3"
// of PCLATH, which gpasm works out from the label's address at assembly time;
// CLRW's don't-care bits are 0 here and 1 in gpasm, so its word is given as
// data; BOOT_CODE is the boot loader's address; gpasm wants an END.
std::string GpasmSource(const std::vector<std::string>& rows) {
    std::ostringstream out;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        const size_t first = row.find_first_not_of(" \t");
        const std::string indent = row.substr(0, first == std::string::npos ? row.size() : first);
        const std::string code = first == std::string::npos ? std::string() : row.substr(first);
        if (!indent.empty() && code.rfind("PAGESEL (", 0) == 0 && code.back() == ')')
            out << indent << "PSEL " << code.substr(9, code.size() - 10) << "\n";
        else if (!indent.empty() && code == "CLRW")
            out << indent << "DW 0X0100\n";
        else
            out << row << "\n";
        if (i == 2) {
            out << "BOOT_CODE EQU 0X1F00\n"
                   "PSEL    MACRO LBL\n"
                   "        IF (LBL & 0X1000)\n        BSF PCLATH,4\n        ELSE\n        BCF PCLATH,4\n        ENDIF\n"
                   "        IF (LBL & 0X0800)\n        BSF PCLATH,3\n        ELSE\n        BCF PCLATH,3\n        ENDIF\n"
                   "        ENDM\n";
        }
    }
    out << "        END\n";
    return out.str();
}

// Word address -> word, from gpasm's Intel HEX output (little-endian words).
std::map<int, int> ReadIntelHex(const fs::path& path) {
    std::map<int, int> bytes, words;
    std::ifstream in(path);
    int upper = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != ':') continue;
        auto byte = [&](size_t i) { return std::stoi(line.substr(1 + 2 * i, 2), nullptr, 16); };
        const int count = byte(0), address = byte(1) * 256 + byte(2), type = byte(3);
        if (type == 4) upper = (byte(4) * 256 + byte(5)) << 16;
        if (type != 0) continue;
        for (int k = 0; k < count; ++k) bytes[upper + address + k] = byte(4 + static_cast<size_t>(k));
    }
    for (auto [a, v] : bytes)
        if (a % 2 == 0) words[a / 2] = v | (bytes.count(a + 1) ? bytes[a + 1] << 8 : 0);
    return words;
}

TEST(GpasmReference, SameWordsAtTheSameAddresses) {
    ASSERT_EQ(std::system("command -v gpasm >/dev/null 2>&1"), 0) << "gpasm (gputils) is not installed";
    const auto rows = ReadRows(fs::path(TRELL_SOURCE_DIR) / "tests/assembler/reference/all_instructions.asm");
    ASSERT_GT(rows.size(), 100u);

    const fs::path dir = fs::temp_directory_path() / ("trell_gpasm_reference_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ref.asm") << GpasmSource(rows);
    const std::string cmd = "cd '" + dir.string() + "' && gpasm -o ref.hex ref.asm > gpasm.log 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(dir / "gpasm.log").rdbuf();
    const auto reference = ReadIntelHex(dir / "ref.hex");

    // The whole file is the header here: its first three rows are the directive rows.
    AsmRun run;
    run.header = rows;
    const AssemblyResult& r = run.assemble();
    ASSERT_TRUE(r.errors.empty()) << r.errors[0];

    std::map<int, int> ours;
    std::set<std::string> mnemonics;
    for (const WordEntry& w : r.words) {
        ours[w.Address] = std::stoi(w.Text, nullptr, 16);
        mnemonics.insert(w.Source.substr(0, w.Source.find(' ')));
    }
    EXPECT_EQ(mnemonics.size(), 35u);  // the reference really holds every instruction
    for (const auto& m : mnemonics) EXPECT_NE(LookUpInstruction(m).group, InstructionGroup::None) << m;

    EXPECT_EQ(ours.size(), reference.size());
    for (auto [address, word] : reference) {
        auto it = ours.find(address);
        if (it == ours.end()) {
            ADD_FAILURE() << "no word of ours at 0x" << std::hex << address;
            continue;
        }
        EXPECT_EQ(it->second, word) << std::hex << "at 0x" << address << ": ours 0x" << it->second
                                    << ", gpasm 0x" << word;
    }
    fs::remove_all(dir);
}

// A literal operand is taken where gpasm takes it, with gpasm's word, and
// refused where gpasm refuses it.
TEST(GpasmReference, LiteralOperandsAcceptedWhereGpasmAcceptsThem) {
    ASSERT_EQ(std::system("command -v gpasm >/dev/null 2>&1"), 0) << "gpasm (gputils) is not installed";
    const std::vector<std::string> operands = {"5, 0x55", "junk0x10", "5 7",      "0x10",    "0x1 0",   "10",
                                               "B'0101'", "B'0101'1", "xB'0101'", "B'0101", "255",     "0xFF"};
    const fs::path dir = fs::temp_directory_path() / ("trell_gpasm_literals_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& operand : operands) {
        SCOPED_TRACE(operand);
        std::ofstream(dir / "lit.asm") << "        LIST P=16F877\n        RADIX DEC\n        MOVLW " << operand
                                       << "\n        END\n";
        fs::remove(dir / "lit.hex");
        const std::string cmd = "cd '" + dir.string() + "' && gpasm -o lit.hex lit.asm > gpasm.log 2>&1";
        const bool gpasmTakes = std::system(cmd.c_str()) == 0;

        const AssemblyResult r = AssembleRows({"        MOVLW " + operand});
        EXPECT_EQ(r.errors.empty(), gpasmTakes) << (r.errors.empty() ? "taken" : r.errors[0]);
        if (gpasmTakes && r.errors.empty()) {
            const auto reference = ReadIntelHex(dir / "lit.hex");
            ASSERT_EQ(r.words.size(), 1u);
            ASSERT_EQ(reference.count(0), 1u);
            EXPECT_EQ(std::stoi(r.words[0].Text, nullptr, 16), reference.at(0));
        }
    }
    fs::remove_all(dir);
}

}  // namespace
