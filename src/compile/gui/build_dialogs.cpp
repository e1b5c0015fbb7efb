#include "compile/gui/build_dialogs.h"

#include "compile/gui/interrupt_ext_dialog.h"
#include "compile/gui/interrupt_portb_dialog.h"
#include "core/gui/statement_dialog.h"

namespace trell::gui {

DialogDescriptions BuildDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("Interrupt_Ext", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new InterruptExtDialog(ws, st, form, parent);
    });
    dialogs.add("Interrupt_PortB", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new InterruptPortBDialog(ws, st, form, parent);
    });
    return dialogs;
}

}  // namespace trell::gui
