; LCD_SETUP - the controller's start-up: the 8-bit interface and the
; function set.
;
; Call:    page select of LCD_SETUP, then CALL LCD_SETUP, once, after the
;          pins are outputs at 0 (LCD_Config's rows do both), in any RAM
;          bank. LCD_WRITE and CHECK_BUSY_FLAG must be present; the memory
;          map brings them along.
; Pins:    LCD_DATA_PORT, LCD_SIGNAL_ENABLE (RS and R/W stay 0) and,
;          through LCD_WRITE, the other names LCD_Config defines.
; In:      W = the function-set instruction (48 + 8 for two lines + 4 for
;          the 5 x 10 font).
; Out:     the controller set to the 8-bit interface and that function;
;          RAM bank 0 selected; W = the function-set byte.
; Changes: AUX3_H, AUX3_L, AUX4_H, AUX4_L, AUX and the STATUS flags.
; Method:  the start-up by instruction of the HD44780: three times a wait
;          and the byte 48 without a busy-flag check (the flag cannot be
;          read yet), then the function set through LCD_WRITE, which waits
;          for the flag. Each wait is 256 x 256 rounds of 3 cycles, about
;          197,000 cycles: 39 ms at 20 MHz, the fastest clock, which covers
;          the 15 ms after power-up the controller needs; slower clocks
;          wait longer (0.6 s in all at 4 MHz).
; Size:    25 words and 2 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The rows after
;          its jump are padding up to that size and never run. Two stack
;          levels.
LCD_SETUP
    BCF    STATUS, RP1
    BCF    STATUS, RP0
    MOVWF  AUX3_H
    MOVLW  3
    MOVWF  AUX3_L
    PAGESEL (LCD_SETUP_ROUND)
LCD_SETUP_ROUND
    CLRF   AUX4_H
    CLRF   AUX4_L
LCD_SETUP_WAIT
    DECFSZ AUX4_L, F
    GOTO   LCD_SETUP_WAIT
    DECFSZ AUX4_H, F
    GOTO   LCD_SETUP_WAIT
    MOVLW  48
    BSF    LCD_SIGNAL_ENABLE
    MOVWF  LCD_DATA_PORT
    NOP
    BCF    LCD_SIGNAL_ENABLE
    DECFSZ AUX3_L, F
    GOTO   LCD_SETUP_ROUND
    MOVF   AUX3_H, W
    PAGESEL (LCD_WRITE)
    GOTO   LCD_WRITE
; Padding.
    NOP
    NOP
    NOP
    NOP
    NOP
