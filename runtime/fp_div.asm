; FP_DIV - division of two floats (REAL).
;
; Call:    page select of FP_DIV, then CALL FP_DIV, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      operand 1 (dividend) as bytes 1 to 4 in AUX5_H, AUX1_L, AUX1_H,
;          AUX2_L; operand 2 (divisor) as bytes 1 to 4 in AUX7_L, AUX4_L,
;          AUX4_H, AUX5_L.
; Out:     operand 1 / operand 2 as bytes 1 to 4 in AUX5_H, AUX1_L, AUX1_H,
;          AUX2_L.
; The float format: byte 1 = exponent of two + 127 (0 to 255), byte 2 bit 7
; = sign (1 negative), byte 2 bits 6..0 and bytes 3 and 4 = the 23 fraction
; bits below a hidden leading 1. Zero is 00 00 00 00; a value whose exponent
; byte and fraction bits are all 0 is read as zero whatever its sign bit
; (00 80 00 00, "-0", counts as zero), and no result is ever -0: a result
; that would be +-2^-127 exactly is returned as 00 00 00 00.
; Rounding: the quotient is truncated toward zero to 24 significant bits,
;          as the format's encoder truncates: 1 / 3 gives 7D 2A AA AA.
; Overflow: a quotient beyond the largest magnitude gives that magnitude
;          with the quotient's sign (FF 7F FF FF or FF FF FF FF).
; Underflow: a quotient below 2^-127 gives 00 00 00 00; a zero dividend
;          gives 00 00 00 00.
; Division by zero: the largest magnitude with the dividend's sign bit,
;          FF 7F FF FF or FF FF FF FF (0 / 0 gives FF 7F FF FF). It takes no
;          longer than a normal division and never hangs.
; Changes: W, AUX, AUX3_H, AUX3_L, AUX6_H, AUX6_L, AUX7_H, AUX8_L, bit 7 of
;          AUX4_L and the STATUS flags. AUX4_H, AUX5_L and AUX7_L keep their
;          value.
; Keeps:   AUX2_H, the bank bits and FSR. PCLATH ends selecting one of the
;          routine's pages.
; Method:  restoring division, one quotient bit per round over 24 rounds;
;          the remainder may grow to 25 bits, its top bit in AUX8_L.
;
; Size:    187 words and 13 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 122 words and 8 page selects; the rows after its last
;          RETURN are padding up to that size and never run. One stack
;          level.
FP_DIV
    MOVF   AUX1_L, W
    XORWF  AUX4_L, W
    MOVWF  AUX3_H
    MOVF   AUX4_L, W
    ANDLW  127
    IORWF  AUX7_L, W
    IORWF  AUX4_H, W
    IORWF  AUX5_L, W
    PAGESEL (FPDIV_BY_ZERO)
    BTFSC  STATUS, Z
    GOTO   FPDIV_BY_ZERO
    MOVF   AUX1_L, W
    ANDLW  127
    IORWF  AUX5_H, W
    IORWF  AUX1_H, W
    IORWF  AUX2_L, W
    PAGESEL (FPDIV_ZERO)
    BTFSC  STATUS, Z
    GOTO   FPDIV_ZERO
    CLRF   AUX
    MOVF   AUX7_L, W
    SUBWF  AUX5_H, F
    BTFSS  STATUS, C
    DECF   AUX, F
    MOVLW  127
    ADDWF  AUX5_H, F
    BTFSC  STATUS, C
    INCF   AUX, F
    MOVF   AUX1_L, W
    MOVWF  AUX3_L
    BSF    AUX3_L, 7
    MOVF   AUX1_H, W
    MOVWF  AUX6_H
    MOVF   AUX2_L, W
    MOVWF  AUX6_L
    BSF    AUX4_L, 7
    CLRF   AUX8_L
    MOVF   AUX5_L, W
    SUBWF  AUX6_L, W
    MOVF   AUX4_H, W
    BTFSS  STATUS, C
    INCFSZ AUX4_H, W
    SUBWF  AUX6_H, W
    MOVF   AUX4_L, W
    BTFSS  STATUS, C
    INCFSZ AUX4_L, W
    SUBWF  AUX3_L, W
    PAGESEL (FPDIV_START)
    BTFSC  STATUS, C
    GOTO   FPDIV_START
    RLF    AUX6_L, F
    RLF    AUX6_H, F
    RLF    AUX3_L, F
    RLF    AUX8_L, F
    MOVLW  1
    SUBWF  AUX5_H, F
    BTFSS  STATUS, C
    DECF   AUX, F
FPDIV_START
    MOVLW  24
    MOVWF  AUX7_H
FPDIV_LOOP
    MOVF   AUX5_L, W
    SUBWF  AUX6_L, F
    MOVF   AUX4_H, W
    BTFSS  STATUS, C
    INCFSZ AUX4_H, W
    SUBWF  AUX6_H, F
    MOVF   AUX4_L, W
    BTFSS  STATUS, C
    INCFSZ AUX4_L, W
    SUBWF  AUX3_L, F
    BTFSC  AUX8_L, 0
    BSF    STATUS, C
    PAGESEL (FPDIV_BIT)
    BTFSC  STATUS, C
    GOTO   FPDIV_BIT
    MOVF   AUX5_L, W
    ADDWF  AUX6_L, F
    MOVF   AUX4_H, W
    BTFSC  STATUS, C
    INCFSZ AUX4_H, W
    ADDWF  AUX6_H, F
    MOVF   AUX4_L, W
    BTFSC  STATUS, C
    INCFSZ AUX4_L, W
    ADDWF  AUX3_L, F
    BCF    STATUS, C
FPDIV_BIT
    RLF    AUX2_L, F
    RLF    AUX1_H, F
    RLF    AUX1_L, F
    BCF    STATUS, C
    RLF    AUX6_L, F
    RLF    AUX6_H, F
    RLF    AUX3_L, F
    CLRF   AUX8_L
    RLF    AUX8_L, F
    PAGESEL (FPDIV_LOOP)
    DECFSZ AUX7_H, F
    GOTO   FPDIV_LOOP
    MOVF   AUX, F
    PAGESEL (FPDIV_PACK)
    BTFSC  STATUS, Z
    GOTO   FPDIV_PACK
    PAGESEL (FPDIV_ZERO)
    BTFSC  AUX, 7
    GOTO   FPDIV_ZERO
    PAGESEL (FPDIV_SATURATE)
    GOTO   FPDIV_SATURATE
FPDIV_BY_ZERO
    MOVF   AUX1_L, W
    MOVWF  AUX3_H
FPDIV_SATURATE
    MOVLW  255
    MOVWF  AUX5_H
    MOVWF  AUX1_L
    MOVWF  AUX1_H
    MOVWF  AUX2_L
FPDIV_PACK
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
FPDIV_ZERO
    CLRF   AUX5_H
    CLRF   AUX1_L
    CLRF   AUX1_H
    CLRF   AUX2_L
    RETURN
; Padding.
    PAGESEL (FP_DIV)
    PAGESEL (FP_DIV)
    PAGESEL (FP_DIV)
    PAGESEL (FP_DIV)
    PAGESEL (FP_DIV)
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
