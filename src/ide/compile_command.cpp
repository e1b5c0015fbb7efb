#include "ide/compile_command.h"

#include <algorithm>
#include <cstddef>

#include "target/memory_map.h"
#include "core/display.h"
#include "core/workspace.h"
#include "core/listing.h"
#include "ide/recogniser.h"
#include "ide/text_editor.h"
#include "statements/core/include_prescan.h"

namespace trell {

namespace {

// A copy of one of the tables sized for the largest program (the program
// lines, the listing rows) that keeps only the entries up to the last one in
// use: copying such a table whole costs more than the program in it.
template <typename T>
class TableCopy {
public:
    explicit TableCopy(const std::vector<T>& table) : size_(table.size()) {
        size_t n = table.size();
        while (n > 0 && IsBlank(table[n - 1])) --n;
        used_.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void restore(std::vector<T>& table) const {
        table.resize(size_);
        std::copy(used_.begin(), used_.end(), table.begin());
        for (size_t i = used_.size(); i < size_; ++i)
            if (!IsBlank(table[i])) table[i] = T{};
    }

private:
    static bool IsBlank(const ProgramLine& l) {
        return l.Level == 0 && l.Kind.empty() && l.Text.empty() && l.Op1.empty() && l.Op2.empty() && l.Op3.empty() &&
               l.Op4.empty();
    }
    static bool IsBlank(const AsmRow& r) { return r.Line == 0 && r.Text.empty(); }
    std::vector<T> used_;
    size_t size_;
};

// A copy of one part of the state without one of its large tables, which
// stays in place.
template <typename State, typename T>
State CopyWithout(Workspace& ws, std::vector<T> State::*table) {
    State& part = ws;
    std::vector<T> held = std::move(part.*table);
    State copy(part);
    part.*table = std::move(held);
    return copy;
}

// Puts a part of the state back, its large table from its own copy.
template <typename State, typename T>
void RestoreWith(Workspace& ws, const State& saved, std::vector<T> State::*table, const TableCopy<T>& rows) {
    State& part = ws;
    std::vector<T> held = std::move(part.*table);
    part = saved;
    part.*table = std::move(held);
    rows.restore(part.*table);
}

// Everything a replay rebuilds: the program, its listing, variables, device,
// compiler tables and build results. The error list is not part of it.
struct ProgramSnapshot {
    ProgramState program;
    TableCopy<ProgramLine> lines;
    ListingState listing;
    TableCopy<AsmRow> rows;
    VariableState variables;
    DeviceState device;
    CompilerState compiler;
    BuildState build;

    explicit ProgramSnapshot(Workspace& ws)
        : program(CopyWithout(ws, &ProgramState::ProgramLines)),
          lines(ws.ProgramLines),
          listing(CopyWithout(ws, &ListingState::AsmListing)),
          rows(ws.AsmListing),
          variables(ws),
          device(ws),
          compiler(ws),
          build(ws) {}

    void restore(Workspace& ws) const {
        std::vector<std::string> errors = std::move(ws.BatchErrorLines);
        const int errorCount = ws.BatchErrorCount;
        RestoreWith(ws, program, &ProgramState::ProgramLines, lines);
        RestoreWith(ws, listing, &ListingState::AsmListing, rows);
        static_cast<VariableState&>(ws) = variables;
        static_cast<DeviceState&>(ws) = device;
        static_cast<CompilerState&>(ws) = compiler;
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
        outcome.messages = CompileProgram(ws, services);
    } else {
        ws.StatusMessage = "Compile failed.";
    }
    ws.Compiling = false;
    ws.BatchMode = false;
    outcome.succeeded = ws.StatusMessage == "Compiling was successful !";
    RefreshBasicList(ws);
    RefreshAssemblerList(ws);
    ws.StatusMessage.clear();
    return outcome;
}

BoardMenuState ChooseBoard(Workspace& ws, const std::string& boardName) {
    ws.BoardName = boardName;
    BoardMenuState s;
    s.dovrinCommandsEnabled = boardName == "Dovrin-1";
    if (!boardName.empty()) {
        s.toolTip = "Compile and program " + boardName;
        s.statusCaption = std::string(10, ' ') + boardName + " is in use !" + std::string(10, ' ');
        s.statusVisible = true;
    }
    return s;
}

}  // namespace trell
