; LESS8 - signed 8-bit comparison, less than (SBYTE).
;
; Call:    page select of LESS8, then CALL LESS8, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX1_L = left operand, AUX = right operand, two's complement.
; Out:     AUX = 1 when left < right (signed), else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   AUX1_L and every other AUX register, the bank bits, FSR and
;          PCLATH.
; Method:  flipping bit 7 maps -128..127 onto 0..255 in the same order, so
;          the unsigned test of LESU8 applies to the flipped values:
;          (right xor 128) + (left xor 127) carries exactly when
;          left < right. LESU8 is not called.
; Size:    15 words and 5 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 8 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
LESS8
    MOVLW  128
    XORWF  AUX, F
    MOVLW  127
    XORWF  AUX1_L, W
    ADDWF  AUX, W
    CLRF   AUX
    RLF    AUX, F
    RETURN
; Padding.
    PAGESEL (LESS8)
    PAGESEL (LESS8)
    PAGESEL (LESS8)
    PAGESEL (LESS8)
    PAGESEL (LESS8)
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
