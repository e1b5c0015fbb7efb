// Nothing a key or a close box does loses work: Esc and a question's close
// button back out of the save questions, a close in text-editor mode asks
// about the editor's text, and the PIC Type close box is Cancel.
#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "gui_support.h"
#include <QFileDialog>
#include <QLineEdit>

#include "core/display.h"
#include "gui_test_main.h"
#include "ide/gui/command_panel.h"
#include "ide/gui/qt_file_dialogs.h"
#include "ide/gui/text_editor_window.h"
#include "ide/project_file.h"
#include "ide/recent_files.h"
#include "support/test_statements.h"
#include "tools/scope/gui/scope_window.h"
#include "tools/scope/scope_model.h"

using namespace trell;
using namespace trell::testing;

namespace {

QAction* Action(QWidget* w, const char* name) { return w->findChild<QAction*>(name); }

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// File dialogs that count how often they are shown; Open and Save return the
// names given (nothing: cancelled).
struct CountingDialogs : FileDialogs {
    std::optional<std::string> open, save;
    int opens = 0, saves = 0;
    std::optional<std::string> chooseFileToOpen(const std::string&) override {
        ++opens;
        return open;
    }
    std::optional<std::string> chooseFileToSave(const std::string&) override {
        ++saves;
        return save;
    }
};

const QByteArray kProgramFile = "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\nBYTE A\r\n     A = 1\r\n";

// A started window that shows its program and counts the file dialogs.
struct Session : StartedWindow {
    CountingDialogs* dialogs = nullptr;
    gui::MainWindow* w = nullptr;
    Session() {
        QDir::setCurrent(dir.path());
        auto d = std::make_unique<CountingDialogs>();
        dialogs = d.get();
        window->setFileDialogs(std::move(d));
        w = window.get();
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w);
    }
    QString path(const char* name) const { return dir.path() + "/" + name; }
    // Opens `name` (written with the program file's text) through File > Open.
    void openTitled(const char* name) {
        WriteFile(path(name), kProgramFile);
        dialogs->open = path(name).toStdString();
        Action(w, "mnuLoad")->trigger();
        dialogs->open.reset();
        dialogs->opens = 0;
    }
    std::vector<std::string> texts() const { return Texts(ws); }
};

}  // namespace

class KeepWorkTest : public QObject {
    Q_OBJECT
private slots:
    void saveQuestionsBackOutOnEscCancelAndCloseBox();
    void otherQuestionsAnswerEscWithNo();
    void closingInTextEditorModeAsksAboutTheText();
    void picTypeCloseBoxIsCancel();
    void untitledSaveAsksBeforeReplacingAnotherProgramsNoname();
    void openAndNewNeitherOverwriteNorBlockAnUnchangedProgram();
    void saveDialogKeepsANameWithQuotesWhole();
};

void KeepWorkTest::saveQuestionsBackOutOnEscCancelAndCloseBox() {
    struct Command {
        const char* name;
        bool titled;  // a titled, changed program; else an untitled one with lines
        std::function<void(Session&)> run;
    };
    const Command commands[] = {
        {"Exit (F12)", true,
         [](Session& s) { QTest::keyClick(s.w->findChild<QListView*>("lstBasic"), Qt::Key_F12); }},
        {"the main window's close box", true, [](Session& s) { PressCloseBox(s.w); }},
        {"File > Close", true, [](Session& s) { Action(s.w, "mnuClose")->trigger(); }},
        {"New", false, [](Session& s) { Action(s.w, "mnuNewFile")->trigger(); }},
        {"Open", false, [](Session& s) { Action(s.w, "mnuLoad")->trigger(); }},
        {"a recent file", false, [](Session& s) { Action(s.w, "mnuRecentFiles1")->trigger(); }},
    };
    struct Way {
        const char* name;
        BoxPress press;
    };
    const Way ways[] = {{"Esc", BoxPress::esc()}, {"Cancel", QMessageBox::Cancel}, {"close box", BoxPress::closeBox()}};
    RowsStatement plain{"Test"};
    for (const Command& c : commands) {
        for (const Way& way : ways) {
            const QString name = QString("%1, %2").arg(c.name, way.name);
            Session s;
            if (c.titled) {
                s.openTitled("prog.bsc");
            } else {
                // A recent file to open, and an untitled program with lines.
                WriteFile(s.path("other.bsc"), kProgramFile);
                AddRecentFile(s.ws, s.path("other.bsc").toStdString());
                s.w->refreshRecentFiles();
                ReplayProjectText(s.ws, {"BYTE B", "B = 2"});
                s.ws.BatchMode = false;
            }
            Enter(s.ws, plain, "nop");
            s.w->refreshProgramPane();
            const std::vector<std::string> before = s.texts();
            const std::string fileName = s.ws.ProgramFileName;
            QFile::remove(s.settingsFile());
            s.w->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(s.w), qPrintable(name));

            SeenBox seen;
            AnswerNextBox(way.press, &seen);
            c.run(s);
            QVERIFY2(seen.shown, qPrintable(name));
            QCOMPARE(seen.text, QString("Do you wish to save the existing program first ?"));
            QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(seen.defaultButton, QMessageBox::Yes);
            // Backed out of the whole command: nothing changed, nothing written.
            QVERIFY2(s.texts() == before, qPrintable(name));
            QVERIFY2(s.ws.ProgramFileName == fileName, qPrintable(name));
            QVERIFY2(!s.ws.ProgramSaved, qPrintable(name));
            QCOMPARE(s.endRequests, 0);
            QVERIFY2(s.w->isVisible(), qPrintable(name));
            QCOMPARE(s.dialogs->opens + s.dialogs->saves, 0);
            QVERIFY2(!QFile::exists(s.settingsFile()), qPrintable(name));
            QVERIFY2(!QFile::exists(s.path("Noname.bsc")), qPrintable(name));
            if (c.titled) QCOMPARE(FileBytes(s.path("prog.bsc")), kProgramFile);
            else QCOMPARE(FileBytes(s.path("other.bsc")), kProgramFile);
            QVERIFY2(s.w->windowTitle().endsWith(QString::fromStdString(fileName)), qPrintable(name));
        }
    }

    // Yes and No keep their meaning: Yes on Close saves, No on New drops.
    Session s;
    s.openTitled("prog.bsc");
    Enter(s.ws, plain, "nop");
    AnswerNextBox(QMessageBox::Yes);
    Action(s.w, "mnuClose")->trigger();
    QVERIFY(FileBytes(s.path("prog.bsc")).contains("TEST nop"));
    QCOMPARE(s.ws.LineCount, 0);
    Enter(s.ws, plain, "nop");
    AnswerNextBox(QMessageBox::No);
    Action(s.w, "mnuNewFile")->trigger();
    QCOMPARE(s.ws.LineCount, 0);
    QCOMPARE(s.dialogs->saves, 0);
}

void KeepWorkTest::otherQuestionsAnswerEscWithNo() {
    RowsStatement plain{"Test"};
    struct Case {
        const char* name;
        std::vector<BoxPress> answers;
        std::function<void(Session&)> run;
        std::function<void(Session&)> unchanged;
    };
    const Case cases[] = {
        {"Delete All", {BoxPress::esc()}, [](Session& s) { Action(s.w, "mnuDelAll")->trigger(); },
         [](Session& s) { QCOMPARE(s.ws.LineCount, 2); }},
        {"Overwrite", {BoxPress::esc()},
         [](Session& s) {
             WriteFile(s.path("old.bsc"), "PIC 16F84\r\n");
             s.dialogs->save = s.path("old.bsc").toStdString();
             Action(s.w, "mnuSaveAs")->trigger();
         },
         [](Session& s) {
             QCOMPARE(FileBytes(s.path("old.bsc")), QByteArray("PIC 16F84\r\n"));
             QVERIFY(s.ws.ProgramFileName.ends_with("prog.bsc"));
         }},
        // Yes to saving, the save fails, then the question Esc answers.
        {"Exit without saving", {QMessageBox::Yes, BoxPress::esc()},
         [](Session& s) {
             s.w->saveProgram = [](Workspace&) { return false; };
             QTest::keyClick(s.w->findChild<QListView*>("lstBasic"), Qt::Key_F12);
         },
         [](Session& s) {
             QCOMPARE(s.endRequests, 0);
             QVERIFY(s.w->isVisible());
         }},
    };
    for (const Case& c : cases) {
        Session s;
        s.openTitled("prog.bsc");
        Enter(s.ws, plain, "nop");
        const std::vector<std::string> before = s.texts();
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        std::vector<SeenBox> seen;
        AnswerBoxes(c.answers, [&](const SeenBox& b) { seen.push_back(b); });
        c.run(s);
        QCOMPARE(seen.size(), c.answers.size());
        // Esc is No there, and the question's default is No as well.
        QVERIFY2(!(seen.back().buttons & QMessageBox::Cancel), c.name);
        QCOMPARE(seen.back().defaultButton, QMessageBox::No);
        QVERIFY2(s.texts() == before, c.name);
        QCOMPARE(FileBytes(s.path("prog.bsc")), kProgramFile);
        c.unchanged(s);
    }

    // The Scope's Overwrite.
    QTemporaryDir dir;
    const QString existing = dir.path() + "/samples.txt";
    WriteFile(existing, "kept\r\n");
    scope::ScopeModel model;
    model.settingsPath = (dir.path() + "/save_params.txt").toStdString();
    gui::ScopeServices services;
    services.chooseSaveFile = [&](const QString&) { return std::optional<QString>(existing); };
    gui::ScopeWindow scopeWindow(model, services);
    scopeWindow.setAttribute(Qt::WA_DeleteOnClose, false);
    scopeWindow.show();
    SeenBox seen;
    AnswerNextBox(BoxPress::esc(), &seen);
    scopeWindow.Saveas_Click();
    QVERIFY(seen.shown);
    QVERIFY(seen.text.endsWith("Overwrite ?"));
    QCOMPARE(FileBytes(existing), QByteArray("kept\r\n"));
}

void KeepWorkTest::closingInTextEditorModeAsksAboutTheText() {
    enum class Close { MainWindow, Editor };
    struct Case {
        const char* name;
        Close close;
        std::vector<BoxPress> answers;  // to the editor question, then to the save question
        bool editorStays, ends, saved;
    };
    const Case cases[] = {
        {"main window, Cancel", Close::MainWindow, {QMessageBox::Cancel}, true, false, false},
        {"main window, Esc", Close::MainWindow, {BoxPress::esc()}, true, false, false},
        {"main window, the question's close box", Close::MainWindow, {BoxPress::closeBox()}, true, false, false},
        {"main window, accept and save", Close::MainWindow, {QMessageBox::Yes, QMessageBox::Yes}, false, true, true},
        {"main window, discard", Close::MainWindow, {QMessageBox::No}, false, true, false},
        {"editor, Esc", Close::Editor, {BoxPress::esc()}, true, false, false},
        {"editor, accept", Close::Editor, {QMessageBox::Yes}, false, false, false},
        {"editor, discard", Close::Editor, {QMessageBox::No}, false, false, false},
    };
    for (const Case& c : cases) {
        Session s;
        s.openTitled("prog.bsc");
        s.w->findChild<QPushButton*>("cmdEditor")->click();
        gui::EditorWindow* editor = s.w->editorWindow();
        QVERIFY(editor);
        QPlainTextEdit* box = editor->textBox();
        QTest::keyClicks(box, "Sleep");
        QVERIFY2(box->toPlainText().endsWith("Sleep"), qPrintable(box->toPlainText()));

        std::vector<SeenBox> seen;
        AnswerBoxes(c.answers, [&](const SeenBox& b) { seen.push_back(b); });
        PressCloseBox(c.close == Close::MainWindow ? static_cast<QWidget*>(s.w) : editor);
        QVERIFY2(!seen.empty(), c.name);
        QCOMPARE(seen[0].title, QString("Text editor"));
        QCOMPARE(seen[0].text, QString("Accept the changes made in the editor ?"));
        QCOMPARE(seen[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(seen.size(), c.answers.size());
        if (c.answers.size() > 1) QCOMPARE(seen[1].text, QString("Do you wish to save the existing program first ?"));
        QVERIFY2((s.w->editorWindow() != nullptr) == c.editorStays, c.name);
        QCOMPARE(s.ws.textEditorMode(), c.editorStays);
        if (c.editorStays) {
            // Still in the editor: its text, and the keys once the question has gone.
            QVERIFY2(box->toPlainText().endsWith("Sleep"), c.name);
            QVERIFY2(QTest::qWaitForWindowActive(editor), c.name);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        }
        QCOMPARE(s.endRequests, c.ends ? 1 : 0);
        const QByteArray file = FileBytes(s.path("prog.bsc"));
        if (c.saved) QVERIFY2(QString(file).contains("Sleep", Qt::CaseInsensitive), file.constData());
        else QCOMPARE(file, kProgramFile);
        const bool accepted = QByteArray(c.name).contains("accept");
        QVERIFY2(QString::fromStdString(Texts(s.ws).back()).contains("Sleep", Qt::CaseInsensitive) == accepted, c.name);
    }

    // An unchanged text asks nothing: the close box exits as it would without the editor.
    Session s;
    s.openTitled("prog.bsc");
    s.w->findChild<QPushButton*>("cmdEditor")->click();
    SeenBox seen;
    AnswerNextBox(QMessageBox::Cancel, &seen);
    PressCloseBox(s.w);
    QCOMPARE(s.endRequests, 1);
    QVERIFY(!seen.shown);
    StopAnsweringBoxes();  // the box never came: its answer must not go to a later one
}

void KeepWorkTest::picTypeCloseBoxIsCancel() {
    Session s;
    s.openTitled("prog.bsc");
    QCOMPARE(QString::fromStdString(s.ws.PicType), QString("16F877"));
    QCOMPARE(s.ws.ClockMHz, 20.0f);
    bool buttonsFollowed = false;
    CloseNextDialog(nullptr, [&](QWidget* d) {
        auto* list = d->findChild<QComboBox*>("cmbPic");
        const int at = list->findText("16F84");
        list->setCurrentIndex(at);
        emit list->activated(at);
        // While 16F84 is chosen the panel follows it: it has no A/D converter.
        buttonsFollowed = !s.w->commandPanel()->findChild<QPushButton*>("cmdAD")->isEnabled();
        PressCloseBox(d);
    });
    Action(s.w, "mnuPic")->trigger();
    QVERIFY(buttonsFollowed);
    QCOMPARE(QString::fromStdString(s.ws.PicType), QString("16F877"));
    QCOMPARE(s.ws.ClockMHz, 20.0f);
    const QStringList status = [&] {
        QStringList r;
        auto* v = s.w->findChild<QListView*>("lstStatus");
        for (int i = 0; i < v->model()->rowCount(); ++i) r << v->model()->index(i, 0).data().toString();
        return r;
    }();
    QCOMPARE(status.value(0), QString("PIC 16F877       20 MHz (Crystal oscillator)"));
    QVERIFY(s.w->commandPanel()->findChild<QPushButton*>("cmdAD")->isEnabled());
    Action(s.w, "mnuSave")->trigger();
    const QByteArray file = FileBytes(s.path("prog.bsc"));
    QVERIFY2(file.startsWith("PIC 16F877\r\nFREQ 20\r\n"), file.constData());
}

// Exit, Close, Save and Compile && Check on an untitled program write
// Noname.bsc in the current folder: one left there by another program is
// replaced only after the overwrite question, and No keeps the window and
// the program as they are.
void KeepWorkTest::untitledSaveAsksBeforeReplacingAnotherProgramsNoname() {
    const QByteArray other = "PIC 16F84\r\nFREQ 4\r\nOSCILLATOR CRYSTAL\r\n     'an earlier program\r\n";
    struct Command {
        const char* name;
        std::vector<BoxPress> before;  // answers before the overwrite question
        std::function<void(Session&)> run;
    };
    const Command commands[] = {
        {"Exit (F12), Yes", {QMessageBox::Yes},
         [](Session& s) { QTest::keyClick(s.w->findChild<QListView*>("lstBasic"), Qt::Key_F12); }},
        {"File > Close, Yes", {QMessageBox::Yes}, [](Session& s) { Action(s.w, "mnuClose")->trigger(); }},
        {"File > Save", {}, [](Session& s) { Action(s.w, "mnuSave")->trigger(); }},
        {"Compile && Check", {}, [](Session& s) { Action(s.w, "mnuCompile")->trigger(); }},
    };
    for (const Command& c : commands) {
        for (const bool yes : {false, true}) {
            const QString name = QString("%1, Overwrite %2").arg(c.name, yes ? "Yes" : "No");
            Session s;
            ReplayProjectText(s.ws, {"BYTE B", "     B = 2"});
            s.ws.BatchMode = false;
            RefreshAssemblerList(s.ws);  // a change: the program needs a save
            s.w->refreshProgramPane();
            s.w->refreshListingPane();
            QVERIFY2(!s.ws.ProgramSaved, qPrintable(name));
            WriteFile(s.path("Noname.bsc"), other);
            const std::vector<std::string> before = s.texts();
            s.w->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(s.w), qPrintable(name));

            std::vector<BoxPress> answers = c.before;
            answers.push_back(yes ? QMessageBox::Yes : QMessageBox::No);
            // Kept alive for a helper still waiting for a box that never came.
            const auto seen = std::make_shared<std::vector<SeenBox>>();
            AnswerBoxes(answers, [seen](const SeenBox& b) { seen->push_back(b); });
            c.run(s);
            QCOMPARE(seen->size(), answers.size());
            QCOMPARE(seen->back().title, QString("File exist on disk"));
            QCOMPARE(seen->back().text, "File " + s.path("Noname.bsc") + " already exists. \nOverwrite ?");
            QCOMPARE(seen->back().defaultButton, QMessageBox::No);
            const QByteArray file = FileBytes(s.path("Noname.bsc"));
            if (yes) {
                QVERIFY2(file.contains("B = 2"), qPrintable(name));
                continue;
            }
            QCOMPARE(file, other);
            QVERIFY2(s.texts() == before, qPrintable(name));
            QCOMPARE(s.endRequests, 0);
            QVERIFY2(s.w->isVisible(), qPrintable(name));
            QVERIFY2(!s.ws.ProgramSaved, qPrintable(name));
            if (QByteArray(c.name).startsWith("Compile")) {
                auto* status = s.w->findChild<QListView*>("lstStatus");
                QStringList rows;
                for (int i = 0; i < status->model()->rowCount(); ++i)
                    rows << status->model()->index(i, 0).data().toString();
                QVERIFY2(rows.contains(">>>> Compiling was successful ! The program was not saved."),
                         qPrintable(rows.join(" | ")));
            }
        }
    }
}

// Open and New save first only a program that needs it: an emptied one
// (Delete All) is not written over its file; one opened from a file that may
// not be written, and unchanged, does not block them.
void KeepWorkTest::openAndNewNeitherOverwriteNorBlockAnUnchangedProgram() {
    struct Command {
        const char* name;
        std::function<void(Session&)> run;
    };
    const Command commands[] = {
        {"Open (F3), Cancel", [](Session& s) { Action(s.w, "mnuLoad")->trigger(); }},
        {"New (Ctrl+N)", [](Session& s) { Action(s.w, "mnuNewFile")->trigger(); }},
    };
    for (const Command& c : commands) {
        for (const bool readOnly : {false, true}) {
            const QString name = QString("%1, %2").arg(c.name, readOnly ? "read-only file, unchanged" : "Delete All");
            Session s;
            s.openTitled("prog.bsc");
            if (readOnly) {
                QFile::setPermissions(s.path("prog.bsc"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            } else {
                const auto asked = std::make_shared<SeenBox>();
                AnswerBoxes({QMessageBox::Yes}, [asked](const SeenBox& b) { *asked = b; });
                Action(s.w, "mnuDelAll")->trigger();
                QVERIFY2(asked->shown, qPrintable(name));
                QCOMPARE(asked->text, QString("Are you sure you want to delete all code ?"));
                QCOMPARE(s.ws.LineCount, 0);
            }
            s.w->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(s.w), qPrintable(name));
            const DialogsOpened boxes;  // none is expected; any that comes is closed
            c.run(s);
            QVERIFY2(boxes.names.isEmpty(), qPrintable(name + ": " + boxes.names.join(", ")));
            QCOMPARE(FileBytes(s.path("prog.bsc")), kProgramFile);
            if (QByteArray(c.name).startsWith("Open")) QCOMPARE(s.dialogs->opens, 1);
            else QCOMPARE(QString::fromStdString(s.ws.ProgramFileName), QString("Noname.bsc"));
        }
    }
}

// A name typed in the Save dialog is the file's name in the folder shown,
// double quotes and all: the dialog does not read it as a list of names.
void KeepWorkTest::saveDialogKeepsANameWithQuotesWhole() {
    Session s;
    QDir(s.dir.path()).mkdir("shown");
    const QString shown = s.path("shown");
    s.window->setFileDialogs(std::make_unique<gui::QtFileDialogs>(s.w));
    ReplayProjectText(s.ws, {"BYTE B", "     B = 2"});
    s.ws.BatchMode = false;
    s.ws.ProgramFileName = (shown + "/start.bsc").toStdString();
    const QString typed = R"(my "x" file.bsc)";
    bool typedIn = false;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        if (!edit || !d->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        edit->clear();
        QTest::keyClicks(edit, typed);
        typedIn = edit->text() == typed;
        QTest::keyClick(edit, Qt::Key_Return);
        if (d->isVisible()) d->reject();  // refused: no save
    });
    timer->start(10);
    Action(s.w, "mnuSaveAs")->trigger();
    QVERIFY(typedIn);
    const QString saved = shown + "/" + typed;
    QCOMPARE(QString::fromStdString(s.ws.ProgramFileName), saved);
    QVERIFY(FileBytes(saved).contains("B = 2"));
    QCOMPARE(QDir(shown).entryList(QDir::Files), QStringList{typed});
    QVERIFY(!QFile::exists(s.path("x.bsc")));
    QVERIFY(!QFile::exists(s.path("x")));
}

TRELL_GUI_TEST_MAIN(KeepWorkTest)
#include "keep_work_test.moc"
