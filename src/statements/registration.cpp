/*
 * Passes one registry through the six folder functions in turn, beginning with the core
 * statements.
 */
#include "statements/registration.h"

namespace trell {
void RegisterAllStatements(StatementRegistry& r) {
    RegisterCompilerCoreStatements(r);
    RegisterCoreLanguageStatements(r);
    RegisterBuildStatements(r);
    RegisterPortsAnalogStatements(r);
    RegisterTimerStatements(r);
    RegisterCommStatements(r);
}
}  // namespace trell
