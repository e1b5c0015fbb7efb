; VAR_SWORD_OUT - shows an SWORD in decimal at the LCD's cursor.
;
; Call:    page select of VAR_SWORD_OUT, then CALL VAR_SWORD_OUT, with RAM
;          bank 0 selected (Print's rows store AUX1_L just before the call).
;          VAR_WORD_OUT, CHAR_OUT and the rest of the output chain must be
;          present; the memory map brings them along.
; In:      AUX1_H = high byte, AUX1_L = low byte, two's complement,
;          -32768 to 32767.
; Out:     "-" before a negative value, no sign before 0 or a positive one,
;          then the digits without leading zeros: -32768 shows "-32768",
;          -1 shows "-1", 32767 shows "32767".
; Changes: AUX1_H and AUX1_L (the size of the value), what VAR_WORD_OUT
;          changes.
; Method:  a negative value prints "-" through CHAR_OUT and is negated;
;          the size, 1 to 32768, goes to VAR_WORD_OUT.
; Size:    14 words and 3 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 10 words and 3 page selects; the rows after its jump are
;          padding up to that size and never run. Four stack levels with
;          the output chain.
VAR_SWORD_OUT
    PAGESEL (VAR_WORD_OUT)
    BTFSS  AUX1_H, 7
    GOTO   VAR_WORD_OUT
    MOVLW  45
    PAGESEL (CHAR_OUT)
    CALL   CHAR_OUT
    COMF   AUX1_L, F
    COMF   AUX1_H, F
    INCF   AUX1_L, F
    BTFSC  STATUS, Z
    INCF   AUX1_H, F
    PAGESEL (VAR_WORD_OUT)
    GOTO   VAR_WORD_OUT
; Padding.
    NOP
    NOP
    NOP
    NOP
