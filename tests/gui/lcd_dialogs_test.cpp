// The LCD dialogs as views over their forms: the device's ports and pins in
// LCD_Config, a loader's fault shown when Edit Line opens the dialog, the
// control dialogs' options, and Print's sources with the REAL preview.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/new_program.h"
#include "gui_test_main.h"
#include "ide/project_file.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class LcdDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        Session(const char* kind, const std::vector<std::string>& program) {
            NewProgram(ws);
            ReplayProjectText(ws, program);
            ws.BatchMode = false;
            start(kind);
        }
        // Opens the dialog; with a recorded line, as Edit Line does.
        void open(bool editLast = false) {
            if (editLast) {
                ws.CurrentLine = ws.LineCount;
                edit(ws.LineCount);
            } else {
                show();
            }
        }
    };

private slots:
    void configShowsTheDevicesPortsAndRecordsTheChoices();
    void editLineShowsTheLoadersFaultThenTheDialog();
    void shiftDialogRecordsItsOptions();
    void printPreviewFollowsTheRealDigits();
};

void LcdDialogsTest::configShowsTheDevicesPortsAndRecordsTheChoices() {
    Session s("LCD_Config", {"PIC 16F84"});
    s.open();
    QCOMPARE(s.dialog->objectName(), QString("frmLCD_Config"));
    QCOMPARE(s.dialog->windowTitle(), QString("LCD_Config"));
    QVERIFY(s.shown("OptRSPort2"));
    QVERIFY(!s.shown("OptRSPort3"));
    QVERIFY(!s.shown("OptDataPort1"));
    QVERIFY(s.shown("OptDataPort2"));
    QVERIFY(s.shown("OptRSBit5"));
    QVERIFY(!s.shown("OptRSBit6"));
    // Port B shows all eight pins of R/W.
    s.click("OptRWPort2");
    QVERIFY(s.shown("OptRWbit8"));
    s.click("OptRWbit8");
    s.click("optText2Line");
    s.click("optFont5x10");
    s.click("chkMove");
    s.dialog->okButton()->click();
    QCOMPARE(s.lastLine(), QString("     LCD_Config 1, 1, 1, 0, 0, 1, 1, A, 0, B, 7, A, 2, B"));
    const QStringList rows = s.rows(1);
    QCOMPARE(rows.size(), 21);
    QVERIFY(rows.contains("MOVLW  60"));
    QVERIFY(rows.contains("MOVLW  7"));
    QVERIFY(rows.contains("BCF    TRISB, 7"));
}

void LcdDialogsTest::editLineShowsTheLoadersFaultThenTheDialog() {
    Session s("LCD_Config", {"PIC 16F877", "LCD_Config 1,1,1,1,1,1,0,A,0,A,1,A,9,B"});
    QVERIFY(s.lastLine().contains("<<< Error in Basic line."));
    s.ui.messages.clear();
    s.open(true);
    QCOMPARE(s.ui.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(s.ui.messages[0].text), QString("E pin must be 0..7: 9"));
    s.dialog->okButton()->click();
    QCOMPARE(s.lastLine(), QString("     LCD_Config 1, 1, 1, 1, 1, 1, 0, A, 0, A, 1, A, 2, B"));
    QCOMPARE(s.rows(1).size(), 25);
    QVERIFY(!s.ws.LineErrorFlag);
}

void LcdDialogsTest::shiftDialogRecordsItsOptions() {
    Session s("LCD_Shift", {"PIC 16F877"});
    s.open();
    QVERIFY(s.child<QRadioButton>("optShiftCursor")->isChecked());
    QVERIFY(s.child<QRadioButton>("optDirectionLeft")->isChecked());
    s.click("optShiftDisplay");
    s.click("optDirectionRight");
    s.dialog->okButton()->click();
    QCOMPARE(s.lastLine(), QString("     LCD_Shift 1, 1"));
    QCOMPARE(s.rows(1), (QStringList{"MOVLW  28", "PAGESEL (LCD_WRITE)", "CALL   LCD_WRITE"}));
}

void LcdDialogsTest::printPreviewFollowsTheRealDigits() {
    Session s("Print", {"PIC 16F877", "BYTE Small", "REAL Temp"});
    s.open();
    QCOMPARE(s.dialog->objectName(), QString("frmLCD_Print"));
    QVERIFY(s.child<QLineEdit>("txtText")->isEnabled());
    QVERIFY(!s.child<QComboBox>("cmbLeft")->isEnabled());
    QCOMPARE(s.child<QLabel>("lblFormat")->text(), QString("-1.23456789e+14"));
    s.click("optVar");
    QVERIFY(s.child<QComboBox>("cmbVar")->isEnabled());
    QVERIFY(!s.child<QLineEdit>("txtText")->isEnabled());
    s.child<QComboBox>("cmbVar")->setCurrentText("Temp");
    QVERIFY(s.child<QComboBox>("cmbLeft")->isEnabled());
    s.child<QComboBox>("cmbLeft")->setCurrentIndex(3);
    s.child<QComboBox>("cmbRight")->setCurrentIndex(2);
    QCOMPARE(s.child<QLabel>("lblFormat")->text(), QString("-001.12"));
    s.click("chkPrintAt");
    QVERIFY(s.child<QLineEdit>("txtXnum")->isEnabled());
    QVERIFY(!s.child<QComboBox>("cmbXvar")->isEnabled());
    s.child<QLineEdit>("txtYnum")->setText("1");
    s.dialog->okButton()->click();
    QCOMPARE(s.lastLine(), QString("     Print Temp, 3, 2, 0, 1"));
    QCOMPARE(s.rows(1).size(), 20);
}

TRELL_GUI_TEST_MAIN(LcdDialogsTest)
#include "lcd_dialogs_test.moc"
