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

DialogDescriptions CoreLanguageDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("Exp", MakeExpDialog);
    dialogs.add("Label", MakeLabelDialog);
    dialogs.add("Goto", MakeGotoDialog);
    dialogs.add("Gosub", MakeGosubDialog);
    dialogs.add("Asm", MakeAsmDialog);
    dialogs.add("Comment", MakeCommentDialog);
    dialogs.add("For", &ForDialog::create);
    dialogs.add("If", &IfDialog::create);
    dialogs.add("Proc", MakeProcDialog);
    dialogs.add("Call", MakeCallDialog);
    dialogs.add("Include", MakeIncludeDialog);
    dialogs.add("Delay", &DelayDialog::create);
    dialogs.add("Peek", &PeekDialog::create);
    dialogs.add("Poke", &PokeDialog::create);
    dialogs.add("Shift", &ShiftDialog::create);
    return dialogs;
}

}  // namespace trell::gui
