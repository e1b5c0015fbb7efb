// The built-in assembler beside gpasm on the same generated 8,000-instruction
// source, in one run; prints the ratio of their times at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/assembler/assembler_test_support.h"

using namespace trell;
namespace fs = std::filesystem;

namespace {

// Counts source rows, not program words: PAGESEL is one row here but two words in gpasm for this
// device. Its 133 uses bring the program to 8,133 words, just under the 8,192 of a 16F877.
constexpr int kInstructions = 8000;

// One program body; `pagesel` writes a page selection in each assembler's own words.
std::vector<std::string> Program(bool forGpasm) {
    // The built-in assembler skips the first three header rows unread, so the directives must stay
    // there; an EQU moved among them would be lost.
    std::vector<std::string> rows = {"        LIST P=16F877", "        INCLUDE \"p16f877.inc\"", "        RADIX DEC",
                                     "COUNT   EQU 0X20", "TOTAL   EQU 0X21", "BANKED  EQU 0X0A2",
                                     "        ORG 0X0000"};
    const int labels = kInstructions / 20;
    int n = 0, label = 0;
    auto add = [&](const std::string& r) {
        rows.push_back(r);
        ++n;
    };
    while (n < kInstructions) {
        // Labels are not counted in n: L0 stands before row 0, L1 before row 20, L399 before row
        // 7980. The two-row call below starts at n % 60 == 9, so it never jumps over a multiple of
        // 20.
        if (n % 20 == 0 && label < labels) rows.push_back("L" + std::to_string(label++));
        switch (n % 10) {
        case 0: add("        MOVLW   " + std::to_string(n % 256)); break;
        case 1: add("        MOVWF   COUNT"); break;
        case 2: add("        ADDWF   TOTAL,F"); break;
        case 3: add("        BSF     STATUS,RP0"); break;
        case 4: add("        MOVWF   BANKED"); break;
        case 5: add("        BCF     STATUS,RP0"); break;
        case 6: add("        DECFSZ  COUNT,W"); break;
        case 7: add("        MOVLW   B'00001111'"); break;
        case 8: add("        BTFSS   STATUS,Z"); break;
        default:
            // The pair takes two counts, hence the test of n + 1. At n = 9 one label is written,
            // so the target is (1 + 200) % 400, L201; later calls wrap round to early labels.
            if (n % 60 == 9 && n + 1 < kInstructions) {
                // a call to a label a few pages away
                const std::string target = "L" + std::to_string((label + labels / 2) % labels);
                add(forGpasm ? "        PAGESEL " + target : "        PAGESEL (" + target + ")");
                add("        CALL    " + target);
            } else {
                add("        ANDLW   0X3F");
            }
        }
    }
    if (forGpasm) rows.push_back("        END");
    return rows;
}

void OurAssembler(benchmark::State& state) {
    testing::AsmRun run;
    run.header = Program(false);
    for (auto _ : state) {
        run.assemble();
        benchmark::DoNotOptimize(run.result.boardStream.data());
    }
    if (!run.result.errors.empty()) state.SkipWithError(run.result.errors[0].c_str());
    state.counters["words"] = static_cast<double>(run.result.words.size());
}
// Wall time, because gpasm works in a child process whose CPU time the benchmark's default clock
// leaves out. It also adds the "/real_time" that main looks up.
BENCHMARK(OurAssembler)->Unit(benchmark::kMillisecond)->UseRealTime();

void Gpasm(benchmark::State& state) {
    if (std::system("command -v gpasm >/dev/null 2>&1") != 0) {
        state.SkipWithError("gpasm is not installed");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("trell_assembler_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "prog.asm");
        for (const auto& r : Program(true)) out << r << "\n";
    }
    // Each timed run includes starting a shell and gpasm and their file work, while the built-in
    // assembler is called within this process.
    const std::string cmd = "cd '" + dir.string() + "' && gpasm -q -o prog.hex prog.asm >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("gpasm failed");
            break;
        }
    fs::remove_all(dir);
}
BENCHMARK(Gpasm)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's time per iteration to print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Seconds per iteration by full benchmark name: 2 s over 400 iterations is kept as 0.005. A
    // repeated name overwrites the earlier figure.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (!r.error_occurred && r.iterations > 0) seconds[r.benchmark_name()] = r.real_accumulated_time / r.iterations;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark that was filtered out or failed has no entry; the ratio is then left out and the
    // exit code is still 0.
    const auto ours = reporter.seconds.find("OurAssembler/real_time");
    const auto theirs = reporter.seconds.find("Gpasm/real_time");
    if (ours != reporter.seconds.end() && theirs != reporter.seconds.end())
        std::printf("ours / gpasm = %.3f (%.2f ms / %.2f ms)\n", ours->second / theirs->second, ours->second * 1e3,
                    theirs->second * 1e3);
    benchmark::Shutdown();
    return 0;
}
