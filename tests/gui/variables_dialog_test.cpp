// frmVar: the boxes show the lists, OK declares through the engine, Cancel
// and Clear change nothing until OK.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "core/device_database.h"
#include "core/gui/variables_dialog.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "gui_support.h"
#include "gui_test_main.h"

using namespace trell;


class VariablesDialogTest : public QObject {
    Q_OBJECT
private slots:
    void boxesShowTheLists() {
        Workspace ws = MakeWorkspace();
        ws.ByteVarList = "a,b";
        ws.RealVarList = "x";
        gui::VariablesDialog d(ws, VariablesFormFromLists(ws));
        QCOMPARE(d.objectName(), QString("frmVar"));
        QCOMPARE(d.windowTitle(), QString("Variables"));
        QCOMPARE(d.findChild<QPlainTextEdit*>("txt1")->toPlainText(), QString("a,b"));
        QCOMPARE(d.findChild<QPlainTextEdit*>("txt5")->toPlainText(), QString("x"));
        QVERIFY(d.findChild<QPushButton*>("cmdOK")->isDefault());
    }

    // The five type captions line up: the types end in one column, their
    // ranges start in the next, and none breaks over two lines.
    void captionsStandInColumnsOnOneLineEach() {
        Workspace ws = MakeWorkspace();
        gui::VariablesDialog d(ws, VariablesForm{});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QStringList words = {"UNSIGNED BYTE 0..255", "UNSIGNED WORD 0..65535", "SIGNED BYTE -128..127",
                                   "SIGNED WORD -32768..32767", "REAL (use only with Float button)"};
        QList<int> typeEnds, rangeStarts;
        for (int i = 1; i <= 5; ++i) {
            auto* type = d.findChild<QLabel*>(QString("lblType%1").arg(i));
            auto* range = d.findChild<QLabel*>(QString("lblRange%1").arg(i));
            QVERIFY(type && range);
            QCOMPARE((type->text() + " " + range->text()).simplified(), words[i - 1]);
            for (QLabel* l : {type, range}) {
                const QRect ink = testing::InkRect(l, &d);
                QVERIFY2(!ink.isEmpty() && ink.height() < 2 * l->fontMetrics().height(), qPrintable(l->text()));
                QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
            }
            typeEnds << testing::InkRect(type, &d).right();
            rangeStarts << testing::InkRect(range, &d).left();
            QVERIFY(typeEnds.last() < rangeStarts.last());
            // Each caption is beside its own box.
            auto* box = d.findChild<QPlainTextEdit*>(QString("txt%1").arg(i));
            QVERIFY(std::abs(type->geometry().center().y() - box->geometry().center().y()) <= 2);
        }
        for (int i = 1; i < 5; ++i) {
            // (a glyph's last ink may stop a pixel short of its advance)
            QVERIFY2(std::abs(typeEnds[i] - typeEnds[0]) <= 2, qPrintable(QString::number(i)));
            QVERIFY2(std::abs(rangeStarts[i] - rangeStarts[0]) <= 2, qPrintable(QString::number(i)));
        }
    }

    void okDeclaresLinesTypedOverSeveralLines() {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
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

    // OK checks the names as a declaration line does: a comment typed after
    // a name is refused, and the list keeps it to be corrected.
    void okRefusesANameNoStatementCanUse() {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        SetPicType(ws);
        gui::VariablesDialog d(ws, VariablesFormFromLists(ws));
        d.findChild<QPlainTextEdit*>("txt1")->setPlainText("C ' counter");
        QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        QCOMPARE(ws.VarCount, 0);
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.messages[0].text), QString("Incorrect variable name: C'counter"));
        QCOMPARE(QString::fromStdString(ws.ByteVarList), QString("C'counter"));
    }

    void cancelAndClearChangeNothing() {
        Workspace ws = MakeWorkspace();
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
        Workspace ws = MakeWorkspace(ui);
        gui::VariablesDialog d(ws, VariablesForm{});
        QTest::keyClick(d.findChild<QPlainTextEdit*>("txt3"), Qt::Key_F1);
        QCOMPARE(ui.helpKeys.size(), size_t(1));
        QCOMPARE(QString::fromStdString(ui.helpKeys[0]), QString("Variables"));
    }
};

TRELL_GUI_TEST_MAIN(VariablesDialogTest)
#include "variables_dialog_test.moc"
