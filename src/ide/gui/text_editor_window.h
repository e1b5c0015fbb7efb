#pragma once
#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ide/find_replace.h"
#include "ide/text_editor.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace trell {
struct Workspace;
}

namespace trell::gui {

class FindWindow;

// frmEdit: the program as plain text. The engine builds the text and reads
// it back; this window only edits it.
class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(Workspace& ws, QWidget* owner);
    QPlainTextEdit* textBox() const { return txtBox; }

    // The text and selection with CR LF line ends, as the engine counts them.
    EditorBuffer buffer() const;
    // Puts a changed buffer back as one change of the text.
    void setBuffer(const EditorBuffer& b);
    // A statement typed in at the caret, replacing the selection.
    void insertAtCaret(const std::string& text);
    std::string text() const { return buffer().text; }
    // The text to hand back: a line nobody changed keeps the bytes it had in
    // the program (an 8-bit code page, stray bytes), any other is UTF-8.
    std::string handBackText() const;
    // Whether the text differs from the program's text it opened with.
    bool textChanged() const;

    void cmdUndo_click();
    void cmdRedo_click();
    void cmdComment_Click();
    void cmdUncomment_Click();
    void cmdFind_Click();
    const UndoRing& undoRing() const { return ring_; }

    // The main window's handlers for accepting and cancelling, and for a
    // close request from the system.
    std::function<void()> onBack;
    std::function<void()> onCancel;
    std::function<void()> onCloseRequest;
    // Set by the main window while it closes the window itself.
    bool closingByProgram = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Puts a state of the undo ring back, as no change of its own.
    void putBack(const std::optional<EditorBuffer>& state);
    Workspace& ws_;
    UndoRing ring_;
    // The program's text when the window opened, line by line, and each
    // line as the box showed it (UTF-8).
    std::vector<std::string> originals_;
    std::vector<std::string> shown_;
    QString opened_;  // the box's text as the window opened
    QPlainTextEdit* txtBox = nullptr;
    FindWindow* find_ = nullptr;
};

// frmFind: Find / Find Next and Replace over the editor's text.
class FindWindow : public QDialog {
    Q_OBJECT
public:
    FindWindow(EditorWindow& editor);
    // Shows the window, activated with the focus in its search box.
    void present();
    void cmdFind_Click();
    void cmdReplace_Click();
    void chkReplace_Click();
    const FindReplaceState& state() const { return state_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Activates the editor's window with the focus in its text box.
    void giveTheKeysToTheEditor();
    bool selectOnFocus_ = false;  // shown: the search text is selected as the box takes the keys
    EditorWindow& editor_;
    FindReplaceState state_;
    QLineEdit* txtFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkReplace = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdReplace = nullptr;
};

}  // namespace trell::gui
