#include "core/statement.h"
#include "statements/registration.h"
#include "statements/timers_ccp_pwm/timer_statements.h"
#include "statements/timers_ccp_pwm/pwm_statements.h"
#include "statements/timers_ccp_pwm/capture_statements.h"
#include "statements/timers_ccp_pwm/compare_statements.h"
#include "statements/timers_ccp_pwm/counter_statements.h"

namespace trell {
void RegisterTimerStatements(StatementRegistry& r) {
    r.add(std::make_unique<TimerConfigStatement>(), {"TIMER_CONFIG"}, "Timer_Config");
    r.add(std::make_unique<TimerReadStatement>(), {"TIMER_READ"}, "Timer_Read");
    r.add(std::make_unique<TimerWriteStatement>(), {"TIMER_WRITE"}, "Timer_Write");
    r.add(std::make_unique<TimerFixedStatement>("Timer_Start", &TimerStartRows), {"TIMER_START"}, "Timer_Start");
    r.add(std::make_unique<TimerFixedStatement>("Timer_Stop", &TimerStopRows), {"TIMER_STOP"}, "Timer_Stop");
    r.add(std::make_unique<TimerCountdownStatement>(), {"TIMER_COUNTDOWN"}, "Timer_Countdown");
    r.add(std::make_unique<TimerRTStatement>(), {"TIMER_RT"}, "Timer_RT");
    r.add(std::make_unique<PwmConfigStatement>(), {"PWM_CONFIG"}, "PWM_Config");
    r.add(std::make_unique<PwmPeriodStatement>(), {"PWM_PERIOD"}, "PWM_Period");
    r.add(std::make_unique<PwmDutyStatement>(), {"PWM_DUTY"}, "PWM_Duty");
    r.add(std::make_unique<PwmRegStatement>(), {"PWM_REG"}, "PWM_Reg");
    r.add(std::make_unique<PwmOffStatement>(), {"PWM_OFF"}, "PWM_Off");
    r.add(std::make_unique<CounterConfigStatement>(), {"COUNTER_CONFIG"}, "Counter_Config");
    r.add(std::make_unique<CounterReadStatement>(), {"COUNTER_READ"}, "Counter_Read");
    r.add(std::make_unique<CounterWriteStatement>(), {"COUNTER_WRITE"}, "Counter_Write");
    r.add(std::make_unique<TimerFixedStatement>("Counter_Start", &CounterStartRows), {"COUNTER_START"}, "Counter_Start");
    r.add(std::make_unique<TimerFixedStatement>("Counter_Reset", &CounterResetRows), {"COUNTER_RESET"}, "Counter_Reset");
    r.add(std::make_unique<CcpConfigStatement>(false), {"CAPTURE_CONFIG"}, "Capture_Config");
    r.add(std::make_unique<CcpReadStatement>(false), {"CAPTURE_READ"}, "Capture_Read");
    r.add(std::make_unique<CcpChannelStatement>(false, false), {"CAPTURE_OFF"}, "Capture_Off");
    r.add(std::make_unique<CcpChannelStatement>(false, true), {"CAPTURE_WAIT"}, "Capture_Wait");
    r.add(std::make_unique<CcpConfigStatement>(true), {"COMPARE_CONFIG"}, "Compare_Config");
    r.add(std::make_unique<CcpReadStatement>(true), {"COMPARE_READ"}, "Compare_Read");
    r.add(std::make_unique<CompareWriteStatement>(false), {"COMPARE_WRITE"}, "Compare_Write");
    r.add(std::make_unique<CompareWriteStatement>(true), {"COMPARE_TIMER"}, "Compare_Timer");
    r.add(std::make_unique<CcpChannelStatement>(true, false), {"COMPARE_OFF"}, "Compare_Off");
    r.add(std::make_unique<CcpChannelStatement>(true, true), {"COMPARE_WAIT"}, "Compare_Wait");
}
}  // namespace trell
