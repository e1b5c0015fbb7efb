; GREU8 - unsigned 8-bit comparison, greater than (BYTE).
;
; Call:    page select of GREU8, then CALL GREU8, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX1_L = left operand, AUX = right operand.
; Out:     AUX = 1 when left > right (unsigned), else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   AUX1_L and every other AUX register, the bank bits, FSR and
;          PCLATH.
; Method:  left + (255 - right) carries out of the byte exactly when
;          left - right - 1 >= 0, that is when left > right; the carry
;          becomes the result.
; Size:    11 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 5 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
GREU8
    COMF   AUX, W
    ADDWF  AUX1_L, W
    CLRF   AUX
    RLF    AUX, F
    RETURN
; Padding.
    PAGESEL (GREU8)
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
