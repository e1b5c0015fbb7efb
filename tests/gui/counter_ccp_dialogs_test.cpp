// The counter, capture and compare dialogs as views over their forms: the
// frames each device shows, the enabling that clicks cascade, the module
// choice that a one-module device disables, and OK recording the line.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/new_program.h"
#include "core/variables.h"
#include "gui_test_main.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class CounterCcpDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic, const char* operands = nullptr) {
            NewProgram(ws);
            setPic(pic);
            ws.ClockMHz = 4;
            VariablesForm v = VariablesFormFromLists(ws);
            v.txt1 = "b1";
            v.txt2 = "Width,Total";
            VariablesOk(ws, v);
            open(kind, operands);
        }
    };

private slots:
    void counterConfigFramesFollowTheTimer() {
        Session t0("Counter_Config", "16F84");
        QCOMPARE(t0.dialog->objectName(), QString("frmCounter_Config"));
        QCOMPARE(t0.dialog->windowTitle(), QString("Counter_Config"));
        QVERIFY(t0.child<QGroupBox>("FrameEdge")->isVisible());
        QVERIFY(t0.child<QGroupBox>("frameT0_prescale")->isVisible());
        QVERIFY(!t0.child<QGroupBox>("frameMode")->isVisible());
        QVERIFY(!t0.child<QGroupBox>("framePin")->isVisible());
        QVERIFY(t0.child<QRadioButton>("HL_opt")->isChecked());
        QVERIFY(t0.child<QRadioButton>("pr1")->isChecked());
        QCOMPARE(t0.child<QRadioButton>("pr9")->text(), QString("256 x"));
        t0.click("LH_opt");
        t0.click("pr9");
        t0.click("int_check");
        t0.ok();
        QCOMPARE(t0.line(1), QString("     Counter_Config rising, 256, 1"));

        Session t1("Counter_Config", "16F877", "sync,1,8,1");
        QVERIFY(t1.child<QGroupBox>("frameMode")->isVisible());
        QVERIFY(t1.child<QGroupBox>("frameT1_prescale")->isVisible());
        QVERIFY(!t1.child<QGroupBox>("FrameEdge")->isVisible());
        QVERIFY(t1.child<QRadioButton>("sync_opt")->isChecked());
        QVERIFY(t1.child<QRadioButton>("prescale_opt4")->isChecked());
        t1.click("prescale_opt2");
        t1.ok();
        // The hidden pin choice keeps the loaded RC1.
        QCOMPARE(t1.line(1), QString("     Counter_Config sync, 1, 2, 1"));
    }

    // Edit Line on a line with an unreadable item shows the fault as the
    // dialog opens; OK then records what the dialog holds.
    void counterConfigShowsAHeldFault() {
        Session s("Counter_Config", "16F877", "falling,8,1");
        QCOMPARE(s.messages(),
                 QStringList{"Error in Counter_Config parameters: the mode must be sync or async, not falling"});
        s.ok();
        QCOMPARE(s.line(1), QString("     Counter_Config async, 0, 1, 0"));
        QCOMPARE(s.messages().size(), 1);
    }

    void counterReadAndWrite() {
        Session r("Counter_Read", "16F877", "total");
        QCOMPARE(r.child<QLabel>("lblHeading")->text(), QString("Counter Read"));
        QCOMPARE(r.child<QComboBox>("Combo1")->currentText(), QString("Total"));
        r.ok();
        QCOMPARE(r.line(1), QString("     Counter_Read Total"));

        Session w("Counter_Write", "16F877");
        QCOMPARE(w.dialog->objectName(), QString("frmCounter_Write"));
        QCOMPARE(w.child<QLabel>("lblHeading")->text(), QString("Counter Write"));
        QVERIFY(w.child<QRadioButton>("optNum")->isChecked());
        QVERIFY(!w.child<QComboBox>("Combo1")->isEnabled());
        w.click("optVar");
        QVERIFY(w.child<QComboBox>("Combo1")->isEnabled());
        QVERIFY(!w.child<QLineEdit>("txtNum")->isEnabled());
        w.child<QComboBox>("Combo1")->setCurrentIndex(1);
        w.ok();
        QCOMPARE(w.line(1), QString("     Counter_Write Width"));
    }

    void captureConfigCascade() {
        Session s("Capture_Config", "16F877");
        QCOMPARE(s.dialog->objectName(), QString("frmCaptureConfig"));
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Capture configuration"));
        QVERIFY(s.child<QCheckBox>("Cfg_tmr_check")->isChecked());
        QVERIFY(!s.child<QCheckBox>("chkOE")->isEnabled());
        QVERIFY(s.child<QRadioButton>("optCCP2")->isEnabled());
        s.click("optExternal");
        QVERIFY(s.child<QCheckBox>("chkOE")->isEnabled());
        s.click("chkOE");
        s.click("Cfg_tmr_check");
        QVERIFY(!s.child<QGroupBox>("Frame2")->isEnabled());
        QVERIFY(!s.child<QCheckBox>("chkOE")->isEnabled());
        s.click("Cfg_tmr_check");
        QVERIFY(s.child<QCheckBox>("chkOE")->isEnabled());
        s.child<QComboBox>("cmbPrescaler")->setCurrentIndex(3);
        s.child<QComboBox>("cmbEdge")->setCurrentIndex(3);
        s.click("optCCP2");
        s.click("chkInterrupt");
        s.ok();
        QCOMPARE(s.line(1), QString("     Capture_Config 1, 3, 1, 2, 3, 0, 1"));

        Session one("Capture_Config", "16F628");
        QVERIFY(!one.child<QRadioButton>("optCCP2")->isEnabled());
    }

    void compareConfigEventItemFollowsTheModule() {
        Session s("Compare_Config", "16F877");
        QCOMPARE(s.dialog->objectName(), QString("frmCompareConfig"));
        QComboBox* events = s.child<QComboBox>("cmbEvent");
        QCOMPARE(events->itemText(3), QString("Reset TMR1"));
        s.click("optCCP2");
        QCOMPARE(events->itemText(3), QString("Reset TMR1; Start A/D"));
        events->setCurrentIndex(3);
        s.ok();
        QCOMPARE(s.line(1), QString("     Compare_Config 0, 0, 0, 2, 3, 1, 1"));
        Session f870("Compare_Config", "16F870");
        QCOMPARE(f870.child<QComboBox>("cmbEvent")->itemText(3), QString("Reset TMR1; Start A/D"));
    }

    void readWriteTimerAndChannels() {
        Session r("Compare_Read", "16F877", "2,width");
        QCOMPARE(r.dialog->objectName(), QString("frmCompareRead"));
        QVERIFY(r.child<QRadioButton>("optCCP2")->isChecked());
        QCOMPARE(r.child<QComboBox>("cmbVar")->count(), 2);  // the two WORDs, no byte
        r.ok();
        QCOMPARE(r.line(1), QString("     Compare_Read 2, Width"));

        Session w("Compare_Write", "16F877");
        QCOMPARE(w.dialog->objectName(), QString("frmCompareWrite"));
        w.child<QLineEdit>("txtNum")->setText("1000");
        w.click("optCCP2");
        w.ok();
        QCOMPARE(w.line(1), QString("     Compare_Write 2, 1000"));

        Session t("Compare_Timer", "16F877", "TOTAL");
        QCOMPARE(t.dialog->objectName(), QString("frmCompareTimer"));
        QVERIFY(!t.child<QRadioButton>("OptCCP1"));
        QVERIFY(t.child<QRadioButton>("optVar")->isChecked());
        t.ok();
        QCOMPARE(t.line(1), QString("     Compare_Timer Total"));

        Session off("Capture_Off", "16F877");
        QCOMPARE(off.dialog->objectName(), QString("frmCaptureOff"));
        QCOMPARE(off.child<QGroupBox>("Frame1")->title(), QString("Capture Off"));
        QVERIFY(off.child<QCheckBox>("chkCCP1")->isChecked());
        QVERIFY(!off.child<QCheckBox>("chkCCP2")->isChecked());
        off.click("chkCCP2");
        off.ok();
        QCOMPARE(off.line(1), QString("     Capture_Off All"));

        Session wait("Compare_Wait", "16F628");
        QCOMPARE(wait.child<QGroupBox>("Frame1")->title(), QString("Compare Wait"));
        QVERIFY(!wait.child<QCheckBox>("chkCCP2")->isVisible());
        wait.click("chkCCP1");
        wait.ok();
        QCOMPARE(wait.messages(), QStringList{"A channel must be selected."});
    }

    // Every control that names a CCP pin names the one the device has: RB3
    // on the 16F627 and 16F628, RC2 and RC1 on the others.
    void moduleCaptionsNameTheDevicesPin_data() {
        QTest::addColumn<QString>("pic");
        QTest::addColumn<QStringList>("pins");    // the captions that must be shown
        QTest::addColumn<QString>("absent");      // a pin name no control may show
        QTest::newRow("16F627") << "16F627" << QStringList{"RB3/CCP1", "PWM 1 (RB3)"} << "RC2";
        QTest::newRow("16F628") << "16F628" << QStringList{"RB3/CCP1", "PWM 1 (RB3)"} << "RC2";
        QTest::newRow("16F877") << "16F877" << QStringList{"RC2/CCP1", "RC1/CCP2", "PWM 1 (RC2)", "PWM 2 (RC1)"} << "RB3";
    }
    void moduleCaptionsNameTheDevicesPin() {
        QFETCH(QString, pic);
        QFETCH(QStringList, pins);
        QFETCH(QString, absent);
        QStringList seen;
        for (const char* kind : {"Capture_Config", "Capture_Read", "Capture_Off", "Capture_Wait", "Compare_Config",
                                 "Compare_Read", "Compare_Write", "Compare_Off", "Compare_Wait", "PWM_Config",
                                 "PWM_Duty", "PWM_Reg"}) {
            testing::DialogSession s;
            NewProgram(s.ws);
            s.setPic(pic.toLatin1().constData());
            s.start(kind);
            s.make();
            StatementDialog* d = s.dialog.get();
            QStringList texts;
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) texts << b->text();
            for (QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
            for (QGroupBox* g : d->findChildren<QGroupBox*>()) texts << g->title();
            for (const QString& t : texts)
                QVERIFY2(!t.contains(absent), qPrintable(QString(kind) + ": " + t));
            seen << texts;
        }
        for (const QString& caption : pins) QVERIFY2(seen.contains(caption), qPrintable(caption));
    }
};

TRELL_GUI_TEST_MAIN(CounterCcpDialogsTest)
#include "counter_ccp_dialogs_test.moc"
