#include "statements/core/label_statement.h"

#include "core/display.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {
std::string& Txt1(StatementForm& form) { return static_cast<TextForm&>(form).txt1; }
const std::string& Txt1(const StatementForm& form) { return static_cast<const TextForm&>(form).txt1; }
}  // namespace

bool NameStatement::prepare(Workspace& ws, StatementForm& form) const {
    if (ws.IncludeMode) return true;
    std::string& t = Txt1(form);
    std::string squeezed;
    for (char c : t)
        if (c != ' ') squeezed += c;
    t = squeezed;
    return !t.empty();
}

std::string LabelStatement::editorText(const Workspace&, const StatementForm& form) const {
    return Txt1(form) + " :";
}

LineRecord LabelStatement::record(const Workspace&, const StatementForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = Txt1(form);
    r.isLabel = true;
    r.op1 = Txt1(form);
    return r;
}

void LabelStatement::generate(Workspace& ws, StatementForm& form) const {
    // The label stands alone in its row: named like an instruction, the
    // assembler would run it as that instruction where the label stands.
    const std::string name = Squeeze(Txt1(form));
    if (IsMnemonicName(name)) return ReportError(ws, "Forbidden label name: " + name);
    EmitAsmLine(ws, Txt1(form));
}

StatementDescriptions LabelDescriptions() {
    return {
        {.statement = std::make_shared<LabelStatement>(), .keywords = {}, .helpKey = "Label",
         .rule = KeywordRule::ByForm, .editDialog = "frmLabel", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 8, "mnuLabel", "Label"}},
    };
}

}  // namespace trell
