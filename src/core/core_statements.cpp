#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterCompilerCoreStatements(StatementRegistry& /*r*/) {}
}  // namespace trell
