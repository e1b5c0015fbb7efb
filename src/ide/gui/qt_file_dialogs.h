#pragma once
#include <QWidget>

#include "ide/project_file.h"

namespace trell::gui {

// The main window's Open and Save dialogs: "All Files" and "Trell Basic
// Files (*.bsc)", the latter chosen. The save asks about an existing file
// itself, so the dialog does not.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> chooseFileToOpen(const std::string& initialName) override;
    std::optional<std::string> chooseFileToSave(const std::string& initialName) override;

private:
    QWidget* parent_;
};

}  // namespace trell::gui
