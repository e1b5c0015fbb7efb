; SUB16 - 16-bit subtraction (the same rows serve WORD and SWORD).
;
; Call:    page select of SUB16, then CALL SUB16, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX2_H:AUX2_L = left operand, AUX1_H:AUX1_L = right operand.
; Out:     AUX1_H:AUX1_L = left - right, modulo 65536 (a borrow out of the
;          top bit is dropped, so 0 - 1 gives 65535, that is -1).
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   AUX2_H:AUX2_L, AUX, the bank bits, FSR and PCLATH.
; Size:    12 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 9 words; the rows after its RETURN are padding up to that
;          size and never run. One stack level.
SUB16
    MOVF   AUX1_L, W
    SUBWF  AUX2_L, W
    MOVWF  AUX1_L
    MOVF   AUX1_H, W
    BTFSS  STATUS, C
    INCF   AUX1_H, W
    SUBWF  AUX2_H, W
    MOVWF  AUX1_H
    RETURN
; Padding.
    PAGESEL (SUB16)
    NOP
    NOP
    NOP
