#include "board/board_description.h"

namespace trell {

const std::vector<BoardDescription>& Boards() {
    static const std::vector<BoardDescription> boards = {
        {.name = "Dovrin-1",
         .menuItem = "mnuDovrin1board",
         .menuCaption = "Dovrin-1        ",
         .menuKey = "F7",
         .commandsMenu = "mnuDovrin1commands",
         .ownVector = true,
         .window = "frmDovrin",
         .link = BootBoard::Dovrin1,
         .linkName = "Dovrin",
         .helpTopic = true},
        {.name = "Kestrune",
         .menuItem = "mnuZORBEboard",
         .menuCaption = "Kestrune",
         .menuKey = "F8",
         .ownVector = true,
         .window = "frmKestrune",
         .link = BootBoard::Kestrune,
         .startButton = true,
         .helpTopic = true},
        {.name = "Ombrel",
         .menuItem = "mnuTULMAboard",
         .menuCaption = "Ombrel",
         .menuKey = "F9",
         .menuVisible = false,
         .window = "frmOmbrel",
         .viewHex = true},
    };
    return boards;
}

const BoardDescription* FindBoard(std::string_view name) {
    for (const BoardDescription& b : Boards())
        if (b.name == name) return &b;
    return nullptr;
}

const BoardDescription* FindBoardByWindow(std::string_view window) {
    for (const BoardDescription& b : Boards())
        if (b.window == window) return &b;
    return nullptr;
}

bool BoardHasProgrammingWindow(std::string_view name) {
    const BoardDescription* b = FindBoard(name);
    return b != nullptr && !b->window.empty();
}

}  // namespace trell
