#pragma once

namespace trell::gui {
class DialogRegistry;

// Registers the USART and SPI dialogs.
void RegisterCommDialogs(DialogRegistry& registry);
}  // namespace trell::gui
