; VAR_WORD_OUT - shows a WORD in decimal at the LCD's cursor.
;
; Call:    page select of VAR_WORD_OUT, then CALL VAR_WORD_OUT, with RAM
;          bank 0 selected (Print's rows store AUX1_L just before the call).
;          VAR_COMMON_OUT, CHAR_OUT and CHECK_BUSY_FLAG must be present;
;          the memory map brings them along.
; In:      AUX1_H = high byte, AUX1_L = low byte, 0 to 65535.
;          VAR_WORD_OUT_WIDTH (used by VAR_REAL_OUT) takes in AUX2_L the
;          least number of digits, 1 to 5, filled with leading zeros.
; Out:     the digits without leading zeros and without a sign: 0 shows
;          "0", 65535 shows "65535"; RAM bank 0 selected.
; Changes: W, AUX1_H, AUX1_L, AUX2_H, AUX2_L, AUX4_H, AUX4_L, AUX5_H,
;          AUX5_L, AUX6_L, AUX and the STATUS flags.
; Method:  one VAR_COMMON_OUT per power of ten, 10000 down to 1; the
;          last one returns straight to the caller.
; Size:    44 words and 13 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 22 words and 5 page selects; the rows after its jump are
;          padding up to that size and never run. Three stack levels.
VAR_WORD_OUT
    MOVLW  1
    MOVWF  AUX2_L
VAR_WORD_OUT_WIDTH
    CLRF   AUX2_H
    MOVLW  5
    MOVWF  AUX5_L
    MOVLW  39
    MOVWF  AUX4_H
    MOVLW  16
    PAGESEL (VAR_COMMON_OUT)
    CALL   VAR_COMMON_OUT
    MOVLW  3
    MOVWF  AUX4_H
    MOVLW  232
    PAGESEL (VAR_COMMON_OUT)
    CALL   VAR_COMMON_OUT
    CLRF   AUX4_H
    MOVLW  100
    PAGESEL (VAR_COMMON_OUT)
    CALL   VAR_COMMON_OUT
    CLRF   AUX4_H
    MOVLW  10
    PAGESEL (VAR_COMMON_OUT)
    CALL   VAR_COMMON_OUT
    CLRF   AUX4_H
    MOVLW  1
    PAGESEL (VAR_COMMON_OUT)
    GOTO   VAR_COMMON_OUT
; Padding.
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    PAGESEL (VAR_WORD_OUT)
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
