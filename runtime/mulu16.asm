; MULU16 - unsigned 16-bit multiplication (WORD).
;
; Call:    page select of MULU16, then CALL MULU16, with the RAM bank of the
;          compiler variables (bank 0) selected. A caller on the same page
;          may leave out the page select.
; In:      AUX2_H:AUX2_L = left factor, AUX1_H:AUX1_L = right factor.
; Out:     AUX1_H:AUX1_L = the low 16 bits of the product; the high word is
;          dropped, so 300 * 300 gives 24464 (90000 - 65536).
; Changes: W, AUX3_H, AUX3_L, AUX5_L and the STATUS flags; no caller relies
;          on a flag. AUX4_H, AUX4_L and ASM_FLAGS are reserved for this file
;          but not used.
; Keeps:   AUX2_H:AUX2_L, AUX, the bank bits and FSR. PCLATH ends selecting
;          the page of MULU16_LOOP, the page it had on entry unless the
;          routine straddles a page boundary.
; Method:  shift and add, right factor from its top bit down, 16 rounds;
;          the product grows in AUX3_H:AUX3_L.
; Size:    36 words and 2 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 24 words; the rows after its RETURN are padding up to
;          that size and never run. One stack level.
MULU16
    CLRF   AUX3_H
    CLRF   AUX3_L
    MOVLW  16
    MOVWF  AUX5_L
MULU16_LOOP
    BCF    STATUS, C
    RLF    AUX3_L, F
    RLF    AUX3_H, F
    RLF    AUX1_L, F
    RLF    AUX1_H, F
    PAGESEL (MULU16_SHIFT)
    BTFSS  STATUS, C
    GOTO   MULU16_SHIFT
    MOVF   AUX2_L, W
    ADDWF  AUX3_L, F
    BTFSC  STATUS, C
    INCF   AUX3_H, F
    MOVF   AUX2_H, W
    ADDWF  AUX3_H, F
MULU16_SHIFT
    PAGESEL (MULU16_LOOP)
    DECFSZ AUX5_L, F
    GOTO   MULU16_LOOP
    MOVF   AUX3_H, W
    MOVWF  AUX1_H
    MOVF   AUX3_L, W
    MOVWF  AUX1_L
    RETURN
; Padding.
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
