#include "ide/standard_statements.h"

#include "core/for_next.h"
#include "core/if_blocks.h"
#include "core/simple_statements.h"
#include "statements/comm_display_memory/eeprom_statements.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "statements/comm_display_memory/memory_statements.h"
#include "statements/comm_display_memory/spi_statements.h"
#include "statements/comm_display_memory/usart_statements.h"
#include "statements/core/asm_statement.h"
#include "statements/core/assignment_statement.h"
#include "statements/core/comment_statement.h"
#include "statements/core/delay_statement.h"
#include "statements/core/float_statement.h"
#include "statements/core/for_statement.h"
#include "statements/core/if_statement.h"
#include "statements/core/include_statement.h"
#include "statements/core/jump_statements.h"
#include "statements/core/label_statement.h"
#include "statements/core/peek_poke.h"
#include "statements/core/proc_statements.h"
#include "statements/core/shift_statement.h"
#include "statements/ports_analog/adc_statements.h"
#include "statements/ports_analog/comparator_statements.h"
#include "statements/ports_analog/io_statements.h"
#include "statements/ports_analog/wait_loop_statement.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/compare_statements.h"
#include "statements/timers_ccp_pwm/counter_statements.h"
#include "statements/timers_ccp_pwm/pwm_statements.h"
#include "statements/timers_ccp_pwm/timer_statements.h"
#include "compile/interrupt_blocks.h"
#include "compile/interrupt_statements.h"

namespace trell {

StatementDescriptions AllStatementDescriptions() {
    StatementDescriptions all;
    for (StatementDescriptions (*part)() : {
             // The compiler's own blocks and jumps.
             &ForNextDescriptions, &IfBlockDescriptions, &SimpleStatementDescriptions,
             // The core language.
             &AssignmentDescriptions, &LabelDescriptions, &JumpDescriptions, &AsmDescriptions, &CommentDescriptions,
             &ForDescriptions, &IfDescriptions, &ProcDescriptions, &IncludeDescriptions, &DelayDescriptions,
             &PeekPokeDescriptions, &ShiftDescriptions, &FloatDescriptions,
             // Interrupts.
             &InterruptBlockDescriptions, &InterruptStatementDescriptions,
             // Ports and analog units.
             &IODescriptions, &ADCDescriptions, &WaitLoopDescriptions, &ComparatorDescriptions,
             // Timers, counters, capture, compare and PWM.
             &TimerDescriptions, &PwmDescriptions, &CounterDescriptions, &CaptureDescriptions, &CompareDescriptions,
             // Communication, display and memory.
             &UsartDescriptions, &SpiDescriptions, &LcdDescriptions, &EepromDescriptions, &MemoryDescriptions}) {
        StatementDescriptions some = part();
        all.insert(all.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return all;
}

const StatementRegistry& StandardStatements() {
    static const StatementRegistry registry = [] {
        StatementRegistry r;
        for (const StatementDescription& d : AllStatementDescriptions()) r.add(d);
        return r;
    }();
    return registry;
}

}  // namespace trell
