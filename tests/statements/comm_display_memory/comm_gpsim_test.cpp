// The USART and SPI statements on a simulated 16F877: programs replayed from
// their text, compiled and assembled for a board, and run in gpsim with its
// usart module on RC6/RC7 and a wire from RC5 (SDO) back to RC4 (SDI).
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "core/display.h"
#include "core/listing.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "runtime/basic_harness.h"
#include "support/gpsim_session.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

constexpr int kPattern = 0xA5;

// The general-purpose RAM of the 16F877, every bank.
std::vector<int> GeneralPurposeRam() {
    std::vector<int> a;
    for (int r = 0x20; r <= 0x7F; ++r) a.push_back(r);
    for (int r = 0xA0; r <= 0xEF; ++r) a.push_back(r);
    for (int r = 0x110; r <= 0x16F; ++r) a.push_back(r);
    for (int r = 0x190; r <= 0x1EF; ++r) a.push_back(r);
    return a;
}

struct PicProgram {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ScratchDir dir{"comm"};

    // Reads the program text as File > Open does, then compiles it for the board.
    void build(const Strings& lines) {
        ASSERT_NO_FATAL_FAILURE(open(lines));
        ws.BoardName = "Dovrin-1";
        const Strings faults = CompileForBoard(ws, InstalledRuntimeFolder());
        ASSERT_TRUE(faults.empty()) << faults.front();
    }
    void open(const Strings& lines) {
        NewProgram(ws);
        ASSERT_EQ(ReplayProjectText(ws, lines), "");
        ws.BatchMode = false;
        ASSERT_EQ(ws.BatchErrorCount, 0);
        RefreshBasicList(ws);
        RefreshAssemblerList(ws);
    }

    // Runs the program with the given script commands, RAM filled with the
    // pattern first and dumped at the end.
    GpsimRun run(const std::string& commands) {
        WriteHexWords(dir.path() / "prog.hex", BootableImage(ws));
        GpsimSession session;
        session.dir = dir.path();
        session.processor = "p16f877";
        session.fill(GeneralPurposeRam(), kPattern);
        session.commands = commands;
        return session.run();
    }

    int address(const char* name) { return VariableAddress(ws, name); }
};

// The values the script's "U1.rx" commands printed, in order.
std::vector<int> ReceivedBytes(const std::string& output) {
    std::vector<int> v;
    const std::regex value(R"(\*\*gpsim> (\d+)\s*$)");
    std::istringstream in(output);
    std::smatch m;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, m, value)) v.push_back(std::stoi(m[1]));
    return v;
}

// The program ends in "DONE: GOTO DONE": the label's two bank rows, the
// two words of PAGESEL and the GOTO. The last pc gpsim printed lies there.
void ExpectInTheEndLoop(const std::string& output, const Workspace& ws) {
    const std::regex pc(R"(pc = 0x([0-9a-f]+))");
    int last = -1;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), pc); it != std::sregex_iterator(); ++it)
        last = std::stoi((*it)[1], nullptr, 16);
    const int done = LabelAddress(ws, "DONE");
    EXPECT_TRUE(last >= done && last <= done + 4) << "pc 0x" << std::hex << last << ", DONE at 0x" << done;
}

void ExpectUntouched(const GpsimRun& run, const std::set<int>& written) { EXPECT_EQ(run.patternChanges(written), ""); }

TEST(CommOnThePic, UsartSendsReceivesAndEchoes) {
    if (!ToolOnPath("gpsim")) GTEST_SKIP() << "gpsim not installed";
    PicProgram p;
    p.build({"PIC 16F877", "FREQ 20", "BYTE ch, err", "USART_Config TX, 8, 9.6, 0", "USART_Config RX, 8, 9.6, 0",
             "TX_Load 72", "Wait_TX", "TX_Load $69", "Wait_RX", "RX_Store ch", "RX_err_chk err", "Wait_TX",
             "TX_Load ch", "DONE:", "GOTO DONE"});
    ASSERT_GE(p.address("CH"), 0);
    // SPBRG 129 with BRGH 1 at 20 MHz: 9615 baud, 520 cycles a bit, 5200 a frame.
    const GpsimRun run = p.run(
        "module lib libgpsim_modules.so\n"
        "module load usart U1\n"
        "U1.rxbaud = 9600\n"
        "U1.txbaud = 9600\n"
        "node ntx\nnode nrx\n"
        "attach ntx portc6 U1.RXPIN\n"
        "attach nrx portc7 U1.TXPIN\n"
        // gpsim drives RC6 only as an output; the statements leave TRISC alone.
        "trisc = 0xBF\n"
        "break c 5000\nrun\nU1.rx\n"     // the first frame is not complete yet
        "break c 6000\nrun\nU1.rx\n"     // "H"
        "break c 11500\nrun\nU1.rx\n"    // "i", sent while "H" was shifting out
        "U1.tx = 65\n"
        "break c 40000\nrun\nU1.rx\n"    // the echo of "A"
        "pc\n");
    const std::vector<int> rx = ReceivedBytes(run.output);
    ASSERT_EQ(rx.size(), 4u) << run.output;
    EXPECT_NE(rx[0], 72);
    EXPECT_EQ(rx[1], 72);
    EXPECT_EQ(rx[2], 105);
    EXPECT_EQ(rx[3], 65);
    EXPECT_EQ(run.reg(p.address("CH")), 65);
    EXPECT_EQ(run.reg(p.address("ERR")), 0);  // no overrun, no framing error
    ExpectInTheEndLoop(run.output, p.ws);
    ExpectUntouched(run, {p.address("CH"), p.address("ERR")});
}

TEST(CommOnThePic, UsartOverrunIsReported) {
    if (!ToolOnPath("gpsim")) GTEST_SKIP() << "gpsim not installed";
    PicProgram p;
    // Three bytes arrive while the program is busy: the third overruns the
    // two-byte receive buffer.
    p.build({"PIC 16F877", "FREQ 20", "BYTE ch, err, i, j", "USART_Config RX, 8, 9.6, 0", "Wait_RX",
             "FOR i = 1 TO 20", "FOR j = 1 TO 255", "NEXT", "NEXT", "RX_err_chk err", "Wait_RX", "RX_Store ch",
             "DONE:", "GOTO DONE"});
    const GpsimRun run = p.run(
        "module lib libgpsim_modules.so\n"
        "module load usart U1\n"
        "U1.rxbaud = 9600\n"
        "U1.txbaud = 9600\n"
        "node nrx\n"
        "attach nrx portc7 U1.TXPIN\n"
        "U1.tx = 65\nbreak c 8000\nrun\n"
        "U1.tx = 66\nbreak c 16000\nrun\n"
        "U1.tx = 67\nbreak c 24000\nrun\n"
        "break c 400000\nrun\npc\n");
    EXPECT_EQ(run.reg(p.address("ERR")), 1) << run.output;  // overrun, no framing error
    ExpectInTheEndLoop(run.output, p.ws);
}

// Interrupt mode: the receive interrupt (PEIE and RCIE from USART_Config)
// runs the IR_RX block, which echoes the byte.
TEST(CommOnThePic, UsartReceiveInterrupt) {
    if (!ToolOnPath("gpsim")) GTEST_SKIP() << "gpsim not installed";
    PicProgram p;
    p.build({"PIC 16F877", "FREQ 20", "BYTE ch", "IR_RX_Begin", "RX_Store ch", "TX_Load ch", "IR_RX_End",
             "USART_Config TX, 8, 9.6, 0", "USART_Config RX, 8, 9.6, 1", "Interrupt_Enable", "DONE:",
             "GOTO DONE"});
    const GpsimRun run = p.run(
        "module lib libgpsim_modules.so\n"
        "module load usart U1\n"
        "U1.rxbaud = 9600\n"
        "U1.txbaud = 9600\n"
        "node ntx\nnode nrx\n"
        "attach ntx portc6 U1.RXPIN\n"
        "attach nrx portc7 U1.TXPIN\n"
        "trisc = 0xBF\n"
        "break c 1000\nrun\n"
        "U1.tx = 90\nbreak c 14000\nrun\nU1.rx\npc\n");
    EXPECT_EQ(ReceivedBytes(run.output), std::vector<int>{90}) << run.output;
    EXPECT_EQ(run.reg(p.address("CH")), 90);
    ExpectInTheEndLoop(run.output, p.ws);
}

// The example program a new user opens: saved as the system saves it, and
// echoing what it receives.
TEST(CommOnThePic, EchoExample) {
    if (!ToolOnPath("gpsim")) GTEST_SKIP() << "gpsim not installed";
    const std::string file = ReadTextFile(std::filesystem::path(TRELL_SOURCE_DIR) / "examples" / "usart_echo.bsc");
    PicProgram p;
    ASSERT_NO_FATAL_FAILURE(p.open(SplitTextLines(file)));
    EXPECT_EQ(ProjectFileText(p.ws), file);
    ASSERT_NO_FATAL_FAILURE(p.build(SplitTextLines(file)));
    const GpsimRun run = p.run(
        "module lib libgpsim_modules.so\n"
        "module load usart U1\n"
        "U1.rxbaud = 9600\n"
        "U1.txbaud = 9600\n"
        "node ntx\nnode nrx\n"
        "attach ntx portc6 U1.RXPIN\n"
        "attach nrx portc7 U1.TXPIN\n"
        "trisc = 0xBF\n"
        "U1.tx = 79\nbreak c 13000\nrun\nU1.rx\n"
        "U1.tx = 75\nbreak c 26000\nrun\nU1.rx\n");
    EXPECT_EQ(ReceivedBytes(run.output), (std::vector<int>{79, 75})) << run.output;
    EXPECT_EQ(run.reg(p.address("ERR")), 0);
}

TEST(CommOnThePic, SpiLoopBack) {
    if (!ToolOnPath("gpsim")) GTEST_SKIP() << "gpsim not installed";
    PicProgram p;
    p.build({"PIC 16F877", "FREQ 20", "BYTE x, st", "SPI_Config 0, 4, 0, 0, 0, 0", "SPI_Send 167",
             "SPI_Receive x", "SPI_err_chk st", "DONE:", "GOTO DONE"});
    const GpsimRun run = p.run(
        "node sdo\n"
        "attach sdo portc5 portc4\n"
        "break c 2000\nrun\npc\n");
    EXPECT_EQ(run.reg(p.address("X")), 167) << run.output;
    // Bits 0 (WCOL) and 1 (SSPOV) clear; the others keep what was there.
    EXPECT_EQ(run.reg(p.address("ST")), kPattern & ~3);
    ExpectInTheEndLoop(run.output, p.ws);
    ExpectUntouched(run, {p.address("X"), p.address("ST")});
}

}  // namespace
