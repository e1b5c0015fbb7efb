; MULU8 - unsigned 8-bit multiplication (BYTE).
;
; Call:    page select of MULU8, then CALL MULU8, with the RAM bank of the
;          compiler variables (bank 0) selected.
; In:      AUX1_L = left factor, AUX = right factor.
; Out:     AUX = the low byte of the product; the high byte is dropped, so
;          16 * 20 gives 64 (320 - 256).
; Changes: W, AUX1_H, AUX2_H and the STATUS flags; no caller relies on a
;          flag.
; Keeps:   AUX1_L, AUX2_L, the bank bits and FSR. PCLATH ends selecting the
;          page of MULU8_LOOP, the page it had on entry unless the routine
;          straddles a page boundary.
; Method:  shift and add, right factor from its top bit down, 8 rounds.
; Size:    15 words and 2 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 14 words and 1 page select; the rows after its RETURN are
;          padding up to that size and never run. One stack level.
MULU8
    CLRF   AUX1_H
    MOVLW  8
    MOVWF  AUX2_H
    MOVF   AUX1_L, W
MULU8_LOOP
    BCF    STATUS, C
    RLF    AUX1_H, F
    RLF    AUX, F
    BTFSC  STATUS, C
    ADDWF  AUX1_H, F
    PAGESEL (MULU8_LOOP)
    DECFSZ AUX2_H, F
    GOTO   MULU8_LOOP
    MOVF   AUX1_H, W
    MOVWF  AUX
    RETURN
; Padding.
    PAGESEL (MULU8)
    NOP
