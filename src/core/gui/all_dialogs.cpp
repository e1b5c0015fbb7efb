#include "core/gui/all_dialogs.h"

#include "target/gui/build_dialogs.h"
#include "core/gui/statement_dialog.h"
#include "statements/core/gui/core_dialogs.h"
#include "statements/ports_analog/gui/ports_analog_dialogs.h"
#include "statements/comm_display_memory/gui/comm_dialog_registration.h"

namespace trell::gui {
void RegisterAllDialogs(DialogRegistry& registry) {
    RegisterCoreLanguageDialogs(registry);
    RegisterBuildDialogs(registry);
    RegisterPortsAnalogDialogs(registry);
    RegisterCommDialogs(registry);
}
}  // namespace trell::gui
