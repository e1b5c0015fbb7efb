// The EEPROM routines come as one file per register layout. On each family
// the file joined for the device assembles to the words the memory map
// counts for it, so ProgramStart and the status pane's figure are the truth.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/device_database.h"
#include "core/statement.h"
#include "core/text.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "support/pic_tools.h"
#include "compile/runtime_library.h"
#include "app/make_workspace.h"

namespace {

using namespace trell;
using namespace trell::testing;

int StatusProgramWords(const Workspace& ws) {
    const std::string head = "Program Memory  : ";
    for (const std::string& row : ws.StatusRows)
        if (StartsWith(row, head)) return std::stoi(row.substr(head.size()));
    return -1;
}

TEST(EepromLibraryFiles, EachDeviceJoinsTheFileOfItsFamily) {
    struct Case {
        const char* pic;
        const char* read;
        const char* write;
    };
    const std::vector<Case> cases = {
        {"16C84", "eeprom_read.asm", "eeprom_write.asm"},
        {"16F83", "eeprom_read.asm", "eeprom_write.asm"},
        {"16F84", "eeprom_read.asm", "eeprom_write.asm"},
        {"16F84A", "eeprom_read.asm", "eeprom_write.asm"},
        {"16F627", "eeprom_read_16f62x.asm", "eeprom_write_16f62x.asm"},
        {"16F628", "eeprom_read_16f62x.asm", "eeprom_write_16f62x.asm"},
        {"16F870", "eeprom_read_16f87x.asm", "eeprom_write_16f87x.asm"},
        {"16F873", "eeprom_read_16f87x.asm", "eeprom_write_16f87x.asm"},
        {"16F877", "eeprom_read_16f87x.asm", "eeprom_write_16f87x.asm"},
        {"16F77", "eeprom_read_16f87x.asm", "eeprom_write_16f87x.asm"},
    };
    for (const Case& c : cases) {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        ws.PicType = c.pic;
        SetPicType(ws);
        EXPECT_EQ(RoutineFileForDevice(ws, "eeprom_read.asm"), c.read) << c.pic;
        EXPECT_EQ(RoutineFileForDevice(ws, "eeprom_write.asm"), c.write) << c.pic;
        EXPECT_EQ(RoutineFileForDevice(ws, "mulu8.asm"), "mulu8.asm") << c.pic;
    }
}

TEST(EepromLibraryFiles, AssembledSizeIsTheCountedSize) {
    struct Case {
        const char* pic;
        int readWords, writeWords;
    };
    // The 16F873 has two program pages: the routines hold no page select.
    const std::vector<Case> cases = {
        {"16F84", 18, 26}, {"16F628", 16, 27}, {"16F877", 20, 30}, {"16F873", 20, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pic);
        BasicSession session(c.pic, "Dovrin-1", {"X, Y", "", "", ""});
        Workspace& ws = session.ws;
        ws.BatchMode = true;
        for (const auto& [kind, operands] : std::vector<std::pair<const char*, const char*>>{
                 {"EEPROM_Write", "3, X"}, {"EEPROM_Read", "Y, X"}}) {
            const Statement* st = StandardStatements().byKind(kind);
            ASSERT_NE(st, nullptr);
            auto form = st->newForm(ws);
            st->load(ws, *form, operands);
            st->ok(ws, *form);
        }
        ws.BatchMode = false;
        ASSERT_EQ(ws.BatchErrorCount, 0);
        const std::vector<std::string> faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << faults.front();

        const std::vector<std::string> listed(ws.LibraryFiles.begin() + 1,
                                              ws.LibraryFiles.begin() + 1 + ws.LibraryFileCount);
        EXPECT_EQ(listed, (std::vector<std::string>{"eeprom_read.asm", "eeprom_write.asm"}));
        EXPECT_EQ(ws.LibraryWordCount, c.readWords + c.writeWords);

        // On this board the header holds no word: the library starts at its ORG.
        const std::map<uint32_t, uint16_t> words = AssembledWords(ws);
        const int read = LabelAddress(ws, "EEPROM_READ");
        const int write = LabelAddress(ws, "EEPROM_WRITE");
        const int start = LabelAddress(ws, "Program_Start");
        EXPECT_EQ(read, 4);
        EXPECT_EQ(write, 4 + c.readWords);
        EXPECT_EQ(start, 4 + c.readWords + c.writeWords);
        int assembled = 0;
        for (int a = read; a < start; ++a) assembled += int(words.count(uint32_t(a)));
        EXPECT_EQ(assembled, c.readWords + c.writeWords);
        EXPECT_EQ(start, ws.ProgramStart);
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(StatusProgramWords(ws), int(words.rbegin()->first) + 1);

        // gpasm, given the same two files with the device's own register
        // names, gives the same words.
        if (!ToolOnPath("gpasm")) continue;
        ScratchDir dir("eeprom-size");
        const std::filesystem::path folder = InstalledRuntimeFolder();
        const std::string pic = LowerCase(c.pic);
        std::string source = " LIST p=" + std::string(c.pic) + "\n #include <p" + pic + ".inc>\n RADIX DEC\n";
        source += "AUX1_L EQU " + std::to_string(VariableAddress(ws, "AUX1_L")) + "\n ORG 4\n";
        source += ReadTextFile(folder / RoutineFileForDevice(ws, "eeprom_read.asm"));
        source += ReadTextFile(folder / RoutineFileForDevice(ws, "eeprom_write.asm"));
        source += " END\n";
        WriteTextFile(dir.path() / "ref.asm", source);
        const CommandResult r = Gpasm(dir.path(), "ref", "p" + pic);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::map<uint32_t, uint16_t> reference = ReadHexWords(dir.path() / "ref.hex");
        std::map<uint32_t, uint16_t> ours;
        for (int a = read; a < start; ++a)
            if (words.count(uint32_t(a))) ours[uint32_t(a)] = words.at(uint32_t(a));
        EXPECT_EQ(ours, reference);
    }
}

}  // namespace
