/*
 * Stores a remark as a program line and emits it as an assembler comment, keeping the text both
 * behind an apostrophe in the line and bare in the first operand.
 */
#include "statements/core/comment_statement.h"

#include "core/listing.h"
#include "core/workspace.h"

namespace trell {

std::string CommentStatement::editorText(const Workspace&, const TextForm& form) const {
    return "' " + form.txt1;
}

// The false result is the only check on include mode here: record and generate make no such test
// of their own.
bool CommentStatement::prepare(Workspace& ws, TextForm&) const { return !ws.IncludeMode; }

LineRecord CommentStatement::record(const Workspace&, const TextForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = "'" + form.txt1;
    r.op1 = form.txt1;
    return r;
}

void CommentStatement::generate(Workspace& ws, TextForm& form) const { EmitAsmLine(ws, "; " + form.txt1); }

StatementDescriptions CommentDescriptions() {
    return {
        {.statement = std::make_shared<CommentStatement>(), .keywords = {}, .helpKey = "Comment",
         .rule = KeywordRule::ByForm, .editDialog = "frmComment", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 17, "mnuComment", "Comment"},
         .button = PanelButtonEntry{"cmdComment", "Comnt", 16, 7, 0},
         .quickKeys = {"'"}},
    };
}

}  // namespace trell
