#pragma once

namespace trell::gui {
struct DialogDescriptions;

// The dialogs of the I/O port statements, by statement kind.
DialogDescriptions IODialogs();
}  // namespace trell::gui
