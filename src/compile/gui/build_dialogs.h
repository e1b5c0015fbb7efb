#pragma once

namespace trell::gui {
struct DialogDescriptions;

// The dialogs of the interrupt statements, by statement kind.
DialogDescriptions BuildDialogs();
}  // namespace trell::gui
