// The EEPROM and external-memory dialogs as views over their forms.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "gui_test_main.h"
#include "support/declare_variables.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class EepromMemoryDialogsTest : public QObject {
    Q_OBJECT

    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic = "16F877", const char* operands = nullptr) {
            setPic(pic);
            testing::DeclareVariable(ws, "count", "BYTE");
            testing::DeclareVariable(ws, "adr", "WORD");
            open(kind, operands);
        }
        QString caption(const char* name) { return child<QAbstractButton>(name)->text(); }
    };

private slots:
    void eepromReadCaptionFollowsTheDevice() {
        const std::vector<std::pair<const char*, const char*>> cases = {
            {"16F877", "Number (0..255)"}, {"16F628", "Number (0..127)"}, {"16F84", "Number (0..63)"},
            {"16F73", "Number (0..-1)"}};
        for (const auto& [pic, caption] : cases) {
            Session s("EEPROM_Read", pic);
            QCOMPARE(s.caption("optNum"), QString(caption));
        }
        Session s("EEPROM_Read");
        QCOMPARE(s.dialog->objectName(), QString("frmEEPROMRead"));
        QCOMPARE(s.dialog->windowTitle(), QString("EEPROM_Read"));
        QCOMPARE(s.child<QLabel>("Label1")->text(), QString("EEPROM Read"));
        QCOMPARE(s.child<QGroupBox>("Frame1")->title(), QString("From Address : "));
        QCOMPARE(s.child<QGroupBox>("Frame2")->title(), QString("To Variable (8-bit) : "));
        QCOMPARE(s.caption("optVar"), QString("Variable (8-bit)"));
        QVERIFY(s.checked("optNum"));
        QVERIFY(s.enabled("txtNum"));
        QVERIFY(!s.enabled("Combo1"));
        QVERIFY(s.enabled("Combo2"));
        QCOMPARE(s.child<QComboBox>("Combo2")->currentIndex(), -1);
        s.child<QLineEdit>("txtNum")->setText("$0a");
        s.child<QComboBox>("Combo2")->setCurrentText("count");
        s.ok();
        QCOMPARE(s.line(1), QString("     EEPROM_Read $0a, count"));
        QCOMPARE(s.row(1), QString("MOVLW  0X0A"));
    }

    void f1OpensTheStatementsTopic() {
        for (const char* kind : {"EEPROM_Read", "EEPROM_Write", "Mem_Read", "Mem_Write"}) {
            Session s(kind);
            QTest::keyClick(s.dialog.get(), Qt::Key_F1);
            QCOMPARE(s.ui.helpKeys, std::vector<std::string>{kind});
        }
    }

    void eepromWriteOptionsEnableTheirControls() {
        Session s("EEPROM_Write");
        QCOMPARE(s.dialog->objectName(), QString("frmEEPROMWrite"));
        QCOMPARE(s.child<QGroupBox>("Frame1")->title(), QString("To Address : "));
        QCOMPARE(s.child<QGroupBox>("Frame2")->title(), QString("Number or Variable"));
        QCOMPARE(s.caption("optNum2"), QString("Number (0..255)"));
        QVERIFY(s.enabled("txtNum2"));
        QVERIFY(!s.enabled("Combo2"));
        s.click("optVar");
        QVERIFY(!s.enabled("txtNum"));
        QVERIFY(s.enabled("Combo1"));
        s.click("optVar2");
        QVERIFY(!s.enabled("txtNum2"));
        QVERIFY(s.enabled("Combo2"));
        s.child<QComboBox>("Combo1")->setCurrentText("count");
        s.child<QComboBox>("Combo2")->setCurrentText("adr_L");
        s.ok();
        QCOMPARE(s.line(1), QString("     EEPROM_Write count, adr_L"));
        QCOMPARE(s.row(1), QString("MOVF   ADR_L ,W"));
        QCOMPARE(s.row(3), QString("MOVF   COUNT ,W"));
    }

    void eepromEditLineShowsTheLoadedLine() {
        Session s("EEPROM_Write", "16F877", "count,300");
        QVERIFY(s.checked("optNum"));
        QCOMPARE(s.child<QLineEdit>("txtNum")->text(), QString("count"));
        QCOMPARE(s.child<QLineEdit>("txtNum2")->text(), QString("300"));
        // The loader's fault shows as the dialog opens; OK then checks what it holds.
        QCOMPARE(s.ui.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdString(s.ui.messages[0].text),
                 QString("Data must be a number 0..255 or an 8-bit variable: 300"));
        s.ok();
        QCOMPARE(s.ui.messages.size(), size_t(2));
        QCOMPARE(QString::fromStdString(s.ui.messages[1].text), QString("Error in EEPROM_Write parameters"));
    }

    void memoryDialogs() {
        Session s("Mem_Read");
        QCOMPARE(s.dialog->objectName(), QString("frmMemRead"));
        QCOMPARE(s.dialog->windowTitle(), QString("Mem_Read"));
        QCOMPARE(s.child<QLabel>("Label1")->text(), QString("Memory Read"));
        QCOMPARE(s.caption("optNum"), QString("Number (0..32767)"));
        QCOMPARE(s.caption("optVar"), QString("Variable (16-bit)"));
        QCOMPARE(s.child<QGroupBox>("Frame2")->title(), QString("To Variable (8-bit) : "));
        QCOMPARE(s.child<QComboBox>("Combo1")->count(), 1);
        QCOMPARE(s.child<QComboBox>("Combo2")->count(), 3);
        QVERIFY(!s.enabled("Combo1"));
        s.click("optVar");
        QVERIFY(s.enabled("Combo1"));
        QVERIFY(!s.enabled("txtNum"));
        s.child<QComboBox>("Combo1")->setCurrentIndex(0);
        s.child<QComboBox>("Combo2")->setCurrentText("count");
        s.ok();
        QCOMPARE(s.line(1), QString("     Mem_Read adr, count"));
        QCOMPARE(s.row(1), QString("MOVF   ADR_H, W"));

        Session t("Mem_Write", "16F877", "4096,count");
        QCOMPARE(t.dialog->objectName(), QString("frmMemWrite"));
        QCOMPARE(t.child<QLabel>("Label1")->text(), QString("Memory Write"));
        QCOMPARE(t.child<QLineEdit>("txtNum")->text(), QString("4096"));
        t.ok();
        QCOMPARE(t.line(1), QString("     Mem_Write 4096, count"));
        QCOMPARE(t.row(2), QString("MOVLW  0X10"));
    }
};

TRELL_GUI_TEST_MAIN(EepromMemoryDialogsTest)
#include "eeprom_memory_dialogs_test.moc"
