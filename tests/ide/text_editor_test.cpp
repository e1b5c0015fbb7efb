// Text-editor mode: the program as editor text, the hand-back, the undo ring,
// comment blocks, find and replace, and Compile && Check's round trip.
#include <gtest/gtest.h>

#include <fstream>

#include "core/listing.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/find_replace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"
#include "core/capacities.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

struct TextEditor : ::testing::Test {
    TempFolder folder;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);

    void SetUp() override { NewProgram(ws); }
    std::vector<std::filesystem::path> folders() const { return {folder.path()}; }
    void load(const Strings& lines) {
        NewProgram(ws);
        ASSERT_EQ(ReplayProjectText(ws, lines), "");
        ws.BatchMode = false;
        ASSERT_EQ(ws.BatchErrorCount, 0);
    }
    Strings texts() const {
        Strings s;
        for (int i = 1; i <= ws.LineCount; ++i) s.push_back(ws.ProgramLines[i].Text);
        return s;
    }
    Strings asmRows() const {
        Strings s;
        for (int i = 1; i <= ws.AsmRowCount; ++i) s.push_back(ws.AsmListing[i].Text);
        return s;
    }
};

const Strings kSmallProgram = {"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE A,B", "start:", "A = 1",
                               "FOR B = 1 TO 10", "A = A + 1", "NEXT", "'", "GOTO start"};

size_t LeadingBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '); }

TEST_F(TextEditor, EditorTextIndentsByLevelAndPutsLabelsAtTwo) {
    load(kSmallProgram);
    const Strings lines = SplitTextLines(EditorText(ws));
    ASSERT_EQ(lines.size(), 4u + 7u);
    EXPECT_EQ(Strings(lines.begin(), lines.begin() + 4),
              (Strings{"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE A,B"}));
    // label, A = 1, FOR, body, NEXT, empty comment, GOTO
    const std::vector<size_t> blanks = {2, 8, 8, 11, 8, 2, 8};
    for (size_t i = 0; i < blanks.size(); ++i) EXPECT_EQ(LeadingBlanks(lines[4 + i]), blanks[i]) << lines[4 + i];
    EXPECT_EQ(lines[4], "  start :");
    EXPECT_EQ(lines[9], "  ");  // the empty comment is written blank
}

TEST_F(TextEditor, HandBackWithoutEditsReproducesTheProgram) {
    load(kSmallProgram);
    const Strings before = texts();
    const Strings rowsBefore = asmRows();
    EXPECT_TRUE(EnterTextEditor(ws));
    EXPECT_EQ(ReadBackEditorText(ws, EditorText(ws), StandardStatements(), folders()), "");
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(asmRows(), rowsBefore);
    EXPECT_EQ(ws.BatchErrorCount, 0);
    EXPECT_FALSE(ws.BatchMode);
    EXPECT_FALSE(ws.textEditorMode());
    // The file stays in place: the text and one CR LF more.
    std::ifstream in(folder.file(kEditorTempFileName), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, EditorText(ws) + "\r\n");
}

TEST_F(TextEditor, EmptyProgramStaysEmptyAndKeepsTheDevice) {
    load({"PIC 16F84", "FREQ 3.5", "OSCILLATOR RC"});
    EXPECT_EQ(EditorText(ws), "PIC 16F84\r\nFREQ 3.5\r\nOSCILLATOR RC\r\n");
    EXPECT_EQ(ReadBackEditorText(ws, EditorText(ws), StandardStatements(), folders()), "");
    EXPECT_EQ(ws.LineCount, 0);
    EXPECT_EQ(ws.PicType, "16F84");
    EXPECT_FLOAT_EQ(ws.ClockMHz, 3.5f);
    EXPECT_TRUE(ws.RCOscillator);
}

TEST_F(TextEditor, LongDeclarationListIsCutIntoLinesThatDeclareTheSame) {
    // 60 characters with a comma at character 47.
    const std::string list = "AAAAAAAAAA,BBBBBBBBBB,CCCCCCCCCC,DDDDDDDDDD,EE,FFFFFFFFFFFFF";
    ASSERT_EQ(list.size(), 60u);
    ASSERT_EQ(list[46], ',');
    load({"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE " + list});
    const Strings lines = SplitTextLines(EditorText(ws));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "BYTE " + list.substr(0, 46));
    EXPECT_EQ(lines[4], "BYTE FFFFFFFFFFFFF");
    const std::string before = ws.ByteVarList;
    EXPECT_EQ(ReadBackEditorText(ws, EditorText(ws), StandardStatements(), folders()), "");
    EXPECT_EQ(ws.ByteVarList, before);
}

// A list whose cut takes its last comma: the piece after it is written as a
// line of the bare keyword, in the editor text as in the project file.
TEST_F(TextEditor, ListEndingInTheCutCommaWritesTheSameLinesAsTheProjectFile) {
    load({"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL"});
    const std::string names = "AAAAAAAAAA,BBBBBBBBBB,CCCCCCCCCC,DDDDDDDDDD,EEEEEEEEE";
    ASSERT_EQ(names.size(), 53u);  // its last comma is the 44th character
    ws.ByteVarList = names + ",";
    ws.WordVarList = "w";
    const Strings want = {"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE " + names, "BYTE ", "WORD w"};
    EXPECT_EQ(SplitTextLines(EditorText(ws)), want);
    EXPECT_EQ(SplitTextLines(ProjectFileText(ws)), want);
    const std::string before = ws.ByteVarList;
    EXPECT_EQ(ReadBackEditorText(ws, EditorText(ws), StandardStatements(), folders()), "");
    EXPECT_EQ(ws.ByteVarList, before);
}

TEST_F(TextEditor, UnrecognisedLinesAreListedAndKeptAndMarksDropped) {
    load(kSmallProgram);
    std::string text = EditorText(ws);
    text += "  nonsense here" + std::string(kErrorLineMark) + "\r\n";
    EXPECT_EQ(ReadBackEditorText(ws, text, StandardStatements(), folders()), "");
    EXPECT_EQ(ws.BatchErrorCount, 1);
    ASSERT_EQ(ws.LineCount, 8);
    EXPECT_NE(ws.ProgramLines[8].Text.find("nonsense here"), std::string::npos);
    EXPECT_EQ(ws.ProgramLines[8].Text.find("<<<"), std::string::npos);
    EXPECT_EQ(ui.errorReports.size(), 1u);
}

// The hand-back drops the error marks that end a line, however many, and
// never a mark inside a line: in a Print text or a comment it is the
// person's own text.
TEST_F(TextEditor, HandBackDropsOnlyTheMarksThatEndALine) {
    const std::string m = kErrorLineMark;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  Print \"Err" + m + " here\"", "     Print \"Err" + m + " here\""},
        {"  ' note" + m + " inside", "     ' note" + m + " inside"},
        {"  A = 2" + m + m, "     A = 2"},
    };
    load(kSmallProgram);
    std::string text = EditorText(ws);
    for (const auto& c : cases) text += c.first + "\r\n";
    EXPECT_EQ(ReadBackEditorText(ws, text, StandardStatements(), folders()), "");
    EXPECT_EQ(ws.BatchErrorCount, 0);
    const Strings all = texts();
    ASSERT_EQ(all.size(), 7u + cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(all[7 + i], cases[i].second);
}

TEST_F(TextEditor, LastBlankLineWithoutLineBreakIsDropped) {
    load(kSmallProgram);
    std::string text = EditorText(ws);
    text.resize(text.size() - 2);  // the text's last line break removed
    text += "\r\n  '";
    EXPECT_EQ(ReadBackEditorText(ws, text, StandardStatements(), folders()), "");
    EXPECT_EQ(ws.LineCount, 7);
}

TEST_F(TextEditor, UnwritableTextStopsBeforeTheProgramIsTouched) {
    load(kSmallProgram);
    const Strings before = texts();
    ASSERT_TRUE(EnterTextEditor(ws));
    ws.BatchMode = true;
    std::ofstream(folder.file("plain")) << "x";
    const std::vector<std::filesystem::path> nowhere = {folder.path() / "plain" / "sub"};
    EXPECT_NE(ReadBackEditorText(ws, "  A = 2\r\n", StandardStatements(), nowhere), "");
    EXPECT_EQ(texts(), before);
    EXPECT_FALSE(ws.BatchMode);
    EXPECT_TRUE(ws.textEditorMode());  // the editor stays open with its text
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(TextEditor, SecondFolderServesWhenTheFirstCannotBeWritten) {
    load(kSmallProgram);
    TempFolder other;
    std::ofstream(folder.file("plain")) << "x";
    EXPECT_EQ(ReadBackEditorText(ws, EditorText(ws), StandardStatements(),
                                 {folder.path() / "plain", other.path()}),
              "");
    EXPECT_TRUE(std::filesystem::exists(other.file(kEditorTempFileName)));
    EXPECT_EQ(ws.LineCount, 7);
}

TEST_F(TextEditor, EditorRefusedWhileALineIsPending) {
    ws.InsertLineMode = true;
    EXPECT_FALSE(EnterTextEditor(ws));
    EXPECT_FALSE(ws.textEditorMode());
}

TEST_F(TextEditor, CompileStopsWhenTheRoundTripStopped) {
    load(kSmallProgram);
    int assemblies = 0, saves = 0;
    CompileServices services{[&](const AssemblyInput&) { return ++assemblies, AssemblyResult{}; },
                             [&](Workspace&) { return ++saves, true; }};
    std::ofstream(folder.file("plain")) << "x";
    const CompileOutcome out = CompileAndCheck(ws, services, {folder.path() / "plain"});
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.succeeded);
    ASSERT_EQ(out.messages.size(), 1u);  // why the program could not be rebuilt
    EXPECT_NE(out.messages[0].find(kEditorTempFileName), std::string::npos);
    EXPECT_EQ(texts().size(), 7u);
    EXPECT_EQ(assemblies + saves, 0);
    EXPECT_FALSE(ws.BatchMode);
    EXPECT_FALSE(ws.Compiling);
    EXPECT_FALSE(ws.textEditorMode());
}

TEST_F(TextEditor, CompileWhoseRoundTripStopsPartWayLeavesTheProgramAsItWas) {
    // An include file whose rows fill the listing stops the replay at its
    // INCLUDE line, with lines still to come.
    std::string big;
    for (int i = 0; i <= kMaxAsmRows; ++i) big += "#nop\r\n";
    WriteBytes(folder.file("big.bsc"), big);
    Strings program = kSmallProgram;
    program.insert(program.begin() + 6, "INCLUDE " + folder.file("big.bsc"));
    load(program);
    NoFileDialogs dialogs;
    ws.ProgramFileName = folder.file("p.bsc");
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    const std::string saved = ReadBytes(folder.file("p.bsc"));
    const Strings before = texts();
    const Strings rowsBefore = asmRows();
    const std::string declared = ws.ByteVarList;
    // The whole tables, entries past the counts included.
    const std::vector<ProgramLine> linesBefore = ws.ProgramLines;
    const std::vector<AsmRow> listingBefore = ws.AsmListing;
    const std::vector<VarEntry> variablesBefore = ws.VarTable;
    const std::vector<RegisterEntry> registersBefore = ws.RegisterTable;
    const std::vector<ProcEntry> procsBefore = ws.ProcTable;

    const CompileOutcome out = CompileAndCheck(ws, CompileServices{}, folders());
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(asmRows(), rowsBefore);
    EXPECT_EQ(ws.ByteVarList, declared);
    EXPECT_TRUE(ws.ProgramLines == linesBefore);
    EXPECT_TRUE(ws.AsmListing == listingBefore);
    EXPECT_TRUE(ws.VarTable == variablesBefore);
    EXPECT_TRUE(ws.RegisterTable == registersBefore);
    EXPECT_TRUE(ws.ProcTable == procsBefore);
    EXPECT_EQ(ws.ProgramFileName, folder.file("p.bsc"));
    EXPECT_FALSE(ws.BatchMode);
    EXPECT_FALSE(ws.Compiling);
    EXPECT_FALSE(ws.IncludeMode);
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), "Compile failed.");
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_NE(out.messages[0].find("line 7: the assembly listing is full"), std::string::npos) << out.messages[0];
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, out.messages[0]);
    // The next save writes the whole program again.
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    EXPECT_EQ(ReadBytes(folder.file("p.bsc")), saved);
}

// The round trip's closing CR LF makes one more, blank line: it must not
// count against the program's line or listing limits, or a program that
// fits could never be compiled.
TEST_F(TextEditor, ProgramAtTheLimitsCompiles) {
    struct Full {
        const char* name;
        Strings program;
    };
    // One row a line: the program is at both limits.
    Strings atLineLimit = {"PIC 16F84", "FREQ 4", "OSCILLATOR CRYSTAL"};
    for (int i = 0; i < kMaxProgramLines - 1; ++i) atLineLimit.push_back("' c");
    atLineLimit.push_back("*nop");
    // Fewer lines, some of two rows.
    Strings atRowLimit = {"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE A"};
    for (int i = 0; i < 2000; ++i) atRowLimit.push_back("A = 1");
    for (int i = 0; i < kMaxAsmRows - 4000; ++i) atRowLimit.push_back("' c");
    for (const Full& f : {Full{"lines", atLineLimit}, Full{"rows", atRowLimit}}) {
        SCOPED_TRACE(f.name);
        load(f.program);
        ASSERT_EQ(ws.AsmRowCount, kMaxAsmRows);
        const Strings before = texts();
        int assemblies = 0;
        CompileServices services{[&](const AssemblyInput&) { return ++assemblies, AssemblyResult{}; },
                                 [](Workspace&) { return true; }};
        const CompileOutcome out = CompileAndCheck(ws, services, folders());
        EXPECT_TRUE(out.succeeded) << (out.messages.empty() ? "" : out.messages[0]);
        EXPECT_EQ(assemblies, 1);
        EXPECT_EQ(texts(), before);
    }
}

TEST_F(TextEditor, HandBackThatStopsPartWayLeavesTheProgramUntitled) {
    load(kSmallProgram);
    ws.ProgramFileName = folder.file("p.bsc");
    std::string text;
    for (int i = 0; i <= kMaxProgramLines; ++i) text += "  ' line\r\n";
    ASSERT_TRUE(EnterTextEditor(ws));
    EXPECT_NE(ReadBackEditorText(ws, text, StandardStatements(), folders()), "");
    EXPECT_EQ(ws.ProgramFileName, "Noname.bsc");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find("untitled"), std::string::npos);
}

// A header line of the text that cannot be read is listed; the program keeps
// the device, clock and oscillator it had, and its lines and name.
TEST_F(TextEditor, HandBackKeepsTheSettingsInPlaceOfAnUnreadableHeaderLine) {
    struct Case {
        Strings header;
        std::string entry;
        std::string picType;
        float clock;
    };
    const std::vector<Case> cases = {
        {{"PIC 16F99", "OSCILLATOR RC"}, "PIC 16F99  > PIC 16F99 names no device: the program uses the 16F84", "16F84",
         4.0f},
        {{"PIC 16f84 ' chip", "FREQ 4", "OSCILLATOR RC"},
         "PIC 16f84 ' chip  > PIC 16f84 ' chip names no device: the program uses the 16F84", "16F84", 4.0f},
        {{"PIC 16F84", "FREQ 4x", "OSCILLATOR RC"}, "FREQ 4x  > FREQ takes a number of MHz: 4x", "16F84", 4.0f},
        {{"PIC 16F84", "FREQ 4", "OSCILLATOR RC junk"},
         "OSCILLATOR RC junk  > OSCILLATOR RC junk names no oscillator: the program uses the RC oscillator", "16F84",
         4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        load({"PIC 16F84", "FREQ 4", "OSCILLATOR RC", "BYTE A", "A = 1"});
        ws.ProgramFileName = folder.file("p.bsc");
        const Strings before = texts();
        ui.messages.clear();
        ui.errorReports.clear();
        ASSERT_TRUE(EnterTextEditor(ws));
        Strings lines = c.header;
        lines.insert(lines.end(), {"BYTE A", "        A = 1"});
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        EXPECT_EQ(ReadBackEditorText(ws, text, StandardStatements(), folders()), "");
        EXPECT_EQ(ws.PicType, c.picType);
        EXPECT_FLOAT_EQ(ws.ClockMHz, c.clock);
        EXPECT_TRUE(ws.RCOscillator);
        EXPECT_EQ(texts(), before);
        EXPECT_EQ(ws.ProgramFileName, folder.file("p.bsc"));
        EXPECT_TRUE(ui.messages.empty());
        ASSERT_EQ(ui.errorReports.size(), 1u);
        EXPECT_EQ(ui.errorReports[0], (Strings{"Errors: 1", "--------------", c.entry}));
    }
}

// --- undo ring ---

// The hand-back's text from the window's lines: a line shown as it was
// keeps its bytes, wherever it went; any other is taken as shown.
TEST(TextEditorHandBack, UntouchedLinesKeepTheirBytes) {
    // Bytes and how the window shows them: two Latin-1 lines, a UTF-8 line,
    // two ASCII lines.
    const Strings originals = {"' caf\xE9", "' na\xC3\xAFve", "A = 1", "' \xA9 1999", "B = 2"};
    const Strings shown = {"' caf\xC3\xA9", "' na\xC3\xAFve", "A = 1", "' \xC2\xA9 1999", "B = 2"};
    struct Case {
        const char* name;
        Strings edited;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing changed", shown, "' caf\xE9\r\n' na\xC3\xAFve\r\nA = 1\r\n' \xA9 1999\r\nB = 2"},
        {"a line typed at the top",
         {"' \xC3\xA9t\xC3\xA9", "' caf\xC3\xA9", "' na\xC3\xAFve", "A = 1", "' \xC2\xA9 1999", "B = 2"},
         "' \xC3\xA9t\xC3\xA9\r\n' caf\xE9\r\n' na\xC3\xAFve\r\nA = 1\r\n' \xA9 1999\r\nB = 2"},
        {"a Latin-1 line changed", {"' caf\xC3\xA9s", "' na\xC3\xAFve", "A = 1", "' \xC2\xA9 1999", "B = 2"},
         "' caf\xC3\xA9s\r\n' na\xC3\xAFve\r\nA = 1\r\n' \xA9 1999\r\nB = 2"},
        {"a line deleted", {"' caf\xC3\xA9", "' na\xC3\xAFve", "' \xC2\xA9 1999", "B = 2"},
         "' caf\xE9\r\n' na\xC3\xAFve\r\n' \xA9 1999\r\nB = 2"},
        {"a Latin-1 line moved to the end", {"' na\xC3\xAFve", "A = 1", "' \xC2\xA9 1999", "B = 2", "' caf\xC3\xA9"},
         "' na\xC3\xAFve\r\nA = 1\r\n' \xA9 1999\r\nB = 2\r\n' caf\xE9"},
        {"everything gone", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepUntouchedLines(originals, shown, c.edited), c.expected);
    }
    // Lines shown alike keep their bytes in their order.
    EXPECT_EQ(KeepUntouchedLines({"' caf\xE9", "x", "' caf\xC3\xA9"}, {"' caf\xC3\xA9", "x", "' caf\xC3\xA9"},
                                 {"y", "' caf\xC3\xA9", "' caf\xC3\xA9"}),
              "y\r\n' caf\xE9\r\n' caf\xC3\xA9");
}

TEST(TextEditorUndo, RingKeepsTheLastTenStates) {
    UndoRing ring;
    ring.reset();
    ring.changed("0");
    EXPECT_FALSE(ring.undo());  // the first snapshot is the oldest
    for (int i = 1; i <= 11; ++i) ring.changed(std::to_string(i));
    Strings undone;
    while (auto t = ring.undo()) undone.push_back(t->text);
    EXPECT_EQ(undone, (Strings{"10", "9", "8", "7", "6", "5", "4", "3", "2"}));
    EXPECT_EQ(ring.redo()->text, "3");
    ring.changed("new");
    EXPECT_FALSE(ring.redo());  // a fresh change is the newest
    EXPECT_EQ(ring.undo()->text, "3");
    ring.UndoReplaying = true;
    ring.changed("ignored");
    ring.UndoReplaying = false;
    EXPECT_EQ(ring.redo()->text, "new");
}

// Undo and Redo put the caret at the first character where the text put
// back differs from the text it replaces, never inside a character or a line
// break.
TEST(TextEditorUndo, CaretStandsWhereTheTextsFirstDiffer) {
    struct Case {
        const char* name;
        std::string before, after;  // the change undone: `before` is put back over `after`
        size_t undoCaret, redoCaret;
    };
    const std::vector<Case> cases = {
        {"typing at the end undone", "PIC 16F877\r\n' ab", "PIC 16F877\r\n' abc", 16, 16},
        {"a deletion undone", "  A = 1\r\n  B = 2\r\n", "  A = 1\r\n", 9, 9},
        {"a change in the middle undone", "  A = 1\r\n  B = 2\r\n", "  A = 1\r\n  C = 2\r\n", 11, 11},
        {"a change at the start undone", "PIC 16F877\r\n", "ZPIC 16F877\r\n", 0, 0},
        {"two-byte characters that share their first byte", "' caf\xC3\xA9", "' caf\xC3\xA8", 5, 5},
        {"a line break after a CR", "A\r\nB", "A\rB", 1, 2},
        {"nothing changed", "A = 1", "A = 1", 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoRing ring;
        ring.reset();
        ring.changed(c.before);
        ring.changed(c.after);
        const std::optional<EditorBuffer> undone = ring.undo();
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->text, c.before);
        EXPECT_EQ(undone->selStart, c.undoCaret);
        EXPECT_EQ(undone->selLength, 0u);
        // Redo the other way: `after` put back over `before`.
        const std::optional<EditorBuffer> redone = ring.redo();
        ASSERT_TRUE(redone);
        EXPECT_EQ(redone->text, c.after);
        EXPECT_EQ(redone->selStart, c.redoCaret);
    }
}

// --- comment and uncomment ---

struct BlockCase {
    const char* name;
    std::string text;
    size_t start, length;
    bool comment;
    std::string after, selected;
};

TEST(TextEditorBlock, CommentAndUncommentCases) {
    const std::vector<BlockCase> cases = {
        {"caret mid-line", "  A = 1\r\n  B = 2\r\n", 12, 0, true, "  A = 1\r\n'  B = 2\r\n", "'  B"},
        {"two lines with the closing CR LF", "  A = 1\r\n  B = 2\r\n", 3, 15, true, "'  A = 1\r\n'  B = 2\r\n",
         "'  A = 1\r\n'  B = 2"},
        {"first apostrophe of the line", "X = 1 ' note\r\n", 0, 12, false, "X = 1  note\r\n", "X = 1  note"},
        {"line without one unchanged", "'A\r\nB\r\n'C", 0, 10, false, "A\r\nB\r\nC", "A\r\nB\r\nC"},
        {"start of text", "A", 1, 0, true, "'A", "'A"},
    };
    for (const BlockCase& c : cases) {
        EditorBuffer b{c.text, c.start, c.length};
        if (c.comment) CommentBlock(b);
        else UncommentBlock(b);
        EXPECT_EQ(b.text, c.after) << c.name;
        EXPECT_EQ(b.selectedText(), c.selected) << c.name;
    }
}

// --- find and replace ---

TEST(TextEditorFind, FindNextCaseAndEnd) {
    FindReplaceState s;
    EditorBuffer b{"x ABC abc"};
    EXPECT_EQ(FindNext(s, b, "", false), FindOutcome::EmptySearch);
    EXPECT_EQ(FindNext(s, b, "abc", true), FindOutcome::Found);
    EXPECT_EQ(b.selStart, 6u);
    s = FindReplaceState{};
    EXPECT_EQ(FindNext(s, b, "abc", false), FindOutcome::Found);
    EXPECT_EQ(b.selStart, 2u);
    EXPECT_EQ(s.FindCaption, "Find Next");
    EXPECT_EQ(FindNext(s, b, "abc", false), FindOutcome::Found);
    EXPECT_EQ(b.selStart, 6u);
    EXPECT_EQ(FindNext(s, b, "abc", false), FindOutcome::NotFound);
    EXPECT_EQ(s.Tag, "kraj");
    EXPECT_EQ(s.FindCaption, "Find Next");
    // After the end the search starts at the top again.
    EXPECT_EQ(FindNext(s, b, "x A", false), FindOutcome::Found);
    EXPECT_EQ(b.selStart, 0u);
}

TEST(TextEditorFind, ReplaceOnlyRightAfterAHit) {
    FindReplaceState s;
    EditorBuffer b{"ab ab"};
    SetReplaceWith(s, true);
    EXPECT_FALSE(ReplaceHit(s, b, "zz"));  // no hit yet
    ASSERT_EQ(FindNext(s, b, "ab", true), FindOutcome::Found);
    EXPECT_TRUE(s.ReplaceEnabled);
    EXPECT_TRUE(ReplaceHit(s, b, "xxab"));
    EXPECT_FALSE(ReplaceHit(s, b, "xxab"));  // the second click only moves the focus
    EXPECT_EQ(b.text, "xxab ab");
    EXPECT_EQ(b.selStart, 0u);
    EXPECT_EQ(b.selLength, 4u);
    EXPECT_FALSE(s.ReplaceEnabled);
    // The next search begins at the hit plus the search text's length, in the
    // changed text: it finds the search text inside the replacement.
    ASSERT_EQ(FindNext(s, b, "ab", true), FindOutcome::Found);
    EXPECT_EQ(b.selStart, 2u);
    SetReplaceWith(s, false);
    EXPECT_FALSE(ReplaceHit(s, b, "q"));
    ASSERT_EQ(FindNext(s, b, "ab", true), FindOutcome::Found);
    EXPECT_FALSE(s.ReplaceEnabled);
}

}  // namespace
