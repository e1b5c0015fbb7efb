#pragma once

namespace trell::gui {
struct DialogDescriptions;

// The dialogs of the core language statements (Float's has a file of its own), by statement kind.
DialogDescriptions CoreLanguageDialogs();
}  // namespace trell::gui
