// The main window's side of text-editor mode.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "core/gui/window_return.h"
#include "core/workspace.h"
#include "ide/gui/main_window.h"
#include "ide/gui/qt_ui.h"
#include "ide/gui/text_editor_window.h"
#include "ide/recogniser.h"
#include "ide/standard_statements.h"
#include "ide/text_editor.h"

namespace trell::gui {

namespace {

void EnableEditorLockedControls(QWidget* window, bool enabled) {
    for (const char* name : {"mnuFile", "mnuEdit", "mnuOptions"})
        if (auto* m = window->findChild<QMenu*>(name)) m->menuAction()->setEnabled(enabled);
    if (auto* b = window->findChild<QAbstractButton*>("cmdVar")) b->setEnabled(enabled);
}

}  // namespace

void MainWindow::wireTextEditor() {
    cmdEditor->setEnabled(true);
    connect(cmdEditor, &QPushButton::clicked, this, [this] { CmdEditor_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdCancelEdit, &QPushButton::clicked, this, [this] { cmdCancelEdit_Click(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] { if (editor_) editor_->cmdFind_Click(); });
    // Undo and Redo are clicks on this window: the keys go back to the text.
    connect(cmdUndoRichTxt, &QPushButton::clicked, this, [this] {
        if (!editor_) return;
        editor_->cmdUndo_click();
        focusEditor();
    });
    connect(cmdRedoRichTxt, &QPushButton::clicked, this, [this] {
        if (!editor_) return;
        editor_->cmdRedo_click();
        focusEditor();
    });
    ui_.editorInsert = [this](const std::string& text) { if (editor_) editor_->insertAtCaret(text); };
    // The editor's window is activated too: a focus widget alone leaves the
    // keys with the main window (a dialog that closed hands them back there).
    focusEditor = [this] { if (editor_) ActivateWithFocus(editor_, editor_->textBox()); };
}

EditorWindow* MainWindow::editorWindow() const { return editor_; }

void MainWindow::handTheKeysToTheEditor() {
    // Asked once the activation's events have run: a click that activated
    // the window acts first (a button, a menu) and its command decides where
    // the keys go; a window that activated over this one keeps them.
    if (!ws_.textEditorMode()) return;
    QTimer::singleShot(0, this, [this] {
        if (!ws_.textEditorMode() || !editor_ || !editor_->isVisible() || clickedSinceActivation_) return;
        if (QApplication::activeWindow() != this || QApplication::activePopupWidget() ||
            QApplication::activeModalWidget() || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        focusEditor();
    });
}

bool MainWindow::keyToTheEditor(QObject* watched, QKeyEvent* event) {
    // The key the window's focused control would get (the hidden Editor
    // button hands the focus to "Cancel changes", which Space would click).
    if (!ws_.textEditorMode() || !editor_ || !editor_->isVisible()) return false;
    if (QApplication::activeWindow() != this || QApplication::activePopupWidget()) return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus ? watched != focus || focus->window() != this || qobject_cast<QMenuBar*>(focus) : watched != this)
        return false;
    QPlainTextEdit* box = editor_->textBox();
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                   event->count());
    if (event->type() == QEvent::ShortcutOverride) {
        // A key the text box keeps from the menu shortcuts (Delete, Ctrl+A)
        // is kept from them here too; the others (F1) stay shortcuts.
        copy.ignore();
        QCoreApplication::sendEvent(box, &copy);
        if (copy.isAccepted()) event->accept();
        return copy.isAccepted();
    }
    focusEditor();
    QCoreApplication::sendEvent(box, &copy);
    return true;
}

void MainWindow::placeEditor() {
    if (!editor_) return;
    // Over the panes, right of the command panel's column as it is laid out
    // now (the editor buttons are still hidden here, so their width is not
    // the column's).
    QWidget* column = commandPanel_->parentWidget();
    QWidget* area = centralWidget();
    const QPoint topLeft = column->mapToGlobal(QPoint(column->width(), 0));
    const QPoint bottomRight = area->mapToGlobal(area->rect().bottomRight());
    editor_->setGeometry(QRect(topLeft, bottomRight));
}

void MainWindow::CmdEditor_Click() {
    if (!EnterTextEditor(ws_)) return;
    if (editor_) {
        editor_->closingByProgram = true;
        editor_->close();
        editor_ = nullptr;
    }
    EnableEditorLockedControls(this, false);
    editor_ = new EditorWindow(ws_, this);
    editor_->onBack = [this] { cmdBack_Click(); };
    editor_->onCancel = [this] { cmdCancelEdit_Click(); };
    // Closing the editor alone leaves text-editor mode, its text settled first.
    editor_->onCloseRequest = [this] {
        if (settleEditorText() && editor_) cmdCancelEdit_Click();
    };
    placeEditor();
    editor_->show();
    setTextEditorButtons(true);
    focusEditor();
}

void MainWindow::restoreAfterEditor() {
    setTextEditorButtons(false);
    EnableEditorLockedControls(this, true);
}

void MainWindow::cmdBack_Click() {
    if (!editor_) return;
    const std::string text = editor_->handBackText();
    const std::string stop = ReadBackEditorText(ws_, text, statements_ ? *statements_ : StandardStatements());
    if (ws_.textEditorMode()) {
        // The text could not be written: the editor stays open with it.
        if (auto* b = findChild<QAbstractButton*>("cmdVar")) b->setEnabled(true);
        return;
    }
    editor_->closingByProgram = true;
    editor_->close();
    editor_ = nullptr;
    restoreAfterEditor();
    // A hand-back that stopped part-way leaves the program untitled.
    updateCaption();
    QCoreApplication::processEvents();
    focusProgramList();
}

void MainWindow::cmdCancelEdit_Click() {
    LeaveTextEditor(ws_);
    if (editor_) {
        editor_->closingByProgram = true;
        editor_->close();
        editor_ = nullptr;
    }
    restoreAfterEditor();
    focusProgramList();
}

bool MainWindow::settleEditorText() {
    if (!editor_ || !editor_->textChanged()) return true;
    switch (AskToAcceptEditorText(ws_)) {
    case Ui::Answer::Yes:
        cmdBack_Click();
        // A text that could not be handed back keeps the editor open with it.
        return !ws_.textEditorMode();
    case Ui::Answer::No:
        cmdCancelEdit_Click();
        return true;
    default:
        focusAfterStatement();
        return false;
    }
}

}  // namespace trell::gui
