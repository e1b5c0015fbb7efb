; MULS8 - signed 8-bit multiplication (SBYTE).
;
; Call:    page select of MULS8, then CALL MULS8, with the RAM bank of the
;          compiler variables (bank 0) selected. MULU8 must be present; the
;          memory map always brings it along with this file.
; In:      AUX2_L = left factor, AUX = right factor, both two's complement.
; Out:     AUX = the low byte of the product, so the result wraps around
;          like every SBYTE result: 16 * 10 gives 160 - 256 = -96, and
;          -128 * -1 gives -128.
; Changes: W, AUX1_L, AUX1_H, AUX2_H and the STATUS flags; no caller relies
;          on a flag. ASM_FLAGS is reserved for this file but not used.
; Keeps:   AUX2_L, the bank bits and FSR. PCLATH ends selecting the page of
;          MULU8.
; Method:  the low byte of a two's complement product does not depend on
;          the signs, so this is MULU8 with the left factor moved to AUX1_L.
;          It jumps to MULU8, whose RETURN goes straight back to the
;          caller, so no extra stack level is used.
; Size:    31 words and 4 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 3 words and 1 page select; the rows after its jump are
;          padding up to that size and never run. One stack level.
MULS8
    MOVF   AUX2_L, W
    MOVWF  AUX1_L
    PAGESEL (MULU8)
    GOTO   MULU8
; Padding.
    PAGESEL (MULS8)
    PAGESEL (MULS8)
    PAGESEL (MULS8)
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
