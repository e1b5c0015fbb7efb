; LESU8 - unsigned 8-bit comparison, less than (BYTE).
;
; Call:    page select of LESU8, then CALL LESU8, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX1_L = left operand, AUX = right operand.
; Out:     AUX = 1 when left < right (unsigned), else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   AUX1_L and every other AUX register, the bank bits, FSR and
;          PCLATH.
; Method:  right + (255 - left) carries out of the byte exactly when
;          right > left; the carry becomes the result.
; Size:    11 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 5 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
LESU8
    COMF   AUX1_L, W
    ADDWF  AUX, W
    CLRF   AUX
    RLF    AUX, F
    RETURN
; Padding.
    PAGESEL (LESU8)
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
