#include "core/simple_statements.h"

#include "core/listing.h"
#include "core/workspace.h"

namespace trell {

bool OperandlessTargetValid(Workspace& ws) {
    if (ws.IncludeMode) return true;
    if ((ws.InsertLineMode || ws.EditLineMode) && ws.SelectedLine <= 0) {
        ws.InsertLineMode = false;
        ws.EditLineMode = false;
        ws.LineRowCount = 0;
        ws.LineErrorFlag = false;
        return false;
    }
    return true;
}

std::unique_ptr<StatementForm> ClearStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

// A program without user variables still records its CLEAR: the compiler's
// variables and W are cleared all the same, and a replay or a saved project
// keeps the line.
bool ClearStatement::prepare(Workspace& ws, StatementForm&) const { return OperandlessTargetValid(ws); }

LineRecord ClearStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = "Clear";
    r.text = "CLEAR";
    return r;
}

void ClearStatement::generate(Workspace& ws, StatementForm&) const {
    for (int i = 1; i <= ws.CompilerVarCount; ++i) EmitAsmLine(ws, "CLRF   " + ws.CompilerVars[i].Key);
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& v = ws.VarTable[i];
        // The head of an array (or of a REAL) holds its elements' address
        // from program start; zeroing it would send every later element
        // access to the special-function registers, so that byte stays.
        const bool head = v.Size > 0;
        if (v.Type == "BYTE" || v.Type == "SBYTE") {
            if (!head) EmitAsmLine(ws, "CLRF   " + v.Key);
        } else if (v.Type == "WORD" || v.Type == "SWORD") {
            if (!head) EmitAsmLine(ws, "CLRF   " + v.Key + "_H");
            EmitAsmLine(ws, "CLRF   " + v.Key + "_L");
        }
    }
    EmitAsmLine(ws, "CLRW");
}

void AddClear(Workspace& ws) {
    ClearStatement st;
    EmptyForm form;
    st.ok(ws, form);
}

void AddSleep(Workspace& ws) { AddFixedStatement(ws, "Sleep", "SLEEP", {"SLEEP"}); }

void AddReturn(Workspace& ws) { AddFixedStatement(ws, "Return", "RETURN", {"RETURN"}); }

StatementDescriptions SimpleStatementDescriptions() {
    return {
        {.statement = std::make_shared<ClearStatement>(), .keywords = {"CLEAR"}, .helpKey = "Clear",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 18, "mnuClear", "Clear", PanelShape::Procedure},
         .quickKeys = {"CLEAR"}},
        {.statement = std::make_shared<FixedStatement>("Sleep", "SLEEP", std::vector<std::string>{"SLEEP"}),
         .keywords = {"SLEEP"}, .helpKey = "Sleep", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 19, "mnuSleep", "Sleep", PanelShape::Procedure},
         .quickKeys = {"SLEEP"}},
        {.statement = std::make_shared<FixedStatement>("Return", "RETURN", std::vector<std::string>{"RETURN"}),
         .keywords = {"RETURN"}, .helpKey = "Return", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuBasicCommands", 11, "mnuReturn", "Return", PanelShape::Procedure},
         .button = PanelButtonEntry{"cmdReturn", "Return", 11, 4, 1},
         .quickKeys = {"RETURN"}},
    };
}

}  // namespace trell
