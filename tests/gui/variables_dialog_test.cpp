// frmVar: the boxes show the lists, OK declares through the engine, Cancel
// and Clear change nothing until OK.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "core/device_database.h"
#include "core/gui/variables_dialog.h"
#include "core/workspace.h"

using namespace trell;

class VariablesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void boxesShowTheLists() {
        Workspace ws;
        ws.ByteVarList = "a,b";
        ws.RealVarList = "x";
        gui::VariablesDialog d(ws, VariablesFormFromLists(ws));
        QCOMPARE(d.objectName(), QString("frmVar"));
        QCOMPARE(d.windowTitle(), QString("Variables"));
        QCOMPARE(d.findChild<QPlainTextEdit*>("txt1")->toPlainText(), QString("a,b"));
        QCOMPARE(d.findChild<QPlainTextEdit*>("txt5")->toPlainText(), QString("x"));
        QVERIFY(d.findChild<QPushButton*>("cmdOK")->isDefault());
    }

    void okDeclaresLinesTypedOverSeveralLines() {
        RecordingUi ui;
        Workspace ws{ui};
        SetPicType(ws);
        gui::VariablesDialog d(ws, VariablesFormFromLists(ws));
        d.findChild<QPlainTextEdit*>("txt1")->setPlainText("a\nb");
        d.findChild<QPlainTextEdit*>("txt2")->setPlainText("cnt");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ws.VarCount, 3);
        QCOMPARE(QString::fromStdString(ws.ByteVarList), QString("a,b"));
        QCOMPARE(QString::fromStdString(ws.WordVarList), QString("cnt"));
        QVERIFY(ui.messages.empty());
    }

    void cancelAndClearChangeNothing() {
        Workspace ws;
        SetPicType(ws);
        ws.ByteVarList = "a";
        gui::VariablesDialog d(ws, VariablesFormFromLists(ws));
        QTest::mouseClick(d.findChild<QPushButton*>("cmdClear"), Qt::LeftButton);
        QCOMPARE(d.findChild<QPlainTextEdit*>("txt1")->toPlainText(), QString());
        QTest::mouseClick(d.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(QString::fromStdString(ws.ByteVarList), QString("a"));
        QCOMPARE(ws.VarCount, 0);
    }

    void f1OpensHelpFromABox() {
        RecordingUi ui;
        Workspace ws{ui};
        gui::VariablesDialog d(ws, VariablesForm{});
        QTest::keyClick(d.findChild<QPlainTextEdit*>("txt3"), Qt::Key_F1);
        QCOMPARE(ui.helpKeys.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.helpKeys[0]), QString("Variables"));
    }
};

QTEST_MAIN(VariablesDialogTest)
#include "variables_dialog_test.moc"
