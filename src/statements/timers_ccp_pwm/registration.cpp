#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterTimerStatements(StatementRegistry& /*r*/) {}
}  // namespace trell
