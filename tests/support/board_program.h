#pragma once
// A board program that fills a 16F877 with every family of statement a
// typical program uses (assignments, FOR loops, IF blocks, labels and jumps,
// a subroutine, pins and ports, delays, LCD prints, USART sends, the A/D
// converter and a timer), and the source gpasm reads for the same program:
// the assembler's own input (header, run-time routine files and listing).
#include <string>
#include <vector>

namespace trell::testing {

// About 22 lines and 190 program words a group; 41 groups fill the device
// to within a few per cent.
inline constexpr int kBoardProgramGroups = 41;

inline std::vector<std::string> BoardProgramLines(int groups = kBoardProgramGroups) {
    std::vector<std::string> lines = {"PIC 16F877",
                                      "FREQ 20",
                                      "OSCILLATOR CRYSTAL",
                                      "BYTE LI,VB,VC,VD,VE,CH,Keys",
                                      "WORD Count,X,Y,Level",
                                      "     ' LCD on ports A and D, USART at 9600 baud, Timer 1, buttons on port B",
                                      "     LCD_Config 1, 0, 0, 0, 1, 1, 0, A, 0, A, 1, A, 2, D",
                                      "     USART_Config TX, 8, 9.6, 0",
                                      "     ADC_Config 0, 1, 1, 14, 0",
                                      "     SetPort B , %11110000",
                                      "     Timer_Config 10.00, 1",
                                      "     Timer_Start"};
    for (int g = 0; g < groups; ++g) {
        const std::string n = std::to_string(g);
        const std::string pin = std::to_string(g % 4);
        lines.push_back("L" + n + " :");
        lines.push_back("     FOR LI = 1 TO 10");
        lines.push_back("        VB = VB + VC");
        lines.push_back("        IF VB > VC THEN");
        lines.push_back("           PinHigh B , " + pin);
        lines.push_back("           X = X + Y");
        lines.push_back("        ELSE");
        lines.push_back("           PinLow B , " + pin);
        lines.push_back("           VD = VE");
        lines.push_back("        END IF");
        lines.push_back("     NEXT");
        lines.push_back("     Delay " + std::to_string(1 + g % 50) + ", 1");
        lines.push_back("     Print \"Line " + n + "\", 0, 1");
        lines.push_back("     Print Count");
        lines.push_back("     Count = Count + 1");
        lines.push_back("     Wait_TX");
        lines.push_back("     TX_Load CH");
        lines.push_back("     PinRd B , 7 , Keys");
        lines.push_back("     IF Keys = 0 THEN");
        lines.push_back("        GOSUB Measure");
        lines.push_back("        GOTO L" + std::to_string((g + 1) % groups));
        lines.push_back("     END IF");
    }
    lines.insert(lines.end(), {"Idle :", "     GOTO Idle", "Measure :", "     ADC_Start", "     ADC_Wait",
                               "     ADC_Store Level", "     PortOut B, %00001111", "     RETURN"});
    return lines;
}

// The assembler's input rows (as JoinAssemblerInput gives them) as a gpasm
// source: gpasm reads them as they are, with the board's boot-loader label
// given an address and the END gpasm wants. With exactWords the rows are put
// in gpasm's words where the two differ by design, for a word-for-word
// comparison: our PAGESEL always writes bit 4 and then bit 3 of PCLATH, where
// gpasm's own writes them the other way round, so the selection is spelled
// out bit by bit in our order; CLRW's don't-care bits are 0 here and 1 in
// gpasm, so its word is given as data. Comments go as the assembler strips
// them.
inline std::string GpasmSource(const std::vector<std::string>& rows, bool exactWords) {
    std::string out;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string row = rows[i];
        if (exactWords && i >= 3) {
            row = row.substr(0, row.find(';'));
            const size_t first = row.find_first_not_of(' ');
            const std::string code = first == std::string::npos ? std::string() : row.substr(first);
            if (code.rfind("PAGESEL", 0) == 0) {
                std::string target;
                for (char c : code.substr(7))
                    if (c != ' ' && c != '(' && c != ')') target += c;
                row = "        PSEL " + target;
            } else if (first != 0 && code == "CLRW") {
                row = "        DW 0X0100";
            }
        }
        out += row;
        out += '\n';
        if (i == 2) {
            out += "BOOT_CODE EQU 0X1F00\n";
            if (exactWords)
                out += "PSEL    MACRO LBL\n"
                       "        IF (LBL & 0X1000)\n        BSF PCLATH,4\n        ELSE\n        BCF PCLATH,4\n        ENDIF\n"
                       "        IF (LBL & 0X0800)\n        BSF PCLATH,3\n        ELSE\n        BCF PCLATH,3\n        ENDIF\n"
                       "        ENDM\n";
        }
    }
    out += "        END\n";
    return out;
}

}  // namespace trell::testing
