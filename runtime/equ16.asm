; EQU16 - 16-bit equality test (WORD and SWORD alike).
;
; Call:    page select of EQU16, then CALL EQU16, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX2_H:AUX2_L = left operand, AUX1_H:AUX1_L = right operand.
; Out:     AUX = 1 when left = right, else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   both operands, the bank bits, FSR and PCLATH.
; Method:  the exclusive-or of the two low bytes waits in AUX; it is
;          or-ed with that of the high bytes, which is zero only when both
;          pairs are equal.
; Size:    12 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 11 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
EQU16
    MOVF   AUX2_L, W
    XORWF  AUX1_L, W
    MOVWF  AUX
    MOVF   AUX2_H, W
    XORWF  AUX1_H, W
    IORWF  AUX, W
    MOVLW  1
    BTFSS  STATUS, Z
    MOVLW  0
    MOVWF  AUX
    RETURN
; Padding.
    PAGESEL (EQU16)
    NOP
