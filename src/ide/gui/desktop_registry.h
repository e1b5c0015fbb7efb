#pragma once
#include <QTemporaryDir>
#include <memory>

#include "ide/file_association.h"

namespace trell::gui {

// Registers with the desktop through files and the freedesktop xdg tools.
class XdgDesktopRegistry : public DesktopRegistry {
public:
    std::string workFolder() override;
    bool writeFile(const std::string& path, const std::string& text, std::string& error) override;
    bool run(const std::vector<std::string>& argv, std::string& error) override;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace trell::gui
