#include "ide/compile_command.h"

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>

#include "compile/memory_map.h"
#include "core/display.h"
#include "core/workspace.h"
#include "core/listing.h"
#include "core/variables.h"
#include "ide/recogniser.h"
#include "ide/text_editor.h"
#include "statements/core/include_prescan.h"

namespace trell {

namespace {

// A copy of one of the tables sized for the largest program (program lines,
// listing rows, variables, registers, procedures) that keeps only the
// entries up to the last one in use: copying such a table whole costs more
// than the program in it.
template <typename T>
class TableCopy {
public:
    explicit TableCopy(const std::vector<T>& table) : size_(table.size()) {
        const T blank{};
        size_t n = table.size();
        while (n > 0 && table[n - 1] == blank) --n;
        used_.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void restore(std::vector<T>& table) const {
        table.resize(size_);
        std::copy(used_.begin(), used_.end(), table.begin());
        const T blank{};
        for (size_t i = used_.size(); i < size_; ++i)
            if (!(table[i] == blank)) table[i] = blank;
    }

private:
    std::vector<T> used_;
    size_t size_;
};

// A copy of one part of the state: its large tables by TableCopy, the rest
// as it is.
template <typename State, typename... T>
class PartCopy {
public:
    explicit PartCopy(Workspace& ws, std::vector<T> State::*... tables)
        : tables_(tables...), state_(withoutTables(ws)), copies_(TableCopy<T>(static_cast<State&>(ws).*tables)...) {}

    void restore(Workspace& ws) const {
        State& part = ws;
        std::tuple<std::vector<T>...> held = take(part);
        part = state_;
        put(part, held);
        restoreTables(part, std::index_sequence_for<T...>{});
    }

private:
    std::tuple<std::vector<T>...> take(State& part) const {
        return std::apply([&part](auto... m) { return std::tuple<std::vector<T>...>(std::move(part.*m)...); },
                          tables_);
    }
    void put(State& part, std::tuple<std::vector<T>...>& held) const {
        putTables(part, held, std::index_sequence_for<T...>{});
    }
    template <size_t... I>
    void putTables(State& part, std::tuple<std::vector<T>...>& held, std::index_sequence<I...>) const {
        ((part.*std::get<I>(tables_) = std::move(std::get<I>(held))), ...);
    }
    template <size_t... I>
    void restoreTables(State& part, std::index_sequence<I...>) const {
        (std::get<I>(copies_).restore(part.*std::get<I>(tables_)), ...);
    }
    // The part copied while its tables are held aside, so that they are not
    // copied whole.
    State withoutTables(Workspace& ws) const {
        State& part = ws;
        std::tuple<std::vector<T>...> held = take(part);
        State copy(part);
        put(part, held);
        return copy;
    }

    std::tuple<std::vector<T> State::*...> tables_;
    State state_;
    std::tuple<TableCopy<T>...> copies_;
};

// Everything a replay rebuilds: the program, its listing, variables, device,
// compiler tables and build results. The error list is not part of it.
struct ProgramSnapshot {
    PartCopy<ProgramState, ProgramLine> program;
    PartCopy<ListingState, AsmRow> listing;
    PartCopy<VariableState, VarEntry, VarEntry, EquEntry> variables;
    PartCopy<DeviceState, RegisterEntry, BitNameEntry> device;
    PartCopy<CompilerState, ProcEntry, std::string> compiler;
    BuildState build;

    explicit ProgramSnapshot(Workspace& ws)
        : program(ws, &ProgramState::ProgramLines),
          listing(ws, &ListingState::AsmListing),
          variables(ws, &VariableState::VarTable, &VariableState::CompilerVars, &VariableState::EquList),
          device(ws, &DeviceState::RegisterTable, &DeviceState::BitNameTable),
          compiler(ws, &CompilerState::ProcTable, &CompilerState::UsedProcSignatures),
          build(ws) {}

    void restore(Workspace& ws) const {
        std::vector<std::string> errors = std::move(ws.BatchErrorLines);
        const int errorCount = ws.BatchErrorCount;
        program.restore(ws);
        listing.restore(ws);
        variables.restore(ws);
        device.restore(ws);
        compiler.restore(ws);
        static_cast<BuildState&>(ws) = build;
        ws.BatchErrorLines = std::move(errors);
        ws.BatchErrorCount = errorCount;
        ws.IncludeMode = false;
        ws.SkipStatement = false;
    }
};

}  // namespace

std::string RebuildForCompile(Workspace& ws, const std::vector<std::filesystem::path>& tempFolders,
                              const StatementRegistry& registry) {
    // A round trip that stops part-way has cleared the program and read only
    // some of it back: the program as it was must come back whole, or the
    // next save would cut the file.
    const ProgramSnapshot before(ws);
    // The pre-scan's declarations and the replay's: a refused name told once.
    const DeclarationReplay declarations(ws);
    ws.RealTimeTimer.clear();
    ws.Compiling = true;
    ws.BatchMode = true;
    ws.BatchErrorCount = 0;
    ScanIncludesAndProcs(ws);
    // The replay starts its own error list: the pre-scan's faults are kept
    // aside and added to it, so they fail the compile and are shown.
    const std::vector<std::string> prescanErrors(ws.BatchErrorLines.begin() + 1,
                                                 ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
    std::string stop = EditorRoundTrip(ws, registry, tempFolders);
    if (!prescanErrors.empty()) {
        const bool reportShown = ws.BatchErrorCount > 0;
        for (const std::string& e : prescanErrors) AddBatchError(ws, e);
        if (!reportShown) ShowBatchErrorReport(ws);
    }
    if (!stop.empty()) before.restore(ws);
    ws.BatchMode = false;
    ws.Compiling = false;
    return stop;
}

CompileOutcome CompileAndCheck(Workspace& ws, const CompileServices& services,
                               const std::vector<std::filesystem::path>& tempFolders) {
    CompileOutcome outcome;
    if (ws.InsertLineMode || ws.AsmRowCount == 0) return outcome;
    outcome.ran = true;
    ws.StatusMessage = ">>>> Compiling...";
    UpdateStatus(ws);
    // The program is rebuilt from its own text; a round trip that stopped
    // leaves the program as it was, and nothing is compiled.
    const std::string stop = RebuildForCompile(ws, tempFolders);
    if (!stop.empty()) {
        ws.StatusMessage = "Compile failed.";
        const std::string reason = "The program could not be rebuilt from its text: " + stop +
                                   ".\r\nIt was left as it was before the compile.";
        outcome.messages.push_back(reason);
        ws.ui().beep(3);
        ws.ui().messageBox(kCompileFailedTitle, reason, Ui::Icon::Warning);
    } else if (ws.BatchErrorCount == 0) {
        ws.Compiling = true;
        CompileResult result = CompileProgram(ws, services);
        outcome.succeeded = result.succeeded;
        outcome.messages = std::move(result.messages);
    } else {
        ws.StatusMessage = "Compile failed.";
    }
    ws.Compiling = false;
    ws.BatchMode = false;
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    ws.StatusMessage.clear();
    return outcome;
}

BoardMenuState ChooseBoard(Workspace& ws, const std::string& boardName) {
    ws.BoardName = boardName;
    BoardMenuState s;
    if (!boardName.empty()) {
        s.toolTip = "Compile and program " + boardName;
        s.statusCaption = std::string(10, ' ') + boardName + " is in use !" + std::string(10, ' ');
        s.statusVisible = true;
    }
    return s;
}

}  // namespace trell
