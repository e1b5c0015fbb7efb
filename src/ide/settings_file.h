#pragma once
#include <string>
#include <string_view>

namespace trell {
struct Workspace;

inline constexpr const char* kSettingsFileName = "CodeTrell.stg";

// The settings file's text for the current look and recent files: one value a
// line, CR LF, colours as decimal integers, names in double quotes, font sizes
// with ".", flags as #TRUE# and #FALSE#.
std::string FormatSettings(const Workspace& ws);
// Applies a settings text. Values that are missing or cannot be read keep what
// the workspace holds; the button colour and recent names stop at the first
// one missing.
void ApplySettingsText(Workspace& ws, std::string_view text);

// The settings file of this run: in the program folder when the file can be
// written there, otherwise in the user's configuration folder.
std::string ChooseSettingsFilePath(const std::string& appPath, const std::string& configDir);

// Reads the file of ws.SettingsFilePath (or, when there is none yet, the one
// in the program folder), applies it and writes it anew. A missing or short
// file leaves the defaults, without a message.
void LoadSettings(Workspace& ws);
// Writes the file; false when it could not be written (no message: the
// settings are a convenience, and a failure must not stop an exit).
bool SaveSettings(const Workspace& ws);
}  // namespace trell
