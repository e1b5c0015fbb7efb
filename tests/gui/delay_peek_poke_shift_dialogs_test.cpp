// The DELAY, PEEK, POKE and SHIFT dialogs as views over their forms.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/new_program.h"
#include "core/variables.h"
#include "gui_test_main.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class DelayPeekPokeShiftDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        explicit Session(const char* kind, const char* operands = nullptr) {
            NewProgram(ws);
            ws.ClockMHz = 4.0f;
            VariablesForm v = VariablesFormFromLists(ws);
            v.txt1 = "X, N, V";
            v.txt4 = "SW";
            VariablesOk(ws, v);
            open(kind, operands);
        }
    };

private slots:
    void delayShowsTheCalculatorAsTheTimeIsTyped() {
        Session s("Delay");
        QCOMPARE(s.dialog->windowTitle(), QString("Delay"));
        QCOMPARE(s.text("Text1"), QString("4 MHz"));
        QCOMPARE(s.text("Text2"), QString("1000.000 ns"));
        QCOMPARE(s.text("rangebox1"), QString("0.005 - 50000.00"));
        QVERIFY(s.child<QRadioButton>("optim2")->isChecked());
        QTest::keyClicks(s.child<QLineEdit>("Text3"), "0.1");
        QCOMPARE(s.text("Text4"), QString("0.10000 ms"));
        QCOMPARE(s.text("Text5"), QString("0 ns"));
        s.click("optim1");
        QCOMPARE(s.text("Text4"), QString("0.09900 ms"));
        QCOMPARE(s.text("Text5"), QString("1000 ns"));
        // Calculate writes a clamped time back; typing does not.
        s.child<QLineEdit>("Text3")->clear();
        QTest::keyClicks(s.child<QLineEdit>("Text3"), "0.001");
        QCOMPARE(s.text("Text3"), QString("0.001"));
        QTest::mouseClick(s.child<QPushButton>("Calc_delay"), Qt::LeftButton);
        QCOMPARE(s.text("Text3"), QString("0.005"));
        s.ok();
        QCOMPARE(s.line(1), QString("     Delay 0.005, 1"));
        QTest::keyClick(s.dialog.get(), Qt::Key_F1);
    }

    // OK on a time outside the range refuses it with the range as read out;
    // while it is typed, no actual time or error stands beside it.
    void delayOutsideTheRangeIsRefusedAtOk() {
        Session s("Delay");
        QTest::keyClicks(s.child<QLineEdit>("Text3"), "6000");
        QVERIFY(s.text("Text4").endsWith(" ms"));
        QVERIFY(s.text("Text5").endsWith(" ns"));
        QTest::keyClick(s.child<QLineEdit>("Text3"), Qt::Key_0);
        QCOMPARE(s.text("Text3"), QString("60000"));
        QCOMPARE(s.text("Text4"), QString());
        QCOMPARE(s.text("Text5"), QString());
        QCOMPARE(s.text("rangebox1"), QString("0.005 - 50000.00"));
        s.ok();
        QCOMPARE(s.line(1), QString("     Delay 60000, 0      <<< Error in Basic line."));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text),
                 QString("Delay time must be 0.005 to 50000.00 ms at 4 MHz: 60000"));
    }

    void delayEditLine() {
        Session s("Delay");
        ProgramLine l;
        l.Op1 = "250";
        l.Op2 = "1";
        s.start("Delay");
        s.statement->loadForEdit(s.ws, *s.form, l);
        s.make();
        QCOMPARE(s.text("Text3"), QString("250"));
        QVERIFY(s.checked("optim1"));
    }

    // A fault the loader held is reported at OK unless the person changes
    // something first.
    void delayHeldFaultGoesWithAChange() {
        Session s("Delay", "2.5,2");
        s.ok();
        QCOMPARE(s.line(1), QString("     Delay 2.5, 0      <<< Error in Basic line."));
        Session t("Delay", "2.5,2");
        t.click("optim1");
        t.ok();
        QCOMPARE(t.line(1), QString("     Delay 2.5, 1"));
    }

    void peekRegisterBitsAndVariables() {
        Session s("Peek");
        QCOMPARE(s.child<QRadioButton>("optBit2")->text(), QString("---"));
        s.choose("cmbPICReg", "STATUS");
        QCOMPARE(s.child<QRadioButton>("optBit2")->text(), QString("Z"));
        s.click("optBit2");
        QVERIFY(!s.child<QRadioButton>("optByte")->isChecked());
        s.choose("cmbVar3", "X");
        s.ok();
        QCOMPARE(s.line(1), QString("     Peek STATUS, 2, X"));

        Session t("Peek", "X,N,V");
        QVERIFY(t.child<QRadioButton>("optVar1")->isChecked());
        QVERIFY(!t.child<QComboBox>("cmbPICReg")->isEnabled());
        QVERIFY(t.child<QComboBox>("cmbVar2")->isEnabled());
        QCOMPARE(t.child<QComboBox>("cmbVar2")->currentText(), QString("N"));
        QCOMPARE(t.child<QComboBox>("cmbVar3")->currentText(), QString("V"));
        QVERIFY(t.child<QComboBox>("cmbVar1")->findText("SW_H") >= 0);
    }

    void pokeModesEnableTheirGroups() {
        Session s("Poke");
        QVERIFY(s.child<QComboBox>("cmbVar4")->isEnabled());
        QVERIFY(!s.child<QComboBox>("cmbVar2")->isEnabled());
        QVERIFY(!s.child<QRadioButton>("optBit3")->isEnabled());
        s.choose("cmbPICReg", "PORTB");
        s.click("optVar5");
        QVERIFY(s.child<QCheckBox>("chkBit7")->isEnabled());
        QVERIFY(!s.child<QComboBox>("cmbVar4")->isEnabled());
        s.click("chkBit7");
        s.click("chkBit1");
        s.ok();
        QCOMPARE(s.line(1), QString("     Poke PORTB, %10000010"));

        Session t("Poke");
        t.choose("cmbPICReg", "PORTB");
        t.click("optOneBit");
        QVERIFY(t.child<QRadioButton>("optBit3")->isEnabled());
        QVERIFY(!t.child<QCheckBox>("chkBit3")->isEnabled());
        t.click("optBit3");
        t.click("optSet");
        t.ok();
        QCOMPARE(t.line(1), QString("     Poke PORTB, 3, 1"));
        QCOMPARE(t.row(1), QString("BSF    PORTB, 3"));
    }

    void shiftChoicesAndAFaultyLineKeptAsTyped() {
        Session s("Shift");
        QCOMPARE(s.child<QComboBox>("Combo2")->currentText(), QString("1"));
        QVERIFY(!s.child<QComboBox>("Combo3")->isEnabled());
        s.choose("Combo1", "SW");
        s.click("optRight");
        s.click("optVar");
        QVERIFY(s.child<QComboBox>("Combo3")->isEnabled());
        s.choose("Combo3", "N");
        s.ok();
        QCOMPARE(s.line(1), QString("     Shift SW, Right, N"));

        // A line the loader could not match is kept as typed until the person
        // changes something.
        Session t("Shift", " X, Up, 2");
        t.ok();
        QCOMPARE(t.line(1), QString("     Shift X, Up, 2      <<< Error in Basic line."));
        Session u("Shift", " X, Up, 2");
        u.click("optRight");
        u.ok();
        QCOMPARE(u.line(1), QString("     Shift X, Right, 2"));
    }
};

TRELL_GUI_TEST_MAIN(DelayPeekPokeShiftDialogsTest)
#include "delay_peek_poke_shift_dialogs_test.moc"
