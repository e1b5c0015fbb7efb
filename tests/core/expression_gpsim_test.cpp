// The inline 8-bit arithmetic the expression compiler emits (addition,
// subtraction, negation and the temporaries), assembled with gpasm and run in
// gpsim, must compute what the expression says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/expression_compiler.h"
#include "core/expression_scanner.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "support/gpsim_session.h"
#include "support/declare_variables.h"

using namespace trell;
using namespace trell::testing;

namespace {

TEST(ExpressionsOnThePic, InlineByteArithmeticComputesTheExpression) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.CodePages = 1;
    struct Var {
        const char* name;
        const char* type;
        int value;
    };
    const std::vector<Var> vars = {{"VA", "BYTE", 200}, {"VB", "BYTE", 77}, {"VC", "BYTE", 13},
                                   {"VD", "BYTE", 250}, {"SX", "SBYTE", -5}, {"SY", "SBYTE", 100}};
    for (const Var& v : vars) DeclareVariable(ws, v.name, v.type);

    struct Case {
        std::string text;
        int expected;  // the value worked out here, modulo 256
    };
    const std::vector<Case> cases = {
        {"VA-(VB-(VC-VD))", 200 - (77 - (13 - 250))},
        {"VA+VB-VC+5", 200 + 77 - 13 + 5},
        {"(VA-VB)-(VC-VD)", (200 - 77) - (13 - 250)},
        {"$10+VA-%11", 16 + 200 - 3},
        {"VD-VA-VB", 250 - 200 - 77},
        {"-SX+SY", 5 + 100},
        {"-(SX-SY)-SY", -(-5 - 100) - 100},
        {"SY-(-SX)", 100 - 5},
        // The lowest SBYTE value, written before the first variable.
        {"-128+SY", -128 + 100},
    };

    std::ostringstream src;
    src << "        list p=16f877, r=dec\n        #include <p16f877.inc>\n";
    for (size_t i = 0; i < vars.size(); ++i) src << vars[i].name << " equ 0x" << std::hex << 0x20 + i << std::dec << "\n";
    for (int t = 0; t <= 9; ++t) src << "S" << t << " equ 0x" << std::hex << 0x30 + t << std::dec << "\n";
    src << "        org 0\n";
    for (const Var& v : vars) src << "        movlw " << (v.value & 0xFF) << "\n        movwf " << v.name << "\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        ws.AsmRowCount = 0;
        StartScan(ws, cases[i].text);
        ws.ExprType = "START";
        ScanExpression(ws);
        StartScan(ws, cases[i].text);
        ws.TempDepth = 0;
        CompileExpression(ws);
        ASSERT_TRUE(ui.messages.empty()) << cases[i].text << ": " << ui.messages.front().text;
        for (int k = 1; k <= ws.AsmRowCount; ++k) src << "        " << ws.AsmListing[k].Text << "\n";
        src << "        movwf 0x" << std::hex << 0x40 + i << std::dec << "\n";
    }
    src << "done    goto done\n        end\n";

    const ScratchDir scratch("expression_gpsim");
    const std::filesystem::path& dir = scratch.path();
    std::ofstream(dir / "expr.asm") << src.str();
    const std::string asmOut = RunIn(dir, "gpasm -q expr.asm").output;
    ASSERT_TRUE(std::filesystem::exists(dir / "expr.cod")) << asmOut;
    ASSERT_EQ(asmOut, "") << src.str();
    GpsimSession session;
    session.dir = dir;
    session.program = "expr.cod";
    session.endLabel = "done";
    const GpsimRun run = session.run();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(run.reg(0x40 + static_cast<int>(i)), cases[i].expected & 0xFF) << cases[i].text;
}

}  // namespace
