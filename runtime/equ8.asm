; EQU8 - 8-bit equality test (BYTE and SBYTE alike).
;
; Call:    page select of EQU8, then CALL EQU8, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX1_L = left operand, AUX = right operand.
; Out:     AUX = 1 when left = right, else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   AUX1_L and every other AUX register, the bank bits, FSR and
;          PCLATH.
; Size:    10 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 7 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
EQU8
    MOVF   AUX1_L, W
    XORWF  AUX, W
    MOVLW  1
    BTFSS  STATUS, Z
    MOVLW  0
    MOVWF  AUX
    RETURN
; Padding.
    PAGESEL (EQU8)
    NOP
    NOP
    NOP
