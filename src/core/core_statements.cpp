#include "core/for_next.h"
#include "core/if_blocks.h"
#include "core/simple_statements.h"
#include "core/statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterCompilerCoreStatements(StatementRegistry& r) {
    // Statements without operands: no dialog, recorded at once.
    r.add(std::make_unique<NextStatement>(), {"NEXT"}, "Next");
    r.add(std::make_unique<ElseStatement>(), {"ELSE"}, "Else");
    r.add(std::make_unique<EndIfStatement>(), {"ENDIF"}, "EndIf");
    r.add(std::make_unique<ClearStatement>(), {"CLEAR"}, "Clear");
    r.add(std::make_unique<FixedStatement>("Sleep", "SLEEP", std::vector<std::string>{"SLEEP"}), {"SLEEP"}, "Sleep");
    r.add(std::make_unique<FixedStatement>("Return", "RETURN", std::vector<std::string>{"RETURN"}), {"RETURN"},
          "Return");
}
}  // namespace trell
