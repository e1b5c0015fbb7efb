// The assignment, label, GOTO, GOSUB, inline-assembly and comment dialogs as
// views over their forms.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "gui_test_main.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class CoreStatementDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        QLineEdit* txt1() { return child<QLineEdit>("txt1"); }
        void type(const QString& text) {
            txt1()->clear();
            QTest::keyClicks(txt1(), text);
        }
    };

private slots:
    void captionsPromptsAndHelp() {
        struct Row {
            const char* kind;
            const char* caption;
            const char* prompt;
            const char* help;
        };
        const Row rows[] = {{"Exp", "Expression", "Input expression", "Expression"},
                            {"Label", "Label", "Input label name", "Label"},
                            {"Goto", "Goto", "GOTO", "Goto"},
                            {"Gosub", "Gosub", "GOSUB", "Gosub"},
                            {"Asm", "Assembly Code", "Input Assembly Code", "Assembler"},
                            {"Comment", "Comment", "Input Comment", "Comment"}};
        for (const Row& r : rows) {
            Session s;
            s.open(r.kind);
            QCOMPARE(s.dialog->objectName(), QString("frm") + r.kind);
            QCOMPARE(s.dialog->windowTitle(), QString(r.caption));
            QCOMPARE(s.dialog->findChild<QLabel*>("lblPrompt")->text(), QString(r.prompt));
            QVERIFY(s.txt1());
            QVERIFY(s.dialog->findChild<QPushButton*>("cmdClear"));
            QVERIFY(s.dialog->okButton()->isDefault());
            QTest::keyClick(s.dialog.get(), Qt::Key_F1);
            QCOMPARE(s.ui.helpKeys, std::vector<std::string>{r.help});
        }
    }

    void enterAndClear() {
        Session s;
        s.open("Exp");
        s.type("X = 1");
        QTest::mouseClick(s.dialog->findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
        QCOMPARE(s.txt1()->text(), QString());
        QTest::keyClicks(s.txt1(), "X = 5");
        QTest::keyClick(s.txt1(), Qt::Key_Return);  // OK is the default button
        // X is not declared: the line is recorded and marked.
        QCOMPARE(s.ws.LineCount, 1);
        QCOMPARE(QString::fromStdString(s.ws.ProgramLines[1].Op3), QString("X = 5"));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text), QString("Variable name not defined."));
    }

    void okRecordsTheLine() {
        Session s;
        s.open("Goto");
        s.type("my label");
        s.ok();
        QCOMPARE(s.ws.LineCount, 1);
        QCOMPARE(s.line(1), QString("     GOTO mylabel"));
        QCOMPARE(s.row(2), QString("GOTO   MYLABEL"));
        QVERIFY(!s.dialog->isVisible());
    }

    void assemblyWithAndWithoutTheBankHandler() {
        Session s;
        s.open("Asm");
        QCheckBox* chk = s.dialog->findChild<QCheckBox*>("chkBanhHandler");
        QCOMPARE(chk->text(), QString("BankHandler "));
        QVERIFY(!chk->isChecked());
        s.type("  movwf PORTB");
        chk->setChecked(true);
        s.ok();
        s.open("Asm");
        QVERIFY(!s.dialog->findChild<QCheckBox*>("chkBanhHandler")->isChecked());
        s.type("nop");
        s.ok();
        QCOMPARE(s.line(1), QString("     #  movwf PORTB"));
        QCOMPARE(s.line(2), QString("     *nop"));
        QCOMPARE(s.row(2), QString("NOP;*"));

        // Edit Line ticks the box again for the line recorded with it.
        s.edit(1);
        QCOMPARE(s.txt1()->text(), QString("  movwf PORTB"));
        QCOMPARE(s.txt1()->cursorPosition(), s.txt1()->text().size());
        QVERIFY(s.dialog->findChild<QCheckBox*>("chkBanhHandler")->isChecked());
        s.dialog->close();
        QVERIFY(!s.ws.EditLineMode);
        s.edit(2);
        QVERIFY(!s.dialog->findChild<QCheckBox*>("chkBanhHandler")->isChecked());
        QTest::keyClick(s.dialog.get(), Qt::Key_Escape);
        QCOMPARE(s.line(2), QString("     *nop"));
    }

    void editedAssignmentShowsItsText() {
        Session s;
        s.open("Comment");
        s.type("first");
        s.ok();
        s.open("Exp");
        s.type("   A = B + 1");
        s.ok();
        s.edit(2);
        QCOMPARE(s.txt1()->text(), QString("A = B + 1"));
        s.type("A = 2");
        s.ok();
        QCOMPARE(s.ws.LineCount, 2);
        QCOMPARE(QString::fromStdString(s.ws.ProgramLines[2].Op3), QString("A = 2"));
        QVERIFY(!s.ws.EditLineMode);
    }
};

TRELL_GUI_TEST_MAIN(CoreStatementDialogsTest)
#include "core_statement_dialogs_test.moc"
