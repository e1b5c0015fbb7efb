#include "ide/gui/qt_file_dialogs.h"

#include <QFileDialog>
#include <QLineEdit>

#include "core/gui/file_dialog_columns.h"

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
// Qt's own file dialog reads double quotes in the typed name as a list of
// names ("a" "b") and takes the first quoted one, so `my "x" file.bsc` would
// become x. A save names one file: a typed name with quotes is that name,
// whole, in the folder shown.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    std::optional<QString> typedName;

    void accept() override {
        auto* edit = findChild<QLineEdit*>("fileNameEdit");
        const QString typed = edit ? edit->text() : QString();
        if (acceptMode() != AcceptSave || !typed.contains('"')) {
            QFileDialog::accept();
            return;
        }
        typedName = directory().absoluteFilePath(typed);
        QDialog::accept();
    }
};

// The dialog opens on the given name (its folder, the name selected) with
// the project files shown.
std::optional<std::string> Ask(QWidget* parent, const char* caption, const std::string& initialName, bool save) {
    FileDialog dialog(parent, caption, QFile::decodeName(initialName.c_str()),
                      QString(kAllFiles) + ";;" + kBasicFiles);
    dialog.setObjectName(save ? "dlgSave" : "dlgOpen");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // the save asks its own question
    dialog.selectNameFilter(kBasicFiles);
    FitFileColumns(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (dialog.typedName) return Chosen(*dialog.typedName);
    if (dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().front());
}
}  // namespace

std::optional<std::string> QtFileDialogs::chooseFileToOpen(const std::string& initialName) {
    return Ask(parent_, "Open", initialName, false);
}

std::optional<std::string> QtFileDialogs::chooseFileToSave(const std::string& initialName) {
    return Ask(parent_, "Save As", initialName, true);
}

}  // namespace trell::gui
