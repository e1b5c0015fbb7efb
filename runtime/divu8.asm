; DIVU8 - unsigned 8-bit division (BYTE).
;
; Call:    page select of DIVU8, then CALL DIVU8, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX1_L = dividend, AUX = divisor.
; Out:     AUX = the quotient, rounded down (200 / 7 gives 28).
;          Division by zero gives 255 and takes the usual time; the routine
;          always runs exactly 8 rounds, so it never hangs.
;          AUX1_H = the remainder (not part of the contract).
; Changes: W, AUX1_L, AUX1_H, AUX2_H, AUX2_L and the STATUS flags; no
;          caller relies on a flag.
; Keeps:   the bank bits and FSR. PCLATH ends selecting the page of
;          DIVU8_LOOP, the page it had on entry unless the routine
;          straddles a page boundary.
; Method:  restoring division, one quotient bit per round, shifted into
;          AUX1_L as the dividend bits leave it. The remainder can grow to
;          9 bits for a divisor above 128; bit 0 of AUX2_L holds its top
;          bit, and then the divisor always fits.
; Size:    31 words and 2 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 17 words and 1 page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
DIVU8
    CLRF   AUX1_H
    MOVLW  8
    MOVWF  AUX2_H
DIVU8_LOOP
    RLF    AUX1_L, F
    RLF    AUX1_H, F
    RLF    AUX2_L, F
    MOVF   AUX, W
    SUBWF  AUX1_H, W
    BTFSC  AUX2_L, 0
    BSF    STATUS, C
    BTFSC  STATUS, C
    MOVWF  AUX1_H
    PAGESEL (DIVU8_LOOP)
    DECFSZ AUX2_H, F
    GOTO   DIVU8_LOOP
    RLF    AUX1_L, W
    MOVWF  AUX
    RETURN
; Padding.
    PAGESEL (DIVU8)
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
