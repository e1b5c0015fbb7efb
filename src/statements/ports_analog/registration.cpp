#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterPortsAnalogStatements(StatementRegistry& /*r*/) {}
}  // namespace trell
