; DIVS8 - signed 8-bit division (SBYTE).
;
; Call:    page select of DIVS8, then CALL DIVS8, with the RAM bank of the
;          compiler variables (bank 0) selected. DIVU8 must be present; the
;          memory map always brings it along with this file.
; In:      AUX2_L = dividend, AUX = divisor, both two's complement.
; Out:     AUX = the quotient, rounded toward zero: -7 / 2 gives -3 and
;          7 / -2 gives -3.
;          -128 / -1 would be +128, which has no SBYTE form; like every
;          8-bit quotient it keeps its low byte and gives -128.
;          Division by zero gives 127 for a dividend of 0 or more and -128
;          for a negative dividend, at once; it never hangs.
; Changes: W, AUX1_L, AUX1_H, AUX2_H, ASM_FLAGS and the STATUS flags; no
;          caller relies on a flag. AUX2_L is changed too (see DIVU8).
; Keeps:   the bank bits and FSR. PCLATH ends selecting the page of
;          DIVU8_LOOP, or of DIVS8_CHECK_SIGN after a division by zero.
; Method:  bit 7 of ASM_FLAGS takes the sign of the quotient (the two
;          signs exclusive-ored); DIVU8 divides the magnitudes (the
;          magnitude of -128 is 128, which DIVU8 takes as it is); the
;          quotient is negated when that bit is set.
; Size:    29 words and 4 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 25 words and 2 page selects; the rows after its last
;          RETURN are padding up to that size and never run. Two stack
;          levels (it calls DIVU8).
DIVS8
    MOVF   AUX, F
    PAGESEL (DIVS8_CHECK_SIGN)
    BTFSC  STATUS, Z
    GOTO   DIVS8_CHECK_SIGN
    MOVF   AUX2_L, W
    XORWF  AUX, W
    MOVWF  ASM_FLAGS
    MOVF   AUX2_L, W
    BTFSC  AUX2_L, 7
    SUBLW  0
    MOVWF  AUX1_L
    MOVF   AUX, W
    BTFSC  AUX, 7
    SUBLW  0
    MOVWF  AUX
    PAGESEL (DIVU8)
    CALL   DIVU8
    MOVF   AUX, W
    BTFSC  ASM_FLAGS, 7
    SUBLW  0
    MOVWF  AUX
    RETURN
DIVS8_CHECK_SIGN
    MOVLW  127
    BTFSC  AUX2_L, 7
    MOVLW  128
    MOVWF  AUX
    RETURN
; Padding.
    PAGESEL (DIVS8)
    PAGESEL (DIVS8)
    NOP
    NOP
    NOP
    NOP
