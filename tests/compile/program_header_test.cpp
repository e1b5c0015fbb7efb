// The program header, the reset and interrupt vectors, the interrupt service
// routine and its word count.
#include "board/board_description.h"
#include "memory_map_fixture.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

// Checks the generated header for different devices, boards and interrupt sources. A test picks a
// device or board, sets the IRUsed flags for the sources it wants, and calls header(), which scans
// an empty listing and returns the rows before the RAM map. The flags are set after device() and
// stay in force over repeated header() calls. Expected rows are put together from shared pieces
// for the reset vector, the register save and the register restore, and the word count is checked
// separately.
struct ProgramHeader : MemoryMap {
    // The header rows: HeaderLines up to the first EQU row of the RAM map.
    Strings header() {
        // With an empty listing, the interrupt sources come from the flags the test set and not
        // from program rows.
        listing({});
        ScanRuntimeUsage(ws);
        Strings h;
        for (const std::string& row : headerLines()) {
            // The two blanks after EQU matter: RAM map rows have them, while the W_TEMP rows have
            // one, as in "W_TEMP  EQU 0x7F", and so stay in the header. Without variables the scan
            // ends at Program_Start.
            if (row.find(" EQU  0x") != std::string::npos || row == "Program_Start") break;
            h.push_back(row);
        }
        return h;
    }
    static bool Has(const Strings& rows, const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

// Counts as 4 words: one for CLRF, two for pagesel and one for GOTO.
const Strings kReset = {"LIST p= 16F877", "INCLUDE \"p16F877.inc\"", "RADIX DEC", "ORG  0x0000", "    CLRF  STATUS",
                        "    pagesel(Program_Start)", "    GOTO Program_Start"};
// Nine instructions after the comment row. W goes first, since the following reads destroy it, and
// it is stored before the bank is known; CLRF STATUS then selects bank 0 for the other
// temporaries. PCLATH is cleared last, after its copy is taken.
const Strings kSavePic = {"; save context (pic registers)", "MOVWF   W_TEMP", "SWAPF   STATUS, W", "CLRF    STATUS",
                          "MOVWF   STATUS_TEMP", "MOVF    PCLATH, W", "MOVWF   PCLATH_TEMP", "MOVF    FSR, W",
                          "MOVWF   FSR_TEMP", "CLRF    PCLATH"};
// Nine instructions between the comment rows. STATUS comes back after FSR and PCLATH because MOVF
// changes Z, and the two SWAPFs reload W without changing any flag.
const Strings kRestorePic = {"; restore context (pic registers)", "MOVF    FSR_TEMP, W", "MOVWF   FSR",
                             "MOVF    PCLATH_TEMP, W", "MOVWF   PCLATH", "SWAPF   STATUS_TEMP, W", "MOVWF   STATUS",
                             "SWAPF   W_TEMP, F ", "SWAPF   W_TEMP, W", "RETFIE", "; header end"};

// Takes the left list by value, so the shared constants can be joined without being changed.
Strings operator+(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ProgramHeader, NoBoardNoInterrupts) {
    EXPECT_EQ(header(), kReset);
    EXPECT_EQ(ws.HeaderWordCount, 4);
    EXPECT_EQ(ws.ProgramStart, 4);

    // The 16F84 header has no pagesel row, yet the count stays at 4 because the two words of the
    // dropped row are still counted.
    device("16F84");
    EXPECT_EQ(header(), (Strings{"LIST p= 16F84", "INCLUDE \"p16F84.inc\"", "RADIX DEC", "ORG  0x0000",
                                 "    CLRF  STATUS", "    GOTO Program_Start"}));
    EXPECT_EQ(ws.HeaderWordCount, 4);
}

TEST_F(ProgramHeader, BoardsWithTheirOwnVector) {
    ws.BoardName = "Kestrune";
    EXPECT_EQ(header(), (Strings{"LIST p= 16F877", "INCLUDE \"p16F877.inc\"", "RADIX DEC", "ORG  0x0004"}));
    EXPECT_EQ(ws.HeaderWordCount, 4);
    ws.BoardName = "Dovrin-1";
    // The flags stay set for the second board below, which is why its reset rows are followed by
    // an interrupt vector.
    ws.IRUsedAny = ws.IRUsedExt = true;
    const Strings h = header();
    EXPECT_EQ(h[3], "ORG  0x0004");
    EXPECT_EQ(h[4], "; save context (pic registers)");
    ws.BoardName = "Ombrel";
    const Strings ombrel = header();
    EXPECT_EQ(Strings(ombrel.begin(), ombrel.begin() + 8), kReset + Strings{"ORG 0x0004"});
}

// A board whose boot loader keeps the reset vector starts the program at the
// interrupt vector; any other board, like none, jumps to the program.
TEST_F(ProgramHeader, EveryBoardRowChoosesItsVector) {
    for (const BoardDescription& b : Boards()) {
        SCOPED_TRACE(b.name);
        ws.BoardName = b.name;
        const Strings h = header();
        if (b.ownVector)
            EXPECT_EQ(Strings(h.begin() + 3, h.end()), Strings{"ORG  0x0004"});
        else
            EXPECT_EQ(h, kReset);
        // Holds for both kinds of board: with its own vector the header contains no instruction,
        // and 4 matches the words below address 0x0004.
        EXPECT_EQ(ws.HeaderWordCount, 4);
    }
}

TEST_F(ProgramHeader, ExternalInterruptOn16F877) {
    ws.IRUsedAny = ws.IRUsedExt = true;
    // Saved compiler bytes: FSR_TEMP, the AUX bytes and S0 (not STATUS_TEMP,
    // PCLATH_TEMP or the TEMP_ copies).
    const Strings saved = {"FSR_TEMP", "AUX1_H", "AUX1_L", "AUX2_H", "AUX2_L", "AUX", "S0"};
    Strings save = {"; save context (compiler's variables)"}, restore = {"; restore context (compiler's variables)", "restore_context"};
    // Each byte costs two instructions to save and two to restore. Both loops run in the same
    // order, which works because each byte has its own TEMP_ copy.
    for (const std::string& k : saved) {
        save.push_back("MOVF   " + k + ", W");
        save.push_back("MOVWF  TEMP_" + k);
        restore.push_back("MOVF   TEMP_" + k + ", W");
        restore.push_back("MOVWF  " + k);
    }
    const Strings expected = kReset + Strings{"ORG 0x0004"} + kSavePic +
                             Strings{"BCF    STATUS, RP1", "BCF    STATUS, RP0"} + save +
                             Strings{"; check which interrupt occured", "PAGESEL(ext_interrupt_routine)",
                                     "btfsc   INTCON, INTF", "goto    ext_interrupt_routine"} +
                             restore + kRestorePic + Strings{"W_TEMP  EQU 0x7F"};
    EXPECT_EQ(header(), expected);
    // 4 + save 9 + bank 2 + 7 saved x 2 + Ext 4 + 7 restored x 2 + restore 9
    EXPECT_EQ(ws.HeaderWordCount, 56);
    EXPECT_EQ(headerLines().back(), "Program_Start");
    // The 16F877's RAM starts at 0x20. STATUS_TEMP, PCLATH_TEMP, the seven saved bytes and their
    // seven copies make 16 bytes, so the last copy lands on 0x2F.
    EXPECT_EQ(addressOf("TEMP_S0"), "0x2F");
}

TEST_F(ProgramHeader, TimerOnATimer0OnlyDevice) {
    device("16F84");
    ws.IRUsedAny = ws.IRUsedTimer = true;
    const Strings h = header();
    const auto from = std::find(h.begin(), h.end(), "btfss  INTCON, T0IF");
    ASSERT_NE(from, h.end());
    // The reload runs only if T0IF and bit 0 of Qorvane_STATUS1 are both set; otherwise a goto
    // leads to SetBank0_lab. RP0 is switched around each access to OPTION_REG, which lies in bank
    // 1, and W carries the value across. The mask clears the low three bits before the new ones
    // are ORed in.
    EXPECT_EQ(Strings(from, from + 16),
              (Strings{"btfss  INTCON, T0IF", "goto   SetBank0_lab", "btfss  Qorvane_STATUS1, 0", "goto   SetBank0_lab",
                       "BSF    STATUS, RP0", "MOVLW  B'11111000'", "ANDWF  OPTION_REG, F", "BCF    STATUS, RP0",
                       "MOVF   Qorvane_TIMER3,W", "BSF    STATUS, RP0", "iorwf  OPTION_REG, F", "BCF    STATUS, RP0",
                       "MOVF   Qorvane_TIMER1,W", "MOVWF  TMR0", "SetBank0_lab", "BCF    STATUS, RP0"}));
    // Compares in upper case because the generator writes both PAGESEL and pagesel. This device
    // has a single program page, so neither may appear.
    for (const std::string& row : h) EXPECT_EQ(UpperCase(row).find("PAGESEL"), std::string::npos) << row;
    EXPECT_TRUE(Has(h, "btfsc  Qorvane_STATUS1, 6"));
    EXPECT_TRUE(Has(h, "next_int_check1"));
    EXPECT_EQ(h.back(), "W_TEMP EQU 0x4F");
    // Saved: FSR_TEMP, AUX1_H..AUX, Qorvane_STATUS1, the three reload bytes,
    // S0: 11 bytes. 4 + 9 + reload (6 + 10) + bank 1 + 22 + timer group
    // (6 + 6) + 22 + 9, the dropped PAGESEL rows counted.
    EXPECT_EQ(ws.HeaderWordCount, 95);

    device("16F83");
    ws.IRUsedAny = ws.IRUsedTimer = true;
    const Strings h83 = header();
    EXPECT_TRUE(Has(h83, "ANDWF  OPTION, F"));
    EXPECT_TRUE(Has(h83, "iorwf  OPTION, F"));
    EXPECT_EQ(h83.back(), "W_TEMP EQU 0x2F");
}

TEST_F(ProgramHeader, TimerFlagTestFollowsTheRealTimeTimer) {
    ws.IRUsedAny = ws.IRUsedTimer = true;
    ws.RealTimeTimer = "0";
    Strings h = header();
    EXPECT_TRUE(Has(h, "btfss  INTCON, T0IF"));
    EXPECT_FALSE(Has(h, "btfss  PIR1, TMR1IF"));
    EXPECT_TRUE(Has(h, "MOVWF  TMR1L"));
    EXPECT_TRUE(Has(h, "IORWF  T1CON, F"));
    ws.RealTimeTimer = "";
    h = header();
    EXPECT_TRUE(Has(h, "btfss  PIR1, TMR1IF"));
    // One page select serves both flag tests, as their gotos share a target. That gives the 6 in
    // the sum: two words for pagesel and four for the two tests with their gotos.
    EXPECT_EQ(std::count(h.begin(), h.end(), "pagesel (SetBank0_lab)"), 1);
    // 4 + 9 + reload (6 + 8) + bank 2 + saved 11 x 2 x 2 + timer group (6 + 6) + 9
    EXPECT_EQ(ws.HeaderWordCount, 4 + 9 + 14 + 2 + 44 + 12 + 9);
}

TEST_F(ProgramHeader, CaptureAndCompareGroups) {
    ws.IRUsedAny = ws.IRUsedCapture = ws.IRUsedCompare = true;
    const Strings trios = {"pagesel (capture_interrupt_routine)", "btfsc  Qorvane_STATUS1, 3",
                           "goto   capture_interrupt_routine",   "pagesel (compare_interrupt_routine)",
                           "btfsc  Qorvane_STATUS1, 4",           "goto   compare_interrupt_routine"};
    // Both flags lead through the same capture and compare tests. A clear CCP1IF jumps to
    // next_int_check2, where CCP2IF is tested, and a clear CCP2IF jumps to next_int_check3.
    const Strings groups = Strings{"pagesel (next_int_check2)", "BTFSS  PIR1, CCP1IF", "goto   next_int_check2"} + trios +
                           Strings{"next_int_check2", "pagesel (next_int_check3)", "BTFSS  PIR2, CCP2IF",
                                   "goto   next_int_check3"} +
                           trios + Strings{"next_int_check3"};
    Strings h = header();
    auto at = std::find(h.begin(), h.end(), "; check which interrupt occured");
    ASSERT_NE(at, h.end());
    EXPECT_EQ(Strings(at + 1, at + 1 + static_cast<long>(groups.size())), groups);

    // The 16F872 has only one CCP module, so the second group and its closing label must be
    // absent.
    device("16F872");
    ws.IRUsedAny = ws.IRUsedCapture = ws.IRUsedCompare = true;
    h = header();
    EXPECT_TRUE(Has(h, "next_int_check2"));
    EXPECT_FALSE(Has(h, "next_int_check3"));
}

TEST_F(ProgramHeader, OtherSourcesInTheirOrder) {
    ws.IRUsedAny = ws.IRUsedComparator = ws.IRUsedPWM = ws.IRUsedRX = ws.IRUsedADC = ws.IRUsedTX =
        ws.IRUsedPortB = ws.IRUsedExt = true;
    const Strings h = header();
    Strings targets;
    // Collects jump targets in the order they are written, in either case of GOTO. The first is
    // the jump at the reset vector; the rest show the order in which the sources are tested,
    // whatever order the flags were set in.
    for (const std::string& row : h)
        if (StartsWith(UpperCase(Trim(row)), "GOTO ")) targets.push_back(Trim(Trim(row).substr(4)));
    EXPECT_EQ(targets, (Strings{"Program_Start", "pwm_interrupt_routine", "adc_interrupt_routine",
                                "transmit_interrupt_routine", "receive_interrupt_routine", "portb_interrupt_routine",
                                "ext_interrupt_routine", "comparator_interrupt_routine"}));
    EXPECT_TRUE(Has(h, "BTFSC   PIR1, TMR2IF"));
    EXPECT_TRUE(Has(h, "PAGESEL(adc_interrupt_routine)"));
}

TEST_F(ProgramHeader, TempCopiesAreNotSaved) {
    ws.IRUsedAny = ws.IRUsedExt = true;
    const Strings h = header();
    // The restore part reads TEMP_S0 anyway, so that row alone proves nothing; only together with
    // a store to TEMP_TEMP_S0 would it mean that a copy is being copied.
    EXPECT_FALSE(Has(h, "MOVF   TEMP_S0, W") && Has(h, "MOVWF  TEMP_TEMP_S0"));
    EXPECT_FALSE(Has(h, "MOVF   STATUS_TEMP, W"));
    EXPECT_FALSE(Has(h, "MOVF   PCLATH_TEMP, W"));
    EXPECT_TRUE(Has(h, "MOVF   FSR_TEMP, W"));
}

// W_TEMP sits inside RAM on every device and no variable is ever placed on it.
TEST_F(ProgramHeader, WTempOnEveryDevice) {
    // Devices with two rows reserve a byte in each bank: W is stored before the bank is known, so
    // with bank 1 selected the write to 0x7F lands on 0xFF.
    const std::pair<const char*, Strings> kRows[] = {
        {"16F627", {"W_TEMP  EQU 0x7F"}}, {"16F628", {"W_TEMP  EQU 0x7F"}},
        {"16F73", {"W_TEMP   EQU 0x7F", "W_TEMP1  EQU 0xFF"}}, {"16F74", {"W_TEMP   EQU 0x7F", "W_TEMP1  EQU 0xFF"}},
        {"16F76", {"W_TEMP  EQU 0x7F"}}, {"16F77", {"W_TEMP  EQU 0x7F"}},
        {"16F870", {"W_TEMP  EQU 0x7F"}}, {"16F871", {"W_TEMP  EQU 0x7F"}}, {"16F872", {"W_TEMP  EQU 0x7F"}},
        {"16F873", {"W_TEMP   EQU 0x7F", "W_TEMP1  EQU 0xFF"}}, {"16F874", {"W_TEMP   EQU 0x7F", "W_TEMP1  EQU 0xFF"}},
        {"16F876", {"W_TEMP  EQU 0x7F"}}, {"16F877", {"W_TEMP  EQU 0x7F"}},
        {"16C84", {"W_TEMP EQU 0x2F"}}, {"16F83", {"W_TEMP EQU 0x2F"}},
        {"16F84", {"W_TEMP EQU 0x4F"}}, {"16F84A", {"W_TEMP EQU 0x4F"}},
    };
    for (const auto& [name, rows] : kRows) {
        SCOPED_TRACE(name);
        device(name);
        // The W_TEMP rows are part of the interrupt routine's header, so a source must be in use
        // for them to appear.
        ws.IRUsedAny = ws.IRUsedExt = true;
        const Strings h = header();
        EXPECT_EQ(Strings(h.end() - static_cast<long>(rows.size()), h.end()), rows);
        // Fill the RAM with words, then bytes, and look for the W_TEMP bytes.
        std::string words, bytes;
        for (int i = 1; i <= 200; ++i) words += (i > 1 ? ",w" : "w") + std::to_string(i);
        for (int i = 1; i <= 400; ++i) bytes += (i > 1 ? ",b" : "b") + std::to_string(i);
        // Three fillings reach the top of RAM differently: words alone, words shifted by one
        // leading byte, and single bytes. A word's second byte could otherwise slip onto W_TEMP in
        // just one alignment.
        for (const VariablesForm& f : {VariablesForm{"", words}, VariablesForm{"x", words}, VariablesForm{bytes}}) {
            declare(f);
            // Shows that the declarations really ran out of room, without which the address checks
            // below would prove little. The flag is then cleared so that the next filling has to
            // raise it again.
            EXPECT_TRUE(ws.DataMemoryFull);
            ws.DataMemoryFull = false;
            for (int i = 1; i <= ws.EquCount; ++i) {
                EXPECT_NE(ws.EquList[i].Address, "0x7F");
                EXPECT_NE(ws.EquList[i].Address, "0xFF");
                if (ws.RamBanks == 2) {
                    // Takes the address from the end of the expected row, for example "0x4F" from
                    // "W_TEMP EQU 0x4F", since the smaller devices keep W_TEMP below 0x7F.
                    EXPECT_NE(ws.EquList[i].Address, rows[0].substr(rows[0].size() - 4));
                }
            }
        }
    }
}

}  // namespace
