// trell-batch [--board NAME] FILE.bsc
//
// Reads a copy of FILE, in a working folder of its own, exactly as File > Open
// reads a project, compiles it when it has rows, and prints what the windows
// would show, section by section, each headed "== NAME":
//   program  line number, a tab, the display text
//   listing  line number, a tab, the row (the number of the line it belongs to)
//   header   the assembler's input rows (when built)
//   errors   batch, compile and assembler messages, one a line
//   status   the status pane rows
//   words    address and word in hexadecimal (when assembled)
// Message boxes go to stderr. Exit status: 0 when the compile succeeded, 1
// when it failed or there was nothing to compile, 2 on a usage or file error.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assembler.h"
#include "board/board_description.h"
#include "compile/compile_driver.h"
#include "compile/status_figures.h"
#include "core/display.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"

using namespace trell;
namespace fs = std::filesystem;

namespace {

// Keeps everything; message boxes are also written to stderr.
class BatchUi : public RecordingUi {
public:
    void messageBox(const std::string& title, const std::string& text, Icon icon) override {
        RecordingUi::messageBox(title, text, icon);
        std::cerr << "message: " << title << ": " << text << "\n";
    }
    bool showsListingPane() const override { return false; }
};

int Usage() {
    std::string names;
    for (const BoardDescription& b : Boards()) names += (names.empty() ? "" : ", ") + b.name;
    std::cerr << "usage: trell-batch [--board NAME] FILE.bsc\n"
                 "       NAME: one of "
              << names << "\n";
    return 2;
}

// A folder no other run shares.
fs::path FreshFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, "trell-batch-%016llx", static_cast<unsigned long long>(random()));
        std::error_code ec;
        if (fs::create_directory(base / name, ec)) return base / name;
    }
    throw fs::filesystem_error("no working folder could be made", base, std::make_error_code(std::errc::io_error));
}

}  // namespace

int main(int argc, char** argv) {
    std::string board, file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--board" && i + 1 < argc) {
            board = argv[++i];
            if (!FindBoard(board)) return Usage();
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else if (file.empty()) {
            file = a;
        } else {
            return Usage();
        }
    }
    if (file.empty()) return Usage();

    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        std::cerr << "trell-batch: " << file << " is not a readable file\n";
        return 2;
    }
    fs::path folder;
    try {
        folder = FreshFolder();
    } catch (const std::exception& e) {
        std::cerr << "trell-batch: " << e.what() << "\n";
        return 2;
    }
    // The tool works in its own folder: the editor round trip of Compile &&
    // Check writes its temporary file into the current folder.
    const fs::path source = fs::absolute(file, ec);
    fs::current_path(folder, ec);
    if (ec) {
        std::cerr << "trell-batch: cannot work in " << folder << ": " << ec.message() << "\n";
        fs::remove_all(folder, ec);
        return 2;
    }
    const fs::path copy = folder / fs::path(file).filename();
    fs::copy_file(source, copy, ec);
    if (ec) {
        std::cerr << "trell-batch: cannot copy " << file << ": " << ec.message() << "\n";
        fs::remove_all(folder, ec);
        return 2;
    }

    BatchUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.BoardName = board;
    NoFileDialogs dialogs;
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = copy.string();
    const bool opened = OpenProgramFile(ws, dialogs);

    CompileServices services;
    services.save = [&dialogs](Workspace& w) { return SaveProgramFile(w, dialogs, false); };
    services.runtimeFolder = TRELL_RUNTIME_DIR;
    CompileOutcome outcome;
    if (opened) outcome = CompileAndCheck(ws, services);
    const bool compiled = outcome.ran && outcome.succeeded;
    if (opened && !outcome.ran) std::cerr << "trell-batch: nothing to compile (the listing is empty)\n";
    const std::vector<std::string>& messages = outcome.messages;

    // The whole report is gathered and written at once: a full listing and
    // word table are tens of thousands of rows.
    std::string out;
    out.reserve(1 << 20);
    const auto line = [&out](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        out += a;
        out += b;
        out += c;
        out += '\n';
    };
    const auto section = [&line](const char* name) { line("== ", name); };

    section("program");
    for (int i = 1; i <= ws.LineCount; ++i) line(std::to_string(i), "\t", ws.ProgramLines[static_cast<size_t>(i)].Text);
    section("listing");
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const AsmRow& row = ws.AsmListing[static_cast<size_t>(k)];
        line(std::to_string(row.Line), "\t", row.Text);
    }
    // The header belongs to a program with rows; an empty listing builds none.
    if (ws.AsmRowCount > 0 && ws.HeaderLineCount > 0) {
        section("header");
        for (int i = 1; i <= ws.HeaderLineCount && i < static_cast<int>(ws.HeaderLines.size()); ++i)
            line(ws.HeaderLines[static_cast<size_t>(i)]);
    }
    section("errors");
    for (int i = 1; i <= ws.BatchErrorCount && i < static_cast<int>(ws.BatchErrorLines.size()); ++i)
        line(ws.BatchErrorLines[static_cast<size_t>(i)]);
    for (const std::string& m : messages) line(m);
    // Without a board the compile's messages hold the assembler's summary already.
    if (!ws.BoardName.empty())
        for (const std::string& e : ws.LastAssembly.errors) line(e);
    section("status");
    for (const std::string& row : ws.StatusRows) line(row);
    if (!ws.BoardName.empty() && !ws.LastAssembly.words.empty()) {
        section("words");
        for (const std::string& row : FormatWordTable(ws.LastAssembly)) line(row);
    }
    std::cout.flush();
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);

    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(folder, ec);
    // The workspace's tables go with the process: freeing them entry by
    // entry first would only cost time.
    std::exit(!opened ? 2 : compiled ? 0 : 1);
}
