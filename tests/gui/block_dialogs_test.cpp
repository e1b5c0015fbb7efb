// The FOR and IF dialogs as views over their forms.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/for_next.h"
#include "core/gui/statement_dialog.h"
#include "core/statement.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/core/gui/core_dialogs.h"
#include "statements/core/gui/float_dialog.h"
#include "support/declare_variables.h"

using namespace trell;
using namespace trell::gui;

class BlockDialogsTest : public QObject {
    Q_OBJECT

    struct Session {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        DialogRegistry dialogs;
        const Statement* statement = nullptr;
        std::unique_ptr<StatementForm> form;
        std::unique_ptr<StatementDialog> dialog;

        Session() {
            dialogs.add(CoreLanguageDialogs());
            dialogs.add(FloatDialogs());
            testing::DeclareVariable(ws, "I", "BYTE");
            testing::DeclareVariable(ws, "a", "BYTE");
        }
        // Opens the kind's dialog as its button does.
        void open(const char* kind) {
            statement = StandardStatements().byKind(kind);
            form = statement->newForm(ws);
            show(kind);
        }
        // Opens Edit Line on program line n.
        void edit(int n) {
            ws.BasicListIndex = n;
            EditSession s = EditLine(ws, StandardStatements());
            QVERIFY(s);
            statement = s.statement;
            form = std::move(s.form);
            show(statement->kind().c_str());
        }
        void show(const char* kind) {
            dialog.reset(dialogs.create(kind, ws, *statement, *form, nullptr));
            QVERIFY(dialog);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        }
        QLineEdit* txt1() { return dialog->findChild<QLineEdit*>("txt1"); }
        void type(const QString& text) {
            txt1()->clear();
            QTest::keyClicks(txt1(), text);
        }
        void ok() { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }
        // Enters a statement through its dialog.
        void enter(const char* kind, const QString& text) {
            open(kind);
            type(text);
            ok();
        }
        QString line(int n) const { return QString::fromStdString(ws.ProgramLines[n].Text); }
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
        QCOMPARE(QString::fromStdString(s.ws.AsmListing[3].Text), QString("AUXLAB1"));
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
        QCOMPARE(QString::fromStdString(s.ws.AsmListing[5].Text), QString("MOVLW  5"));
        QCOMPARE(QString::fromStdString(s.ws.AsmListing[6].Text), QString("SUBWF  A, W"));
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

QTEST_MAIN(BlockDialogsTest)
#include "block_dialogs_test.moc"
