// Every statement survives the round trip: recorded from its line, saved,
// opened again and rebuilt by Compile && Check, it keeps its line, its
// operands and its rows. One typical line per registered kind; a kind
// without a line fails the coverage test, so a new statement adds its line.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/new_program.h"
#include "core/text.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/compile_command.h"
#include "ide/project_file.h"
#include "ide/recogniser.h"
#include "ide/standard_statements.h"
#include "support/temp_folder.h"

using namespace trell;
using namespace trell::testing;
using Strings = std::vector<std::string>;

namespace {

struct RoundTripCase {
    const char* kind;  // the kind the line records
    std::string line;  // as the program pane shows it, without the indentation
    Strings before = {};  // lines it needs before it (an open block, a label)
    Strings after = {};   // lines it needs after it (the block's end)
    const char* pic = "16F877";
};

// The include file of the INCLUDE case, in the case's folder.
constexpr const char* kIncludeName = "round_trip_lib.bsc";
const char* const kIncludeText = "PROC Show(A)\r\n#movf A, W\r\nEND PROC\r\n";

// Add one line per statement kind; give the lines it needs around it.
const std::vector<RoundTripCase>& Cases() {
    static const std::vector<RoundTripCase> cases = {
        // Statements recognised by their form.
        {"Exp", "A = B + 1"},
        {"Label", "Start :"},
        {"Comment", "' a comment, kept as typed"},
        {"Asm", "*movlw 0x55"},
        {"Asm", "#bsf PORTB, 0"},
        // Core language.
        {"Goto", "GOTO Start", {"Start :"}},
        {"Gosub", "GOSUB Start", {"Start :"}},
        {"For", "FOR I = 1 TO 10", {}, {"NEXT"}},
        {"Next", "NEXT", {"FOR I = 1 TO 10"}},
        {"If", "IF A = 1 THEN", {}, {"END IF"}},
        {"Else", "ELSE", {"IF A = 1 THEN"}, {"END IF"}},
        {"EndIf", "END IF", {"IF A = 1 THEN"}},
        {"Clear", "CLEAR"},
        {"Sleep", "SLEEP"},
        {"Return", "RETURN"},
        {"Proc", "PROC Set(A)", {}, {"END PROC", "CALL Set(B)"}},
        {"EndProc", "END PROC", {"PROC Set(A)"}},
        {"Call", "CALL Set(B)", {"PROC Set(A)", "END PROC"}},
        {"Include", std::string("INCLUDE ") + kIncludeName, {}, {"CALL Show(B)"}},
        {"Float", "Float X = Y * 2.5"},
        // Interrupts.
        {"IR_ADC_Begin", "IR_ADC_Begin", {}, {"IR_ADC_End"}},
        {"IR_ADC_End", "IR_ADC_End", {"IR_ADC_Begin"}},
        {"IR_TX_Begin", "IR_TX_Begin", {}, {"IR_TX_End"}},
        {"IR_TX_End", "IR_TX_End", {"IR_TX_Begin"}},
        {"IR_RX_Begin", "IR_RX_Begin", {}, {"IR_RX_End"}},
        {"IR_RX_End", "IR_RX_End", {"IR_RX_Begin"}},
        {"IR_Timer_Begin", "IR_Timer_Begin", {}, {"IR_Timer_End"}},
        {"IR_Timer_End", "IR_Timer_End", {"IR_Timer_Begin"}},
        {"IR_Counter_Begin", "IR_Counter_Begin", {}, {"IR_Counter_End"}},
        {"IR_Counter_End", "IR_Counter_End", {"IR_Counter_Begin"}},
        {"IR_PWM_Begin", "IR_PWM_Begin", {}, {"IR_PWM_End"}},
        {"IR_PWM_End", "IR_PWM_End", {"IR_PWM_Begin"}},
        {"IR_Capture_Begin", "IR_Capture_Begin", {}, {"IR_Capture_End"}},
        {"IR_Capture_End", "IR_Capture_End", {"IR_Capture_Begin"}},
        {"IR_Compare_Begin", "IR_Compare_Begin", {}, {"IR_Compare_End"}},
        {"IR_Compare_End", "IR_Compare_End", {"IR_Compare_Begin"}},
        {"IR_Ext_Begin", "IR_Ext_Begin", {}, {"IR_Ext_End"}},
        {"IR_Ext_End", "IR_Ext_End", {"IR_Ext_Begin"}},
        {"IR_PortB_Begin", "IR_PortB_Begin", {}, {"IR_PortB_End"}},
        {"IR_PortB_End", "IR_PortB_End", {"IR_PortB_Begin"}},
        {"IR_Comparator_Begin", "IR_Comparator_Begin", {}, {"IR_Comparator_End"}, "16F628"},
        {"IR_Comparator_End", "IR_Comparator_End", {"IR_Comparator_Begin"}, {}, "16F628"},
        {"Interrupt_Ext", "Interrupt_Ext 0, falling"},
        {"Interrupt_PortB", "Interrupt_PortB 1, 1"},
        {"Interrupt_Enable", "Interrupt_Enable"},
        {"Interrupt_Disable", "Interrupt_Disable"},
        // Delay, bits, registers and shifts.
        {"Delay", "Delay 2.5, 1"},
        {"Peek", "Peek PORTB, 3, A"},
        {"Poke", "Poke A, 2, B"},
        {"Shift", "Shift Wd, Right, 2"},
        // Ports and pins.
        {"SetPort", "SetPort B , %11110000"},
        {"PortOut", "PortOut B , A"},
        {"PinHigh", "PinHigh B , 0"},
        {"PinLow", "PinLow B , 0"},
        {"PortRd", "PortRd B , A"},
        {"PinRd", "PinRd B , 7 , B"},
        // Timers.
        {"Timer_Config", "Timer_Config 10.00, 1"},
        {"Timer_Read", "Timer_Read A", {}, {}, "16F84"},
        {"Timer_Write", "Timer_Write 10.00ms"},
        {"Timer_Start", "Timer_Start"},
        {"Timer_Stop", "Timer_Stop"},
        {"Timer_Countdown", "Timer_Countdown"},
        {"Timer_RT", "Timer_RT 7"},
        // PWM.
        {"PWM_Config", "PWM_Config 1000, 50, 1, 4"},
        {"PWM_Period", "PWM_Period 500"},
        {"PWM_Duty", "PWM_Duty 25, 3"},
        {"PWM_Reg", "PWM_Reg Wd, 1"},
        {"PWM_Off", "PWM_Off All"},
        // Counters, capture and compare.
        {"Counter_Config", "Counter_Config sync, 1, 8, 1"},
        {"Counter_Config", "Counter_Config rising, 256, 1", {}, {}, "16F84"},
        {"Counter_Read", "Counter_Read Wd"},
        {"Counter_Write", "Counter_Write $1234"},
        {"Counter_Start", "Counter_Start"},
        {"Counter_Reset", "Counter_Reset"},
        {"Capture_Config", "Capture_Config 1, 3, 1, 2, 3, 0, 1"},
        {"Capture_Read", "Capture_Read 2, Wd"},
        {"Capture_Off", "Capture_Off All"},
        {"Capture_Wait", "Capture_Wait All"},
        {"Compare_Config", "Compare_Config 0, 0, 0, 1, 0, 1, 1", {}, {}, "16F628"},
        {"Compare_Read", "Compare_Read 1, Wd"},
        {"Compare_Write", "Compare_Write 1, 1000"},
        {"Compare_Timer", "Compare_Timer Wd"},
        {"Compare_Off", "Compare_Off 2"},
        {"Compare_Wait", "Compare_Wait 1"},
        // USART and SPI.
        {"USART_Config", "USART_Config RX, 9, 115.2, 1"},
        {"Receive", "RX_Store A"},
        {"Transmit", "TX_Load %1010"},
        {"Wait_TX", "Wait_TX"},
        {"Wait_RX", "Wait_RX"},
        {"RX_err_chk", "RX_err_chk A"},
        {"SPI_Config", "SPI_Config 1, 64, 1, 0, 1, 1"},
        {"SPI_Send", "SPI_Send $7f"},
        {"SPI_Receive", "SPI_Receive B"},
        {"SPI_err_chk", "SPI_err_chk I"},
        // The LCD.
        {"LCD_Config", "LCD_Config 1, 0, 1, 0, 1, 0, 1, C, 4, C, 5, D, 7, D"},
        {"LCD_Clear", "LCD_Clear"},
        {"LCD_Home", "LCD_Home"},
        {"LCD_Mode", "LCD_Mode 0, 1"},
        {"LCD_Control", "LCD_Control 1, 0, 1"},
        {"LCD_Shift", "LCD_Shift 1, 1"},
        {"Print", "Print \"  Hi, \"there\"  \", 5, 1"},
        {"Print", "Print A, B, 1"},
        {"Print", "Print CHR(I)"},
        {"Print", "Print CHR($41), 39, 0", {}, {}, "16F84"},
        // A/D converter and comparators.
        {"ADC_Config", "ADC_Config 2, 1, 0, 14, 0"},
        {"ADC_On", "ADC_On"},
        {"ADC_Off", "ADC_Off"},
        {"ADC_Start", "ADC_Start"},
        {"ADC_Wait", "ADC_Wait"},
        {"ADC_Store", "ADC_Store Wd"},
        {"Comparator_Config", "Comparator_Config 4, 0, 1, 0, 1, 12, 3.3, 0", {}, {}, "16F628"},
        {"Comparator_Read", "Comparator_Read Wd_H", {}, {}, "16F628"},
        {"Comparator_Wait", "Comparator_Wait", {}, {}, "16F628"},
        // Data EEPROM and external memory.
        {"EEPROM_Read", "EEPROM_Read $0a, A"},
        {"EEPROM_Write", "EEPROM_Write I, 255", {}, {}, "16F628"},
        {"Mem_Init", "Mem_Init"},
        {"Mem_Read", "Mem_Read $7fff, B"},
        {"Mem_Write", "Mem_Write 4096, A"},
    };
    return cases;
}

Strings ProjectLines(const RoundTripCase& c) {
    Strings lines = {std::string("PIC ") + c.pic, "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE A,B,I", "WORD Wd", "REAL X,Y"};
    lines.insert(lines.end(), c.before.begin(), c.before.end());
    lines.push_back(c.line);
    lines.insert(lines.end(), c.after.begin(), c.after.end());
    return lines;
}

// A program line with everything it records.
Strings LinesOf(const Workspace& ws) {
    Strings out;
    for (int i = 1; i <= ws.LineCount; ++i) {
        const ProgramLine& l = ws.ProgramLines[static_cast<size_t>(i)];
        out.push_back(l.Kind + "|" + std::to_string(l.Level) + "|" + l.Text + "|" + l.Op1 + "|" + l.Op2 + "|" +
                      l.Op3 + "|" + l.Op4);
    }
    return out;
}

Strings RowsOf(const Workspace& ws) {
    Strings out;
    for (int k = 1; k <= ws.AsmRowCount; ++k)
        out.push_back(std::to_string(ws.AsmListing[static_cast<size_t>(k)].Line) + "|" +
                      ws.AsmListing[static_cast<size_t>(k)].Text);
    return out;
}

Strings Errors(const Workspace& ws) {
    Strings out;
    for (int i = 1; i <= ws.BatchErrorCount; ++i) out.push_back(ws.BatchErrorLines[static_cast<size_t>(i)]);
    return out;
}

TEST(StatementRoundTrip, EveryRegisteredKindHasALine) {
    std::set<std::string> covered;
    for (const RoundTripCase& c : Cases()) covered.insert(c.kind);
    for (const StatementRegistry::Row& row : StandardStatements().rows())
        EXPECT_TRUE(covered.count(row.kind)) << "no round-trip line for the statement kind " << row.kind;
}

TEST(StatementRoundTrip, LineOperandsAndRowsSurviveSaveOpenAndCompile) {
    for (const RoundTripCase& c : Cases()) {
        SCOPED_TRACE(c.line);
        TempFolder folder;
        WriteBytes(folder.file(kIncludeName), kIncludeText);
        const std::vector<std::filesystem::path> temp = {folder.path()};
        NoFileDialogs dialogs;

        // Recorded from its line.
        RecordingUi ui;
        Workspace recorded = MakeWorkspace(ui);
        NewProgram(recorded);
        recorded.AppPath = folder.path().string();
        ASSERT_EQ(ReplayProjectText(recorded, ProjectLines(c)), "");
        recorded.BatchMode = false;
        EXPECT_EQ(Errors(recorded), Strings{});
        const size_t at = c.before.size() + 1;
        ASSERT_GE(recorded.LineCount, static_cast<int>(at));
        EXPECT_EQ(recorded.ProgramLines[at].Kind, c.kind);
        EXPECT_EQ(Trim(recorded.ProgramLines[at].Text), c.line);
        const Strings lines = LinesOf(recorded);
        const Strings rows = RowsOf(recorded);

        // Saved and opened again.
        recorded.ProgramFileName = folder.file("round_trip.bsc");
        ASSERT_TRUE(SaveProgramFile(recorded, dialogs, false));
        const std::string saved = ReadBytes(folder.file("round_trip.bsc"));
        RecordingUi ui2;
        Workspace opened = MakeWorkspace(ui2);
        NewProgram(opened);
        opened.AppPath = folder.path().string();
        opened.OpenFromCommandLine = true;
        opened.CommandLineFile = folder.file("round_trip.bsc");
        ASSERT_TRUE(OpenProgramFile(opened, dialogs));
        EXPECT_EQ(Errors(opened), Strings{});
        EXPECT_EQ(LinesOf(opened), lines);
        EXPECT_EQ(RowsOf(opened), rows);

        // Rebuilt by Compile && Check, twice: the same lines, the same rows
        // each time, and the same file when saved again.
        ASSERT_EQ(RebuildForCompile(opened, temp), "");
        EXPECT_EQ(Errors(opened), Strings{});
        EXPECT_EQ(LinesOf(opened), lines);
        const Strings compiledRows = RowsOf(opened);
        ASSERT_EQ(RebuildForCompile(opened, temp), "");
        EXPECT_EQ(LinesOf(opened), lines);
        EXPECT_EQ(RowsOf(opened), compiledRows);
        ASSERT_TRUE(SaveProgramFile(opened, dialogs, false));
        EXPECT_EQ(ReadBytes(folder.file("round_trip.bsc")), saved);
    }
}

// A line of each kind with one item its loader cannot read: kept as typed,
// blanks included, reported with a message naming the item, marked, no rows;
// and it stays so through save, open and Compile && Check, which fails.
struct FaultyCase {
    const char* kind;
    std::string line;     // as typed, without the indentation
    std::string message;  // the reported fault
    Strings before = {};
    Strings after = {};
    const char* pic = "16F877";
};

const std::vector<FaultyCase>& FaultyCases() {
    static const std::vector<FaultyCase> cases = {
        // Core language, bits, delays, interrupts, ports and the analog statements.
        {"Delay", "Delay 2.5, 2", "Delay mode must be 0 (precision) or 1 (saving memory): 2"},
        {"Peek", "Peek PORTB, 9, A", "Bit must be All, 0 to 7 or a variable: 9"},
        {"Poke", "Poke A,  %1012", "Poke data must be a variable or eight binary digits: %1012"},
        {"Shift", "Shift Wd, Up, 2", "Direction must be Left or Right: Up"},
        {"Goto", "GOTO Start ' loop again",
         "GOTO Start'loopagain names no label: a label holds letters, digits, _, . and ?", {"Start :"}},
        {"Gosub", "GOSUB Start, 5", "GOSUB Start,5 names no label: a label holds letters, digits, _, . and ?",
         {"Start :"}},
        {"Goto", "GOTO", "GOTO needs a label name."},
        {"Gosub", "GOSUB", "GOSUB needs a label name."},
        {"Float", "Float X = Y + NOSUCH", "Error in Float expression (Operand2)"},
        {"Interrupt_Ext", "Interrupt_Ext Left, falling", "Interrupt state must be 1 (enable) or 0 (disable): Left"},
        {"Interrupt_PortB", "Interrupt_PortB 256, 1", "Interrupt state must be 1 (enable) or 0 (disable): 256"},
        {"SetPort", "SetPort B ,  %1021", "Incorrect binary format."},
        {"PortOut", "PortOut F, A", "Wrong Port: F"},
        {"PinHigh", "PinHigh B, 8", "Incorrect number of pins. Port B has 8 pins"},
        {"PinLow", "PinLow B, A", "A variable cannot be used. You must use a value in the range 0..255."},
        {"PortRd", "PortRd B, Wd", "Variable must be BYTE or SBYTE type."},
        {"PinRd", "PinRd B, 7, NOSUCH", "Variable name not defined."},
        {"ADC_Config", "ADC_Config 9, 1, 0, 14, 0",
         "Incorrect format of the AD_config instruction. Channel must be 0 to 7: 9"},
        {"ADC_Store", "ADC_Store A", "Must be an 16-bit variable."},
        {"Comparator_Config", "Comparator_Config 4, 96, 0, 1, 0, 9, 5, 1",
         "C1 output must be 1 (inverted) or 0 (not inverted): 96", {}, {}, "16F628"},
        {"Comparator_Read", "Comparator_Read Wd", "Must be an 8-bit variable.", {}, {}, "16F628"},

        // Timers, counters, capture, compare and PWM.
        {"Timer_Config", "Timer_Config 10, 7", "Illegal parameter: the interrupt flag must be 1 or 0, not 7"},
        {"Timer_Read", "Timer_Read X", "Must be an 16-bit variable."},
        {"Timer_Write", "Timer_Write 70000", "Error in Timer_Write parameters"},
        {"Timer_RT", "Timer_RT 13", "The period must be a number from 1 to 12."},
        {"PWM_Config", "PWM_Config 1000, TX, 1, 4",
         "Incorrect parameters: the duty cycle must be a number of percent, not TX"},
        {"PWM_Period", "PWM_Period 500 us", "Incorrect parameters: the period must be a number of microseconds, not 500us"},
        {"PWM_Duty", "PWM_Duty X, 3", "Incorrect parameters: the duty cycle must be a number of percent, not X"},
        {"PWM_Reg", "PWM_Reg Wd, 7", "Incorrect parameters: the channel mask must be 0, 1, 2 or 3, not 7"},
        {"PWM_Off", "PWM_Off 2", "A channel must be selected: the channel must be All, CCP1 or CCP2, not 2"},
        {"Counter_Config", "Counter_Config falling, 8, 1",
         "Error in Counter_Config parameters: the mode must be sync or async, not falling"},
        {"Counter_Read", "Counter_Read A", "Must be an 16-bit variable."},
        {"Counter_Write", "Counter_Write 12a", "Error in Counter_Write parameters"},
        {"Capture_Config", "Capture_Config 1, 3, 1, 2, 4, 0, 1",
         "Error in Capture_Config parameters: the event must be 0, 1, 2 or 3, not 4"},
        {"Capture_Read", "Capture_Read 2, A", "Must be an 16-bit variable."},
        {"Capture_Off", "Capture_Off 3", "A channel must be selected: the channel must be 1, 2 or All, not 3"},
        {"Capture_Wait", "Capture_Wait both", "A channel must be selected: the channel must be 1, 2 or All, not both"},
        {"Compare_Config", "Compare_Config 0, 0, 0, 1, 0, 1, 2",
         "Error in Compare_Config parameters: the timer set-up flag must be 1 or 0, not 2"},
        {"Compare_Read", "Compare_Read 3, Wd", "Error in Compare_Read parameters: the module must be 1 or 2, not 3"},
        {"Compare_Write", "Compare_Write 1, 65536",
         "Error in Compare_Write parameters: the value must be a number from 0 to 65535 or a WORD or SWORD variable, "
         "not 65536"},
        {"Compare_Timer", "Compare_Timer X", "Error in Compare_Timer parameters"},
        {"Compare_Off", "Compare_Off", "A channel must be selected."},
        {"Compare_Wait", "Compare_Wait 0", "A channel must be selected: the channel must be 1, 2 or All, not 0"},

        // USART, SPI, the LCD, data EEPROM and external memory.
        {"USART_Config", "USART_Config RX, 9, 9600, 1", "Baud rate must be one of the listed rates: 9600"},
        {"Receive", "RX_Store  Wd", "Must be an 8-bit variable."},
        {"Transmit", "TX_Load 65,  3", "Nothing may follow the number or variable: 3"},
        {"RX_err_chk", "RX_err_chk NOSUCH", "Must be an 8-bit variable."},
        {"SPI_Config", "SPI_Config 2, 64, 0, 0, 0, 0", "Mode must be 0 (master) or 1 (slave): 2"},
        {"SPI_Send", "SPI_Send  256", "Error in SPI_Send parameters"},
        {"SPI_Receive", "SPI_Receive X", "Must be an 8-bit variable."},
        {"SPI_err_chk", "SPI_err_chk", "Must be an 8-bit variable."},
        {"LCD_Config", "LCD_Config 2, 0, 1, 0, 1, 0, 1, C, 4, C, 5, D, 7, D", "Display must be 1 or 0: 2"},
        {"LCD_Config", "LCD_Config 1,0,1,0,1,0,1,C,4,C,5,D,7,D", "E port must be a port of the 16F876 (A, B, C): D",
         {}, {}, "16F876"},
        {"LCD_Mode", "LCD_Mode 1", "Move display is missing."},
        {"LCD_Control", "LCD_Control on, 1, 1", "Display must be 1 or 0: on"},
        {"LCD_Shift", "LCD_Shift 1, 1, 1", "Nothing may follow the direction: 1"},
        {"Print", "Print  Nosuch , 5, 1", "What to print must be a quoted text, a variable or CHR( ): Nosuch"},
        {"Print", "Print X, 9, 2", "Number of digits before the point must be 0..7: 9"},
        {"Print", "Print \"a\"b\",", "Nothing may follow the text, not even a comma."},
        {"EEPROM_Read", "EEPROM_Read 256,A", "Address must be a number 0..255 or an 8-bit variable: 256"},
        {"EEPROM_Write", "EEPROM_Write 5,  Wd", "Data must be a number 0..255 or an 8-bit variable: Wd"},
        {"Mem_Read", "Mem_Read 100", "Destination is missing."},
        {"Mem_Write", "Mem_Write 4096, A", "The 16F876 has no port D, which the external memory's bus uses.", {}, {},
         "16F876"},

    };
    return cases;
}

// Kinds whose every operand text is readable (the line is the operand, or
// the statement has none); they need no faulty line.
bool TakesAnyText(const std::string& kind) {
    static const std::set<std::string> kinds = {"Exp", "Label", "Comment", "Asm", "Goto", "Gosub", "For", "If",
                                                "Proc", "Call", "Include"};
    return kinds.count(kind) != 0;
}

TEST(StatementRoundTrip, EveryKindWithOperandsHasAFaultyLine) {
    std::set<std::string> covered;
    for (const FaultyCase& c : FaultyCases()) covered.insert(c.kind);
    for (const StatementRegistry::Row& row : StandardStatements().rows())
        if (row.statement->hasDialog() && !TakesAnyText(row.kind)) {
            EXPECT_TRUE(covered.count(row.kind)) << "no faulty round-trip line for the statement kind " << row.kind;
        }
}

// Opens a program holding the faulty line: it is kept as typed, reported,
// marked and has only the error row, through save, open and Compile && Check.
void ExpectKeptAsTypedAndRefused(const FaultyCase& c) {
    SCOPED_TRACE(c.line);
    TempFolder folder;
    NoFileDialogs dialogs;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    ws.AppPath = folder.path().string();
    const RoundTripCase shape{c.kind, c.line, c.before, c.after, c.pic};
    std::string text;
    for (const std::string& l : ProjectLines(shape)) text += l + "\r\n";
    WriteBytes(folder.file("faulty.bsc"), text);
    ws.OpenFromCommandLine = true;
    ws.CommandLineFile = folder.file("faulty.bsc");
    ASSERT_TRUE(OpenProgramFile(ws, dialogs));

    const size_t at = c.before.size() + 1;
    ASSERT_GE(ws.LineCount, static_cast<int>(at));
    const ProgramLine& line = ws.ProgramLines[at];
    EXPECT_EQ(line.Kind, c.kind);
    EXPECT_EQ(Trim(line.Text), c.line + "      <<< Error in Basic line.");
    EXPECT_EQ(Errors(ws), Strings{c.line + "  > " + c.message});
    Strings own;
    for (const std::string& row : RowsOf(ws))
        if (row.rfind(std::to_string(at) + "|", 0) == 0) own.push_back(row);
    EXPECT_EQ(own, Strings{std::to_string(at) + "|; Error in Basic line :      " + c.line});
    const Strings lines = LinesOf(ws);

    // Saved: the file holds the line as typed.
    ws.ProgramFileName = folder.file("faulty.bsc");
    ASSERT_TRUE(SaveProgramFile(ws, dialogs, false));
    EXPECT_NE(ReadBytes(folder.file("faulty.bsc")).find("\r\n" + Blanks(5 + 3 * line.Level) + c.line + "\r\n"),
              std::string::npos);

    // Compile && Check keeps it and fails.
    const CompileOutcome out = CompileAndCheck(ws, CompileServices{}, {folder.path()});
    EXPECT_TRUE(out.ran);
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(LinesOf(ws), lines);
}

TEST(StatementRoundTrip, UnreadableItemKeepsTheLineAsTypedAndFailsTheCompile) {
    for (const FaultyCase& c : FaultyCases()) ExpectKeptAsTypedAndRefused(c);
}

// Nothing may follow a statement's last item, not even a comma. The name of
// the last item of every kind whose operand is a list of items, as the fault
// names it; its faulty lines are its first typical line with one item more
// and with a comma after it.
const std::map<std::string, std::string>& LastItems() {
    static const std::map<std::string, std::string> items = {
        {"Delay", "mode"},
        {"Peek", "destination"},
        {"Poke", "value"},
        {"Shift", "shift count"},
        {"Interrupt_Ext", "edge"},
        {"Interrupt_PortB", "pull-up"},
        {"SetPort", "value"},
        {"PortOut", "value"},
        {"PinHigh", "pin"},
        {"PinLow", "pin"},
        {"PortRd", "variable"},
        {"PinRd", "variable"},
        {"Timer_Config", "interrupt flag"},
        {"Timer_Read", "variable"},
        {"Timer_Write", "value"},
        {"Timer_RT", "period"},
        {"PWM_Config", "postscale"},
        {"PWM_Period", "period"},
        {"PWM_Duty", "channel mask"},
        {"PWM_Reg", "channel mask"},
        {"PWM_Off", "channel"},
        {"Counter_Config", "interrupt flag"},
        {"Counter_Read", "variable"},
        {"Counter_Write", "value"},
        {"Capture_Config", "timer set-up flag"},
        {"Capture_Read", "variable"},
        {"Capture_Off", "channel"},
        {"Capture_Wait", "channel"},
        {"Compare_Config", "timer set-up flag"},
        {"Compare_Read", "variable"},
        {"Compare_Write", "value"},
        {"Compare_Timer", "value"},
        {"Compare_Off", "channel"},
        {"Compare_Wait", "channel"},
        {"USART_Config", "interrupt mode"},
        {"Receive", "variable"},
        {"Transmit", "number or variable"},
        {"RX_err_chk", "variable"},
        {"SPI_Config", "clock edge"},
        {"SPI_Send", "number or variable"},
        {"SPI_Receive", "variable"},
        {"SPI_err_chk", "variable"},
        {"LCD_Config", "data port"},
        {"LCD_Mode", "move display"},
        {"LCD_Control", "cursor blink"},
        {"LCD_Shift", "direction"},
        {"Print", "line Y"},
        {"ADC_Config", "interrupt"},
        {"ADC_Store", "variable"},
        {"Comparator_Config", "range"},
        {"Comparator_Read", "variable"},
        {"EEPROM_Read", "destination"},
        {"EEPROM_Write", "data"},
        {"Mem_Read", "destination"},
        {"Mem_Write", "data"},
    };
    return items;
}

// Kinds with operands that are no list of items: an expression.
bool TakesAnExpression(const std::string& kind) { return kind == "Float"; }

std::vector<FaultyCase> LeftOverItemCases() {
    std::vector<FaultyCase> cases;
    std::set<std::string> done;
    for (const RoundTripCase& c : Cases()) {
        const auto last = LastItems().find(c.kind);
        if (last == LastItems().end() || !done.insert(c.kind).second) continue;
        cases.push_back({c.kind, c.line + ", 1", "Nothing may follow the " + last->second + ": 1", c.before, c.after,
                         c.pic});
        cases.push_back({c.kind, c.line + ",", "Nothing may follow the " + last->second + ", not even a comma.",
                         c.before, c.after, c.pic});
    }
    return cases;
}

TEST(StatementRoundTrip, EveryKindWithAnItemListNamesItsLastItem) {
    for (const StatementRegistry::Row& row : StandardStatements().rows())
        if (row.statement->hasDialog() && !TakesAnyText(row.kind) && !TakesAnExpression(row.kind)) {
            EXPECT_TRUE(LastItems().count(row.kind)) << "no last item named for the statement kind " << row.kind;
        }
}

TEST(StatementRoundTrip, AnItemOrACommaAfterTheLastKeepsTheLineAsTypedAndFailsTheCompile) {
    for (const FaultyCase& c : LeftOverItemCases()) ExpectKeptAsTypedAndRefused(c);
}

// Lines read in full whose values a check after the loader refuses: kept as
// typed too, blanks included, not in the statement's own layout.
TEST(StatementRoundTrip, ARefusalAfterTheLoaderKeepsTheLineAsTyped) {
    const std::vector<FaultyCase> cases = {
        {"PWM_Duty", "PWM_Duty 25 5, 3", "Out of range."},
        {"PWM_Config", "PWM_Config   1000  ,   256  ,   1  ,   4", "Out of range."},
        {"For", "FOR I = 1 TO 10 junk", "Variable name not defined."},
        {"For", "FOR I = 1 TO 10 STEP 2", "FOR has no STEP: I = 1 TO 10 STEP 2"},
        {"Proc", "PROC  Set( A", "Incorrect Procedure parameters.", {}, {"END PROC"}},
        {"Call", "CALL  Set( B", "Incorrect Call parameters.", {"PROC Set(A)", "END PROC"}},
        {"Timer_RT", "Timer_RT   7", "Must be at the start of the program.", {"CLEAR"}},
    };
    for (const FaultyCase& c : cases) ExpectKeptAsTypedAndRefused(c);
}

// A device with one CCP module: a PWM statement that names module 2 is
// refused at its line, as capture and compare are.
TEST(StatementRoundTrip, PwmOnTheMissingSecondModuleIsRefused) {
    const std::string message = "This device has no second CCP module: RC1/CCP2 cannot be used.";
    for (const char* pic : {"16F627", "16F628"}) {
        const std::vector<FaultyCase> cases = {
            {"PWM_Config", "PWM_Config 1000, 50, 2, 4", message, {}, {}, pic},
            {"PWM_Config", "PWM_Config 1000, 50, 3, 0", message, {}, {}, pic},
            {"PWM_Duty", "PWM_Duty 25, 2", message, {}, {}, pic},
            {"PWM_Duty", "PWM_Duty 25, 3", message, {}, {}, pic},
            {"PWM_Reg", "PWM_Reg Wd, 2", message, {}, {}, pic},
            {"PWM_Reg", "PWM_Reg Wd, 3", message, {}, {}, pic},
            {"PWM_Off", "PWM_Off CCP2", message, {}, {}, pic},
            {"PWM_Off", "PWM_Off All", message, {}, {}, pic},
        };
        for (const FaultyCase& c : cases) ExpectKeptAsTypedAndRefused(c);
    }
}

// The kinds whose description says they take no operands.
std::set<std::string> KindsWithoutOperands() {
    std::set<std::string> kinds;
    for (const StatementDescription& d : StandardStatements().descriptions())
        if (d.rule == KeywordRule::Fixed) kinds.insert(d.statement->kind());
    return kinds;
}

// The typical line of every kind without operands with a word after it,
// refused as an extra item is. The lines that close its block are left out:
// only the line itself is faulty.
const std::vector<FaultyCase>& TrailingWordCases() {
    static const std::vector<FaultyCase> cases = [] {
        std::vector<FaultyCase> v;
        const std::set<std::string> kinds = KindsWithoutOperands();
        for (const RoundTripCase& c : Cases())
            if (kinds.count(c.kind))
                v.push_back({c.kind, c.line + " junk", "Nothing may follow " + c.line + ": junk", c.before, {}, c.pic});
        return v;
    }();
    return cases;
}

TEST(StatementRoundTrip, EveryKindWithoutOperandsHasATrailingWordLine) {
    std::set<std::string> covered;
    for (const FaultyCase& c : TrailingWordCases()) covered.insert(c.kind);
    for (const std::string& kind : KindsWithoutOperands())
        EXPECT_TRUE(covered.count(kind)) << "no trailing-word round-trip line for the statement kind " << kind;
}

TEST(StatementRoundTrip, WordAfterAKeywordWithoutOperandsKeepsTheLineAsTypedAndFailsTheCompile) {
    for (const FaultyCase& c : TrailingWordCases()) ExpectKeptAsTypedAndRefused(c);
}

}  // namespace

// In text-editor mode a statement types into the editor the text its line
// is recorded with, so the editor and the program pane show the same line.
// Whether the statement's editor text differs from the text it records (FOR,
// comments, labels, assembly and the port statements type the person's
// spelling): asked of the statement itself, over the form Edit Line fills
// from the recorded line, so a new statement needs no list here.
bool TypesItsOwnText(const RoundTripCase& c) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    NewProgram(ws);
    EXPECT_EQ(ReplayProjectText(ws, ProjectLines(c)), "");
    const ProgramLine& line = ws.ProgramLines[c.before.size() + 1];
    const Statement* st = StandardStatements().byKind(line.Kind);
    if (!st) return false;
    std::unique_ptr<StatementForm> form = st->newForm(ws);
    st->loadForEdit(ws, *form, line);
    return st->editorText(ws, *form) != st->record(ws, *form).text;
}

// Every other statement types into the editor the text its line is recorded with.
TEST(StatementRoundTrip, TheEditorGetsTheTextTheLineIsRecordedWith) {
    for (const RoundTripCase& c : Cases()) {
        if (TypesItsOwnText(c)) continue;
        SCOPED_TRACE(c.line);
        Strings header = ProjectLines(c);
        header.resize(header.size() - c.after.size() - 1);  // up to the case's line
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        NewProgram(ws);
        ASSERT_EQ(ReplayProjectText(ws, header), "");
        ws.BatchMode = false;
        ws.MainTag = "EDIT";
        StatementLineReader(ws, ReadMode::Editor).readLine(c.line);
        EXPECT_EQ(ui.editorText, c.line + "\r\n");
    }
}
