; LCD_PRINTAT - moves the LCD's cursor to a column and a line.
;
; Call:    page select of LCD_PRINTAT, then CALL LCD_PRINTAT, with RAM bank
;          0 selected (Print's rows store AUX1_H just before the call).
;          LCD_WRITE and CHECK_BUSY_FLAG must be present; the memory map
;          brings them along.
; In:      AUX1_L = column X, 0 to 39; AUX1_H = line Y, 0 or 1 (only its
;          lowest bit is read).
; Out:     the display RAM address X (line 0) or 64 + X (line 1) set by the
;          instruction 128 + address; RAM bank 0 selected.
; Changes: W, AUX and the STATUS flags; AUX1_L and AUX1_H are kept.
; Method:  one LCD_WRITE; it returns straight to the caller.
; Size:    11 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 5 words; the rows after its jump are padding up to that
;          size and never run. Two stack levels.
LCD_PRINTAT
    MOVF   AUX1_L, W
    BTFSC  AUX1_H, 0
    ADDLW  64
    IORLW  128
    PAGESEL (LCD_WRITE)
    GOTO   LCD_WRITE
; Padding.
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
