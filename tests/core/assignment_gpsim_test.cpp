// Assignments assembled with gpasm and run in gpsim: the shortcuts, the
// widenings, the bitwise forms and the array elements must leave the values
// the statements say in the PIC's RAM.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "support/gpsim_session.h"
#include "support/declare_variables.h"
#include "support/test_statements.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

TEST(AssignmentsOnThePic, StoredValuesAreWhatTheStatementsSay) {
    if (!HavePicTools()) GTEST_SKIP() << "gpasm or gpsim not installed";

    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.CodePages = 1;
    for (const char* n : {"X", "Y", "M", "I"}) DeclareVariable(ws, n, "BYTE");
    for (const char* n : {"SB", "SB2"}) DeclareVariable(ws, n, "SBYTE");
    for (const char* n : {"CNT", "W2", "W3", "W4", "W5", "W6"}) DeclareVariable(ws, n, "WORD");
    for (const char* n : {"SW", "SV", "SW2", "SW3", "SW4"}) DeclareVariable(ws, n, "SWORD");
    DeclareArray(ws, "A", "BYTE", 9);
    DeclareArray(ws, "T", "WORD", 4);
    DeclareArray(ws, "ST", "SWORD", 2);

    // (No variable is named Z or C: the device include file defines those.)
    // RAM from 0x20 in table order, words high byte first; each array head
    // points at its element 0, which follows it.
    std::ostringstream src;
    src << "        list p=16f877, r=dec\n        #include <p16f877.inc>\n";
    std::map<std::string, int> address;
    int next = 0x20;
    auto place = [&](const std::string& name) {
        address[name] = next;
        src << name << " equ 0x" << std::hex << next++ << std::dec << "\n";
    };
    for (const char* n : {"AUX", "AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L"}) place(n);
    for (int t = 0; t <= 9; ++t) place("S" + std::to_string(t));
    std::ostringstream setup;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        const bool word = e.Type == "WORD" || e.Type == "SWORD";
        if (word) {
            place(e.Key + "_H");
            place(e.Key + "_L");
        } else {
            place(e.Key);
        }
        if (e.Size > 0)
            setup << "        movlw " << next << "\n        movwf " << e.Key << (word ? "_H" : "") << "\n";
    }
    src << "        org 0\n" << setup.str();

    const std::vector<std::string> program = {
        "Y = 255",    "CNT = Y+1",     "SB = -1",        "SW = SB+1",      "SB = 127",   "SV = SB+1",
        "W2 = 256",   "W2 = W2-1",     "W3 = 0",         "W3 = W3-1",      "T(2) = 300", "W4 = T(2)",
        "I = 3",      "A(I) = 77",     "X = A(3)",       "SB2 = -2",       "ST(1) = SB2", "SW2 = ST(1)",
        "T(3) = W2",  "W5 = T(3)",     "M = Y & $0F",    "W6 = W4 | $0F0F", "SW3 = SB",  "SW4 = SB2",
        "A(0) = 5",   "A(9) = 6",      "T(0) = Y",       "ST(2) = -300",   "X = X+1",    "Y = Y+1",
    };
    for (const std::string& s : program) Enter(ws, trell::testing::RegisteredKind("Exp"), s);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    for (int k = 1; k <= ws.AsmRowCount; ++k) src << "        " << ws.AsmListing[k].Text << "\n";
    src << "done    goto done\n        end\n";

    const ScratchDir scratch("assignment_gpsim");
    const std::filesystem::path& dir = scratch.path();
    std::ofstream(dir / "assign.asm") << src.str();
    const std::string asmOut = RunIn(dir, "gpasm -q assign.asm").output;
    ASSERT_TRUE(std::filesystem::exists(dir / "assign.cod")) << asmOut;
    ASSERT_EQ(asmOut, "") << src.str();
    GpsimSession session;
    session.dir = dir;
    session.program = "assign.cod";
    session.endLabel = "done";
    const GpsimRun run = session.run();

    auto byte = [&](const std::string& name) { return run.reg(address.at(name)); };
    auto word = [&](const std::string& name) { return byte(name + "_H") * 256 + byte(name + "_L"); };
    // Element k of a byte array, and of a word array (high byte first).
    auto byteElement = [&](const std::string& a, int k) { return run.reg(address.at(a) + 1 + k); };
    auto wordElement = [&](const std::string& a, int k) {
        const int at = address.at(a + "_H") + 2 + 2 * k;
        return run.reg(at) * 256 + run.reg(at + 1);
    };
    EXPECT_EQ(word("CNT"), 256);     // a BYTE 255 plus one, widened
    EXPECT_EQ(word("SW"), 0);        // an SBYTE -1 plus one
    EXPECT_EQ(word("SV"), 128);      // an SBYTE 127 plus one
    EXPECT_EQ(word("W2"), 255);      // 256 minus one borrows from the high byte
    EXPECT_EQ(word("W3"), 65535);    // 0 minus one
    EXPECT_EQ(word("W4"), 300);      // through a word element
    EXPECT_EQ(wordElement("T", 2), 300);
    EXPECT_EQ(byteElement("A", 3), 77);
    EXPECT_EQ(byte("X"), 78);        // read back from A(3), then incremented
    EXPECT_EQ(byte("Y"), 0);         // 255 plus one wraps
    EXPECT_EQ(wordElement("ST", 1), 0xFFFE);  // an SBYTE -2 sign-extended into an element
    EXPECT_EQ(word("SW2"), 0xFFFE);
    EXPECT_EQ(wordElement("T", 3), 255);
    EXPECT_EQ(word("W5"), 255);
    EXPECT_EQ(byte("M"), 0x0F);
    EXPECT_EQ(word("W6"), 300 | 0x0F0F);
    EXPECT_EQ(word("SW3"), 0x007F);
    EXPECT_EQ(word("SW4"), 0xFFFE);
    EXPECT_EQ(byteElement("A", 0), 5);
    EXPECT_EQ(byteElement("A", 9), 6);
    EXPECT_EQ(wordElement("T", 0), 255);
    EXPECT_EQ(wordElement("ST", 2), 65536 - 300);
}

}  // namespace
