// The base statement dialog: OK records, Cancel, Esc and the close box change nothing.
#include <QLineEdit>
#include <QTest>

#include "app/make_workspace.h"
#include "core/gui/statement_dialog.h"
#include "gui_test_main.h"
#include "support/registered_statements.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {
class TestDialog : public gui::StatementDialog {
public:
    TestDialog(Workspace& ws, const Statement& st, StatementForm& form)
        : StatementDialog(ws, st, form, "Test", "Test") {
        txt1 = new QLineEdit(QString::fromStdString(static_cast<TextForm&>(form).txt1), this);
        txt1->setObjectName("txt1");
        body_->addWidget(txt1);
        addClearButton();
    }
    QLineEdit* txt1;

protected:
    void writeForm() override { static_cast<TextForm&>(form_).txt1 = txt1->text().toStdString(); }
    void clearControls() override {
        txt1->clear();
        txt1->setFocus();
    }
};
}  // namespace

class StatementDialogTest : public QObject {
    Q_OBJECT
    RecordingUi ui;

    void program(Workspace& ws, const Statement& st) {
        for (const char* r : {"one", "two", "three"}) Enter(ws, st, r);
    }

private slots:
    void okRecords() {
        Workspace ws = trell::MakeWorkspace(ui);
        RowsStatement st;
        TextForm form;
        TestDialog d(ws, st, form);
        d.txt1->setText("movlw 1");
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
        QCOMPARE(ws.LineCount, 1);
        QCOMPARE(QString::fromStdString(ws.AsmListing[1].Text), QString("MOVLW 1"));
    }

    void cancelledEditLosesNothing() {
        for (int way = 0; way < 3; ++way) {
            Workspace ws = trell::MakeWorkspace(ui);
            StatementRegistry reg;
            reg.add(std::make_unique<RowsStatement>("Test"), {"TEST"}, "Test");
            program(ws, RegisteredKind(reg, "Test"));
            ws.ProgramLines[2].Op1 = "?loader fault";
            ws.BasicListIndex = 2;
            const auto rows = Rows(ws);
            const auto texts = Texts(ws);
            EditSession s = EditLine(ws, reg);
            QVERIFY(s);
            TestDialog d(ws, *s.statement, *s.form);
            QCOMPARE(d.txt1->text(), QString("?loader fault"));
            d.show();
            if (way == 0) QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
            else if (way == 1) QTest::keyClick(&d, Qt::Key_Escape);
            else d.close();
            QVERIFY(!ws.EditLineMode);
            QVERIFY(!ws.ReplacePending);
            QVERIFY(Rows(ws) == rows);
            QVERIFY(Texts(ws) == texts);
            QVERIFY(ui.messages.empty());
        }
    }

    void f1OpensHelpAndClearEmpties() {
        Workspace ws = trell::MakeWorkspace(ui);
        RowsStatement st;
        TextForm form;
        form.txt1 = "abc";
        TestDialog d(ws, st, form);
        d.show();
        QTest::keyClick(&d, Qt::Key_F1);
        QCOMPARE(QString::fromStdString(ui.helpKeys.back()), QString("Test"));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
        QVERIFY(d.txt1->text().isEmpty());
        QVERIFY(d.okButton()->isDefault());
    }
};

TRELL_GUI_TEST_MAIN(StatementDialogTest)
#include "statement_dialog_test.moc"
#include "app/make_workspace.h"
