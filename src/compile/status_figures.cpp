#include "compile/status_figures.h"

#include <cmath>
#include <cstdio>

#include "compile/runtime_library.h"
#include "core/device_database.h"
#include "core/workspace.h"

namespace trell {

std::string FreeShare(int used, int total) {
    // Single precision, as the figures were always computed.
    const float share = 1.0f - static_cast<float>(used) / static_cast<float>(total);
    const double tenths = std::round(static_cast<double>(share) * 1000.0);  // half away from zero
    char buf[32];
    // A program larger than the memory keeps its minus sign, even when the
    // share rounds to 0.0.
    std::snprintf(buf, sizeof buf, "%s%.1f%%", share < 0 ? "-" : "", std::abs(tenths) / 10.0);
    return buf;
}

std::vector<std::string> StatusPaneRows(const Workspace& ws) {
    std::vector<std::string> rows;
    rows.push_back("PIC " + ws.PicType + "       " + FormatMHz(ws.ClockMHz) +
                   (ws.RCOscillator ? " MHz (RC oscillator)" : " MHz (Crystal oscillator)"));
    rows.push_back("Max " + std::to_string(ws.ProgramWords) + " Lines of Program Memory");
    rows.push_back("Max " + std::to_string(ws.DataBytes) + " Bytes of Data Memory");
    if (ws.StatusMessage.empty()) {
        rows.push_back("");
        rows.push_back("");
    } else if (ws.StatusMessage == ">>>> Compiling...") {
        rows.push_back(">>>> Compiling...");
        rows.push_back(">>>> " + ws.StatusMessage);
    } else {
        rows.push_back("");
        rows.push_back(">>>> " + ws.StatusMessage);
    }
    rows.push_back("");
    rows.push_back("Basic lines            : " + std::to_string(ws.LineCount));
    const int words = ws.ProgramStart + ws.ProgramWordsUsed;
    rows.push_back("Program Memory  : " + std::to_string(words) + "  (" + FreeShare(words, ws.ProgramWords) +
                   " free)");
    const int bytes = ws.CompilerVarCount + ws.UserVarBytes;
    rows.push_back("Data Memory        : " + std::to_string(bytes) + "  (" + FreeShare(bytes, ws.DataBytes) +
                   " free)");
    return rows;
}

void UpdateStatus(Workspace& ws) {
    if (ws.BatchMode) return;
    SelectRuntimeLibrary(ws);
    ws.StatusRows = StatusPaneRows(ws);
    if (ws.ProgramStart + ws.ProgramWordsUsed > ws.LastCodeAddress) ws.ProgramMemoryFull = true;
    ws.ui().statusText(ws.StatusMessage);
}

}  // namespace trell
