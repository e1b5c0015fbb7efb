; CHECK_BUSY_FLAG - waits until the LCD controller is ready for the next byte.
;
; Call:    page select of CHECK_BUSY_FLAG, then CALL CHECK_BUSY_FLAG, in any
;          RAM bank. LCD_WRITE and CHAR_OUT call it before every byte.
; Pins:    the names LCD_Config defines: LCD_DATA_PORT and LCD_DATA_TRIS
;          (the 8-bit bus D0-D7), LCD_INSTRUCTION_DATA (RS),
;          LCD_RW_PIN (R/W) and LCD_SIGNAL_ENABLE (E), all outputs at 0
;          after LCD_Config.
; In:      W = any byte; it is kept for the caller.
; Out:     W as on entry; RAM bank 0 selected; the data bus an output
;          again; RS = 0, R/W = 0, E = 0.
; Changes: AUX (W's copy), the STATUS flags; the data port's latch is not
;          written.
; Method:  the bus becomes an input, RS = 0 and R/W = 1 select the busy
;          flag, and E pulses while D7 is read: E is high for 4 cycles and
;          D7 is sampled more than 2 cycles after E rose, which at 20 MHz
;          (200 ns a cycle) meets the controller's 450 ns enable pulse and
;          its 360 ns data delay. The poll has no limit: with no display (or
;          a display that never gets ready) the program waits here for
;          ever, so a floating D7 needs a pull-down.
; Size:    22 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). One stack level.
CHECK_BUSY_FLAG
    BCF    STATUS, RP1
    BCF    STATUS, RP0
    MOVWF  AUX
    BSF    STATUS, RP0
    MOVLW  255
    MOVWF  LCD_DATA_TRIS
    BCF    STATUS, RP0
    BCF    LCD_INSTRUCTION_DATA
    BSF    LCD_RW_PIN
    PAGESEL (CHECK_BUSY_FLAG_POLL)
CHECK_BUSY_FLAG_POLL
    BSF    LCD_SIGNAL_ENABLE
    NOP
    NOP
    RLF    LCD_DATA_PORT, W
    BCF    LCD_SIGNAL_ENABLE
    BTFSC  STATUS, C
    GOTO   CHECK_BUSY_FLAG_POLL
    BCF    LCD_RW_PIN
    BSF    STATUS, RP0
    CLRF   LCD_DATA_TRIS
    BCF    STATUS, RP0
    MOVF   AUX, W
    RETURN
