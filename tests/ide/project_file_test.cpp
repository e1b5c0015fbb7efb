// Project files: the writer, the reader, the file commands and their save
// questions, and the recent-file list.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/device_database.h"
#include "core/display.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "core/program_store.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/main_commands.h"
#include "ide/startup.h"
#include "ide/project_file.h"
#include "ide/recent_files.h"
#include "ide/recogniser.h"
#include "support/echo_statements.h"
#include "support/temp_folder.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Answers the file dialogs from queues; an empty queue cancels.
class ScriptedDialogs : public FileDialogs {
public:
    std::deque<std::string> opens, saves;
    Strings openInitial, saveInitial;
    std::optional<std::string> chooseFileToOpen(const std::string& initial) override {
        openInitial.push_back(initial);
        return next(opens);
    }
    std::optional<std::string> chooseFileToSave(const std::string& initial) override {
        saveInitial.push_back(initial);
        return next(saves);
    }

private:
    static std::optional<std::string> next(std::deque<std::string>& q) {
        if (q.empty()) return std::nullopt;
        std::string s = q.front();
        q.pop_front();
        return s;
    }
};

class ProgressUi : public RecordingUi {
public:
    std::vector<std::pair<int, bool>> progressCalls;
    void progress(int percent, bool visible) override { progressCalls.emplace_back(percent, visible); }
};

struct Files : ::testing::Test {
    TempFolder folder;
    ProgressUi ui;
    Workspace ws = MakeWorkspace(ui);
    ScriptedDialogs dialogs;
    StatementRegistry registry = MakeEchoRegistry();

    void SetUp() override { NewProgram(ws); }
    bool open(const std::string& path) {
        ws.OpenFromCommandLine = true;
        ws.CommandLineFile = path;
        return OpenProgramFile(ws, dialogs, registry);
    }
    bool openText(const std::string& name, const std::string& bytes) {
        WriteBytes(folder.file(name), bytes);
        return open(folder.file(name));
    }
    Strings errors() const {
        return Strings(ws.BatchErrorLines.begin() + 1, ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount);
    }
    Strings messageTitles() const {
        Strings t;
        for (const auto& m : ui.messages) t.push_back(m.title);
        return t;
    }
};

const char* const kSample =
    "PIC 16F84\r\n"
    "FREQ 3.6864\r\n"
    "OSCILLATOR RC\r\n"
    "BYTE a, b\r\n"
    "WORD cnt\r\n"
    "     FOR I = 1 TO 3\r\n"
    "     'a note\r\n"
    "LOOP :\r\n"
    "     GOTO !bad\r\n"
    "     *  MOVLW 5\r\n";

TEST_F(Files, WriterLayout) {
    ws.PicType = "16F84";
    SetPicType(ws);
    ws.ClockMHz = 3.6864f;
    ws.RCOscillator = true;
    // 60 characters with commas at characters 40 and 48: cut at 48.
    ws.ByteVarList = std::string(39, 'a') + "," + std::string(7, 'b') + "," + std::string(12, 'c');
    // 60 characters without a comma from character 45 on: one line.
    ws.WordVarList = std::string(20, 'w') + "," + std::string(39, 'x');
    ws.RealVarList = "r";
    ws.BatchMode = true;
    StatementLineReader reader(ws, ReadMode::ProjectFile, registry);
    for (const char* l : {"FOR I=1 TO 3", "'note", "LOOP:", "GOTO !x"}) reader.readLine(l);
    ASSERT_EQ(ws.ProgramLines[4].Text, "     GOTO !x      <<< Error in Basic line.");

    EXPECT_EQ(ProjectFileText(ws), "PIC 16F84\r\n"
                                   "FREQ 3.6864\r\n"
                                   "OSCILLATOR RC\r\n"
                                   "BYTE " + std::string(39, 'a') + "," + std::string(7, 'b') + "\r\n"
                                   "BYTE " + std::string(12, 'c') + "\r\n"
                                   "WORD " + std::string(20, 'w') + "," + std::string(39, 'x') + "\r\n"
                                   "REAL r\r\n"
                                   "     FOR I=1TO3\r\n"
                                   "     'note\r\n"
                                   "LOOP :\r\n"
                                   "     GOTO !x\r\n");
    ws.RCOscillator = false;
    ws.ClockMHz = 20.0f;
    ws.ByteVarList = ws.WordVarList = ws.RealVarList = "";
    ws.LineCount = 0;
    EXPECT_EQ(ProjectFileText(ws), "PIC 16F84\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n");
}

TEST_F(Files, RoundTripGivesTheSameBytesAndDropsTheErrorMark) {
    ASSERT_TRUE(openText("in.bsc", kSample));
    EXPECT_EQ(ws.PicType, "16F84");
    EXPECT_FLOAT_EQ(ws.ClockMHz, 3.6864f);
    EXPECT_TRUE(ws.RCOscillator);
    EXPECT_EQ(ws.ByteVarList, "a,b");
    EXPECT_EQ(ws.ProgramLines[4].Text, "     GOTO !bad      <<< Error in Basic line.");
    EXPECT_EQ(errors(), (Strings{"GOTO !bad  > bad"}));

    ws.ProgramFileName = folder.file("first.bsc");
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    EXPECT_EQ(ws.ProgramLines[4].Text, "     GOTO !bad");  // the mark left the stored line too
    EXPECT_TRUE(ws.ProgramSaved);
    const std::string first = ReadBytes(folder.file("first.bsc"));
    EXPECT_EQ(first, "PIC 16F84\r\nFREQ 3.6864\r\nOSCILLATOR RC\r\nBYTE a,b\r\nWORD cnt\r\n"
                     "     FOR I=1TO3\r\n     'a note\r\nLOOP :\r\n     GOTO !bad\r\n     *  MOVLW 5\r\n");

    RecordingUi ui2;
    Workspace again = MakeWorkspace(ui2);
    again.OpenFromCommandLine = true;
    again.CommandLineFile = folder.file("first.bsc");
    ASSERT_TRUE(OpenProgramFile(again, dialogs, registry));
    // Checked again on the way in: the faulty line is marked once more.
    EXPECT_EQ(again.ProgramLines[4].Text, "     GOTO !bad      <<< Error in Basic line.");
    again.ProgramFileName = folder.file("second.bsc");
    ASSERT_TRUE(SaveProgramFile(again, dialogs, false));
    EXPECT_EQ(ReadBytes(folder.file("second.bsc")), first);
    EXPECT_EQ(folder.names(), (Strings{"first.bsc", "in.bsc", "second.bsc"}));  // no temporary file left
}

// Save drops every error mark that ends a line (a line may carry more than
// one from an older version); a mark elsewhere in a line is its own text.
TEST_F(Files, SaveDropsEveryErrorMarkThatEndsALine) {
    const std::string m = kErrorLineMark;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"     GOTO x" + m, "     GOTO x"},
        {"     GOTO x" + m + m, "     GOTO x"},
        {"     INCLUDE lib.bsc" + m + m + m, "     INCLUDE lib.bsc"},
        {"     'a" + m + " note", "     'a" + m + " note"},
    };
    ws.LineCount = static_cast<int>(cases.size());
    std::string want = "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        ws.ProgramLines[i + 1].Text = cases[i].first;
        want += cases[i].second + "\r\n";
    }
    ws.ProgramFileName = folder.file("p.bsc");
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    EXPECT_EQ(ReadBytes(folder.file("p.bsc")), want);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(ws.ProgramLines[i + 1].Text, cases[i].second);
}

// An open that a full table stops says which table was full.
TEST_F(Files, OpenStoppedByAFullTableSaysWhichTable) {
    struct Case {
        const char* line;
        int count;
        const char* stop;
    };
    const std::vector<Case> cases = {
        {"'c", kMaxProgramLines + 1, "stopped at line 10001: the program is full."},
        {"Interrupt_Enable", kMaxAsmRows / 2 + 1, "stopped at line 5001: the assembly listing is full."},  // two rows each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        ui.messages.clear();
        std::string text;
        for (int i = 0; i < c.count; ++i) text += std::string(c.line) + "\r\n";
        EXPECT_FALSE(openText("full.bsc", text));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find(c.stop), std::string::npos) << ui.messages[0].text;
    }
}

TEST_F(Files, OpenReadsInBatchModeAndEndsCleanly) {
    ASSERT_TRUE(openText("in.bsc", kSample));
    EXPECT_EQ(ws.ProgramFileName, folder.file("in.bsc"));
    EXPECT_EQ(ws.RecentFiles, (Strings{folder.file("in.bsc")}));
    EXPECT_TRUE(ws.ProgramJustLoaded);
    EXPECT_FALSE(ws.ProgramSaved);
    EXPECT_FALSE(ws.BatchMode);
    ASSERT_FALSE(ui.progressCalls.empty());
    EXPECT_EQ(ui.progressCalls.back(), std::make_pair(0, false));
    EXPECT_EQ(ui.progressCalls[ui.progressCalls.size() - 2], std::make_pair(100, true));
    ASSERT_EQ(ui.errorReports.size(), 1u);
    EXPECT_EQ(ui.errorReports[0], (Strings{"Errors: 1", "--------------", "GOTO !bad  > bad"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Files, LineEndingsAndOddBytes) {
    ASSERT_TRUE(openText("a.bsc", "'one\n'two\r'three\r\n'four"));
    EXPECT_EQ(Texts(ws), (Strings{"     'one", "     'two", "     'three", "     'four"}));

    std::string odd = "'nul";
    odd += '\0';
    odd += "byte\r\n\xff\xfe\xc3(\r\n";
    odd += std::string(100000, '\x80') + "\r\n";
    ASSERT_TRUE(openText("b.bsc", odd));
    EXPECT_EQ(ws.LineCount, 3);
    EXPECT_EQ(ws.ProgramLines[1].Op1, std::string("nul\0byte", 8));
    EXPECT_EQ(ws.BatchErrorCount, 2);

    ASSERT_TRUE(openText("empty.bsc", ""));
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.PicType, "16F877");  // a file without a PIC line keeps the cleared device
}

// Editors may write a UTF-8 byte-order mark before the first line.
TEST_F(Files, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
    ASSERT_TRUE(openText("bom.bsc", "\xEF\xBB\xBFPIC 16F84\r\n'x\r\n"));
    EXPECT_EQ(ws.PicType, "16F84");
    EXPECT_EQ(errors(), Strings{});
    EXPECT_EQ(Texts(ws), (Strings{"     'x"}));
    // Only at the start, and only the whole mark.
    ASSERT_TRUE(openText("late.bsc", "PIC 16F84\r\n\xEF\xBB\xBF'x\r\n\xEF\xBB'y\r\n"));
    EXPECT_EQ(errors().size(), 2u);
}

// A refused name in a declaration line of a file costs that name alone: the
// other names of its line and of every other declaration line stay declared,
// and the lines that use them stay statements.
TEST_F(Files, ARefusedDeclarationItemKeepsEveryOtherDeclaration) {
    const std::string text =
        "PIC 16F877\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\nWORD W1\r\nBYTE A, S0, B, X1\r\nSWORD Q\r\nREAL X, Y\r\n"
        "     W1 = 2\r\n     B = 3\r\n     Q = 4\r\n";
    WriteBytes(folder.file("decl.bsc"), text);
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = folder.file("decl.bsc");
    ASSERT_TRUE(OpenProgramFile(ws, dialogs));
    EXPECT_EQ(errors(), Strings{});
    Strings keys;
    for (int i = 1; i <= ws.VarCount; ++i) keys.push_back(ws.VarTable[i].Key);
    // X's first byte X1 is taken: the REAL X is refused whole, Y is declared.
    EXPECT_EQ(keys, (Strings{"A", "B", "X1", "W1", "Q", "Y", "Y1", "Y2", "Y3", "Y4"}));
    ASSERT_FALSE(ui.messages.empty());
    for (const auto& m : ui.messages) {
        EXPECT_EQ(m.title, "Error detected");
        EXPECT_TRUE(m.text == "Forbidden variable name: S0" || m.text == "Duplicate variable name: X1") << m.text;
    }
    EXPECT_EQ(Texts(ws), (Strings{"     W1 = 2", "     B = 3", "     Q = 4"}));
    // The save keeps the refused name in its list, to be corrected.
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    const std::string saved = ReadBytes(folder.file("decl.bsc"));
    EXPECT_NE(saved.find("BYTE A,S0,B,X1\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\n     W1 = 2\r\n     B = 3\r\n     Q = 4\r\n"), std::string::npos) << saved;
}

TEST_F(Files, SplitTextLinesCases) {
    EXPECT_EQ(SplitTextLines(""), Strings{});
    EXPECT_EQ(SplitTextLines("a"), (Strings{"a"}));
    EXPECT_EQ(SplitTextLines("a\r\n"), (Strings{"a"}));
    EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (Strings{"a", ""}));
    EXPECT_EQ(SplitTextLines("a\n\rb"), (Strings{"a", "", "b"}));
}

TEST_F(Files, FailedOpenLeavesAnUntitledProgram) {
    struct Case {
        const char* name;
        std::function<std::string()> make;  // returns the path to open
        const char* messageStart;
    };
    const std::vector<Case> cases = {
        {"missing file", [&] { return folder.file("gone.bsc"); }, "The file "},
        {"a folder", [&] { fs::create_directory(folder.file("dir.bsc")); return folder.file("dir.bsc"); },
         "The file "},
        {"too large",
         [&] {
             WriteBytes(folder.file("big.bsc"), std::string(kMaxProjectFileBytes + 1, '\''));
             return folder.file("big.bsc");
         },
         "The file "},
        {"too many lines",
         [&] {
             WriteBytes(folder.file("long.bsc"), std::string(kMaxProjectFileLines + 1, '\n'));
             return folder.file("long.bsc");
         },
         "The file "},
        {"more lines than the program holds",
         [&] {
             std::string text;
             for (int i = 0; i <= kMaxProgramLines; ++i) text += "'c\r\n";
             WriteBytes(folder.file("full.bsc"), text);
             return folder.file("full.bsc");
         },
         "Reading "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.ProgramFileName = folder.file("previous.bsc");
        ws.RecentFiles = {"x.bsc"};
        ui.messages.clear();
        EXPECT_FALSE(open(c.make()));
        EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
        EXPECT_EQ(ws.RecentFiles, (Strings{"x.bsc"}));
        EXPECT_FALSE(ws.BatchMode);
        EXPECT_EQ(ui.progressCalls.back(), std::make_pair(0, false));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].title, "File error");
        EXPECT_EQ(ui.messages[0].text.rfind(c.messageStart, 0), 0u) << ui.messages[0].text;
    }
    // What was read before the program filled up stays.
    EXPECT_EQ(ws.LineCount, kMaxProgramLines);
    EXPECT_NE(ui.messages[0].text.find("line 10001"), std::string::npos);
}

TEST_F(Files, RecentFileList) {
    for (const char* n : {"/p/a", "/p/b", "/p/a", "/p/c", "/p/d", "/p/e", "/p/f"}) AddRecentFile(ws, n);
    EXPECT_EQ(ws.RecentFiles, (Strings{"/p/b", "/p/c", "/p/d", "/p/e", "/p/f"}));
    EXPECT_EQ(ws.RecentOpenRequest, 6);
    AddRecentFile(ws, "/p/B");  // letter case counts
    EXPECT_EQ(ws.RecentFiles, (Strings{"/p/c", "/p/d", "/p/e", "/p/f", "/p/B"}));

    // Opening a listed file neither moves it nor adds it again.
    WriteBytes(folder.file("r.bsc"), "'x\r\n");
    ws.RecentFiles = {folder.file("r.bsc"), "/z"};
    ws.ProgramFileName = "Noname.bsc";
    OpenRecentCommand(ws, dialogs, 1, registry);
    EXPECT_TRUE(dialogs.openInitial.empty());
    EXPECT_EQ(ws.ProgramFileName, folder.file("r.bsc"));
    EXPECT_EQ(ws.RecentFiles, (Strings{folder.file("r.bsc"), "/z"}));
    EXPECT_FALSE(RecentOpenPending(ws));
}

// A name given relative to the current folder (on the command line, or the
// untitled program's F2) is listed in full, so the item opens the same file
// from another folder.
TEST_F(Files, RecentFileListHoldsFullNames) {
    const fs::path before = fs::current_path();
    fs::create_directory(folder.path() / "sub");
    WriteBytes(folder.file("sub/p.bsc"), "'from sub\r\n");
    fs::current_path(folder.path());
    const std::string here = fs::current_path().string();
    ASSERT_TRUE(open("./sub/p.bsc"));
    ws.BatchMode = true;
    StatementLineReader(ws, ReadMode::ProjectFile, registry).readLine("'x");
    ws.BatchMode = false;
    ws.ProgramFileName = "Noname.bsc";
    SaveMenuCommand(ws, dialogs);
    EXPECT_EQ(ws.RecentFiles, (Strings{here + "/sub/p.bsc", here + "/Noname.bsc"}));

    fs::current_path(folder.path() / "sub");
    ui.nextAnswer = Ui::Answer::No;  // not saved again
    OpenRecentCommand(ws, dialogs, 1, registry);
    fs::current_path(before);
    ASSERT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.ProgramLines[1].Text, "     'from sub");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Files, RecentFileThatIsGone) {
    ws.RecentFiles = {folder.file("gone.bsc")};
    OpenRecentCommand(ws, dialogs, 1, registry);
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
    EXPECT_EQ(messageTitles(), (Strings{"File error"}));
    EXPECT_FALSE(RecentOpenPending(ws));
    // The next Open asks for a file again.
    OpenCommand(ws, dialogs, registry);
    EXPECT_EQ(dialogs.openInitial, (Strings{"Noname.bsc"}));
}

TEST_F(Files, SaveWithAndWithoutTheDialog) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    ws.BatchMode = true;
    StatementLineReader(ws, ReadMode::ProjectFile, registry).readLine("'x");
    ws.BatchMode = false;

    // F2 on an untitled program writes Noname.bsc into the current folder.
    SaveMenuCommand(ws, dialogs);
    EXPECT_TRUE(dialogs.saveInitial.empty());
    EXPECT_EQ(ReadBytes("Noname.bsc"), "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n     'x\r\n");
    EXPECT_TRUE(ws.ProgramSaved);

    // The Save button asks for a name while the program is untitled.
    ws.ProgramSaved = false;
    SaveButtonCommand(ws, dialogs);
    EXPECT_EQ(dialogs.saveInitial, (Strings{"Noname.bsc"}));
    EXPECT_FALSE(ws.ProgramSaved);

    dialogs.saves = {folder.file("p.bsc")};
    SaveButtonCommand(ws, dialogs);
    EXPECT_EQ(ws.ProgramFileName, folder.file("p.bsc"));
    EXPECT_EQ(ws.RecentFiles, (Strings{(fs::current_path() / "Noname.bsc").string(), folder.file("p.bsc")}));

    // A titled program: no dialog from the Save button; Save As asks, and
    // asks again before it replaces a file.
    WriteBytes(folder.file("q.bsc"), "old");
    SaveButtonCommand(ws, dialogs);
    EXPECT_EQ(dialogs.saveInitial.size(), 2u);
    dialogs.saves = {folder.file("q.bsc"), folder.file("q.bsc")};
    ui.nextAnswer = Ui::Answer::No;
    SaveAsCommand(ws, dialogs);
    EXPECT_EQ(ui.questions.back(), "File " + folder.file("q.bsc") + " already exists. \r\nOverwrite ?");
    EXPECT_EQ(ReadBytes(folder.file("q.bsc")), "old");
    EXPECT_EQ(ws.ProgramFileName, folder.file("p.bsc"));
    ui.nextAnswer = Ui::Answer::Yes;
    SaveAsCommand(ws, dialogs);
    EXPECT_EQ(ReadBytes(folder.file("q.bsc")), ReadBytes(folder.file("p.bsc")));
    EXPECT_EQ(ws.ProgramFileName, folder.file("q.bsc"));
    fs::current_path(before);
}

TEST_F(Files, FailedSaveIsToldAndChangesNothing) {
    ws.ProgramFileName = folder.file("p.bsc");
    ws.ProgramSaved = true;
    ws.RecentFiles = {"x"};
    for (const std::string& target : {folder.file("missing/p.bsc"), folder.file("dir")}) {
        SCOPED_TRACE(target);
        fs::create_directory(folder.file("dir"));
        ui.messages.clear();
        dialogs.saves = {target};
        EXPECT_FALSE(SaveProgramFile(ws, dialogs, true));
        EXPECT_EQ(ws.ProgramFileName, folder.file("p.bsc"));
        EXPECT_FALSE(ws.ProgramSaved);
        EXPECT_EQ(ws.RecentFiles, (Strings{"x"}));
        EXPECT_EQ(messageTitles(), (Strings{"File error"}));
        EXPECT_EQ(folder.names(), (Strings{"dir"}));
    }
}

TEST_F(Files, SaveStepOfNewOpenAndClose) {
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    const auto addLine = [&] {
        ws.BatchMode = true;
        StatementLineReader(ws, ReadMode::ProjectFile, registry).readLine("'x");
        ws.BatchMode = false;
    };

    // An untitled empty program: nothing asked, nothing written.
    NewCommand(ws, dialogs);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(folder.names(), Strings{});

    // Untitled with lines: Yes, then a cancelled Save dialog stops New.
    addLine();
    NewCommand(ws, dialogs);
    EXPECT_EQ(ui.questions, (Strings{"Do you wish to save the existing program first ?"}));
    EXPECT_EQ(ws.LineCount, 1);
    // ... and stops Open before its dialog.
    OpenCommand(ws, dialogs, registry);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_TRUE(dialogs.openInitial.empty());
    // No: the program goes unsaved.
    ui.nextAnswer = Ui::Answer::No;
    NewCommand(ws, dialogs);
    EXPECT_EQ(ws.LineCount, 0);

    // A titled program is saved silently first.
    addLine();
    ws.ProgramFileName = folder.file("t.bsc");
    const size_t asked = ui.questions.size();
    NewCommand(ws, dialogs);
    EXPECT_EQ(ui.questions.size(), asked);
    EXPECT_EQ(ReadBytes(folder.file("t.bsc")), "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n     'x\r\n");
    EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
    EXPECT_EQ(ws.LineCount, 0);

    // A titled program whose save fails stops New, Open and Close.
    addLine();
    ws.ProgramFileName = folder.file("missing/t.bsc");
    NewCommand(ws, dialogs);
    OpenCommand(ws, dialogs, registry);
    ui.nextAnswer = Ui::Answer::Yes;
    CloseCommand(ws, dialogs);
    EXPECT_EQ(ws.LineCount, 1);
    EXPECT_EQ(ws.ProgramFileName, folder.file("missing/t.bsc"));
    EXPECT_EQ(messageTitles(), (Strings{"File error", "File error", "File error"}));

    // Close always asks; Yes on an untitled program writes Noname.bsc here.
    ws.ProgramFileName = "Noname.bsc";
    CloseCommand(ws, dialogs);
    EXPECT_EQ(ui.questions.back(), "Do you wish to save the existing program first ?");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ReadBytes("Noname.bsc"), "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n     'x\r\n");
    fs::current_path(before);
}

// A file opened by mistake (a HEX file) or a project with a line the
// reader does not know: the program is left untitled and says why, and no
// later save writes over the file.
TEST(MistakenOpen, NoLaterSaveWritesOverTheFile) {
    const std::string hex = ":020000040000FA\r\n:0400000083160030B3\r\n:00000001FF\r\n";
    const std::string typo = "PIC 16F877\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\nBYTE a\r\n     a = 1\r\n     RX9_Store\r\n";
    const std::string hexMessage =
        "3 lines of blink.hex were not recognised: the program is untitled, so that saving it cannot overwrite the file";
    const std::string typoMessage =
        "1 line of typo.bsc was not recognised: the program is untitled, so that saving it cannot overwrite the file";
    const std::string question = "Do you wish to save the existing program first ?";
    struct Case {
        const char* name;
        bool typoFile;
        std::vector<Ui::Answer> answers;
        std::function<void(Workspace&, ScriptedDialogs&)> command;
        Strings questions;      // asked after the open
        Strings saveDialogs;    // initial names of the Save dialogs shown
        Strings openDialogs;    // initial names of the Open dialogs shown after the first
        bool writesNoname;      // the untitled program's own file in the current folder
    };
    const auto saveWithoutDialog = [](Workspace& w, ScriptedDialogs& d) { return SaveProgramFile(w, d, false); };
    // A change, so that the program needs a save.
    const auto change = [](Workspace& w) {
        w.BasicListIndex = 1;
        DeleteLineCommand(w);
    };
    const std::vector<Case> cases = {
        {"Open unchanged, Open dialog cancelled", false, {},
         [](Workspace& w, ScriptedDialogs& d) { OpenCommand(w, d); }, {}, {}, {"Noname.bsc"}, false},
        {"Open after a change, No, Open dialog cancelled", false, {Ui::Answer::No},
         [&](Workspace& w, ScriptedDialogs& d) {
             change(w);
             OpenCommand(w, d);
         },
         {question}, {}, {"Noname.bsc"}, false},
        {"Open after a change, Yes, Save dialog cancelled", false, {Ui::Answer::Yes},
         [&](Workspace& w, ScriptedDialogs& d) {
             change(w);
             OpenCommand(w, d);
         },
         {question}, {"Noname.bsc"}, {}, false},
        {"New after a change, No", false, {Ui::Answer::No},
         [&](Workspace& w, ScriptedDialogs& d) {
             change(w);
             NewCommand(w, d);
         },
         {question}, {}, {}, false},
        {"Close, Yes", false, {Ui::Answer::Yes},
         [](Workspace& w, ScriptedDialogs& d) { CloseCommand(w, d); }, {question}, {}, {}, true},
        {"F2", false, {}, [](Workspace& w, ScriptedDialogs& d) { SaveMenuCommand(w, d); }, {}, {}, {}, true},
        {"Save button, Save dialog cancelled", false, {},
         [](Workspace& w, ScriptedDialogs& d) { SaveButtonCommand(w, d); }, {}, {"Noname.bsc"}, {}, false},
        {"Exit after a change, Yes", false, {Ui::Answer::Yes},
         [&](Workspace& w, ScriptedDialogs& d) {
             change(w);
             EXPECT_TRUE(RunExit(w, [&](Workspace& x) { return saveWithoutDialog(x, d); }));
         },
         {question}, {}, {}, true},
        {"Compile && Check once the typo is gone", true, {},
         [&](Workspace& w, ScriptedDialogs& d) {
             w.BasicListIndex = 2;
             DeleteLineCommand(w);
             CompileServices services;
             services.save = [&](Workspace& x) { return saveWithoutDialog(x, d); };
             EXPECT_TRUE(CompileAndCheck(w, services, {fs::current_path()}).succeeded);
         },
         {}, {}, {}, true},
    };
    const fs::path before = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::current_path(folder.path());
        const std::string name = c.typoFile ? "typo.bsc" : "blink.hex";
        const std::string bytes = c.typoFile ? typo : hex;
        WriteBytes(folder.file(name), bytes);
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        ScriptedDialogs dialogs;
        dialogs.opens = {folder.file(name)};
        ASSERT_TRUE(OpenProgramFile(ws, dialogs));
        EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.typoFile ? typoMessage : hexMessage);
        EXPECT_EQ(ws.LineCount, c.typoFile ? 2 : 3);

        ui.questions.clear();
        dialogs.openInitial.clear();
        ui.answerQueue = c.answers;
        c.command(ws, dialogs);
        EXPECT_EQ(ui.questions, c.questions);
        EXPECT_EQ(dialogs.saveInitial, c.saveDialogs);
        EXPECT_EQ(dialogs.openInitial, c.openDialogs);
        EXPECT_EQ(ReadBytes(folder.file(name)), bytes);
        Strings names = {name};
        if (c.writesNoname) names.push_back("Noname.bsc");
        if (c.typoFile) names.push_back("TEMP_BSC.bsc");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(folder.names(), names);
        fs::current_path(before);
    }
}

// A GOTO, GOSUB or label line without its name is kept as typed and
// refused: the open leaves the program untitled, as an unrecognised line
// does, and a save under a new name keeps the line.
TEST(NamelessJumpOpen, LeavesTheProgramUntitledAndKeepsTheLine) {
    struct Case {
        const char* line;  // as written in the file
        const char* shown;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"     GOTO", "     GOTO", "GOTO  > GOTO needs a label name."},
        {"     GOSUB   ", "     GOSUB", "GOSUB     > GOSUB needs a label name."},  // the entry quotes the line as read
        {":", ":", ":  > A label needs a name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempFolder folder;
        const std::string bytes = std::string("PIC 16F877\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\nStart :\r\n") + c.line +
                                  "\r\n     GOTO Start\r\n";
        WriteBytes(folder.file("jumps.bsc"), bytes);
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        ScriptedDialogs dialogs;
        dialogs.opens = {folder.file("jumps.bsc")};
        ASSERT_TRUE(OpenProgramFile(ws, dialogs));
        EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "1 line of jumps.bsc was not recognised: the program is untitled, so that "
                                       "saving it cannot overwrite the file");
        ASSERT_EQ(ui.errorReports.size(), 1u);
        EXPECT_EQ(ui.errorReports[0], (Strings{"Errors: 1", "--------------", c.error}));
        ASSERT_EQ(ws.LineCount, 3);
        EXPECT_EQ(ws.ProgramLines[2].Text, std::string(c.shown) + kErrorLineMark);

        dialogs.saves = {folder.file("kept.bsc")};
        ASSERT_TRUE(SaveProgramFile(ws, dialogs, true));
        EXPECT_EQ(ReadBytes(folder.file("kept.bsc")), "PIC 16F877\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\nStart :\r\n" +
                                                          std::string(c.shown) + "\r\n     GOTO Start\r\n");
        EXPECT_EQ(ReadBytes(folder.file("jumps.bsc")), bytes);
    }
}

// A device, clock or oscillator line the reader cannot take as written is
// listed with what the program uses instead, and the open leaves the program
// untitled as for an unrecognised line: no save writes the settings used in
// place of the person's line over it.
TEST(HeaderLineOpen, ProgramIsUntitledSoNoSaveRewritesTheLine) {
    const std::string header = "1 header line of p.bsc was not read as written: the program is untitled, so that "
                               "saving it cannot overwrite the file";
    struct Case {
        std::string head;       // the file's first lines; "     'x" follows
        Strings entries;        // the batch error report's entries
        std::string message;    // "" for a file read as written
        std::string picType;
        float clock;
    };
    const std::vector<Case> cases = {
        {"PIC 16F84\r\nFREQ 4\r\nOSCILLATOR RC\r\n", {}, "", "16F84", 4.0f},
        {"PIC 16F877\r\nFREQ 4.000\r\nOSCILLATOR CRYSTAL\r\n", {}, "", "16F877", 4.0f},
        {"PIC 16F84\r\nFREQ 10\r\n", {}, "", "16F84", 10.0f},
        {"PIC 16f84\r\nFREQ 4\r\n", {"PIC 16f84  > PIC 16f84 names no device: the program uses the 16F877"}, header,
         "16F877", 4.0f},
        {"PIC 16F99\r\n", {"PIC 16F99  > PIC 16F99 names no device: the program uses the 16F877"}, header, "16F877",
         20.0f},
        {"PIC 16F84 ' my chip\r\n",
         {"PIC 16F84 ' my chip  > PIC 16F84 ' my chip names no device: the program uses the 16F877"}, header, "16F877",
         20.0f},
        {"PIC 16F84\r\nFREQ 4x\r\n", {"FREQ 4x  > FREQ takes a number of MHz: 4x"}, header, "16F84", 10.0f},
        {"FREQ fast\r\n", {"FREQ fast  > FREQ takes a number of MHz: fast"}, header, "16F877", 20.0f},
        {"FREQ 20MHz\r\n", {"FREQ 20MHz  > FREQ takes a number of MHz: 20MHz"}, header, "16F877", 20.0f},
        {"PIC 16F84\r\nFREQ 20\r\n",
         {"FREQ 20  > FREQ 20 is out of range for the 16F84 (above 0 and up to 10 MHz): the program uses 10 MHz"}, header,
         "16F84", 10.0f},
        {"OSCILLATOR RC junk\r\n",
         {"OSCILLATOR RC junk  > OSCILLATOR RC junk names no oscillator: the program uses the crystal oscillator"}, header,
         "16F877", 20.0f},
        {"PIC 16F99\r\nFREQ fast\r\nnonsense\r\n",
         {"PIC 16F99  > PIC 16F99 names no device: the program uses the 16F877",
          "FREQ fast  > FREQ takes a number of MHz: fast", "nonsense  > Error in Basic line"},
         "1 line of p.bsc was not recognised, and 2 header lines were not read as written: the program is untitled, "
         "so that saving it cannot overwrite the file",
         "16F877", 20.0f},
    };
    const fs::path before = fs::current_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        TempFolder folder;
        fs::current_path(folder.path());
        const std::string bytes = c.head + "     'x\r\n";
        WriteBytes(folder.file("p.bsc"), bytes);
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        ScriptedDialogs dialogs;
        dialogs.opens = {folder.file("p.bsc")};
        ASSERT_TRUE(OpenProgramFile(ws, dialogs));
        EXPECT_EQ(ws.PicType, c.picType);
        EXPECT_FLOAT_EQ(ws.ClockMHz, c.clock);
        EXPECT_EQ(Strings(ws.BatchErrorLines.begin() + 1, ws.BatchErrorLines.begin() + 1 + ws.BatchErrorCount),
                  c.entries);
        Strings messages;
        for (const auto& m : ui.messages) messages.push_back(m.text);
        EXPECT_EQ(messages, c.message.empty() ? Strings{} : Strings{c.message});
        if (c.message.empty()) {
            EXPECT_EQ(ws.ProgramFileName, folder.file("p.bsc"));
        } else {
            EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
            // F2 writes the untitled program's own file, never the one opened.
            SaveMenuCommand(ws, dialogs);
            EXPECT_EQ(ReadBytes(folder.file("p.bsc")), bytes);
            EXPECT_EQ(folder.names(), (Strings{"Noname.bsc", "p.bsc"}));
        }
        fs::current_path(before);
    }
}

// An untitled program saved without a dialog goes to Noname.bsc in the
// current folder, where another program's Noname.bsc may be (an earlier
// run's): it is replaced only after the overwrite question. No writes
// nothing: Exit and Close back out, Compile && Check says the program was
// not saved.
struct UntitledSave : ::testing::Test {
    TempFolder folder, scratch;
    fs::path before = fs::current_path();
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ScriptedDialogs dialogs;
    const std::string other = "PIC 16F84\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\n     'another program\r\n";
    std::string noname() const { return folder.file("Noname.bsc"); }
    std::string overwrite() const { return "File " + noname() + " already exists. \r\nOverwrite ?"; }

    void SetUp() override {
        fs::current_path(folder.path());
        ws.AppPath = scratch.path().string();
        ws.SettingsFilePath = scratch.file("settings");
        NewProgram(ws);
        InitDefaults(ws);
        addLine("     A = 1");
    }
    void TearDown() override { fs::current_path(before); }
    // A line as typed, which changes the program.
    void addLine(const std::string& line) {
        ws.BatchMode = true;
        if (ws.ByteVarList.empty()) StatementLineReader(ws, ReadMode::ProjectFile).readLine("BYTE A");
        StatementLineReader(ws, ReadMode::ProjectFile).readLine(line);
        ws.BatchMode = false;
        RefreshAssemblerList(ws);
    }
    // Whether the status pane shows the message.
    bool statusSays(const std::string& message) const {
        return std::find(ws.StatusRows.begin(), ws.StatusRows.end(), ">>>> " + message) != ws.StatusRows.end();
    }
    // The overwrite questions asked, each checked for its title and default.
    size_t overwriteQuestions() const {
        size_t n = 0;
        for (const auto& q : ui.asked) {
            if (q.title != kOverwriteTitle) continue;
            EXPECT_EQ(q.text, overwrite());
            EXPECT_EQ(q.defaultAnswer, Ui::Answer::No);
            ++n;
        }
        return n;
    }
};

TEST_F(UntitledSave, AnotherProgramsNonameIsReplacedOnlyWhenAsked) {
    const auto save = [&](Workspace& w) { return SaveProgram(w, dialogs, false); };
    struct Case {
        const char* name;
        std::vector<Ui::Answer> before;  // answers before the overwrite question
        // Runs the command; false when it backed out with the program kept.
        std::function<bool(UntitledSave&)> run;
    };
    const Case cases[] = {
        {"File > Save", {},
         [](UntitledSave& t) {
             SaveMenuCommand(t.ws, t.dialogs);
             return t.ws.ProgramSaved;
         }},
        {"Exit, Yes", {Ui::Answer::Yes}, [&](UntitledSave& t) { return RunExit(t.ws, save); }},
        {"Close, Yes", {Ui::Answer::Yes},
         [](UntitledSave& t) {
             CloseCommand(t.ws, t.dialogs);
             return t.ws.LineCount == 0;
         }},
        {"Compile && Check", {},
         [](UntitledSave& t) {
             CompileServices services;
             services.save = [&t](Workspace& w) { return SaveProgramFile(w, t.dialogs, false); };
             EXPECT_TRUE(CompileAndCheck(t.ws, services, {t.scratch.path()}).succeeded);
             return t.statusSays("Compiling was successful !");
         }},
    };
    for (const Case& c : cases) {
        for (const Ui::Answer answer : {Ui::Answer::No, Ui::Answer::Yes}) {
            const bool yes = answer == Ui::Answer::Yes;
            SCOPED_TRACE(std::string(c.name) + (yes ? ", Overwrite Yes" : ", Overwrite No"));
            NewProgram(ws);
            InitDefaults(ws);
            addLine("     A = 1");
            fs::remove(ws.SettingsFilePath);
            WriteBytes(noname(), other);
            ui.asked.clear();
            ui.messages.clear();
            ui.answerQueue = c.before;
            ui.answerQueue.push_back(answer);
            const std::string program = ProjectFileText(ws);
            EXPECT_EQ(c.run(*this), yes);
            EXPECT_EQ(overwriteQuestions(), 1u);
            EXPECT_EQ(ReadBytes(noname()), yes ? program : other);
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(folder.names(), Strings{"Noname.bsc"});
            if (!yes) {
                EXPECT_EQ(ws.LineCount, 1);  // the program stays
                EXPECT_FALSE(ws.ProgramSaved);
                EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
                EXPECT_FALSE(fs::exists(ws.SettingsFilePath));  // Exit did not end
                if (std::string(c.name) == "Compile && Check") {
                    EXPECT_TRUE(statusSays("Compiling was successful ! The program was not saved."));
                }
            }
        }
    }
    // Without a Noname.bsc there, nothing is asked.
    fs::remove(noname());
    ui.asked.clear();
    SaveMenuCommand(ws, dialogs);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(ReadBytes(noname()), ProjectFileText(ws));
}

// The Noname.bsc the program itself saved is its own until the program is
// another one (opened, made new, closed, or a new run) or someone else
// replaces the file; Delete All keeps the program's name and its file.
TEST_F(UntitledSave, OnlyTheFileTheProgramSavedIsReplacedUnasked) {
    WriteBytes(folder.file("p.bsc"), "PIC 16F877\r\n     'opened\r\n");
    struct Step {
        const char* name;
        std::function<void(UntitledSave&)> run;  // before the program is changed and saved with F2
        bool asks;
    };
    const Step steps[] = {
        {"the first save, over another program's file", [](UntitledSave&) {}, true},
        {"saved again", [](UntitledSave&) {}, false},
        {"someone else replaced the file",
         [](UntitledSave& t) { WriteBytes(t.noname(), t.other); }, true},
        {"saved again", [](UntitledSave&) {}, false},
        {"after Delete All", [](UntitledSave& t) { EXPECT_TRUE(DeleteAllCommand(t.ws)); }, false},
        {"after New", [](UntitledSave& t) { NewCommand(t.ws, t.dialogs); }, true},
        {"after Close, No",
         [](UntitledSave& t) {
             t.ui.answerQueue = {Ui::Answer::No};
             CloseCommand(t.ws, t.dialogs);
         },
         true},
        {"after an open that leaves the program untitled",
         [](UntitledSave& t) {
             t.ws.OpenFromCommandLine = true;
             t.ws.CommandLineFile = t.folder.file("p.bsc");
             OpenProgramFile(t.ws, t.dialogs);
             t.ws.ProgramFileName = kUntitledFileName;
         },
         true},
        {"in a new run",
         [](UntitledSave& t) {
             NewProgram(t.ws);
             InitDefaults(t.ws);
         },
         true},
    };
    WriteBytes(noname(), other);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(*this);
        addLine("     A = 2");
        ui.asked.clear();
        ui.answerQueue.clear();
        ui.nextAnswer = Ui::Answer::Yes;
        SaveMenuCommand(ws, dialogs);
        EXPECT_EQ(overwriteQuestions(), step.asks ? 1u : 0u);
        EXPECT_EQ(ReadBytes(noname()), ProjectFileText(ws));
    }
}

// New, Open and a recent file save first only a program that needs it, as
// Exit judges: not an emptied one (Delete All), nor one just opened and
// unchanged. When that save fails, the user decides whether to go on
// without it; No keeps the program.
TEST_F(Files, SaveBeforeNewAndOpenOnlyWhenNeededAndAsksWhenItFails) {
    const std::string program = "PIC 16F84\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\n     'x\r\n     'y\r\n";
    const std::string other = folder.file("other.bsc");
    WriteBytes(other, "PIC 16F877\r\n     'other\r\n");
    enum class Command { New, Open, Recent };
    struct Case {
        const char* name;
        Command command;
        std::function<void(Files&, const std::string&)> prepare;  // on the opened program
        bool readOnly;   // the program's file may not be written
        std::vector<Ui::Answer> answers;
        std::string question;  // the question asked, "" for none
        bool goesOn;
    };
    const auto nothing = [](Files&, const std::string&) {};
    const auto deleteAll = [](Files& t, const std::string&) {
        t.ui.answerQueue = {Ui::Answer::Yes};
        EXPECT_TRUE(DeleteAllCommand(t.ws));
    };
    const auto change = [](Files& t, const std::string&) {
        t.ws.BasicListIndex = 1;
        DeleteLineCommand(t.ws);
    };
    const std::string failed = "The program could not be saved as <file>.\r\n";
    const Case cases[] = {
        {"Delete All, then Open", Command::Open, deleteAll, false, {}, "", true},
        {"Delete All, then New", Command::New, deleteAll, false, {}, "", true},
        {"Delete All, then a recent file", Command::Recent, deleteAll, false, {}, "", true},
        {"unchanged from a read-only file, Open", Command::Open, nothing, true, {}, "", true},
        {"unchanged from a read-only file, New", Command::New, nothing, true, {}, "", true},
        {"changed in a read-only file, Open, No", Command::Open, change, true, {Ui::Answer::No},
         failed + "Open another program without saving ?", false},
        {"changed in a read-only file, Open, Yes", Command::Open, change, true, {Ui::Answer::Yes},
         failed + "Open another program without saving ?", true},
        {"changed in a read-only file, a recent file, No", Command::Recent, change, true, {Ui::Answer::No},
         failed + "Open another program without saving ?", false},
        {"changed in a read-only file, New, No", Command::New, change, true, {Ui::Answer::No},
         failed + "Start a new program without saving ?", false},
        {"changed in a read-only file, New, Yes", Command::New, change, true, {Ui::Answer::Yes},
         failed + "Start a new program without saving ?", true},
        {"changed, saved silently, Open", Command::Open, change, false, {}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder place;
        const std::string file = place.file("prog.bsc");
        WriteBytes(file, program);
        if (c.readOnly) ::chmod(file.c_str(), 0444);
        ASSERT_TRUE(open(file));
        c.prepare(*this, file);
        const std::string before = ProjectFileText(ws);
        const int lines = ws.LineCount;
        ui.asked.clear();
        ui.messages.clear();
        ui.answerQueue = c.answers;
        dialogs.openInitial.clear();
        dialogs.opens = {other};
        ws.RecentFiles = {other};
        switch (c.command) {
            case Command::New: NewCommand(ws, dialogs); break;
            case Command::Open: OpenCommand(ws, dialogs, registry); break;
            case Command::Recent: OpenRecentCommand(ws, dialogs, 1, registry); break;
        }
        Strings asked;
        for (const auto& q : ui.asked) asked.push_back(q.text);
        std::string question = c.question;
        if (const size_t at = question.find("<file>"); at != std::string::npos) question.replace(at, 6, file);
        EXPECT_EQ(asked, question.empty() ? Strings{} : Strings{question});
        if (!question.empty()) {
            EXPECT_EQ(ui.asked[0].defaultAnswer, Ui::Answer::No);
            EXPECT_EQ(messageTitles(), Strings{"File error"});  // the save's own report
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        const bool savedSilently = std::string(c.name).find("saved silently") != std::string::npos;
        EXPECT_EQ(ReadBytes(file), savedSilently ? before : program);
        if (c.goesOn) {
            EXPECT_EQ(ws.ProgramFileName, c.command == Command::New ? "Noname.bsc" : other);
        } else {
            EXPECT_EQ(ws.ProgramFileName, file);
            EXPECT_EQ(ws.LineCount, lines);
            EXPECT_EQ(ProjectFileText(ws), before);
            EXPECT_TRUE(dialogs.openInitial.empty());
            EXPECT_FALSE(RecentOpenPending(ws));
        }
        ::chmod(file.c_str(), 0644);
    }
}

TEST_F(Files, CommandsWaitForAPendingInsert) {
    ws.InsertLineMode = true;
    ws.RecentFiles = {"a.bsc"};
    NewCommand(ws, dialogs);
    OpenCommand(ws, dialogs, registry);
    OpenRecentCommand(ws, dialogs, 1, registry);
    CloseCommand(ws, dialogs);
    SaveButtonCommand(ws, dialogs);
    SaveMenuCommand(ws, dialogs);
    SaveAsCommand(ws, dialogs);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(dialogs.openInitial.empty() && dialogs.saveInitial.empty());
    EXPECT_FALSE(RecentOpenPending(ws));
    EXPECT_EQ(folder.names(), Strings{});
}

}  // namespace
