#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterBuildStatements(StatementRegistry& /*r*/) {}
}  // namespace trell
