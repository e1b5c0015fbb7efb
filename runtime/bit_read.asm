; BIT_READ - read one bit of a byte, the bit chosen at run time (PEEK).
;
; Call:    page select of BIT_READ, then CALL BIT_READ, with the RAM bank of
;          the compiler variables (bank 0) selected.
; In:      AUX = the bit number (only its low three bits count, so 9 reads
;          bit 1), AUX1_L = the byte to read, AUX1_H = the low 8 bits of the
;          data address of the destination byte, IRP = its ninth bit.
; Out:     the destination byte = 1 when the bit is set, else 0, written
;          once through FSR and INDF.
; Changes: W, AUX, AUX1_L, AUX2_H, FSR and the STATUS flags C and Z.
; Keeps:   AUX1_H, AUX2_L, the bank bits, IRP and PCLATH.
; Method:  AUX1_L is rotated right through the carry, one bit at a time,
;          bit number + 1 times; the carry then holds the bit and is moved
;          into a cleared byte. The loop jumps back to the entry label,
;          whose page the caller's page select left in PCLATH, so it needs
;          no page select wherever a page boundary cuts the routine.
; Size:    12 words and no page-select row, as the memory map counts them.
;          One stack level.
BIT_READ
    RRF    AUX1_L, W
    RRF    AUX1_L, F
    DECF   AUX, F
    INCF   AUX, W
    BTFSS  STATUS, Z
    GOTO   BIT_READ
    MOVF   AUX1_H, W
    MOVWF  FSR
    CLRF   AUX2_H
    RLF    AUX2_H, W
    MOVWF  INDF
    RETURN
