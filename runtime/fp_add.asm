; FP_ADD, FP_SUB - addition and subtraction of two floats (REAL).
;
; Call:    page select of FP_ADD or FP_SUB, then CALL FP_ADD or CALL FP_SUB,
;          with the RAM bank of the compiler variables (bank 0) selected.
; In:      operand 1 as bytes 1 to 4 in AUX5_H, AUX1_L, AUX1_H, AUX2_L;
;          operand 2 as bytes 1 to 4 in AUX7_L, AUX4_L, AUX4_H, AUX5_L.
; Out:     operand 1 + operand 2 (FP_ADD) or operand 1 - operand 2 (FP_SUB)
;          as bytes 1 to 4 in AUX5_H, AUX1_L, AUX1_H, AUX2_L.
; The float format: byte 1 = exponent of two + 127 (0 to 255), byte 2 bit 7
; = sign (1 negative), byte 2 bits 6..0 and bytes 3 and 4 = the 23 fraction
; bits below a hidden leading 1. Zero is 00 00 00 00; a value whose exponent
; byte and fraction bits are all 0 is read as zero whatever its sign bit
; (00 80 00 00, "-0", counts as zero), and no result is ever -0: a result
; that would be +-2^-127 exactly is returned as 00 00 00 00.
; Rounding: the exact sum is truncated toward zero to 24 significant bits,
;          as the format's encoder truncates decimal numbers: 1 - 2^-30
;          gives 1 - 2^-24 (7E 7F FF FF), never 1.
; Overflow: a sum beyond the largest magnitude gives that magnitude,
;          (2 - 2^-23) * 2^128, with the sum's sign (FF 7F FF FF or
;          FF FF FF FF).
; Underflow: a difference below 2^-127 gives 00 00 00 00; equal operands
;          subtracted give 00 00 00 00.
; Changes: W, AUX, AUX3_H, AUX3_L, AUX6_H, AUX6_L, operand 2's bytes and the
;          STATUS flags. AUX7_H is reserved for this file but not used.
; Keeps:   AUX2_H, the bank bits and FSR.
;          PCLATH ends selecting one of the routine's pages.
; Method:  the smaller magnitude is shifted right to the larger one's
;          exponent, keeping 8 guard bits and a sticky bit for the bits
;          shifted out; a subtraction borrows one more when that sticky bit
;          is set, which makes the truncation exact.
;
; Size:    282 words and 31 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 193 words and 16 page selects; the rows after its last
;          RETURN are padding up to that size and never run. One stack
;          level.
FP_SUB
    MOVLW  128
    XORWF  AUX4_L, F
FP_ADD
    PAGESEL (FPADD_DONE)
    MOVF   AUX4_L, W
    ANDLW  127
    IORWF  AUX7_L, W
    IORWF  AUX4_H, W
    IORWF  AUX5_L, W
    BTFSC  STATUS, Z
    GOTO   FPADD_DONE
    MOVF   AUX1_L, W
    ANDLW  127
    IORWF  AUX5_H, W
    IORWF  AUX1_H, W
    IORWF  AUX2_L, W
    PAGESEL (FPADD_TAKE2)
    BTFSC  STATUS, Z
    GOTO   FPADD_TAKE2
    PAGESEL (FPADD_ORDER)
    MOVF   AUX7_L, W
    SUBWF  AUX5_H, W
    BTFSS  STATUS, Z
    GOTO   FPADD_ORDER
    MOVF   AUX1_L, W
    ANDLW  127
    MOVWF  AUX
    MOVF   AUX4_L, W
    ANDLW  127
    SUBWF  AUX, W
    BTFSS  STATUS, Z
    GOTO   FPADD_ORDER
    MOVF   AUX4_H, W
    SUBWF  AUX1_H, W
    BTFSS  STATUS, Z
    GOTO   FPADD_ORDER
    MOVF   AUX5_L, W
    SUBWF  AUX2_L, W
FPADD_ORDER
    PAGESEL (FPADD_SIGNS)
    BTFSC  STATUS, C
    GOTO   FPADD_SIGNS
    MOVF   AUX5_H, W
    XORWF  AUX7_L, W
    XORWF  AUX5_H, F
    XORWF  AUX7_L, F
    MOVF   AUX1_L, W
    XORWF  AUX4_L, W
    XORWF  AUX1_L, F
    XORWF  AUX4_L, F
    MOVF   AUX1_H, W
    XORWF  AUX4_H, W
    XORWF  AUX1_H, F
    XORWF  AUX4_H, F
    MOVF   AUX2_L, W
    XORWF  AUX5_L, W
    XORWF  AUX2_L, F
    XORWF  AUX5_L, F
FPADD_SIGNS
    CLRF   AUX3_H
    BTFSC  AUX1_L, 7
    BSF    AUX3_H, 0
    MOVF   AUX1_L, W
    XORWF  AUX4_L, W
    MOVWF  AUX
    BTFSC  AUX, 7
    BSF    AUX3_H, 1
    BSF    AUX1_L, 7
    BSF    AUX4_L, 7
    CLRF   AUX3_L
    CLRF   AUX6_H
    MOVF   AUX7_L, W
    SUBWF  AUX5_H, W
    MOVWF  AUX6_L
    MOVLW  224
    ANDWF  AUX6_L, W
    PAGESEL (FPADD_BYTES)
    BTFSC  STATUS, Z
    GOTO   FPADD_BYTES
    CLRF   AUX4_L
    CLRF   AUX4_H
    CLRF   AUX5_L
    CLRF   AUX6_L
    BSF    AUX3_H, 2
FPADD_BYTES
    PAGESEL (FPADD_BITS)
    MOVLW  8
    SUBWF  AUX6_L, W
    BTFSS  STATUS, C
    GOTO   FPADD_BITS
    MOVWF  AUX6_L
    MOVF   AUX6_H, W
    BTFSS  STATUS, Z
    BSF    AUX3_H, 2
    MOVF   AUX5_L, W
    MOVWF  AUX6_H
    MOVF   AUX4_H, W
    MOVWF  AUX5_L
    MOVF   AUX4_L, W
    MOVWF  AUX4_H
    CLRF   AUX4_L
    PAGESEL (FPADD_BYTES)
    GOTO   FPADD_BYTES
FPADD_BITS
    PAGESEL (FPADD_ALIGNED)
    MOVF   AUX6_L, F
    BTFSC  STATUS, Z
    GOTO   FPADD_ALIGNED
FPADD_BIT_LOOP
    BCF    STATUS, C
    RRF    AUX4_L, F
    RRF    AUX4_H, F
    RRF    AUX5_L, F
    RRF    AUX6_H, F
    BTFSC  STATUS, C
    BSF    AUX3_H, 2
    PAGESEL (FPADD_BIT_LOOP)
    DECFSZ AUX6_L, F
    GOTO   FPADD_BIT_LOOP
FPADD_ALIGNED
    PAGESEL (FPADD_SUBTRACT)
    BTFSC  AUX3_H, 1
    GOTO   FPADD_SUBTRACT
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
    PAGESEL (FPADD_PACK)
    BTFSS  STATUS, C
    GOTO   FPADD_PACK
    RRF    AUX1_L, F
    RRF    AUX1_H, F
    RRF    AUX2_L, F
    INCF   AUX5_H, F
    BTFSS  STATUS, Z
    GOTO   FPADD_PACK
    MOVLW  255
    MOVWF  AUX5_H
    MOVWF  AUX1_L
    MOVWF  AUX1_H
    MOVWF  AUX2_L
    GOTO   FPADD_PACK
FPADD_SUBTRACT
    BSF    STATUS, C
    BTFSC  AUX3_H, 2
    BCF    STATUS, C
    MOVF   AUX6_H, W
    BTFSS  STATUS, C
    INCFSZ AUX6_H, W
    SUBWF  AUX3_L, F
    MOVF   AUX5_L, W
    BTFSS  STATUS, C
    INCFSZ AUX5_L, W
    SUBWF  AUX2_L, F
    MOVF   AUX4_H, W
    BTFSS  STATUS, C
    INCFSZ AUX4_H, W
    SUBWF  AUX1_H, F
    MOVF   AUX4_L, W
    BTFSS  STATUS, C
    INCFSZ AUX4_L, W
    SUBWF  AUX1_L, F
    MOVF   AUX1_L, W
    IORWF  AUX1_H, W
    IORWF  AUX2_L, W
    IORWF  AUX3_L, W
    PAGESEL (FPADD_ZERO)
    BTFSC  STATUS, Z
    GOTO   FPADD_ZERO
FPADD_NORMALIZE
    PAGESEL (FPADD_PACK)
    BTFSC  AUX1_L, 7
    GOTO   FPADD_PACK
    PAGESEL (FPADD_ZERO)
    MOVF   AUX5_H, F
    BTFSC  STATUS, Z
    GOTO   FPADD_ZERO
    DECF   AUX5_H, F
    BCF    STATUS, C
    RLF    AUX3_L, F
    RLF    AUX2_L, F
    RLF    AUX1_H, F
    RLF    AUX1_L, F
    PAGESEL (FPADD_NORMALIZE)
    GOTO   FPADD_NORMALIZE
FPADD_ZERO
    CLRF   AUX5_H
    CLRF   AUX1_L
    CLRF   AUX1_H
    CLRF   AUX2_L
    RETURN
FPADD_TAKE2
    MOVF   AUX7_L, W
    MOVWF  AUX5_H
    MOVF   AUX4_L, W
    MOVWF  AUX1_L
    MOVF   AUX4_H, W
    MOVWF  AUX1_H
    MOVF   AUX5_L, W
    MOVWF  AUX2_L
    PAGESEL (FPADD_DONE)
    GOTO   FPADD_DONE
FPADD_PACK
    BTFSS  AUX3_H, 0
    BCF    AUX1_L, 7
FPADD_DONE
    MOVF   AUX5_H, W
    IORWF  AUX1_H, W
    IORWF  AUX2_L, W
    BTFSS  STATUS, Z
    RETURN
    MOVF   AUX1_L, W
    ANDLW  127
    BTFSC  STATUS, Z
    CLRF   AUX1_L
    RETURN
; Padding.
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
    PAGESEL (FP_ADD)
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
