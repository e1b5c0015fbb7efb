; VAR_SBYTE_OUT - shows an SBYTE in decimal at the LCD's cursor.
;
; Call:    page select of VAR_SBYTE_OUT, then CALL VAR_SBYTE_OUT, with RAM
;          bank 0 selected (Print's rows store AUX1_L just before the call).
;          VAR_WORD_OUT, CHAR_OUT and the rest of the output chain must be
;          present; the memory map brings them along.
; In:      AUX1_L = the byte, two's complement, -128 to 127.
; Out:     "-" before a negative value, no sign before 0 or a positive one,
;          then the digits without leading zeros: -128 shows "-128", 0
;          shows "0", 127 shows "127".
; Changes: AUX1_L (the size of the value), what VAR_WORD_OUT changes.
; Method:  a negative value prints "-" through CHAR_OUT and is negated;
;          the size, 1 to 128, goes to VAR_WORD_OUT as a WORD.
; Size:    12 words and 3 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 8 words and 3 page selects; the rows after its jump are
;          padding up to that size and never run. Four stack levels with
;          the output chain.
VAR_SBYTE_OUT
    CLRF   AUX1_H
    PAGESEL (VAR_WORD_OUT)
    BTFSS  AUX1_L, 7
    GOTO   VAR_WORD_OUT
    MOVLW  45
    PAGESEL (CHAR_OUT)
    CALL   CHAR_OUT
    COMF   AUX1_L, F
    INCF   AUX1_L, F
    PAGESEL (VAR_WORD_OUT)
    GOTO   VAR_WORD_OUT
; Padding.
    NOP
    NOP
    NOP
    NOP
