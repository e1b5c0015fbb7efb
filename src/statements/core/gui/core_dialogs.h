#pragma once

namespace trell::gui {
class DialogRegistry;

// Registers the dialogs of the core language statements.
void RegisterCoreLanguageDialogs(DialogRegistry& registry);
}  // namespace trell::gui
