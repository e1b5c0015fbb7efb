#include "ide/startup.h"

#include "core/device_database.h"
#include "core/display.h"
#include "core/variables.h"
#include "core/workspace.h"
#include "ide/project_file.h"
#include "ide/settings_file.h"

namespace trell {

void InitDefaults(Workspace& ws) {
    ws.ByteVarList.clear();
    ws.WordVarList.clear();
    ws.SByteVarList.clear();
    ws.SWordVarList.clear();
    ws.RealVarList.clear();
    VariablesForm vars = VariablesFormFromLists(ws);
    VariablesClear(vars);
    ws.PicType = kDefaultPicType;
    ws.RCOscillator = false;
    SetPicType(ws);
    ws.StartAddress = ws.CodeStartDefault;
    ws.ProgramWordsUsed = 0;
    VariablesOk(ws, vars);
    ws.BasicPaneRatio = 0.6;
    ws.BatchMode = false;
    RefreshAssemblerList(ws);
    ws.ProgramFileName = kUntitledFileName;
    ws.KeyboardInsertMode = false;
    ws.ProgramSaved = true;
    ForgetLastSavedFile(ws);
}

std::string WindowCaption(const Workspace& ws) { return ws.WindowTitle + ws.ProgramFileName; }

std::string CommandLineFromArgs(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) {
        if (!line.empty()) line += ' ';
        line += a;
    }
    return line;
}

std::string CommandLineFileName(const std::string& commandLine) {
    std::string name;
    for (char c : commandLine)
        if (c != '"') name += c;
    return name;
}

Ui::Answer AskToSaveFirst(Workspace& ws) {
    return ws.ui().askWithIcon(kSaveQuestionTitle, kSaveQuestion, Ui::Buttons::YesNoCancel, Ui::Answer::Yes,
                               Ui::Icon::Question);
}

bool ExitAsksToSave(const Workspace& ws) { return ws.LineCount > 0 && !ws.ProgramSaved && !ws.ProgramJustLoaded; }

bool AskToGoOnWithoutSaving(Workspace& ws, const std::string& goOn) {
    return ws.ui().askWithIcon("Save failed",
                               "The program could not be saved as " + ws.ProgramFileName + ".\r\n" + goOn +
                                   " without saving ?",
                               Ui::Buttons::YesNo, Ui::Answer::No, Ui::Icon::Warning) == Ui::Answer::Yes;
}

bool RunExit(Workspace& ws, const SaveWithoutDialog& save) {
    if (ExitAsksToSave(ws)) {
        const Ui::Answer a = AskToSaveFirst(ws);
        if (a == Ui::Answer::Cancel) return false;
        if (a == Ui::Answer::Yes) {
            const SaveOutcome saved = save ? save(ws) : SaveOutcome(SaveOutcome::Failed);
            // No to replacing a file: the user stays with the program.
            if (saved == SaveOutcome::NotWanted) return false;
            // A failed save must not lose the program silently: the user
            // decides whether to leave anyway.
            if (saved == SaveOutcome::Failed && !AskToGoOnWithoutSaving(ws, "Exit")) return false;
        }
    }
    SaveSettings(ws);
    return true;
}

}  // namespace trell
