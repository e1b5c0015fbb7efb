#include "ide/file_association.h"

#include "core/workspace.h"

namespace trell {

std::string BscMimePackage() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kBscMimeType +
           "\">\n"
           "    <comment>Qorvane Basic project</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <glob pattern=\"*.bsc\"/>\n"
           "    <glob pattern=\"*.BSC\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string DesktopExecArgument(const std::string& arg) {
    // Inside the quotes ", `, $ and \ take a backslash; the entry's string
    // escaping then doubles every backslash; a literal % is written %%.
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (char c : quoted) {
        if (c == '\\') out += "\\\\";
        else if (c == '%') out += "%%";
        else out += c;
    }
    return out;
}

std::string BscDesktopEntry(const std::string& exePath) {
    if (exePath.empty() || exePath.find_first_of("\r\n") != std::string::npos) return {};
    return std::string(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Qorvane Basic\n"
               "Comment=Qorvane Basic - Trell Edition\n"
               "Exec=") +
           DesktopExecArgument(exePath) +
           " %f\n"
           "MimeType=" +
           kBscMimeType +
           ";\n"
           "Terminal=false\n"
           "Categories=Development;IDE;\n";
}

bool AssociateBscFiles(Workspace& ws, DesktopRegistry& desktop) {
    std::string error;
    auto fail = [&](const std::string& what) {
        ws.ui().messageBox(kAssociationFailedTitle,
                           "The association of .BSC with Qorvane Basic could not be registered.\r\n" + what +
                               (error.empty() ? std::string() : "\r\n" + error),
                           Ui::Icon::Warning);
        return false;
    };
    const std::string entry = BscDesktopEntry(ws.ExePath);
    if (entry.empty()) return fail("The program's path cannot be written in a desktop entry: " + ws.ExePath);
    const std::string folder = desktop.workFolder();
    if (folder.empty()) return fail("No folder for the registration files could be made.");
    const std::string mimeFile = folder + "/" + kMimePackageFileName;
    const std::string desktopFile = folder + "/" + kDesktopFileName;
    if (!desktop.writeFile(mimeFile, BscMimePackage(), error)) return fail("Writing " + mimeFile + " failed.");
    if (!desktop.writeFile(desktopFile, entry, error)) return fail("Writing " + desktopFile + " failed.");
    if (!desktop.run({"xdg-mime", "install", "--mode", "user", mimeFile}, error))
        return fail("Registering the file type (xdg-mime install) failed.");
    if (!desktop.run({"xdg-desktop-menu", "install", "--mode", "user", "--novendor", desktopFile}, error))
        return fail("Registering the program (xdg-desktop-menu install) failed.");
    if (!desktop.run({"xdg-mime", "default", kDesktopFileName, kBscMimeType}, error))
        return fail("Making the program the default for .bsc files (xdg-mime default) failed.");
    ws.ui().messageBox(kAssociationTitle, kAssociationText, Ui::Icon::None);
    return true;
}

}  // namespace trell
