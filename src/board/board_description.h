#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/boot_loader.h"

namespace trell {

// Everything the program decides per development board, in one row: the
// Development board menu, the program header, Compile && Check and the
// programming window all read it. A new board is a new row.
struct BoardDescription {
    std::string name{};         // BoardName: shown in its window, the tool tip and the menu-bar item
    std::string menuItem{};     // its item in the Development board menu
    std::string menuCaption{};  // that item's text
    std::string menuKey{};      // its shortcut, as a key name ("F7")
    bool menuVisible = true;  // a hidden item is there but nothing shows it
    // The Tools submenu of the board's own statements, enabled only while the
    // board is selected; "" for none.
    std::string commandsMenu{};
    // The board's boot loader keeps the reset vector: the program's header
    // starts at the interrupt vector instead of jumping to the program.
    bool ownVector = false;
    std::string window{};  // its "Programming Control" window
    // The boot-loader protocol behind the window's Connect and Program; none:
    // the window shows the summary only.
    std::optional<BootBoard> link{};
    // How the link's messages name the board: "Dovrin" gives "Connected to
    // Dovrin-1" and "Reset the Dovrin device ..."; empty, the board's name. A
    // board that shares another's protocol so shows its own name.
    std::string linkName{};
    bool startButton = false;  // Start resets the board to run the program
    bool viewHex = false;      // "View HEX" shows the text panel
    // The menu-bar item "... is in use !" opens the board's own help topic.
    bool helpTopic = false;
};

// Every board, in menu order.
const std::vector<BoardDescription>& Boards();
// The board of a BoardName; none for "" and any other name (exact, case-sensitive).
const BoardDescription* FindBoard(std::string_view name);
// The board whose programming window has this name.
const BoardDescription* FindBoardByWindow(std::string_view window);
// Compile && Check assembles for the board and opens its window.
bool BoardHasProgrammingWindow(std::string_view name);

}  // namespace trell
