// Records 9,000 one-row statements as a replay does, then inserts 1,000 lines
// in the middle as the user does (each with its redraws).
#include <benchmark/benchmark.h>

#include "core/display.h"
#include "core/listing.h"
#include "core/program_store.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

namespace {

class OneRow : public trell::Statement {
public:
    std::string kind() const override { return "Asm"; }
    std::string editorText(const trell::Workspace&, const trell::StatementForm&) const override { return "NOP"; }
    trell::LineRecord record(const trell::Workspace&, const trell::StatementForm&) const override {
        trell::LineRecord r;
        r.kind = "Asm";
        r.text = "*NOP";
        return r;
    }
    void generate(trell::Workspace& ws, trell::StatementForm&) const override { trell::EmitAsmLine(ws, "NOP"); }
};

void RecordThenInsert(benchmark::State& state) {
    OneRow st;
    for (auto _ : state) {
        trell::Workspace ws = trell::MakeWorkspace();
        trell::TextForm form;
        // A replay records the program without redraws; the user then inserts.
        ws.BatchMode = true;
        for (int i = 0; i < 9000; ++i) st.ok(ws, form);
        ws.BatchMode = false;
        trell::RefreshAssemblerList(ws);
        for (int i = 0; i < 1000; ++i) {
            ws.BasicListIndex = 4500;
            trell::InsertLine(ws);
            st.ok(ws, form);
        }
        if (ws.LineCount != 10000 || ws.AsmRowCount != 10000) state.SkipWithError("wrong size");
        benchmark::DoNotOptimize(ws.AsmRowCount);
    }
}
BENCHMARK(RecordThenInsert)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
