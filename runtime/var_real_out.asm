; VAR_REAL_OUT - shows a REAL in fixed-point decimal at the LCD's cursor.
;
; Call:    page select of VAR_REAL_OUT, then CALL VAR_REAL_OUT, with RAM
;          bank 0 selected (Print's rows store AUX3_L just before the call).
;          VAR_WORD_OUT, VAR_COMMON_OUT, CHAR_OUT and CHECK_BUSY_FLAG must
;          be present; the memory map brings them along.
; In:      the REAL's bytes 1 to 4 in AUX1_H, AUX1_L, AUX2_H, AUX2_L: byte
;          1 the exponent plus 127, byte 2 the sign (bit 7) and fraction
;          bits 1 to 7, bytes 3 and 4 fraction bits 8 to 23, the leading 1
;          of the 24-bit mantissa not stored; 00 00 00 00 is zero.
;          S0 = L, digits before the point, 0 to 7; AUX3_L = R, digits
;          after the point, 0 to 7.
; Out:     "-" when the sign bit is set, then the whole part with at least
;          L digits (leading zeros fill up to L; L 0 or 1 shows no leading
;          zero, so 0.5 shows "0.5"), then, when R is not 0, "." and
;          exactly R digits. The value is rounded to R decimals, halves
;          away from zero; with R = 0 no point is shown and the value is
;          rounded to a whole number: 2.5 shows "3", -0.4 shows "-0".
;          So 3.14 with L 3, R 2 shows "003.14", -1 with L 1, R 0 shows
;          "-1", 1234.5678 with L 0, R 3 shows "1234.568". A size of
;          65535.5 or more (after rounding) has no fixed-point form here:
;          it shows the sign, if any, and "#".
; Changes: W, AUX1_H to AUX8_L, AUX, S0 is kept, AUX3_L ends 0, the STATUS
;          flags.
; Method:  the mantissa becomes a fixed-point number, a 16-bit whole part
;          and a 24-bit fraction, shifted by the exponent; 5 x 10^-R (a
;          binary fraction, 0.5 divided R times by 10) is added to round;
;          VAR_WORD_OUT shows the whole part, then the fraction is
;          multiplied by 10 once per digit (x 2, kept, x 4 more, plus the
;          kept), the carry being the digit. The 24-bit fraction makes the
;          7th decimal uncertain by one.
; Size:    172 words and 38 page-select rows, as the memory map counts
;          them (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 113 words and 15 page selects; the rows after its RETURN
;          are padding up to that size and never run. Four stack levels
;          with the output chain.
VAR_REAL_OUT
    MOVF   AUX1_H, W
    MOVWF  AUX3_H
    MOVF   AUX1_L, W
    MOVWF  AUX7_H
    MOVF   AUX2_H, W
    MOVWF  AUX7_L
    MOVF   AUX2_L, W
    MOVWF  AUX8_H
    CLRF   AUX1_H
    CLRF   AUX1_L
    PAGESEL (VAR_REAL_UNSIGNED)
    BTFSS  AUX7_H, 7
    GOTO   VAR_REAL_UNSIGNED
    MOVLW  45
    PAGESEL (CHAR_OUT)
    CALL   CHAR_OUT
    PAGESEL (VAR_REAL_UNSIGNED)
VAR_REAL_UNSIGNED
    BSF    AUX7_H, 7
    MOVLW  126
    SUBWF  AUX3_H, F
    BTFSS  STATUS, C
    GOTO   VAR_REAL_RIGHT
    MOVLW  17
    SUBWF  AUX3_H, W
    BTFSC  STATUS, C
    GOTO   VAR_REAL_TOO_BIG
VAR_REAL_LEFT
    MOVF   AUX3_H, F
    BTFSC  STATUS, Z
    GOTO   VAR_REAL_ROUND
    PAGESEL (VAR_COMMON_SHL)
    CALL   VAR_COMMON_SHL
    PAGESEL (VAR_REAL_LEFT)
    DECF   AUX3_H, F
    GOTO   VAR_REAL_LEFT
VAR_REAL_RIGHT
    MOVLW  232
    SUBWF  AUX3_H, W
    MOVLW  231
    BTFSS  STATUS, C
    MOVWF  AUX3_H
VAR_REAL_RIGHT_LOOP
    BCF    STATUS, C
    RRF    AUX7_H, F
    RRF    AUX7_L, F
    RRF    AUX8_H, F
    INCFSZ AUX3_H, F
    GOTO   VAR_REAL_RIGHT_LOOP
VAR_REAL_ROUND
    MOVLW  128
    MOVWF  AUX4_H
    CLRF   AUX4_L
    CLRF   AUX5_H
    MOVF   AUX3_L, W
    MOVWF  AUX6_H
VAR_REAL_TENTH
    MOVF   AUX6_H, F
    BTFSC  STATUS, Z
    GOTO   VAR_REAL_ADD_HALF
    CLRF   AUX5_L
    MOVLW  24
    MOVWF  AUX6_L
VAR_REAL_DIVIDE
    BCF    STATUS, C
    RLF    AUX5_H, F
    RLF    AUX4_L, F
    RLF    AUX4_H, F
    RLF    AUX5_L, F
    MOVLW  10
    SUBWF  AUX5_L, W
    BTFSC  STATUS, C
    MOVWF  AUX5_L
    BTFSC  STATUS, C
    BSF    AUX5_H, 0
    DECFSZ AUX6_L, F
    GOTO   VAR_REAL_DIVIDE
    DECF   AUX6_H, F
    GOTO   VAR_REAL_TENTH
VAR_REAL_ADD_HALF
    CLRF   AUX5_L
    PAGESEL (VAR_COMMON_ADD)
    CALL   VAR_COMMON_ADD
    PAGESEL (VAR_REAL_WHOLE)
    BTFSC  STATUS, C
    INCFSZ AUX1_H, F
    GOTO   VAR_REAL_WHOLE
VAR_REAL_TOO_BIG
    MOVLW  35
    PAGESEL (CHAR_OUT)
    GOTO   CHAR_OUT
VAR_REAL_WHOLE
    MOVF   S0, W
    MOVWF  AUX2_L
VAR_REAL_ZEROS
    MOVLW  6
    SUBWF  AUX2_L, W
    BTFSS  STATUS, C
    GOTO   VAR_REAL_DIGITS
    DECF   AUX2_L, F
    MOVLW  48
    PAGESEL (CHAR_OUT)
    CALL   CHAR_OUT
    PAGESEL (VAR_REAL_ZEROS)
    GOTO   VAR_REAL_ZEROS
VAR_REAL_DIGITS
    MOVF   AUX2_L, F
    BTFSC  STATUS, Z
    INCF   AUX2_L, F
    PAGESEL (VAR_WORD_OUT_WIDTH)
    CALL   VAR_WORD_OUT_WIDTH
    MOVF   AUX3_L, F
    BTFSC  STATUS, Z
    RETURN
    MOVLW  46
    PAGESEL (CHAR_OUT)
    CALL   CHAR_OUT
VAR_REAL_FRACTION
    CLRF   AUX1_H
    CLRF   AUX1_L
    PAGESEL (VAR_COMMON_SHL)
    CALL   VAR_COMMON_SHL
    MOVF   AUX8_H, W
    MOVWF  AUX5_H
    MOVF   AUX7_L, W
    MOVWF  AUX4_L
    MOVF   AUX7_H, W
    MOVWF  AUX4_H
    MOVF   AUX1_L, W
    MOVWF  AUX5_L
    CALL   VAR_COMMON_SHL
    CALL   VAR_COMMON_SHL
    CALL   VAR_COMMON_ADD
    MOVLW  48
    ADDWF  AUX1_L, W
    PAGESEL (CHAR_OUT)
    CALL   CHAR_OUT
    PAGESEL (VAR_REAL_FRACTION)
    DECFSZ AUX3_L, F
    GOTO   VAR_REAL_FRACTION
    RETURN
; Padding.
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
    PAGESEL (VAR_REAL_OUT)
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
