// Every line the Interrupt_Ext and Interrupt_PortB dialogs record reads back
// through its loader as recorded, without a fault.
#include <gtest/gtest.h>

#include "support/typed_entry.h"
#include "compile/interrupt_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Fills the two dialog forms in several states and hands the recorded lines to a shared helper
// that replays them for a 16F877. Interrupt_PortB is recorded in its four pairs of enable and
// pull-up.
TEST(DialogLinesReadBack, Interrupts) {
    ExpectDialogLinesReadBack({"PIC 16F877"}, [](Workspace& ws) {
        RecordForm<InterruptExtForm>(ws, "Interrupt_Ext", [](InterruptExtForm&) {});
        RecordForm<InterruptExtForm>(ws, "Interrupt_Ext", [](InterruptExtForm& f) { f.chooseFalling(); });
        // Choosing falling before disabling keeps the edge, so the operands are "0, falling";
        // disabling from the untouched rising state records just "0".
        RecordForm<InterruptExtForm>(ws, "Interrupt_Ext", [](InterruptExtForm& f) {
            f.chooseFalling();
            f.chooseDisable();
        });
        RecordForm<InterruptExtForm>(ws, "Interrupt_Ext", [](InterruptExtForm& f) { f.chooseDisable(); });
        for (const bool enable : {false, true})
            for (const bool pullUps : {false, true})
                RecordForm<InterruptPortBForm>(ws, "Interrupt_PortB", [&](InterruptPortBForm& f) {
                    f.enableChosen = enable;
                    f.puChecked = pullUps;
                });
    });
}

}  // namespace
