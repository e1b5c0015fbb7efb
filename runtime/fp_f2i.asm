; FP_F2I - conversion of a float to a 16-bit integer (REAL to SWORD, SBYTE).
;
; Call:    page select of FP_F2I, then CALL FP_F2I, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      a float as bytes 1 to 4 in AUX2_H, AUX1_L, AUX1_H, AUX2_L.
; Out:     a 16-bit two's-complement integer: AUX1_H high byte, AUX2_L low
;          byte. An SBYTE result takes the low byte, as the integer
;          assignments do (200.7 gives 200, whose low byte reads -56).
; The float format: byte 1 = exponent of two + 127 (0 to 255), byte 2 bit 7
; = sign (1 negative), byte 2 bits 6..0 and bytes 3 and 4 = the 23 fraction
; bits below a hidden leading 1. Zero is 00 00 00 00; a value whose exponent
; byte and fraction bits are all 0 is read as zero whatever its sign bit
; (00 80 00 00, "-0", counts as zero), and no result is ever -0: a result
; that would be +-2^-127 exactly is returned as 00 00 00 00.
; Rounding: the fraction is dropped, toward zero: 2.9 gives 2, -2.9 gives
;          -2, a magnitude below 1 (zero and -0 included) gives 0.
; Out of range: a value of 32768 or more gives 32767, of -32768 or less
;          gives -32768.
; Changes: W, AUX3_H, AUX4_L and the STATUS flags. AUX3_L and AUX4_H are
;          reserved for this file but not used.
; Keeps:   AUX2_H, AUX1_L, AUX, the bank bits and FSR. PCLATH ends selecting
;          one of the routine's pages.
; Method:  the top 16 mantissa bits are shifted right by 142 - exponent
;          byte (1 to 15 places), then negated for a negative value.
;
; Size:    100 words and 8 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 43 words and 3 page selects; the rows after its last
;          RETURN are padding up to that size and never run. One stack
;          level.
FP_F2I
    MOVLW  127
    SUBWF  AUX2_H, W
    PAGESEL (FPF2I_ZERO)
    BTFSS  STATUS, C
    GOTO   FPF2I_ZERO
    MOVLW  142
    SUBWF  AUX2_H, W
    PAGESEL (FPF2I_SATURATE)
    BTFSC  STATUS, C
    GOTO   FPF2I_SATURATE
    SUBLW  0
    MOVWF  AUX4_L
    MOVF   AUX1_L, W
    MOVWF  AUX3_H
    MOVF   AUX1_H, W
    MOVWF  AUX2_L
    MOVF   AUX1_L, W
    IORLW  128
    MOVWF  AUX1_H
FPF2I_SHIFT
    BCF    STATUS, C
    RRF    AUX1_H, F
    RRF    AUX2_L, F
    PAGESEL (FPF2I_SHIFT)
    DECFSZ AUX4_L, F
    GOTO   FPF2I_SHIFT
    BTFSS  AUX3_H, 7
    RETURN
    COMF   AUX2_L, F
    COMF   AUX1_H, F
    INCF   AUX2_L, F
    BTFSC  STATUS, Z
    INCF   AUX1_H, F
    RETURN
FPF2I_ZERO
    CLRF   AUX1_H
    CLRF   AUX2_L
    RETURN
FPF2I_SATURATE
    MOVLW  127
    MOVWF  AUX1_H
    MOVLW  255
    MOVWF  AUX2_L
    BTFSS  AUX1_L, 7
    RETURN
    MOVLW  128
    MOVWF  AUX1_H
    CLRF   AUX2_L
    RETURN
; Padding.
    PAGESEL (FP_F2I)
    PAGESEL (FP_F2I)
    PAGESEL (FP_F2I)
    PAGESEL (FP_F2I)
    PAGESEL (FP_F2I)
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
