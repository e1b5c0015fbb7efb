// The port and pin statements' operand parser and checker: every message of
// the checker, the rewritten numbers, and values far past any port's range.
#include <gtest/gtest.h>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "statements/ports_analog/io_operands.h"
#include "support/declare_variables.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

TEST(ParseIOOperands, CutsAtTheCommasAfterTakingBlanksOut) {
    struct Case {
        const char* text;
        bool three;
        const char *op1, *op2, *op3;
    };
    const std::vector<Case> cases = {
        {"A,%1010", false, "A", "%1010", ""},
        {"b, $F0", false, "b", "$F0", ""},
        {"A , % 1 0 1", false, "A", "%101", ""},
        {"A,5,X", false, "A", "5,X", ""},
        {"A,3,Flag", true, "A", "3", "Flag"},
        {"A,3", true, "A", "", ""},
        {"C,7,Flag,X", true, "C", "7", "Flag,X"},
        {"A", false, "", "", ""},
        {"", true, "", "", ""},
        {",", false, "", "", ""},
        {"A,\t5", false, "A", "\t5", ""},  // only blanks go
    };
    for (const Case& c : cases) {
        const IOOperands ops = ParseIOOperands(c.text, c.three);
        EXPECT_EQ(ops.IOOperand1, c.op1) << c.text;
        EXPECT_EQ(ops.IOOperand2, c.op2) << c.text;
        EXPECT_EQ(ops.IOOperand3, c.op3) << c.text;
    }
}

TEST(PortPinCount, ReadsTheDigitBehindTheLetter) {
    EXPECT_EQ(PortPinCount("A6B8C8D8E3", 'A'), 6);
    EXPECT_EQ(PortPinCount("A6B8C8D8E3", 'e'), 3);
    EXPECT_EQ(PortPinCount("A5B8", 'C'), -1);
    EXPECT_EQ(PortPinCount("", 'A'), -1);
}

struct CheckCase {
    IOCheckMode mode;
    const char* text;
    Strings messages;         // in the order reported
    const char* op2 = "";     // the second operand afterwards, when accepted
    const char* kind = "";    // IOValueKind afterwards, when accepted
    const char* portMap = "A6B8C8D8E3";
};

// BYTE Count, SBYTE Sb, WORD Total, SWORD Sw, BYTE Buf(3).
void DeclareTheVariables(Workspace& ws) {
    DeclareVariable(ws, "Count", "BYTE");
    DeclareVariable(ws, "Sb", "SBYTE");
    DeclareVariable(ws, "Total", "WORD");
    DeclareVariable(ws, "Sw", "SWORD");
    DeclareArray(ws, "Buf", "BYTE", 3);
}

TEST(CheckIOOperands, MessagesAndRewrittenOperands) {
    using M = IOCheckMode;
    const char* kBad = "Bad Port or bit parameters.";
    const char* kUndefined = "Variable name not defined.";
    const char* kWhole = "Variable must be BYTE or SBYTE type.";
    const char* kNoVariable = "A variable cannot be used. You must use a value in the range 0..255.";
    const std::vector<CheckCase> cases = {
        // Port operand, every mode.
        {M::PortValue, "AB,1", {kBad}},
        {M::PortValue, ",1", {kBad}},
        {M::PortValue, "A,", {kBad}},
        {M::PortValue, "", {kBad}},
        {M::PinRead, "C,7", {kBad}},
        {M::PortRead, "A,", {kBad}},
        {M::PortValue, "F,1", {"Wrong Port: F"}},
        {M::Pin, "f,1", {"Wrong Port: f"}},
        {M::PortRead, "1,Count", {"Wrong Port: 1"}},
        {M::PortValue, "C,1", {"Compiler Error - P1: the device has no port C"}, "", "", "A8B8"},
        {M::Pin, "C,1", {"Compiler Error - P1: the device has no port C"}, "", "", "A8B8"},
        {M::PinRead, "c,1,Count", {"Compiler Error - P1: the device has no port C"}, "", "", "A8B8"},
        {M::Pin, "E,1", {"Compiler Error - P1: the device has no port E"}, "", "", "A6B8C8"},
        // PortRd looks the port up as well.
        {M::PortRead, "C,Count", {"Compiler Error - P1: the device has no port C"}, "", "", "A8B8"},
        {M::PortRead, "E,Count", {"Compiler Error - P1: the device has no port E"}, "", "", "A6B8C8"},

        // Mode 0: values by the port's pin count.
        {M::PortValue, "A,63", {}, "63", "NUM"},
        {M::PortValue, "A,64", {"Number out of range. (0..63)"}},
        {M::PortValue, "E,7", {}, "7", "NUM"},
        {M::PortValue, "E,8", {"Number out of range. (0..7)"}},
        {M::PortValue, "B,255", {}, "255", "NUM"},
        {M::PortValue, "B,256", {"Number out of range. (0..255)"}},
        {M::PortValue, "A,31", {}, "31", "NUM", "A5B8"},
        {M::PortValue, "A,32", {"Number out of range. (0..31)"}, "", "", "A5B8"},
        {M::PortValue, "a,$ff", {}, "0xFF", "NUM", "A8B8"},
        {M::PortValue, "b,$f0", {}, "0xF0", "NUM"},
        {M::PortValue, "A,$3F", {}, "0x3F", "NUM"},
        {M::PortValue, "A,$40", {"Number out of range. (0..63)"}},
        {M::PortValue, "A,$fg", {"Incorrect hex format."}},
        {M::PortValue, "A,%102", {"Incorrect binary format."}},
        {M::PortValue, "A,%1", {}, "B'1'", "NUM"},
        {M::PortValue, "A,%000000", {}, "B'000000'", "NUM"},
        {M::PortValue, "A,%00000000111111", {}, "B'00000000111111'", "NUM"},
        {M::PortValue, "A,%1000000", {"Number out of range. (0..63)"}},
        {M::PortValue, "A,0063", {}, "0063", "NUM"},
        {M::PortValue, "A , % 1 0 1", {}, "B'101'", "NUM"},
        // Far past 32 bits: the range message, never a wrapped value.
        {M::PortValue, "B,99999999999", {"Number out of range. (0..255)"}},
        {M::PortValue, "B,4294967296", {"Number out of range. (0..255)"}},
        {M::PortValue, "B,$100000000", {"Number out of range. (0..255)"}},
        {M::PortValue, "B,$FFFFFFFF", {"Number out of range. (0..255)"}},
        {M::PortValue, "B,%100000000000000000000000000000000", {"Number out of range. (0..255)"}},
        {M::PortValue, "B,00000000000000000000000000000000000000000001", {}, "00000000000000000000000000000000000000000001",
         "NUM"},
        {M::Pin, "B,99999999999999999999999999999", {"Incorrect number of pins. Port B has 8 pins"}},
        // Mode 0: variables.
        {M::PortValue, "d,Count", {}, "Count", "VAR"},
        {M::PortValue, "A,sb", {}, "sb", "VAR"},
        {M::PortValue, "B,total_h", {}, "total_h", "VAR"},
        {M::PortValue, "B,Sw_L", {}, "Sw_L", "VAR"},
        {M::PortValue, "B,Buf", {}, "Buf", "VAR"},
        {M::PortValue, "B,Total", {kWhole}},
        {M::PortValue, "B,Sw", {kWhole}},
        {M::PortValue, "B,Count_L", {kUndefined}},
        {M::PortValue, "A,%", {kUndefined}},
        {M::PortValue, "A,$", {kUndefined}},
        {M::PortValue, "A,-1", {kUndefined}},
        {M::PortValue, "A,2.5", {kUndefined}},
        {M::PortValue, "A,5,X", {kUndefined}},
        {M::PortValue, "A,\t5", {kUndefined}},

        // Mode 1: pins.
        {M::Pin, "A,5", {}, "5", "NUM"},
        {M::Pin, "A,6", {"Incorrect number of pins. Port A has 6 pins"}},
        {M::Pin, "a,6", {"Incorrect number of pins. Port a has 6 pins"}},
        {M::Pin, "E,3", {"Incorrect number of pins. Port E has 3 pins"}},
        {M::Pin, "b,%11", {}, "B'11'", "NUM"},
        {M::Pin, "B,$7", {}, "0x7", "NUM"},
        {M::Pin, "B,$8", {"Incorrect number of pins. Port B has 8 pins"}},
        {M::Pin, "B,%2", {"Incorrect binary format."}},
        {M::Pin, "B,$z", {"Incorrect hex format."}},
        {M::Pin, "A,Count", {kNoVariable}},
        {M::Pin, "A,%", {kNoVariable}},
        {M::Pin, "A,3,4", {kNoVariable}},
        {M::Pin, "A,5,X", {kNoVariable}},

        // Mode 2: a byte variable only.
        {M::PortRead, "A,Count", {}, "Count", "VAR"},
        {M::PortRead, "A,total_l", {}, "total_l", "VAR"},
        {M::PortRead, "A,5", {kUndefined}},
        {M::PortRead, "A,%101", {kUndefined}},
        {M::PortRead, "A,Total", {kWhole}},

        // Mode 3: a pin, then the target.
        {M::PinRead, "C,7,Count", {}, "7", "NUM"},
        {M::PinRead, "B,%111,TOTAL_H", {}, "B'111'", "NUM"},
        {M::PinRead, "C,7,Count,X", {kUndefined}},
        {M::PinRead, "A,1,", {kUndefined}},
        {M::PinRead, "A,1,Total", {kWhole}},
        {M::PinRead, "A,Count,Count", {kNoVariable}},
        {M::PinRead, "A,$g,Total", {"Incorrect hex format."}},
        // A pin out of range still has its target examined.
        {M::PinRead, "A,7,Total", {"Incorrect number of pins. Port A has 6 pins", kWhole}},
        {M::PinRead, "E,3,Nothing", {"Incorrect number of pins. Port E has 3 pins", kUndefined}},
        {M::PinRead, "E,3,Count", {"Incorrect number of pins. Port E has 3 pins"}},
        {M::PinRead, "D,1,Count", {"Compiler Error - P1: the device has no port D"}, "", "", "A5B8"},
    };
    for (const CheckCase& c : cases) {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        ws.PortMap = c.portMap;
        DeclareTheVariables(ws);
        IOOperands ops = ParseIOOperands(c.text, c.mode == IOCheckMode::PinRead);
        const IOOperands before = ops;
        CheckIOOperands(ws, ops, c.mode);
        const std::string where = std::string(c.text) + " mode " + std::to_string(static_cast<int>(c.mode));
        EXPECT_EQ(Messages(ui), c.messages) << where;
        EXPECT_EQ(ws.LineErrorFlag, !c.messages.empty()) << where;
        EXPECT_EQ(ops.IOOperand1, before.IOOperand1) << where;
        EXPECT_EQ(ops.IOOperand3, before.IOOperand3) << where;
        if (c.messages.empty()) {
            EXPECT_EQ(ops.IOOperand2, c.op2) << where;
            EXPECT_EQ(ops.IOValueKind, c.kind) << where;
        }
    }
}

TEST(CheckIOOperands, FaultsGoToTheBatchListDuringAReplay) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.BatchMode = true;
    ws.TrimmedLine = "SetPort A, 64";
    IOOperands ops = ParseIOOperands("A,64");
    CheckIOOperands(ws, ops, IOCheckMode::PortValue);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ws.BatchErrorCount, 1);
    EXPECT_EQ(ws.BatchErrorLines[1], "SetPort A, 64  > Number out of range. (0..63)");
}

}  // namespace
