// Habits of the main window a user meets at once: Exit ends the program,
// reopened text (a statement's, the Variables lists) keeps its caret at the
// end, the variables list follows each OK, the editor leaves the command
// panel uncovered, help comes to the front of a modal dialog, Save As names a
// project file, disabled captions and the device list are readable, and
// fixed-border dialogs keep their size.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <map>

#include "core/gui/statement_dialog.h"
#include "core/gui/variables_dialog.h"
#include "core/statement.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/freq_form.h"
#include "core/gui/about_box.h"
#include "ide/gui/colours_dialog.h"
#include "ide/gui/freq_dialog.h"
#include "ide/gui/help_window.h"
#include "ide/gui/pic_type_dialog.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/gui/text_editor_window.h"
#include "ide/project_file.h"
#include "ide/standard_statements.h"
#include "board/gui/programming_window.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

const char* const kExitChild = "--exit-child";

QListView* Pane(QWidget* w, const char* name) { return w->findChild<QListView*>(name); }

QStringList Rows(QListView* v) {
    QStringList r;
    for (int i = 0; i < v->model()->rowCount(); ++i) r << v->model()->index(i, 0).data().toString();
    return r;
}

void OnNextDialog(const std::function<void(QDialog*)>& inspect) {
    CloseNextDialog(nullptr, [inspect](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w)) inspect(d);
    });
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double Luminance(QColor c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The contrast between the commonest colour of a picture (its background)
// and the colour that stands out most from it (its text).
double TextContrast(const QImage& picture) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    QRgb back = 0;
    int most = -1;
    for (const auto& [rgb, n] : counts)
        if (n > most) {
            most = n;
            back = rgb;
        }
    const double lb = Luminance(QColor(back));
    double best = 1;
    for (const auto& [rgb, n] : counts) {
        const double l = Luminance(QColor(rgb));
        best = std::max(best, (std::max(l, lb) + 0.05) / (std::min(l, lb) + 0.05));
    }
    return best;
}

// Save dialogs that return a name given in advance.
struct NamedSave : FileDialogs {
    std::string name;
    std::optional<std::string> chooseFileToOpen(const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseFileToSave(const std::string&) override { return name; }
};

// The child process of the Exit test: the program's main window, left to
// its own event loop; the key or the menu item chosen ends it.
int RunExitChild(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString how = app.arguments().value(2);
    gui::QtUi ui;
    Workspace ws = MakeWorkspace(ui);
    gui::MainWindow window(ws, ui);
    gui::StartupOptions o;
    o.appPath = app.arguments().value(3);
    o.exePath = o.appPath + "/trellbasic";
    o.configDir = o.appPath + "/config";
    window.formLoad(o);
    window.show();
    window.focusProgramList();
    QTimer::singleShot(50, &window, [&] {
        // Start-up wrote the settings; Exit is to write them again.
        QFile::remove(o.appPath + "/CodeTrell.stg");
        if (how == "key") QTest::keyClick(window.findChild<QListView*>("lstBasic"), Qt::Key_F12);
        else if (how == "menu") window.findChild<QAction*>("mnuExit")->trigger();
    });
    return app.exec();
}

}  // namespace

class WindowHabitsTest : public QObject {
    Q_OBJECT
private slots:
    void exitEndsTheProcess();
    void reopenedTextKeepsItsCaretAtTheEnd();
    void variablesListFollowsEachOk();
    void editorLeavesThePanelUncovered();
    void helpComesToTheFrontOfAModalDialog();
    void saveAsNamesAProjectFile();
    void disabledCaptionsAndTheDeviceListAreReadable();
    void fixedBorderDialogsKeepTheirSize();
};

void WindowHabitsTest::exitEndsTheProcess() {
    for (const QString how : {"key", "menu"}) {
        QTemporaryDir dir;
        QFile::copy(QStringLiteral(TRELL_BINARY_DIR) + "/TrellBasicHelp.html", dir.path() + "/TrellBasicHelp.html");
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {kExitChild, how, dir.path()});
        QVERIFY(child.waitForStarted());
        const bool ended = child.waitForFinished(10000);
        if (!ended) child.kill(), child.waitForFinished();
        QVERIFY2(ended, qPrintable("Exit by " + how + " left the program running"));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        // The settings are written on the way out.
        QVERIFY(QFile::exists(dir.path() + "/CodeTrell.stg"));
    }
}

void WindowHabitsTest::reopenedTextKeepsItsCaretAtTheEnd() {
    StartedWindow s;
    QDir::setCurrent(s.dir.path());
    gui::MainWindow* w = s.window.get();
    ReplayProjectText(s.ws, {"PIC 16F877", "FREQ 4", "BYTE X,I", "FOR I = 1 TO 10", "NEXT"});
    s.ws.BatchMode = false;
    w->refreshProgramPane();
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Edit Line: the first key typed adds to the statement.
    QString seen;
    bool selected = true;
    OnNextDialog([&](QDialog* d) {
        auto* box = d->findChild<QLineEdit*>("txt1");
        selected = box->hasSelectedText();
        QTest::keyClick(box, Qt::Key_0);
        seen = box->text();
    });
    s.ws.BasicListIndex = 1;
    w->refreshProgramPane();
    w->lstBasic_DblClick();
    QVERIFY(!selected);
    QCOMPARE(seen, QString("I=1 TO 100"));

    // Quick entry: "x=" opens the assignment dialog and typing goes on after it.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    selected = true;
    OnNextDialog([&](QDialog* d) {
        auto* box = d->findChild<QLineEdit*>("txt1");
        selected = box->hasSelectedText();
        QTest::keyClick(box, Qt::Key_5);
        seen = box->text();
    });
    w->focusProgramList();
    QTest::keyClick(Pane(w, "lstBasic"), Qt::Key_X);
    QTest::keyClick(Pane(w, "lstBasic"), Qt::Key_Equal);
    QVERIFY(!selected);
    QCOMPARE(seen, QString("x=5"));

    // Variables (F4): the first key typed adds to the first list.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QString focus;
    OnNextDialog([&](QDialog* d) {
        auto* box = d->findChild<QPlainTextEdit*>("txt1");
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClick(box, Qt::Key_Z);
        seen = box->toPlainText();
    });
    w->focusProgramList();
    QTest::keyClick(Pane(w, "lstBasic"), Qt::Key_F4);
    QCOMPARE(focus, QString("txt1"));
    QCOMPARE(seen, QString("X,Iz"));

    // A dialog that leaves the focus to the window system behaves the same.
    struct PlainDialog : gui::StatementDialog {
        PlainDialog(Workspace& ws, const Statement& st, StatementForm& form)
            : StatementDialog(ws, st, form, "Plain", "Plain") {
            body_->addWidget(new QLineEdit("A = B + 1", this));
        }
    };
    const Statement* st = &trell::testing::RegisteredKind("Exp");
    auto form = st->newForm(s.ws);
    PlainDialog plain(s.ws, *st, *form);
    selected = true;
    OnNextDialog([&](QDialog* d) {
        auto* box = d->findChild<QLineEdit*>();
        selected = box->hasSelectedText();
        QTest::keyClick(box, Qt::Key_2);
        seen = box->text();
    });
    plain.exec();
    QVERIFY(!selected);
    QCOMPARE(seen, QString("A = B + 12"));
}

void WindowHabitsTest::variablesListFollowsEachOk() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    QListView* list = Pane(w, "lstVariables");
    const auto declare = [&](const QString& bytes, const QString& words) {
        OnNextDialog([&](QDialog* d) {
            d->findChild<QPlainTextEdit*>("txt1")->setPlainText(bytes);
            d->findChild<QPlainTextEdit*>("txt2")->setPlainText(words);
            d->findChild<QPushButton*>("cmdOK")->click();
        });
        w->findChild<QPushButton*>("cmdVar")->click();
    };
    declare("a,b", "");
    QCOMPARE(Rows(list), (QStringList{"BYTE  a", "      b"}));
    declare("a", "cnt");
    QCOMPARE(Rows(list), (QStringList{"BYTE  a", "WORD  cnt"}));
    declare("", "");
    QCOMPARE(Rows(list), QStringList{});
}

void WindowHabitsTest::editorLeavesThePanelUncovered() {
    StartedWindow s;
    QDir::setCurrent(s.dir.path());
    gui::MainWindow* w = s.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->CmdEditor_Click();
    gui::EditorWindow* e = w->editorWindow();
    QVERIFY(QTest::qWaitForWindowExposed(e));
    // As opened, and after the main window is resized under it.
    for (const QSize size : {QSize(790, 543), QSize(1200, 800)}) {
        w->resize(size);
        QWidget* panel = w->commandPanel();
        const int panelRight = panel->mapToGlobal(QPoint(panel->width(), 0)).x();
        // Right of the panel, touching it, and as far as the window's right edge.
        QCOMPARE(e->geometry().left(), panelRight);
        QCOMPARE(e->geometry().right(), w->centralWidget()->mapToGlobal(w->centralWidget()->rect().bottomRight()).x());
        // The editor-mode buttons of the panel stay whole.
        for (const char* name : {"cmdCancelEdit", "cmdFind", "cmdBack"}) {
            auto* b = w->findChild<QPushButton*>(name);
            QVERIFY2(b->mapToGlobal(QPoint(b->width(), 0)).x() <= e->geometry().left(), name);
        }
        Screenshot(e, "editor");
    }
    w->cmdCancelEdit_Click();
}

void WindowHabitsTest::helpComesToTheFrontOfAModalDialog() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    gui::HelpWindow* help = w->helpWindow();

    // F1 in a statement dialog: the help stands over the dialog and takes
    // the keys while the dialog waits.
    const Statement* st = StandardStatements().byKind("For");
    QVERIFY(st);
    auto form = st->newForm(s.ws);
    std::unique_ptr<gui::StatementDialog> d(gui::StandardDialogs().create("For", s.ws, *st, *form, w));
    // What the help was while the dialog waited; the dialog always closes.
    struct Seen {
        bool shown = false, active = false;
        QWindow* owner = nullptr;
    };
    const auto pressF1 = [help](QDialog* dialog, QWidget* focus, Seen* seen) {
        QTimer::singleShot(0, dialog, [=] {
            if (QTest::qWaitForWindowActive(dialog)) {
                QTest::keyClick(focus, Qt::Key_F1);
                seen->shown = help->isVisible();
                seen->owner = help->windowHandle() ? help->windowHandle()->transientParent() : nullptr;
                seen->active = QTest::qWaitForWindowActive(help, 1000);
            }
            dialog->done(QDialog::Rejected);
        });
    };
    Seen seen;
    pressF1(d.get(), d->findChild<QLineEdit*>("txt1"), &seen);
    d->exec();
    QVERIFY(seen.shown);
    QCOMPARE(seen.owner, d->windowHandle());
    QVERIFY(seen.active);
    QCOMPARE(help->currentKey(), QString("For"));

    // The same over the programming window.
    d.reset();
    s.ws.BoardName = "Dovrin-1";
    gui::ProgrammingWindow board(s.ws, *FindBoard("Dovrin-1"), w);
    seen = Seen{};
    pressF1(&board, board.findChild<QPushButton*>("Command9"), &seen);
    board.exec();
    QVERIFY(seen.shown);
    QCOMPARE(seen.owner, board.windowHandle());

    // Without a modal dialog it is a window of its own again.
    w->mnuQuickHelp_Click();
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowHandle()->transientParent(), nullptr);
    help->close();
}

void WindowHabitsTest::saveAsNamesAProjectFile() {
    struct Case {
        const char* typed;
        const char* saved;
    };
    for (const Case c : {Case{"/prog", "/prog.bsc"}, Case{"/prog.bsc", "/prog.bsc"}, Case{"/prog.txt", "/prog.txt"},
                         Case{"/my.dir/prog", "/my.dir/prog.bsc"}}) {
        StartedWindow s;
        QDir(s.dir.path()).mkdir("my.dir");
        auto dialogs = std::make_unique<NamedSave>();
        dialogs->name = s.dir.path().toStdString() + c.typed;
        s.window->setFileDialogs(std::move(dialogs));
        s.window->findChild<QAction*>("mnuSaveAs")->trigger();
        const QString saved = s.dir.path() + c.saved;
        QCOMPARE(QString::fromStdString(s.ws.ProgramFileName), saved);
        QVERIFY(QFile::exists(saved));
        QVERIFY(s.window->windowTitle().endsWith(saved));
    }
    // The name with its extension is the one asked about when it exists.
    StartedWindow s;
    QFile old(s.dir.path() + "/prog.bsc");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("PIC 16F84\r\n");
    old.close();
    auto dialogs = std::make_unique<NamedSave>();
    dialogs->name = s.dir.path().toStdString() + "/prog";
    s.window->setFileDialogs(std::move(dialogs));
    SeenBox seen;
    AnswerNextBox(QMessageBox::No, &seen);
    s.window->findChild<QAction*>("mnuSaveAs")->trigger();
    QCOMPARE(seen.title, QString("File exist on disk"));
    QVERIFY(seen.text.startsWith("File " + s.dir.path() + "/prog.bsc already exists."));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("PIC 16F84\r\n"));
}

void WindowHabitsTest::disabledCaptionsAndTheDeviceListAreReadable() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The 16F877 has no comparator: its button is disabled, its caption must
    // still read against the button's face.
    int disabled = 0;
    for (QPushButton* b : w->commandPanel()->findChildren<QPushButton*>()) {
        if (b->isEnabled() || !b->isVisible() || b->text().isEmpty()) continue;
        ++disabled;
        const double contrast = TextContrast(b->grab().toImage());
        QVERIFY2(contrast >= 3.0, qPrintable(b->text() + QString(" contrast %1").arg(contrast)));
    }
    QVERIFY(disabled > 0);

    gui::PicTypeDialog pic(s.ws, w);
    pic.show();
    auto* combo = pic.findChild<QComboBox*>("cmbPic");
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    // A row that is not the current one, as the list draws it.
    const int row = combo->currentIndex() == 0 ? 1 : 0;
    const QRect r = view->visualRect(view->model()->index(row, 0));
    const QImage shown = view->viewport()->grab(r).toImage();
    const double contrast = TextContrast(shown);
    QVERIFY2(contrast >= 4.5, qPrintable(QString("device list contrast %1").arg(contrast)));
    combo->hidePopup();
}

void WindowHabitsTest::fixedBorderDialogsKeepTheirSize() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    const auto fixed = [](QWidget* d) {
        d->show();
        QVERIFY2(QTest::qWaitForWindowExposed(d), qPrintable(d->objectName()));
        QVERIFY2(d->minimumSize() == d->maximumSize(), qPrintable(d->objectName() + " can be resized"));
        QVERIFY2(d->size() == d->minimumSize(), qPrintable(d->objectName()));
        d->hide();
    };
    // Every statement dialog.
    int statements = 0;
    for (const StatementRegistry::Row& row : StandardStatements().rows()) {
        if (!gui::StandardDialogs().has(row.kind)) continue;
        auto form = row.statement->newForm(s.ws);
        std::unique_ptr<gui::StatementDialog> d(
            gui::StandardDialogs().create(row.kind, s.ws, *row.statement, *form, w));
        fixed(d.get());
        ++statements;
    }
    QVERIFY(statements > 10);
    gui::VariablesDialog vars(s.ws, VariablesFormFromLists(s.ws), w);
    fixed(&vars);
    gui::PicTypeDialog pic(s.ws, w);
    fixed(&pic);
    gui::FreqDialog freq(s.ws, FreqFormLoad(s.ws), w);
    fixed(&freq);
    gui::ColoursDialog colours(s.ws, [] {}, w);
    fixed(&colours);
    gui::AboutBox about(w);
    fixed(&about);
    QDir::setCurrent(s.dir.path());
    w->CmdEditor_Click();
    w->editorWindow()->cmdFind_Click();
    fixed(w->editorWindow()->findChild<gui::FindWindow*>("frmFind"));
    w->cmdCancelEdit_Click();
}

int main(int argc, char** argv) {
    // The Exit test's child too: its settings and history stay out of the home.
    static const OwnFolders ownFolders;
    if (argc > 1 && QByteArray(argv[1]) == kExitChild) return RunExitChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    WindowHabitsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "window_habits_test.moc"
#include "app/make_workspace.h"
