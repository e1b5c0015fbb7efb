#include "ide/gui/qt_file_dialogs.h"

#include <QFileDialog>

namespace trell::gui {

namespace {
const char* const kAllFiles = "All Files (*)";
const char* const kBasicFiles = "Trell Basic Files (*.bsc)";

// File names are bytes to the engine; the desktop hands them out in its own
// encoding.
std::optional<std::string> Chosen(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
}  // namespace

std::optional<std::string> QtFileDialogs::chooseFileToOpen(const std::string& initialName) {
    QString filter = kBasicFiles;
    return Chosen(QFileDialog::getOpenFileName(parent_, "Open", QFile::decodeName(initialName.c_str()),
                                               QString(kAllFiles) + ";;" + kBasicFiles, &filter));
}

std::optional<std::string> QtFileDialogs::chooseFileToSave(const std::string& initialName) {
    QString filter = kBasicFiles;
    return Chosen(QFileDialog::getSaveFileName(parent_, "Save As", QFile::decodeName(initialName.c_str()),
                                               QString(kAllFiles) + ";;" + kBasicFiles, &filter,
                                               QFileDialog::DontConfirmOverwrite));
}

}  // namespace trell::gui
