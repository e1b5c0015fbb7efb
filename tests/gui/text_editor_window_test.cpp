// The editor window over the main window: opening, typing and the undo ring,
// comment blocks, statements typed in, find and replace, the hand-back and
// cancelling.
#include <QAction>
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
#include "ide/gui/help_window.h"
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

    // In text-editor mode the keys belong to the editor's text: whenever the
    // main window becomes active (its title bar clicked, Alt+Tab, a window
    // over it closed and the window manager activating it), it hands them to
    // the editor's text box; a click on one of its buttons acts first, and
    // Undo and Redo leave the editor active. A key that reaches the main
    // window before it has handed them on is typed into the text: Space never
    // clicks "Cancel changes" there.
    void theMainWindowHandsTheKeysToTheEditor() {
        gui::MainWindow* w = s->window.get();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        const auto button = [w](const char* name) { return w->findChild<QPushButton*>(name); };
        // What the window manager does when a window over the main window
        // closes, or the person clicks its title bar or presses Alt+Tab (the
        // window itself: QWidget::activateWindow asks nothing while a window
        // it owns, the editor, is active).
        const auto activateMain = [w] {
            auto activated = std::make_shared<bool>(false);
            OnActivation(w, [activated] { *activated = true; });
            w->windowHandle()->requestActivate();
            QTRY_VERIFY(*activated);
        };
        // A click on a button of the main window while the editor is active:
        // its press comes with the window's activation, its release after.
        const auto clickActivating = [&](const char* name) {
            QPushButton* b = button(name);
            OnActivation(w, [b] { QTest::mousePress(b, Qt::LeftButton); });
            activateMain();
            QTRY_VERIFY(b->isDown());
            QTest::mouseRelease(b, Qt::LeftButton);
        };
        // A click on no control of the main window while the editor is
        // active: the main window keeps the keys, its focus on "Cancel changes".
        const auto clickOnNoControl = [&] {
            OnActivation(w, [w] {
                QTest::mousePress(w, Qt::LeftButton, {}, QPoint(1, w->height() - 2));
                QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(1, w->height() - 2));
            });
            activateMain();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button("cmdCancelEdit")));
        };
        const auto topLevel = [](const char* name) -> QWidget* {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == name && t->isVisible()) return t;
            return nullptr;
        };
        struct Case {
            const char* name;
            std::function<void(gui::EditorWindow*)> act;
            QString line;  // the typed line afterwards
        };
        const Case cases[] = {
            {"title bar or Alt+Tab", [&](gui::EditorWindow*) { activateMain(); }, "' my line xy"},
            {"Space after a click on the main window",
             [&](gui::EditorWindow*) {
                 clickOnNoControl();
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
             },
             "' my line  xy"},
            // The editor's own key, never Delete All's.
            {"Ctrl+A after a click on the main window",
             [&](gui::EditorWindow*) {
                 clickOnNoControl();
                 DialogsOpened opened;
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                 QVERIFY2(opened.names.isEmpty(), qPrintable(opened.names.join(", ")));
             },
             " xy"},
            {"Find closed with its Cancel button",
             [&](gui::EditorWindow* e) {
                 button("cmdFind")->click();
                 auto* find = e->findChild<gui::FindWindow*>("frmFind");
                 QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(find));
                 QTest::mouseClick(find->findChild<QPushButton*>("Command2"), Qt::LeftButton);
                 activateMain();
             },
             "' my line xy"},
            {"the help window opened with F1 closed",
             [&](gui::EditorWindow* e) {
                 QTest::keyClick(e->textBox(), Qt::Key_F1);
                 QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w->helpWindow()));
                 w->helpWindow()->close();
                 activateMain();
             },
             "' my line xy"},
            {"the Scope closed",
             [&](gui::EditorWindow*) {
                 w->findChild<QAction*>("mnuScope")->trigger();
                 QTRY_VERIFY(topLevel("frmScope"));
                 topLevel("frmScope")->close();
                 activateMain();
             },
             "' my line xy"},
            {"the Conversion Calculator closed",
             [&](gui::EditorWindow*) {
                 w->findChild<QAction*>("mnuFloatConv")->trigger();
                 QWidget* calculator = topLevel("frmFloat_Calc");
                 QVERIFY(calculator);
                 QTRY_COMPARE(QApplication::activeWindow(), calculator);
                 QTest::mouseClick(calculator->findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
                 activateMain();
             },
             "' my line xy"},
            {"Undo", [&](gui::EditorWindow*) { clickActivating("cmdUndoRichTxt"); }, "' my lin xy"},
            // Redo puts "e" back: the caret stands before it.
            {"Undo and Redo",
             [&](gui::EditorWindow*) {
                 clickActivating("cmdUndoRichTxt");
                 clickActivating("cmdRedoRichTxt");
             },
             "' my lin xye"},
        };
        auto* command = w->findChild<QLabel*>("lblCommand");
        for (const Case& c : cases) {
            const std::string program = ProjectFileText(s->ws);
            // Opened by a click, as a person opens it: the hidden Editor
            // button hands the main window's focus to "Cancel changes".
            QTest::mouseClick(button("cmdEditor"), Qt::LeftButton);
            gui::EditorWindow* e = w->editorWindow();
            QVERIFY2(e, c.name);
            QPlainTextEdit* box = e->textBox();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(e));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            TypeWhereTheKeysGo("' my line");
            c.act(e);
            QVERIFY2(s->ws.textEditorMode(), c.name);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(e));
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            DialogsOpened opened;
            TypeWhereTheKeysGo(" xy");
            QVERIFY2(opened.names.isEmpty(), qPrintable(QString("%1: %2").arg(c.name, opened.names.join(", "))));
            QVERIFY2(s->ws.textEditorMode(), c.name);
            const QString last = box->document()->lastBlock().text();
            QVERIFY2(last == c.line, qPrintable(QString("%1: %2").arg(c.name, last)));
            QVERIFY2(command->text().isEmpty(), c.name);
            // Cancel changes, clicked, still drops the text.
            QTest::mouseClick(button("cmdCancelEdit"), Qt::LeftButton);
            QVERIFY2(!s->ws.textEditorMode(), c.name);
            QVERIFY2(ProjectFileText(s->ws) == program, c.name);
            w->windowHandle()->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
    }

    // Enter in Find is Find each time the window shows, also after its
    // Cancel button was clicked (the click gave Cancel the default).
    void findKeepsFindAsItsDefaultButton() {
        gui::MainWindow* w = s->window.get();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->CmdEditor_Click();
        gui::EditorWindow* e = w->editorWindow();
        QPlainTextEdit* box = e->textBox();
        for (const char* word : {"GOTO", "top"}) {
            e->cmdFind_Click();
            auto* find = e->findChild<gui::FindWindow*>("frmFind");
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(find));
            auto* search = find->findChild<QLineEdit*>("txtFind");
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(search));
            QVERIFY2(find->findChild<QPushButton*>("cmdFind")->isDefault(), word);
            // Typed over the last search.
            QTRY_COMPARE(search->selectedText(), search->text());
            TypeWhereTheKeysGo(word);
            QCOMPARE(search->text(), QString(word));
            {
                DialogsOpened opened;  // "The specified region has been searched." should Enter miss
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QVERIFY2(opened.names.isEmpty(), word);
            }
            QVERIFY2(find->isVisible(), word);
            QCOMPARE(box->textCursor().selectedText(), QString(word));
            // Closed with its Cancel button, clicked.
            QTest::mouseClick(find->findChild<QPushButton*>("Command2"), Qt::LeftButton);
            QVERIFY2(!find->isVisible(), word);
        }
        w->cmdCancelEdit_Click();
    }

    // After Undo or Redo the caret stands where the text put back first
    // differs from the text it replaced, so the next key lands at the change.
    void undoAndRedoLeaveTheCaretAtTheChange() {
        gui::MainWindow* w = s->window.get();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        struct Case {
            const char* name;
            std::function<void(gui::EditorWindow*)> steps;
            QString line;  // the last line once "Z" is typed
        };
        const auto undo = [](gui::EditorWindow* e) { e->findChild<QAction*>("mnuUndo")->trigger(); };
        const auto redo = [](gui::EditorWindow* e) { e->findChild<QAction*>("mnuRedo")->trigger(); };
        const auto mainUndo = [w](gui::EditorWindow*) {
            QTest::mouseClick(w->findChild<QPushButton*>("cmdUndoRichTxt"), Qt::LeftButton);
        };
        const Case cases[] = {
            {"Undo", undo, "' abZ"},
            {"the main window's Undo", mainUndo, "' abZ"},
            {"Undo twice", [&](gui::EditorWindow* e) { undo(e); undo(e); }, "' aZ"},
            // Redo puts "b" back after "a": the caret stands before it.
            {"Undo twice, Redo", [&](gui::EditorWindow* e) { undo(e); undo(e); redo(e); }, "' aZb"},
        };
        for (const Case& c : cases) {
            w->CmdEditor_Click();
            gui::EditorWindow* e = w->editorWindow();
            QPlainTextEdit* box = e->textBox();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
            TypeWhereTheKeysGo("' abc");
            c.steps(e);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            TypeWhereTheKeysGo("Z");
            QVERIFY2(box->document()->firstBlock().text() == "PIC 16F877", c.name);
            const QString last = box->document()->lastBlock().text();
            QVERIFY2(last == c.line, qPrintable(QString("%1: %2").arg(c.name, last)));
            w->cmdCancelEdit_Click();
        }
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
    // Runs `act` once, as `window` is activated and before anything queued
    // after the activation runs (as a click's press comes with it).
    static void OnActivation(QWidget* window, std::function<void()> act) {
        struct Once : QObject {
            std::function<void()> act;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::WindowActivate && act) std::exchange(act, nullptr)();
                return false;
            }
        };
        auto* once = new Once;
        once->setParent(window);
        once->act = std::move(act);
        window->installEventFilter(once);
    }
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
