#include "ide/gui/qt_ui.h"

#include "board/gui/programming_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/gui/window_return.h"
#include "ide/gui/error_report_window.h"
#include "ide/gui/help_window.h"
#include "ide/gui/main_window.h"
#include "ide/gui/qt_text.h"
#include "ide/gui/text_editor_window.h"

namespace trell::gui {

namespace {

// Message texts separate their lines with CR LF.
QString BoxText(const std::string& text) { return ToQString(text).replace("\r\n", "\n"); }

QMessageBox::Icon BoxIcon(Ui::Icon icon) {
    switch (icon) {
    case Ui::Icon::Information: return QMessageBox::Information;
    case Ui::Icon::Warning: return QMessageBox::Warning;
    case Ui::Icon::Critical: return QMessageBox::Critical;
    case Ui::Icon::Question: return QMessageBox::Question;
    case Ui::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A box stands over the window the user works in, which gets the keys back
// when it closes: a modal dialog, the text editor while it is open, else
// the main window.
QWidget* BoxParent(MainWindow* window) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (window && window->editorWindow() && window->editorWindow()->isVisible())
        return window->editorWindow();
    return window;
}

}  // namespace

void QtUi::messageBox(const std::string& title, const std::string& text, Icon icon) {
    QMessageBox box(BoxIcon(icon), ToQString(title), BoxText(text), QMessageBox::Ok, BoxParent(window_));
    box.setObjectName("messageBox");
    box.setTextFormat(Qt::PlainText);  // a quoted program line is never markup
    ExecMessageBox(box);
}

void QtUi::beep(int count) {
    for (int i = 0; i < count; ++i) QApplication::beep();
}

Ui::Answer QtUi::ask(const std::string& title, const std::string& text, Buttons buttons, Answer defaultAnswer) {
    return askWithIcon(title, text, buttons, defaultAnswer, Icon::Question);
}

Ui::Answer QtUi::askWithIcon(const std::string& title, const std::string& text, Buttons buttons,
                             Answer defaultAnswer, Icon icon) {
    QMessageBox box(BoxIcon(icon), ToQString(title), BoxText(text), QMessageBox::NoButton, BoxParent(window_));
    box.setObjectName("questionBox");
    box.setTextFormat(Qt::PlainText);
    struct Choice {
        QMessageBox::StandardButton button;
        Answer answer;
    };
    std::vector<Choice> choices;
    switch (buttons) {
    case Buttons::YesNo: choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}}; break;
    case Buttons::YesNoCancel:
        choices = {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}, {QMessageBox::Cancel, Answer::Cancel}};
        break;
    case Buttons::OkCancel: choices = {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const Choice& c : choices) all |= c.button;
    box.setStandardButtons(all);
    for (const Choice& c : choices)
        if (c.answer == defaultAnswer) box.setDefaultButton(c.button);
    // Esc is the last choice: No, or Cancel.
    box.setEscapeButton(choices.back().button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(ExecMessageBox(box));
    for (const Choice& c : choices)
        if (c.button == pressed) return c.answer;
    return choices.back().answer;
}

void QtUi::statusText(const std::string& text) {
    if (window_) window_->showStatusText(text);
}

void QtUi::insertEditorText(const std::string& text) {
    if (editorInsert) editorInsert(text);
}

void QtUi::openHelp(const std::string& key) {
    if (!window_) return;
    if (key.empty()) window_->helpWindow()->showContents();
    else window_->helpWindow()->showTopic(ToQString(key));
}

void QtUi::showErrorReport(const std::vector<std::string>& lines) {
    if (window_) window_->errorReport()->showReport(lines);
}

void QtUi::programPaneChanged() {
    if (window_) window_->refreshProgramPane();
}

void QtUi::listingPaneChanged() {
    if (window_) window_->refreshListingPane();
}

void QtUi::progress(int percent, bool visible) {
    if (window_) window_->showProgress(percent, visible);
}

void QtUi::showProgrammingWindow(const std::string& windowName, const std::string& summary) {
    if (window_) ExecProgrammingWindow(window_->workspace(), windowName, summary, window_);
}

}  // namespace trell::gui
