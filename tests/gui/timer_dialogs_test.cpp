// The timer dialogs as views over their forms: the labels and captions the
// clock gives, the options each choice enables, and OK recording the line.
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

class TimerDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic, float mhz, const char* operands = nullptr,
                const char* words = "") {
            NewProgram(ws);
            setPic(pic);
            ws.ClockMHz = mhz;
            VariablesForm v = VariablesFormFromLists(ws);
            v.txt1 = "b1";
            v.txt2 = words;
            VariablesOk(ws, v);
            open(kind, operands);
        }
    };

private slots:
    void configRangeLabelAndOk() {
        Session s("Timer_Config", "16F84", 10);
        QCOMPARE(s.dialog->objectName(), QString("frmTimer_Config"));
        QCOMPARE(s.dialog->windowTitle(), QString("Timer_Config"));
        QCOMPARE(s.child<QLabel>("lblHeading")->text(), QString("Timer Interrupt Configuration"));
        QCOMPARE(s.child<QLabel>("lblRange")->text(), QString("Range : 0.02 - 26.21"));
        QVERIFY(s.child<QCheckBox>("timer_int")->isChecked());
        QCOMPARE(s.child<QLineEdit>("Text1")->text(), QString());
        s.child<QLineEdit>("Text1")->setText("26.21");  // the top of the range as shown
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Config 26.21, 1"));
        QVERIFY(s.ui.messages.empty());
    }

    // OK on a period outside the range refuses it with the range as shown.
    void configOutsideTheRangeIsRefusedAtOk() {
        Session s("Timer_Config", "16F84", 10);
        s.child<QLineEdit>("Text1")->setText("100");
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Config 100, 1      <<< Error in Basic line."));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text),
                 QString("Timer period must be 0.02 to 26.21 ms at 10 MHz: 100"));
        QCOMPARE(s.ws.AsmRowCount, 1);  // the error row alone
    }

    void configShowsLoadedOperands() {
        Session s("Timer_Config", "16F877", 4, "10.00, 0");
        QCOMPARE(s.child<QLabel>("lblRange")->text(), QString("Range : 0.05 - 524.29"));
        QCOMPARE(s.child<QLineEdit>("Text1")->text(), QString("10"));
        QVERIFY(!s.child<QCheckBox>("timer_int")->isChecked());
    }

    // The top of the range as the label prints it at 6 MHz, recorded by OK,
    // reopens by Edit Line without a fault and records the same rows again.
    void configTopOfThePrintedRangeReopens() {
        Session s("Timer_Config", "16F877", 6);
        QCOMPARE(s.label("lblRange"), QString("Range : 0.03 - 349.53"));
        s.child<QLineEdit>("Text1")->setText("349.53");
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Config 349.53, 1"));
        const QStringList rows = s.rows(1);
        s.edit(1);
        QCOMPARE(s.text("Text1"), QString("349.53"));
        s.ok();
        QCOMPARE(s.messages(), QStringList());
        QCOMPARE(s.line(1), QString("     Timer_Config 349.53, 1"));
        QCOMPARE(s.rows(1), rows);
    }

    void readListsTheTimersVariables() {
        Session s("Timer_Read", "16F877", 4, nullptr, "cnt");
        QComboBox* list = s.child<QComboBox>("Combo1");
        QCOMPARE(list->count(), 1);  // no 8-bit variables for TMR1
        QCOMPARE(list->currentIndex(), -1);
        list->setCurrentIndex(0);
        emit list->activated(0);
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Read cnt"));
    }

    void writeOptionsEnableTheirBoxes() {
        Session s("Timer_Write", "16F84", 4);
        QCOMPARE(s.child<QRadioButton>("optms")->text(), QString("ms (0.01 - 65.54)"));
        QVERIFY(s.child<QRadioButton>("optNum")->isChecked());
        QVERIFY(s.child<QLineEdit>("txtNum")->isEnabled());
        QVERIFY(!s.child<QComboBox>("Combo1")->isEnabled());
        QVERIFY(!s.child<QLineEdit>("txtms")->isEnabled());
        s.click("optms");
        QVERIFY(!s.child<QLineEdit>("txtNum")->isEnabled());
        QVERIFY(s.child<QLineEdit>("txtms")->isEnabled());
        s.child<QLineEdit>("txtms")->setText("65.54");
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Write 65.54ms"));
        QVERIFY(s.ui.messages.empty());
    }

    void writeOutsideTheRangeIsRefusedAtOk() {
        Session s("Timer_Write", "16F84", 4);
        s.click("optms");
        s.child<QLineEdit>("txtms")->setText("1000");
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Write 1000ms      <<< Error in Basic line."));
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text),
                 QString("Timer period must be 0.01 to 65.54 ms at 4 MHz: 1000ms"));
        QCOMPARE(s.ws.AsmRowCount, 1);
    }

    void writeShowsALoadedVariable() {
        Session s("Timer_Write", "16F84", 4, "b1");
        QVERIFY(s.child<QRadioButton>("optVar")->isChecked());
        QVERIFY(s.child<QComboBox>("Combo1")->isEnabled());
        QCOMPARE(s.child<QComboBox>("Combo1")->currentText(), QString("b1"));
    }

    void realTimeCaptionsFollowTheClockAndTimers() {
        Session s("Timer_RT", "16F84", 4);
        QCOMPARE(s.dialog->objectName(), QString("frmTimer_RealTime"));
        QCOMPARE(s.dialog->windowTitle(), QString("Timer_RT"));
        QCOMPARE(s.child<QLabel>("LblFreq")->text(), QString("Frequency = 4 MHz"));
        QCOMPARE(s.child<QRadioButton>("time_opt1")->text(), QString("0.256000 ms"));
        QCOMPARE(s.child<QRadioButton>("time_opt9")->text(), QString("65.536000 ms"));
        QVERIFY(s.child<QRadioButton>("time_opt1")->isChecked());
        for (const char* name : {"time_opt10", "time_opt11", "time_opt12"}) {
            QCOMPARE(s.child<QRadioButton>(name)->text(), QString("---"));
            QVERIFY(!s.child<QRadioButton>(name)->isEnabled());
        }
        s.click("time_opt7");
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_RT 7"));
    }

    void realTimeOnATmr1DeviceAt20MHz() {
        Session s("Timer_RT", "16F877", 20, "12");
        QCOMPARE(s.child<QRadioButton>("time_opt12")->text(), QString("104.857600 ms"));
        QVERIFY(s.child<QRadioButton>("time_opt12")->isEnabled());
        QVERIFY(s.child<QRadioButton>("time_opt12")->isChecked());
        QVERIFY(!s.child<QRadioButton>("time_opt1")->isChecked());
    }
};

TRELL_GUI_TEST_MAIN(TimerDialogsTest)
#include "timer_dialogs_test.moc"
