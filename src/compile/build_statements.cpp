#include "compile/interrupt_blocks.h"
#include "compile/interrupt_statements.h"
#include "core/statement.h"
#include "core/text.h"
#include "statements/registration.h"

namespace trell {
void RegisterBuildStatements(StatementRegistry& r) {
    // Interrupt blocks: no dialog, no help topic.
    for (const InterruptSource& s : InterruptSources()) {
        r.add(std::make_unique<InterruptBlockBegin>(s), {UpperCase(BeginKeyword(s))}, "");
        r.add(std::make_unique<InterruptBlockEnd>(s), {UpperCase(EndKeyword(s))}, "");
    }
    r.add(std::make_unique<InterruptExtStatement>(), {"INTERRUPT_EXT"}, "Interrupt_Ext");
    r.add(std::make_unique<InterruptPortBStatement>(), {"INTERRUPT_PORTB"}, "Interrupt_PortB");
    r.add(std::make_unique<GlobalInterruptStatement>(true), {"INTERRUPT_ENABLE"}, "");
    r.add(std::make_unique<GlobalInterruptStatement>(false), {"INTERRUPT_DISABLE"}, "");
}
}  // namespace trell
