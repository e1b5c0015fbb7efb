; VAR_COMMON_OUT - the parts the number-output routines share: one decimal
; digit of a WORD, and the shift and the addition of VAR_REAL_OUT's
; fixed-point number.
;
; Call:    page select of the entry, then CALL, with RAM bank 0 selected.
;          CHAR_OUT and CHECK_BUSY_FLAG must be present; the memory map
;          brings them along.
; VAR_COMMON_OUT: W = low byte and AUX4_H = high byte of a power of ten
;          P; AUX1_H:AUX1_L = the value, below 10 x P; AUX5_L = the digit's
;          position (5 for 10000 down to 1 for 1); AUX2_L = the least
;          number of digits; AUX2_H bit 0 set once a digit was shown.
;          Takes P from the value as often as it goes, and shows the
;          digit unless it is a leading zero: a zero is shown once a digit
;          was shown or when the position is within the least number of
;          digits. Then AUX5_L is one lower. Changes W, AUX1_H, AUX1_L,
;          AUX2_H, AUX4_L, AUX5_H, AUX5_L, AUX6_L, AUX and the STATUS flags.
;          Two stack levels.
; VAR_COMMON_SHL: shifts AUX1_H:AUX1_L:AUX7_H:AUX7_L:AUX8_H one bit to the
;          left (a 16-bit whole part and a 24-bit fraction). Changes the
;          STATUS flags. One stack level.
; VAR_COMMON_ADD: adds AUX4_H:AUX4_L:AUX5_H to the fraction AUX7_H:AUX7_L:
;          AUX8_H and AUX5_L with the carry to AUX1_L; STATUS C is the
;          carry out of AUX1_L. Changes W. One stack level.
; Size:    105 words and 10 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routines
;          need 52 words and 1 page select; the rows after the last RETURN
;          are padding up to that size and never run.
VAR_COMMON_OUT
    MOVWF  AUX4_L
    MOVLW  48
    MOVWF  AUX5_H
VAR_COMMON_SUBTRACT
    MOVF   AUX4_L, W
    SUBWF  AUX1_L, W
    MOVWF  AUX6_L
    MOVF   AUX4_H, W
    BTFSS  STATUS, C
    INCF   AUX4_H, W
    SUBWF  AUX1_H, W
    BTFSS  STATUS, C
    GOTO   VAR_COMMON_SHOW
    MOVWF  AUX1_H
    MOVF   AUX6_L, W
    MOVWF  AUX1_L
    INCF   AUX5_H, F
    GOTO   VAR_COMMON_SUBTRACT
VAR_COMMON_SHOW
    MOVF   AUX5_L, W
    SUBWF  AUX2_L, W
    BTFSC  STATUS, C
    BSF    AUX2_H, 0
    MOVLW  48
    XORWF  AUX5_H, W
    BTFSS  STATUS, Z
    BSF    AUX2_H, 0
    DECF   AUX5_L, F
    BTFSS  AUX2_H, 0
    RETURN
    MOVF   AUX5_H, W
    PAGESEL (CHAR_OUT)
    GOTO   CHAR_OUT
VAR_COMMON_SHL
    BCF    STATUS, C
    RLF    AUX8_H, F
    RLF    AUX7_L, F
    RLF    AUX7_H, F
    RLF    AUX1_L, F
    RLF    AUX1_H, F
    RETURN
VAR_COMMON_ADD
    MOVF   AUX5_H, W
    ADDWF  AUX8_H, F
    MOVF   AUX4_L, W
    BTFSC  STATUS, C
    INCFSZ AUX4_L, W
    ADDWF  AUX7_L, F
    MOVF   AUX4_H, W
    BTFSC  STATUS, C
    INCFSZ AUX4_H, W
    ADDWF  AUX7_H, F
    MOVF   AUX5_L, W
    BTFSC  STATUS, C
    INCFSZ AUX5_L, W
    ADDWF  AUX1_L, F
    RETURN
; Padding.
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    PAGESEL (VAR_COMMON_OUT)
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
