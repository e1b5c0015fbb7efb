// A whole board program of every statement family, compiled by Compile &&
// Check and assembled by the built-in assembler, against gpasm on the same
// source (header, run-time routine files and listing): the same word at every
// address.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "runtime/basic_harness.h"
#include "support/board_program.h"
#include "support/pic_tools.h"
#include "assembler/assembler.h"
#include "assembler/assembler_input.h"
#include "compile/program_assembly.h"
#include "compile/runtime_library.h"

using namespace trell;
using namespace trell::testing;

namespace {

TEST(BoardProgramAgainstGpasm, SameWordAtEveryAddress) {
    if (!ToolOnPath("gpasm")) GTEST_SKIP() << "gpasm is not installed";
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ASSERT_EQ(ReplayProjectText(ws, BoardProgramLines()), "");
    ASSERT_EQ(ws.BatchErrorCount, 0);
    ws.BoardName = "Dovrin-1";
    ws.BatchMode = false;
    const std::string runtime = InstalledRuntimeFolder().string();
    CompileServices services;
    services.runtimeFolder = runtime;
    services.save = [](Workspace&) { return true; };
    ScratchDir dir("board_program_gpasm");
    const CompileOutcome outcome = CompileAndCheck(ws, services, {dir.path()});
    ASSERT_TRUE(outcome.succeeded) << (outcome.messages.empty() ? ws.StatusMessage : outcome.messages[0]);
    const AssemblyResult& result = ws.LastAssembly;
    ASSERT_TRUE(result.errors.empty()) << result.errors[0];
    // The program fills the device: it is the long program the check is for.
    EXPECT_GT(result.words.size(), 7800u);

    const AssemblyInput input = ProgramAssemblyInput(ws, RoutineFolderReader(runtime, ws.PicType));
    WriteTextFile(dir.path() / "prog.asm", GpasmSource(JoinAssemblerInput(input), true));
    const CommandResult gpasm = Gpasm(dir.path(), "prog", "p16f877");
    ASSERT_EQ(gpasm.exitCode, 0) << gpasm.output;
    const std::map<uint32_t, uint16_t> theirs = ReadHexWords(dir.path() / "prog.hex");

    std::map<uint32_t, uint16_t> ours;
    for (const WordEntry& w : result.words)
        ours[static_cast<uint32_t>(w.Address)] = static_cast<uint16_t>(std::stoul(w.Text, nullptr, 16));
    // Every address either side holds: the same word in both.
    int differences = 0;
    for (const auto& [address, word] : ours) {
        const auto it = theirs.find(address);
        if (it == theirs.end()) {
            if (++differences <= 10) ADD_FAILURE() << std::hex << "address 0x" << address << ": only ours has a word";
        } else if (it->second != word && ++differences <= 10) {
            ADD_FAILURE() << std::hex << "address 0x" << address << ": ours 0x" << word << ", gpasm 0x" << it->second;
        }
    }
    for (const auto& [address, word] : theirs)
        if (!ours.count(address) && ++differences <= 10)
            ADD_FAILURE() << std::hex << "address 0x" << address << ": only gpasm has a word (0x" << word << ")";
    EXPECT_EQ(differences, 0);
}

}  // namespace
