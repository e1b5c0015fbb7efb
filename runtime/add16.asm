; ADD16 - 16-bit addition (the same rows serve WORD and SWORD).
;
; Call:    page select of ADD16, then CALL ADD16, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX2_H:AUX2_L = left operand, AUX1_H:AUX1_L = right operand.
; Out:     AUX1_H:AUX1_L = left + right, modulo 65536 (a carry out of the
;          top bit is dropped, so signed sums wrap around too).
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   AUX2_H:AUX2_L, AUX, the bank bits, FSR and PCLATH.
; Size:    7 words, no page-select row. One stack level.
ADD16
    MOVF   AUX2_L, W
    ADDWF  AUX1_L, F
    BTFSC  STATUS, C
    INCF   AUX1_H, F
    MOVF   AUX2_H, W
    ADDWF  AUX1_H, F
    RETURN
