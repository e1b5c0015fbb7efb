#pragma once
#include <string>
#include <vector>

namespace trell {

inline constexpr int kMaxRecentFiles = 5;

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

    // Start-up: the settings file is read once per run; the command line is
    // one project file name.
    std::string CommandLineFile;
    bool OpenFromCommandLine = false;

    // Captions of the used recent-file items 1.., oldest first, at most five.
    std::vector<std::string> RecentFiles;
    // Below 0 while an open from the recent-file list is pending; its absolute
    // value counts the names added to the list.
    int RecentOpenRequest = 0;
    // The file chosen from the recent-file list for the pending open.
    std::string RecentFileName;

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
