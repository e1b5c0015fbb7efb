#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/statement_description.h"

namespace trell {
struct Workspace;
class StatementRegistry;
class PanelHost;

// One item of the Commands menu or of the "Dovrin-1 Commands" submenu.
struct PanelItem {
    std::string item;      // "mnuFor"
    std::string caption;   // "For"
    std::string menu;      // the menu that holds it: "mnuCommands", "mnuBasicCommands", "mnuIO", ...
    std::string kind;      // the statement it opens or records ("" for Variables)
    PanelShape shape = PanelShape::Dialog;
    // The statement exists in this program. An item that is not built stays
    // disabled whatever the device, and its handler does nothing.
    bool built = false;
    bool separatorAfter = false;
    std::string shortcut;  // "F4" for Variables; no other statement item has one
};

// A submenu of the Commands menu or of the Tools menu.
struct PanelSubmenu {
    std::string name;     // "mnuIO"
    std::string caption;  // "I/O Port"
    std::string parent;   // "mnuCommands" or "mnuTools"
};

// One button of the statement panel. Places and sizes are in twips from the
// panel's top left corner, as designed.
struct PanelButton {
    std::string name;     // "cmdFor"
    std::string caption;  // "For"
    int tag = 0;          // the "Tag" its colour is computed from
    int left = 0, top = 0, width = 0, height = 0;
    std::string target;   // the item it runs, or the submenu it pops up
    bool popup = false;
};

// The items of the menus (Variables, then each submenu's statements in the
// places their descriptions give) and the panel's buttons.
const std::vector<PanelItem>& PanelItems();
const std::vector<PanelSubmenu>& PanelSubmenus();
const std::vector<PanelButton>& PanelButtons();
// The Commands menu from top to bottom: item and submenu names, "-" for a separator.
const std::vector<std::string>& CommandsMenuLayout();

const PanelItem* FindPanelItem(std::string_view item);
const PanelSubmenu* FindPanelSubmenu(std::string_view name);
const PanelButton* FindPanelButton(std::string_view name);

// Whether the item's handler can run: it is built, and its statement (and,
// for the dialog shapes, its dialog) exists.
bool PanelItemAvailable(const PanelItem& item, const StatementRegistry& registry, const PanelHost& host);
// Whether the device lets the button be enabled ("cmdAD" stays disabled
// until a device has been chosen).
bool DeviceEnablesButton(const Workspace& ws, std::string_view button);
// A button is enabled when the device allows it and what it runs is
// available (for a pop-up button, at least one item of its submenu).
bool PanelButtonEnabled(const Workspace& ws, const PanelButton& button, const StatementRegistry& registry,
                        const PanelHost& host);

// The handler of an item, run by its menu item, its button and the quick
// entry. prefill, when given, goes into the text box of a dialog that has one
// (the quick entry's typed start of a statement). Does nothing for an item
// that is not available.
void RunPanelItem(Workspace& ws, const StatementRegistry& registry, PanelHost& host, const PanelItem& item,
                  const std::string* prefill = nullptr);

// Steps 2 and 3 after a statement: the focus back and, in keyboard-insert
// mode, Insert Line (which opens the next placeholder when none is pending).
void AfterStatement(Workspace& ws, PanelHost& host);

}  // namespace trell
