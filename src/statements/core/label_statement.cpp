#include "statements/core/label_statement.h"

#include "core/display.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

bool IsLabelName(std::string_view name) {
    const std::string squeezed = Squeeze(name);
    if (squeezed.empty()) return false;
    for (char c : squeezed) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_' && c != '.' && c != '?') return false;
    }
    return true;
}

void NameStatement::load(const Workspace&, TextForm& form, std::string_view operands) const {
    form.txt1 = std::string(operands);
    // A name with a quote, comma or bracket in it (a comment or a second
    // item typed after it) would only fail when the program is assembled,
    // and a line without one would vanish: both are refused at the line.
    const std::string name = Squeeze(operands);
    if (name.empty()) HoldFault(form, missingName());
    else if (!IsLabelName(name)) HoldFault(form, notALabel(name));
}

bool NameStatement::nameReadable(Workspace& ws, const TextForm& form) const {
    // A fault the loader held was reported already.
    if (ws.LineErrorFlag) return false;
    const std::string name = Squeeze(form.txt1);
    if (IsLabelName(name)) return true;
    ReportError(ws, name.empty() ? missingName() : notALabel(name));
    return false;
}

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

std::string LabelStatement::missingName() const { return "A label needs a name."; }

std::string LabelStatement::notALabel(const std::string& name) const {
    return name + " cannot be a label: " + kLabelCharacters;
}

void LabelStatement::generate(Workspace& ws, TextForm& form) const {
    if (!nameReadable(ws, form)) return;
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
