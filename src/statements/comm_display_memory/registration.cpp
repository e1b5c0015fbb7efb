#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterCommStatements(StatementRegistry& /*r*/) {}
}  // namespace trell
