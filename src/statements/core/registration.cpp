#include "core/statement.h"
#include "statements/core/asm_statement.h"
#include "statements/core/assignment_statement.h"
#include "statements/core/comment_statement.h"
#include "statements/core/delay_statement.h"
#include "statements/core/jump_statements.h"
#include "statements/core/label_statement.h"
#include "statements/core/peek_poke.h"
#include "statements/core/float_statement.h"
#include "statements/core/for_statement.h"
#include "statements/core/if_statement.h"
#include "statements/core/include_statement.h"
#include "statements/core/proc_statements.h"
#include "statements/core/shift_statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterCoreLanguageStatements(StatementRegistry& r) {
    // Assignments, labels and comments are recognised by their form, not by a keyword.
    r.add(std::make_unique<AssignmentStatement>(), {}, "Expression");
    r.add(std::make_unique<LabelStatement>(), {}, "Label");
    r.add(std::make_unique<JumpStatement>(JumpStatement::Type::Goto), {"GOTO"}, "Goto");
    r.add(std::make_unique<JumpStatement>(JumpStatement::Type::Gosub), {"GOSUB"}, "Gosub");
    // "#" ticks the bank handler; "." is read as "*".
    r.add(std::make_unique<AsmStatement>(), {"*", "#", "."}, "Assembler");
    r.add(std::make_unique<CommentStatement>(), {}, "Comment");
    r.add(std::make_unique<ForStatement>(), {"FOR"}, "For");
    r.add(std::make_unique<IfStatement>(), {"IF"}, "If");
    r.add(std::make_unique<ProcStatement>(), {"PROC"}, "Proc");
    r.add(std::make_unique<EndProcStatement>(), {"ENDPROC"}, "EndProc");
    r.add(std::make_unique<CallStatement>(), {"CALL"}, "Call");
    r.add(std::make_unique<IncludeStatement>(), {"INCLUDE"}, "Include");
    r.add(std::make_unique<DelayStatement>(), {"DELAY"}, "Delay");
    r.add(std::make_unique<PeekStatement>(), {"PEEK"}, "Peek");
    r.add(std::make_unique<PokeStatement>(), {"POKE"}, "Poke");
    r.add(std::make_unique<ShiftStatement>(), {"SHIFT"}, "Shift");
    r.add(std::make_unique<FloatStatement>(), {"FLOAT"}, "Float");
}
}  // namespace trell
