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
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "target/assembler.h"
#include "target/compile_driver.h"
#include "target/status_figures.h"
#include "core/display.h"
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
};

int Usage() {
    std::cerr << "usage: trell-batch [--board NAME] FILE.bsc\n"
                 "       NAME: Dovrin-1, Kestrune or Ombrel\n";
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

void Section(const char* name) { std::cout << "== " << name << "\n"; }

}  // namespace

int main(int argc, char** argv) {
    std::string board, file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--board" && i + 1 < argc) {
            board = argv[++i];
            if (board != "Dovrin-1" && board != "Kestrune" && board != "Ombrel") return Usage();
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
    Workspace ws{ui};
    ws.BoardName = board;
    NoFileDialogs dialogs;
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = copy.string();
    const bool opened = OpenProgramFile(ws, dialogs);

    CompileServices services;
    services.save = [&dialogs](Workspace& w) { return SaveProgramFile(w, dialogs, false); };
    services.assemble = [](Workspace& w) {
        AssemblerHooks hooks;
        hooks.runtimeFolder = TRELL_RUNTIME_DIR;
        AssembleProgram(w, hooks);
    };
    CompileOutcome outcome;
    if (opened) outcome = CompileAndCheck(ws, services);
    const bool compiled = outcome.ran && outcome.succeeded;
    if (opened && !outcome.ran) std::cerr << "trell-batch: nothing to compile (the listing is empty)\n";
    const std::vector<std::string>& messages = outcome.messages;

    Section("program");
    for (int i = 1; i <= ws.LineCount; ++i) std::cout << i << "\t" << ws.ProgramLines[static_cast<size_t>(i)].Text << "\n";
    Section("listing");
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const AsmRow& row = ws.AsmListing[static_cast<size_t>(k)];
        std::cout << row.Line << "\t" << row.Text << "\n";
    }
    // The header belongs to a program with rows; an empty listing builds none.
    if (ws.AsmRowCount > 0 && ws.HeaderLineCount > 0) {
        Section("header");
        for (int i = 1; i <= ws.HeaderLineCount && i < static_cast<int>(ws.HeaderLines.size()); ++i)
            std::cout << ws.HeaderLines[static_cast<size_t>(i)] << "\n";
    }
    Section("errors");
    for (int i = 1; i <= ws.BatchErrorCount && i < static_cast<int>(ws.BatchErrorLines.size()); ++i)
        std::cout << ws.BatchErrorLines[static_cast<size_t>(i)] << "\n";
    for (const std::string& m : messages) std::cout << m << "\n";
    // Without a board the compile's messages hold the assembler's summary already.
    if (!ws.BoardName.empty())
        for (int i = 1; i <= ws.AsmErrorCount && i < static_cast<int>(ws.AsmErrorLines.size()); ++i)
            std::cout << ws.AsmErrorLines[static_cast<size_t>(i)] << "\n";
    Section("status");
    for (const std::string& row : ws.StatusRows) std::cout << row << "\n";
    if (!ws.BoardName.empty() && ws.WordCount > 0) {
        Section("words");
        for (const std::string& row : FormatWordTable(ws)) std::cout << row << "\n";
    }

    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(folder, ec);
    if (!opened) return 2;
    return compiled ? 0 : 1;
}
