#pragma once

namespace trell::gui {
class DialogRegistry;

// Registers the dialogs of the port and analog statements.
void RegisterPortsAnalogDialogs(DialogRegistry& registry);
}  // namespace trell::gui
