#pragma once

namespace trell::gui {
class DialogRegistry;

// Registers the dialogs of the compile folder's statements.
void RegisterBuildDialogs(DialogRegistry& registry);
}  // namespace trell::gui
