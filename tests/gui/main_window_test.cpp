// The main window: start-up, the panes in both layouts, selection, the
// Edit and Options commands with their shortcuts, help, About, the error
// report and Exit.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "board/board_description.h"
#include "core/gui/statement_dialog.h"
#include "core/statement.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "support/hostile_files.h"
#include "core/gui/about_box.h"
#include "ide/gui/error_report_window.h"
#include "ide/gui/help_window.h"
#include "ide/gui/quick_entry_keys.h"
#include "ide/panel_test_host.h"
#include "ide/quick_entry.h"
#include "ide/settings_file.h"
#include "ide/standard_statements.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

QListView* Pane(QWidget* w, const char* name) { return w->findChild<QListView*>(name); }

QStringList Rows(QListView* v) {
    QStringList r;
    for (int i = 0; i < v->model()->rowCount(); ++i) r << v->model()->index(i, 0).data().toString();
    return r;
}

// The selected row, -1 for none.
int Current(QListView* v) {
    const QModelIndexList sel = v->selectionModel()->selectedIndexes();
    return sel.isEmpty() ? -1 : sel.front().row();
}

QAction* Action(QWidget* w, const char* name) { return w->findChild<QAction*>(name); }

// A dialog for the test statement: OK records what its text box holds.
class TestDialog : public gui::StatementDialog {
public:
    TestDialog(Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent)
        : StatementDialog(ws, st, form, "Test", "Test", parent) {
        txt1 = new QLineEdit(QString::fromStdString(static_cast<TextForm&>(form).txt1), this);
        txt1->setObjectName("txt1");
        body_->addWidget(txt1);
    }
    void writeForm() override { static_cast<TextForm&>(form_).txt1 = txt1->text().toStdString(); }
    QLineEdit* txt1;
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startupState();
    void commandLineFileGoesToTheOpener();
    void settingsAreReadOnceAndApplied();
    void panesOfASmallProgramInBothLayouts();
    void selectionFollowsAppendEditInsertDelete();
    void shortcutsActInTheWindowOnly();
    void statusRowsSwitchTheRightPane();
    void paneSplitWrapsRound();
    void hoverHighlightsOneStatementButton();
    void rightClickEndsKeyboardInsertOnly();
    void boardMenuFollowsTheBoardRows();
    void boardKeysAreNoOtherKeyOfTheWindow();
    void helpOpensContentsAndTopics();
    void aboutBoxAndItsLink();
    void errorReportReplacesItsText();
    void associationReportsTheOutcome();
    void exitAsksSavesSettingsAndEnds();
};

void MainWindowTest::startupState() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->focusProgramList();
    QVERIFY(QTest::qWaitForWindowActive(w));
    Screenshot(w, "startup");

    QCOMPARE(w->objectName(), QString("frmMain"));
    QCOMPARE(w->windowTitle(), QString("Qorvane Basic - Trell Edition     Noname.bsc"));
    QCOMPARE(QString::fromStdString(s.ws.PicType), QString("16F877"));
    QCOMPARE(s.ws.ClockMHz, 20.0f);
    QVERIFY(!s.ws.RCOscillator);
    QCOMPARE(QString::fromStdString(s.ws.BoardName), QString());
    QVERIFY(s.ws.ProgramSaved);
    QVERIFY(s.ws.SettingsLoaded);
    QCOMPARE(Rows(Pane(w, "lstBasic")), QStringList{"'Trell Basic"});
    QCOMPARE(Current(Pane(w, "lstBasic")), -1);
    QCOMPARE(Rows(Pane(w, "lstAssembler")), QStringList{});
    QVERIFY(Pane(w, "lstAssembler")->isVisible());
    QVERIFY(!Pane(w, "lstVar")->isVisible());
    QVERIFY(!w->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Pane(w, "lstBasic")));
    // The settings file was written right after it was read.
    QVERIFY(QFile::exists(s.settingsFile()));
    QCOMPARE(QString::fromStdString(s.ws.HelpFile), s.dir.path() + "/TrellBasicHelp.html");

    // The status pane shows the engine's status rows: the empty program holds
    // the reset vector's 4 words and the six compiler bytes AUX1_H..AUX, S0.
    QCOMPARE(Rows(Pane(w, "lstStatus")),
             (QStringList{"PIC 16F877       20 MHz (Crystal oscillator)", "Max 8192 Lines of Program Memory",
                          "Max 368 Bytes of Data Memory", "", "", "", "Basic lines            : 0",
                          "Program Memory  : 4  (100.0% free)", "Data Memory        : 6  (98.4% free)"}));

    // Menus as the window has them; commands that are not there yet are disabled.
    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        if (a->isVisible()) menus << a->text();
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Commands", "&Tools", "&Options", "&Help"}));
    QCOMPARE(Action(w, "mnuCompile")->text(), QString("&Compile && Check") + QString(13, ' '));
    QCOMPARE(Action(w, "mnuCompile")->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(Action(w, "mnuDelAll")->shortcut(), QKeySequence("Ctrl+A"));
    QCOMPARE(Action(w, "mnuExit")->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(Action(w, "mnuSave")->shortcut(), QKeySequence(Qt::Key_F2));
    QVERIFY(!Action(w, "mnuAddress")->isVisible());
    QVERIFY(!Action(w, "mnuBoardStatus")->isVisible());
    QVERIFY(Action(w, "mnuNONEboard")->isChecked());
    QVERIFY(!w->boardCommandMenus().at("mnuDovrin1commands")->isEnabled());
    QVERIFY(!Action(w, "SepRecentFiles")->isVisible());
    for (const char* now : {"mnuScope", "mnuEditLine", "mnuInsLine", "mnuDelLine", "mnuDelAll", "mnuDefinitions", "mnuAssociate",
                            "mnuPrintBasic", "mnuPrintAssembler", "mnuColor", "mnuQuickHelp", "mnuAbout", "mnuExit"})
        QVERIFY2(Action(w, now)->isEnabled(), now);
    // The text editor's buttons stay hidden until the editor opens.
    QVERIFY(!w->findChild<QPushButton*>("cmdBack")->isVisible());
    QVERIFY(w->findChild<QPushButton*>("cmdCompile")->isVisible());
    QCOMPARE(w->findChild<QPushButton*>("cmdCompile")->text(), QString("Compile && Check"));
    QCOMPARE(w->findChild<QLabel*>("Label3")->text(), QString("Command :"));
}

void MainWindowTest::commandLineFileGoesToTheOpener() {
    QString opened;
    bool fromCommandLine = false;
    StartedWindow s({"\"/home/ann/my", "project.bsc\""}, [&](StartedWindow& sw) {
        sw.window->openProgramFile = [&] {
            opened = QString::fromStdString(sw.ws.CommandLineFile);
            fromCommandLine = sw.ws.OpenFromCommandLine;
        };
    });
    QCOMPARE(opened, QString("\"/home/ann/my project.bsc\""));
    QVERIFY(fromCommandLine);
    QVERIFY(!s.ws.OpenFromCommandLine);
    QCOMPARE(QString::fromStdString(CommandLineFileName(s.ws.CommandLineFile)), QString("/home/ann/my project.bsc"));
}

void MainWindowTest::settingsAreReadOnceAndApplied() {
    QPushButton* tagged = nullptr;
    StartedWindow s({}, [&](StartedWindow& sw) {
        QFile f(sw.settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("12487680\r\n986895\r\n5010240\r\n0\r\n1000000\r\n3000000\r\n5010240\r\n0\r\n"
                "\"Courier New\"\r\n9.75\r\n#FALSE#\r\n#FALSE#\r\n"
                "\"Courier New\"\r\n8.25\r\n#TRUE#\r\n#TRUE#\r\n"
                "\"Courier New\"\r\n8.25\r\n#FALSE#\r\n#FALSE#\r\n"
                "9413472\r\n\"/p/one.bsc\"\r\n\"/p/R&D two.bsc\"\r\n");
        f.close();
        // A statement button of the panel, as the command panel adds them.
        tagged = new QPushButton("For", sw.window->commandPanel());
        tagged->setProperty("Tag", "3");
        auto* untagged = new QPushButton("x", sw.window->commandPanel());
        untagged->setProperty("Tag", "00");
        sw.window->registerStatementButton(tagged);
    });
    gui::MainWindow* w = s.window.get();
    QCOMPARE(Pane(w, "lstBasic")->palette().color(QPalette::Base), QColor(0x00, 0x8C, 0xBE));
    QCOMPARE(Pane(w, "lstVariables")->palette().color(QPalette::Base), QColor(0x00, 0x8C, 0xBE));
    QCOMPARE(Pane(w, "lstBasic")->palette().color(QPalette::Text), QColor(0x0F, 0x0F, 0x0F));
    QCOMPARE(Pane(w, "lstAssembler")->palette().color(QPalette::Base), QColor(0x40, 0x73, 0x4C));
    QCOMPARE(Pane(w, "lstBasic")->font().pointSizeF(), 9.75);
    QVERIFY(Pane(w, "lstAssembler")->font().bold());
    QVERIFY(Pane(w, "lstAssembler")->font().italic());
    QCOMPARE(tagged->palette().color(QPalette::Button), QColor(0x6C, 0xA3, 0x8F));  // 9413472 + 12
    QVERIFY(Action(w, "SepRecentFiles")->isVisible());
    QVERIFY(Action(w, "mnuRecentFiles1")->isVisible());
    QCOMPARE(Action(w, "mnuRecentFiles2")->text(), QString("/p/R&&D two.bsc"));
    QVERIFY(!Action(w, "mnuRecentFiles3")->isVisible());

    // A second initialisation does not read the file again.
    QFile::remove(s.settingsFile());
    s.ws.ButtonColour = 1;
    gui::StartupOptions o;
    o.appPath = s.dir.path();
    w->formLoad(o);
    QCOMPARE(s.ws.ButtonColour, 1);
    QVERIFY(!QFile::exists(s.settingsFile()));
}

void MainWindowTest::panesOfASmallProgramInBothLayouts() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    RowsStatement plain{"Test"}, label{"Label"}, comment{"Comment"};
    Enter(s.ws, plain, "movlw  5|movwf  x");
    Enter(s.ws, label, "loop");
    Enter(s.ws, comment, "; hello");
    Enter(s.ws, plain, "PAGESEL (sub)|call   sub");
    for (int i = 5; i <= 11; ++i) Enter(s.ws, plain, "nop");
    AddFixedStatement(s.ws, "Sleep", "SLEEP", {"SLEEP"});

    const QStringList program = Rows(Pane(w, "lstBasic"));
    QCOMPARE(program.size(), 13);
    QCOMPARE(program[0], QString("'Trell Basic"));
    QCOMPARE(program[1], QString("       TEST movlw  5|movwf  x"));
    QCOMPARE(program[12], QString("       SLEEP"));

    QCOMPARE(Rows(Pane(w, "lstAssembler")),
             (QStringList{"; 0x0 - 0x3 = occupied by compiler", "1    MOVLW  5", "1    MOVWF  X", "2    LOOP",
                          "3    ; HELLO", "4    PAGESEL (SUB)", "4    CALL   SUB", "5    NOP", "6    NOP", "7    NOP",
                          "8    NOP", "9    NOP", "10   NOP", "11   NOP", "12   SLEEP"}));
    QVERIFY(!s.ws.ProgramSaved);

    // The address layout: words counted from 0, a PAGESEL shows its last word.
    w->mnuAddress_Click();
    QCOMPARE(Rows(Pane(w, "lstAssembler")),
             (QStringList{"; 0x0 - 0x3 = occupied by compiler", "0x4\tMOVLW  5", "0x5\tMOVWF  X", "     \tLOOP",
                          "      \t; HELLO", "0x7\tPAGESEL (SUB)", "0x8\tCALL   SUB", "0x9\tNOP", "0xA\tNOP",
                          "0xB\tNOP", "0xC\tNOP", "0xD\tNOP", "0xE\tNOP", "0xF\tNOP", "0x10\tSLEEP"}));
    QVERIFY(Action(w, "mnuAddress")->isChecked());
    w->show();
    Screenshot(w, "address-layout");
    w->mnuAddress_Click();
    QCOMPARE(Rows(Pane(w, "lstAssembler"))[14], QString("12   SLEEP"));
    Screenshot(w, "small-program");
}

void MainWindowTest::selectionFollowsAppendEditInsertDelete() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->resize(900, 500);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QListView* basic = Pane(w, "lstBasic");
    QListView* listing = Pane(w, "lstAssembler");

    StatementRegistry statements;
    const Statement* test = statements.add(std::make_unique<RowsStatement>("Test"), {"TEST"}, "Test");
    gui::DialogRegistry dialogs;
    dialogs.add("Test", [](Workspace& ws, const Statement& st, StatementForm& f, QWidget* p) {
        return new TestDialog(ws, st, f, p);
    });
    const std::vector<EditLineKind> editKinds = {{"Test", "frmTest"}};
    w->setRegistries(&statements, &dialogs, &editKinds);

    // Appending selects the new line, scrolled into view, and its first row.
    for (int i = 1; i <= 60; ++i) Enter(s.ws, *test, "movlw  " + std::to_string(i) + "|movwf  x");
    QCOMPARE(Current(basic), 60);
    QVERIFY(basic->visualRect(basic->currentIndex()).intersects(basic->viewport()->rect()));
    QCOMPARE(Current(listing), 119);  // header row, then two rows per line
    QVERIFY(listing->visualRect(listing->currentIndex()).intersects(listing->viewport()->rect()));

    // Clicking a program line selects its first row; clicking a row its line.
    QTest::mouseClick(basic->viewport(), Qt::LeftButton, {}, basic->visualRect(basic->model()->index(58, 0)).center());
    QCOMPARE(s.ws.BasicListIndex, 58);
    QCOMPARE(Current(listing), 115);
    listing->scrollToTop();
    QTest::mouseClick(listing->viewport(), Qt::LeftButton, {},
                      listing->visualRect(listing->model()->index(6, 0)).center());
    QCOMPARE(Current(basic), 3);
    QCOMPARE(s.ws.BasicListIndex, 3);
    listing->scrollToTop();
    QTest::mouseClick(listing->viewport(), Qt::LeftButton, {},
                      listing->visualRect(listing->model()->index(0, 0)).center());
    QCOMPARE(Current(basic), 0);

    // Editing keeps the line selected and the scroll position.
    basic->scrollTo(basic->model()->index(30, 0), QAbstractItemView::PositionAtTop);
    QTest::mouseClick(basic->viewport(), Qt::LeftButton, {}, basic->visualRect(basic->model()->index(32, 0)).center());
    const int top = basic->verticalScrollBar()->value();
    QString shown;
    CloseNextDialog(nullptr, [&](QWidget* d) {
        auto* dialog = static_cast<TestDialog*>(d);
        shown = dialog->txt1->text();
        dialog->txt1->setText("movlw  99");
        dialog->okButton()->click();
    });
    QTest::mouseDClick(basic->viewport(), Qt::LeftButton, {}, basic->visualRect(basic->model()->index(32, 0)).center());
    QCOMPARE(shown, QString("movlw  32|movwf  x"));
    QCOMPARE(QString::fromStdString(s.ws.ProgramLines[32].Text), QString("     TEST movlw  99"));
    QCOMPARE(Current(basic), 32);
    QCOMPARE(basic->verticalScrollBar()->value(), top);
    QCOMPARE(Rows(listing)[Current(listing)], QString("32   MOVLW  99"));

    // Cancel leaves the line as it was.
    CloseNextDialog(nullptr);
    w->lstBasic_DblClick();
    QCOMPARE(QString::fromStdString(s.ws.ProgramLines[32].Text), QString("     TEST movlw  99"));
    QVERIFY(!s.ws.EditLineMode);

    // Inserting keeps the line the placeholder stands before selected.
    w->mnuInsLine_Click();
    QVERIFY(s.ws.InsertLineMode);
    QCOMPARE(s.ws.LineCount, 61);
    QCOMPARE(Current(basic), 33);
    QCOMPARE(Rows(basic)[32], QString("  >"));
    QCOMPARE(basic->verticalScrollBar()->value(), top);
    Enter(s.ws, *test, "nop");
    QCOMPARE(Rows(basic)[32], QString("       TEST nop"));
    QCOMPARE(Current(basic), 33);

    // Deleting line 5 selects line 4.
    basic->setCurrentIndex(basic->model()->index(5, 0));
    w->mnuDelLine_Click();
    QCOMPARE(s.ws.LineCount, 60);
    QCOMPARE(Current(basic), 4);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(basic));
}

void MainWindowTest::shortcutsActInTheWindowOnly() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    RowsStatement plain{"Test"};
    for (int i = 1; i <= 4; ++i) Enter(s.ws, plain, "nop");
    QListView* basic = Pane(w, "lstBasic");
    w->focusProgramList();
    basic->setCurrentIndex(basic->model()->index(4, 0));

    // Del deletes exactly one line.
    QTest::keyClick(basic, Qt::Key_Delete);
    QCOMPARE(s.ws.LineCount, 3);

    // Ctrl+A asks with No as the default; No changes nothing.
    SeenBox seen;
    AnswerNextBox(QMessageBox::NoButton, &seen);
    QTest::keyClick(basic, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("Delete All"));
    QCOMPARE(seen.text, QString("Are you sure you want to delete all code ?"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.defaultButton, QMessageBox::No);
    QCOMPARE(s.ws.LineCount, 3);
    // Yes empties the program and keeps the name.
    s.ws.ProgramFileName = "/p/x.bsc";
    w->activateWindow();  // the box took the activation with it
    QVERIFY(QTest::qWaitForWindowActive(w));
    AnswerNextBox(QMessageBox::Yes);
    QTest::keyClick(basic, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(s.ws.LineCount, 0);
    QCOMPARE(Rows(basic), QStringList{"'Trell Basic"});
    QVERIFY(s.ws.ProgramSaved);
    QCOMPARE(w->windowTitle(), QString("Qorvane Basic - Trell Edition     /p/x.bsc"));

    // F6 shows the definitions view in place of the listing, and back.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(basic, Qt::Key_F6);
    QVERIFY(Pane(w, "lstVar")->isVisible());
    QVERIFY(!Pane(w, "lstAssembler")->isVisible());
    QCOMPARE(Rows(Pane(w, "lstVar")).first(), QString(";--- Compiler's variables : ------------------------"));
    QCOMPARE(Pane(w, "lstVar")->geometry(), Pane(w, "lstAssembler")->geometry());
    Screenshot(w, "definitions-view");
    QTest::keyClick(basic, Qt::Key_F6);
    QVERIFY(!Pane(w, "lstVar")->isVisible());

    // Ctrl+C and F2 reach their menu items from the program list (the list's
    // own copy and rename keys do not take them).
    // The program is saved into the test's own folder, and no file dialog opens.
    s.ws.ProgramFileName = (s.dir.path() + "/shortcuts.bsc").toStdString();
    w->setFileDialogs(std::make_unique<NoFileDialogs>());
    int compiles = 0, saves = 0;
    QAction* compile = Action(w, "mnuCompile");
    QAction* save = Action(w, "mnuSave");
    compile->setEnabled(true);
    save->setEnabled(true);
    connect(compile, &QAction::triggered, [&] { ++compiles; });
    connect(save, &QAction::triggered, [&] { ++saves; });
    QTest::keyClick(basic, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(basic, Qt::Key_F2);
    QCOMPARE(compiles, 1);
    QCOMPARE(saves, 1);

    // Inside a dialog the window's keys do nothing: Ctrl+A selects the text,
    // Del deletes a character, and no program line goes.
    for (int i = 1; i <= 3; ++i) Enter(s.ws, plain, "nop");
    basic->setCurrentIndex(basic->model()->index(3, 0));
    QDialog dialog(w);
    auto* box = new QLineEdit("abc", &dialog);
    (new QVBoxLayout(&dialog))->addWidget(box);
    bool questioned = false, active = false;
    QTimer::singleShot(0, [&] {
        // Shortcuts go by the active window: the keys are the dialog's once
        // the window system has activated it.
        active = QTest::qWaitForWindowActive(&dialog);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        questioned = QApplication::activeModalWidget() != &dialog;
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_F6);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(active);
    QVERIFY(!questioned);
    QCOMPARE(box->text(), QString());
    QCOMPARE(s.ws.LineCount, 3);
    QVERIFY(!s.ws.DefinitionsView);
    QCOMPARE(compiles, 1);
}

void MainWindowTest::statusRowsSwitchTheRightPane() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    // Nine rows as the status figures give them.
    const QStringList rows = {"PIC 16F877       20 MHz (Crystal oscillator)",
                              "Max 8192 Lines of Program Memory",
                              "Max 368 Bytes of Data Memory",
                              "",
                              ">>>> Compiling was successful !",
                              "Lines : 12",
                              "",
                              "Program Memory  : 13",
                              "Data Memory        : 6"};
    s.ui.statusText(rows.join("\r\n").toStdString());
    QListView* status = Pane(w, "lstStatus");
    QVERIFY(status->visualRect(status->model()->index(8, 0)).bottom() <= status->viewport()->height());
    Screenshot(w, "status-rows");
    auto click = [&](int row) {
        // (the status figures refill the pane after each click)
        s.ui.statusText(rows.join("\r\n").toStdString());
        QTest::mouseClick(status->viewport(), Qt::LeftButton, {},
                          status->visualRect(status->model()->index(row, 0)).center());
    };
    click(8);
    QVERIFY(Pane(w, "lstVar")->isVisible());
    QVERIFY(Action(w, "mnuDefinitions")->isChecked());
    click(8);
    QVERIFY(Pane(w, "lstVar")->isVisible());
    click(7);
    QVERIFY(Pane(w, "lstAssembler")->isVisible());
    QVERIFY(!Action(w, "mnuDefinitions")->isChecked());
    // The device row opens the PIC type dialog; Esc closes it.
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            opened = m->objectName();
            QTest::keyClick(m, Qt::Key_Escape);
        }
    });
    click(0);
    QCOMPARE(opened, QString("frmPic"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(status->selectionModel()->selectedIndexes().size(), 0);
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(Pane(w, "lstBasic")));
}

void MainWindowTest::paneSplitWrapsRound() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->resize(1000, 600);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QListView* basic = Pane(w, "lstBasic");
    QListView* status = Pane(w, "lstStatus");
    QListView* listing = Pane(w, "lstAssembler");
    const int area = basic->width() + status->width();
    QVERIFY(std::abs(basic->width() - qRound(area * 0.6)) <= 1);
    QCOMPARE(status->x(), basic->x() + basic->width());
    QCOMPARE(listing->x(), status->x());
    QCOMPARE(listing->y(), status->y() + status->height());
    QCOMPARE(listing->y() + listing->height(), basic->y() + basic->height());

    s.ws.BasicPaneRatio = 1.01;
    w->setResolution();
    QCOMPARE(s.ws.BasicPaneRatio, 0.1);
    QVERIFY(std::abs(basic->width() - qRound(area * 0.1)) <= 1);
    s.ws.BasicPaneRatio = 0.09;
    w->setResolution();
    QCOMPARE(basic->width(), area);
    QCOMPARE(status->width(), 0);
}

void MainWindowTest::hoverHighlightsOneStatementButton() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    auto* forButton = new QPushButton("For", w->commandPanel());
    auto* nextButton = new QPushButton("Next", w->commandPanel());
    w->registerStatementButton(forButton);
    w->registerStatementButton(nextButton);
    w->show();
    auto enter = [](QWidget* target) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(target, &e);
    };
    enter(forButton);
    QVERIFY(forButton->font().bold());
    enter(nextButton);
    QVERIFY(nextButton->font().bold());
    QVERIFY(!forButton->font().bold());
    enter(Pane(w, "lstAssembler"));  // elsewhere: the highlight stays
    QVERIFY(nextButton->font().bold());
    enter(Pane(w, "lstBasic"));
    QVERIFY(!nextButton->font().bold());
    enter(nextButton);
    enter(w->findChild<QLabel*>("lblCommand"));
    QVERIFY(!nextButton->font().bold());
}

void MainWindowTest::rightClickEndsKeyboardInsertOnly() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    std::vector<std::pair<int, int>> keys;
    w->formKeyDown = [&](int code, int shift) { keys.emplace_back(code, shift); };
    w->show();
    QWidget* list = Pane(w, "lstBasic")->viewport();
    QTest::mouseClick(list, Qt::RightButton);
    QVERIFY(keys.empty());
    s.ws.KeyboardInsertMode = true;
    QTest::mouseClick(list, Qt::LeftButton);
    QVERIFY(keys.empty());
    QTest::mouseClick(list, Qt::RightButton);
    QCOMPARE(keys, (std::vector<std::pair<int, int>>{{27, 2}}));
}

void MainWindowTest::boardMenuFollowsTheBoardRows() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();

    // Every board row has its item, and choosing it selects the board, checks
    // only its item, enables only its commands submenu and offers its help.
    for (const BoardDescription& b : Boards()) {
        const QByteArray board = QByteArray::fromStdString(b.name);
        QAction* item = w->findChild<QAction*>(QString::fromStdString(b.menuItem));
        QVERIFY2(item, "no item " + QByteArray::fromStdString(b.menuItem) + " for the board " + board);
        QVERIFY2(w->boardMenu()->actions().contains(item), board);
        QCOMPARE(item->text(), QString::fromStdString(b.menuCaption));
        QCOMPARE(item->shortcut(), QKeySequence(QString::fromStdString(b.menuKey)));
        QCOMPARE(item->isVisible(), b.menuVisible);
        if (!b.commandsMenu.empty())
            QVERIFY2(w->boardCommandMenus().count(b.commandsMenu),
                     "no submenu " + QByteArray::fromStdString(b.commandsMenu) + " for the board " + board);

        item->trigger();
        QCOMPARE(QString::fromStdString(s.ws.BoardName), QString::fromStdString(b.name));
        for (QAction* a : w->boardMenu()->actions()) QVERIFY2(a->isChecked() == (a == item), board);
        for (const auto& [name, menu] : w->boardCommandMenus())
            QVERIFY2(menu->isEnabled() == (name == b.commandsMenu), board + " " + QByteArray::fromStdString(name));
        QAction* status = Action(w, "mnuBoardStatus");
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QString(10, ' ') + QString::fromStdString(b.name) + " is in use !" + QString(10, ' '));
        w->helpWindow()->close();
        status->trigger();
        QVERIFY2(w->helpWindow()->isVisible() == b.helpTopic, board);
        if (b.helpTopic) QCOMPARE(w->helpWindow()->currentKey(), QString::fromStdString(b.name));
    }
    Action(w, "mnuNONEboard")->trigger();
    QCOMPARE(QString::fromStdString(s.ws.BoardName), QString());
    for (const auto& [name, menu] : w->boardCommandMenus()) QVERIFY(!menu->isEnabled());
    QVERIFY(!Action(w, "mnuBoardStatus")->isVisible());

    // The Development board menu: None, then the boards in the rows' order,
    // with their keys; a row may keep its item hidden.
    QStringList captions, keys, visible;
    for (QAction* a : w->boardMenu()->actions()) {
        captions << a->text();
        keys << a->shortcut().toString();
        visible << (a->isVisible() ? "shown" : "hidden");
    }
    QStringList rowCaptions{"None"}, rowKeys{""}, rowVisible{"shown"};
    for (const BoardDescription& b : Boards()) {
        rowCaptions << QString::fromStdString(b.menuCaption);
        rowKeys << QKeySequence(QString::fromStdString(b.menuKey)).toString();
        rowVisible << (b.menuVisible ? "shown" : "hidden");
    }
    QCOMPARE(captions, rowCaptions);
    QCOMPARE(keys, rowKeys);
    QCOMPARE(visible, rowVisible);
}

// A board's menu key is no other key of the main window: not another item's
// shortcut (two items on one key run neither), not a menu title's Alt key,
// and not a key the window's quick entry takes before any shortcut.
void MainWindowTest::boardKeysAreNoOtherKeyOfTheWindow() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    for (const BoardDescription& b : Boards()) {
        const QByteArray board = QByteArray::fromStdString(b.name);
        const QKeySequence key(QString::fromStdString(b.menuKey));
        QVERIFY2(key.count() == 1, board + ": one key");
        QAction* item = w->findChild<QAction*>(QString::fromStdString(b.menuItem));
        QVERIFY2(item, board);
        for (QAction* a : w->findChildren<QAction*>()) {
            if (a == item) continue;
            for (const QKeySequence& other : a->shortcuts())
                QVERIFY2(other != key, board + ": " + key.toString().toUtf8() + " is also the key of " +
                                           a->objectName().toUtf8() + " \"" + a->text().toUtf8() + "\"");
        }
        for (QAction* title : w->menuBar()->actions())
            QVERIFY2(QKeySequence::mnemonic(title->text()) != key,
                     board + ": " + key.toString().toUtf8() + " opens the menu " + title->text().toUtf8());

        const QKeyCombination combination = key[0];
        const gui::HandlerKey handled = gui::ToHandlerKey(combination.key(), combination.keyboardModifiers());
        if (handled.code == 0) continue;
        RecordingUi ui;
        Workspace scratch = MakeWorkspace(ui);
        PanelTestHost host(scratch, StandardStatements());
        int code = handled.code;
        QVERIFY2(!FormKeyDown(scratch, StandardStatements(), host, code, handled.shift),
                 board + ": the quick entry takes " + key.toString().toUtf8());
    }
}

void MainWindowTest::helpOpensContentsAndTopics() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(Pane(w, "lstBasic"), Qt::Key_F1);
    gui::HelpWindow* help = w->helpWindow();
    QVERIFY(help->isVisible());
    QCOMPARE(help->findChild<QTabWidget*>("tabHelp")->currentIndex(), 0);
    QVERIFY(help->findChild<QListWidget*>("lstContents")->count() > 10);
    QCOMPARE(help->currentKey(), QString());
    Screenshot(help, "help-contents");

    auto* text = help->findChild<QTextBrowser*>("txtHelp");
    s.ui.openHelp("Change PIC");  // a partial key
    QCOMPARE(help->currentKey(), QString("Change PIC type"));
    QVERIFY(text->toPlainText().startsWith("Change PIC type"));  // the topic alone, from its heading
    s.ui.openHelp("kestrune");
    QCOMPARE(help->currentKey(), QString("Kestrune"));
    QVERIFY(!text->toPlainText().contains("Change PIC type"));
    Screenshot(help, "help-topic");

    // An unknown key leaves the index open at what was asked.
    s.ui.openHelp("Zebra");
    QCOMPARE(help->findChild<QTabWidget*>("tabHelp")->currentIndex(), 1);
    QCOMPARE(help->findChild<QLineEdit*>("txtIndex")->text(), QString("Zebra"));
    help->close();

    // A missing help file is said so in the viewer.
    gui::HelpWindow lost;
    lost.setHelpFile(s.dir.path() + "/none.html");
    lost.showContents();
    QVERIFY(lost.findChild<QTextBrowser*>("txtHelp")->toPlainText().contains("could not be opened"));
    lost.close();

    // Nor does a pipe or an endless device under the help file's name hold the program.
    const QString pipe = s.dir.path() + "/pipe.html", zero = s.dir.path() + "/zero.html";
    QVERIFY(MakeFifo(pipe.toStdString()));
    QVERIFY(QFile::link("/dev/zero", zero));
    for (const QString& name : {pipe, zero}) {
        gui::HelpWindow odd;
        odd.setHelpFile(name);
        QVERIFY(FinishesWithoutAWriter(pipe.toStdString(), [&] { odd.showContents(); }));
        QVERIFY2(odd.findChild<QTextBrowser*>("txtHelp")->toPlainText().contains("could not be opened: it is not a file"),
                 qPrintable(name));
    }
}

void MainWindowTest::aboutBoxAndItsLink() {
    QString opened;
    gui::AboutBox about(nullptr, [&](const QString& t) { opened = t; });
    about.show();
    QCOMPARE(about.windowTitle(), QString("About "));
    QCOMPARE(about.findChild<QLabel*>("lblTitle")->text(), QString("Qorvane Basic - Trell Edition"));
    QCOMPARE(about.findChild<QLabel*>("lblVersion")->text(), QString("Version 3.7.0"));
    Screenshot(&about, "about");
    QTest::mouseClick(about.findChild<QLabel*>("Label1"), Qt::LeftButton);
    QCOMPARE(opened, QString(gui::kMakerAddress));
    QTest::mouseClick(about.findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    QVERIFY(!about.isVisible());

    StartedWindow s;
    QString name;
    CloseNextDialog(&name);
    s.window->mnuAbout_Click();
    QCOMPARE(name, QString("frmAbout"));
}

void MainWindowTest::errorReportReplacesItsText() {
    StartedWindow s;
    s.window->show();
    s.ui.showErrorReport({"3  > Error in Basic line", "7  > Missing NEXT statement."});
    gui::ErrorReportWindow* report = s.window->errorReport();
    QVERIFY(report->isVisible());
    QVERIFY(!report->isModal());
    QCOMPARE(report->windowTitle(), QString("Error Report"));
    QCOMPARE(report->textBox()->toPlainText(), QString("3  > Error in Basic line\n7  > Missing NEXT statement."));
    Screenshot(report, "error-report");
    s.ui.showErrorReport({"1  > Error in Basic line"});
    QCOMPARE(report->textBox()->toPlainText(), QString("1  > Error in Basic line"));
    report->resize(700, 500);
    QTRY_COMPARE(report->textBox()->geometry(), report->rect());
}

void MainWindowTest::associationReportsTheOutcome() {
    struct Desktop : DesktopRegistry {
        bool fail = false;
        std::string workFolder() override { return "/tmp"; }
        bool writeFile(const std::string&, const std::string&, std::string&) override { return true; }
        bool run(const std::vector<std::string>&, std::string& e) override {
            e = "no rights";
            return !fail;
        }
    };
    StartedWindow s;
    auto desktop = std::make_unique<Desktop>();
    Desktop* d = desktop.get();
    s.window->setDesktopRegistry(std::move(desktop));
    SeenBox seen;
    AnswerNextBox(QMessageBox::Ok, &seen);
    s.window->mnuAssociate_Click();
    QCOMPARE(seen.title, QString("Association registered"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QVERIFY(seen.text.startsWith("Association of .BSC with Qorvane Basic has been registered with the desktop.\n"));
    d->fail = true;
    AnswerNextBox(QMessageBox::Ok, &seen);
    s.window->mnuAssociate_Click();
    QCOMPARE(seen.title, QString("Association not registered"));
    QVERIFY(seen.text.contains("no rights"));
}

void MainWindowTest::exitAsksSavesSettingsAndEnds() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QFile::remove(s.settingsFile());

    // An unchanged program ends without a question.
    w->focusProgramList();
    QTest::keyClick(Pane(w, "lstBasic"), Qt::Key_F12);
    QCOMPARE(s.endRequests, 1);
    QVERIFY(QFile::exists(s.settingsFile()));

    // After a change: the question; No ends without saving.
    RowsStatement plain{"Test"};
    Enter(s.ws, plain, "nop");
    int saves = 0;
    w->saveProgram = [&](Workspace&) {
        ++saves;
        return false;
    };
    SeenBox seen;
    AnswerNextBox(QMessageBox::No, &seen);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(Pane(w, "lstBasic"), Qt::Key_F12);
    QCOMPARE(seen.title, QString("File exist"));
    QCOMPARE(seen.text, QString("Do you wish to save the existing program first ?"));
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(saves, 0);
    QCOMPARE(s.endRequests, 2);

    // Yes with a save that fails: the user is told and may stay.
    AnswerBoxes({QMessageBox::Yes, QMessageBox::No}, [&](const SeenBox& b) { seen = b; });
    w->mnuExit_Click();
    QCOMPARE(saves, 1);
    QCOMPARE(seen.title, QString("Save failed"));
    QCOMPARE(s.endRequests, 2);
    QVERIFY(w->isVisible());

    // The close box asks the same; a close from the program itself is refused.
    AnswerNextBox(QMessageBox::No, &seen);
    seen.shown = false;
    w->Form_QueryUnload(true);
    QVERIFY(seen.shown);
    QCOMPARE(s.endRequests, 3);
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(s.endRequests, 3);
}

TRELL_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
