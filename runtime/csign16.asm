; CSIGN16 - change the sign of a 16-bit value (two's complement negation).
;
; Call:    page select of CSIGN16, then CALL CSIGN16, with the RAM bank of
;          the compiler variables (bank 0) selected.
; In:      AUX1_H:AUX1_L = the value.
; Out:     AUX1_H:AUX1_L = 0 - value, modulo 65536; -32768 stays -32768,
;          since +32768 has no SWORD form.
; Changes: the STATUS flags; no caller relies on a flag.
; Keeps:   W, AUX, AUX2_H:AUX2_L, the bank bits, FSR and PCLATH.
; Size:    6 words, no page-select row. One stack level.
CSIGN16
    COMF   AUX1_L, F
    COMF   AUX1_H, F
    INCF   AUX1_L, F
    BTFSC  STATUS, Z
    INCF   AUX1_H, F
    RETURN
