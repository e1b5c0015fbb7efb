// The printout's lines, and what the user hears of a job that did not print.
#include <gtest/gtest.h>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/printout.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// A printer that keeps the job and answers as told.
struct FakePrinter : LinePrinter {
    PrintResult answer;
    std::vector<Strings> jobs;
    PrintResult printLines(const Strings& lines) override {
        jobs.push_back(lines);
        return answer;
    }
};

struct PrintoutTest : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
};

}  // namespace

TEST_F(PrintoutTest, EmptyProgramPrintsTheNineHeaderLines) {
    EXPECT_EQ(PrintoutLines(ws), (Strings{"PIC 16F877", "FREQ 20", "OSCILLATOR CRYSTAL", "StartAddress 0x0", "BYTE ",
                                          "WORD ", "SBYTE ", "SWORD ", "REAL "}));
}

TEST_F(PrintoutTest, HeaderTakesDeviceClockOscillatorAndStartAddress) {
    struct Case {
        const char* pic;
        float mhz;
        bool rc;
        int start;
        Strings head;
    };
    const std::vector<Case> cases = {
        {"16F84A", 4.0f, false, 0, {"PIC 16F84A", "FREQ 4", "OSCILLATOR CRYSTAL", "StartAddress 0x0"}},
        {"16F628", 3.579545f, true, 0, {"PIC 16F628", "FREQ 3.579545", "OSCILLATOR RC", "StartAddress 0x0"}},
        {"16F877", 0.032768f, false, 2048, {"PIC 16F877", "FREQ 0.032768", "OSCILLATOR CRYSTAL", "StartAddress 0x800"}},
        {"16F876", 12.5f, true, 0x1F0, {"PIC 16F876", "FREQ 12.5", "OSCILLATOR RC", "StartAddress 0x1F0"}},
    };
    for (const Case& c : cases) {
        ws.PicType = c.pic;
        ws.ClockMHz = c.mhz;
        ws.RCOscillator = c.rc;
        ws.StartAddress = c.start;
        const Strings lines = PrintoutLines(ws);
        EXPECT_EQ(Strings(lines.begin(), lines.begin() + 4), c.head) << c.pic;
    }
}

TEST_F(PrintoutTest, DeclarationListsArePrintedWholeInTheirOrder) {
    // Eighty characters with commas all along: the project file would cut
    // this list, the printout does not.
    std::string longList;
    for (int i = 0; longList.size() < 80; ++i) longList += (i ? "," : "") + std::string("VAR") + char('A' + i % 26);
    longList.resize(80);
    ws.ByteVarList = longList;
    ws.WordVarList = "Count,Total";
    ws.SWordVarList = "Delta";
    ws.RealVarList = "Volts";
    const Strings lines = PrintoutLines(ws);
    EXPECT_EQ(Strings(lines.begin() + 4, lines.end()),
              (Strings{"BYTE " + longList, "WORD Count,Total", "SBYTE ", "SWORD Delta", "REAL Volts"}));
}

TEST_F(PrintoutTest, ProgramLinesFollowAsThePaneShowsThemWithoutTheErrorMark) {
    RowsStatement plain{"Test"};
    RowsStatement opening{"For"};
    Enter(ws, opening, "nop");
    Enter(ws, plain, "!Wrong operand");
    Enter(ws, plain, "clrw");
    const std::string marked = "        TEST !Wrong operand      <<< Error in Basic line.";
    ASSERT_EQ(ws.ProgramLines[2].Text, marked);

    const Strings lines = PrintoutLines(ws);
    EXPECT_EQ(Strings(lines.begin() + 9, lines.end()),
              (Strings{"     TEST nop", "        TEST !Wrong operand", "        TEST clrw"}));
    // The stored line has lost its mark too.
    EXPECT_EQ(ws.ProgramLines[2].Text, "        TEST !Wrong operand");
}

TEST_F(PrintoutTest, PrintBasicSendsTheLinesAndTellsOfAJobThatDidNotPrint) {
    RowsStatement plain{"Test"};
    Enter(ws, plain, "clrw");
    ui.messages.clear();

    FakePrinter printer;
    PrintProgram(ws, printer);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], PrintoutLines(ws));
    EXPECT_TRUE(ui.messages.empty());

    struct Case {
        PrintResult answer;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{PrintResult::Outcome::NoPrinter, ""}, "No printer is available: the program was not printed."},
        {{PrintResult::Outcome::Failed, ""}, "The printer did not accept the job: the program was not printed."},
        {{PrintResult::Outcome::Failed, "Out of paper"},
         "The printer did not accept the job: the program was not printed.\r\nOut of paper"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        printer.answer = c.answer;
        PrintProgram(ws, printer);
        ASSERT_EQ(ui.messages.size(), 1u) << c.text;
        EXPECT_EQ(ui.messages[0].title, "Not printed");
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Warning);
    }
}

TEST_F(PrintoutTest, PrintAssemblerDoesNothing) {
    RowsStatement plain{"Test"};
    Enter(ws, plain, "!bad");
    ui.messages.clear();
    const std::string before = ws.ProgramLines[1].Text;
    PrintAssembler(ws);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ws.ProgramLines[1].Text, before);
}
