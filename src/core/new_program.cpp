#include "core/new_program.h"

#include "core/device_database.h"
#include "core/display.h"
#include "core/program_store.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

void NewProgram(Workspace& ws) {
    ClearProgram(ws);
    ws.ProgramLines[0].Level = 0;
    ws.LabelCounter = 0;

    ws.ByteVarList.clear();
    ws.WordVarList.clear();
    ws.SByteVarList.clear();
    ws.SWordVarList.clear();
    ws.RealVarList.clear();
    VariablesForm form;
    VariablesClear(form);
    VariablesOk(ws, form);

    ws.RealTimeTimer.clear();
    ws.CompilerVarCount = 0;
    ws.IRUsedAny = ws.IRUsedADC = ws.IRUsedTimer = ws.IRUsedCounter = ws.IRUsedPWM = ws.IRUsedCapture =
        ws.IRUsedCompare = ws.IRUsedTX = ws.IRUsedRX = ws.IRUsedPortB = ws.IRUsedExt = ws.IRUsedComparator = false;
    ws.NeedsStatusByte = ws.NeedsTimerByte1 = ws.NeedsTimerByte2 = ws.NeedsTimerByte3 = false;
    ws.IncludedProcName.clear();
    ws.IncludeMode = false;
    ws.NoBankMark = false;

    // The device is chosen before the memory map is rebuilt, so that the
    // definitions view and the header describe the 16F877, not the device
    // of the program just cleared.
    ws.PicType = kDefaultPicType;
    ws.MaxClockMHz = 10.0f;
    ws.RCOscillator = false;
    SetPicType(ws);

    ws.memoryMap().scanRuntimeUsage(ws);
    RefreshAssemblerList(ws);

    ws.ProgramWordsUsed = 0;
    ws.StartAddress = ws.CodeStartDefault;
    ws.memoryMap().updateStatus(ws);
}

}  // namespace trell
