// The editor window over the main window: opening, typing and the undo ring,
// comment blocks, statements typed in, find and replace, the hand-back and
// cancelling.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "gui_support.h"
#include "ide/gui/text_editor_window.h"
#include "core/new_program.h"
#include "ide/project_file.h"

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

private:
    std::unique_ptr<StartedWindow> s;
};

}  // namespace

QTEST_MAIN(TextEditorWindowTest)
#include "text_editor_window_test.moc"
