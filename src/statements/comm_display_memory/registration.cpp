#include "core/statement.h"
#include "statements/comm_display_memory/lcd_statements.h"
#include "statements/registration.h"

namespace trell {
void RegisterCommStatements(StatementRegistry& r) {
    RegisterLcdStatements(r);
}
}  // namespace trell
