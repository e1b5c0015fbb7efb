; GREU16 - unsigned 16-bit comparison, greater than (WORD).
;
; Call:    page select of GREU16, then CALL GREU16, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX2_H:AUX2_L = left operand, AUX1_H:AUX1_L = right operand.
; Out:     AUX = 1 when left > right (unsigned), else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   both operands, the bank bits, FSR and PCLATH.
; Method:  left + (65535 - right) carries out of 16 bits exactly when
;          left > right; the carry becomes the result. AUX holds the
;          complemented high byte of the right operand while the carry of
;          the low bytes is added to it; when that makes it wrap to zero
;          the sum carries in any case, and the add is skipped.
; Size:    22 words and 3 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 11 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
GREU16
    COMF   AUX1_H, W
    MOVWF  AUX
    COMF   AUX1_L, W
    ADDWF  AUX2_L, W
    MOVF   AUX2_H, W
    BTFSC  STATUS, C
    INCFSZ AUX, F
    ADDWF  AUX, F
    CLRF   AUX
    RLF    AUX, F
    RETURN
; Padding.
    PAGESEL (GREU16)
    PAGESEL (GREU16)
    PAGESEL (GREU16)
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
