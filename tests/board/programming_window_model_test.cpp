// The programming windows' model: the two views, the summary line, the port
// selector, help, and the link operations as the window runs them.
#include <gtest/gtest.h>

#include "board/posix_serial_port.h"
#include "board/programming_window_model.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "sim_board.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Plays the user of the programming windows without drawing any: a model is built over a
// Workspace, a serial port and a clock, its event methods are called, and its public fields are
// compared with expected texts and flags. Form_Load comes first, then setText1 with the error
// summary, then clicks and port changes. The chosen port lives in the Workspace, so it outlasts
// one model and passes to the next. Link operations talk to a simulated board on a
// pseudo-terminal. Board names given to the lookup must exist, because the pointer found is
// dereferenced at once.
const BoardDescription& Board(const char* name) { return *FindBoard(name); }

// GoogleTest builds a new fixture for each test, so a port or error list left in ws does not reach
// the next one. ui stands before ws because members are initialised in that order.
struct WindowTest : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    PosixSerialPort port;  // no device unless a test gives one
    SteadyTickClock clock;

    void SetUp() override {
        ws.BoardName = "Dovrin-1";
        ws.ProgramWords = 8192;
        ws.LastAssembly.wordCount = 120;
    }
};

// 6.25 is exact in binary, so 512 of 8192 is a true tie: rounding halves to even would give 6.2%.
// A memory size of 0 gives 0.0% instead of a division by zero.
TEST(FillRatio, OneDecimalHalvesAwayFromZero) {
    struct Case {
        int words, memory;
        const char* text;
    } cases[] = {
        {120, 8192, "1.5%"},   // 1.46484375 %
        {0, 8192, "0.0%"},
        {512, 8192, "6.3%"},   // 6.25 % exactly
        {64, 1024, "6.3%"},
        {1, 1024, "0.1%"},     // 0.09765625 %
        {8192, 8192, "100.0%"},
        {1000, 2048, "48.8%"}, // 48.828125 %
        {5, 0, "0.0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(FillRatioText(c.words, c.memory), c.text) << c.words << "/" << c.memory;
}

TEST_F(WindowTest, CleanAssemblyShowsTheStatusPanel) {
    struct Case {
        const char* board;
        std::string ready;
    } cases[] = {
        {"Dovrin-1",
         "Ready. To establish link hold the reset button and click Connect.\r\nThen release the reset button."},
        {"Kestrune", "Ready. Click Connect to establish link."},
        {"Ombrel", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        ws.BoardName = c.board;
        ws.CommPort = 0;  // the first window of a run
        ProgrammingWindowModel m(ws, Board(c.board), port, clock);
        m.Form_Load();
        m.setText1("");
        EXPECT_EQ(m.caption, "Programming Control");
        EXPECT_EQ(m.lblBoard, c.board);
        EXPECT_TRUE(m.statusPanelVisible);
        EXPECT_FALSE(m.textPanelVisible);
        EXPECT_FALSE(m.cmdOKVisible);
        EXPECT_EQ(ws.CommPort, 1);
        EXPECT_EQ(m.commportbox, "1");
        EXPECT_EQ(m.VScroll1, 1);
        EXPECT_TRUE(m.progressVisible);
        EXPECT_EQ(m.ProgressBarVessit, 0);
        EXPECT_EQ(m.StatusBox,
                  "Compile successful.\r\nProgram length : 120 lines (of 8192)   1.5% full.\r\n\r\n" + c.ready);
    }
}

TEST_F(WindowTest, EmptyProgramAndErrorView) {
    ws.LastAssembly.wordCount = 0;
    ProgrammingWindowModel clean(ws, Board("Dovrin-1"), port, clock);
    clean.Form_Load();
    EXPECT_NE(clean.StatusBox.find("Program length : 0 lines (of 8192)   0.0% full."), std::string::npos);

    ws.BoardName = "Kestrune";
    ws.LastAssembly.errors = {"MOVLW  300 >> Illegal first operand."};
    // Zero again, so that the last check can tell the views apart: the status view turns 0 into 1,
    // the error view must leave 0.
    ws.CommPort = 0;
    ProgrammingWindowModel m(ws, Board("Kestrune"), port, clock);
    m.Form_Load();
    const std::string summary = "Errors: 1\r\n" + std::string(85, '-') + "\r\nMOVLW  300 >> Illegal first operand.\r\n";
    m.setText1(summary);
    EXPECT_EQ(m.caption, "Errors");
    EXPECT_EQ(m.lblBoard, "Kestrune");
    EXPECT_TRUE(m.textPanelVisible);
    EXPECT_TRUE(m.cmdOKVisible);
    EXPECT_FALSE(m.statusPanelVisible);
    EXPECT_EQ(m.Text1, summary);
    EXPECT_EQ(ws.CommPort, 0);  // the error view leaves the port alone
}

TEST_F(WindowTest, PortSelector) {
    ws.CommPort = 3;  // moved by an earlier port search
    ProgrammingWindowModel m(ws, Board("Dovrin-1"), port, clock);
    m.Form_Load();
    EXPECT_EQ(m.commportbox, "3");
    // Loading does not move the scroll bar to the port: the port is 3 while the bar stays at 1.
    // The bar's value is itself a port number, so 2 sets port 2.
    EXPECT_EQ(m.VScroll1, 1);
    m.VScroll1_Change(2);  // one step up from the bottom
    EXPECT_EQ(ws.CommPort, 2);
    EXPECT_EQ(m.commportbox, "2");

    struct Case {
        const char* text;
        int port;
    } cases[] = {{"3", 3}, {"0", 1}, {"-2", 1}, {"7", 4}, {"2abc", 2}, {"", 1}, {"99999999999", 4}, {" 4", 4}};
    // Typed text is read as a leading number, held within 1 to 4 and written back to the box, so
    // "7" becomes 4. The turn before "" leaves port 2, so its result of 1 is a real fallback and
    // not the old value kept.
    for (const auto& c : cases) {
        m.commportbox_Change(c.text);
        EXPECT_EQ(ws.CommPort, c.port) << c.text;
        EXPECT_EQ(m.commportbox, std::to_string(c.port)) << c.text;
    }
}

TEST_F(WindowTest, HelpKeyAndOmbrel) {
    struct Case {
        const char* board;
        const char* key;
    } cases[] = {{"Dovrin-1", "Dovrin-1"}, {"Kestrune", "Kestrune"}, {"Ombrel", "Ombrel"}};
    for (const auto& c : cases) {
        ProgrammingWindowModel m(ws, Board(c.board), port, clock);
        // 113 must ask for nothing: a request from it would add an entry to the list below, which
        // holds one key per board.
        m.Form_KeyDown(113);
        m.Form_KeyDown(112);
    }
    EXPECT_EQ(ui.helpKeys, (std::vector<std::string>{"Dovrin-1", "Kestrune", "Ombrel"}));

    PtyPair pty;
    port.setDevice(1, pty.slavePath);
    ws.BoardName = "Ombrel";
    ProgrammingWindowModel m(ws, Board("Ombrel"), port, clock);
    m.Form_Load();
    m.setText1("");
    std::string before = m.StatusBox;
    m.Command1_Click();
    m.Command6_Click();
    m.Command5_Click();
    EXPECT_EQ(m.StatusBox, before);  // its buttons carry no action
    m.VScroll1_Change(4);
    EXPECT_EQ(ws.CommPort, 4);
    m.cmdVessitTest_Click();  // View HEX
    EXPECT_FALSE(m.statusPanelVisible);
    EXPECT_TRUE(m.textPanelVisible);
    EXPECT_FALSE(m.cmdOKVisible);
    EXPECT_EQ(m.Text1, "");
}

TEST_F(WindowTest, TheDriverOpensTheSelectedBoardsWindow) {
    struct Case {
        const char* board;
        const char* window;
    } cases[] = {{"Dovrin-1", "frmDovrin"}, {"Kestrune", "frmKestrune"}, {"Ombrel", "frmOmbrel"},
                 {"kestrune", nullptr},     {"", nullptr},                {"Dovrin-1 ", nullptr}};
    for (const auto& c : cases) {
        ui.programmingWindows.clear();
        ws.BoardName = c.board;
        OpenProgrammingWindow(ws, "Errors: 1");
        EXPECT_EQ(BoardHasProgrammingWindow(c.board), c.window != nullptr) << c.board;
        if (!c.window) {
            EXPECT_TRUE(ui.programmingWindows.empty()) << c.board;
            continue;
        }
        ASSERT_EQ(ui.programmingWindows.size(), 1u) << c.board;
        EXPECT_EQ(ui.programmingWindows[0].windowName, c.window);
        EXPECT_EQ(ui.programmingWindows[0].summary, "Errors: 1");
        EXPECT_EQ(FindBoardByWindow(c.window), FindBoard(c.board));
    }
}

// Each board row opens its own window, with the buttons its row gives it:
// Connect, Program and OK act only with a link.
TEST_F(WindowTest, EveryBoardRowHasItsWindow) {
    // b must refer to the table row itself, because the result of FindBoardByWindow is compared by
    // address below; a copy would not match.
    for (const BoardDescription& b : Boards()) {
        SCOPED_TRACE(b.name);
        ui.programmingWindows.clear();
        ws.BoardName = b.name;
        EXPECT_TRUE(BoardHasProgrammingWindow(b.name));
        OpenProgrammingWindow(ws, "");
        ASSERT_EQ(ui.programmingWindows.size(), 1u);
        EXPECT_EQ(ui.programmingWindows[0].windowName, b.window);
        EXPECT_EQ(FindBoardByWindow(b.window), &b);
        ProgrammingWindowModel m(ws, b, port, clock);
        EXPECT_EQ(m.hasLink(), b.link.has_value());
        EXPECT_EQ(m.hasStart(), b.startButton);
        EXPECT_EQ(m.hasViewHex(), b.viewHex);
        EXPECT_EQ(m.helpKey(), b.name);
    }
    EXPECT_FALSE(BoardHasProgrammingWindow(""));
    EXPECT_FALSE(BoardHasProgrammingWindow("ombrel"));
}

// Connect and Program from the window: the window stays alive through the
// waits, takes no second operation meanwhile, and shows the progress.
TEST_F(WindowTest, OperationsRunFromTheWindow) {
    PtyPair pty;
    port.setDevice(2, pty.slavePath);
    // Two consecutive addresses share one record: '.', 2, 0, 0, 0x28, 0x05, 0x30, 0x00 and the
    // checksum 0x5F (2 + 40 + 5 + 48 = 95), then ':'. The simulated board answers the record with
    // 'C' and the end with 'Z'.
    Bytes stream = MakeBoardStream({{0, 0x2805}, {1, 0x3000}});
    ws.LastAssembly.boardStream = stream;
    // Declared after pty so that it is destroyed first: its destructor joins the thread that still
    // uses the pair's master end.
    SimBoard board(pty, {.identification = {3, 1, 0}});
    WatchedPort watched(port, clock);
    bool holding = true;
    watched.afterOpeningFlush = [&] {
        // The ready byte may come only after the opening flush, which would drop it. holding
        // limits this to the first opening: a second reset during Program would put the board back
        // to waiting for 'A', and it would ignore the records.
        if (holding) board.releaseReset();
        holding = false;
    };
    ProgrammingWindowModel m(ws, Board("Dovrin-1"), watched, clock);
    int idles = 0, changes = 0;
    bool busySeen = false;
    // Runs inside an operation. If a click were taken here, opened would get further entries, and
    // a port change would leave CommPort at 4; the checks at the end rule out both.
    m.onIdle = [&] {
        ++idles;
        busySeen = busySeen || m.busy;
        m.Command1_Click();  // clicks during an operation are not taken
        m.Command6_Click();
        m.VScroll1_Change(4);
    };
    m.onChanged = [&] { ++changes; };
    m.Form_Load();
    m.Command1_Click();
    // The name comes from the board's answer, not the selected row: identification {3, 1, 0} gives
    // Dovrin-3 and version 1.0 in the Dovrin-1 window.
    EXPECT_EQ(m.StatusBox,
              "Connected to Dovrin-3\r\nFirmware Version 1.0\r\n\r\nBootload request received.\r\n"
              "CLICK THE PROGRAM BUTTON.\r\n");
    EXPECT_EQ(ws.CommPort, 2);
    m.Command6_Click();
    EXPECT_EQ(m.StatusBox, "Programming completed.\r\n\r\nReset the Dovrin device to run the program.");
    EXPECT_EQ(m.ProgressBarVessit, 100);
    EXPECT_FALSE(m.progressVisible);
    EXPECT_FALSE(m.busy);
    EXPECT_GT(idles, 0);
    EXPECT_TRUE(busySeen);
    EXPECT_GT(changes, 0);
    // Only successful opens are listed, so a try at a port without a device leaves no entry.
    // Connect and Program each open port 2 afresh.
    EXPECT_EQ(watched.opened, (std::vector<int>{2, 2}));
    EXPECT_EQ(ws.CommPort, 2);
}

}  // namespace
