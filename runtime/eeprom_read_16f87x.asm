; EEPROM_READ - read one byte of the data EEPROM; the 16F87x (EEDATA and
; EEADR in bank 2, EECON1 in bank 3).
;
; Call:    page select of EEPROM_READ, then CALL EEPROM_READ, in any RAM bank.
; In:      W = the EEPROM address.
; Out:     W = the byte read.
; Changes: EEADR, EEDATA, EECON1's EEPGD (cleared: it is unknown after a
;          reset and chooses the program memory when set) and the bank bits:
;          the routine ends in bank 2, and the bank-switching pass selects
;          the caller's bank again after every CALL.
; Keeps:   the compiler variables, FSR, PCLATH and the STATUS flags.
; Size:    9 words, no page-select row (the memory map counts 9 for this
;          family: two banks away from bank 0 and the EEPGD bit). One stack
;          level.
EEPROM_READ
    BSF    STATUS, RP1
    BCF    STATUS, RP0
    MOVWF  EEADR
    BSF    STATUS, RP0
    BCF    EECON1, EEPGD
    BSF    EECON1, RD
    BCF    STATUS, RP0
    MOVF   EEDATA, W
    RETURN
