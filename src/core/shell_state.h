#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/file_access.h"

namespace trell {

// A pane font as the settings file keeps it.
struct PaneFont {
    std::string Name;
    double Size = 8.25;  // points
    bool Bold = false;
    bool Italic = false;
    bool operator==(const PaneFont&) const = default;
};

// The look of the main window that survives between runs. Colours are the
// toolkit's colour values: blue in the high byte, red in the low (&H00BBGGRR).
struct PaneAppearance {
    int BasicBack = 12640511;  // &H00C0E0FF&
    // lstVariables and lblCommand: the program pane's back colour, except
    // where a colour scheme sets them apart.
    int VariablesBack = 12640511;
    int BasicFore = 0;  // also lstVariables and lblCommand
    int AsmBack = 12640511;
    int AsmFore = 0;
    int StatusBack = 12640511;
    int StatusFore = 0;
    int VarBack = 4210752;      // &H00404040&, the definitions view
    int VarFore = 12640511;
    PaneFont BasicFont{"Verdana", 8.25, false, false};
    PaneFont AsmFont{"Courier New", 8.25, false, false};
    PaneFont VarFont{"Verdana", 8.25, false, false};
    bool operator==(const PaneAppearance&) const = default;
};

inline constexpr int kDefaultButtonColour = 9548640;  // &H0091B360&
inline constexpr int kMaxRecentFiles = 5;

// Values of the shell and the panes' selection.
struct ShellState {
    std::string ProgramFileName = "Noname.bsc";
    std::string WindowTitle = "Qorvane Basic - Trell Edition     ";
    bool ProgramSaved = false;
    bool ProgramJustLoaded = false;
    // The file this program last saved since it was started, opened, made
    // new or closed (its full name, and its stamp just after the save).
    // "Noname.bsc" in the current folder may hold another program: an
    // untitled save without a dialog replaces only this file unasked.
    std::string LastSavedFile;
    std::optional<FileStamp> LastSavedStamp;
    std::string AppPath;
    std::string ExePath;
    std::string StatusMessage;
    double BasicPaneRatio = 0.6;
    // The quick command typed so far in the main window, exactly as typed.
    std::string QuickCommand;

    // Start-up: the settings file is read once per run; the command line is
    // one project file name.
    bool SettingsLoaded = false;
    std::string CommandLineFile;
    bool OpenFromCommandLine = false;
    // Where the settings file is read and written in this run (the program
    // folder, or the user's configuration folder when that is not writable).
    std::string SettingsFilePath;
    // The help file given to the help viewer at start-up.
    std::string HelpFile;

    PaneAppearance Appearance;
    int ButtonColour = kDefaultButtonColour;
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
