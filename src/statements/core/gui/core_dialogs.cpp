#include "statements/core/gui/core_dialogs.h"

#include "core/gui/statement_dialog.h"
#include "statements/core/gui/float_dialog.h"
#include "statements/core/gui/operand_text_dialogs.h"
#include "statements/core/gui/delay_dialog.h"
#include "statements/core/gui/for_dialog.h"
#include "statements/core/gui/if_dialog.h"
#include "statements/core/gui/peek_poke_dialogs.h"
#include "statements/core/gui/proc_dialogs.h"
#include "statements/core/gui/shift_dialog.h"

namespace trell::gui {

void RegisterCoreLanguageDialogs(DialogRegistry& registry) {
    registry.add("Exp", MakeExpDialog);
    registry.add("Label", MakeLabelDialog);
    registry.add("Goto", MakeGotoDialog);
    registry.add("Gosub", MakeGosubDialog);
    registry.add("Asm", MakeAsmDialog);
    registry.add("Comment", MakeCommentDialog);
    registry.add("For", &ForDialog::create);
    registry.add("If", &IfDialog::create);
    registry.add("Proc", MakeProcDialog);
    registry.add("Call", MakeCallDialog);
    registry.add("Include", MakeIncludeDialog);
    registry.add("Delay", &DelayDialog::create);
    registry.add("Peek", &PeekDialog::create);
    registry.add("Poke", &PokeDialog::create);
    registry.add("Shift", &ShiftDialog::create);
    RegisterFloatDialog(registry);
}

}  // namespace trell::gui
