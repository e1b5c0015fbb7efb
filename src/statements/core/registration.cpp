#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterCoreLanguageStatements(StatementRegistry& /*r*/) {}
}  // namespace trell
