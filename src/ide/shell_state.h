#pragma once
#include <string>
#include <vector>

namespace trell {

// Values of the shell and the panes' selection.
struct ShellState {
    std::string ProgramFileName = "Noname.bsc";
    std::string WindowTitle = "Qorvane Basic - Trell Edition     ";
    bool ProgramSaved = false;
    bool ProgramJustLoaded = false;
    std::string AppPath;
    std::string ExePath;
    std::string StatusMessage;
    double BasicPaneRatio = 0.6;

    // Program pane: selected row (0 = header row, n = line n, -1 = none);
    // whether the last redraw asked the view to scroll to it.
    int BasicListIndex = -1;
    bool BasicListScrollToSelection = false;
    // Listing pane: selected row (0 = header row, k = listing row k, -1 = none).
    int AsmListIndex = -1;
    bool AddressLayout = false;   // mnuAddress checked
    bool DefinitionsView = false; // mnuDefinitions checked
    // The listing pane's rows as the last redraw built them (row 0 is the header
    // row when the listing has rows), and the listing row each pane row shows.
    std::vector<std::string> AsmPaneRows;
    std::vector<int> AsmPaneRowSource;
};

}  // namespace trell
