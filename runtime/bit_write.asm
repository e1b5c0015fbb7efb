; BIT_WRITE - write one bit of a byte, the bit chosen at run time (POKE).
;
; Call:    page select of BIT_WRITE, then CALL BIT_WRITE, with the RAM bank
;          of the compiler variables (bank 0) selected.
; In:      AUX = the bit number (only its low three bits count, so 9 writes
;          bit 1), AUX1_H = the low 8 bits of the data address of the target
;          byte, IRP = its ninth bit, AUX2_L = the bit value (its bit 0
;          decides, so a whole variable may be passed).
; Out:     the target byte with that bit set or cleared and every other bit
;          as it was, written once through FSR and INDF (a port sees no
;          passing edge on its other pins, nor on the written pin).
; Changes: W, AUX1_L, FSR and the STATUS flags C, DC and Z.
; Keeps:   AUX, AUX1_H, AUX2_L, AUX2_H, the bank bits, IRP and PCLATH.
; Method:  the mask 1 << bit number is built without a loop (1 or 4 by
;          bit 1, doubled by bit 0, nibbles swapped by bit 2), so the
;          routine has no jump and needs no page select.
; Size:    21 words and no page-select row, as the memory map counts them.
;          The routine needs 16 words; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
BIT_WRITE
    MOVLW  1
    BTFSC  AUX, 1
    MOVLW  4
    MOVWF  AUX1_L
    BTFSC  AUX, 0
    ADDWF  AUX1_L, F
    BTFSC  AUX, 2
    SWAPF  AUX1_L, F
    MOVF   AUX1_H, W
    MOVWF  FSR
    MOVF   AUX1_L, W
    IORWF  INDF, W
    BTFSS  AUX2_L, 0
    XORWF  AUX1_L, W
    MOVWF  INDF
    RETURN
; Padding.
    NOP
    NOP
    NOP
    NOP
    NOP
