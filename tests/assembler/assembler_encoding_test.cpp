// Instruction encoding: words and error entries for single rows, worked by hand
// from the published 14-bit instruction set.
#include <gtest/gtest.h>

#include <cctype>

#include "assembler_test_support.h"
#include "assembler/assembler_encoder.h"
#include "assembler/assembly_work.h"

using namespace trell;
using namespace trell::testing;

namespace {

// One row with its expected outcome. A case fills either word or error; word decides which of the
// two is checked, so a refused row must leave it empty.
struct Case {
    const char* row;       // one indented source row
    const char* word;      // the expected word, or "" when the row is refused
    const char* error;     // the expected error entry, or ""
};

// Needs no set-up of its own: the test assembles a fresh program for each case.
class Encoding : public ::testing::TestWithParam<Case> {};

// Puts the case's row behind three fixed ones. The two EQU rows give no word and TARGET NOP gives
// the first, so the row under test is word 1, at address 1.
TEST_P(Encoding, OneRow) {
    const Case& c = GetParam();
    // COUNT and LOOP are register names for the cases, LOOP being the highest 7-bit address.
    // TARGET is address 0, so GOTO TARGET is a bare 2800.
    const AssemblyResult r = AssembleRows({"COUNT EQU 0x20", "LOOP EQU 0x7F", "TARGET NOP", c.row});
    if (*c.word) {
        EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors[0]);
        // Must stop the test on failure, since the next line reads the second word.
        ASSERT_EQ(r.words.size(), 2u);
        EXPECT_EQ(r.words[1].Text, c.word);
    } else {
        // Compares the whole list, so a second message for the same row would fail too.
        EXPECT_EQ(r.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(r.words.size(), 1u);  // a refused row leaves no word
    }
}

// A register word holds the address in its low 7 bits: MOVWF is 0080, so COUNT at 0x20 gives 00A0,
// and TRISA, 0x85, folds to 05 and gives 0085. Bit 7 is the destination, set for F and when none
// is written: DECFSZ COUNT,W is 0B20, INCF COUNT is 0AA0. A bit number starts at bit 7: BSF
// STATUS,RP0 is 1400 + 5 * 80 + 3 = 1683 in hex. Registers must be given by name, so bare numbers
// are refused there, and error entries show the row as normalised: "movlw 5, 0x55" becomes "MOVLW
// 5,0X55".
INSTANTIATE_TEST_SUITE_P(
    Rows, Encoding,
    ::testing::Values(
        // no operand
        Case{"     NOP", "0000", ""}, Case{"     CLRW", "0100", ""}, Case{"     CLRWDT", "0064", ""},
        Case{"     RETFIE", "0009", ""}, Case{"     RETURN", "0008", ""}, Case{"     SLEEP", "0063", ""},
        // register
        Case{"     CLRF   STATUS", "0183", ""}, Case{"     MOVWF  COUNT", "00A0", ""},
        Case{"     movwf  count", "00A0", ""},  // the joiner and normalisation upper-case it
        Case{"     MOVWF  TRISA", "0085", ""},  // 0x85 folded to its bank offset
        Case{"     MOVWF  EECON1", "008C", ""},
        Case{"     MOVWF 0X20", "", "MOVWF 0X20 >> Illegal first operand."},
        Case{"     CLRF 5", "", "CLRF 5 >> Illegal first operand."},
        Case{"     MOVWF", "", "MOVWF >> Illegal instruction."},
        // literal
        Case{"     MOVLW 0X0A", "300A", ""}, Case{"     MOVLW 10", "300A", ""},
        Case{"     MOVLW B'00001010'", "300A", ""}, Case{"     MOVLW STATUS", "3003", ""},
        Case{"     MOVLW 255", "30FF", ""}, Case{"     RETLW 65", "3441", ""}, Case{"     ADDLW 1", "3E01", ""},
        Case{"     ANDLW 0X0F", "390F", ""}, Case{"     IORLW B'10000000'", "3880", ""},
        Case{"     SUBLW 0", "3C00", ""}, Case{"     XORLW 0XFF", "3AFF", ""},
        Case{"     MOVLW 256", "", "MOVLW 256 >> Illegal first operand."},
        Case{"     MOVLW -1", "", "MOVLW -1 >> Illegal first operand."},
        Case{"     MOVLW 0XFFFF", "", "MOVLW 0XFFFF >> Illegal first operand."},
        Case{"     MOVLW 0X1G", "", "MOVLW 0X1G >> Illegal first operand."},
        Case{"     MOVLW B'102'", "", "MOVLW B'102' >> Illegal first operand."},
        Case{"     MOVLW NOSUCH", "", "MOVLW NOSUCH >> Illegal first operand."},
        // a literal is one of its forms, whole: nothing before or after it
        Case{"     movlw 5, 0x55", "", "MOVLW 5,0X55 >> Illegal first operand."},
        Case{"     movlw junk0x10", "", "MOVLW JUNK0X10 >> Illegal first operand."},
        Case{"     MOVLW 5 7", "", "MOVLW 5 7 >> Illegal first operand."},
        Case{"     MOVLW 0X1 0", "", "MOVLW 0X1 0 >> Illegal first operand."},
        Case{"     MOVLW B'1010'1", "", "MOVLW B'1010'1 >> Illegal first operand."},
        Case{"     MOVLW XB'1010'", "", "MOVLW XB'1010' >> Illegal first operand."},
        Case{"     MOVLW B'1010", "", "MOVLW B'1010 >> Illegal first operand."},
        Case{"     MOVLW STATUS 1", "", "MOVLW STATUS 1 >> Illegal first operand."},
        // jump
        Case{"     GOTO TARGET", "2800", ""}, Case{"     CALL TARGET", "2000", ""},
        Case{"     CALL BOOT_CODE", "2700", ""},
        Case{"     GOTO NOWHERE", "", "GOTO NOWHERE >> Illegal first operand."},
        // register and destination
        Case{"     INCF COUNT", "0AA0", ""}, Case{"     DECFSZ COUNT,W", "0B20", ""},
        Case{"     DECFSZ COUNT,0", "0B20", ""}, Case{"     ADDWF COUNT,F", "07A0", ""},
        Case{"     ADDWF COUNT,1", "07A0", ""}, Case{"     MOVF   COUNT , W", "0820", ""},
        Case{"     SWAPF STATUS,W", "0E03", ""}, Case{"     COMF LOOP,F", "09FF", ""},
        Case{"     ADDWF COUNT,X", "", "ADDWF COUNT,X >> Illegal second operand."},
        Case{"     ADDWF 0X20,F", "", "ADDWF 0X20,F >> Illegal first operand."},
        Case{"     ADDWF ,F", "", "ADDWF ,F >> Illegal instruction."},
        // register and bit
        Case{"     BSF STATUS,RP0", "1683", ""}, Case{"     BCF STATUS, 5", "1283", ""},
        Case{"     BTFSC STATUS,Z", "1903", ""}, Case{"     BTFSS INTCON,GIE", "1F8B", ""},
        Case{"     BSF PORTB,0X07", "1786", ""}, Case{"     BSF PORTB,B'11'", "1586", ""},
        Case{"     BCF STATUS,8", "", "BCF STATUS,8 >> Illegal second operand."},
        Case{"     BCF STATUS,FOO", "", "BCF STATUS,FOO >> Illegal second operand."},
        Case{"     BCF STATUS,X0X01", "", "BCF STATUS,X0X01 >> Illegal second operand."},
        Case{"     BCF STATUS,1 2", "", "BCF STATUS,1 2 >> Illegal second operand."},
        Case{"     MOVWF COUNT 1", "", "MOVWF COUNT 1 >> Illegal first operand."},
        Case{"     BCF 3,0", "", "BCF 3,0 >> Illegal first operand."},
        Case{"     BCF STATUS", "", "BCF STATUS >> Illegal instruction."},
        Case{"     BCF ,1", "", "BCF ,1 >> Illegal instruction."},
        // unknown mnemonic, ORG
        Case{"     MOVE COUNT", "", "MOVE COUNT >> Illegal instruction."},
        Case{"     HALT", "", "HALT >> Illegal instruction."},
        Case{"     ORG 0X2000", "", "ORG 0X2000 >> Incorrect ORG address."},
        Case{"     ORG 0X00004", "", "ORG 0X00004 >> Incorrect ORG address."},
        Case{"     ORG 0XZZ", "", "ORG 0XZZ >> Incorrect ORG address."}),
    // Named after the row, so a failure says which row: "12_BSF_PORTB_0X07".
    [](const ::testing::TestParamInfo<Case>& info) {
        // The index keeps names unique, which GoogleTest requires, even if two rows differ just in
        // punctuation. It also means the name is not empty when back() is called below.
        std::string name = std::to_string(info.index);
        for (const char* c = info.param.row; *c; ++c) {
            // isalnum is undefined for negative values, which a plain char may hold, hence the
            // cast.
            const bool word = std::isalnum(static_cast<unsigned char>(*c)) != 0;
            // GoogleTest takes letters, digits and underscores in these names, so a run of other
            // characters becomes one underscore: "MOVF   COUNT , W" ends as "_MOVF_COUNT_W". A
            // closing quote, as in B'102', leaves an underscore at the end, which is dropped
            // afterwards.
            if (word) name += *c;
            else if (name.back() != '_') name += '_';
        }
        while (name.back() == '_') name.pop_back();
        return name;
    });

// Checks the conversions between values, bit strings and hex digits by themselves, without
// assembling a row.
TEST(EncodingParts, NumberHelpers) {
    const AssemblyInput in;
    AssemblyWork w(in);
    EXPECT_EQ(ValueToBits(0), "0");
    // Bits come without leading zeros, but zero still gives one digit rather than an empty string.
    EXPECT_EQ(ValueToBits(10), "1010");
    EXPECT_EQ(BitsToValue("1010"), 10);
    // -1 marks a string that is not binary; it cannot be mistaken for a value, as bit strings
    // carry no sign.
    EXPECT_EQ(BitsToValue("10?0"), -1);
    EXPECT_EQ(NibbleToHex(w, "1111"), "F");
    // A bad nibble gives "?" in place of a digit and also leaves an entry in the work's error
    // list.
    EXPECT_EQ(NibbleToHex(w, "0-11"), "?");
    // Exactly one entry: the valid "1111" before it added none.
    EXPECT_EQ(w.out.errors, std::vector<std::string>{"0-11 >> Number must be in the range 0-15."});
}

}  // namespace
