#include "core/statement.h"
#include "statements/core/for_statement.h"
#include "statements/core/if_statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterCoreLanguageStatements(StatementRegistry& r) {
    r.add(std::make_unique<ForStatement>(), {"FOR"}, "For");
    r.add(std::make_unique<IfStatement>(), {"IF"}, "If");
}
}  // namespace trell
