// The editor window over the main window: opening, typing and the undo ring,
// comment blocks, statements typed in, find and replace, the hand-back and
// cancelling.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/make_workspace.h"
#include "core/gui/statement_dialog.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/text_editor_window.h"
#include "core/new_program.h"
#include "ide/project_file.h"
#include "ide/text_editor.h"

using namespace trell;
using namespace trell::testing;

namespace {

class TextEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        s = std::make_unique<StartedWindow>();
        QDir::setCurrent(s->dir.path());
        NewProgram(s->ws);
        ReplayProjectText(s->ws, {"PIC 16F877", "FREQ 4", "OSCILLATOR CRYSTAL", "BYTE A", "top:", "A = 1", "GOTO top"});
        s->ws.BatchMode = false;
        s->window->refreshProgramPane();
    }
    void cleanup() { s.reset(); }

    void handBackWithoutEditsKeepsTheProgram() {
        const std::string before = ProjectFileText(s->ws);
        s->window->findChild<QPushButton*>("cmdEditor")->click();
        gui::EditorWindow* e = s->window->editorWindow();
        QVERIFY(e);
        QVERIFY(s->ws.textEditorMode());
        QVERIFY(!s->window->findChild<QMenu*>("mnuFile")->menuAction()->isEnabled());
        QCOMPARE(e->text(), EditorText(s->ws));
        s->window->findChild<QPushButton*>("cmdBack")->click();
        QVERIFY(!s->window->editorWindow());
        QVERIFY(!s->ws.textEditorMode());
        QVERIFY(s->window->findChild<QMenu*>("mnuFile")->menuAction()->isEnabled());
        QCOMPARE(ProjectFileText(s->ws), before);
        QVERIFY(QFile::exists(s->dir.path() + "/TEMP_BSC.bsc"));
    }

    void editsUndoAndCancel() {
        const std::string before = ProjectFileText(s->ws);
        s->window->CmdEditor_Click();
        gui::EditorWindow* e = s->window->editorWindow();
        const std::string opened = e->text();
        for (int i = 0; i < 12; ++i) QTest::keyClick(e->textBox(), Qt::Key_X);
        QCOMPARE(e->undoRing().position(), 10);
        for (int i = 0; i < 12; ++i) e->cmdUndo_click();
        // Only the last ten states are kept: three of the twelve x remain.
        QCOMPARE(e->text(), opened + "xxx");
        e->cmdRedo_click();
        QCOMPARE(e->text(), opened + "xxxx");
        // A statement typed in at the caret.
        s->ui.insertEditorText("  A = 2\r\n");
        QVERIFY(e->text().find("  A = 2\r\n") != std::string::npos);
        s->window->findChild<QPushButton*>("cmdCancelEdit")->click();
        QVERIFY(!s->ws.textEditorMode());
        QCOMPARE(ProjectFileText(s->ws), before);
    }

    void commentFindAndReplace() {
        s->window->CmdEditor_Click();
        gui::EditorWindow* e = s->window->editorWindow();
        EditorBuffer b{"  A = 1\r\n  GOTO top\r\n", 12, 0};
        e->setBuffer(b);
        e->cmdComment_Click();
        QCOMPARE(e->text(), std::string("  A = 1\r\n'  GOTO top\r\n"));
        e->cmdUncomment_Click();
        QCOMPARE(e->text(), std::string("  A = 1\r\n  GOTO top\r\n"));

        e->cmdFind_Click();
        auto* find = e->findChild<gui::FindWindow*>("frmFind");
        QVERIFY(find);
        find->findChild<QLineEdit*>("txtFind")->setText("a = 1");
        find->findChild<QCheckBox*>("chkReplace")->click();
        find->findChild<QLineEdit*>("txtReplace")->setText("B = 7");
        find->findChild<QPushButton*>("cmdFind")->click();
        QCOMPARE(find->findChild<QPushButton*>("cmdFind")->text(), QString("Find Next"));
        auto* replace = find->findChild<QPushButton*>("cmdReplace");
        QVERIFY(replace->isEnabled());
        replace->click();
        QCOMPARE(e->text(), std::string("  B = 7\r\n  GOTO top\r\n"));
        QVERIFY(!replace->isEnabled());
        // Match Case: "goto" is not "GOTO".
        find->findChild<QCheckBox*>("chkMatchCase")->setChecked(true);
        find->findChild<QLineEdit*>("txtFind")->setText("goto");
        SeenBox seen;
        AnswerBoxes({QMessageBox::Ok}, [&](const SeenBox& b) { seen = b; });
        find->findChild<QPushButton*>("cmdFind")->click();
        QCOMPARE(seen.text, QString("The specified region has been searched."));
        s->window->cmdCancelEdit_Click();
    }

    // Opened, after a statement dialog closes and after the find window
    // closes or finds a hit, the editor's window is the active one with the
    // focus in its text box and the caret where it was: what is typed next is
    // text at the caret, never a quick command. While the main window is
    // active in text-editor mode its keys make no quick command either.
    void theEditorTakesTheKeys() {
        gui::MainWindow* w = s->window.get();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const auto finder = [](gui::EditorWindow* e) { return e->findChild<gui::FindWindow*>("frmFind"); };
        const auto search = [&](gui::EditorWindow* e, const char* text) {
            e->cmdFind_Click();
            finder(e)->findChild<QLineEdit*>("txtFind")->setText(text);
        };
        const auto forDialog = [&](const std::function<void(QWidget*)>& close) {
            CloseNextDialog(nullptr, close);
            w->findChild<QPushButton*>("cmdFor")->click();
        };
        struct Case {
            const char* name;
            std::function<void(gui::EditorWindow*)> act;
        };
        const Case cases[] = {
            {"Editor", nullptr},
            {"Esc in the FOR dialog",
             [&](gui::EditorWindow*) { forDialog([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }); }},
            {"OK in the FOR dialog",
             [&](gui::EditorWindow*) {
                 forDialog([](QWidget* d) {
                     d->findChild<QLineEdit*>("txt1")->setText("A = 1 TO 3");
                     static_cast<gui::StatementDialog*>(d)->okButton()->click();
                 });
             }},
            {"Esc in Find",
             [&](gui::EditorWindow* e) {
                 search(e, "zz");
                 QTest::keyClick(finder(e)->findChild<QLineEdit*>("txtFind"), Qt::Key_Escape);
             }},
            {"Cancel in Find",
             [&](gui::EditorWindow* e) {
                 search(e, "zz");
                 finder(e)->findChild<QPushButton*>("Command2")->click();
             }},
            {"Find's close box",
             [&](gui::EditorWindow* e) {
                 search(e, "zz");
                 finder(e)->close();
             }},
            {"a hit",
             [&](gui::EditorWindow* e) {
                 search(e, "goto");
                 finder(e)->findChild<QPushButton*>("cmdFind")->click();
             }},
            {"Replace",
             [&](gui::EditorWindow* e) {
                 search(e, "goto");
                 finder(e)->findChild<QCheckBox*>("chkReplace")->click();
                 finder(e)->findChild<QLineEdit*>("txtReplace")->setText("GOSUB");
                 finder(e)->findChild<QPushButton*>("cmdFind")->click();
                 finder(e)->findChild<QPushButton*>("cmdReplace")->click();
             }},
        };
        auto* command = w->findChild<QLabel*>("lblCommand");
        for (const Case& c : cases) {
            Activations seen;
            w->findChild<QPushButton*>("cmdEditor")->click();
            gui::EditorWindow* e = w->editorWindow();
            QVERIFY(QTest::qWaitForWindowExposed(e));
            QPlainTextEdit* box = e->textBox();
            if (c.act) {
                // The caret at the start of "A = 1", away from where the editor puts it.
                QTextCursor at = box->textCursor();
                at.setPosition(box->toPlainText().indexOf("A = 1"));
                box->setTextCursor(at);
                seen.asked.clear();
                c.act(e);
            }
            QVERIFY2(!seen.asked.empty(), c.name);
            QVERIFY2(seen.asked.back() == std::make_pair(static_cast<QWidget*>(e), static_cast<QWidget*>(box)),
                     c.name);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(e));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            const QTextCursor caret = box->textCursor();
            const QString before = box->toPlainText();
            const QString expected = before.left(caret.selectionStart()) + "for x" + before.mid(caret.selectionEnd());
            DialogsOpened opened;
            TypeWhereTheKeysGo("for x");
            QVERIFY2(opened.names.isEmpty(), qPrintable(QString("%1: %2").arg(c.name, opened.names.join(", "))));
            QVERIFY2(box->toPlainText() == expected, c.name);
            QVERIFY2(command->text().isEmpty(), c.name);
            w->cmdCancelEdit_Click();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }

        // The main window active in text-editor mode (a click on its panel).
        const std::string program = ProjectFileText(s->ws);
        w->CmdEditor_Click();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        {
            DialogsOpened opened;
            TypeWhereTheKeysGo("for x");
            QCOMPARE(opened.names, QStringList());
        }
        QCOMPARE(command->text(), QString());
        w->cmdCancelEdit_Click();
        QCOMPARE(ProjectFileText(s->ws), program);
    }

    // A line nobody touched comes back from the window byte for byte as the
    // compile's round trip, which never passes through it, leaves it: an
    // 8-bit code page, a mixed file, invalid UTF-8, control bytes, and
    // characters the text box would take as a line break or a blank.
    void untouchedLinesKeepEveryByte() {
        std::string control = "' ";
        for (int c = 0; c < 32; ++c)
            if (c != '\t' && c != '\n' && c != '\r') control += static_cast<char>(c);
        control += '\x7F';
        const struct {
            const char* name;
            std::vector<std::string> comments;
        } cases[] = {
            {"Latin-1", {"' caf\xE9 na\xEFve \xA9 1999"}},
            {"mixed", {"' caf\xC3\xA9 na\xC3\xAFve \xC2\xA9 1999", "' caf\xE9 na\xEFve \xA9 1999"}},
            {"invalid UTF-8", {"' \xC3(, \xF8\x88\x80\x80\x80, \xED\xA0\x80, \xC0\xAF, \xEF\xBF"}},
            {"control bytes", {control}},
            {"breaks and no-break spaces",
             {"' a\xA0" "b", "' a\xC2\xA0" "b\xE2\x80\xA8" "c\xE2\x80\xA9" "d\xEF\xB7\x90" "e\xEF\xB7\x91" "f"}},
        };
        for (const auto& c : cases) {
            std::string file = "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n";
            for (const std::string& comment : c.comments) file += "     " + comment + "\r\n";
            const QString path = s->dir.path() + "/" + c.name + ".bsc";
            WriteFile(path, file);

            // What Compile && Check's round trip leaves.
            RecordingUi quiet;
            Workspace compiled = MakeWorkspace(quiet);
            NewProgram(compiled);
            compiled.OpenFromCommandLine = true;
            compiled.CommandLineFile = path.toStdString();
            NoFileDialogs none;
            QVERIFY(OpenProgramFile(compiled, none));
            QCOMPARE(EditorRoundTrip(compiled), std::string());

            openFile(path);
            QCOMPARE(s->ws.LineCount, static_cast<int>(c.comments.size()));
            s->window->findChild<QPushButton*>("cmdEditor")->click();
            s->window->findChild<QPushButton*>("cmdBack")->click();
            QVERIFY2(!s->ws.textEditorMode(), c.name);
            QVERIFY2(ProjectFileText(s->ws) == file, c.name);
            QVERIFY2(ProjectFileText(compiled) == file, c.name);
        }
    }

    // Text typed in the window is UTF-8; the lines around it keep their bytes.
    void typedTextIsUtf8AndOtherLinesKeepTheirBytes() {
        const QString path = s->dir.path() + "/mixed.bsc";
        WriteFile(path, "PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n"
                        "     ' caf\xC3\xA9 1\r\n     ' caf\xE9 2\r\n     ' \xA9 3\r\n");
        openFile(path);
        s->window->findChild<QPushButton*>("cmdEditor")->click();
        QPlainTextEdit* box = s->window->editorWindow()->textBox();
        QCOMPARE(box->document()->findBlockByNumber(4).text(), QString::fromUtf8("        ' caf\xC3\xA9 2"));
        // A letter after the second line's text, a line before the first.
        QTextCursor at(box->document()->findBlockByNumber(4));
        at.movePosition(QTextCursor::EndOfBlock);
        box->setTextCursor(at);
        QTest::keyClicks(box, "s");
        at.setPosition(box->document()->findBlockByNumber(3).position());
        box->setTextCursor(at);
        const auto eacute = [box] { QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Eacute, QChar(0xE9), Qt::NoModifier); };
        QTest::keyClicks(box, "  ' ");
        eacute();
        QTest::keyClicks(box, "t");
        eacute();
        QTest::keyClick(box, Qt::Key_Return);
        s->window->findChild<QPushButton*>("cmdBack")->click();
        QCOMPARE(ProjectFileText(s->ws), std::string("PIC 16F877\r\nFREQ 20\r\nOSCILLATOR CRYSTAL\r\n"
                                                     "     ' \xC3\xA9t\xC3\xA9\r\n"
                                                     "     ' caf\xC3\xA9 1\r\n"
                                                     "     ' caf\xC3\xA9 2s\r\n"
                                                     "     ' \xA9 3\r\n"));
    }

private:
    // File > Open as the command line's file (no dialog).
    void openFile(const QString& path) {
        s->ws.OpenFromCommandLine = true;
        s->ws.CommandLineFile = path.toStdString();
        s->window->openProgramFile();
    }
    static void WriteFile(const QString& path, const std::string& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    std::unique_ptr<StartedWindow> s;
};

}  // namespace

TRELL_GUI_TEST_MAIN(TextEditorWindowTest)
#include "text_editor_window_test.moc"
