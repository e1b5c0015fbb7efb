; LCD_WRITE - sends one instruction byte to the LCD controller.
;
; Call:    page select of LCD_WRITE, then CALL LCD_WRITE, in any RAM bank.
;          CHECK_BUSY_FLAG must be present; the memory map brings it along.
; Pins:    LCD_DATA_PORT, LCD_SIGNAL_ENABLE and, through CHECK_BUSY_FLAG,
;          the other names LCD_Config defines.
; In:      W = the instruction (such as 1 to clear the display, 15 to show
;          it with a blinking cursor, 128 + address to move the cursor).
; Out:     the byte is latched by the controller on E's falling edge; RAM
;          bank 0 selected; RS = 0, R/W = 0, E = 0; W as on entry.
; Changes: AUX and the STATUS flags (in CHECK_BUSY_FLAG); the data port
;          keeps the byte.
; Method:  waits for the busy flag to clear, then raises E, puts the byte
;          on the bus and drops E 3 cycles after raising it (600 ns at
;          20 MHz; the controller needs 450 ns), so the data are set up
;          400 ns before the falling edge (the controller needs 195 ns).
; Size:    7 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 6 words; the row after its RETURN is padding up to that
;          size and never runs. Two stack levels.
LCD_WRITE
    PAGESEL (CHECK_BUSY_FLAG)
    CALL   CHECK_BUSY_FLAG
    BSF    LCD_SIGNAL_ENABLE
    MOVWF  LCD_DATA_PORT
    NOP
    BCF    LCD_SIGNAL_ENABLE
    RETURN
; Padding.
    NOP
