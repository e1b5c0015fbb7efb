#include "ide/gui/standard_dialogs.h"

#include "statements/comm_display_memory/gui/comm_dialogs.h"
#include "statements/comm_display_memory/gui/eeprom_dialogs.h"
#include "statements/comm_display_memory/gui/lcd_dialogs.h"
#include "statements/comm_display_memory/gui/memory_dialogs.h"
#include "statements/core/gui/core_dialogs.h"
#include "statements/core/gui/float_dialog.h"
#include "statements/ports_analog/gui/adc_dialogs.h"
#include "statements/ports_analog/gui/comparator_dialogs.h"
#include "statements/ports_analog/gui/ports_analog_dialogs.h"
#include "statements/timers_ccp_pwm/gui/counter_ccp_dialogs.h"
#include "statements/timers_ccp_pwm/gui/pwm_dialogs.h"
#include "statements/timers_ccp_pwm/gui/timer_dialogs.h"
#include "compile/gui/build_dialogs.h"

namespace trell::gui {

const DialogRegistry& StandardDialogs() {
    static const DialogRegistry registry = [] {
        DialogRegistry r;
        for (DialogDescriptions (*part)() :
             {&CoreLanguageDialogs, &FloatDialogs, &BuildDialogs, &IODialogs, &ADCDialogs, &ComparatorDialogs,
              &TimerDialogs, &CounterCcpDialogs, &CommDialogs, &EepromDialogs, &MemoryDialogs, &LcdDialogs,
              &PwmDialogs})
            r.add(part());
        return r;
    }();
    return registry;
}

}  // namespace trell::gui
