; DIVS16 - signed 16-bit division (SWORD).
;
; Call:    page select of DIVS16, then CALL DIVS16, with the RAM bank of the
;          compiler variables (bank 0) selected. DIVU16 must be present; the
;          memory map always brings it along with this file.
; In:      AUX2_H:AUX2_L = dividend, AUX1_H:AUX1_L = divisor, both two's
;          complement.
; Out:     AUX1_H:AUX1_L = the quotient, rounded toward zero: -7 / 2 gives
;          -3 and 7 / -2 gives -3.
;          -32768 / -1 would be +32768, which has no SWORD form; like every
;          16-bit result it keeps its low 16 bits and gives -32768.
;          Division by zero gives 32767 for a dividend of 0 or more and
;          -32768 for a negative dividend, at once; it never hangs.
; Changes: W, AUX2_H, AUX2_L, ASM_FLAGS, the registers DIVU16 changes and
;          the STATUS flags; no caller relies on a flag.
; Keeps:   AUX, the bank bits and FSR. PCLATH ends selecting the page of
;          DIVU16_LOOP, or of DIVS16_CHECK_SIGN after a division by zero.
; Method:  bit 7 of ASM_FLAGS takes the sign of the quotient (the two
;          signs exclusive-ored); both operands are made positive in place
;          (the magnitude of -32768 is 32768, which DIVU16 takes as it is);
;          DIVU16 divides them and the quotient is negated when that bit is
;          set.
; Size:    42 words and 4 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 39 words; the rows after its last RETURN are padding up to
;          that size and never run. Two stack levels (it calls DIVU16).
DIVS16
    MOVF   AUX1_L, W
    IORWF  AUX1_H, W
    PAGESEL (DIVS16_CHECK_SIGN)
    BTFSC  STATUS, Z
    GOTO   DIVS16_CHECK_SIGN
    MOVF   AUX2_H, W
    XORWF  AUX1_H, W
    MOVWF  ASM_FLAGS
    PAGESEL (DIVS16_CHECK_WORD2)
    BTFSS  AUX2_H, 7
    GOTO   DIVS16_CHECK_WORD2
    COMF   AUX2_L, F
    COMF   AUX2_H, F
    INCF   AUX2_L, F
    BTFSC  STATUS, Z
    INCF   AUX2_H, F
DIVS16_CHECK_WORD2
    PAGESEL (DIVS16_FIX_SIGN)
    BTFSS  AUX1_H, 7
    GOTO   DIVS16_FIX_SIGN
    COMF   AUX1_L, F
    COMF   AUX1_H, F
    INCF   AUX1_L, F
    BTFSC  STATUS, Z
    INCF   AUX1_H, F
DIVS16_FIX_SIGN
    PAGESEL (DIVU16)
    CALL   DIVU16
    BTFSS  ASM_FLAGS, 7
    RETURN
    COMF   AUX1_L, F
    COMF   AUX1_H, F
    INCF   AUX1_L, F
    BTFSC  STATUS, Z
    INCF   AUX1_H, F
    RETURN
DIVS16_CHECK_SIGN
    MOVLW  255
    MOVWF  AUX1_L
    MOVLW  127
    MOVWF  AUX1_H
    BTFSS  AUX2_H, 7
    RETURN
    INCF   AUX1_L, F
    INCF   AUX1_H, F
    RETURN
; Padding.
    NOP
    NOP
    NOP
