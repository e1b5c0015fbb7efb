; DIVU16 - unsigned 16-bit division (WORD).
;
; Call:    page select of DIVU16, then CALL DIVU16, with the RAM bank of the
;          compiler variables (bank 0) selected. A caller on the same page
;          may leave out the page select.
; In:      AUX2_H:AUX2_L = dividend, AUX1_H:AUX1_L = divisor.
; Out:     AUX1_H:AUX1_L = the quotient, rounded down (12450 / 100 gives
;          124). Division by zero gives 65535 and takes the usual time; the
;          routine always runs exactly 16 rounds, so it never hangs.
;          AUX4_H:AUX4_L = the remainder (not part of the contract).
; Changes: W, AUX2_H, AUX2_L, AUX4_H, AUX4_L, AUX5_L, AUX7_L and the STATUS
;          flags; no caller relies on a flag. AUX3_H, AUX3_L, AUX5_H,
;          AUX6_H and AUX6_L are reserved for this file but not used.
; Keeps:   AUX, the bank bits and FSR. PCLATH ends selecting the page of
;          DIVU16_LOOP, the page it had on entry unless the routine
;          straddles a page boundary.
; Method:  restoring division, one quotient bit per round, shifted into
;          AUX2_H:AUX2_L as the dividend bits leave it. The remainder can
;          grow to 17 bits for a divisor above 32768; bit 0 of AUX5_L holds
;          its top bit, and then the divisor always fits.
; Size:    68 words and 3 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 35 words; the rows after its RETURN are padding up to
;          that size and never run. One stack level.
DIVU16
    CLRF   AUX4_H
    CLRF   AUX4_L
    MOVLW  16
    MOVWF  AUX7_L
DIVU16_LOOP
    RLF    AUX2_L, F
    RLF    AUX2_H, F
    RLF    AUX4_L, F
    RLF    AUX4_H, F
    RLF    AUX5_L, F
    PAGESEL (DIVU16_SUB_H)
    MOVF   AUX1_H, W
    SUBWF  AUX4_H, W
    BTFSS  STATUS, Z
    GOTO   DIVU16_SUB_H
    MOVF   AUX1_L, W
    SUBWF  AUX4_L, W
DIVU16_SUB_H
    BTFSC  AUX5_L, 0
    BSF    STATUS, C
    PAGESEL (DIVU16_REM_POS)
    BTFSS  STATUS, C
    GOTO   DIVU16_REM_POS
    MOVF   AUX1_L, W
    SUBWF  AUX4_L, F
    BTFSS  STATUS, C
    DECF   AUX4_H, F
    MOVF   AUX1_H, W
    SUBWF  AUX4_H, F
    BSF    STATUS, C
DIVU16_REM_POS
    PAGESEL (DIVU16_LOOP)
    DECFSZ AUX7_L, F
    GOTO   DIVU16_LOOP
    RLF    AUX2_L, F
    RLF    AUX2_H, F
    MOVF   AUX2_H, W
    MOVWF  AUX1_H
    MOVF   AUX2_L, W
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
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
