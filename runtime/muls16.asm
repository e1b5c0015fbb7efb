; MULS16 - signed 16-bit multiplication (SWORD).
;
; Call:    page select of MULS16, then CALL MULS16, with the RAM bank of the
;          compiler variables (bank 0) selected. MULU16 must be present; the
;          memory map always brings it along with this file.
; In:      AUX2_H:AUX2_L = left factor, AUX1_H:AUX1_L = right factor, both
;          two's complement.
; Out:     AUX1_H:AUX1_L = the low 16 bits of the product, so the result
;          wraps around like every SWORD result: 200 * 200 gives
;          40000 - 65536 = -25536, and -32768 * -1 gives -32768.
; Changes: W, AUX3_H, AUX3_L, AUX5_L and the STATUS flags (see MULU16); no
;          caller relies on a flag.
; Keeps:   AUX2_H:AUX2_L, AUX, the bank bits and FSR. PCLATH ends selecting
;          the page of MULU16_LOOP.
; Method:  the low 16 bits of a two's complement product do not depend on
;          the signs, so this jumps to MULU16, whose RETURN goes straight
;          back to the caller; no extra stack level is used.
; Size:    43 words and 4 page-select rows, as the memory map counts them
;          (a page select costs 2 words on a device with more than one
;          program page and nothing on a one-page device). The routine
;          needs 1 word and 1 page select; the rows after its jump are
;          padding up to that size and never run. One stack level.
MULS16
    PAGESEL (MULU16)
    GOTO   MULU16
; Padding.
    PAGESEL (MULS16)
    PAGESEL (MULS16)
    PAGESEL (MULS16)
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
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
    NOP
