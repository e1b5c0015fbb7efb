#include "core/statement.h"
#include "statements/ports_analog/io_statements.h"
#include "statements/registration.h"

namespace trell {
void RegisterPortsAnalogStatements(StatementRegistry& r) {
    for (const IOStatementInfo& info : AllIOStatements())
        r.add(std::make_unique<IOStatement>(info.type), {info.keyword}, info.helpKey);
}
}  // namespace trell
