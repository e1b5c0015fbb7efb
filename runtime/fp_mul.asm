; FP_MUL - multiplication of two floats (REAL).
;
; Call:    page select of FP_MUL, then CALL FP_MUL, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      operand 1 as bytes 1 to 4 in AUX5_H, AUX1_L, AUX1_H, AUX2_L;
;          operand 2 as bytes 1 to 4 in AUX7_L, AUX4_L, AUX4_H, AUX5_L.
; Out:     operand 1 * operand 2 as bytes 1 to 4 in AUX5_H, AUX1_L, AUX1_H,
;          AUX2_L.
; The float format: byte 1 = exponent of two + 127 (0 to 255), byte 2 bit 7
; = sign (1 negative), byte 2 bits 6..0 and bytes 3 and 4 = the 23 fraction
; bits below a hidden leading 1. Zero is 00 00 00 00; a value whose exponent
; byte and fraction bits are all 0 is read as zero whatever its sign bit
; (00 80 00 00, "-0", counts as zero), and no result is ever -0: a result
; that would be +-2^-127 exactly is returned as 00 00 00 00.
; Rounding: the exact 48-bit product of the mantissas is truncated toward
;          zero to 24 significant bits, as the format's encoder truncates.
; Overflow: a product beyond the largest magnitude gives that magnitude with
;          the product's sign (FF 7F FF FF or FF FF FF FF).
; Underflow: a product below 2^-127 gives 00 00 00 00, as does a zero
;          operand.
; Changes: W, AUX, AUX3_H, AUX3_L, AUX6_H, AUX6_L, AUX7_H, bit 7 of AUX4_L
;          and the STATUS flags. AUX4_H, AUX5_L and AUX7_L keep their value.
; Keeps:   AUX2_H, the bank bits and FSR. PCLATH ends selecting one of the
;          routine's pages.
; Method:  shift and add over 24 rounds, the product growing in AUX1_L,
;          AUX1_H, AUX2_L with its low half in AUX3_L, AUX6_H, AUX6_L.
;
; Size:    123 words and 10 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 96 words and 7 page selects; the rows after its last
;          RETURN are padding up to that size and never run. One stack
;          level.
FP_MUL
    PAGESEL (FPMUL_ZERO)
    MOVF   AUX1_L, W
    ANDLW  127
    IORWF  AUX5_H, W
    IORWF  AUX1_H, W
    IORWF  AUX2_L, W
    BTFSC  STATUS, Z
    GOTO   FPMUL_ZERO
    MOVF   AUX4_L, W
    ANDLW  127
    IORWF  AUX7_L, W
    IORWF  AUX4_H, W
    IORWF  AUX5_L, W
    BTFSC  STATUS, Z
    GOTO   FPMUL_ZERO
    MOVF   AUX1_L, W
    XORWF  AUX4_L, W
    MOVWF  AUX3_H
    CLRF   AUX
    MOVF   AUX7_L, W
    ADDWF  AUX5_H, F
    BTFSC  STATUS, C
    INCF   AUX, F
    MOVLW  127
    SUBWF  AUX5_H, F
    BTFSS  STATUS, C
    DECF   AUX, F
    MOVF   AUX1_L, W
    MOVWF  AUX3_L
    BSF    AUX3_L, 7
    MOVF   AUX1_H, W
    MOVWF  AUX6_H
    MOVF   AUX2_L, W
    MOVWF  AUX6_L
    BSF    AUX4_L, 7
    CLRF   AUX1_L
    CLRF   AUX1_H
    CLRF   AUX2_L
    MOVLW  24
    MOVWF  AUX7_H
FPMUL_LOOP
    BCF    STATUS, C
    PAGESEL (FPMUL_SHIFT)
    BTFSS  AUX6_L, 0
    GOTO   FPMUL_SHIFT
    MOVF   AUX5_L, W
    ADDWF  AUX2_L, F
    MOVF   AUX4_H, W
    BTFSC  STATUS, C
    INCFSZ AUX4_H, W
    ADDWF  AUX1_H, F
    MOVF   AUX4_L, W
    BTFSC  STATUS, C
    INCFSZ AUX4_L, W
    ADDWF  AUX1_L, F
FPMUL_SHIFT
    RRF    AUX1_L, F
    RRF    AUX1_H, F
    RRF    AUX2_L, F
    RRF    AUX3_L, F
    RRF    AUX6_H, F
    RRF    AUX6_L, F
    PAGESEL (FPMUL_LOOP)
    DECFSZ AUX7_H, F
    GOTO   FPMUL_LOOP
    PAGESEL (FPMUL_HIGH)
    BTFSC  AUX1_L, 7
    GOTO   FPMUL_HIGH
    RLF    AUX3_L, F
    RLF    AUX2_L, F
    RLF    AUX1_H, F
    RLF    AUX1_L, F
    PAGESEL (FPMUL_RANGE)
    GOTO   FPMUL_RANGE
FPMUL_HIGH
    INCF   AUX5_H, F
    BTFSC  STATUS, Z
    INCF   AUX, F
FPMUL_RANGE
    MOVF   AUX, F
    PAGESEL (FPMUL_PACK)
    BTFSC  STATUS, Z
    GOTO   FPMUL_PACK
    PAGESEL (FPMUL_ZERO)
    BTFSC  AUX, 7
    GOTO   FPMUL_ZERO
    MOVLW  255
    MOVWF  AUX5_H
    MOVWF  AUX1_L
    MOVWF  AUX1_H
    MOVWF  AUX2_L
FPMUL_PACK
    BTFSS  AUX3_H, 7
    BCF    AUX1_L, 7
    MOVF   AUX5_H, W
    IORWF  AUX1_H, W
    IORWF  AUX2_L, W
    BTFSS  STATUS, Z
    RETURN
    MOVF   AUX1_L, W
    ANDLW  127
    BTFSS  STATUS, Z
    RETURN
FPMUL_ZERO
    CLRF   AUX5_H
    CLRF   AUX1_L
    CLRF   AUX1_H
    CLRF   AUX2_L
    RETURN
; Padding.
    PAGESEL (FP_MUL)
    PAGESEL (FP_MUL)
    PAGESEL (FP_MUL)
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
    NOP
    NOP
    NOP
    NOP
    NOP
