#include "core/program_store.h"

#include "core/display.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

void InsertLine(Workspace& ws) {
    if (ws.BasicListIndex > 0) --ws.BasicListIndex;
    const int p = ws.BasicListIndex;
    if (p < 0 || p >= ws.LineCount || ws.InsertLineMode || ws.LineCount == 0) return;
    if (ws.LineCount >= kMaxProgramLines) {
        ws.ui().beep(3);
        ws.ui().messageBox("Error detected", "The program is full (10000 lines): no line can be inserted.",
                           Ui::Icon::Warning);
        ++ws.BasicListIndex;  // the selection stays where it was
        return;
    }
    ws.InsertLineMode = true;
    ws.RenumberFollowing = true;
    for (int i = ws.LineCount; i >= p + 1; --i) ws.ProgramLines[i + 1] = std::move(ws.ProgramLines[i]);
    const ProgramLine& before = ws.ProgramLines[p];
    ProgramLine placeholder;
    placeholder.Kind = "Comment";
    placeholder.Level = (before.Kind == "If" || before.Kind == "For") ? ws.ProgramLines[p + 2].Level : before.Level;
    placeholder.Text = Blanks(2 * before.Level) + (ws.KeyboardInsertMode ? std::string(1, static_cast<char>(187)) : ">");
    ws.ProgramLines[p + 1] = placeholder;
    ++ws.LineCount;
    ws.SelectedLine = p + 1;
    RefreshBasicList(ws);
}

void DeleteBasicLine(Workspace& ws) {
    const int k = ws.BasicListIndex;
    if (k <= 0 || k > ws.LineCount) return;
    DeleteAsmRows(ws, k);
    for (int i = k; i < ws.LineCount; ++i) ws.ProgramLines[i] = std::move(ws.ProgramLines[i + 1]);
    ws.ProgramLines[ws.LineCount] = ProgramLine{};
    --ws.LineCount;
    // The listing is redrawn once the lines have moved, so each row is
    // classified by the kind of the line that now owns it.
    RefreshAssemblerList(ws);
    ws.DeletedLine = k;
    RefreshBasicList(ws);
    ws.LineErrorFlag = false;
    ws.DeletedLine = 0;
}

void ClearProgram(Workspace& ws) {
    ws.AsmRowCount = 0;
    ws.LineCount = 0;
    RefreshAssemblerList(ws);
    RefreshBasicList(ws);
}

}  // namespace trell
