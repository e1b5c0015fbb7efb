; EEPROM_READ - read one byte of the data EEPROM; the 16F87x (EEDATA and
; EEADR in bank 2, EECON1 in bank 3).
;
; Call:    page select of EEPROM_READ, then CALL EEPROM_READ, in any RAM bank;
;          also from an interrupt block.
; In:      W = the EEPROM address.
; Out:     W = the byte read.
; Method:  an interrupt block may read or write the EEPROM too, through the
;          same EEADR and EEDATA. The routine first waits for a write still
;          running (one that it interrupted: until it ends EEADR, EEDATA and
;          EECON1 take nothing new), then holds the interrupts off from
;          loading EEADR to reading EEDATA (GIE cleared until it reads back
;          clear, since an interrupt taken during the clearing sets it again
;          on RETFIE) and gives GIE its prior state back, kept in the carry
;          flag, which the interrupt routine restores with STATUS. Called
;          from an interrupt block, GIE stays clear.
; Changes: EEADR, EEDATA, EECON1's EEPGD (cleared: it is unknown after a
;          reset and chooses the program memory when set), the carry and
;          zero flags and the bank bits: the routine ends in bank 2, and the
;          bank-switching pass selects the caller's bank again after every
;          CALL.
; Keeps:   the compiler variables, FSR and PCLATH. The jumps stay inside the
;          routine's page, which the caller's page select chose.
; Size:    20 words, no page-select row (the memory map counts 20 for this
;          family). One stack level.
EEPROM_READ
    BSF    STATUS, RP1
    BSF    STATUS, RP0
EEPROM_READ_IDLE
    BTFSC  EECON1, WR
    GOTO   EEPROM_READ_IDLE
    BCF    STATUS, C
    BTFSC  INTCON, GIE
    BSF    STATUS, C
EEPROM_READ_GIE
    BCF    INTCON, GIE
    BTFSC  INTCON, GIE
    GOTO   EEPROM_READ_GIE
    BCF    STATUS, RP0
    MOVWF  EEADR
    BSF    STATUS, RP0
    BCF    EECON1, EEPGD
    BSF    EECON1, RD
    BCF    STATUS, RP0
    MOVF   EEDATA, W
    BTFSC  STATUS, C
    BSF    INTCON, GIE
    RETURN
