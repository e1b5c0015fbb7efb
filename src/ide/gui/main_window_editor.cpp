// The main window's side of text-editor mode.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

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
    connect(cmdUndoRichTxt, &QPushButton::clicked, this, [this] { if (editor_) editor_->cmdUndo_click(); });
    connect(cmdRedoRichTxt, &QPushButton::clicked, this, [this] { if (editor_) editor_->cmdRedo_click(); });
    ui_.editorInsert = [this](const std::string& text) { if (editor_) editor_->insertAtCaret(text); };
    // The editor's window is activated too: a focus widget alone leaves the
    // keys with the main window (a dialog that closed hands them back there).
    focusEditor = [this] { if (editor_) ActivateWithFocus(editor_, editor_->textBox()); };
}

EditorWindow* MainWindow::editorWindow() const { return editor_; }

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
