// Programs whose rows need RAM bank switches, compiled for a board, assembled
// by the built-in assembler and run in gpsim with every general-purpose byte
// set to a pattern first. Each variable must end with what the program stored
// in it, and every other byte must still hold the pattern, so that a store
// into the wrong bank shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/new_program.h"
#include "core/statement.h"
#include "core/text.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "runtime/basic_harness.h"
#include "statements/core/asm_statement.h"
#include "support/gpsim_session.h"
#include "support/ram_pattern_run.h"
#include "support/registered_statements.h"

namespace {

using namespace trell;
using namespace trell::testing;

// Names enough BYTE variables to fill what is left of a bank.
std::string Fillers(const std::string& prefix, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? ", " : "") + prefix + std::to_string(i);
    return s;
}

void Enter(Workspace& ws, const char* kind, const std::string& operands) {
    const Statement* st = StandardStatements().byKind(kind);
    ASSERT_NE(st, nullptr) << kind;
    auto form = st->newForm(ws);
    st->load(ws, *form, operands);
    st->ok(ws, *form);
}

// A program line: "#" and a row is inline assembly with the bank handler on,
// "*" and a row with the bank handler off;
// PROC, END PROC, CALL and the interrupt blocks by their keyword; anything
// else as the BASIC harness enters it.
void EnterLine(Workspace& ws, const std::string& line) {
    if (StartsWith(line, "#") || StartsWith(line, "*")) {
        const Statement& st = RegisteredKind("Asm");
        auto form = st.newForm(ws);
        auto& f = static_cast<AsmForm&>(*form);
        f.txt1 = line.substr(1);
        f.chkBanhHandler = line[0] == '#';
        st.ok(ws, f);
    } else if (StartsWith(line, "PROC ")) {
        Enter(ws, "Proc", line.substr(5));
    } else if (line == "END PROC") {
        Enter(ws, "EndProc", "");
    } else if (StartsWith(line, "CALL ")) {
        Enter(ws, "Call", line.substr(5));
    } else if (StartsWith(line, "IR_")) {
        Enter(ws, line.c_str(), "");
    } else {
        EnterBasicLine(ws, line);
    }
}

struct Program {
    BasicSession session;
    std::vector<std::string> faults;

    Program(const std::string& pic, const BasicDeclarations& variables, const std::vector<std::string>& lines)
        : session(pic, "Dovrin-1", variables) {
        Workspace& ws = session.ws;
        ws.BatchMode = true;
        for (const std::string& line : lines) {
            ws.TrimmedLine = line;
            EnterLine(ws, line);
        }
        ws.TrimmedLine.clear();
        ws.BatchMode = false;
        for (const auto& m : session.ui.messages) faults.push_back(m.text);
        for (int i = 1; i <= ws.BatchErrorCount; ++i) faults.push_back(ws.BatchErrorLines[i]);
        for (const std::string& f : CompileForBoard(ws, InstalledRuntimeFolder())) faults.push_back(f);
    }

    const Workspace& ws() const { return session.ws; }

    int bankOf(const std::string& key) const {
        for (int i = 1; i <= ws().VarCount; ++i)
            if (ws().VarTable[i].Key == key) return ws().VarTable[i].Bank;
        return -1;
    }
};

// A program as its file holds it, read as File > Open reads it and compiled
// for a board.
struct TypedProgram {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    std::vector<std::string> faults;

    explicit TypedProgram(const std::vector<std::string>& lines) {
        NewProgram(ws);
        const std::string read = ReplayProjectText(ws, lines);
        if (!read.empty()) faults.push_back(read);
        ws.BatchMode = false;
        ws.BoardName = "Dovrin-1";
        for (const std::string& f : CompileForBoard(ws, InstalledRuntimeFolder())) faults.push_back(f);
    }

    int bankOf(const std::string& key) const {
        for (int i = 1; i <= ws.VarCount; ++i)
            if (ws.VarTable[i].Key == key) return ws.VarTable[i].Bank;
        return -1;
    }
};

// Runs the program from reset to the label DONE with the pattern in RAM.
GpsimRun RunWithPattern(const Workspace& ws, const std::string& tag) {
    GpsimSession session;
    session.endAddress = LabelAddress(ws, "DONE");
    session.cycleLimit = 200000;
    return RunWithRamPattern(ws, tag, session);
}

// Each named variable lies outside the bytes every bank shares.
const RamExpectation kBanked = {.alsoWritten = {}, .outsideSharedBytes = true};

bool HaveTools() { return HavePicTools(); }

// Rows whose operand names one variable while a pattern over the whole row
// matched another: a BYTE named F and the ", F" destination, T beside T_1,
// the compiler's AUX beside AUX_A, and operands with a blank before the comma.
TEST(BankSwitchingOnThePic, EachRowReachesTheVariableItsOperandNames) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const BasicDeclarations vars = {"F, T, NCOPY, " + Fillers("G", 95) + ", T_1, AUX_A, A, N, " + Fillers("H", 79) +
                                        ", V",
                                    "W1", "", ""};
    const Program p("16F877", vars,
                    {"A = 3", "F = 5", "A = A + 1",  // INCF A, F
                     "T = 1", "T_1 = 7",             // after a store in T's bank
                     "T = 2", "AUX_A = 9",           //
                     "V = 0", "T = 3", "#BSF    V ,1",  //
                     "N = 33", "T = 4", "#MOVF   N , W", "#MOVWF  NCOPY",  //
                     "W1 = 1000", "T = 5", "#INCF   W1_L, F",  //
                     "DONE:", "GOTO DONE"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_EQ(p.bankOf("F"), 0);
    ASSERT_EQ(p.bankOf("T"), 0);
    for (const char* k : {"T_1", "AUX_A", "A", "N"}) ASSERT_EQ(p.bankOf(k), 1) << k;
    for (const char* k : {"V", "W1"}) ASSERT_EQ(p.bankOf(k), 2) << k;
    const GpsimRun run = RunWithPattern(p.ws(), "bank_operands");
    ASSERT_TRUE(run.reachedEnd) << run.output;
    ExpectRam(p.ws(), run,
              {{"A", 4}, {"F", 5}, {"T", 5}, {"T_1", 7}, {"AUX_A", 9}, {"V", 2}, {"N", 33}, {"NCOPY", 33},
               {"W1_H", 0x03}, {"W1_L", 0xE9}}, kBanked);
}

// Procedures and an inline label whose names begin like an instruction are
// entered from bank 0 while the rows before them left another bank selected.
TEST(BankSwitchingOnThePic, ProceduresAndLabelsNamedLikeInstructionsSelectTheirBank) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const BasicDeclarations vars = {"X0, " + Fillers("G", 95) + ", " + Fillers("H", 79) + ", B2, B2B, B2C, B2D",
                                    "", "", ""};
    const Program p("16F877", vars,
                    {"B2 = 1",  // the bank before each procedure is bank 2
                     "PROC CallMe()", "B2 = 5", "END PROC",     //
                     "PROC Comfy()", "B2B = 6", "END PROC",     //
                     "PROC ClrFlags()", "B2C = 7", "END PROC",  //
                     "X0 = 1", "CALL CallMe()", "X0 = 2", "CALL Comfy()", "X0 = 3", "CALL ClrFlags()",  //
                     "X0 = 4", "#PAGESEL (RETURNHOME)", "#GOTO   RETURNHOME", "B2 = 9", "#RETURNHOME",
                     "B2D = 8",  //
                     "DONE:", "GOTO DONE"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_EQ(p.bankOf("X0"), 0);
    for (const char* k : {"B2", "B2B", "B2C", "B2D"}) ASSERT_EQ(p.bankOf(k), 2) << k;
    const GpsimRun run = RunWithPattern(p.ws(), "bank_labels");
    ASSERT_TRUE(run.reachedEnd) << run.output;
    ExpectRam(p.ws(), run, {{"X0", 4}, {"B2", 5}, {"B2B", 6}, {"B2C", 7}, {"B2D", 8}}, kBanked);
}

struct Device {
    const char* pic;
    int fill0, fill1;  // BYTEs that push the next variables into bank 1, then bank 2
};

class SkipsOnThePic : public ::testing::TestWithParam<Device> {};

// Each skip instruction, both ways, testing a byte of one bank and guarding a
// row of another: the rows of PEEK's bit copy and of Timer_Start among them.
TEST_P(SkipsOnThePic, GuardedRowsOfAnotherBankRunExactlyWhenTheSkipDoesNot) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const Device d = GetParam();
    const BasicDeclarations vars = {"XA, XB, CT1, CT2, CT3, CT4, CT5, SRC, SRC2, " + Fillers("G", d.fill0) +
                                        ", Y1, Y2, Y3, Y4, Y5, Y6, Y7, Y8, " + Fillers("H", d.fill1) +
                                        ", Z1, Z2, Z3, Z4, Z6, Z7, Z8, D2, D3",
                                    "", "", ""};
    const Program p(d.pic, vars,
                    {"XA = 1", "XB = 0", "CT1 = 255", "CT2 = 5", "CT3 = 1", "CT4 = 5", "CT5 = 9", "SRC = 8",
                     "SRC2 = 0", "Y6 = 255", "Y7 = 7", "Y8 = 1",  //
                     "#MOVLW  0x3C",                                //
                     "#BTFSC  XA, 0", "#MOVWF  Y1",                // not skipped
                     "#BTFSC  XB, 0", "#MOVWF  Y2",                // skipped
                     "#BTFSS  XA, 0", "#MOVWF  Z1",                // skipped
                     "#BTFSS  XB, 0", "#MOVWF  Z2",                // not skipped
                     "#INCFSZ CT1, F", "#MOVWF  Y3",               // 0: skipped
                     "#INCFSZ CT2, F", "#MOVWF  Y4",               // 6: not skipped
                     "#DECFSZ CT3, F", "#MOVWF  Z3",               // 0: skipped
                     "#DECFSZ CT4, F", "#MOVWF  Z4",               // 4: not skipped
                     "#INCFSZ Y6, F", "#MOVWF  Z6",                // from bank 1: skipped
                     "#DECFSZ Y7, F", "#MOVWF  Z7",                // from bank 1: not skipped
                     "#BTFSC  Y8, 0", "#MOVWF  Z8",                // from bank 1: not skipped
                     "#DECFSZ CT5, W", "#MOVWF  Y5",               // 8 into W: not skipped
                     "#CLRF   D2", "#BTFSC  SRC, 3", "#INCF   D2, F",   // PEEK's bit copy: 1
                     "#CLRF   D3", "#BTFSC  SRC2, 3", "#INCF   D3, F",  // and 0
                     "#BTFSC  XA, 0", "#BSF    PIE1, TMR1IE",      // Timer_Start's rows: set
                     "#BTFSC  XB, 0", "#BSF    PIE1, CCP1IE",      // not set
                     "DONE:", "GOTO DONE"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    for (const char* k : {"XA", "XB", "CT1", "CT5", "SRC", "SRC2"}) ASSERT_EQ(p.bankOf(k), 0) << k;
    for (const char* k : {"Y1", "Y5", "Y8"}) ASSERT_EQ(p.bankOf(k), 1) << k;
    for (const char* k : {"Z1", "Z8", "D2", "D3"}) ASSERT_EQ(p.bankOf(k), 2) << k;
    const GpsimRun run = RunWithPattern(p.ws(), std::string("bank_skips_") + d.pic);
    ASSERT_TRUE(run.reachedEnd) << run.output;
    // Untouched: Y2, Z1, Y3, Z3, Z6 keep the pattern.
    ExpectRam(p.ws(), run,
              {{"XA", 1}, {"XB", 0}, {"CT1", 0}, {"CT2", 6}, {"CT3", 0}, {"CT4", 4}, {"CT5", 9}, {"SRC", 8},
               {"SRC2", 0}, {"Y6", 0}, {"Y7", 6}, {"Y8", 1}, {"Y1", 0x3C}, {"Z2", 0x3C}, {"Y4", 0x3C}, {"Z4", 0x3C},
               {"Z7", 0x3C}, {"Z8", 0x3C}, {"Y5", 8}, {"D2", 1}, {"D3", 0}}, kBanked);
    EXPECT_EQ(run.registers.at(0x8C), 0x01) << "PIE1";
    EXPECT_EQ(run.registers.at(0x0C), 0x00) << "PIR1";
}

INSTANTIATE_TEST_SUITE_P(Devices, SkipsOnThePic,
                         ::testing::Values(Device{"16F877", 95, 79},  // four code pages: jumps select their page
                                           Device{"16F628", 96, 80}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string("P") + i.param.pic; });

// The status byte, which the compiler registers in mixed case, after a store
// into bank 2: in the capture block's rows and in Timer_Start's skip over
// "BSF    PIE1, TMR1IE" (PIE1 in bank 1, where the status byte does not answer).
TEST(BankSwitchingOnThePic, TheCompilersStatusByteIsFoundWhateverItsCase) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const BasicDeclarations vars = {"X0, " + Fillers("G", 95) + ", " + Fillers("H", 79) + ", B2", "", "", ""};
    const Program p("16F877", vars,
                    {"B2 = 1", "IR_Capture_Begin", "B2 = 2", "IR_Capture_End",  //
                     "B2 = 3", "#BSF    Qorvane_STATUS1, 0", "#BCF    Qorvane_STATUS1, 1",  //
                     "#BTFSC  Qorvane_STATUS1, 0", "#BSF    PIE1, TMR1IE",                 //
                     "#BTFSC  Qorvane_STATUS1, 1", "#BSF    PIE1, CCP1IE",                 //
                     "DONE:", "GOTO DONE"});
    ASSERT_EQ(p.bankOf("B2"), 2);
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    bool switched = false;
    for (int k = 2; k <= p.ws().AsmRowCount; ++k)
        if (StartsWith(p.ws().AsmListing[k].Text, "BTFSS  QORVANE_STATUS1, 5"))
            switched = p.ws().AsmListing[k - 1].Text == "BCF    STATUS, RP1";
    EXPECT_TRUE(switched) << "no switch to bank 0 before the capture block's test";
    const GpsimRun run = RunWithPattern(p.ws(), "bank_status_byte");
    ASSERT_TRUE(run.reachedEnd) << run.output;
    ExpectRam(p.ws(), run, {{"B2", 3}}, kBanked);
    EXPECT_EQ(run.registers.at(0x8C), 0x01) << "PIE1";
    EXPECT_EQ(run.registers.at(0x0C), 0x00) << "PIR1";
}

// Inline assembly that selects banks itself, as the data sheets teach, with
// the bank handler on and off: each store after it must reach its variable.
TEST(BankSwitchingOnThePic, StoresAfterTheProgramsOwnBankRowsReachTheirBank) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const BasicDeclarations vars = {
        "X0, " + Fillers("G", 95) + ", " + Fillers("H", 79) + ", " + Fillers("K", 16) + ", B2", "", "", ""};
    const Program p("16F877", vars,
                    {"B2 = 1", "#BCF STATUS,RP1", "B2 = 2",              // bank 0 selected by hand
                     "X0 = 3", "#MOVLW 96", "#movwf  status", "X0 = 4",  // bank 3 by STATUS as a whole
                     "#BTFSC  X0, 2", "#BSF STATUS, 5", "B2 = 5",         // not skipped: bank 1
                     "X0 = 6", "#BTFSC  X0, 0", "#BSF STATUS, 5", "B2 = 7",  // skipped: bank 0
                     "*BSF    STATUS,RP0", "*BSF    STATUS,RP1", "B2 = 8",   // bank 3, bank handler off
                     "DONE:", "GOTO DONE"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_EQ(p.bankOf("X0"), 0);
    ASSERT_EQ(p.bankOf("B2"), 2);
    // In every other bank the same offset is a general-purpose byte.
    ASSERT_GE(VariableAddress(p.ws(), "B2") & 0x7F, 0x20);
    const GpsimRun run = RunWithPattern(p.ws(), "bank_own_rows");
    ASSERT_TRUE(run.reachedEnd) << run.output;
    ExpectRam(p.ws(), run, {{"X0", 6}, {"B2", 8}}, kBanked);
}

// The byte V0 decides each skip: its bit 0 set, the skips of "#BTFSC V0, 0"
// do not skip; clear, they do.
class SkipsWithRowsBetween : public ::testing::TestWithParam<int> {};

// A comment, an empty inline row and a label between a skip and the row it
// guards: the bank rows the row needs must not become the skipped word. The
// label is also reached by a jump from bank 2.
TEST_P(SkipsWithRowsBetween, TheSkipDecidesTheRowWhateverStandsBetween) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const int v0 = GetParam();
    const TypedProgram p({"' Skips with rows between them and the row they guard", "PIC 16F877",
                          "BYTE V0, PASS, " + Fillers("G", 88) + ", V99, W99, " + Fillers("H", 80) + ", B2",
                          "     V0 = " + std::to_string(v0), "     V99 = 10", "     W99 = 10", "     PASS = 0",
                          "     SetPort B, 0", "     PortOut B, 0",
                          // Carry = bit 0 of V0; the skip skips PinHigh when it is set.
                          "     #RRF V0, W", "     #BSF STATUS, RP0", "     #BTFSS STATUS, C", "     ' note",
                          "     PinHigh B , 0",  //
                          "     #BTFSC V0, 0", "     #", "     #INCF V99, F",  //
                          "     #BTFSC V0, 0", "Here :", "     #INCF W99, F",  //
                          "     PASS = PASS + 1", "     IF PASS = 1 THEN", "        B2 = 3", "        GOTO Here",
                          "     END IF",  //
                          "Done :", "     GOTO Done"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    for (const char* k : {"V0", "PASS"}) ASSERT_EQ(p.bankOf(k), 0) << k;
    for (const char* k : {"V99", "W99"}) ASSERT_EQ(p.bankOf(k), 1) << k;
    ASSERT_EQ(p.bankOf("B2"), 2);
    const GpsimRun run = RunWithPattern(p.ws, "bank_skips_between_" + std::to_string(v0));
    ASSERT_TRUE(run.reachedEnd) << run.output;
    const bool skips = (v0 & 1) == 0;
    // The jump to Here increments W99 whatever V0 holds.
    ExpectRam(p.ws, run, {{"V0", v0}, {"PASS", 2}, {"B2", 3}, {"V99", skips ? 10 : 11}, {"W99", skips ? 11 : 12}},
              kBanked);
    EXPECT_EQ(run.registers.at(0x86), 0x00) << "TRISB";
    EXPECT_EQ(run.registers.at(0x06), skips ? 0x01 : 0x00) << "PORTB";
}

INSTANTIATE_TEST_SUITE_P(V0, SkipsWithRowsBetween, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Set" : "Clear"; });

// On a device with more than one code page each jump's page selection is two
// words: the skip before a GOTO, a GOSUB and a CALL to a label on another
// page must guard the whole jump, also with a label between.
class SkipsOverJumpsToAnotherPage : public ::testing::TestWithParam<int> {};

TEST_P(SkipsOverJumpsToAnotherPage, TheJumpHappensOnlyWhenTheSkipDoesNotSkip) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const int v0 = GetParam();
    std::vector<std::string> lines = {"' Skips over jumps to another page", "PIC 16F877",
                                      "BYTE V0, HITA, HITB, HITC, HITD, AFTER",
                                      "     V0 = " + std::to_string(v0), "     HITA = 0", "     HITB = 0",
                                      "     HITC = 0", "     HITD = 0", "     AFTER = 0",  //
                                      "     #BTFSC V0, 0", "     GOTO FarA", "BackA :",       //
                                      "     #BTFSC V0, 0", "     GOSUB FarB",                 //
                                      "     #BTFSC V0, 0", "     CALL FarC()",                //
                                      "     #BTFSC V0, 0", "Here :", "     GOTO FarD", "BackD :",  //
                                      "     AFTER = 1", "Done :", "     GOTO Done"};
    // Words enough to put what follows on the second page.
    for (int i = 0; i < 2100; ++i) lines.push_back("     #NOP");
    for (const char* line : {"FarA :", "     HITA = HITA + 1", "     GOTO BackA",  //
                             "FarB :", "     HITB = HITB + 1", "     RETURN",      //
                             "PROC FarC()", "     HITC = HITC + 1", "END PROC",     //
                             "FarD :", "     HITD = HITD + 1", "     GOTO BackD"})
        lines.push_back(line);
    const TypedProgram p(lines);
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    ASSERT_LT(LabelAddress(p.ws, "DONE"), 0x800);
    for (const char* far : {"FARA", "FARB", "FARC", "FARD"}) ASSERT_GE(LabelAddress(p.ws, far), 0x800) << far;
    const GpsimRun run = RunWithPattern(p.ws, "bank_skips_pages_" + std::to_string(v0));
    ASSERT_TRUE(run.reachedEnd) << run.output;
    const int hit = v0 & 1;
    ExpectRam(p.ws, run, {{"V0", v0}, {"HITA", hit}, {"HITB", hit}, {"HITC", hit}, {"HITD", hit}, {"AFTER", 1}},
              kBanked);
}

INSTANTIATE_TEST_SUITE_P(V0, SkipsOverJumpsToAnotherPage, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Set" : "Clear"; });

// After a call the bank is what the callee left: a STATUS write under a skip
// before the call leaves the bank partly known, and the callee returns in
// bank 1, where TMR0's address reads OPTION_REG.
class CallsWithTheBankPartlyKnown : public ::testing::TestWithParam<int> {};

TEST_P(CallsWithTheBankPartlyKnown, TheRowAfterTheCallReadsTmr0) {
    if (!HaveTools()) GTEST_SKIP() << "gpasm or gpsim not installed";
    const int v0 = GetParam();
    const TypedProgram p({"' A call made with the bank partly known", "PIC 16F877",
                          "BYTE V0, T0COPY, " + Fillers("G", 88) + ", B1", "     V0 = " + std::to_string(v0),
                          // TMR0 counts edges on T0CKI after reset: it keeps what is written.
                          "     #MOVLW 0x21", "     #MOVWF TMR0",  //
                          "     #BTFSC V0, 0", "     #BSF STATUS, RP1", "     GOSUB Sub",  //
                          "     #MOVF TMR0, W", "     #MOVWF T0COPY",                      //
                          "Done :", "     GOTO Done",                                        //
                          "Sub :", "     B1 = 5", "     RETURN"});
    ASSERT_TRUE(p.faults.empty()) << p.faults.front();
    for (const char* k : {"V0", "T0COPY"}) ASSERT_EQ(p.bankOf(k), 0) << k;
    ASSERT_EQ(p.bankOf("B1"), 1);
    const GpsimRun run = RunWithPattern(p.ws, "bank_call_tmr0_" + std::to_string(v0));
    ASSERT_TRUE(run.reachedEnd) << run.output;
    ExpectRam(p.ws, run, {{"V0", v0}, {"T0COPY", 0x21}, {"B1", 5}}, kBanked);
}

INSTANTIATE_TEST_SUITE_P(V0, CallsWithTheBankPartlyKnown, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param ? "Set" : "Clear"; });

}  // namespace
