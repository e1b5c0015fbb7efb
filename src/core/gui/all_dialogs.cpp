#include "core/gui/all_dialogs.h"

#include "compile/gui/build_dialogs.h"
#include "core/gui/statement_dialog.h"
#include "statements/core/gui/core_dialogs.h"
#include "statements/ports_analog/gui/ports_analog_dialogs.h"
#include "statements/timers_ccp_pwm/gui/timer_dialogs.h"
#include "statements/comm_display_memory/gui/comm_dialog_registration.h"
#include "statements/comm_display_memory/gui/lcd_dialogs.h"
#include "statements/timers_ccp_pwm/gui/pwm_dialogs.h"

namespace trell::gui {
void RegisterAllDialogs(DialogRegistry& registry) {
    RegisterCoreLanguageDialogs(registry);
    RegisterBuildDialogs(registry);
    RegisterPortsAnalogDialogs(registry);
    RegisterTimerDialogs(registry);
    RegisterCommDialogs(registry);
    RegisterLcdDialogs(registry);
    RegisterPwmDialogs(registry);
}
}  // namespace trell::gui
