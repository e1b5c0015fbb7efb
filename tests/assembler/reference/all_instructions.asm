        LIST P=16F877
        INCLUDE "p16f877.inc"
        RADIX DEC
; Every instruction of the 14-bit core with every operand form it takes, and
; labels on all four pages of program memory. Assembled both by the built-in
; assembler and, with its PAGESEL rows written out, by gpasm.
COUNT   EQU 0X20
TOTAL   EQU 0X0021
SPARE   EQU 0X7F
BANKED  EQU 0X0A2               ; bank 1: the field takes its bank offset
HIGHVAR EQU 0X1A0               ; bank 3
#DEFINE FAST 1

        ORG 0X0000
        CLRF    STATUS
        PAGESEL (MAIN)
        GOTO    MAIN

        ORG 0X0004
INTVEC  MOVWF   SPARE           ; a label with its instruction
        RETFIE

MAIN
        CLRW
        NOP
        CLRWDT
        SLEEP
; register operands by name, in every bank
        CLRF    PORTB
        CLRF    TRISB
        CLRF    EEDATA
        CLRF    EECON1
        CLRF    COUNT
        CLRF    BANKED
        CLRF    HIGHVAR
        MOVWF   PORTA
        MOVWF   OPTION_REG
	MOVWF	TOTAL
        MOVWF   INDF
; literals: decimal, hexadecimal, binary, a register's name
        ADDLW   0
        ADDLW   0XFF
        ANDLW   B'11110000'
        ANDLW   STATUS
        IORLW   128
        IORLW   0X0F
        MOVLW   255
        MOVLW   0X00
        MOVLW   B'0'
        MOVLW   COUNT
        movlw   0x0a
        movlw   b'00001111'
        RETLW   65
        RETLW   0X41
        SUBLW   B'00000001'
        SUBLW   10
        XORLW   0XAA
        XORLW   85
; register and destination: W, F, 0, 1 and the default
        ADDWF   COUNT,W
        ADDWF   COUNT,F
        ANDWF   TOTAL,0
        ANDWF   TOTAL,1
        COMF    COUNT
        COMF    PORTB, W
        DECF    COUNT,1
        DECF    TRISB,W
DOWN    DECFSZ  COUNT,F
        DECFSZ  BANKED,W
        INCF    COUNT
        INCF    HIGHVAR,0
        INCFSZ  SPARE,F
        INCFSZ  EEDATA,W
        IORWF   TOTAL,W
        IORWF   PORTA,F
        MOVF    COUNT,W
        MOVF    COUNT
        RLF     STATUS,W
        RLF     COUNT,F
        RRF     EECON1,1
        RRF     COUNT,0
        SUBWF   TOTAL,W
        SUBWF   TOTAL,F
        SWAPF   COUNT,F
        SWAPF   STATUS,W
        XORWF   SPARE,W
        XORWF   SPARE
; register and bit: numbers in every form, bit names
        BCF     STATUS,RP0
        BCF     STATUS,RP1
        BCF     PORTB,0
        BCF     PORTB,B'110'
        BSF     STATUS,RP0
        BSF     OPTION_REG,PSA
        BSF     PORTB,0X07
        BSF     EECON1,RD
        BTFSC   STATUS,Z
        BTFSC   COUNT,3
        BTFSC   INTCON,0X02
        BTFSS   STATUS,C
        BTFSS   PIR1,TMR1IF
        BTFSS   BANKED,B'111'
        BCF     INTCON,GIE
; jumps: the same page, the other three pages, the boot loader
        GOTO    DOWN
        CALL    DOWN
        PAGESEL (PAGE1)
        CALL    PAGE1
        PAGESEL (PAGE1_LATE)
        GOTO    PAGE1_LATE
        PAGESEL (PAGE2)
        CALL    PAGE2
        PAGESEL (PAGE3)
        CALL    PAGE3
        PAGESEL (BOOT_CODE)
        CALL    BOOT_CODE
        PAGESEL (MAIN)
        GOTO    MAIN

        ORG 0X0800
PAGE1
        MOVLW   1
        PAGESEL (PAGE3_END)
        CALL    PAGE3_END
        PAGESEL (PAGE1)
        RETURN
        ORG 0X0C34
PAGE1_LATE
        PAGESEL (MAIN)
        GOTO    MAIN

        ORG 0X1000
PAGE2   MOVLW   2
        PAGESEL (PAGE1)
        CALL    PAGE1
        RETURN

        ORG 0X1800
PAGE3
        PAGESEL (PAGE2)
        GOTO    PAGE2
        ORG 0X1EFE
PAGE3_END
        RETLW   3
        RETURN
