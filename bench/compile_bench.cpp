// Compile && Check of generated programs (assignments, loops, IF blocks,
// variables in several banks) of about 1,000 and about 9,000 listing rows,
// and of a board program that fills a 16F877 with every statement family
// (tests/support/board_program.h).
//
// After the in-process figures it times, in the same run, the whole batch
// runner (trell-batch --board Dovrin-1, which opens the program, compiles
// and assembles it for the board and prints every pane) against gpasm on the
// same source (header, routine files and listing as the compile assembles
// them): the medians of 9 alternated runs of each, user + system CPU time
// and wall time, and their ratios.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "support/board_program.h"
#include "assembler/assembler.h"
#include "assembler/assembler_input.h"
#include "compile/program_assembly.h"
#include "compile/runtime_library.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Program(int groups) {
    std::vector<std::string> lines = {"PIC 16F877", "BYTE A(60),B,C,I", "BYTE F(60),D,E", "BYTE G(40),H",
                                      "WORD X,Y"};
    for (int g = 0; g < groups; ++g) {
        const std::string n = std::to_string(g);
        // Comment lines keep the words within the 8K of the device.
        for (int c = 0; c < 10; ++c) lines.push_back("' group " + n + " note " + std::to_string(c));
        lines.push_back("L" + n + ":");
        lines.push_back("FOR I = 1 TO 10");
        lines.push_back("B = B + C");
        lines.push_back("IF B > C THEN");
        lines.push_back("X = X + Y");
        lines.push_back("ELSE");
        lines.push_back("D = E");
        lines.push_back("END IF");
        lines.push_back("H = D");
        lines.push_back("NEXT");
    }
    return lines;
}

const std::string kRuntimeFolder = std::string(TRELL_SOURCE_DIR) + "/runtime";

// The routine files from the source tree, whatever the current folder; no
// programming window; nothing saved.
trell::CompileServices BoardServices() {
    trell::CompileServices services;
    services.runtimeFolder = kRuntimeFolder;
    services.save = [](trell::Workspace&) { return true; };
    return services;
}

// Times Compile && Check of the program, opened afresh before each run as
// File > Open reads it.
void TimeCompile(benchmark::State& state, const std::vector<std::string>& lines, const std::string& board,
                 const trell::CompileServices& services) {
    trell::RecordingUi ui;
    trell::Workspace ws = trell::MakeWorkspace(ui);
    ws.BoardName = board;
    for (auto _ : state) {
        state.PauseTiming();
        trell::NewProgram(ws);
        trell::ReplayProjectText(ws, lines);
        ws.BatchMode = false;
        state.ResumeTiming();
        const trell::CompileOutcome outcome = trell::CompileAndCheck(ws, services);
        if (!outcome.succeeded) {
            const std::string why = "the compile failed: " + (outcome.messages.empty() ? ws.StatusMessage : outcome.messages[0]);
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["lines"] = ws.LineCount;
    state.counters["rows"] = ws.AsmRowCount;
    state.counters["words"] = ws.ProgramStart + ws.ProgramWordsUsed;
}

void CompileAndCheckProgram(benchmark::State& state) {
    TimeCompile(state, Program(static_cast<int>(state.range(0))), "", BoardServices());
}
BENCHMARK(CompileAndCheckProgram)->Arg(10)->Arg(88)->Unit(benchmark::kMillisecond);

// The board program, compiled and assembled for a board: the round trip,
// the compile driver and the assembler.
void CompileAndCheckBoardProgram(benchmark::State& state) {
    TimeCompile(state, trell::testing::BoardProgramLines(), "Dovrin-1", BoardServices());
}
BENCHMARK(CompileAndCheckBoardProgram)->Unit(benchmark::kMillisecond);

// --- the batch runner against gpasm, process against process ---------------

struct ProcessTime {
    double cpu = 0;   // user + system, seconds
    double wall = 0;  // seconds
    int status = -1;
};

ProcessTime RunProcess(const std::vector<std::string>& args, const fs::path& folder) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    ProcessTime t;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        t.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        t.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return t;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Writes the board program and the gpasm source of it into a fresh folder,
// then times both tools alternately. Returns false when it cannot.
bool CompareWithGpasm(int runs) {
    const fs::path batch = fs::path(TRELL_BINARY_DIR) / "tests/tools/trell_batch/trell-batch";
    if (!fs::exists(batch)) {
        std::printf("trell-batch is not built (%s): no comparison\n", batch.c_str());
        return false;
    }
    if (std::system("command -v gpasm >/dev/null 2>&1") != 0) {
        std::printf("gpasm is not installed: no comparison\n");
        return false;
    }
    const fs::path folder = fs::temp_directory_path() / ("trell_compile_bench_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::vector<std::string> lines = trell::testing::BoardProgramLines();
    {
        std::ofstream out(folder / "board.bsc", std::ios::binary);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    // The source gpasm reads: the assembler's input of this very compile.
    trell::RecordingUi ui;
    trell::Workspace ws = trell::MakeWorkspace(ui);
    trell::NewProgram(ws);
    trell::ReplayProjectText(ws, lines);
    ws.BatchMode = false;
    ws.BoardName = "Dovrin-1";
    const trell::CompileOutcome outcome = trell::CompileAndCheck(ws, BoardServices(), {folder});
    if (!outcome.succeeded) {
        std::printf("the board program did not compile: no comparison\n");
        fs::remove_all(folder);
        return false;
    }
    {
        std::ofstream out(folder / "board.asm", std::ios::binary);
        const trell::AssemblyInput input =
            trell::ProgramAssemblyInput(ws, trell::RoutineFolderReader(kRuntimeFolder, ws.PicType));
        out << trell::testing::GpasmSource(trell::JoinAssemblerInput(input), false);
    }
    const std::vector<std::string> ours = {batch.string(), "--board", "Dovrin-1", "board.bsc"};
    const std::vector<std::string> theirs = {"gpasm", "-i", "-p", "16f877", "board.asm"};
    std::vector<double> oursCpu, oursWall, theirsCpu, theirsWall;
    for (int i = 0; i < runs; ++i) {
        const ProcessTime a = RunProcess(ours, folder);
        const ProcessTime b = RunProcess(theirs, folder);
        if (a.status != 0 || b.status != 0) {
            std::printf("a run failed (trell-batch %d, gpasm %d): no comparison\n", a.status, b.status);
            fs::remove_all(folder);
            return false;
        }
        oursCpu.push_back(a.cpu);
        oursWall.push_back(a.wall);
        theirsCpu.push_back(b.cpu);
        theirsWall.push_back(b.wall);
    }
    fs::remove_all(folder);
    const double oc = Median(oursCpu), ow = Median(oursWall), tc = Median(theirsCpu), tw = Median(theirsWall);
    std::printf("board program: %zu lines, %d listing rows, %d words\n", lines.size(), ws.AsmRowCount,
                static_cast<int>(ws.LastAssembly.words.size()));
    std::printf("medians of %d alternated runs:\n", runs);
    std::printf("  trell-batch --board Dovrin-1: cpu %6.1f ms  wall %6.1f ms\n", oc * 1e3, ow * 1e3);
    std::printf("  gpasm -i -p 16f877:           cpu %6.1f ms  wall %6.1f ms\n", tc * 1e3, tw * 1e3);
    std::printf("  ratio trell / gpasm:          cpu %6.2f     wall %6.2f\n", oc / tc, ow / tw);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CompareWithGpasm(9);
    return 0;
}
