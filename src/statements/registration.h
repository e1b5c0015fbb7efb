#pragma once

namespace trell {
class StatementRegistry;

// Each folder registers its own statements; adding a statement is one row in
// its folder's function.
void RegisterAllStatements(StatementRegistry& r);
void RegisterCompilerCoreStatements(StatementRegistry& r);   // core/
void RegisterCoreLanguageStatements(StatementRegistry& r);   // statements/core/
void RegisterBuildStatements(StatementRegistry& r);          // compile/
void RegisterPortsAnalogStatements(StatementRegistry& r);    // statements/ports_analog/
void RegisterTimerStatements(StatementRegistry& r);          // statements/timers_ccp_pwm/
void RegisterCommStatements(StatementRegistry& r);           // statements/comm_display_memory/
}  // namespace trell
