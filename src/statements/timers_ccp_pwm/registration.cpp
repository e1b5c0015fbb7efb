#include "core/statement.h"
#include "statements/registration.h"
#include "statements/timers_ccp_pwm/timer_statements.h"
#include "statements/timers_ccp_pwm/pwm_statements.h"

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
}
}  // namespace trell
