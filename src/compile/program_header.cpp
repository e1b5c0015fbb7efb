/*
 * Builds the top of the generated assembler program row by row: directives, reset vector and, when
 * interrupts are used, the service routine. That routine saves the context, reloads the timer,
 * tests the interrupt sources in a fixed order and restores the context. Rows pass through
 * AddHeaderLine, which keeps the row list and the word count together, so a row's cost must be
 * given where it is added. The caller must have emptied HeaderLines beforehand, since only the
 * word count is reset here.
 */
#include "compile/program_header.h"

#include "board/board_description.h"
#include "compile/runtime_library.h"
#include "core/device_database.h"
#include "core/register_tables.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

// The words of header rows that are not instructions.
constexpr int kNone = 0;
constexpr int kPagesel = 2;

bool BoardHasOwnVector(const Workspace& ws) {
    // A board name that is not found counts as having no vector of its own, so it gets the reset
    // rows at 0x0000.
    const BoardDescription* board = FindBoard(ws.BoardName);
    return board != nullptr && board->ownVector;
}

// The compiler variables the routine saves and restores.
bool IsSaved(const std::string& key) {
    // The handler fills STATUS_TEMP and PCLATH_TEMP itself, and a TEMP_ key is the place a copy
    // goes to, so saving it would ask for a TEMP_TEMP_ name. Saving and restoring both use this
    // test, which keeps their rows in pairs.
    return key != "STATUS_TEMP" && key != "PCLATH_TEMP" && !StartsWith(key, "TEMP_");
}

// The timer's interrupt flag: TMR1 unless the real-time timer runs on TMR0 or
// the device has Timer0 alone.
std::string TimerFlagTest(const Workspace& ws) {
    // BTFSS skips the next instruction when the flag is set, so the row after this one must be the
    // goto that leaves when it is clear.
    return (ws.RealTimeTimer != "0" && ws.TimerCount != 1) ? "btfss  PIR1, TMR1IF" : "btfss  INTCON, T0IF";
}

void WriteTimerReload(Workspace& ws) {
    // The page is selected before the bit test because a skip passes over just one instruction;
    // between test and goto, the pagesel would be skipped instead of the goto. One pagesel serves
    // both gotos, as they share a target.
    AddHeaderLine(ws, "pagesel (SetBank0_lab)", kPagesel);
    AddHeaderLine(ws, TimerFlagTest(ws), 1);
    AddHeaderLine(ws, "goto   SetBank0_lab", 1);
    AddHeaderLine(ws, "btfss  Qorvane_STATUS1, 0", 1);
    AddHeaderLine(ws, "goto   SetBank0_lab", 1);
    if (ws.TimerCount == 1) {
        // The option register lives in bank 1; the routine runs in bank 0
        // here (CLRF STATUS), where its address would be TMR0. The prescaler
        // bits go back first: between the AND and the OR the prescaler runs
        // at 1:2, and only the TMR0 write after them clears what it counted.
        const std::string option = OptionRegisterName(ws.PicType);
        AddHeaderLine(ws, "BSF    STATUS, RP0", 1);
        AddHeaderLine(ws, "MOVLW  B'11111000'", 1);
        // The mask clears the low three bits and keeps the other five, ready for the OR. An option
        // value of 0xD7 becomes 0xD0, and a Qorvane_TIMER3 of 0x04 then makes it 0xD4.
        AddHeaderLine(ws, "ANDWF  " + option + ", F", 1);
        AddHeaderLine(ws, "BCF    STATUS, RP0", 1);
        AddHeaderLine(ws, "MOVF   Qorvane_TIMER3,W", 1);
        // Switching the bank with BSF leaves W alone, so the value read in bank 0 is carried over
        // to the option register in bank 1.
        AddHeaderLine(ws, "BSF    STATUS, RP0", 1);
        AddHeaderLine(ws, "iorwf  " + option + ", F", 1);
        AddHeaderLine(ws, "BCF    STATUS, RP0", 1);
        AddHeaderLine(ws, "MOVF   Qorvane_TIMER1,W", 1);
        AddHeaderLine(ws, "MOVWF  TMR0", 1);
    } else {
        // TMR1 is stopped while its two bytes are written, so it cannot count or carry from low to
        // high in between. It is started again last, after the bits from Qorvane_TIMER3 are in
        // T1CON.
        AddHeaderLine(ws, "BCF    T1CON,TMR1ON", 1);
        AddHeaderLine(ws, "MOVF   Qorvane_TIMER1,W", 1);
        AddHeaderLine(ws, "MOVWF  TMR1L", 1);
        AddHeaderLine(ws, "MOVF   Qorvane_TIMER2,W", 1);
        AddHeaderLine(ws, "MOVWF  TMR1H", 1);
        AddHeaderLine(ws, "MOVF   Qorvane_TIMER3,W", 1);
        AddHeaderLine(ws, "IORWF  T1CON, F", 1);
        AddHeaderLine(ws, "BSF    T1CON,TMR1ON", 1);
    }
    AddHeaderLine(ws, "SetBank0_lab", kNone);
}

void WriteCaptureCompareTrios(Workspace& ws) {
    // These rows are written once for each CCP flag tested, so twice with two modules. They define
    // no label, which is why the repetition does not clash.
    if (ws.IRUsedCapture) {
        AddHeaderLine(ws, "pagesel (capture_interrupt_routine)", kPagesel);
        AddHeaderLine(ws, "btfsc  Qorvane_STATUS1, 3", 1);
        AddHeaderLine(ws, "goto   capture_interrupt_routine", 1);
    }
    if (ws.IRUsedCompare) {
        AddHeaderLine(ws, "pagesel (compare_interrupt_routine)", kPagesel);
        AddHeaderLine(ws, "btfsc  Qorvane_STATUS1, 4", 1);
        AddHeaderLine(ws, "goto   compare_interrupt_routine", 1);
    }
}

void WriteSourceTests(Workspace& ws) {
    if (ws.IRUsedTimer || ws.IRUsedCounter) {
        AddHeaderLine(ws, "pagesel (next_int_check1)", kPagesel);
        AddHeaderLine(ws, TimerFlagTest(ws), 1);
        AddHeaderLine(ws, "goto   next_int_check1", 1);
        if (ws.IRUsedTimer) {
            AddHeaderLine(ws, "pagesel (timer_interrupt_routine)", kPagesel);
            AddHeaderLine(ws, "btfsc  Qorvane_STATUS1, 0", 1);
            AddHeaderLine(ws, "goto   timer_interrupt_routine", 1);
            // Bit 6 leads to the same routine as bit 0, and the pagesel above still covers this
            // goto.
            AddHeaderLine(ws, "btfsc  Qorvane_STATUS1, 6", 1);
            AddHeaderLine(ws, "goto   timer_interrupt_routine", 1);
        }
        if (ws.IRUsedCounter) {
            AddHeaderLine(ws, "pagesel (counter_interrupt_routine)", kPagesel);
            AddHeaderLine(ws, "btfsc  Qorvane_STATUS1, 2", 1);
            AddHeaderLine(ws, "goto   counter_interrupt_routine", 1);
        }
        // Reached when the flag is set but none of the gotos above was taken. The instruction
        // skipped here is a plain bit set, so no page selection is needed.
        AddHeaderLine(ws, "btfsc  Qorvane_STATUS1, 1", 1);
        AddHeaderLine(ws, "bsf    Qorvane_STATUS1, 7", 1);
        AddHeaderLine(ws, "next_int_check1", kNone);
    }
    if (ws.IRUsedCapture || ws.IRUsedCompare) {
        AddHeaderLine(ws, "pagesel (next_int_check2)", kPagesel);
        AddHeaderLine(ws, "BTFSS  PIR1, CCP1IF", 1);
        AddHeaderLine(ws, "goto   next_int_check2", 1);
        WriteCaptureCompareTrios(ws);
        AddHeaderLine(ws, "next_int_check2", kNone);
        if (ws.CCPCount == 2) {
            AddHeaderLine(ws, "pagesel (next_int_check3)", kPagesel);
            AddHeaderLine(ws, "BTFSS  PIR2, CCP2IF", 1);
            AddHeaderLine(ws, "goto   next_int_check3", 1);
            WriteCaptureCompareTrios(ws);
            AddHeaderLine(ws, "next_int_check3", kNone);
        }
    }
    struct Source {
        bool used;
        const char* rows[3];
    };
    // The order is the priority: the first raised flag jumps away and later ones are not tested in
    // that pass. BTFSC skips the goto when the flag is clear. Each source in use counts four
    // words: two for the pagesel, one for the test and one for the goto.
    const Source others[] = {
        {ws.IRUsedPWM, {"pagesel (pwm_interrupt_routine)", "BTFSC   PIR1, TMR2IF", "goto   pwm_interrupt_routine"}},
        {ws.IRUsedADC, {"PAGESEL(adc_interrupt_routine)", "BTFSC   PIR1, ADIF", "GOTO    adc_interrupt_routine"}},
        {ws.IRUsedTX,
         {"PAGESEL(transmit_interrupt_routine)", "btfsc   PIR1, TXIF", "goto    transmit_interrupt_routine"}},
        {ws.IRUsedRX,
         {"PAGESEL(receive_interrupt_routine)", "btfsc   PIR1, RCIF", "goto    receive_interrupt_routine"}},
        {ws.IRUsedPortB,
         {"PAGESEL(portb_interrupt_routine)", "btfsc   INTCON, RBIF", "goto    portb_interrupt_routine"}},
        {ws.IRUsedExt, {"PAGESEL(ext_interrupt_routine)", "btfsc   INTCON, INTF", "goto    ext_interrupt_routine"}},
        {ws.IRUsedComparator,
         {"PAGESEL(comparator_interrupt_routine)", "btfsc   PIR1, CMIF", "goto    comparator_interrupt_routine"}},
    };
    for (const Source& s : others) {
        if (!s.used) continue;
        AddHeaderLine(ws, s.rows[0], kPagesel);
        AddHeaderLine(ws, s.rows[1], 1);
        AddHeaderLine(ws, s.rows[2], 1);
    }
}

// W_TEMP sits inside the device's RAM where no variable is allocated (above
// bank 0's allocation range); where the device row says so, the bank 1 image too.
void WriteWTempDefinition(Workspace& ws) {
    // The handler stores W before it clears STATUS, so the bank is still that of the interrupted
    // code and W_TEMP's address must work from there.
    switch (DeviceOrDefault(ws.PicType).WTemp) {
    case WTempPlace::Top7FAndFF:
        AddHeaderLine(ws, "W_TEMP   EQU 0x7F");
        AddHeaderLine(ws, "W_TEMP1  EQU 0xFF");
        break;
    case WTempPlace::Top4F: AddHeaderLine(ws, "W_TEMP EQU 0x4F"); break;
    case WTempPlace::Top2F: AddHeaderLine(ws, "W_TEMP EQU 0x2F"); break;
    case WTempPlace::Top7F: AddHeaderLine(ws, "W_TEMP  EQU 0x7F"); break;
    }
}

}  // namespace

void AddHeaderLine(Workspace& ws, const std::string& row, int words) {
    // Counted before either early return, so a row dropped because the header is full still adds
    // its words, as a dropped PAGESEL does.
    ws.HeaderWordCount += words;
    // The upper-case search finds the different spellings in use, such as "pagesel (" and
    // "PAGESEL(", also after leading blanks.
    if (ws.CodePages == 1 && UpperCase(row).find("PAGESEL") != std::string::npos) return;
    if (ws.HeaderLineCount >= kMaxHeaderLines) return;
    ws.HeaderLines.push_back(row);
    ++ws.HeaderLineCount;
}

void WriteProgramHeader(Workspace& ws) {
    ws.HeaderWordCount = 0;
    AddHeaderLine(ws, "LIST p= " + ws.PicType);
    AddHeaderLine(ws, "INCLUDE \"p" + ws.PicType + ".inc\"");
    AddHeaderLine(ws, "RADIX DEC");
    if (BoardHasOwnVector(ws)) {
        AddHeaderLine(ws, "ORG  0x0004");
    } else {
        AddHeaderLine(ws, "ORG  0x0000");
        // These rows are added at no cost because the fixed count below covers them: one word for
        // CLRF, two for pagesel and one for GOTO. Giving them costs here would count them twice.
        AddHeaderLine(ws, "    CLRF  STATUS");
        AddHeaderLine(ws, "    pagesel(Program_Start)");
        AddHeaderLine(ws, "    GOTO Program_Start");
    }
    // The reset vector's words, counted the same on every board.
    ws.HeaderWordCount += 4;
    if (ws.IRUsedAny) WriteInterruptHandler(ws);
}

void WriteInterruptHandler(Workspace& ws) {
    // On a board with its own vector, WriteProgramHeader has already written this ORG.
    if (!BoardHasOwnVector(ws)) AddHeaderLine(ws, "ORG 0x0004");

    AddHeaderLine(ws, "; save context (pic registers)");
    // W goes first because the other registers are saved through it. SWAPF reads STATUS without
    // changing its flags, where MOVF would alter Z, and leaves the nibbles exchanged in
    // STATUS_TEMP. STATUS is cleared only once its copy is in W, which selects bank 0 for the
    // stores that follow, and PCLATH is cleared only after it is saved.
    for (const char* row : {"MOVWF   W_TEMP", "SWAPF   STATUS, W", "CLRF    STATUS", "MOVWF   STATUS_TEMP",
                            "MOVF    PCLATH, W", "MOVWF   PCLATH_TEMP", "MOVF    FSR, W", "MOVWF   FSR_TEMP",
                            "CLRF    PCLATH"})
        AddHeaderLine(ws, row, 1);

    if (ws.IRUsedTimer) WriteTimerReload(ws);

    if (ws.RamBanks == 2) {
        AddHeaderLine(ws, "BCF    STATUS, RP0", 1);
    } else {
        AddHeaderLine(ws, "BCF    STATUS, RP1", 1);
        AddHeaderLine(ws, "BCF    STATUS, RP0", 1);
    }

    AddHeaderLine(ws, "; save context (compiler's variables)");
    // Each saved variable costs two words here and two more in the restore loop, so ten of them
    // add 40.
    for (int i = 1; i <= ws.CompilerVarCount; ++i) {
        const std::string& key = ws.CompilerVars[i].Key;
        if (!IsSaved(key)) continue;
        AddHeaderLine(ws, "MOVF   " + key + ", W", 1);
        AddHeaderLine(ws, "MOVWF  TEMP_" + key, 1);
    }

    AddHeaderLine(ws, "; check which interrupt occured");
    WriteSourceTests(ws);

    AddHeaderLine(ws, "; restore context (compiler's variables)");
    // When no source test jumps away, control falls through to this label.
    AddHeaderLine(ws, "restore_context");
    for (int i = 1; i <= ws.CompilerVarCount; ++i) {
        const std::string& key = ws.CompilerVars[i].Key;
        if (!IsSaved(key)) continue;
        AddHeaderLine(ws, "MOVF   TEMP_" + key + ", W", 1);
        AddHeaderLine(ws, "MOVWF  " + key, 1);
    }

    AddHeaderLine(ws, "; restore context (pic registers)");
    // STATUS comes back after FSR and PCLATH, because their MOVF rows change Z. From then on only
    // SWAPF is used, which leaves the flags alone: a saved W of 0x3A becomes 0xA3 in W_TEMP, and
    // the second swap puts 0x3A into W.
    for (const char* row : {"MOVF    FSR_TEMP, W", "MOVWF   FSR", "MOVF    PCLATH_TEMP, W", "MOVWF   PCLATH",
                            "SWAPF   STATUS_TEMP, W", "MOVWF   STATUS", "SWAPF   W_TEMP, F ", "SWAPF   W_TEMP, W",
                            "RETFIE"})
        AddHeaderLine(ws, row, 1);
    AddHeaderLine(ws, "; header end");
    WriteWTempDefinition(ws);
}

}  // namespace trell
