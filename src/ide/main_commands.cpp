#include "ide/main_commands.h"

#include <cmath>

#include "compile/memory_map.h"
#include "core/display.h"
#include "core/new_program.h"
#include "core/numbers.h"
#include "core/program_store.h"
#include "core/workspace.h"

namespace trell {

void InsertLineCommand(Workspace& ws) {
    if (ws.BasicListIndex == 0 || ws.InsertLineMode) return;
    InsertLine(ws);
}

void DeleteLineCommand(Workspace& ws) {
    if (ws.BasicListIndex == 0 || ws.InsertLineMode) return;
    DeleteBasicLine(ws);
}

bool DeleteAllCommand(Workspace& ws) {
    if (ws.InsertLineMode) return false;
    const Ui::Answer a = ws.ui().askWithIcon("Delete All", "Are you sure you want to delete all code ?",
                                             Ui::Buttons::YesNo, Ui::Answer::No, Ui::Icon::Critical);
    if (a != Ui::Answer::Yes) return false;
    NewProgram(ws);
    ws.ProgramSaved = true;
    return true;
}

bool ToggleDefinitionsView(Workspace& ws) {
    if (ws.InsertLineMode) return false;
    ws.DefinitionsView = !ws.DefinitionsView;
    return true;
}

bool ToggleAddressLayout(Workspace& ws) {
    if (ws.InsertLineMode) return false;
    ws.AddressLayout = !ws.AddressLayout;
    RefreshAssemblerList(ws);
    return true;
}

void StatusRowClicked(Workspace& ws, int row, const std::function<void()>& openDeviceDialog) {
    if (row == 0) {
        if (openDeviceDialog) openDeviceDialog();
    } else if ((row == 7 || row == 8) && !ws.InsertLineMode) {
        // The check mark is set so that the toggle lands on the wanted view;
        // while an insert is pending neither changes, so they never disagree.
        ws.DefinitionsView = row == 7;
        ToggleDefinitionsView(ws);
    }
    UpdateStatus(ws);
}

double NormalisedPaneRatio(double ratio) {
    if (ratio > 1) ratio = 0.1;
    if (ratio < 0.1) ratio = 1.0;
    return ratio;
}

PaneGeometry ComputePaneGeometry(double ratio, int areaLeft, int areaWidth, int height, int statusHeight,
                                 int progressTop, int progressHeight) {
    PaneGeometry g;
    ratio = NormalisedPaneRatio(ratio);
    if (areaWidth < 0) areaWidth = 0;
    if (height < 0) height = 0;
    g.basic = {areaLeft, 0, static_cast<int>(std::lround(areaWidth * ratio)), height};
    g.status = {g.basic.left + g.basic.width, 0, areaWidth - g.basic.width, statusHeight};
    const int asmHeight = height > statusHeight ? height - statusHeight : 0;
    g.assembler = {g.status.left, g.basic.top + g.basic.height - asmHeight, g.status.width, asmHeight};
    g.progress = {g.status.left, progressTop, g.status.width, progressHeight};
    return g;
}

std::optional<int> ButtonColourForTag(int buttonColour, std::string_view tag) {
    const long long n = static_cast<long long>(Val(tag));
    if (n == 0) return std::nullopt;
    const long long c = static_cast<long long>(buttonColour) + 4 * n;
    if (c < 0 || c > 0xFFFFFF) return std::nullopt;
    return static_cast<int>(c);
}

}  // namespace trell
