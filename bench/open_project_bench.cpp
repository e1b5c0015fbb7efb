// Opens a generated project whose listing holds 9,000 rows, as File > Open
// does: clearing, reading the file, replaying every line, redrawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"

namespace {

std::string WriteProject() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "trell_open_bench.bsc";
    std::ofstream out(path, std::ios::binary);
    out << "PIC 16F877\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\nBYTE a, b, c\r\nWORD w\r\n";
    // Two rows per line on the 16F877.
    for (int i = 0; i < 4500; ++i) out << (i % 2 ? "     Interrupt_Enable\r\n" : "     Interrupt_Ext 1, rising\r\n");
    return path.string();
}

void OpenProject(benchmark::State& state) {
    const std::string path = WriteProject();
    trell::RecordingUi ui;
    trell::Workspace ws = trell::MakeWorkspace(ui);
    trell::NoFileDialogs dialogs;
    for (auto _ : state) {
        ws.OpenFromCommandLine = true;
        ws.CommandLineFile = path;
        if (!trell::OpenProgramFile(ws, dialogs) || ws.AsmRowCount != 9000 || ws.BatchErrorCount != 0)
            state.SkipWithError("the project was not read whole");
        benchmark::DoNotOptimize(ws.AsmRowCount);
    }
    std::filesystem::remove(path);
}
BENCHMARK(OpenProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
