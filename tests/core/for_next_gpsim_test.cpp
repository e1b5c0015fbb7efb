// FOR loops assembled with gpasm and run in gpsim: each loop body counts its
// passes, which must be the number of values from start to end inclusive,
// through the wrap-around where the Part says so.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/for_next.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/gpsim_session.h"
#include "statements/core/for_statement.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

TEST(LoopsOnThePic, BodyRunsOncePerValueFromStartToEnd) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.CodePages = 1;
    const std::vector<std::pair<const char*, const char*>> vars = {
        {"I", "BYTE"}, {"A", "BYTE"}, {"J", "BYTE"}, {"K", "BYTE"}, {"SB", "SBYTE"}, {"V", "WORD"}, {"PW", "SWORD"}};
    // Not S or P: the device's include file names SSPSTAT bits so.
    for (const auto& [name, type] : vars) DeclareVariable(ws, name, type);

    const ForStatement forSt;
    const RowsStatement raw{"Asm"};
    // The body: a 16-bit pass counter CH:CL.
    const std::string count = "INCF   CL, F|BTFSC  STATUS, Z|INCF   CH, F";
    struct Case {
        std::vector<std::string> lines;  // "FOR ...", "NEXT" or raw rows
        int passes;
    };
    const std::vector<Case> cases = {
        {{"FOR I = 1 TO 10", count, "NEXT"}, 10},
        {{"FOR I = 0 TO 255", count, "NEXT"}, 256},
        {{"MOVLW  250|MOVWF  A", "FOR I = A TO 1", count, "NEXT"}, 8},
        {{"FOR SB = -5 TO 5", count, "NEXT"}, 11},
        {{"FOR SB = -128 TO 127", count, "NEXT"}, 256},
        {{"FOR V = 0 TO 300", count, "NEXT"}, 301},
        {{"FOR V = $FFF0 TO $FFFF", count, "NEXT"}, 16},
        {{"FOR PW = -3 TO 2", count, "NEXT"}, 6},
        {{"FOR J = 1 TO 3", "FOR K = 2 TO 5", count, "NEXT", "NEXT"}, 12},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        for (const std::string& l : cases[i].lines) {
            if (l.rfind("FOR ", 0) == 0) Enter(ws, forSt, l.substr(4));
            else if (l == "NEXT") AddNextStatement(ws);
            else Enter(ws, raw, l);
        }
        char store[200];
        std::snprintf(store, sizeof store, "MOVF   CL, W|MOVWF  0x%zX|MOVF   CH, W|MOVWF  0x%zX|CLRF   CL|CLRF   CH",
                      0x50 + 2 * i, 0x51 + 2 * i);
        Enter(ws, raw, store);
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().text;

    std::ostringstream src;
    // The 256-pass loops outlast the watchdog's period.
    src << "        list p=16f877, r=dec\n        #include <p16f877.inc>\n"
           "        __CONFIG _WDT_OFF & _HS_OSC & _LVP_OFF\n";
    int address = 0x20;
    auto place = [&](const std::string& name) { src << name << " equ 0x" << std::hex << address++ << std::dec << "\n"; };
    for (const auto& [name, type] : vars) {
        if (std::string(type).find("WORD") != std::string::npos) {
            place(std::string(name) + "_H");
            place(std::string(name) + "_L");
        } else {
            place(name);
        }
    }
    for (const char* n : {"CL", "CH", "AUX", "AUX1_L", "AUX1_H", "AUX2_L", "AUX2_H"}) place(n);
    src << "        org 0\n        clrf CL\n        clrf CH\n";
    const std::regex label("(AUXLAB|NEXTLAB)[0-9]+");
    for (int k = 1; k <= ws.AsmRowCount; ++k) {
        const std::string& row = ws.AsmListing[k].Text;
        src << (std::regex_match(row, label) ? "" : "        ") << row << "\n";
    }
    // AUX = 1 when AUX2_H:AUX2_L equals AUX1_H:AUX1_L.
    src << "done    goto done\n"
           "EQU16   clrf AUX\n        movf AUX1_L, W\n        xorwf AUX2_L, W\n        btfss STATUS, Z\n"
           "        return\n        movf AUX1_H, W\n        xorwf AUX2_H, W\n        btfsc STATUS, Z\n"
           "        incf AUX, F\n        return\n        end\n";

    const ScratchDir scratch("for_next_gpsim");
    const std::filesystem::path& dir = scratch.path();
    std::ofstream(dir / "loops.asm") << src.str();
    const std::string asmOut = RunIn(dir, "gpasm -q loops.asm").output;
    ASSERT_TRUE(std::filesystem::exists(dir / "loops.cod")) << asmOut;
    ASSERT_EQ(asmOut, "") << src.str();
    GpsimSession session;
    session.dir = dir;
    session.program = "loops.cod";
    session.endLabel = "done";
    const GpsimRun run = session.run();
    for (size_t i = 0; i < cases.size(); ++i) {
        const int lo = run.reg(0x50 + 2 * static_cast<int>(i));
        const int hi = run.reg(0x51 + 2 * static_cast<int>(i));
        EXPECT_EQ(hi * 256 + lo, cases[i].passes) << cases[i].lines[cases[i].lines.size() > 3 ? 1 : 0];
    }
}

}  // namespace
