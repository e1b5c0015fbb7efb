// Joining the header, the run-time routine files and the listing into the
// assembler's one source list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "assembler_test_support.h"
#include "support/hostile_files.h"
#include "assembler/assembler_input.h"
#include "compile/runtime_library.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// The first word decides a row's form: a known instruction or directive in column 1 moves to a
// five-blank indent, while another word there stays as a label, so CALLBACK must not pass for
// CALL. Leading blanks become five, letters upper case, and a row holding just a comment comes
// back empty.
TEST(AssemblerRowForm, LabelsInColumnOneEverythingElseIndented) {
    const std::pair<const char*, const char*> cases[] = {
        {"MOVWF   W_TEMP", "     MOVWF   W_TEMP"},          // the interrupt routine's column-1 rows
        {"restore_context", "RESTORE_CONTEXT"},
        {"    pagesel(Program_Start)", "     PAGESEL(PROGRAM_START)"},
        {"PAGESEL (ENDIFLAB3)", "     PAGESEL (ENDIFLAB3)"},
        {"ORG  0x0000", "     ORG  0X0000"},
        {"RETFIE;*", "     RETFIE;*"},
        {"CALLBACK", "CALLBACK"},                           // exact first word: not CALL
        {"GOTOEND;*", "GOTOEND;*"},
        {"CALL   CALLBACK", "     CALL   CALLBACK"},
        {"LOOP MOVLW 5", "LOOP MOVLW 5"},
        {"W_TEMP  EQU 0x7F", "W_TEMP  EQU 0X7F"},
        {"\tmovlw\tb'0101'", "     MOVLW B'0101'"},
        {"    MOVLWW 5", "     MOVLWW 5"},                 // indented: stays an instruction
        {"; save context (pic registers)", ""},
        {"    ;User Program", ""},
        {"   ", ""},
    };
    for (auto [row, form] : cases) EXPECT_EQ(AssemblerRowForm(row), form) << row;
}

// A test writes its routine files to a temporary folder, calls Header, then Listing, then
// Assemble, and compares the words or the errors left in run.result.
struct Joining : ::testing::Test {
    AsmRun run;
    fs::path folder;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("trell_runtime_" + std::to_string(getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void WriteRoutine(const std::string& name, const std::string& text) {
        // Binary mode keeps the line ends as the test wrote them, and the temporary stream closes
        // the file at the end of the statement, before the assembler reads it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    void Header(const Strings& rows, const Strings& files) {
        // source() empties the listing and the routine list, so the names are set after it and
        // Listing has to be called after Header.
        run.source(rows);
        run.libraryFiles = files;
    }
    void Listing(const Strings& rows) { run.listing = rows; }
    // The routine files are read as Compile && Check reads them.
    const AssemblyResult& Assemble() {
        run.in.readRoutine = RoutineFolderReader(folder.string(), "16F877");
        return run.assemble();
    }
    const Strings& errors() const { return run.result.errors; }
    Strings Words() const { return FormatWordTable(run.result); }
};

// The file's rows go in where the header names add16.asm. PAGESEL counts two words, so the header
// fills 0 to 3, ADD16 lies at 4 and Program_Start at 7, on the listing's first row. CALL ADD16 is
// therefore 0x2000 + 4 = 2004 and GOTO Program_Start 0x2800 + 7 = 2807.
TEST_F(Joining, HeaderRoutineAndListingAssembleTogether) {
    WriteRoutine("add16.asm", "; 16-bit addition\r\nADD16\r\n\tMOVF AUX2_L,W\r\n    ADDWF AUX1_L,F\r\n    RETURN\r\n");
    Header({"ORG  0x0000", "    CLRF  STATUS", "    pagesel(Program_Start)", "    GOTO Program_Start",
            "AUX1_H EQU  0x20", "AUX1_L EQU  0x21", "AUX2_H EQU  0x22", "AUX2_L EQU  0x23", "add16.asm",
            "Program_Start"},
           {"add16.asm"});
    Listing({"MOVLW  5", "MOVWF  AUX1_L", "PAGESEL (ADD16)", "CALL   ADD16", "LOOP", "GOTO   LOOP;*"});
    Assemble();
    EXPECT_EQ(errors(), Strings{});
    EXPECT_EQ(Words(), (Strings{"0000 0183", "0001 120A", "0002 118A", "0003 2807",  // header
                                            "0004 0823", "0005 07A1", "0006 0008",               // ADD16
                                            "0007 3005", "0008 00A1", "0009 120A", "000A 118A", "000B 2004",
                                            "000C 280C"}));
}

// Labels of both sides have to meet: the header's goto reaches PORTB_INTERRUPT_ROUTINE at 0x0011
// (2811), and the listing jumps back to restore_context at 0x000E (280E). W_TEMP gets its value
// after its first use, which works because symbols are collected before rows are encoded.
TEST_F(Joining, TheInterruptRoutineMeetsItsBlocksWhateverTheirCase) {
    Header({"ORG  0x0004", "; save context (pic registers)", "MOVWF   W_TEMP", "SWAPF   STATUS, W",
            "pagesel (next_int_check1)", "btfss  INTCON, T0IF", "goto   next_int_check1", "next_int_check1",
            "PAGESEL(portb_interrupt_routine)", "btfsc   INTCON, RBIF", "goto    portb_interrupt_routine",
            "; restore context (compiler's variables)", "restore_context", "SWAPF   W_TEMP, W", "RETFIE",
            "; header end", "W_TEMP  EQU 0x7F", "Program_Start"},
           {});
    Listing({"PORTB_INTERRUPT_ROUTINE", "BCF    INTCON, RBIF", "PAGESEL (RESTORE_CONTEXT)", "GOTO   RESTORE_CONTEXT"});
    Assemble();
    EXPECT_EQ(errors(), Strings{});
    EXPECT_EQ(Words(),
              (Strings{"0004 00FF", "0005 0E03", "0006 120A", "0007 118A", "0008 1D0B", "0009 280A", "000A 120A",
                       "000B 118A", "000C 180B", "000D 2811", "000E 0E7F", "000F 0009",
                       "0010 0000",  // Program_Start stands before another label: a NOP of its own
                       "0011 100B", "0012 120A", "0013 118A", "0014 280E"}));
}

// The absent file brings no label, so two messages follow in order: the file first, then the CALL
// whose target is unknown.
TEST_F(Joining, AMissingRoutineFileIsAnAssemblerError) {
    Header({"mulu8.asm", "Program_Start"}, {"mulu8.asm"});
    Listing({"CALL   MULU8"});
    Assemble();
    ASSERT_GE(errors().size(), 2u);
    EXPECT_EQ(errors()[0], "mulu8.asm not found");
    EXPECT_EQ(errors()[1], "CALL MULU8 >> Illegal first operand.");
}

TEST_F(Joining, ARoutineFileIsReadOnlyWhenItIsAFileWithinTheBound) {
    // A pipe or an endless device named like a routine does not hold the
    // compile; a huge file is refused before it is read.
    const std::string pipe = (folder / "mulu8.asm").string(), zero = (folder / "divu8.asm").string();
    ASSERT_TRUE(MakeFifo(pipe));
    fs::create_symlink("/dev/zero", zero);
    ASSERT_TRUE(MakeSparseFile((folder / "add16.asm").string(), 2LL << 30));
    Header({"mulu8.asm", "divu8.asm", "add16.asm", "Program_Start"}, {"mulu8.asm", "divu8.asm", "add16.asm"});
    // Nobody writes to the pipe, so a plain open for reading would wait for ever; the run has to
    // end by itself.
    EXPECT_TRUE(FinishesWithoutAWriter(pipe, [&] { Assemble(); }));
    ASSERT_GE(errors().size(), 3u);
    EXPECT_EQ(errors()[0], "mulu8.asm cannot be read: it is not a file");
    EXPECT_EQ(errors()[1], "divu8.asm cannot be read: it is not a file");
    EXPECT_EQ(errors()[2], "add16.asm cannot be read: it is larger than 1 MB");
}

// The path leads back to a routine file that does exist, so "not found" has to come from the form
// of the name.
TEST_F(Joining, ARoutineNameIsNeverAPathOutsideTheFolder) {
    WriteRoutine("add16.asm", "ADD16\n    RETURN\n");
    Header({"../" + folder.filename().string() + "/add16.asm"}, {});
    Assemble();
    EXPECT_EQ(errors(), Strings{"../" + folder.filename().string() + "/add16.asm not found"});
}

// With one page there is nothing to select, so PAGESEL rows give no words, but a label on such a
// row has to survive. GOTO GRES8_DONE is word 0, GRES8_DONE marks the RETURN at 1 (2801), and
// Program_Start labels the CALL at 2.
TEST_F(Joining, OnOnePageTheRoutinesPageselRowsGo) {
    run.in.codePages = 1;
    run.in.programWords = 1024;
    run.in.lastCodeAddress = 1023;
    WriteRoutine("gres8.asm",
                 "GRES8\n    PAGESEL (GRES8_DONE)\n    GOTO GRES8_DONE\n"
                 "GRES8_DONE PAGESEL (GRES8) ; back\n    RETURN\n");
    Header({"gres8.asm", "Program_Start"}, {"gres8.asm"});
    Listing({"CALL   GRES8"});
    Assemble();
    EXPECT_EQ(errors(), Strings{});
    EXPECT_EQ(Words(), (Strings{"0000 2801", "0001 0008", "0002 2000"}));
}

TEST_F(Joining, ShortHeadersStillSkipOnlyTheirOwnRows) {
    // Without a header there are no directive rows to pass over. Skipping three rows regardless
    // would lose both listing rows; instead START lies at 0 and the GOTO becomes 2800.
    run.header.clear();
    Listing({"START", "GOTO   START"});
    Assemble();
    EXPECT_EQ(Words(), Strings{"0000 2800"});
}

}  // namespace
