#pragma once

namespace trell::gui {
class DialogRegistry;
// Every folder's statement dialogs.
void RegisterAllDialogs(DialogRegistry& registry);
}  // namespace trell::gui
