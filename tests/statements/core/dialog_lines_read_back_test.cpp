// Every line the Delay, Peek, Poke, Shift and Float dialogs record reads back
// through its loader as recorded, without a fault.
#include <gtest/gtest.h>

#include "statements/core/delay_statement.h"
#include "statements/core/float_statement.h"
#include "statements/core/peek_poke.h"
#include "statements/core/shift_statement.h"
#include "support/typed_entry.h"

using namespace trell;
using namespace trell::testing;

namespace {

// The forms below pick their variables from these declarations, so a renamed or retyped one has to
// be changed there too. FREQ 4 also sets the delay range that the Delay test relies on.
const std::vector<std::string> kHeader = {"PIC 16F877", "FREQ 4", "BYTE A,B,I", "WORD Wd", "REAL X,Y", "SBYTE N"};

TEST(DialogLinesReadBack, Delay) {
    ExpectDialogLinesReadBack(kHeader, [](Workspace& ws) {
        RecordForm<DelayForm>(ws, "Delay", [](DelayForm& f) {
            // The decimal comma is entered on purpose: the line is recorded with a point, as 2.5,
            // and has to read back from that.
            f.Text3 = "2,5";
            f.chooseMemory();
        });
        // At 4 MHz a cycle is 1 us, so 0.005 ms is five cycles. The mode is not touched, which
        // leaves the form in precision mode.
        RecordForm<DelayForm>(ws, "Delay", [](DelayForm& f) { f.Text3 = "0.005"; });  // the range's minimum
        // The upper bound at 4 MHz belongs to the range, so it must be recorded without being
        // refused.
        RecordForm<DelayForm>(ws, "Delay", [](DelayForm& f) { f.Text3 = "50000"; });
    });
}

TEST(DialogLinesReadBack, PeekAndPoke) {
    ExpectDialogLinesReadBack(kHeader, [](Workspace& ws) {
        RecordForm<PeekForm>(ws, "Peek", [](PeekForm& f) {
            f.chooseRegister("PORTB");
            f.chooseWholeByte();
            f.cmbVar3 = "A";
        });
        RecordForm<PeekForm>(ws, "Peek", [](PeekForm& f) {
            f.chooseVariableSource();
            // The header declares only Wd; Wd_H is reached through that WORD and has no
            // declaration of its own.
            f.cmbVar1 = "Wd_H";
            // A fixed bit number goes through chooseBit, while the next form takes its bit from a
            // variable, so both spellings of the operand are read back.
            f.chooseBit(3);
            f.cmbVar3 = "B";
        });
        RecordForm<PeekForm>(ws, "Peek", [](PeekForm& f) {
            f.chooseRegister("STATUS");
            f.chooseBitVariable();
            f.cmbVar2 = "I";
            f.cmbVar3 = "A";
        });
        RecordForm<PokeForm>(ws, "Poke", [](PokeForm& f) {
            f.chooseRegister("PORTB");
            f.chooseDataBits();
            f.chkBit[0] = f.chkBit[7] = true;
        });
        RecordForm<PokeForm>(ws, "Poke", [](PokeForm& f) {
            f.chooseVariableTarget();
            f.cmbVar1 = "A";
            f.chooseDataVariable();
            // A whole byte from a variable is read from cmbVar4; cmbVar3 serves the one-bit form
            // further down.
            f.cmbVar4 = "B";
        });
        RecordForm<PokeForm>(ws, "Poke", [](PokeForm& f) {
            f.chooseRegister("PORTB");
            f.chooseOneBit();
            f.chooseBit(2);
            // The bit gets a constant here, so no source variable is named, unlike the last form,
            // where B supplies it.
            f.value = PokeForm::Value::Set;
        });
        RecordForm<PokeForm>(ws, "Poke", [](PokeForm& f) {
            f.chooseVariableTarget();
            f.cmbVar1 = "A";
            f.chooseOneBit();
            f.chooseBitVariable();
            f.cmbVar2 = "I";
            f.cmbVar3 = "B";
        });
    });
}

TEST(DialogLinesReadBack, Shift) {
    ExpectDialogLinesReadBack(kHeader, [](Workspace& ws) {
        RecordForm<ShiftForm>(ws, "Shift", [](ShiftForm& f) {
            f.Combo1 = "Wd";
            // Sixteen is the full width of a WORD, the count at which each bit has been moved out.
            f.Combo2 = "16";
        });
        RecordForm<ShiftForm>(ws, "Shift", [](ShiftForm& f) {
            f.Combo1 = "A";
            f.optLeft = false;
            f.optNum = false;
            // The count variable is read from Combo3 because optNum is off; Combo2 is left alone.
            f.Combo3 = "I";
        });
    });
}

TEST(DialogLinesReadBack, Float) {
    for (const char sign : {'.', ','}) {
        SCOPED_TRACE(sign);
        // The sign is held as a string because "2" + sign with a plain char would move a pointer
        // instead of joining text.
        const std::string point(1, sign);
        ExpectDialogLinesReadBack(kHeader, [&](Workspace& ws) {
            RecordForm<FloatForm>(ws, "Float", [&](FloatForm& f) {
                f.clickResult("X");
                f.clickOperand1("Y");
                f.chooseNumber2();
                f.typeNumber2("2" + point + "5");
                f.clickOperator("*");
            });
            RecordForm<FloatForm>(ws, "Float", [](FloatForm& f) {
                f.clickResult("X");
                f.clickOperand1("N");
                // An assignment has a single operand, so neither a second operand nor an operator
                // is chosen. N is an SBYTE going into a REAL.
                f.tickAssignmentOnly(true);
            });
            RecordForm<FloatForm>(ws, "Float", [&](FloatForm& f) {
                f.clickResult("N");
                f.chooseNumber1();
                // A negative constant as first operand puts a minus sign next to the subtraction,
                // and the REAL operand Y meets an SBYTE result.
                f.typeNumber1("-2" + point + "5");
                f.clickOperand2("Y");
                f.clickOperator("-");
            });
            RecordForm<FloatForm>(ws, "Float", [](FloatForm& f) {
                f.clickResult("Y");
                f.chooseNumber1();
                // The exponent form has no decimal sign, so this line is the same in both passes
                // of the loop.
                f.typeNumber1("1E+5");
                f.clickOperand2("X");
                f.clickOperator("+");
            });
        }, sign);
    }
}

}  // namespace
