// Every line the USART, SPI, LCD, Print, EEPROM and external-memory dialogs
// can record reads back through its loader without a fault, to the same line:
// from its operands (Edit Line) and from its text (a saved program).
#include <gtest/gtest.h>

#include <functional>

#include "core/new_program.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "statements/comm_display_memory/byte_operands.h"
#include "statements/comm_display_memory/eeprom_statements.h"
#include "statements/comm_display_memory/lcd_print.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "statements/comm_display_memory/memory_statements.h"
#include "statements/comm_display_memory/spi_statements.h"
#include "statements/comm_display_memory/usart_statements.h"
#include "support/test_statements.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Declared again when the saved program is opened, so that operands naming these variables can be
// resolved. The list positions used in the tests below, such as Wd and Swd as addresses, depend on
// these lines.
const Strings kDeclarations = {"BYTE A", "SBYTE Sb", "WORD Wd", "SWORD Swd", "REAL Rv"};

// Collects lines through two checks: expectReadsBack takes one dialog state at a time and keeps
// its text, and expectTheProgramReadsBack then replays the kept texts together. device() has to
// come first, and the same device name must be given at the end.
struct ReadBack : StatementTest {
    Strings recorded;  // the texts of the lines the dialogs recorded

    void device(const std::string& pic) {
        NewProgram(ws);
        Strings lines = {"PIC " + pic};
        lines.insert(lines.end(), kDeclarations.begin(), kDeclarations.end());
        ASSERT_EQ(ReplayProjectText(ws, lines), "");
        // The replay above belongs to opening a program; batch mode is switched off again before
        // dialog lines are recorded. Emptying recorded lets one test go through several devices.
        ws.BatchMode = false;
        recorded.clear();
    }

    // Records a dialog state as OK does; its operands load back without a
    // fault to the same line.
    void expectReadsBack(const char* k, const std::function<void(StatementForm&)>& choose) {
        const Statement& st = ByKind(k);
        auto form = st.newForm(ws);
        choose(*form);
        const LineRecord r = st.record(ws, *form);
        // Loading goes into a second, fresh form, so a setting that load fails to restore cannot
        // be hidden by what choose put into the first one.
        auto again = st.newForm(ws);
        st.load(ws, *again, r.op1);
        EXPECT_EQ(again->heldFaults, Strings{}) << r.text;
        EXPECT_EQ(st.record(ws, *again).op1, r.op1);
        recorded.push_back(r.text);
    }
    // The recorded texts, saved and opened again, give the same lines without a fault.
    void expectTheProgramReadsBack(const std::string& pic) {
        // A separate workspace, so nothing the dialogs left in ws can help the texts to load.
        Workspace opened = MakeWorkspace(ui);
        NewProgram(opened);
        Strings lines = {"PIC " + pic};
        lines.insert(lines.end(), kDeclarations.begin(), kDeclarations.end());
        lines.insert(lines.end(), recorded.begin(), recorded.end());
        ASSERT_EQ(ReplayProjectText(opened, lines), "");
        EXPECT_EQ(opened.BatchErrorCount, 0);
        // The PIC and declaration lines are not counted in LineCount. This has to be an ASSERT
        // because the loop below indexes both lists by it; ProgramLines counts from 1 and recorded
        // from 0.
        ASSERT_EQ(opened.LineCount, static_cast<int>(recorded.size()));
        for (int i = 1; i <= opened.LineCount; ++i)
            EXPECT_EQ(opened.ProgramLines[static_cast<size_t>(i)].Text, "     " + recorded[static_cast<size_t>(i - 1)]);
    }
};

TEST_F(ReadBack, UsartAndSpi) {
    device("16F877");
    // The rates the clock reaches (the others are refused by the OK's own check).
    for (int option = 0; option < static_cast<int>(BaudOptions().size()); ++option)
        for (int bits = 0; bits < 8 && CalculateBaudRate(ws.ClockMHz, BaudOptions()[option].baud).found; ++bits)
            expectReadsBack("USART_Config", [&](StatementForm& f) {
                // Bits 0 to 2 of the counter drive the three switches, giving eight states for a
                // reachable rate. For an unreachable one the loop condition already fails at bits
                // = 0.
                auto& u = static_cast<UsartConfigForm&>(f);
                u.transmit = bits & 1;
                u.eightBits = bits & 2;
                u.interrupt = bits & 4;
                u.chooseBaud(option);
            });
    // Every order of clicks the dialog offers ends in a state that reads back.
    for (int bits = 0; bits < 64; ++bits)
        for (int divider : {4, 16, 64})
            expectReadsBack("SPI_Config", [&](StatementForm& f) {
                auto& s = static_cast<SpiConfigForm&>(f);
                // A set bit clicks the first choice and a clear bit the second, through member
                // function pointers.
                auto pick = [&](int bit, void (SpiConfigForm::*a)(), void (SpiConfigForm::*b)()) {
                    (s.*((bits >> bit) & 1 ? a : b))();
                };
                // The edge is clicked first by bit 5 and last by bit 4, so the other choices are
                // made after either edge. With bits = 32 the falling edge is chosen first and the
                // rising edge at the end.
                pick(5, &SpiConfigForm::chooseFallingEdge, &SpiConfigForm::chooseRisingEdge);
                pick(0, &SpiConfigForm::chooseSlave, &SpiConfigForm::chooseMaster);
                s.chooseDivider(divider);
                pick(1, &SpiConfigForm::chooseIdleHigh, &SpiConfigForm::chooseIdleLow);
                pick(2, &SpiConfigForm::chooseEndSample, &SpiConfigForm::chooseMidSample);
                pick(3, &SpiConfigForm::chooseSSEnabled, &SpiConfigForm::chooseSSDisabled);
                pick(4, &SpiConfigForm::chooseFallingEdge, &SpiConfigForm::chooseRisingEdge);
            });
    // Covers both ends of a byte, mixed-case hexadecimal, binary and leading zeros; whichever
    // spelling the line records has to survive loading.
    const Strings numbers = {"0", "255", "$fF", "%1010", "007"};
    for (const char* k : {"Transmit", "SPI_Send"}) {
        for (const std::string& n : numbers)
            expectReadsBack(k, [&](StatementForm& f) { static_cast<ByteOperandForm&>(f).txtNum = n; });
        for (int i = 0; i < 7; ++i)
            expectReadsBack(k, [&](StatementForm& f) {
                auto& b = static_cast<ByteOperandForm&>(f);
                b.chooseVariable();
                b.chosen = i;
            });
    }
    for (const char* k : {"Receive", "RX_err_chk", "SPI_Receive", "SPI_err_chk"})
        for (int i = 0; i < 7; ++i)
            expectReadsBack(k, [&](StatementForm& f) { static_cast<ByteVariableForm&>(f).choose(i); });
    expectTheProgramReadsBack("16F877");
}

TEST_F(ReadBack, LcdOnEveryPortAndPinTheDialogShows) {
    for (const char* pic : {"16F877", "16F876", "16F84", "16F628"}) {
        SCOPED_TRACE(pic);
        device(pic);
        ASSERT_EQ(ws.BatchErrorCount, 0);
        // Steps of 9 give 15 of the 128 combinations, from 0 to 126, in which each of the seven
        // options is both off and on.
        for (int flags = 0; flags < 128; flags += 9)
            expectReadsBack("LCD_Config", [&](StatementForm& f) {
                auto& c = static_cast<LcdConfigForm&>(f);
                bool* options[] = {&c.displayOn, &c.cursorOn, &c.blinkOn, &c.oneLine,
                                   &c.font5x8,   &c.leftToRight, &c.moveDisplay};
                for (int i = 0; i < 7; ++i) *options[i] = (flags >> i) & 1;
            });
        // A form opened after device() shows which ports this device offers, and the loops below
        // take their limits from it.
        const auto fresh = ByKind("LCD_Config").newForm(ws);
        const auto& shown = static_cast<const LcdConfigForm&>(*fresh);
        for (LcdLine line : {LcdLine::RS, LcdLine::RW, LcdLine::E})
            for (int port = 1; port <= shown.visiblePorts; ++port)
                for (int data = 1; data <= 5; ++data) {
                    if (!shown.dataPortShown[static_cast<size_t>(data - 1)]) continue;
                    // The number of pins depends on the port clicked, so a copy is clicked to
                    // learn it without recording a line.
                    LcdConfigForm probe = shown;
                    probe.clickPort(line, port);
                    for (int pin = 1; pin <= probe.visiblePins[static_cast<size_t>(line)]; ++pin)
                        expectReadsBack("LCD_Config", [&](StatementForm& f) {
                            auto& c = static_cast<LcdConfigForm&>(f);
                            // The port is clicked before the pin, as the pins on offer follow from
                            // the port.
                            c.clickPort(line, port);
                            c.clickPin(line, pin);
                            c.clickDataPort(data);
                        });
                }
        for (const char* k : {"LCD_Mode", "LCD_Control", "LCD_Shift"})
            for (int flags = 0; flags < 8; ++flags)
                expectReadsBack(k, [&](StatementForm& f) {
                    auto& l = static_cast<LcdFlagsForm&>(f);
                    // Three bits serve forms of different sizes; with fewer than three fields some
                    // states repeat, which just records the same line again.
                    for (size_t i = 0; i < l.fields.size(); ++i) l.fields[i] = (flags >> i) & 1;
                });
        expectTheProgramReadsBack(pic);
    }
}

TEST_F(ReadBack, PrintEverySource) {
    device("16F877");
    // Quotes inside the text, an empty text and outer spaces are the cases a quoted or trimmed
    // operand could lose.
    for (const std::string& t : {std::string("Hi, \"you\""), std::string(""), std::string("  x  ")})
        expectReadsBack("Print", [&](StatementForm& f) { static_cast<PrintForm&>(f).txtText = t; });
    // Copied after device() has run, so its lists hold the declared variables and give the loops
    // their lengths.
    const PrintForm lists = *NewPrintForm(ws);
    for (int i = 0; i < static_cast<int>(lists.varItems.size()); ++i)
        for (int left : {0, 3, 7})
            expectReadsBack("Print", [&](StatementForm& f) {
                auto& p = static_cast<PrintForm&>(f);
                p.source = PrintSource::Var;
                p.chooseVar(i);
                // The two counts add up to 7 and reach both ends: 0 and 7, 3 and 4, 7 and 0.
                p.cmbLeft = left;
                p.cmbRight = 7 - left;
            });
    // Three spellings of the same code: $41 and %1000001 are both 65.
    for (const std::string code : {"65", "$41", "%1000001"})
        expectReadsBack("Print", [&](StatementForm& f) {
            auto& p = static_cast<PrintForm&>(f);
            p.source = PrintSource::ChrNum;
            p.txtChrNum = code;
        });
    for (int i = 0; i < static_cast<int>(lists.chrVarItems.size()); ++i)
        expectReadsBack("Print", [&](StatementForm& f) {
            auto& p = static_cast<PrintForm&>(f);
            p.source = PrintSource::ChrVar;
            p.cmbChrVar = i;
            p.printAt = true;
            p.xVar = true;
            p.cmbXvar = i;
            p.txtYnum = "1";
        });
    // The reverse of the mix above: here X is a number and Y a variable. The source is left as a
    // fresh form has it.
    expectReadsBack("Print", [&](StatementForm& f) {
        auto& p = static_cast<PrintForm&>(f);
        p.txtText = "at";
        p.printAt = true;
        p.txtXnum = "39";
        p.yVar = true;
        p.cmbYvar = 0;
    });
    expectTheProgramReadsBack("16F877");
}

TEST_F(ReadBack, EepromAndExternalMemory) {
    device("16F877");
    for (const char* k : {"EEPROM_Read", "EEPROM_Write"})
        for (const std::string address : {"0", "255", "$Ff", "%1", ""})
            for (int second = 0; second < 7; ++second)
                expectReadsBack(k, [&](StatementForm& f) {
                    auto& e = static_cast<EepromForm&>(f);
                    // The empty string stands for an address held in a variable; second then picks
                    // both the address and the data.
                    if (address.empty()) {
                        e.addressNumber = false;
                        e.address = second;
                    } else {
                        e.txtNum = address;
                    }
                    // For a write, the last index is used for the literal 255 and not for a
                    // variable. The comma in the else branch keeps both assignments under it.
                    if (e.write && second == 6) e.txtNum2 = "255";
                    else e.dataNumber = false, e.second = second;
                });
    for (const char* k : {"Mem_Read", "Mem_Write"})
        for (const std::string address : {"0", "32767", "$7fFF", "Wd", "Swd"})
            for (int variable = 0; variable < 7; ++variable)
                expectReadsBack(k, [&](StatementForm& f) {
                    auto& m = static_cast<MemForm&>(f);
                    if (address == "Wd" || address == "Swd") {
                        m.addressNumber = false;
                        // Positions in the dialog's address list, where Swd comes before Wd.
                        m.address = address == "Wd" ? 1 : 0;
                    } else {
                        m.txtNum = address;
                    }
                    m.variable = variable;
                });
    expectTheProgramReadsBack("16F877");
}

}  // namespace
