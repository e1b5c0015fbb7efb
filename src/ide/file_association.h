#pragma once
#include <string>
#include <vector>

namespace trell {
struct Workspace;

inline constexpr const char* kBscMimeType = "application/x-trellbasic";
inline constexpr const char* kDesktopFileName = "trellbasic.desktop";
inline constexpr const char* kMimePackageFileName = "trellbasic-bsc.xml";

// The shared-mime-info package that gives "*.bsc" files their type.
std::string BscMimePackage();
// The desktop entry that opens such a file with the program at exePath.
// Empty when the path cannot be written in a desktop entry (a line break).
std::string BscDesktopEntry(const std::string& exePath);
// One argument of a desktop entry's Exec line, quoted and escaped.
std::string DesktopExecArgument(const std::string& arg);

// What registering needs of the desktop. The gui implements it with files and
// the xdg tools; each call says what went wrong when it fails.
class DesktopRegistry {
public:
    virtual ~DesktopRegistry() = default;
    // A folder for the two files handed to the tools.
    virtual std::string workFolder() = 0;
    virtual bool writeFile(const std::string& path, const std::string& text, std::string& error) = 0;
    // Runs a program with its arguments and waits for it.
    virtual bool run(const std::vector<std::string>& argv, std::string& error) = 0;
};

// Registers ".bsc" with the desktop (the MIME type, the desktop entry and the
// default application) and tells the user how it went.
bool AssociateBscFiles(Workspace& ws, DesktopRegistry& desktop);

inline constexpr const char* kAssociationTitle = "Association registered";
inline constexpr const char* kAssociationText =
    "Association of .BSC with Qorvane Basic has been registered with the desktop.\r\n"
    "Now you can open a Qorvane Basic project by double-clicking the BSC file.\r\n"
    "You only need to this once.";
inline constexpr const char* kAssociationFailedTitle = "Association not registered";
}  // namespace trell
