#include "ide/gui/desktop_registry.h"

#include <QFile>
#include <QProcess>

#include "ide/gui/qt_text.h"

namespace trell::gui {

std::string XdgDesktopRegistry::workFolder() {
    if (!dir_) dir_ = std::make_unique<QTemporaryDir>();
    return dir_->isValid() ? ToBytes(dir_->path()) : std::string();
}

bool XdgDesktopRegistry::writeFile(const std::string& path, const std::string& text, std::string& error) {
    QFile f(ToQString(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        error = ToBytes(f.errorString());
        return false;
    }
    return true;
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
