#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "ide/edit_line.h"
#include "ide/file_association.h"
#include "ide/project_file.h"
#include "ide/startup.h"

class QAbstractButton;
class QAction;
class QKeyEvent;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace trell {
struct Workspace;
class LinePrinter;
class StatementRegistry;
}  // namespace trell

namespace trell::gui {
class CommandPanel;
class DialogRegistry;
class EditorWindow;
class ErrorReportWindow;
class HelpWindow;
class PaneLayout;
class ProgramPaneModel;
class QtUi;
class ScopeTool;
class TextRowsModel;

// What start-up hands the main window.
struct StartupOptions {
    QString appPath;        // the program's folder
    QString exePath;        // the program itself, for the file association
    QString configDir;      // the settings file's folder when the program's cannot be written
    QStringList arguments;  // the command line, without the program's name
};

// frmMain: the window the user works in. Its panes are views over the
// workspace; its commands call the engine and give the focus back to the
// program list.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Workspace& ws, QtUi& ui, QWidget* parent = nullptr);
    ~MainWindow() override;
    Workspace& workspace() { return ws_; }

    // The window's initialisation at start-up: defaults, title, help file,
    // settings (once per run) and the command-line project file.
    void formLoad(const StartupOptions& options);

    // Views of the engine's state.
    void refreshProgramPane();
    void refreshListingPane();
    // The variables list under the panel, from the rows the last OK of the
    // Variables dialog stored.
    void refreshVariablesList();
    void showStatusText(const std::string& text);
    void showProgress(int percent, bool visible);
    void updateCaption();
    // Pane colours and fonts from the workspace, then the button colours.
    void applyAppearance();
    // ApplyButtonColours: every button with a number other than 0 in its
    // "Tag" property gets ButtonColour + 4 x that number.
    void applyButtonColours();
    void refreshRecentFiles();
    // SetResolution: lays the panes out again from BasicPaneRatio.
    void setResolution();
    void resetButtonHighlight();
    // A statement button of the command panel: hover highlight and colour.
    void registerStatementButton(QAbstractButton* button);
    void focusProgramList();
    // The focus after a statement: the editor's text box in text-editor mode,
    // otherwise the program list.
    void focusAfterStatement();
    // Shows the text-editor buttons over the file and compile buttons.
    void setTextEditorButtons(bool shown);

    QWidget* commandPanel() const { return commandPanel_; }
    QMenu* commandsMenu() const { return mnuCommands; }
    // The Tools submenus of the boards' own statements, by name.
    const std::map<std::string, QMenu*>& boardCommandMenus() const { return boardCommandMenus_; }
    // Enables the submenu of the board's own statements and disables the others.
    void enableBoardCommands(const std::string& boardName);
    QMenu* boardMenu() const { return mnuChooseBoard; }
    CommandPanel* statementPanel() const { return panel_; }
    HelpWindow* helpWindow() const { return help_.get(); }
    ErrorReportWindow* errorReport() const { return errorReport_; }
    ScopeTool* scopeTool() const { return scope_.get(); }

    // Services other parts of the program provide.
    // The quick entry sees every key pressed in this window before the
    // focused control; true when it took the key.
    std::function<bool(QKeyEvent*)> keyPreview;
    // The window's key handler with key code and shift state (a right click
    // in the program list in keyboard-insert mode hands it Esc with Ctrl).
    std::function<void(int keyCode, int shift)> formKeyDown;
    // Saves the program under its name without a dialog (Exit's save).
    SaveWithoutDialog saveProgram;
    // Gives the focus to the text editor's text box while it is open.
    std::function<void()> focusEditor;
    // Opens the project file of the command line (OpenProgramFile).
    std::function<void()> openProgramFile;
    // Ends the process once Exit is through.
    std::function<void()> endProcess;
    void setDesktopRegistry(std::unique_ptr<DesktopRegistry> registry);
    // The Open and Save dialogs the file commands use (tests put their own in).
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);
    FileDialogs& fileDialogs() { return *fileDialogs_; }
    // Where Print Basic sends its lines (the default printer unless set).
    void setLinePrinter(std::unique_ptr<LinePrinter> printer);
    // The statements and dialogs the panel, the quick entry and Edit Line use
    // (tests give their own), and the kinds Edit Line reopens.
    void setRegistries(const StatementRegistry* statements, const DialogRegistry* dialogs,
                       const std::vector<EditLineKind>* editLineKinds = nullptr);

    // Commands.
    void mnuExit_Click();
    void lstBasic_DblClick();  // also Edit Line
    void mnuInsLine_Click();
    void mnuDelLine_Click();
    void mnuDelAll_Click();
    void mnuDefinitions_Click();
    void mnuAddress_Click();
    void mnuQuickHelp_Click();
    void mnuAbout_Click();
    void mnuAssociate_Click();
    void mnuPrintBasic_Click();
    void mnuPrintAssembler_Click();
    void mnuColor_Click();
    void lststatus_Click(int row);
    // A request to close the window: from the close box it runs Exit (after
    // the editor's text is settled); no request is ever granted, only Exit
    // ends the program.
    void Form_QueryUnload(bool fromCloseBox);
    // File commands, Compile && Check, the development-board menu and the
    // device and clock dialogs.
    void cmdCompile_Click();
    // Text-editor mode: open the editor, hand its text back, leave it
    // without the changes; the editor window while it is open.
    void CmdEditor_Click();
    void cmdBack_Click();
    void cmdCancelEdit_Click();
    // Before the window or the editor closes: a text that differs from the
    // program's is accepted or dropped as the user answers. False when the
    // user chose to stay in the editor.
    bool settleEditorText();
    EditorWindow* editorWindow() const;
    void chooseBoard(const std::string& boardName);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A resize lays the window out again, the editor window with it.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLeftColumn(QWidget* column);
    void buildPanes(QWidget* area);
    void buildMenus();
    QAction* addAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {},
                       bool enabled = true);
    void applyViewState();
    void selectRow(QListView* view, int row, bool ensureVisible);
    void lstBasic_Click(int row);
    void lstAssembler_Click(int row);
    void openCommandLineFile();
    void wireProjectAndBuildCommands();
    void wireTextEditor();
    // Puts the editor window over the panes, right of the command panel.
    void placeEditor();
    // Hides the editor buttons and enables the menus the editor disabled.
    void restoreAfterEditor();
    // In text-editor mode the keys belong to the editor's text: the window,
    // once active, hands them over (after a click on it has acted), and a key
    // it gets meanwhile is typed into the text (true when it was).
    void handTheKeysToTheEditor();
    bool keyToTheEditor(QObject* watched, QKeyEvent* event);
    bool clickedSinceActivation_ = false;
    // After a file command: caption, recent files, focus.
    void afterFileCommand();
    std::unique_ptr<FileDialogs> fileDialogs_;

    Workspace& ws_;
    QtUi& ui_;
    const StatementRegistry* statements_;
    const DialogRegistry* dialogs_;
    const std::vector<EditLineKind>* editLineKinds_;
    CommandPanel* panel_ = nullptr;
    std::unique_ptr<DesktopRegistry> desktop_;
    std::unique_ptr<LinePrinter> printer_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<ScopeTool> scope_;  // loaded hidden at start-up, shown from Tools
    ErrorReportWindow* errorReport_ = nullptr;
    EditorWindow* editor_ = nullptr;
    bool syncing_ = false;
    std::vector<QAbstractButton*> statementButtons_;

    ProgramPaneModel* programModel_ = nullptr;
    TextRowsModel* listingModel_ = nullptr;
    TextRowsModel* statusModel_ = nullptr;
    TextRowsModel* definitionsModel_ = nullptr;
    TextRowsModel* variablesModel_ = nullptr;
    PaneLayout* paneLayout_ = nullptr;

    // Controls, by their names in the window.
    QStackedWidget* topButtons_ = nullptr;
    QToolButton* cmdNew = nullptr;
    QToolButton* cmdLoad = nullptr;
    QToolButton* cmdSave = nullptr;
    QPushButton* cmdCompile = nullptr;
    QPushButton* cmdEditor = nullptr;
    QPushButton* cmdCancelEdit = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdUndoRichTxt = nullptr;
    QPushButton* cmdRedoRichTxt = nullptr;
    QPushButton* cmdFind = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblCommand = nullptr;
    QWidget* commandPanel_ = nullptr;
    QListView* lstVariables = nullptr;
    QListView* lstBasic = nullptr;
    QListView* lstStatus = nullptr;
    QListView* lstAssembler = nullptr;
    QListView* lstVar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // When the bar last showed a new value: a long compile asks for one every
    // few rows, and each one repaints the bar at once.
    QElapsedTimer progressShown_;

    QMenu* mnuCommands = nullptr;
    QMenu* mnuChooseBoard = nullptr;
    std::map<std::string, QMenu*> boardCommandMenus_;
    QAction* mnuPic = nullptr;
    QAction* mnuDefinitions = nullptr;
    QAction* mnuAddress = nullptr;
    QAction* mnuBoardStatus = nullptr;
    QAction* SepRecentFiles = nullptr;
    std::vector<QAction*> mnuRecentFiles;  // items 1 to 5
};

}  // namespace trell::gui
