#include "ide/gui/desktop_registry.h"

#include <QProcess>

#include "core/file_access.h"
#include "ide/gui/qt_text.h"

namespace trell::gui {

std::string XdgDesktopRegistry::workFolder() {
    if (!dir_) dir_ = std::make_unique<QTemporaryDir>();
    return dir_->isValid() ? ToBytes(dir_->path()) : std::string();
}

bool XdgDesktopRegistry::writeFile(const std::string& path, const std::string& text, std::string& error) {
    // Files handed to the xdg tools at once, in a folder of this run's own:
    // not worth a sync, and readable as the tools' own copies will be.
    error = WriteFileReplacing(path, text, WriteOptions{.followLink = false, .sync = false});
    return error.empty();
}

bool XdgDesktopRegistry::run(const std::vector<std::string>& argv, std::string& error) {
    QProcess p;
    QStringList args;
    for (size_t i = 1; i < argv.size(); ++i) args << ToQString(argv[i]);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ToQString(argv[0]), args);
    if (!p.waitForStarted(10000)) {
        error = argv[0] + " could not be started (" + ToBytes(p.errorString()) + "); the xdg-utils package provides it.";
        return false;
    }
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        error = argv[0] + " did not finish.";
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString out = QString::fromLocal8Bit(p.readAll()).trimmed();
        error = argv[0] + " ended with code " + std::to_string(p.exitCode()) +
                (out.isEmpty() ? std::string() : ": " + ToBytes(out.left(500)));
        return false;
    }
    return true;
}

}  // namespace trell::gui
