#include "statements/core/label_statement.h"

#include "core/display.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

bool NameStatement::prepare(Workspace& ws, TextForm& form) const {
    if (ws.IncludeMode) return true;
    std::string& t = form.txt1;
    std::string squeezed;
    for (char c : t)
        if (c != ' ') squeezed += c;
    t = squeezed;
    return !t.empty();
}

std::string LabelStatement::editorText(const Workspace&, const TextForm& form) const {
    return form.txt1 + " :";
}

LineRecord LabelStatement::record(const Workspace&, const TextForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.text = form.txt1;
    r.isLabel = true;
    r.op1 = form.txt1;
    return r;
}

void LabelStatement::generate(Workspace& ws, TextForm& form) const {
    // The label stands alone in its row: named like an instruction, the
    // assembler would run it as that instruction where the label stands.
    const std::string name = Squeeze(form.txt1);
    if (IsMnemonicName(name)) return ReportError(ws, "Forbidden label name: " + name);
    EmitAsmLine(ws, form.txt1);
}

StatementDescriptions LabelDescriptions() {
    return {
        {.statement = std::make_shared<LabelStatement>(), .keywords = {}, .helpKey = "Label",
         .rule = KeywordRule::ByForm, .editDialog = "frmLabel", .editFromOperands = true,
         .menu = MenuEntry{"mnuBasicCommands", 8, "mnuLabel", "Label"},
         .button = PanelButtonEntry{"cmdLabel", "Label", 8, 3, 0},
         .quickKeys = {"LABEL"}},
    };
}

}  // namespace trell
