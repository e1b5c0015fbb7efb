#include "statements/core/comment_statement.h"

#include "core/listing.h"
#include "core/workspace.h"

namespace trell {

namespace {
const std::string& Txt1(const StatementForm& form) { return static_cast<const TextForm&>(form).txt1; }
}  // namespace

std::string CommentStatement::editorText(const Workspace&, const StatementForm& form) const {
    return "' " + Txt1(form);
}

bool CommentStatement::prepare(Workspace& ws, StatementForm&) const { return !ws.IncludeMode; }

LineRecord CommentStatement::record(const Workspace&, const StatementForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = "'" + Txt1(form);
    r.op1 = Txt1(form);
    return r;
}

void CommentStatement::generate(Workspace& ws, StatementForm& form) const { EmitAsmLine(ws, "; " + Txt1(form)); }

StatementDescriptions CommentDescriptions() {
    return {
        {.statement = std::make_shared<CommentStatement>(), .keywords = {}, .helpKey = "Comment",
         .rule = KeywordRule::ByForm, .editDialog = "frmComment", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 17, "mnuComment", "Comment"}},
    };
}

}  // namespace trell
