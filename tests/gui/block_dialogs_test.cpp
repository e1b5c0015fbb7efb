// The FOR and IF dialogs as views over their forms.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/for_next.h"
#include "gui_test_main.h"
#include "support/declare_variables.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class BlockDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        Session() {
            testing::DeclareVariable(ws, "I", "BYTE");
            testing::DeclareVariable(ws, "a", "BYTE");
        }
        QLineEdit* txt1() { return child<QLineEdit>("txt1"); }
        void type(const QString& text) {
            txt1()->clear();
            QTest::keyClicks(txt1(), text);
        }
        // Enters a statement through its dialog.
        void enter(const char* kind, const QString& text) {
            open(kind);
            type(text);
            ok();
        }
    };

private slots:
    void designOfBothDialogs() {
        for (auto [kind, caption, prompt] : {std::tuple{"For", "For", "FOR"}, std::tuple{"If", "If", "IF"}}) {
            Session s;
            s.open(kind);
            QCOMPARE(s.dialog->objectName(), QString("frm") + kind);
            QCOMPARE(s.dialog->windowTitle(), QString(caption));
            QCOMPARE(s.dialog->findChild<QLabel*>("lblPrompt")->text(), QString(prompt));
            QVERIFY(s.txt1());
            QVERIFY(s.txt1()->text().isEmpty());
            QVERIFY(s.dialog->findChild<QPushButton*>("cmdClear"));
            QVERIFY(s.dialog->okButton()->isDefault());
        }
    }

    void forDialogRecordsTheLoop() {
        Session s;
        s.enter("For", "i = 1 to 10");
        QVERIFY(!s.dialog->isVisible());
        QCOMPARE(s.ws.LineCount, 1);
        QCOMPARE(s.line(1), QString("     FOR i = 1 TO 10"));
        QCOMPARE(s.row(3), QString("AUXLAB1"));
    }

    void editingAForShowsItsTextAndRegeneratesTheNext() {
        Session s;
        s.enter("For", "I = 1 TO 10");
        AddNextStatement(s.ws);
        s.edit(1);
        QCOMPARE(s.txt1()->text(), QString("I=1 TO 10"));
        QCOMPARE(s.txt1()->cursorPosition(), s.txt1()->text().size());
        s.type("a = 2 TO 5");
        s.ok();
        QCOMPARE(s.line(1), QString("     FOR a = 2 TO 5"));
        QCOMPARE(s.ws.LineCount, 2);
        QCOMPARE(s.ws.LabelCounter, 1);
        QCOMPARE(s.row(5), QString("MOVLW  5"));
        QCOMPARE(s.row(6), QString("SUBWF  A, W"));
        QVERIFY(!s.ws.EditLineMode);
    }

    void cancelledEditChangesNothing() {
        Session s;
        s.enter("If", "a = 1");
        s.edit(1);
        QCOMPARE(s.txt1()->text(), QString("a = 1"));
        s.type("a = 2");
        QTest::keyClick(s.dialog.get(), Qt::Key_Escape);
        QVERIFY(!s.dialog->isVisible());
        QVERIFY(!s.ws.EditLineMode);
        QCOMPARE(s.line(1), QString("     IF a = 1 THEN"));
        QCOMPARE(s.ws.LabelCounter, 1);
    }

    void ifDialogKeepsTheTypedBlanksInTheText() {
        Session s;
        s.enter("If", "a =1");
        QCOMPARE(s.line(1), QString("     IF a =1 THEN"));
        QCOMPARE(QString::fromStdString(s.ws.ProgramLines[1].Op1), QString("a=1"));
    }

    void blankConditionRecordsNothing() {
        Session s;
        s.enter("If", "   ");
        QVERIFY(!s.dialog->isVisible());
        QCOMPARE(s.ws.LineCount, 0);
    }

    void clearEmptiesTheTextBox() {
        Session s;
        s.open("For");
        s.type("I = 1 TO 3");
        QTest::mouseClick(s.dialog->findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
        QVERIFY(s.txt1()->text().isEmpty());
        QVERIFY(s.dialog->isVisible());
    }

    void f1OpensTheStatementsHelpTopic() {
        for (const char* kind : {"For", "If"}) {
            Session s;
            s.open(kind);
            QTest::keyClick(s.dialog.get(), Qt::Key_F1);
            QCOMPARE(s.ui.helpKeys.size(), size_t{1});
            QCOMPARE(QString::fromStdString(s.ui.helpKeys[0]), QString(kind));
        }
    }
};

TRELL_GUI_TEST_MAIN(BlockDialogsTest)
#include "block_dialogs_test.moc"
