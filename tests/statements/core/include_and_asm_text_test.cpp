// Inline assembly and include files read from text, as Compile && Check
// reads them: the assembly text keeps its marker's meaning and reads back
// unchanged, include files saved with CR LF define their procedures, and an
// include file is read under the project reader's limits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/listing.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "statements/core/include_prescan.h"
#include "support/temp_folder.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;
namespace fs = std::filesystem;

namespace {

const Strings kHeader = {"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE A,B"};

struct TextReaders : StatementTest {
    TempFolder folder;

    void load(const Strings& program) {
        NewProgram(ws);
        ws.AppPath = folder.path().string();
        Strings lines = kHeader;
        lines.insert(lines.end(), program.begin(), program.end());
        ASSERT_EQ(ReplayProjectText(ws, lines), "");
        ws.BatchMode = false;
        ASSERT_EQ(ws.BatchErrorCount, 0);
    }
    void compile() {
        const CompileServices none;
        CompileAndCheck(ws, none, {folder.path()});
    }
};

// --- inline assembly ---

struct AsmLine {
    std::string written;  // in the project file
    std::string text;     // display text
    std::string op1;      // the text box
    bool bankHandler;
    std::string row;
};

const std::vector<AsmLine> kAsmLines = {
    {"     *movlw 0x55", "     *movlw 0x55", "movlw 0x55", false, "MOVLW 0X55;*"},
    {"#bsf PORTB, 0", "     #bsf PORTB, 0", "bsf PORTB, 0", true, "BSF PORTB, 0"},
    {"  .nop", "     *nop", "nop", false, "NOP;*"},  // "." is read, never written
    {"*  clrw", "     *  clrw", "  clrw", false, "CLRW;*"},
    {"\t#\tclrf PORTB", "     # clrf PORTB", " clrf PORTB", true, "CLRF PORTB"},
    {"*#x:", "     *#x:", "#x:", false, "#X:;*"},  // only the first marker counts
};

TEST_F(TextReaders, AssemblyLinesKeepTheirTextThroughEveryRoundTrip) {
    Strings program;
    for (const AsmLine& a : kAsmLines) program.push_back(a.written);
    // A "**" block line is taken as read.
    program.insert(program.end(), {"**", "  movwf PORTB", "**"});
    std::vector<AsmLine> expected = kAsmLines;
    expected.push_back({"", "     *  movwf PORTB", "  movwf PORTB", false, "MOVWF PORTB;*"});
    load(program);

    Strings expectedRows;
    for (const AsmLine& a : expected) expectedRows.push_back(a.row);
    EXPECT_EQ(rows(), expectedRows);
    const auto check = [&](const char* stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(ws.LineCount, static_cast<int>(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i) {
            const ProgramLine& l = ws.ProgramLines[i + 1];
            EXPECT_EQ(l.Kind, "Asm");
            EXPECT_EQ(l.Text, expected[i].text);
            EXPECT_EQ(l.Op1, expected[i].op1);
            EXPECT_EQ(l.Op2, expected[i].bankHandler ? "RadiBankHandler" : "") << l.Text;
        }
    };
    check("read");
    compile();
    check("first compile");
    const Strings compiledRows = rows();
    compile();
    check("second compile");
    EXPECT_EQ(rows(), compiledRows);

    ws.ProgramFileName = folder.file("asm.bsc");
    NoFileDialogs dialogs;
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    const std::string file = ReadBytes(folder.file("asm.bsc"));
    EXPECT_NE(file.find("\r\n     *movlw 0x55\r\n     #bsf PORTB, 0\r\n"), std::string::npos) << file;
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = folder.file("asm.bsc");
    ASSERT_TRUE(OpenProgramFile(ws, dialogs));
    check("opened again");
}

TEST_F(TextReaders, AssemblyLinesOfAnIncludeFileEmitTheirTextOnly) {
    WriteBytes(folder.file("lib.bsc"),
               "PROC Put(A)\r\n*movlw 0x55\r\n#movwf PORTB\r\n.nop\r\n**\r\n  clrw\r\n**\r\nEND PROC\r\n");
    load({"INCLUDE lib.bsc", "CALL Put(B)"});
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        compile();
        EXPECT_EQ(errors(), Strings{});
        const Strings r = rows();
        // Every row of an include file takes part in the bank pass: no mark.
        for (const char* row : {"MOVLW 0X55", "MOVWF PORTB", "NOP", "CLRW"})
            EXPECT_NE(std::find(r.begin(), r.end(), row), r.end()) << row;
        for (const std::string& row : r) EXPECT_NE(row.front(), '*') << row;
    }
}

// --- include files ---

TEST_F(TextReaders, ProceduresOfAnIncludeFileWithCrLfLineEndsAreFound) {
    WriteBytes(folder.file("crlf.bsc"), "BYTE IA\r\nPROC Init(IA)\r\nIA = 1\r\nEND PROC\r\n");
    load({"INCLUDE crlf.bsc", "CALL Init(B)"});
    ScanIncludesAndProcs(ws);
    ASSERT_EQ(ws.ProcCount, 1);
    EXPECT_EQ(ws.ProcTable[1].Name, "Init");
    EXPECT_EQ(ws.ProcTable[1].Scope, "EXTERNAL");
    EXPECT_EQ(ws.UsedProcSignatures[1], "Init (IA)");
    compile();
    EXPECT_EQ(errors(), Strings{});
    const Strings r = rows();
    EXPECT_NE(std::find(r.begin(), r.end(), "INIT"), r.end());
}

TEST_F(TextReaders, IncludeFileWithAByteOrderMarkIsReadFromItsFirstLine) {
    WriteBytes(folder.file("bom.bsc"), "\xEF\xBB\xBF" "BYTE IA\r\nPROC Init(IA)\r\nIA = 1\r\nEND PROC\r\n");
    load({"INCLUDE bom.bsc", "CALL Init(B)"});
    compile();
    EXPECT_EQ(errors(), Strings{});
    ASSERT_EQ(ws.ProcCount, 1);
    EXPECT_EQ(ws.UsedProcSignatures[1], "Init (IA)");
}

TEST_F(TextReaders, IncludeFileLabelNamedLikeAnInstructionIsRefused) {
    WriteBytes(folder.file("lbl.bsc"), "SLEEP :\r\nnop:\r\nRetfie :\r\n");
    load({"INCLUDE lbl.bsc", "A = 1"});
    compile();
    EXPECT_EQ(errors(), (Strings{"INCLUDE lbl.bsc  > Forbidden label name: SLEEP",
                                 "INCLUDE lbl.bsc  > Forbidden label name: nop",
                                 "INCLUDE lbl.bsc  > Forbidden label name: Retfie"}));
    for (const std::string& row : rows())
        for (const char* instruction : {"SLEEP", "NOP", "RETFIE"}) EXPECT_NE(row, instruction);
}

// In an include file a jump or label without a readable name is refused as
// in the program: reported under the INCLUDE line, with no rows of its own.
TEST_F(TextReaders, IncludeFileJumpsAndLabelsWithoutAReadableNameAreRefused) {
    WriteBytes(folder.file("jumps.bsc"), "GOTO\r\nGOSUB\r\n:\r\nGOSUB Top, 5\r\nTop ' here :\r\nTop :\r\n");
    load({"INCLUDE jumps.bsc", "A = 1"});
    compile();
    const std::string holds = ": a label holds letters, digits, _, . and ?";
    EXPECT_EQ(errors(), (Strings{"INCLUDE jumps.bsc  > GOTO needs a label name.",
                                 "INCLUDE jumps.bsc  > GOSUB needs a label name.",
                                 "INCLUDE jumps.bsc  > A label needs a name.",
                                 "INCLUDE jumps.bsc  > GOSUB Top,5 names no label" + holds,
                                 "INCLUDE jumps.bsc  > Top'here cannot be a label" + holds}));
    for (const std::string& row : rows())
        for (const char* made : {"PAGESEL ()", "GOTO   ", "CALL   ", "PAGESEL (TOP,5)", "CALL   TOP,5", "TOP'HERE"})
            EXPECT_NE(row, made);
}

struct LimitCase {
    const char* name;
    std::function<std::string(const TempFolder&)> make;  // returns the path to include
    std::string reason;
};

void ExpectIncludeRefused(TextReaders& t, const LimitCase& c) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make(t.folder);
    t.load({"INCLUDE " + path, "A = 1"});
    t.compile();
    const std::string mark = "INCLUDE " + path + "  > Error in include file. " + path + ": " + c.reason + ".";
    EXPECT_EQ(t.errors(), Strings{mark});
    // The rest of the program is still there and compiled.
    ASSERT_EQ(t.ws.LineCount, 2);
    EXPECT_EQ(t.ws.ProgramLines[2].Text, "     A = 1");
}

TEST_F(TextReaders, IncludeFilesAreReadUnderTheProjectReadersLimits) {
    const std::vector<LimitCase> cases = {
        {"larger than a program can be",
         [](const TempFolder& f) {
             const std::string p = f.file("huge.bsc");
             WriteBytes(p, "");
             fs::resize_file(p, kMaxProjectFileBytes + 1);  // sparse: nothing is written
             return p;
         },
         "it is larger than 8 MB and cannot be a program"},
        {"more lines than a program can have",
         [](const TempFolder& f) {
             const std::string p = f.file("long.bsc");
             WriteBytes(p, std::string(kMaxProjectFileLines + 1, '\n'));
             return p;
         },
         "it has more than 30000 lines and cannot be a program"},
        {"a folder",
         [](const TempFolder& f) {
             fs::create_directory(f.file("dir.bsc"));
             return f.file("dir.bsc");
         },
         "it is a folder"},
    };
    for (const LimitCase& c : cases) ExpectIncludeRefused(*this, c);
}

TEST_F(TextReaders, IncludeOfAPipeOrADeviceIsRefusedWithoutReadingIt) {
    const std::vector<LimitCase> cases = {
        {"a pipe without a writer",
         [](const TempFolder& f) {
             const std::string p = f.file("pipe.bsc");
             EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
             return p;
         },
         "it is not a file"},
        {"an endless device", [](const TempFolder&) { return std::string("/dev/zero"); }, "it is not a file"},
        {"an endless random device", [](const TempFolder&) { return std::string("/dev/urandom"); },
         "it is not a file"},
    };
    for (const LimitCase& c : cases) ExpectIncludeRefused(*this, c);
}

// --- error marks on INCLUDE lines ---

const char* const kShowProc = "PROC Show(A)\r\n#movf A, W\r\nEND PROC\r\n";

// An INCLUDE line is marked once, however many faulty lines its file holds,
// and saved without the mark: once the file is mended, the saved program
// finds it and compiles.
TEST_F(TextReaders, AnIncludeLineIsMarkedOnceAndSavedWithoutTheMark) {
    const std::string mark = kErrorLineMark;
    for (int faulty : {1, 2, 3}) {
        SCOPED_TRACE(faulty);
        std::string lib;
        for (int i = 0; i < faulty; ++i) lib += "FOR NOSUCH = 1 TO 3\r\nNEXT\r\n";
        WriteBytes(folder.file("lib.bsc"), lib + kShowProc);
        load({"INCLUDE lib.bsc", "CALL Show(B)"});
        compile();
        EXPECT_EQ(errors().size(), static_cast<size_t>(2 * faulty));  // at the FOR and at its NEXT
        EXPECT_EQ(ws.ProgramLines[1].Text, "     INCLUDE lib.bsc" + mark);
        const Strings listing = rows();
        EXPECT_EQ(std::count(listing.begin(), listing.end(), kErrorRowPrefix + std::string("     INCLUDE lib.bsc")), 1);

        ws.ProgramFileName = folder.file("p.bsc");
        NoFileDialogs dialogs;
        ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
        EXPECT_NE(ReadBytes(folder.file("p.bsc")).find("\r\n     INCLUDE lib.bsc\r\n"), std::string::npos);

        WriteBytes(folder.file("lib.bsc"), kShowProc);
        NewProgram(ws);
        ws.AppPath = folder.path().string();
        ws.OpenFromCommandLine = true;
        ws.CommandLineFile = folder.file("p.bsc");
        ASSERT_TRUE(OpenProgramFile(ws, dialogs));
        compile();
        EXPECT_EQ(errors(), Strings{});
        EXPECT_EQ(ws.ProcCount, 1);
    }
}

// A program saved with error marks after an INCLUDE's file name (as one
// mark per faulty line, less the one Save removed, could be) reads the
// name without them; the line is recorded without them, so the next save
// mends the file.
TEST_F(TextReaders, IncludeReadsItsFileNameWithoutTrailingMarks) {
    const std::string mark = kErrorLineMark;
    WriteBytes(folder.file("lib.bsc"), kShowProc);
    for (int marks : {1, 2, 3}) {
        SCOPED_TRACE(marks);
        std::string include = "     INCLUDE lib.bsc";
        for (int i = 0; i < marks; ++i) include += mark;
        NewProgram(ws);
        ws.AppPath = folder.path().string();
        Strings lines = kHeader;
        lines.insert(lines.end(), {include, "     CALL Show(B)"});
        ASSERT_EQ(ReplayProjectText(ws, lines), "");
        ws.BatchMode = false;
        EXPECT_EQ(ws.ProgramLines[1].Text, "     INCLUDE lib.bsc");
        compile();
        EXPECT_EQ(errors(), Strings{});
        EXPECT_EQ(ws.ProcCount, 1);
    }
}

// The pre-scan reads a stored include path without the marks after it too.
TEST_F(TextReaders, PreScanReadsTheIncludePathWithoutTrailingMarks) {
    WriteBytes(folder.file("lib.bsc"), kShowProc);
    load({"INCLUDE lib.bsc", "CALL Show(B)"});
    ws.ProgramLines[1].Op1 += std::string(kErrorLineMark) + kErrorLineMark;
    ScanIncludesAndProcs(ws);
    ASSERT_EQ(ws.ProcCount, 1);
    EXPECT_EQ(ws.ProcTable[1].Name, "Show");
}

TEST_F(TextReaders, MissingIncludeFileKeepsThePlainMessage) {
    load({"INCLUDE none.bsc"});
    compile();
    EXPECT_EQ(errors(), Strings{"INCLUDE none.bsc  > Error in include file."});
}

}  // namespace
