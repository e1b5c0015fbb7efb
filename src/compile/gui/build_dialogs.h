#pragma once

namespace trell::gui {
class DialogRegistry;

// Registers the dialogs of the build folder's statements.
void RegisterBuildDialogs(DialogRegistry& registry);
}  // namespace trell::gui
