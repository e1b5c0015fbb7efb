// The PWM dialogs as views over their forms: the calculator's boxes after
// Calculate and Clear, the governing box of each pair, the channel boxes a
// one-module chip hides, and OK recording the line.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/new_program.h"
#include "core/variables.h"
#include "gui_test_main.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class PwmDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic, float mhz, const char* operands = nullptr, const char* words = "") {
            NewProgram(ws);
            setPic(pic);
            ws.ClockMHz = mhz;
            VariablesForm v = VariablesFormFromLists(ws);
            v.txt1 = "b1";
            v.txt2 = words;
            VariablesOk(ws, v);
            open(kind, operands);
        }
        void type(const char* box, const char* text) { child<QLineEdit>(box)->setText(text); }
        void leave(const char* box) {
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(child<QLineEdit>(box), &out);
        }
    };

private slots:
    void configCalculatesClearsAndRecords() {
        Session s("PWM_Config", "16F877", 4);
        QCOMPARE(s.dialog->objectName(), QString("frmPWM_Config"));
        QCOMPARE(s.dialog->windowTitle(), QString("PWM_Config"));
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Pulse Width Modulation Configuration"));
        QCOMPARE(s.child<QLabel>("lblFreqRange")->text(), QString("0.24 - 1000.00"));
        QCOMPARE(s.child<QLabel>("lblPerRange")->text(), QString("1.00 - 4096.00"));
        QVERIFY(s.child<QCheckBox>("Check1")->isChecked());
        QVERIFY(s.child<QCheckBox>("Check2")->isVisible());
        QVERIFY(!s.child<QLineEdit>("Postscale_box")->isVisible());
        QVERIFY(s.child<QLineEdit>("F_act")->isReadOnly());

        s.type("Pwmp_box", "1234,5");
        s.type("Dc_box", "10");
        s.click("Update");
        QCOMPARE(s.text("Pwmf_box"), QString("0.810"));
        QCOMPARE(s.text("Per_act"), QString("1232"));
        QCOMPARE(s.text("F_act"), QString("0.812"));
        QCOMPARE(s.text("Abs_err"), QString("0.002"));
        QCOMPARE(s.text("Rel_err"), QString("0.246"));
        QCOMPARE(s.text("txtPr2"), QString("304"));
        QCOMPARE(s.text("Text2"), QString("8.3"));
        QCOMPARE(s.text("Onper_box"), QString("123.200"));
        QCOMPARE(s.text("Act_duty"), QString("9.74"));
        QCOMPARE(s.text("Act_on_time"), QString("120"));
        QCOMPARE(s.text("Duty_abs_arr"), QString("3.2"));
        QCOMPARE(s.text("Duty_rel_err"), QString("2.667"));

        // The On Time box governs once it loses the focus.
        s.type("Onper_box", "616");
        s.leave("Onper_box");
        s.click("Update");
        QCOMPARE(s.text("Dc_box"), QString("50.000"));

        s.click("pwm_int_check");
        QVERIFY(s.child<QLineEdit>("Postscale_box")->isVisible());
        QCOMPARE(s.text("Postscale_box"), QString());
        s.type("Postscale_box", "16");
        s.ok();
        QCOMPARE(s.line(1), QString("     PWM_Config 1234.568, 50.000, 1, 16"));
        QVERIFY(s.ui.messages.empty());
    }

    // Calculate leaves a postscale outside "(1..16)" in its box; OK refuses it.
    void configPostscaleOutsideTheRangeIsRefusedAtOk() {
        Session s("PWM_Config", "16F877", 4, "1000, 50, 1, 4");
        s.type("Postscale_box", "20");
        s.click("Update");
        QCOMPARE(s.text("Postscale_box"), QString("20"));
        s.ok();
        QCOMPARE(s.line(1), QString("     PWM_Config 1000.000, 50, 1, 20      <<< Error in Basic line."));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text), QString("PWM postscale must be 1 to 16: 20"));
        QCOMPARE(s.ws.AsmRowCount, 1);
    }

    // The top frequency at 12 MHz and a postscale written "4,0": OK records
    // the three-decimal period and "4.0", which Edit Line reopens without a
    // fault and records with the same rows.
    void configTopFrequencyAndPostscaleReopen() {
        Session s("PWM_Config", "16F877", 12);
        QCOMPARE(s.label("lblFreqRange"), QString("0.73 - 3000.00"));
        s.type("Pwmf_box", "3000");
        s.type("Dc_box", "50");
        s.click("pwm_int_check");
        QTRY_VERIFY(s.shown("Postscale_box"));
        s.type("Postscale_box", "4,0");
        s.ok();
        QCOMPARE(s.messages(), QStringList());
        QCOMPARE(s.line(1), QString("     PWM_Config 0.333, 50, 1, 4.0"));
        const QStringList rows = s.rows(1);
        QVERIFY(rows.contains("MOVLW  24"));
        s.edit(1);
        QCOMPARE(s.text("Postscale_box"), QString("4.0"));
        s.ok();
        QCOMPARE(s.messages(), QStringList());
        QCOMPARE(s.line(1), QString("     PWM_Config 0.333, 50, 1, 4.0"));
        QCOMPARE(s.rows(1), rows);
    }

    void configClearEmptiesEverything() {
        Session s("PWM_Config", "16F877", 4, "1000, 50, 3, 4");
        QCOMPARE(s.text("Pwmp_box"), QString("1000"));
        QCOMPARE(s.text("Dc_box"), QString("50"));
        QCOMPARE(s.text("Postscale_box"), QString("4"));
        QVERIFY(s.child<QCheckBox>("Check2")->isChecked());
        s.click("Update");
        QCOMPARE(s.text("txtPr2"), QString("996"));
        s.click("cmdClear");
        for (const char* box : {"Pwmf_box", "Pwmp_box", "Dc_box", "Onper_box", "Postscale_box", "F_act", "Per_act",
                                "Abs_err", "Rel_err", "Text2", "Act_duty", "Act_on_time", "Duty_abs_arr",
                                "Duty_rel_err"})
            QVERIFY2(s.text(box).isEmpty(), box);
        QVERIFY(!s.child<QCheckBox>("Check1")->isChecked());
        QVERIFY(!s.child<QCheckBox>("Check2")->isChecked());
        QVERIFY(!s.child<QCheckBox>("pwm_int_check")->isChecked());
        // Calculate with nothing to work from changes nothing and says nothing.
        s.click("Update");
        QVERIFY(s.text("F_act").isEmpty());
        QVERIFY(s.ui.messages.empty());
    }

    void oneModuleChipHidesPwm2() {
        Session s("PWM_Config", "16F628", 4, "1000, 50, 3, 0");
        QVERIFY(!s.child<QCheckBox>("Check2")->isVisible());
        QVERIFY(s.child<QCheckBox>("Check2")->isChecked());
        Session d("PWM_Duty", "16F628", 4);
        QVERIFY(!d.child<QCheckBox>("Check2")->isVisible());
        Session o("PWM_Off", "16F628", 4);
        QVERIFY(!o.child<QCheckBox>("chkCCP2")->isVisible());
    }

    void periodDerivesTheOtherBox() {
        Session s("PWM_Period", "16F877", 20);
        QCOMPARE(s.dialog->windowTitle(), QString("PWM_Period"));
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Pulse Width Modulation - Period"));
        QCOMPARE(s.child<QLineEdit>("Pwmf_box")->toolTip(), QString("Range:  1.22 - 5000.00"));
        QCOMPARE(s.child<QLineEdit>("Pwmp_box")->toolTip(), QString("Range:  0.20 - 819.20"));
        s.type("Pwmf_box", "20");
        s.click("Update");
        QCOMPARE(s.text("Pwmp_box"), QString("50.000"));
        s.ok();
        QCOMPARE(s.line(1), QString("     PWM_Period 50.000"));
    }

    void dutyRefusesAFraction() {
        Session s("PWM_Duty", "16F877", 4);
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Pulse Width Modulation - Duty Cycle"));
        s.type("Dc_box", "12,5");
        s.ok();
        QVERIFY(s.line(1).startsWith("     PWM_Duty 12.5, 1"));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(s.ui.messages[0].text).startsWith("The duty cycle must be a whole number"));
    }

    void regListsWordVariables() {
        Session s("PWM_Reg", "16F877", 4, "duty, 3", "Duty, Speed");
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Pulse Width Modulation - Duty Reg"));
        QComboBox* list = s.child<QComboBox>("Combo1");
        QCOMPARE(list->count(), 2);  // the BYTE b1 is not listed
        QCOMPARE(list->currentText(), QString("Duty"));
        QVERIFY(s.child<QCheckBox>("Check2")->isChecked());
        list->setCurrentIndex(1);
        emit list->activated(1);
        s.child<QCheckBox>("Check2")->setChecked(false);
        s.ok();
        QCOMPARE(s.line(1), QString("     PWM_Reg Speed, 1"));
    }

    void offShowsTheLoadedChannel() {
        Session s("PWM_Off", "16F877", 4, "ccp1");
        QCOMPARE(s.dialog->windowTitle(), QString("PWM_Off"));
        QVERIFY(s.child<QCheckBox>("chkCCP1")->isChecked());
        QVERIFY(!s.child<QCheckBox>("chkCCP2")->isChecked());
        s.child<QCheckBox>("chkCCP2")->setChecked(true);
        s.ok();
        QCOMPARE(s.line(1), QString("     PWM_Off All"));
    }
};

TRELL_GUI_TEST_MAIN(PwmDialogsTest)
#include "pwm_dialogs_test.moc"
