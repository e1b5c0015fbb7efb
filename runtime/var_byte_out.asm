; VAR_BYTE_OUT - shows a BYTE in decimal at the LCD's cursor.
;
; Call:    page select of VAR_BYTE_OUT, then CALL VAR_BYTE_OUT, with RAM
;          bank 0 selected (Print's rows store AUX1_L just before the call).
;          VAR_WORD_OUT and the rest of the output chain must be present;
;          the memory map brings them along.
; In:      AUX1_L = the byte, 0 to 255.
; Out:     its digits without leading zeros and without a sign: 0 shows
;          "0", 7 shows "7", 255 shows "255".
; Changes: what VAR_WORD_OUT changes.
; Method:  the byte is the low half of a WORD whose high half is 0.
; Size:    5 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 2 words; the rows after its jump are padding up to that
;          size and never run. Four stack levels with the output chain.
VAR_BYTE_OUT
    CLRF   AUX1_H
    PAGESEL (VAR_WORD_OUT)
    GOTO   VAR_WORD_OUT
; Padding.
    NOP
    NOP
    NOP
