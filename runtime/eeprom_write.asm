; EEPROM_WRITE - write one byte into the data EEPROM; the 16C84, 16F83, 16F84
; and 16F84A (EEDATA and EEADR in bank 0, EECON1 and EECON2 in bank 1).
;
; Call:    page select of EEPROM_WRITE, then CALL EEPROM_WRITE, in any RAM
;          bank. AUX1_L, one of the first compiler variables, lies in bank 0.
; In:      W = the EEPROM address, AUX1_L = the byte to write.
; Out:     nothing; the routine returns when the write has ended.
; Method:  the 0x55/0xAA sequence and the start of the write run with the
;          interrupts held off (GIE cleared until it reads back clear, since
;          an interrupt taken during the clearing sets it again on RETFIE);
;          GIE then gets its prior state back, kept in the carry flag, which
;          the interrupt routine restores with STATUS. WREN is cleared again
;          at once, so a stray write cannot start.
; Changes: W, EEADR, EEDATA, EECON1, the carry flag and the bank bits: the
;          bank-switching pass selects the caller's bank again after every
;          CALL.
; Keeps:   the compiler variables, FSR and PCLATH. The jumps stay inside the
;          routine's page, which the caller's page select chose.
; Size:    23 words, no page-select row (the memory map counts 23 for this
;          family). One stack level.
EEPROM_WRITE
    BCF    STATUS, RP0
    MOVWF  EEADR
    MOVF   AUX1_L, W
    MOVWF  EEDATA
    BSF    STATUS, RP0
    BSF    EECON1, WREN
    BCF    STATUS, C
    BTFSC  INTCON, GIE
    BSF    STATUS, C
EEPROM_WRITE_GIE
    BCF    INTCON, GIE
    BTFSC  INTCON, GIE
    GOTO   EEPROM_WRITE_GIE
    MOVLW  0x55
    MOVWF  EECON2
    MOVLW  0xAA
    MOVWF  EECON2
    BSF    EECON1, WR
    BTFSC  STATUS, C
    BSF    INTCON, GIE
    BCF    EECON1, WREN
EEPROM_WRITE_WAIT
    BTFSC  EECON1, WR
    GOTO   EEPROM_WRITE_WAIT
    RETURN
