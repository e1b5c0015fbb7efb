; EEPROM_READ - read one byte of the data EEPROM; the 16C84, 16F83, 16F84
; and 16F84A (EEDATA and EEADR in bank 0, EECON1 in bank 1).
;
; Call:    page select of EEPROM_READ, then CALL EEPROM_READ, in any RAM bank.
; In:      W = the EEPROM address.
; Out:     W = the byte read.
; Changes: EEADR, EEDATA and the bank bits: the routine ends in bank 0, and
;          the bank-switching pass selects the caller's bank again after
;          every CALL.
; Keeps:   the compiler variables, FSR, PCLATH and the STATUS flags.
; Size:    7 words, no page-select row (the memory map counts 7 for this
;          family: selecting bank 0 on entry costs one word). One stack level.
EEPROM_READ
    BCF    STATUS, RP0
    MOVWF  EEADR
    BSF    STATUS, RP0
    BSF    EECON1, RD
    BCF    STATUS, RP0
    MOVF   EEDATA, W
    RETURN
