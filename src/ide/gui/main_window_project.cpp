// The main window's file commands, Compile && Check, the development-board
// menu and the device and clock dialogs: each turns a click into an engine call.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "board/board_description.h"
#include "ide/compile_command.h"
#include "ide/gui/command_panel.h"
#include "ide/gui/freq_dialog.h"
#include "ide/gui/main_window.h"
#include "ide/gui/pic_type_dialog.h"
#include "ide/gui/qt_file_dialogs.h"
#include "ide/gui/qt_ui.h"
#include "ide/project_file.h"
#include "statements/core/gui/float_calculator_window.h"

namespace trell::gui {

void MainWindow::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) { fileDialogs_ = std::move(dialogs); }

void MainWindow::afterFileCommand() {
    updateCaption();
    refreshRecentFiles();
    focusProgramList();
}

void MainWindow::wireProjectAndBuildCommands() {
    fileDialogs_ = std::make_unique<QtFileDialogs>(this);
    auto onAction = [this](const char* name, auto handler) {
        if (auto* a = findChild<QAction*>(name)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, handler);
        }
    };
    auto onButton = [this](QAbstractButton* b, auto handler) {
        b->setEnabled(true);
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    auto file = [this](void (*command)(Workspace&, FileDialogs&)) {
        return [this, command] {
            command(ws_, *fileDialogs_);
            afterFileCommand();
        };
    };
    auto open = [this] {
        OpenCommand(ws_, *fileDialogs_, *statements_);
        afterFileCommand();
    };
    onAction("mnuNewFile", file(&NewCommand));
    onButton(cmdNew, file(&NewCommand));
    onAction("mnuLoad", open);
    onButton(cmdLoad, open);
    onAction("mnuClose", file(&CloseCommand));
    onAction("mnuSave", file(&SaveMenuCommand));
    onButton(cmdSave, file(&SaveButtonCommand));
    onAction("mnuSaveAs", file(&SaveAsCommand));
    for (size_t i = 0; i < mnuRecentFiles.size(); ++i) {
        QAction* item = mnuRecentFiles[i];
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, [this, i] {
            OpenRecentCommand(ws_, *fileDialogs_, static_cast<int>(i) + 1, *statements_);
            afterFileCommand();
        });
    }
    saveProgram = [this](Workspace& ws) { return SaveProgram(ws, *fileDialogs_, false); };
    openProgramFile = [this] {
        OpenProgramFile(ws_, *fileDialogs_, *statements_);
        afterFileCommand();
    };

    onAction("mnuCompile", [this] { cmdCompile_Click(); });
    onButton(cmdCompile, [this] { cmdCompile_Click(); });
    // A right click on the button offers the boards instead of compiling.
    cmdCompile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cmdCompile, &QWidget::customContextMenuRequested, this,
            [this] { mnuChooseBoard->popup(QCursor::pos()); });

    onAction("mnuNONEboard", [this] { chooseBoard(""); });
    for (const BoardDescription& b : Boards()) {
        const std::string name = b.name;
        onAction(b.menuItem.c_str(), [this, name] { chooseBoard(name); });
    }
    connect(mnuBoardStatus, &QAction::triggered, this, [this] {
        const BoardDescription* board = FindBoard(ws_.BoardName);
        if (board && board->helpTopic) ws_.ui().openHelp(board->name);
    });

    onAction("mnuPic", [this] {
        if (ws_.InsertLineMode) return;
        PicTypeDialog::run(ws_, this, [this] {
            if (panel_) panel_->applyState();
        });
        refreshProgramPane();
        refreshListingPane();
        focusProgramList();
    });
    onAction("mnuFreq", [this] {
        FreqDialog::run(ws_, this);
        focusProgramList();
    });
    onAction("mnuFloatConv", [this] { FloatCalculatorWindow::open(ws_, this); });
}

void MainWindow::cmdCompile_Click() {
    if (ws_.InsertLineMode || ws_.AsmRowCount == 0) {
        focusProgramList();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompileServices services;
    services.save = [this](Workspace& ws) { return SaveProgramFile(ws, *fileDialogs_, false); };
    CompileAndCheck(ws_, services);
    QApplication::restoreOverrideCursor();
    updateCaption();
    refreshRecentFiles();
    focusProgramList();
}

void MainWindow::chooseBoard(const std::string& boardName) {
    const BoardMenuState s = ChooseBoard(ws_, boardName);
    if (auto* a = findChild<QAction*>("mnuNONEboard")) a->setChecked(boardName.empty());
    for (const BoardDescription& b : Boards())
        if (auto* a = findChild<QAction*>(QString::fromStdString(b.menuItem))) a->setChecked(boardName == b.name);
    enableBoardCommands(boardName);
    cmdCompile->setToolTip(QString::fromStdString(s.toolTip));
    mnuBoardStatus->setText(QString::fromStdString(s.statusCaption));
    mnuBoardStatus->setVisible(s.statusVisible);
}

void MainWindow::enableBoardCommands(const std::string& boardName) {
    const BoardDescription* board = FindBoard(boardName);
    for (const auto& [name, menu] : boardCommandMenus_) menu->setEnabled(board && board->commandsMenu == name);
}

}  // namespace trell::gui
