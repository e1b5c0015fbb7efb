#include "statements/core/gui/core_dialogs.h"

#include "core/gui/statement_dialog.h"
#include "statements/core/gui/for_dialog.h"
#include "statements/core/gui/if_dialog.h"

namespace trell::gui {

void RegisterCoreLanguageDialogs(DialogRegistry& registry) {
    registry.add("For", &ForDialog::create);
    registry.add("If", &IfDialog::create);
}

}  // namespace trell::gui
