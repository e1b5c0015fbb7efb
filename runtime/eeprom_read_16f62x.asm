; EEPROM_READ - read one byte of the data EEPROM; the 16F627 and 16F628
; (EEDATA, EEADR and EECON1 in bank 1).
;
; Call:    page select of EEPROM_READ, then CALL EEPROM_READ, in any RAM bank.
; In:      W = the EEPROM address.
; Out:     W = the byte read.
; Changes: EEADR, EEDATA and the bank bits: the routine ends in bank 1, and
;          the bank-switching pass selects the caller's bank again after
;          every CALL.
; Keeps:   the compiler variables, FSR, PCLATH and the STATUS flags.
; Size:    6 words, no page-select row. One stack level.
EEPROM_READ
    BCF    STATUS, RP1
    BSF    STATUS, RP0
    MOVWF  EEADR
    BSF    EECON1, RD
    MOVF   EEDATA, W
    RETURN
