; EEPROM_WRITE - write one byte into the data EEPROM; the 16C84, 16F83, 16F84
; and 16F84A (EEDATA and EEADR in bank 0, EECON1 and EECON2 in bank 1).
;
; Call:    page select of EEPROM_WRITE, then CALL EEPROM_WRITE, in any RAM
;          bank; also from an interrupt block. AUX1_L, one of the first
;          compiler variables, lies in bank 0.
; In:      W = the EEPROM address, AUX1_L = the byte to write.
; Out:     nothing; the routine returns when the write has ended.
; Method:  an interrupt block may read or write the EEPROM too, through the
;          same EEADR and EEDATA. The routine first waits for a write still
;          running (one that it interrupted: until it ends EEADR, EEDATA and
;          EECON1 take nothing new), then holds the interrupts off from
;          loading EEADR to the start of the write (GIE cleared until it
;          reads back clear, since an interrupt taken during the clearing
;          sets it again on RETFIE), so the 0x55/0xAA sequence runs
;          unbroken and the write takes the address and byte loaded here.
;          GIE then gets its prior state back, kept in the carry flag, which
;          the interrupt routine restores with STATUS; called from an
;          interrupt block, GIE stays clear. WREN is cleared again at once,
;          so a stray write cannot start.
; Changes: W, EEADR, EEDATA, EECON1, the carry and zero flags and the bank
;          bits: the bank-switching pass selects the caller's bank again
;          after every CALL.
; Keeps:   the compiler variables, FSR and PCLATH. The jumps stay inside the
;          routine's page, which the caller's page select chose.
; Size:    26 words, no page-select row (the memory map counts 26 for this
;          family). One stack level.
EEPROM_WRITE
    BSF    STATUS, RP0
EEPROM_WRITE_IDLE
    BTFSC  EECON1, WR
    GOTO   EEPROM_WRITE_IDLE
    BCF    STATUS, C
    BTFSC  INTCON, GIE
    BSF    STATUS, C
EEPROM_WRITE_GIE
    BCF    INTCON, GIE
    BTFSC  INTCON, GIE
    GOTO   EEPROM_WRITE_GIE
    BCF    STATUS, RP0
    MOVWF  EEADR
    MOVF   AUX1_L, W
    MOVWF  EEDATA
    BSF    STATUS, RP0
    BSF    EECON1, WREN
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
