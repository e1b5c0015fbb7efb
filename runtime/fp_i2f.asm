; FP_I2F - conversion of a 24-bit integer to a float (SBYTE, SWORD to REAL).
;
; Call:    page select of FP_I2F, then CALL FP_I2F, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      a 24-bit two's-complement integer: AUX3_L high byte, AUX5_L
;          middle byte, AUX6_L low byte (-8388608 to 8388607).
; Out:     the float as bytes 1 to 4 in AUX2_H, AUX3_L, AUX5_L, AUX6_L.
; The float format: byte 1 = exponent of two + 127 (0 to 255), byte 2 bit 7
; = sign (1 negative), byte 2 bits 6..0 and bytes 3 and 4 = the 23 fraction
; bits below a hidden leading 1. Zero is 00 00 00 00; a value whose exponent
; byte and fraction bits are all 0 is read as zero whatever its sign bit
; (00 80 00 00, "-0", counts as zero), and no result is ever -0: a result
; that would be +-2^-127 exactly is returned as 00 00 00 00.
; Rounding: none is needed; every 24-bit integer is exact (-8388608 gives
;          96 80 00 00). 0 gives 00 00 00 00.
; Changes: W, AUX3_H and the STATUS flags. AUX4_H, AUX4_L, AUX5_H and
;          AUX6_H are reserved for this file but not used.
; Keeps:   AUX5_H, AUX1_L, AUX1_H and AUX2_L, where the calling rows keep
;          operand 1 while they convert operand 2; AUX, the bank bits and
;          FSR. PCLATH ends selecting one of the routine's pages.
; Method:  the magnitude is shifted left until its top bit is set, the
;          exponent counting down from 23 + 127.
;
; Size:    79 words and 8 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 31 words and 4 page selects; the rows after its last
;          RETURN are padding up to that size and never run. One stack
;          level.
FP_I2F
    MOVF   AUX3_L, W
    MOVWF  AUX3_H
    IORWF  AUX5_L, W
    IORWF  AUX6_L, W
    PAGESEL (FPI2F_NONZERO)
    BTFSS  STATUS, Z
    GOTO   FPI2F_NONZERO
    CLRF   AUX2_H
    RETURN
FPI2F_NONZERO
    PAGESEL (FPI2F_POSITIVE)
    BTFSS  AUX3_H, 7
    GOTO   FPI2F_POSITIVE
    COMF   AUX6_L, F
    COMF   AUX5_L, F
    COMF   AUX3_L, F
    INCF   AUX6_L, F
    BTFSC  STATUS, Z
    INCF   AUX5_L, F
    BTFSC  STATUS, Z
    INCF   AUX3_L, F
FPI2F_POSITIVE
    MOVLW  150
    MOVWF  AUX2_H
FPI2F_NORMALIZE
    PAGESEL (FPI2F_PACK)
    BTFSC  AUX3_L, 7
    GOTO   FPI2F_PACK
    BCF    STATUS, C
    RLF    AUX6_L, F
    RLF    AUX5_L, F
    RLF    AUX3_L, F
    DECF   AUX2_H, F
    PAGESEL (FPI2F_NORMALIZE)
    GOTO   FPI2F_NORMALIZE
FPI2F_PACK
    BTFSS  AUX3_H, 7
    BCF    AUX3_L, 7
    RETURN
; Padding.
    PAGESEL (FP_I2F)
    PAGESEL (FP_I2F)
    PAGESEL (FP_I2F)
    PAGESEL (FP_I2F)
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
