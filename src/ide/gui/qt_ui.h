#pragma once
#include <functional>

#include "core/ui.h"

namespace trell::gui {
class MainWindow;

// The engine's channel to the person, with Qt: message boxes, questions, the
// panes and the status of the main window, help and the error report.
class QtUi : public Ui {
public:
    void attach(MainWindow* window) { window_ = window; }

    void messageBox(const std::string& title, const std::string& text, Icon icon) override;
    void beep(int count) override;
    Answer ask(const std::string& title, const std::string& text, Buttons buttons, Answer defaultAnswer) override;
    Answer askWithIcon(const std::string& title, const std::string& text, Buttons buttons, Answer defaultAnswer,
                       Icon icon) override;
    void statusText(const std::string& text) override;
    void insertEditorText(const std::string& text) override;
    void openHelp(const std::string& key) override;
    void showErrorReport(const std::vector<std::string>& lines) override;
    void programPaneChanged() override;
    void listingPaneChanged() override;
    void progress(int percent, bool visible) override;
    void showProgrammingWindow(const std::string& windowName, const std::string& summary) override;

    // The text editor, while it is open, takes the statements typed into it.
    std::function<void(const std::string&)> editorInsert;

private:
    MainWindow* window_ = nullptr;
};

}  // namespace trell::gui
