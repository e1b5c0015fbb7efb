; CHAR_OUT - shows one character at the LCD's cursor.
;
; Call:    page select of CHAR_OUT, then CALL CHAR_OUT, in any RAM bank.
;          CHECK_BUSY_FLAG must be present; the memory map brings it along.
; Pins:    LCD_INSTRUCTION_DATA (RS), LCD_DATA_PORT, LCD_SIGNAL_ENABLE and,
;          through CHECK_BUSY_FLAG, the other names LCD_Config defines.
; In:      W = the character code (Print passes 32 to 127).
; Out:     the character written to the display RAM, the cursor moved as
;          the entry mode says; RAM bank 0 selected; RS = 1, R/W = 0,
;          E = 0; W as on entry.
; Changes: AUX and the STATUS flags (in CHECK_BUSY_FLAG).
; Method:  waits for the busy flag, selects the data register (RS = 1,
;          200 ns before E rises at 20 MHz; the controller needs 140 ns),
;          then the E pulse of LCD_WRITE: high 600 ns, data set up 400 ns.
; Size:    9 words and 1 page-select row, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 7 words; the rows after its RETURN are padding up to that
;          size and never run. Two stack levels.
CHAR_OUT
    PAGESEL (CHECK_BUSY_FLAG)
    CALL   CHECK_BUSY_FLAG
    BSF    LCD_INSTRUCTION_DATA
    BSF    LCD_SIGNAL_ENABLE
    MOVWF  LCD_DATA_PORT
    NOP
    BCF    LCD_SIGNAL_ENABLE
    RETURN
; Padding.
    NOP
    NOP
