// Compile && Check of generated programs (assignments, loops, IF blocks,
// variables in several banks) of about 1,000 and about 9,000 listing rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/new_program.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"

namespace {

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

void CompileAndCheckProgram(benchmark::State& state) {
    const std::vector<std::string> lines = Program(static_cast<int>(state.range(0)));
    trell::RecordingUi ui;
    trell::Workspace ws{ui};
    trell::CompileServices services;
    services.save = [](trell::Workspace&) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        trell::NewProgram(ws);
        trell::ReplayProjectText(ws, lines);
        ws.BatchMode = false;
        state.ResumeTiming();
        const trell::CompileOutcome outcome = trell::CompileAndCheck(ws, services);
        if (!outcome.succeeded) state.SkipWithError("the compile failed");
    }
    state.counters["rows"] = ws.AsmRowCount;
    state.counters["words"] = ws.ProgramStart + ws.ProgramWordsUsed;
}
BENCHMARK(CompileAndCheckProgram)->Arg(10)->Arg(88)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
