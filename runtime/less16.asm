; LESS16 - signed 16-bit comparison, less than (SWORD).
;
; Call:    page select of LESS16, then CALL LESS16, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX2_H:AUX2_L = left operand, AUX1_H:AUX1_L = right operand,
;          two's complement.
; Out:     AUX = 1 when left < right (signed), else 0.
; Changes: W and the STATUS flags; no caller relies on a flag.
; Keeps:   both operands, the bank bits, FSR and PCLATH.
; Method:  flipping bit 15 maps -32768..32767 onto 0..65535 in the same
;          order, so the test of LESU16 applies to the flipped values: the
;          high bytes take part as (right xor 128) and (left xor 127), the
;          complement of the flipped left byte. LESU16 is not called.
; Size:    15 words and 5 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 13 words and no page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
LESS16
    MOVLW  127
    XORWF  AUX2_H, W
    MOVWF  AUX
    COMF   AUX2_L, W
    ADDWF  AUX1_L, W
    MOVLW  128
    XORWF  AUX1_H, W
    BTFSC  STATUS, C
    INCFSZ AUX, F
    ADDWF  AUX, F
    CLRF   AUX
    RLF    AUX, F
    RETURN
; Padding.
    PAGESEL (LESS16)
    PAGESEL (LESS16)
    PAGESEL (LESS16)
    PAGESEL (LESS16)
    PAGESEL (LESS16)
    NOP
    NOP
