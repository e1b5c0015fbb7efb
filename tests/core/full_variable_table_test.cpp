// A file that declares more names than the variable table holds: each
// declaration line replays the whole lists, yet every refused name is told
// once, in one box, when the file opens and when it compiles; the names all
// stay in the declaration lines, so a save writes the file back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/make_workspace.h"
#include "core/new_program.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

Strings Messages(const RecordingUi& ui) {
    Strings r;
    for (const auto& m : ui.messages) r.push_back(m.title + " | " + m.text);
    return r;
}

// "V<from>, ..., V<to>".
std::string Names(int from, int to, const char* separator) {
    std::string s;
    for (int i = from; i <= to; ++i) s += (i == from ? "" : separator) + ("V" + std::to_string(i));
    return s;
}

TEST(FullVariableTable, RefusedNamesAreToldOnceAndKeptInTheLines) {
    TempFolder folder;
    // The file as the program writes a list of V0 to V999, on a hundred-odd
    // BYTE lines.
    std::string text;
    {
        Workspace writer = MakeWorkspace();
        NewProgram(writer);
        writer.ByteVarList = Names(0, 999, ",");
        text = ProjectFileText(writer) + "     V0 = 1\r\n     V499 = 2\r\n";
    }
    size_t byteLines = 0;
    for (size_t at = text.find("\r\nBYTE "); at != std::string::npos; at = text.find("\r\nBYTE ", at + 1)) ++byteLines;
    ASSERT_GT(byteLines, 90u);
    const std::string file = folder.file("many.bsc");
    WriteBytes(file, text);

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NoFileDialogs dialogs;
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = file;
    ASSERT_TRUE(OpenProgramFile(ws, dialogs));
    const Strings told = {"Error detected | Too many variables (the table holds 500 entries): " +
                          Names(500, 999, ", ")};
    EXPECT_EQ(Messages(ui), told);
    EXPECT_EQ(ws.VarCount, 500);
    EXPECT_EQ(ws.ByteVarList, Names(0, 999, ","));
    EXPECT_EQ(ws.BatchErrorCount, 0);

    // Compile && Check replays the lines again: told once more, once.
    ui.messages.clear();
    ASSERT_EQ(RebuildForCompile(ws, {folder.path()}), "");
    EXPECT_EQ(Messages(ui), told);

    // Every name is written back, in the lines it was read from.
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    EXPECT_EQ(ReadBytes(file), text);
}

// Outside a replay one OK tells each kind of fault once, naming its names;
// a replay gathers the faults of all its lines into the same boxes.
TEST(FullVariableTable, EachKindOfFaultIsOneBox) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    VariablesForm f{"a,1b,a,2c,b,a"};
    VariablesOk(ws, f, DeclarationFaults::SkipItem);
    EXPECT_EQ(Messages(ui), (Strings{"Error detected | Incorrect variable name: 1b, 2c",
                                     "Error detected | Duplicate variable name: a"}));
    ui.messages.clear();
    {
        const DeclarationReplay replay(ws);
        VariablesForm first{"x,1b"};
        VariablesOk(ws, first, DeclarationFaults::SkipItem);
        VariablesForm second{"x,1b,y,x,9z"};
        VariablesOk(ws, second, DeclarationFaults::SkipItem);
        EXPECT_TRUE(ui.messages.empty());
    }
    EXPECT_EQ(Messages(ui), (Strings{"Error detected | Incorrect variable name: 1b, 9z",
                                     "Error detected | Duplicate variable name: x"}));
}

}  // namespace
