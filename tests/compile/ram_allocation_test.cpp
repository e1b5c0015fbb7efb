// RAM allocation: addresses by bank, the fit test, EquList, the definitions
// view, the header tail and the array set-up.
#include "memory_map_fixture.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

using RamAllocation = MemoryMap;

const char* const kCompilerHead = ";--- Compiler's variables : ------------------------";
const char* const kUserHead = ";--- User's variables : ----------------------------";

// n BYTE names v1..vn as one list.
std::string Bytes(int n, const std::string& stem = "v") {
    std::string list;
    for (int i = 1; i <= n; ++i) list += (i > 1 ? "," : "") + stem + std::to_string(i);
    return list;
}

TEST_F(RamAllocation, EmptyProgramOn16F877) {
    listing({});
    ScanRuntimeUsage(ws);
    EXPECT_EQ(ws.DefinitionRows, (Strings{kCompilerHead, ";==========  BANK 0 ==========", "AUX1_H EQU  0x20",
                                          "AUX1_L EQU  0x21", "AUX2_H EQU  0x22", "AUX2_L EQU  0x23", "AUX EQU  0x24",
                                          "S0 EQU  0x25", kUserHead}));
    EXPECT_EQ(headerLines(), (Strings{"LIST p= 16F877", "INCLUDE \"p16F877.inc\"", "RADIX DEC", "ORG  0x0000",
                                      "    CLRF  STATUS", "    pagesel(Program_Start)", "    GOTO Program_Start",
                                      "AUX1_H EQU  0x20", "AUX1_L EQU  0x21", "AUX2_H EQU  0x22", "AUX2_L EQU  0x23",
                                      "AUX EQU  0x24", "S0 EQU  0x25", "Program_Start"}));
    EXPECT_EQ(ws.EquCount, 6);
    EXPECT_EQ(ws.EquList[6].Name, "S0");
    EXPECT_EQ(ws.EquList[6].Address, "0x25");
    EXPECT_EQ(ws.UserVarBytes, 0);
    EXPECT_FALSE(ws.DataMemoryFull);
}

TEST_F(RamAllocation, WordsTakeTwoBytesHighFirst) {
    declare({"b", "cnt"});  // the BYTE box comes first
    EXPECT_EQ(addressOf("B"), "0x26");
    EXPECT_EQ(addressOf("CNT_H"), "0x27");
    EXPECT_EQ(addressOf("CNT_L"), "0x28");
    declare({"", "cnt", "sb"});
    EXPECT_EQ(addressOf("CNT_H"), "0x26");
    EXPECT_EQ(addressOf("CNT_L"), "0x27");
    EXPECT_EQ(addressOf("SB"), "0x28");
    EXPECT_EQ(ws.UserVarBytes, 3);
    const Strings tail(ws.DefinitionRows.end() - 4, ws.DefinitionRows.end());
    EXPECT_EQ(tail, (Strings{kUserHead, "CNT_H EQU  0x26", "CNT_L EQU  0x27", "SB EQU  0x28"}));
    // The header tail lists a word's two bytes one after the other.
    const Strings h = headerLines();
    EXPECT_EQ(Strings(h.end() - 4, h.end()), (Strings{"CNT_H EQU  0x26", "CNT_L EQU  0x27", "SB EQU  0x28", "Program_Start"}));
}

TEST_F(RamAllocation, UserByteOnBank0sLastAddressMovesToBank1) {
    // Six compiler bytes, then v1 at 0x26 ... v88 at 0x7D; v89 would be 0x7E.
    declare({Bytes(89)});
    EXPECT_EQ(addressOf("V88"), "0x7D");
    EXPECT_EQ(addressOf("V89"), "0xA0");
    EXPECT_EQ(ws.VarTable[88].Bank, 0);
    EXPECT_EQ(ws.VarTable[89].Bank, 1);
    const Strings& v = ws.DefinitionRows;
    EXPECT_EQ(v[v.size() - 2], ";========== BANK 1 ==========");
    EXPECT_EQ(v.back(), "V89 EQU  0xA0");
}

TEST_F(RamAllocation, CompilerByteOnBank1sFirstAddressGetsItsBankRow) {
    listing({"MOVWF  S94"});  // S0..S94 after the five AUX bytes
    ScanRuntimeUsage(ws);
    const Strings& v = ws.DefinitionRows;
    const auto at = std::find(v.begin(), v.end(), "S89 EQU  0xA0");
    ASSERT_NE(at, v.end());
    EXPECT_EQ(*(at - 1), ";==========  BANK 1 ==========");
    EXPECT_EQ(*(at - 2), "S88 EQU  0x7D");
    EXPECT_EQ(ws.CompilerVars[95].Bank, 1);
}

TEST_F(RamAllocation, ByteArrayHeadAt0x30) {
    declare({Bytes(10) + ",t(2)"});  // v1..v10 at 0x26..0x2F
    EXPECT_EQ(addressOf("T"), "0x30");
    EXPECT_EQ(addressOf("T0"), "0x31");
    EXPECT_EQ(setupRows(), (Strings{"MOVLW  0x31", "MOVWF  T"}));
    const Strings h = headerLines();
    EXPECT_EQ(Strings(h.end() - 7, h.end()),
              (Strings{"Program_Start", "    ;Array definition", "    MOVLW  0x31", "    MOVWF  T", "BCF    STATUS, RP0",
                       "BCF    STATUS, RP1", "     ;User Program"}));
    // Header 4, the two set-up rows and the two closing bank rows.
    EXPECT_EQ(ws.HeaderWordCount, 8);
}

TEST_F(RamAllocation, ArraysInThreeBanksSelectEachBank) {
    // filler: 88 bytes at 0x26..0x7D; f2: 79 bytes at 0xA0..0xEE; wa at 0x110.
    declare({"filler(86),f2(77)", "wa(1)"});
    EXPECT_EQ(addressOf("FILLER"), "0x26");
    EXPECT_EQ(addressOf("FILLER86"), "0x7D");
    EXPECT_EQ(addressOf("F2"), "0xA0");
    EXPECT_EQ(addressOf("F277"), "0xEE");
    EXPECT_EQ(addressOf("WA_H"), "0x110");
    EXPECT_EQ(addressOf("WA0_H"), "0x112");
    EXPECT_EQ(setupRows(), (Strings{"MOVLW  0x27", "MOVWF  FILLER",                                   //
                                    "MOVLW  0xA1", "BSF    STATUS, RP0", "BCF    STATUS, RP1", "MOVWF  F2",  //
                                    "MOVLW  0x12", "BCF    STATUS, RP0", "BSF    STATUS, RP1", "MOVWF  WA_H"}));
    const Strings& v = ws.DefinitionRows;
    EXPECT_NE(std::find(v.begin(), v.end(), ";========== BANK 2 =========="), v.end());
    EXPECT_EQ(ws.UserVarBytes, 88 + 79 + 6);
}

TEST_F(RamAllocation, TwoBankDeviceSetUpUsesRp0Only) {
    device("16F84");
    declare({"t(2),u(1)"});
    // Six compiler bytes from 0x0C; T at 0x12, U at 0x16.
    EXPECT_EQ(setupRows(), (Strings{"MOVLW  0x13", "MOVWF  T", "MOVLW  0x17", "MOVWF  U"}));
}

TEST_F(RamAllocation, ArrayNeverStraddlesABank) {
    // filler: 86 bytes at 0x26..0x7B; t(3) needs 5 bytes and 0x7C..0x80 would
    // cross into the special-function registers of bank 1.
    declare({"filler(84),t(3)"});
    EXPECT_EQ(addressOf("T"), "0xA0");
    EXPECT_EQ(addressOf("T3"), "0xA4");
    EXPECT_EQ(setupRows(), (Strings{"MOVLW  0x27", "MOVWF  FILLER", "MOVLW  0xA1", "BSF    STATUS, RP0",
                                    "BCF    STATUS, RP1", "MOVWF  T"}));
    // A REAL keeps its five bytes together too.
    declare({"filler(84)", "", "", "", "x"});
    EXPECT_EQ(addressOf("X"), "0xA0");
    EXPECT_EQ(addressOf("X4"), "0xA4");
}

// Each variable goes into the first bank with room for it: the room a large
// array leaves behind is used by the variables after it.
TEST_F(RamAllocation, EachVariableTakesTheFirstBankWithRoom) {
    // 87, 92, 87 and 22 bytes after the six compiler bytes: bank 0 holds 88,
    // bank 1 79, banks 2 and 3 95 each.
    declare({"a(85),b(90),c(85),d(20),e,w2"});
    EXPECT_FALSE(ws.DataMemoryFull);
    EXPECT_EQ(addressOf("A"), "0x26");
    EXPECT_EQ(addressOf("A85"), "0x7C");
    EXPECT_EQ(addressOf("B"), "0x110");
    EXPECT_EQ(addressOf("C"), "0x190");
    EXPECT_EQ(addressOf("D"), "0xA0");
    EXPECT_EQ(addressOf("D20"), "0xB5");
    EXPECT_EQ(addressOf("E"), "0x7D");   // the byte bank 0 has left
    EXPECT_EQ(addressOf("W2"), "0xB6");  // bank 0 is full now
    std::vector<int> banks;
    for (const char* key : {"A", "B", "C", "D", "E", "W2"})
        for (int i = 1; i <= ws.VarCount; ++i)
            if (ws.VarTable[i].Key == key) banks.push_back(ws.VarTable[i].Bank);
    EXPECT_EQ(banks, (std::vector<int>{0, 2, 3, 1, 0, 1}));
    // Every head gets its bank selected in the set-up block.
    EXPECT_EQ(setupRows(), (Strings{"MOVLW  0x27", "MOVWF  A",                                          //
                                    "MOVLW  0x11", "BCF    STATUS, RP0", "BSF    STATUS, RP1", "MOVWF  B",  //
                                    "MOVLW  0x91", "BSF    STATUS, RP0", "BSF    STATUS, RP1", "MOVWF  C",  //
                                    "MOVLW  0xA1", "BSF    STATUS, RP0", "BCF    STATUS, RP1", "MOVWF  D"}));
    // The view names the bank of each run where it changes.
    Strings bankRows;
    for (const std::string& r : ws.DefinitionRows)
        if (r.starts_with(";========== BANK")) bankRows.push_back(r);
    EXPECT_EQ(bankRows, (Strings{";========== BANK 2 ==========", ";========== BANK 3 ==========",
                                 ";========== BANK 1 ==========", ";========== BANK 0 ==========",
                                 ";========== BANK 1 =========="}));
    EXPECT_EQ(ws.UserVarBytes, 87 + 92 + 87 + 22 + 1 + 1);
}

TEST_F(RamAllocation, TheVariableThatDoesNotFitIsNamed) {
    declare({"a(85),b(90),c(85),d(20),big(60)"});
    EXPECT_TRUE(ws.DataMemoryFull);
    EXPECT_EQ(ws.DataMemoryFullName, "big");
    EXPECT_EQ(addressOf("D"), "0xA0");
    EXPECT_EQ(addressOf("BIG"), "");

    ws.DataMemoryFull = false;
    ws.DataMemoryFullName.clear();
    device("16F84");
    ws.MaxTemp = 62;  // the 68th compiler byte finds no RAM
    SelectRuntimeLibrary(ws);
    AllocateRam(ws);
    EXPECT_TRUE(ws.DataMemoryFull);
    EXPECT_EQ(ws.DataMemoryFullName, "S62");
}

TEST_F(RamAllocation, OnlyAWordsLowByteTakesTheLastBanksLastAddress) {
    // Banks 0 to 2 filled; f3 leaves 0x1EE and 0x1EF of bank 3.
    declare({"f0(86),f1(77),f2(93),f3(92)", "wd"});
    EXPECT_FALSE(ws.DataMemoryFull);
    EXPECT_EQ(addressOf("F393"), "");
    EXPECT_EQ(addressOf("F392"), "0x1ED");
    EXPECT_EQ(addressOf("WD_H"), "0x1EE");
    EXPECT_EQ(addressOf("WD_L"), "0x1EF");
    // A byte never does.
    declare({"f0(86),f1(77),f2(93),f3(92),b2,b3"});
    EXPECT_TRUE(ws.DataMemoryFull);
    EXPECT_EQ(addressOf("B2"), "0x1EE");
    EXPECT_EQ(ws.DataMemoryFullName, "b3");
}

TEST_F(RamAllocation, WordNeverTakesABanksLastAddress) {
    device("16F627");  // bank 0 ends at 0x7F, the interrupt routine's W_TEMP
    // Six compiler bytes at 0x20..0x25, v1..v88 at 0x26..0x7D, then a word.
    declare({Bytes(88), "cnt"});
    EXPECT_EQ(addressOf("V88"), "0x7D");
    EXPECT_EQ(addressOf("CNT_H"), "0xA0");
    EXPECT_EQ(addressOf("CNT_L"), "0xA1");
    EXPECT_EQ(ws.VarTable[89].Bank, 1);
}

TEST_F(RamAllocation, UserVariablesFillTheDeviceThenStop) {
    device("16F84");
    // 0x0C..0x11 compiler bytes, 0x12..0x4E user bytes (61); 0x4F stays free
    // and bank 1 has no room of its own.
    declare({Bytes(61)});
    EXPECT_FALSE(ws.DataMemoryFull);
    EXPECT_EQ(addressOf("V61"), "0x4E");
    EXPECT_EQ(headerLines().back(), "Program_Start");

    declare({Bytes(62)});
    EXPECT_TRUE(ws.DataMemoryFull);
    EXPECT_EQ(addressOf("V62"), "");
    EXPECT_NE(headerLines().back(), "Program_Start");
    EXPECT_EQ(ws.DefinitionRows.back(), "V61 EQU  0x4E");
}

TEST_F(RamAllocation, CompilerBytesNeverLandOnAPlaceholderBank) {
    device("16F84");
    ws.MaxTemp = 61;  // 67 compiler bytes: 0x0C..0x4E
    SelectRuntimeLibrary(ws);
    AllocateRam(ws);
    EXPECT_FALSE(ws.DataMemoryFull);
    ws.MaxTemp = 62;  // the 68th would be 0x50, where the 16F84 has no RAM
    SelectRuntimeLibrary(ws);
    AllocateRam(ws);
    EXPECT_TRUE(ws.DataMemoryFull);

    // The 16F873's bank 3 "address" 257 is TMR0 of bank 2.
    ws.DataMemoryFull = false;
    device("16F873");
    ws.MaxTemp = 300;
    SelectRuntimeLibrary(ws);
    AllocateRam(ws);
    EXPECT_TRUE(ws.DataMemoryFull);
    for (int i = 1; i <= ws.EquCount; ++i) EXPECT_NE(ws.EquList[i].Address, "0x101");
}

TEST_F(RamAllocation, RoutinesAndProceduresInTheView) {
    listing({"CALL   ADD16"});
    ws.UsedProcCount = 1;
    ws.UsedProcSignatures[1] = "Blink (n)";
    ScanRuntimeUsage(ws);
    const Strings& v = ws.DefinitionRows;
    EXPECT_EQ(Strings(v.end() - 4, v.end()), (Strings{";--- Internal routines : ---------------------------", "add16",
                                                      ";--- External routines : ---------------------------",
                                                      "Blink (n)"}));
    const Strings h = headerLines();
    EXPECT_EQ(Strings(h.end() - 2, h.end()), (Strings{"add16.asm", "Program_Start"}));
}

}  // namespace
